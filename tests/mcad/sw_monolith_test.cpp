// The SolidWorks link's monolith and its 3D attribute texts, checked on the stand-in SolidWorks'
// board part: the component bodies, the hidden text planes and the texts grown on them.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <iostream>

#include "common/nothing_sweep.h"
#include "common/test_support.h"
#include "library/model_library.h"
#include "mcad/export_driver.h"
#include "mcad/solidworks/sw_link.h"
#include "model/board_model.h"
#include "model/entity_array.h"
#include "shell/elements.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "shell/sinks.h"
#include "sw_fixture.h"

namespace {

class MonolithSW : public cls_SW {
 public:
  using cls_SW::AttrsAdd;
  using cls_SW::ElemDoc;
};

class SwMonolithTest : public SwStandInFixture {
 protected:
  void SetUp() override {
    SwStandInFixture::SetUp();
    app = cls->Start();
    EXPECT_TRUE(link.IsSWOpen());
    FillingArrays();
    auto& mm = Elements().ElemThickness[1];
    for (int i = 0; i < kElementCount; ++i)
      if (mm[size_t(i)].isEmpty()) mm[size_t(i)] = Elements().ElemThicknessBuiltIn[size_t(i)];
    for (int i = 0; i < kElementCount; ++i) FillThicknessUnitsRow(Elements().ElemThickness, i);
    FillLayerBodyNames();
    Library().McadSelected = {false, false, true};
    Export().PlateThick = 1.6;
    BoardModel& b = Board();
    // A board 40 x 30 mm.
    for (auto [x1, y1, x2, y2] :
         {std::array<double, 4>{0, 0, 40, 0}, {40, 0, 40, 30}, {40, 30, 0, 30}, {0, 30, 0, 0}})
      AddLineToArray(b.BoardLAC, x1, y1, x2, y2, 1, 0, QString(), 0, false);
    b.BoardMaxX = 40;
    b.BoardMaxY = 30;
    b.CompsTop = {Body("U1", "SOIC-8", 10, 10, 5, 4, 1), Body("R1", "R0805", 25, 10, 2, 1.25, 1)};
    b.CompsBot = {Body("C1", "C0805", 20, 20, 2, 1.25, -1)};
    on.fill(false);
    on[Elem::Board] = on[Elem::CompsTop] = on[Elem::CompsBot] = true;
    colors.fill(QStringLiteral("255"));
    Doubles().dialogs->files = {Path("board.sldprt")};
  }
  static ComponentPtr Body(const QString& refDes, const QString& type, double x, double y, double w,
                           double h, int side) {
    ComponentPtr c = Comp(refDes, type);
    c->SignSide = side;
    c->Xc = c->Pad1X = x;
    c->Yc = c->Pad1Y = y;
    c->SetHeight(side > 0 ? 1.5 : 0.8);
    c->Value = QStringLiteral("V-") + refDes;
    c->RefDesFontSize = 1;
    EntityArray outline;
    AddLineToArray(outline, -w / 2, -h / 2, w / 2, -h / 2, side, 0, QString(), 0, false);
    AddLineToArray(outline, w / 2, -h / 2, w / 2, h / 2, side, 0, QString(), 0, false);
    AddLineToArray(outline, w / 2, h / 2, -w / 2, h / 2, side, 0, QString(), 0, false);
    AddLineToArray(outline, -w / 2, h / 2, -w / 2, -h / 2, side, 0, QString(), 0, false);
    c->SetContourLib(outline);
    return c;
  }
  SwDocument* Run(int iAttrAdd, const QString& pos = "0") {
    link.CreateMonolith(on, colors, {}, {}, false, false, false, false, 0, 0, iAttrAdd, pos, "2",
                        "1", 0, 0xFFFFFF, false, &label1, &label2);
    // Found on the server's side: a call the sweep makes fail must not fail the test's look.
    for (SwDocument* d : app->Documents())
      if (d->path() == Path("board.sldprt")) return d;
    return nullptr;
  }
  static QStringList Names(SwDocument* doc, SwFeatureKind kind, const QString& part) {
    QStringList out;
    for (const auto& f : doc->features())
      if (f->kind() == kind && f->name().contains(part)) out << f->name();
    return out;
  }

  SwApplication* app = nullptr;
  MonolithSW link;
  ElementSwitches on{};
  std::array<QString, kElementCount> colors;
  RecordingStatusLabel label1, label2;
};

}  // namespace

TEST_F(SwMonolithTest, ComponentBodiesWithoutTexts) {
  SwDocument* doc = Run(-1);
  ASSERT_TRUE(doc);
  EXPECT_FALSE(Names(doc, SwFeatureKind::Extrusion, "компоненты").isEmpty());
  EXPECT_TRUE(Names(doc, SwFeatureKind::Plane, "RefDes").isEmpty());
  EXPECT_TRUE(doc->FindPlane("Top основание")->hidden);
  EXPECT_TRUE(doc->FindPlane("Bottom основание")->hidden);
  EXPECT_FALSE(doc->toggles().value(5, true));
  EXPECT_FALSE(doc->toggles().value(196, true));
  EXPECT_EQ(doc->view().standardView, 7);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join(" | ").toStdString();
}

TEST_F(SwMonolithTest, TextsOfBothSidesStandOnTheirPlanes) {
  SwDocument* doc = Run(2);
  ASSERT_TRUE(doc);
  const QStringList planes = Names(doc, SwFeatureKind::Plane, "RefDes / Value");
  EXPECT_EQ(planes, QStringList({"Плоскость Top RefDes / Value SOIC-8",
                                 "Плоскость Top RefDes / Value R0805",
                                 "Плоскость Bottom RefDes / Value C0805"}));
  // Every component has its text, 2 mm high: a sketch named after its designator on its
  // group's plane, the text's top middle at the component's centre; the bottom's flipped.
  struct Case {
    const char* refDes;
    QString plane;
    QPointF at;
    bool flip;
  };
  const Case cases[] = {
      {"U1", "Плоскость Top RefDes / Value SOIC-8", {0.01, 0.009}, false},
      {"R1", "Плоскость Top RefDes / Value R0805", {0.025, 0.009}, false},
      {"C1", "Плоскость Bottom RefDes / Value C0805", {0.02, 0.019}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refDes);
    SwSketch* sketch = doc->FindSketch(QStringLiteral("Эскиз %1 - 1").arg(c.refDes));
    ASSERT_TRUE(sketch);
    EXPECT_EQ(sketch->plane, c.plane);
    ASSERT_EQ(sketch->texts.size(), 1);
    const SwSketchText& t = sketch->texts[0];
    EXPECT_EQ(t.text, QStringLiteral("%1/V-%1").arg(c.refDes));
    EXPECT_NEAR(t.at.x(), c.at.x(), 1e-12);
    EXPECT_NEAR(t.at.y(), c.at.y(), 1e-12);
    EXPECT_DOUBLE_EQ(t.height, 0.002);
    EXPECT_EQ(t.flip, c.flip);
    EXPECT_TRUE(doc->Find(QStringLiteral("%1/V-%1 - 1").arg(c.refDes)));
  }
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join(" | ").toStdString();
}

TEST_F(SwMonolithTest, NoComponentsWithoutTheirElement) {
  on[Elem::CompsTop] = on[Elem::CompsBot] = false;
  SwDocument* doc = Run(0);
  ASSERT_TRUE(doc);
  EXPECT_TRUE(Names(doc, SwFeatureKind::Extrusion, "компоненты").isEmpty());
  EXPECT_TRUE(Names(doc, SwFeatureKind::Plane, "RefDes").isEmpty());
  EXPECT_TRUE(doc->FindPlane("Top основание")->hidden);
  EXPECT_EQ(doc->view().standardView, 7);
}

TEST_F(SwMonolithTest, NoBoardPartNoMonolith) {
  app->failures.FailAlways("NewPart", PlannedFailure::Nothing);
  EXPECT_EQ(Run(0), nullptr);
  ASSERT_FALSE(ShownMessages().isEmpty());
  EXPECT_EQ(ShownMessages().last(), "Печатная плата не создана");
  EXPECT_TRUE(app->Documents().isEmpty());
}

// A text SolidWorks does not grow (here: no baseline to write on) is reported with the texts'
// messages instead of being passed over; the other groups' texts still come.
TEST_F(SwMonolithTest, ATextSolidWorksDoesNotGrowIsReported) {
  app->failures.FailAt("CreateLine2", 1, PlannedFailure::Nothing);
  SwDocument* doc = Run(0);
  ASSERT_TRUE(doc);
  EXPECT_EQ(ShownMessages(), QStringList({MessageText("AttrsAdd:Объектная переменная не задана"),
                                          MessageText("i = 0"), MessageText("Attr:U1"),
                                          MessageText("FormatedText:")}));
  EXPECT_FALSE(doc->Find("U1 - 1"));
  EXPECT_TRUE(doc->Find("R1 - 1"));
  EXPECT_TRUE(doc->Find("C1 - 1"));
}

// Every call of a monolith with the designators and values of both sides given as nothing in
// turn, once and for good: no crash, the window drawing free after each, and what was not made
// told.
TEST_F(SwMonolithTest, NoCallGivingNothingEndsTheProgram) {
  QTemporaryDir files(SweepFilesBase() + QStringLiteral("/velmora-monolith-XXXXXX"));
  NothingSweep sweep;
  sweep.failing = true;
  sweep.prepare = [&] {
    for (SwDocument* d : app->Documents()) app->Close(d);
    Doubles().dialogs->files = {files.filePath("board.sldprt")};
  };
  sweep.act = [&] { Run(2); };
  sweep.after = [](const QString&) { EXPECT_EQ(Doubles().events->locked, nullptr); };
  sweep.work = [&] { return MadeInSolidWorks(app, files.path()); };
  const QStringList calls = SweepCallsGivingNothing(*app, sweep);
  std::cout << sweep.runs << " runs over " << calls.size() << " calls\n";
  for (const char* call : {"NewPart", "InsertSketchText", "FeatureExtrusion"})
    EXPECT_TRUE(calls.contains(call)) << call;
}

// The same for a composite board, its silkscreen in a part of its own: the components and texts
// grow in the substrate part opened again from the components folder, and what was not made or
// saved there is told.
TEST_F(SwMonolithTest, NoCallOfACompositeMonolithLosesWorkInSilence) {
  QTemporaryDir files(SweepFilesBase() + QStringLiteral("/velmora-monolith-XXXXXX"));
  Settings().ElemExtrudePlace[Elem::SilkTop] = QStringLiteral("1");
  AddLineToArray(Board().SilkTop, 5, 5, 15, 5, 1, 0.2, QString(), 0, false);
  on[Elem::SilkTop] = true;
  Library().ComponentsPcbFolder = files.filePath("ComponentsPCB");
  NothingSweep sweep;
  sweep.failing = true;
  sweep.prepare = [&] {
    for (SwDocument* d : app->Documents()) app->Close(d);
    QDir(files.path()).removeRecursively();
    QDir().mkpath(Library().ComponentsPcbFolder);
    Doubles().dialogs->files = {files.filePath("board.sldasm")};
  };
  sweep.act = [&] {
    link.CreateMonolith(on, colors, {}, {}, true, false, false, false, 0, 0, 2, "0", "2", "1", 0,
                        0xFFFFFF, false, &label1, &label2);
  };
  sweep.after = [](const QString&) { EXPECT_EQ(Doubles().events->locked, nullptr); };
  sweep.work = [&] { return MadeInSolidWorks(app, files.path()); };
  const QStringList calls = SweepCallsGivingNothing(*app, sweep);
  std::cout << sweep.runs << " runs over " << calls.size() << " calls\n";
  for (const char* call : {"AddComponent4", "InsertSketchText", "SaveAs3"})
    EXPECT_TRUE(calls.contains(call)) << call;
}

// A composite board's components and texts grow in its substrate part opened again from the
// components folder; that part is saved through the document in hand and checked. A save that
// fails is said with the file, and the part stays open with what grew in it, where it was closed
// unsaved and its last text's sketch, extrusion and plane were lost in silence.
TEST_F(SwMonolithTest, ACompositeMonolithsPartNotSavedIsSaidAndStaysOpen) {
  Settings().ElemExtrudePlace[Elem::SilkTop] = QStringLiteral("1");
  AddLineToArray(Board().SilkTop, 5, 5, 15, 5, 1, 0.2, QString(), 0, false);
  on[Elem::SilkTop] = true;
  Doubles().dialogs->files = {Path("board.sldasm")};
  // Every save fails from the bottom side's texts on, the part's own among them.
  Doubles().events->onPump = [&] {
    if (label1.Text() == QStringLiteral("Вставка атрибутов со слоя Bottom..."))
      app->failures.FailAlways("SaveAs3", PlannedFailure::Nothing);
  };
  link.CreateMonolith(on, colors, {}, {}, true, false, false, false, 0, 0, 0, "0", "2", "1", 0,
                      0xFFFFFF, false, &label1, &label2);
  Doubles().events->onPump = nullptr;
  const QString part = QDir::cleanPath(Library().ComponentsPcbFolder + "/" +
                                       Elements().ElemBodyName[Elem::Board] + ".sldprt");
  EXPECT_EQ(ShownMessages().filter("Не могу сохранить файл.\r\n" + part).size(), 1)
      << ShownMessages().join(" | ").toStdString();
  SwDocument* open = nullptr;
  for (SwDocument* d : app->Documents())
    if (QDir::cleanPath(d->path()) == part) open = d;
  ASSERT_TRUE(open) << part.toStdString();
  EXPECT_TRUE(open->Find("C1 - 1"));
}
