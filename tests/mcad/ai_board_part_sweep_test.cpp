// The Inventor link's whole board part with a new assembly, run through the execute command and
// the job window on the stand-in Inventor, plain and as two composite boards, every element layer
// of both sides on: every call the run makes given as nothing, and failing, in turn, once and for
// good. No run may lose a feature, a cut-out, a hole, an occurrence or a mate in silence: what the
// full run made is counted in the open documents and in the files saved, and a run that made less
// must have named what it lost and ended the job with errors. The number of runs of each sweep is
// printed (ctest -V -R AiBoardPartSweep).

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <iostream>

#include "ai_part_fixture.h"
#include "common/nothing_sweep.h"
#include "library/library_scan.h"
#include "mcad/export_fixture.h"
#include "mcad/export_road_host.h"
#include "mcad/inventor/ai_link.h"
#include "mcad/job_runner.h"
#include "platform/inventor/ai_standin.h"
#include "platform/inventor/ai_standin_features.h"
#include "shell/messages.h"
#include "shell/model_names.h"

namespace {

EntityArray Square(double x, double y, double side, int sign, int loop = 0) {
  EntityArray square;
  const double xs[] = {x, x + side, x + side, x};
  const double ys[] = {y, y, y + side, y + side};
  for (int i = 0; i < 4; ++i) {
    EntityPtr e = NewLineEntity(sign, xs[i], ys[i], xs[(i + 1) % 4], ys[(i + 1) % 4]);
    e->LoopNumber = loop;
    square.push_back(e);
  }
  return square;
}

PolygonPtr Poly(const EntityArray& outline, int sign, bool cutOut = false, double lineWidth = 0) {
  auto p = std::make_shared<clsPolygon>();
  p->SetPolyLAC(outline);
  p->IsCoutout = cutOut;
  p->LineWidth = lineWidth;
  p->SignSide = sign;
  return p;
}

EntityPtr SideStroke(double xs, double ys, double xe, double ye, int sign) {
  EntityPtr e = NewLineEntity(sign, xs, ys, xe, ye);
  e->SetLineWidth(0.3);
  return e;
}

EntityPtr Text(const QString& text, double x, double y, int sign) {
  auto e = std::make_shared<clsEntity>();
  e->SignSide = sign;
  e->Text = text;
  e->Xt = x;
  e->Yt = y;
  e->TextFontSize = 1.5;
  return e;
}

// A 1 x 1 mm pad at (x, y), round for a via pad.
ComponentPtr SidePad(const QString& refDes, double x, double y, int sign, bool via) {
  auto p = std::make_shared<clsComponentPCB>();
  if (via) {
    p->SetIsViaPad(true);
    p->IsCircle = true;
    p->Radius = 0.5;
  } else {
    p->SetIsCompPad(true);
    p->RefDes = refDes;
    p->PinNumber = QStringLiteral("1");
  }
  p->SignSide = sign;
  p->X1 = x, p->Y1 = y + 1, p->X2 = x + 1, p->Y2 = y + 1;
  p->X3 = x + 1, p->Y3 = y, p->X4 = x, p->Y4 = y;
  p->Xc = x + 0.5;
  p->Yc = y + 0.5;
  p->Pad1X = p->Xc;
  p->Pad1Y = p->Yc;
  return p;
}

class AiBoardPartSweep : public ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    classes = std::make_shared<AiStandInClasses>(data.filePath("server"));
    InstallInventorClasses(classes, classes);
    app = classes->Start();
    InstallMcadLinks([this](int i) -> IMcadLink* {
      return i == kMcadInventor ? static_cast<IMcadLink*>(&ai) : &Link(i);
    });
    App().DecimalSign = QStringLiteral(",");
    Library().SetMcadMasks(QStringLiteral("0"));
    Library().McadSelected = {true, false, false};
    Load().EcadFileName = QStringLiteral("board.pcb");
    Load().SourceAD = true;
    FillLayerBodyNames();
    // A library model for R0805; C0603 has none, so its part is made.
    QDir(data.path()).mkpath("lib");
    Settings().LibriaryPath2 = data.filePath("lib");
    auto* model = static_cast<AiDocument*>(app->Add(AiValue::kPartDocument, {}, true));
    model->SetFullFileName(data.filePath("lib/R0805.ipt"));
    model->Save();
    model->Close(true);
    AddModelFileMatch(Library().Models, data.filePath("lib"), QStringLiteral("R0805.ipt"));
    for (int i = 0; i < kElementCount; ++i) {
      Elements().ElemThickness[1][size_t(i)] = QStringLiteral("0,035");
      Elements().ElemThickness[2][size_t(i)] = QStringLiteral("0,0035");
    }
    Elements().ElemThickness[1][0] = QStringLiteral("1,5");
    Elements().ElemThickness[2][0] = QStringLiteral("0,15");
    // Every hole class plated.
    for (int i : {17, 18, 19}) Elements().ElemThickness[1][size_t(i)] = QStringLiteral("0,025");
    FillBoard();
    c = NewAssemblyWithDrawings(kMcadInventor);
    c.drawPlateOn = c.drawAsseOn = c.createMVOn = false;
    c.tmplPart.clear();
    c.tmplAsse.clear();
    for (int i = 0; i < kElementCount; ++i) c.gridOn[size_t(i)] = true;
    c.clearanceTop = c.clearanceBot = {QStringLiteral("0,2"), true, true};
    Load().ElemChecked.fill(true);
  }
  void TearDown() override {
    StandInLifetime::End();
    ExportTest::TearDown();
  }

  // A board with a cut-out, and every element layer of both sides, the Bottom ones where the Top
  // ones are: a mask window, a pour with a cut-out, a polygon with its border line, two tracks and
  // a text, two component pads (the first under the pour), two round via pads, silkscreen with a
  // text, and a component with its silkscreen on each side; holes of every class, a blind via
  // among them.
  static void FillBoard() {
    BoardModel& b = Board();
    b.BoardLAC = Square(0, 0, 100, 1);
    for (const EntityPtr& e : Square(10, 85, 5, 1, 1)) b.BoardLAC.push_back(e);
    b.CompsTop = {Component("R1", "R0805", 1)};
    b.CompsBot = {Component("C1", "C0603", -1)};
    FillSide(1, b.MasksTop, b.PoursTop, b.PolysTop, b.WiresTop, b.SilkTop, b.CPadsTop, b.VPadsTop);
    FillSide(-1, b.MasksBot, b.PoursBot, b.PolysBot, b.WiresBot, b.SilkBot, b.CPadsBot, b.VPadsBot);
    b.PinHolesChecked = {Hole("PIN", 30.5, 30.5, "0,6"), Hole("PIN", 85.5, 30.5, "0,6")};
    b.ViaHolesChecked = {Hole("VIA", 40.5, 40.5, "0,3"), Hole("VIA", 40.5, 60.5, "0,3", "Top")};
    b.MountHolesChecked = {Hole("MTG", 5, 95, "3")};
  }
  static ComponentPtr Component(const char* refDes, const char* type, int sign) {
    ComponentPtr comp = Comp(QString::fromLatin1(refDes), QString::fromLatin1(type));
    comp->SignSide = sign;
    comp->Pad1X = 86;
    comp->Pad1Y = 31;
    comp->LibrMinX0 = comp->LibrMinY0 = -1;
    comp->LibrMaxX0 = comp->LibrMaxY0 = 1;
    comp->SetHeight(1);
    comp->SetSilkLAC({SideStroke(84, 28, 88, 28, sign), Text(comp->RefDes, 84, 34, sign)});
    return comp;
  }
  static void FillSide(int sign, PolygonArray& masks, PolygonArray& pours, PolygonArray& polys,
                       EntityArray& wires, EntityArray& silk, ComponentArray& cPads,
                       ComponentArray& vPads) {
    masks = {Poly(Square(5, 5, 5, sign), sign)};
    pours = {Poly(Square(20, 20, 60, sign), sign), Poly(Square(70, 70, 5, sign), sign, true)};
    polys = {Poly(Square(50, 50, 10, sign), sign, false, 0.2)};
    wires = {SideStroke(50, 30, 60, 30, sign), SideStroke(50, 35, 60, 35, sign),
             Text(QStringLiteral("NET"), 25, 70, sign)};
    silk = {SideStroke(85, 70, 95, 70, sign), Text(QStringLiteral("PCB"), 85, 75, sign)};
    cPads = {SidePad(QStringLiteral("R1"), 30, 30, sign, false),
             SidePad(QStringLiteral("R1"), 85, 30, sign, false)};
    vPads = {SidePad(QString(), 40, 40, sign, true), SidePad(QString(), 40, 60, sign, true)};
  }

  // How the board part is built: every layer on the base; a composite board of the Top layers in
  // T_Elem, each Bottom layer in a part of its own and the plating in Holes_Metall; or one of the
  // copper layers (with the plating) in Copper, the Bottom mask and silkscreen in B_Elem and the
  // Top ones in parts of their own.
  // Or the monolith: the board part with the components' bodies and their designators and values
  // as texts in it.
  // Or the monolith grown into the part open in Inventor, which has its name and file already:
  // every layer in that part, or as a composite board of it and the element parts.
  enum class Build {
    kPlain,
    kElementParts,
    kCopperPart,
    kMonolith,
    kActiveMonolith,
    kActiveCompositeMonolith
  };

  // One export of a new assembly through the execute command and the job window.
  void Run(Build build) {
    const bool active = build == Build::kActiveMonolith || build == Build::kActiveCompositeMonolith;
    const bool composite = build != Build::kPlain && build != Build::kActiveMonolith;
    for (int i = 1; i <= 16; ++i)
      Settings().ElemExtrudePlace[size_t(i)] =
          composite ? QStringLiteral("1") : QStringLiteral("0");
    ExportChoices x = c;
    const bool monolith = build == Build::kMonolith || active;
    if (monolith) {
      // The bodies grow on the components' placed corners, 2 x 2 mm about pad 1.
      for (ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
        for (const ComponentPtr& comp : *side) {
          comp->X1 = comp->X4 = comp->Pad1X - 1, comp->X2 = comp->X3 = comp->Pad1X + 1;
          comp->Y1 = comp->Y2 = comp->Pad1Y + 1, comp->Y3 = comp->Y4 = comp->Pad1Y - 1;
        }
      x.action = build == Build::kMonolith ? 0 : 1;  // a new part, or the active one
      x.attr3DExecOn = true;
      x.attr3DIndex = 2;
      x.attrPosition3D = QStringLiteral("0");
      x.fontSizeMax3D = QStringLiteral("2");
      x.fontSizeMin3D = QStringLiteral("1");
    }
    x.elemTopOneFileOn = build == Build::kElementParts;
    x.copperOneFileOn = x.elemBotOneFileOn = build == Build::kCopperPart;
    Doubles().dialogs->files = {runs.filePath(composite ? "plate.iam" : "plate.ipt")};
    ExportDriver driver(x);
    ASSERT_TRUE(driver.cmdExecute(nullptr)) << ShownMessages().join('|').toStdString();
    ExportRoadHost host(&driver);
    ProcessJob job(host, host, {&lbl1, &lbl2, nullptr, nullptr});
    job.Load();
    job.TypeOfWork = ProcessJob::CreateUpdateMCAD;
    job.ProcStart();
  }

  // Every document closed and the run's folder emptied.
  void StartAfresh() {
    for (AiDocument* d : app->OpenDocuments()) d->Close(true);
    QDir(runs.path()).removeRecursively();
    QDir().mkpath(runs.path());
    Messages().shown.clear();
  }
  // The user's part, saved under its name and active in Inventor.
  void OpenActivePart() {
    auto* part = static_cast<AiDocument*>(app->Add(AiValue::kPartDocument, {}, true));
    part->SetFullFileName(runs.filePath("mine.ipt"));
    part->Save();
  }

  // What a document holds: its extrusions with the outlines each shows from above and the cut-outs
  // among them, every hole drilled (whichever feature holds it), its occurrences by file and its
  // mates.
  static void Holds(AiDocument& d, const QString& where, QStringList& made) {
    for (const AiExtrusion& e : d.extrusions) {
      made << where + " extrusion " + e.name + " x" +
                  QString::number(ExtrusionOutlines(d, e).size());
      if (!e.voidLoops.isEmpty())
        made << where + " cut-outs of " + e.name + " x" + QString::number(e.voidLoops.size());
    }
    for (const AiHoleFeature& h : d.holeFeatures)
      for (QPointF p : h.points)
        made << where + QStringLiteral(" hole %1 at %2 %3").arg(h.diameter).arg(p.x()).arg(p.y());
    for (const AiOccurrence& o : d.occurrences)
      made << where + " occurrence " + QFileInfo(o.file).fileName() + " [" +
                  o.attributes->ValueOf("TOLMEN", "RefDes") + "]";
    for (const AiMate& m : d.mates) made << where + " mate " + m.occurrence2 + " " + m.plane2;
    for (const auto& sketch : d.sketches())
      for (const AiSketch::TextBox& box : sketch->textBoxes) made << where + " text " + box.text;
    const QString board = d.attributes().ValueOf("TOLMEN", "FileNamePCB");
    if (!board.isEmpty()) made << where + " made of " + board;
  }
  // The features and components lost that no message names, by name or by the file that lost
  // them. A board part that could not be made, saved or joined ends its step, as does an assembly
  // that could not be made or the board could not be placed in; an error ends the member it is
  // reported by, and the member that builds a layer, a class of holes, the composite board or the
  // components names what it would have made after it. A long list is cut after its first lines.
  static QStringList Unnamed(const QStringList& lost, const QStringList& shown) {
    QString said = shown.join('|');
    said.remove(QStringLiteral("\r\r"));  // the message routine's breaks after colons
    for (const char* whole :
         {"основание печатной платы.", "Не могу сохранить файл.", "Плата не вставлена в сборку.",
          "Основание ПП не вставлено в составную плату", "Не могу создать файл сборки.",
          "... и ещё "})
      if (said.contains(QString::fromUtf8(whole))) return {};
    static const QRegularExpression memberEnded(QStringLiteral(
        "(?:^|\\|)(?:CreatePlate|CreatePolygons|ExtrudeEntities|CreateSlotsByPiece|"
        "ExtrudeSlotsByPiece|"
        "ExtrudeTextByPiece|CreateHoles|ExtrudeHoles|CreateHolesMetall|ExtrudeHolesMetall|"
        "CreateCPCB|InsertComponents|CreateUpdateAssembly|Create3DComponents):"));
    if (said.contains(memberEnded)) return {};
    QStringList unnamed;
    static const QRegularExpression named(QStringLiteral(
        "^(?:saved|open) (\\S+) (?:(?:extrusion|cut-outs of) (.*) x\\d+|occurrence .* \\[(.+)\\]) "
        "x\\d+$"));
    for (const QString& thing : lost) {
      const QRegularExpressionMatch m = named.match(thing);
      const QString name = m.captured(2) + m.captured(3);
      if (name.isEmpty() || said.contains('"' + name + '"')) continue;
      // A side's mask not grown takes its windows with it: its message names them all.
      const QString side = name.section(QLatin1Char(' '), 0, 0);
      if ((name.contains(QStringLiteral("маска")) || name.contains(QStringLiteral("окно"))) &&
          said.contains(QStringLiteral("Не могу выдавить ") + side + QStringLiteral(" маску.")))
        continue;
      const QString file = m.captured(1);
      if (lost.contains("file " + file + " x1") &&
          said.contains('"' + QFileInfo(file).completeBaseName() + '"'))
        continue;
      unnamed << name;
    }
    unnamed.removeDuplicates();
    return unnamed;
  }
  // What a run made: the files in its folder and what each of them holds as saved, and what the
  // open documents hold (unless only the files count).
  QStringList Made(bool openToo = true) {
    QStringList made;
    const QDir folder(runs.path());
    AiApplication reader(data.filePath("reader"), 24);
    QDirIterator files(runs.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
      const QString path = files.next();
      const QString name = folder.relativeFilePath(path);
      made << "file " + name;
      if (auto* saved = static_cast<AiDocument*>(reader.Open(path, false)))
        Holds(*saved, "saved " + name, made);
    }
    // An open document as its file holds it is counted there.
    if (openToo)
      for (AiDocument* d : app->OpenDocuments())
        if (d->path().isEmpty() || d->IsUnsaved())
          Holds(*d,
                "open " + (d->path().isEmpty() ? QStringLiteral("-")
                                               : folder.relativeFilePath(d->path())),
                made);
    return made;
  }

  // Every call of the export given as nothing, and failing, in turn: no run loses work in silence
  // or without naming it, and each job ends once, with errors when it lost work. The number of
  // runs is printed.
  void Sweep(Build build, const char* what) {
    // The run with no call failing comes first: what it made.
    QStringList full;
    NothingSweep sweep;
    const bool active = build == Build::kActiveMonolith || build == Build::kActiveCompositeMonolith;
    sweep.prepare = [&] {
      StartAfresh();
      if (active) OpenActivePart();
    };
    sweep.act = [&] { Run(build); };
    // A feature Inventor does not rename keeps its body, its place and its colour under Inventor's
    // own name.
    sweep.silent = {QStringLiteral("Feature.SetName")};
    sweep.failing = true;
    sweep.jobs = true;
    // The user's part is theirs: what counts is what its file holds when the job has ended.
    sweep.work = [&] {
      const QStringList made = Made(!active);
      if (full.isEmpty()) full = made;
      return made;
    };
    sweep.after = [&](const QString& operation) {
      const QStringList shown = MessageTexts();
      EXPECT_EQ(
          JobsEnded(shown) + shown.filter(QStringLiteral("Остановлено пользователем.")).size(), 1)
          << shown.join('|').toStdString();
      const QStringList lost = nothing_sweep::Beyond(full, Made(!active));
      if (lost.isEmpty() || sweep.silent.contains(operation)) return;
      const QStringList unnamed = Unnamed(lost, shown);
      EXPECT_TRUE(unnamed.isEmpty()) << "not named: " << unnamed.join(", ").toStdString()
                                     << "\nshown: " << shown.join('|').toStdString();
      EXPECT_TRUE(!shown.isEmpty() && shown.constLast().contains(kEndedWithErrors))
          << "lost " << lost.join(", ").toStdString() << "\nshown "
          << shown.join('|').toStdString();
    };
    const QStringList operations = SweepCallsGivingNothing(*app, sweep);
    std::cout << what << ": " << operations.size() << " operations, " << sweep.runs << " runs, "
              << full.size() << " things made\n";
  }

  QTemporaryDir data;
  QTemporaryDir runs{SweepFilesBase() + QStringLiteral("/velmora-ai-sweep-XXXXXX")};
  std::shared_ptr<AiStandInClasses> classes;
  AiApplication* app = nullptr;
  cls_AI ai;
};

// One group Inventor does not grow: the job names it and ends with errors, not "Готово!".
TEST_F(AiBoardPartSweep, AFeatureNotGrownEndsTheJobWithErrors) {
  StartAfresh();
  app->failures.FailAlways("ExtrudeFeatures.AddByDistanceExtent", PlannedFailure::Nothing);
  Run(Build::kPlain);
  const QStringList shown = MessageTexts();
  ASSERT_EQ(shown.size(), 2) << shown.join('|').toStdString();
  EXPECT_EQ(shown[0],
            "Не могу выдавить \"Top  КППО 1...2\"\r\nНе могу выдавить \"Bottom  КППО 1...2\"");
  EXPECT_TRUE(shown[1].contains(kEndedWithErrors));
}

TEST_F(AiBoardPartSweep, PlainBoardWithANewAssembly) { Sweep(Build::kPlain, "plain"); }

TEST_F(AiBoardPartSweep, CompositeBoardOfElementPartsWithANewAssembly) {
  Sweep(Build::kElementParts, "element parts");
}

TEST_F(AiBoardPartSweep, CompositeBoardWithACopperPartAndANewAssembly) {
  Sweep(Build::kCopperPart, "copper part");
}

TEST_F(AiBoardPartSweep, MonolithWithTexts) { Sweep(Build::kMonolith, "monolith"); }

// A save of the part that Inventor refuses is said, also of a part that has its name, and the
// part keeps its file: no run leaves the file without the board the job built into the part.
TEST_F(AiBoardPartSweep, MonolithIntoTheActivePart) {
  Sweep(Build::kActiveMonolith, "monolith into the active part");
}

// The same as a composite board, whose base the active part becomes: a part Inventor does not
// rename is not saved over the file it has, and the base not inserted is named.
TEST_F(AiBoardPartSweep, CompositeMonolithIntoTheActivePart) {
  Sweep(Build::kActiveCompositeMonolith, "composite monolith into the active part");
}

}  // namespace
