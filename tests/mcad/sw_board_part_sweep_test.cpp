// The whole SolidWorks board part with a new assembly, through the execute command and the job
// window, with every call of the stand-in SolidWorks given as nothing in turn: every element of
// both sides on, the board in one part and composite (each element in a part of its own). A run
// that made less than the run with no call failing (a file, a feature of an open document or of
// a saved element part, a component of the assembly) must have said so, and its job ends with
// errors, never with "Готово!".

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <iostream>

#include "common/nothing_sweep.h"
#include "common/sketch_entities.h"
#include "common/sw_box_part.h"
#include "library/library_scan.h"
#include "mcad/export_fixture.h"
#include "mcad/export_road_host.h"
#include "mcad/job_runner.h"
#include "mcad/link_rigs.h"
#include "mcad/solidworks/sw_link.h"
#include "platform/solidworks/sw_standin.h"
#include "shell/elements.h"
#include "shell/load_context.h"

namespace {

EntityArray Rect(double x0, double y0, double x1, double y1, double side) {
  return {NewLineEntity(side, x0, y0, x1, y0), NewLineEntity(side, x1, y0, x1, y1),
          NewLineEntity(side, x1, y1, x0, y1), NewLineEntity(side, x0, y1, x0, y0)};
}

EntityPtr Stroke(double side, double xs, double ys, double xe, double ye, double width) {
  EntityPtr e = NewLineEntity(side, xs, ys, xe, ye);
  e->SetLineWidth(width);
  return e;
}

// A checked component of the type with its value, as link_rigs.h places one.
ComponentPtr Placed(const QString& refDes, const QString& type, double x, double y) {
  ComponentPtr c = CheckedComponent(refDes, type, x, y);
  c->Value = QStringLiteral("10k");
  return c;
}

// The kinds of records of a saved document that are work made: its features, the segments,
// points and texts of its sketches (a hole, a track of a group, a pad), its configurations and
// its components.
const QStringList kWorkRecords = {"plane", "sketch",        "extrusion", "folder",
                                  "mate",  "block",         "segment",   "text",
                                  "point", "configuration", "parameter"};

class SwBoardPartSweep : public ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    out = files.filePath(QStringLiteral("out"));
    lib = files.filePath(QStringLiteral("lib"));
    QDir().mkpath(lib);
    cls = std::make_shared<SwStandInClass>(files.filePath(QStringLiteral("solidworks")));
    InstallSolidWorksClass(cls);
    app = cls->Start();
    InstallMcadLinks(
        [this](int i) -> IMcadLink* { return i == kMcadSolidWorks ? &link : nullptr; });
    Library().SetMcadMasks(QStringLiteral("2"));
    Library().McadSelected = {false, false, true};
    Load().EcadFileName = QStringLiteral("Board.PcbDoc");
    Load().SourceAD = true;
    Load().ElemChecked.fill(true);
    FillLayerBodyNames();
    // Millimetres: the substrate 1.5, copper 0.035, mask 0.02, silkscreen 0.01, every plating
    // 0.025; the components none.
    auto& mm = Elements().ElemThickness[1];
    for (int i = 0; i < kElementCount; ++i)
      mm[size_t(i)] = i == 0    ? QStringLiteral("1.5")
                      : i <= 10 ? QStringLiteral("0.035")
                      : i <= 12 ? QStringLiteral("0.02")
                      : i <= 14 ? QStringLiteral("0.01")
                      : i <= 16 ? QStringLiteral("0")
                                : QStringLiteral("0.025");
    FillBoard();
    // R1's model is in the library; U1's is made from its outline.
    Settings().ModelFindBy = {false, true, false, false};
    SaveComponentBoxModel(app, *Board().CompsTop[0], lib + QStringLiteral("/R0805.sldprt"));
    AddModelFileMatch(Library().Models, lib, QStringLiteral("R0805.sldprt"));
    c.tmplPart.clear();
    c.tmplAsse.clear();
    c.gridOn.fill(true);
  }
  void TearDown() override {
    StandInLifetime::End();
    InstallSolidWorksClass(nullptr);
    ExportTest::TearDown();
  }

  // A little of every element on both sides of the 40 x 30 mm board, the three hole classes and
  // a component on each side.
  static void FillBoard() {
    BoardModel& b = Board();
    // The outline with a round cut-out.
    b.BoardLAC = Rect(0, 0, 40, 30, 1);
    b.BoardLAC.push_back(Circle(36, 16, 1.5, 1));
    b.BoardWidth = 40;
    b.BoardHeight = 30;
    for (const double side : {1.0, -1.0}) {
      const bool top = side > 0;
      (top ? b.WiresTop : b.WiresBot) = {Stroke(side, 2, 5, 20, 5, 0.3)};
      AddPolygon(top ? b.PoursTop : b.PoursBot, Rect(22, 2, 38, 12, side), side, 0, QString(),
                 false);
      AddPolygon(top ? b.PolysTop : b.PolysBot, Rect(2, 12, 8, 16, side), side, 0, QString(),
                 false);
      AddPolygon(top ? b.MasksTop : b.MasksBot, Rect(4, 18, 8, 22, side), side, 0, QString(),
                 false);
      AddPad(b, LoadContext(), true, top ? b.CPadsTop : b.CPadsBot, side, false, false, false, 2, 2,
             10, 10, 0, true, false, 0.8, "R1", "1", "N1", "c1", false);
      AddPad(b, LoadContext(), true, top ? b.VPadsTop : b.VPadsBot, side, true, false, false, 1, 1,
             20, 20, 0, false, true, 0.3, "", "", "N1", "", false);
      auto text = std::make_shared<clsEntity>();
      text->Text = top ? QStringLiteral("TOP") : QStringLiteral("BOT");
      text->Xt = 14;
      text->Yt = 25;
      text->TextFontSize = 1.5;
      text->SignSide = side;
      (top ? b.SilkTop : b.SilkBot) = {Stroke(side, 2, 27, 12, 27, 0.2), text};
    }
    const LoadContext none;
    AddHole(b, none, b.PinHolesChecked, "R1", "PIN", 10, 10, 0.8);
    AddHole(b, none, b.PinHolesChecked, "R1", "PIN", 12.5, 10, 0.8);
    AddHole(b, none, b.ViaHolesChecked, "", "VIA", 20, 20, 0.3);
    AddHole(b, none, b.MountHolesChecked, "", "MTG", 35, 25, 3);
    b.CompsTop = {Placed(QStringLiteral("R1"), QStringLiteral("R0805"), 30, 20)};
    b.CompsBot = {Placed(QStringLiteral("U1"), QStringLiteral("SO8"), 30, 20)};
  }

  // The board in one part, or each element 1 to 14 in a part of its own joined in a composite
  // board assembly, which the save dialog names then.
  void Composite(bool on) {
    for (int i = 1; i <= 14; ++i)
      Settings().ElemExtrudePlace[size_t(i)] = on ? QStringLiteral("1") : QStringLiteral("0");
    mainFile = on ? QStringLiteral("Plate.sldasm") : QStringLiteral("Board.sldprt");
  }

  // Every document closed and the run's folder emptied, the board's file name ready for the
  // save dialog.
  void Afresh() {
    for (SwDocument* d : app->Documents()) app->Close(d);
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    Messages().shown.clear();
    Doubles().dialogs->files = {out + "/" + mainFile};
  }

  // A new assembly of the board from the execute command through the job window.
  void Export() {
    ExportChoices x = c;
    x.action = 2;
    ASSERT_TRUE(ExportThroughJobWindow(x, &lbl1, &lbl2)) << MessageTexts().join('|').toStdString();
  }

  // What a run made: what each saved document holds, and the features, sketch items and
  // components (with their references) of every open document. A feature counts by its kind, not
  // its name: a name SolidWorks refuses leaves the feature its own, which the link passes over.
  QStringList Made() const {
    QStringList made;
    for (const QString& record : SavedRecords(out, kWorkRecords))
      made << record.section(QLatin1Char(' '), 0, 1);
    for (SwDocument* d : app->Documents()) {
      const QString title = QStringLiteral("open ") + QFileInfo(d->path()).fileName();
      for (const auto& f : d->features()) {
        if (f->kind() != SwFeatureKind::Origin)
          made << title + ": " + QString::number(int(f->kind()));
        if (const auto* k = dynamic_cast<const SwSketch*>(f.get())) {
          for (qsizetype i = 0; i < k->segments.size(); ++i) made << title + ": segment";
          for (qsizetype i = 0; i < k->texts.size(); ++i) made << title + ": text";
        }
      }
      for (const SwComponent& k : d->components)
        made << title + ": component " + QFileInfo(k.path).fileName() + " " + k.reference;
    }
    return made;
  }

  // Every call given as nothing in turn; the calls the runs made. The pours are cut clear of the
  // other copper, and the designators and values stand as texts in the assembly.
  QStringList Sweep(bool composite) {
    Composite(composite);
    c.clearanceTop.text = c.clearanceBot.text = QStringLiteral("0,2");
    c.attr3DExecOn = true;
    c.attr3DIndex = 2;
    NothingSweep sweep;
    sweep.failing = true;
    sweep.jobs = true;
    sweep.prepare = [&] { Afresh(); };
    sweep.act = [&] { Export(); };
    sweep.work = [&] { return Made(); };
    sweep.after = [&](const QString&) {
      ++runs;
      EXPECT_EQ(Doubles().events->locked, nullptr);
    };
    runs = 0;
    const QStringList calls = SweepCallsGivingNothing(*app, sweep);
    std::cout << runs << " runs over " << calls.size() << " calls\n";
    return calls;
  }

  QTemporaryDir files{SweepFilesBase() + QStringLiteral("/velmora-sw-board-XXXXXX")};
  QString out, lib, mainFile;
  std::shared_ptr<SwStandInClass> cls;
  SwApplication* app = nullptr;
  cls_SW link;
  int runs = 0;
};

// The messages of what SolidWorks did not make.
QString NotGrown(const QString& name) { return "Не могу выдавить \"" + name + "\"."; }
QString NotAllDrawn(const QString& name, int missing, int all) {
  return QStringLiteral("Не нарисовано элементов эскиза \"%1\" — %2 из %3.")
      .arg(name)
      .arg(missing)
      .arg(all);
}
QString NotMated(const QString& instance) {
  return "Не могу сопрячь \"" + instance + "\" с исходной точкой сборки.";
}
QString NotInFolder(const QString& folder) {
  return "Не могу поместить компоненты в папку \"" + folder + "\".";
}
QString NoConfiguration(const QString& name, const QString& document) {
  return "Не могу создать конфигурацию \"" + name + "\" в \"" + document + "\".";
}
QString NotReferenced(const QString& reference) {
  return "Не могу записать ссылку \"" + reference + "\" в компонент сборки.";
}

// Each call that makes a feature, a sketch item or an instance given as nothing, on a board of
// the elements named: the step names what it did not make (the feature or group, the model, the
// instance, the folder), and the job ends with errors.
TEST_F(SwBoardPartSweep, EachThingNotMadeIsNamedAndTheJobEndsWithErrors) {
  struct Row {
    std::vector<int> elements;
    bool composite;
    const char* call;
    int nth;       // 0: every call
    QString told;  // the message, or its start when it ends in "*"
  };
  const QString pins = QStringLiteral("2 вывод. отв. диам. 0.8 мм 1...2");
  const QString plating = QStringLiteral("Металлизация 25 мкм ") + pins;
  const Row rows[] = {
      // The board outline's round cut-out.
      {{0}, false, "CreateCircleByRadius", 1, NotAllDrawn("Основание печатной платы", 1, 5)},
      {{0, 1}, false, "CreateCornerRectangle", 1, NotAllDrawn("Top  КПК 1...2", 1, 2)},
      {{0, 1}, false, "CreateCornerRectangle", 0, NotGrown("Top  КПК 1...2")},
      {{0, 17}, false, "FeatureCut", 1, NotGrown(pins)},
      {{0, 17}, false, "CreateCircleByRadius2", 1, NotAllDrawn(pins, 1, 2)},
      // The plating's ring of the first pin hole.
      {{0, 17}, false, "CreateCircleByRadius2", 3, NotAllDrawn(plating, 1, 2)},
      {{0, 11}, false, "FeatureCut", 1, NotGrown("Top  окно 1")},
      {{0, 7}, false, "CreateLine", 6, NotGrown("Top  заливка 1")},
      {{0, 5}, false, "CreateSketchSlot", 1, NotGrown("Top  проводники 1")},
      {{0, 13}, false, "CreateSketchSlot", 1, NotGrown("Top  маркировка 1")},
      {{0, 13}, false, "CreateLine2", 1, "Не могу выдавить \"Top  маркировка \"TOP\"*"},
      {{0, 16}, false, "CreateCornerRectangle", 0, "Не могу выдавить тело модели \"SO8\"."},
      // The part made for U1, which has no model.
      {{0, 16},
       false,
       "SaveAs3",
       6,
       "Не могу сохранить файл.\r\n" + out + "/ComponentsPCB/TOLMEN_SO8.sldprt"},
      {{0, 15, 16}, false, "AddMate2", 1, NotMated("Плата печатная")},
      // The board's reference, then R1's (after the board's bill-of-materials flag).
      {{0, 15, 16}, false, "Component.SetProperty", 1, NotReferenced("Board.PcbDoc")},
      {{0, 15, 16}, false, "Component.SetProperty", 3, NotReferenced("R1")},
      {{0, 15, 16}, false, "InsertFeatureTreeFolder2", 1, NotInFolder("Top компоненты")},
      {{0, 19}, false, "CreatePoint", 1, NotAllDrawn("1 монтажн. отв. диам. 3.0 мм 1", 1, 1)},
      {{0}, false, "AddConfiguration3", 1, NoConfiguration("Для верхней сборки", "Board.sldprt")},
      {{0, 15, 16},
       false,
       "AddConfiguration",
       2,
       NoConfiguration("Для сборочного чертежа", "Board.sldasm")},
      {{0, 7}, true, "AddMate2", 1, NotMated("Основание печатной платы")},
      {{0, 7}, true, "AddMate2", 2, NotMated("BOARD_T_POUR")},
  };
  // A second top pad beside the first, so that the top pads grow as a group of two.
  AddPad(Board(), LoadContext(), true, Board().CPadsTop, 1, false, false, false, 2, 2, 14, 10, 0,
         true, false, 0.8, "R1", "2", "N2", "c1", false);
  for (const Row& r : rows) {
    const QString call = QString::fromLatin1(r.call);
    SCOPED_TRACE((call + " " + QString::number(r.nth)).toStdString());
    Composite(r.composite);
    c.gridOn = {};
    for (int e : r.elements) c.gridOn[size_t(e)] = true;
    Afresh();
    if (r.nth == 0)
      app->failures.FailAlways(call, PlannedFailure::Nothing);
    else
      app->failures.FailAt(call, app->failures.Calls(call) + r.nth, PlannedFailure::Nothing);
    Export();
    app->failures.Clear();
    const QStringList shown = MessageTexts();
    EXPECT_EQ(shown.size(), 2) << shown.join('|').toStdString();
    if (r.told.endsWith('*'))
      EXPECT_TRUE(shown.value(0).startsWith(r.told.chopped(1))) << shown.value(0).toStdString();
    else
      EXPECT_EQ(shown.value(0).toStdString(), r.told.toStdString());
    EXPECT_TRUE(shown.constLast().contains(kEndedWithErrors)) << shown.constLast().toStdString();
  }
}

TEST_F(SwBoardPartSweep, NoCallGivingNothingLosesWorkInSilenceInOnePart) {
  const QStringList calls = Sweep(false);
  for (const char* call : {"NewPart", "FeatureCut", "CreateCornerRectangle", "CreateSketchSlot",
                           "CreateCircleByRadius2", "AddComponents3"})
    EXPECT_TRUE(calls.contains(call)) << call;
}

TEST_F(SwBoardPartSweep, NoCallGivingNothingLosesWorkInSilenceInTheCompositeBoard) {
  const QStringList calls = Sweep(true);
  for (const char* call : {"NewAssembly", "AddComponent4", "AddMate2", "InsertFeatureTreeFolder2"})
    EXPECT_TRUE(calls.contains(call)) << call;
}

}  // namespace
