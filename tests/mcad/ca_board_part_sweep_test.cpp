// The CATIA board part and its new assembly, plain and composite, with all twenty elements,
// through the job window, every call of the run given as nothing in turn: a run makes everything
// the full run makes, in CATIA's open documents and in the files it saved, or a message names what
// is missing and the job ends with errors.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <iostream>
#include <memory>

#include "ca_part_fixture.h"
#include "common/nothing_sweep.h"
#include "common/test_support.h"
#include "library/library_scan.h"
#include "mcad/catia/ca_link.h"
#include "mcad/export_driver.h"
#include "mcad/export_road_host.h"
#include "mcad/job_runner.h"
#include "mcad/mcad_fixture.h"
#include "model/board_model.h"
#include "platform/cad_standin/text_document.h"
#include "platform/catia/ca_standin_shapes.h"
#include "shell/elements.h"
#include "shell/load_context.h"
#include "shell/vb.h"

namespace {

EntityArray Rect(double side, double x0, double y0, double x1, double y1) {
  return {NewLineEntity(side, x0, y0, x1, y0), NewLineEntity(side, x1, y0, x1, y1),
          NewLineEntity(side, x1, y1, x0, y1), NewLineEntity(side, x0, y1, x0, y0)};
}

// A 40 x 30 mm board with a little of every element on both sides: a track, a pour with a
// cut-out, a polygon with a drawn outline, a mask window, a square and a round component pad, a
// via pad, a silkscreen stroke; pin, through and blind via and mounting holes, all plated; a
// component with a library model, a keyed one and one on the bottom whose models are made.
void EveryElement() {
  BoardModel& b = Board();
  b.BoardLAC = Rect(1, 0, 0, 40, 30);
  for (const double side : {1.0, -1.0}) {
    const bool top = side > 0;
    EntityPtr track = NewLineEntity(side, 2, 5, 20, 5);
    track->SetLineWidth(0.3);
    (top ? b.WiresTop : b.WiresBot) = {track};
    PolygonArray& pours = top ? b.PoursTop : b.PoursBot;
    AddPolygon(pours, Rect(side, 22, 2, 38, 12), side, 0, QString(), false);
    AddPolygon(pours, Rect(side, 24, 4, 26, 6), side, 0, QString(), true);
    AddPolygon(top ? b.PolysTop : b.PolysBot, Rect(side, 2, 12, 8, 16), side, 0.2, QString(),
               false);
    AddPolygon(top ? b.MasksTop : b.MasksBot, Rect(side, 4, 18, 8, 22), side, 0, QString(), false);
    ComponentArray& pads = top ? b.CPadsTop : b.CPadsBot;
    AddPad(b, LoadContext(), false, pads, side, false, false, false, 2, 2, 10, 10, 0, true, false,
           0.8, "R1", "1", "N1", "c1", false);
    AddPad(b, LoadContext(), false, pads, side, true, false, false, 2, 2, 14, 10, 0, true, false,
           0.8, "R1", "2", "N2", "c1", false);
    AddPad(b, LoadContext(), false, top ? b.VPadsTop : b.VPadsBot, side, true, false, false, 1, 1,
           20, 20, 0, false, true, 0.3, "", "", "N1", "", false);
    EntityPtr silk = NewLineEntity(side, 2, 27, 12, 27);
    silk->SetLineWidth(0.2);
    (top ? b.SilkTop : b.SilkBot) = {silk};
  }
  b.PinHolesChecked = {Hole("PIN", 10, 10, "0.8"), Hole("PIN", 14, 10, "0.8")};
  b.ViaHolesChecked = {Hole("VIA", 20, 20, "0.3"), Hole("VIA", 30, 24, "0.2", "Top")};
  b.MountHolesChecked = {Hole("MTG", 36, 26, "3")};
  b.CompsTop = {Footprint("R1", "R0805", 12, 15, 1, 4, 2, 1.2),
                Footprint("D1", "SOIC8", 30, 15, 1, 4, 2, 1.2)};
  b.CompsBot = {Footprint("C1", "C0603", 12, 15, -1, 4, 2, 1.2)};
}

// What a part shows: its planes, its pads and pockets (but those deactivated or that CATIA could
// not build), and its sketches with their lines, arcs, circles and coincidences. Names are left
// out: a feature CATIA did not rename is still there, and so is one not updated yet.
void PartWork(const CaPart& part, const QString& prefix, QStringList& made) {
  for (int i = 0; i < part.body->planes.size(); ++i) made << prefix + "plane";
  for (const CaPrism* f : part.body->shapes)
    if (f->active && !f->error) made << prefix + (f->pad ? "pad" : "pocket");
  for (const CaSketch* s : part.body->sketches->items) {
    made << prefix + "sketch";
    for (int i = 0; i < s->lines.size(); ++i) made << prefix + "line";
    for (const CaCircle* c : s->circles) made << prefix + (c->closed ? "circle" : "arc");
    for (int i = 0; i < s->constraints->items.size(); ++i) made << prefix + "coincidence";
  }
}

// What a product shows: its parameters (the board file it was built from), its instances by file
// and designator, and the constraints by what they
// hold: a reference "number/instance/!plane" holds the plane of that instance, one naming an
// instance the product has not holds nothing (the product's number does not matter: the
// references go with the number CATIA gives).
void ProductWork(const CaProduct& product, QStringList& made) {
  QSet<QString> names;
  for (const CaParameter* p : product.parameters->items)
    made << "parameter " + p->name() + " " + p->value;
  for (const CaProduct* c : product.children) {
    names << c->name();
    made << "instance " + QFileInfo(c->file).fileName() + " " + c->description;
  }
  for (const CaConstraint* c : product.constraints->items) {
    QStringList held;
    for (const QString& r : c->refs)
      if (names.contains(r.section('/', 1, 1))) held << r.section('/', 1);
    if (held.size() == c->refs.size()) made << "constraint " + held.join(" ");
  }
}

// What a saved file holds, read as CATIA reads it: the same as an open document shows, and the
// file itself.
void SavedWork(const QString& folder, QStringList& made) {
  QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
  CaApplication reader;
  while (files.hasNext()) {
    const QString path = files.next();
    made << "file " + QDir(folder).relativeFilePath(path);
    ICaDocument* d = nullptr;
    try {
      d = reader.Open(path);
    } catch (const std::exception&) {
      made << "unreadable";
      continue;
    }
    if (auto* part = dynamic_cast<CaPartDocument*>(d)) {
      PartWork(*part->part, "saved ", made);
    } else if (auto* product = dynamic_cast<CaProductDocument*>(d)) {
      QStringList shown;
      ProductWork(*product->product, shown);
      for (const QString& w : shown) made << "saved " + w;
    }
  }
}

// How the board's elements are placed: in the board part ("0") or in parts of their own ("1"),
// the copper, top and bottom elements each gathered in one shared part or not.
struct Layout {
  const char* name;
  const char* place;
  bool shared;
  const char* file;
};

class CaBoardPartSweep : public McadTest {
 protected:
  void SetUp() override {
    McadTest::SetUp();
    standIn = std::make_shared<CaStandInClass>(files.path());
    InstallCatiaClass(standIn);
    app = standIn->Start();
    InstallMcadLinks(
        [this](int i) -> IMcadLink* { return i == kMcadCatia ? link.get() : nullptr; });
    EveryElement();
    Load().ElemLoaded.fill(true);
    Load().ElemChecked.fill(true);
    Load().SetSourceKind(QStringLiteral("1"));
    Load().EcadFileName = QStringLiteral("board.PcbDoc");
    FillLayerBodyNames();
    Library().SetMcadMasks(QStringLiteral("1"));
    Library().McadSelected = {false, true, false};
    Settings().KeyedRefDesPrefixes = {QStringLiteral("D")};
    auto& mm = Elements().ElemThickness[1];
    mm[0] = "1,5";
    for (int i = 1; i <= 14; ++i) mm[size_t(i)] = "0,035";
    mm[Elem::PinHoles] = mm[Elem::ViaHoles] = mm[Elem::MountHoles] = "0,025";
    // The library model of R1, outside the folders a run writes.
    QDir().mkpath(files.filePath("lib"));
    auto* model = dynamic_cast<CaDocument*>(app->Add("Part"));
    model->product->number = "R0805-PN";
    model->SaveAs(files.filePath("lib/R0805.CATPart"));
    model->Close();
    AddModelFileMatch(Library().Models, files.filePath("lib"), "R0805.CATPart");
    c.mcad = kMcadCatia;
    c.action = 2;
    c.gridOn.fill(true);
    c.plateThick = QStringLiteral("1,5");
  }
  void TearDown() override {
    StandInLifetime::End();
    McadTest::TearDown();
  }
  // A fresh link, no document open in CATIA and an empty run folder; the save dialog names the
  // board document there.
  void Prepare(const QString& boardFile) {
    link = std::make_unique<cls_CA>();
    while (!app->documents.isEmpty()) {
      app->documents.front()->closed = true;
      app->Forget(app->documents.front());
    }
    QDir(run()).removeRecursively();
    QDir().mkpath(run());
    Doubles().messages->shown.clear();
    Doubles().dialogs->files = {QDir(run()).filePath(boardFile)};
  }
  // The new assembly through the execute command and the job window.
  void Export() {
    ExportDriver driver(c);
    ASSERT_TRUE(driver.cmdExecute(nullptr));
    ExportRoadHost host(&driver);
    ProcessJob job(host, host, {&lbl1, &lbl2, nullptr, nullptr});
    job.Load();
    job.TypeOfWork = ProcessJob::CreateUpdateMCAD;
    job.ProcStart();
  }
  QStringList Work() const {
    QStringList made;
    for (const CaDocument* d : app->documents) {
      if (auto* part = dynamic_cast<const CaPartDocument*>(d))
        PartWork(*part->part, "", made);
      else if (d->kind == QStringLiteral("Product"))
        ProductWork(*d->product, made);
    }
    SavedWork(run(), made);
    return made;
  }
  QString run() const { return files.filePath("run"); }
  // The elements placed as the layout says; the board document's file name.
  QString Use(const Layout& layout) {
    for (int i = 1; i <= 14; ++i) Settings().ElemExtrudePlace[size_t(i)] = layout.place;
    c.copperOneFileOn = c.elemTopOneFileOn = c.elemBotOneFileOn = layout.shared;
    return QString::fromLatin1(layout.file);
  }
  // Which call of the operation (counted from 1 in one job) is the last with an argument ending
  // so; 0 when none.
  int LastCallWith(const QString& operation, const QString& argumentEnd) const {
    int nth = 0, last = 0;
    for (const JournalCall& call : app->journal.calls)
      if (call.name == operation) {
        ++nth;
        for (const QString& a : call.args)
          if (a.endsWith(argumentEnd)) last = nth;
      }
    return last;
  }
  void Sweep(const Layout& layout);

  QTemporaryDir files{SweepFilesBase() + QStringLiteral("/velmora-ca-board-XXXXXX")};
  std::shared_ptr<CaStandInClass> standIn;
  CaApplication* app = nullptr;
  std::unique_ptr<cls_CA> link;
  ExportChoices c;
  RecordingStatusLabel lbl1, lbl2;
};

// A job whose new assembly holds an instance CATIA left without its designator ends with errors,
// the instance named.
TEST_F(CaBoardPartSweep, AnInstanceWithoutItsDesignatorEndsTheJobWithErrors) {
  Prepare(QStringLiteral("board.CATPart"));
  app->failures.FailAt("SetDescriptionInst", app->failures.Calls("SetDescriptionInst") + 1,
                       PlannedFailure::Nothing);
  Export();
  const QStringList shown = ShownMessages();
  ASSERT_EQ(shown.size(), 2) << shown.join('|').toStdString();
  EXPECT_EQ(shown[0], "Компонент R1 вставлен в сборку без описания ECAD_REF_DES.");
  EXPECT_TRUE(shown[1].startsWith("\r\n" + kEndedWithErrors)) << shown[1].toStdString();
}

// A call CATIA passes over without a word, in a place of its own: the model made for a component
// without one not saved, the substrate's instance left under the name CATIA gave it (the
// constraints that hold the element parts on it would hold nothing). The job names what is missing
// and ends with errors.
TEST_F(CaBoardPartSweep, APartNotSavedOrAnInstanceNotNamedEndsTheJobWithErrors) {
  const struct {
    Layout layout;
    const char* operation;
    const char* argumentEnd;
    const char* shown;
  } cases[] = {
      {{"plain", "0", false, "board.CATPart"},
       "SaveAs",
       "ComponentsPCB/TOLMEN_SOIC8.CATPart",
       "Не могу сохранить файл.\r\n*/ComponentsPCB/TOLMEN_SOIC8.CATPart"},
      {{"element parts", "1", false, "board.CATProduct"},
       "SetName",
       "Основание печатной платы",
       "Не могу сопрячь \"*\"BOARD_B_CPAD\"*\" с основанием печатной платы."},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.layout.name);
    const QString boardFile = Use(t.layout);
    Prepare(boardFile);
    app->journal.Clear();
    Export();
    const int nth = LastCallWith(t.operation, QString::fromUtf8(t.argumentEnd));
    EXPECT_GT(nth, 0);
    Prepare(boardFile);
    app->failures.FailAt(t.operation, app->failures.Calls(t.operation) + nth,
                         PlannedFailure::Nothing);
    Export();
    const QStringList shown = ShownMessages();
    EXPECT_EQ(shown.size(), 2) << shown.join('|').toStdString();
    EXPECT_TRUE(Like(shown.value(0), QString::fromUtf8(t.shown))) << shown.value(0).toStdString();
    EXPECT_TRUE(shown.value(1).startsWith(nothing_sweep::kEndedWithErrors))
        << shown.value(1).toStdString();
  }
}

// Every call of the new assembly given as nothing, and failing, once and for good. No crash; each
// job ends with its closing line; a run that lost a feature, a sketch entity, an instance, a
// constraint, the product's tie to the board file or a file said so and ended with errors.
void CaBoardPartSweep::Sweep(const Layout& layout) {
  const QString boardFile = Use(layout);
  NothingSweep sweep;
  sweep.failing = true;
  sweep.jobs = true;
  sweep.prepare = [&] { Prepare(boardFile); };
  int runs = 0;
  sweep.act = [&] {
    Export();
    ++runs;
  };
  sweep.work = [&] { return Work(); };
  // The save dialog is always answered: a job that ends as stopped by the user stopped on a
  // failure it did not say.
  sweep.after = [&](const QString&) {
    const QStringList shown = ShownMessages();
    EXPECT_EQ(JobsEnded(shown), 1) << shown.join('|').toStdString();
    EXPECT_TRUE(shown.filter(nothing_sweep::kStopped).isEmpty()) << shown.join('|').toStdString();
  };
  const QStringList calls = SweepCallsGivingNothing(*app, sweep);
  std::cout << layout.name << ": " << calls.size() << " operations, " << runs << " runs\n";
}

TEST_F(CaBoardPartSweep, PlainBoardWithANewAssembly) {
  Sweep({"every element in the board part", "0", false, "board.CATPart"});
}

// The plating in a part of its own too.
TEST_F(CaBoardPartSweep, CompositeBoardOfElementPartsWithANewAssembly) {
  Sweep({"every element in a part of its own", "1", false, "board.CATProduct"});
}

TEST_F(CaBoardPartSweep, CompositeBoardOfSharedPartsWithANewAssembly) {
  Sweep({"copper, top and bottom elements each in one part", "1", true, "board.CATProduct"});
}

// The monolith: the components' bodies grow in the board part, on their placed corners.
TEST_F(CaBoardPartSweep, MonolithOfTheBoard) {
  for (ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
    for (const ComponentPtr& comp : *side) {
      comp->X1 = comp->X4 = comp->MinX0, comp->X2 = comp->X3 = comp->MaxX0;
      comp->Y1 = comp->Y2 = comp->MaxY0, comp->Y3 = comp->Y4 = comp->MinY0;
    }
  c.action = 0;
  Sweep({"the monolith", "0", false, "board.CATPart"});
}

}  // namespace
