// What Inventor does not make of the board part is named: each call that makes a feature, a
// sketch entity or a hole given as nothing (or refused) leaves a line naming the feature or hole
// in the one message the board part ends with, which marks the job's step failed. A call whose
// loss a retry makes good names nothing.

#include "ai_part_fixture.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/settings.h"

namespace {

EntityPtr SilkText(const QString& text, double x, double y) {
  auto e = std::make_shared<clsEntity>();
  e->SignSide = 1;
  e->Text = text;
  e->Xt = x;
  e->Yt = y;
  e->TextFontSize = 1.5;
  return e;
}

class AiNamedLossesTest : public AiPartTest {
 protected:
  void SetUp() override {
    AiPartTest::SetUp();
    for (int i = 0; i < kElementCount; ++i) {
      Elements().ElemThickness[1][size_t(i)] = "0.035";
      Elements().ElemThickness[2][size_t(i)] = "0.0035";
    }
    Elements().ElemThickness[1][0] = "1.5";
    Elements().ElemThickness[2][0] = "0.15";
    Elements().ElemThickness[1][17] = "0.025";  // pin holes plated
    for (int i = 1; i <= 16; ++i) Settings().ElemExtrudePlace[size_t(i)] = "0";
    Library().ComponentsPcbFolder.clear();
    BoardModel& b = Board();
    b.BoardLAC = Rectangle(100, 80);
    b.CPadsTop = {Pad("R1", 30, 30), Pad("R1", 40, 30)};
    b.VPadsTop = {Pad(QString(), 50, 50, true), Pad(QString(), 60, 50, true)};
    for (const ComponentPtr& via : b.VPadsTop) {
      via->IsCircle = true;
      via->Radius = 0.5;
    }
    b.WiresTop = {Stroke(10, 10, 20, 10), Stroke(10, 20, 20, 20)};
    b.SilkTop = {SilkText("PCB", 70, 70)};
    b.PinHolesChecked = {Hole("PIN", 30.5, 30.5, "0.6"), Hole("PIN", 40.5, 30.5, "0.6")};
  }
  // The board part of the elements, on a file of its own, as a job builds it.
  void Build(const std::vector<int>& elements) {
    PlateArgs a;
    for (int i : elements) a.bElemExtr[size_t(i)] = true;
    for (int i = 0; i < kElementCount; ++i) a.sArrColor[size_t(i)] = QString::number(1000 + i);
    a.lblStatus1 = &label;
    a.lblStatus2 = &label;
    Doubles().dialogs->files = {dir.filePath(QStringLiteral("board%1.ipt").arg(++boards))};
    const StepFailureWatch job(&App());
    ASSERT_TRUE(link.CreatePlate(a).has_value());
  }
  // The board part last built.
  AiDocument* Built() const {
    return app->Holder(dir.filePath(QStringLiteral("board%1.ipt").arg(boards)));
  }
  QStringList Features() const {
    QStringList names;
    for (const AiExtrusion& e : Built()->extrusions) names << e.name;
    return names;
  }
  int HolesDrilled() const {
    int n = 0;
    for (const AiHoleFeature& h : Built()->holeFeatures) n += int(h.points.size());
    return n;
  }
  int boards = 0;
};

// Each call given nothing, at its next call or for good: the message names what is missing, and
// the step has failed; a loss that the link makes good leaves the board whole and says nothing.
TEST_F(AiNamedLossesTest, EachThingNotMadeIsNamedInTheMessageTheBoardPartEndsWith) {
  struct Case {
    const char* call;
    bool always;
    const char* named;  // "": nothing is lost
  };
  const Case cases[] = {
      // Via pads rise by the layer's thickness, not to a plane.
      {"ExtrudeFeatures.AddByDistanceExtent", true, "Не могу выдавить \"Top  КППО 1...2\""},
      // The first via pad's circle: the group grows with one pad.
      {"Sketch.AddCircle", false, "Не полностью выдавлен \"Top  КППО 1...2\""},
      // The Top pads' sketch cannot take the part's origin: the group is given up.
      {"WorkPoints.Item", true, "Не могу выдавить \"Top  КПК 1...2\""},
      {"Sketch.OriginPoint", true, "Не могу выдавить \"Top  КПК 1...2\""},
      {"Sketch.AddTextBox", true, "Не могу выдавить \"Top  маркировка \"PCB\" id "},
      {"HoleFeatures.AddDrilledByToFaceExtent", true,
       "Не могу просверлить \"2 вывод. отв. диам. 0.6 мм id "},
      // Tracks whose sketch cannot be read are still grown.
      {"Sketch.SketchEntities", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    Doubles().messages->shown.clear();
    App().bStepFailed = false;
    app->failures.Clear();
    if (c.always)
      app->failures.FailAlways(c.call, PlannedFailure::Nothing);
    else
      app->failures.FailAt(c.call, 1, PlannedFailure::Nothing);
    Build({0, 1, 3, 5, 13, 17});
    app->failures.Clear();
    const QStringList shown = ShownMessages();
    if (QString::fromUtf8(c.named).isEmpty()) {
      EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
      EXPECT_TRUE(Features().contains("Top  проводники 1...2"));
      EXPECT_EQ(HolesDrilled(), 2);
      continue;
    }
    EXPECT_EQ(shown.size(), 1) << shown.join('|').toStdString();
    EXPECT_TRUE(shown.value(0).contains(QString::fromUtf8(c.named)))
        << shown.join('|').toStdString();
    EXPECT_TRUE(App().bStepFailed);
  }
}

// A refusal repeated over a large board is one message, its list cut after twenty lines.
TEST_F(AiNamedLossesTest, ALongListIsCutAfterTwentyLines) {
  Board().SilkTop.clear();
  for (int i = 0; i < 25; ++i)
    Board().SilkTop.push_back(SilkText(QString::number(i), 5 + 3 * i, 70));
  app->failures.FailAlways("Sketch.AddTextBox", PlannedFailure::Nothing);
  Build({0, 13});
  ASSERT_EQ(ShownMessages().size(), 1);
  const QStringList lines = ShownMessages()[0].split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 21);
  EXPECT_TRUE(lines[0].startsWith("Не могу выдавить \"Top  маркировка \"0\" id "));
  EXPECT_EQ(lines[20], "... и ещё 5");
}

}  // namespace
