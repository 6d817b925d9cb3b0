// What the CATIA link's builders make nothing of is said: a feature CATIA did not make, or that
// the part's update left out, names itself with "Не могу выдавить", a feature whose sketch lacks
// a line, arc or circle with "Эскиз ... нарисован не полностью", each as the message of a failed
// step, checked on the stand-in CATIA with one call giving nothing.

#include <gtest/gtest.h>

#include <functional>

#include "ca_part_fixture.h"
#include "common/test_support.h"
#include "shell/load_context.h"
#include "shell/messages.h"
#include "shell/settings.h"

namespace {

class CaMissingFeaturesTest : public CaPartTest {
 protected:
  void SetUp() override {
    CaPartTest::SetUp();
    Settings().KeyedRefDesPrefixes = {QStringLiteral("D")};
    BoardModel& board = Board();
    for (double x : {10, 14})
      AddPad(board, LoadContext(), true, board.VPadsTop, 1, true, false, false, 1, 1, x, 10, 0,
             false, true, 0.3, "", "", "N1", "", false);
    AddPad(board, LoadContext(), true, board.CPadsTop, 1, false, false, false, 2, 2, 30, 10, 0,
           true, false, 0.8, "R1", "1", "N1", "c1", false);
    auto window = std::make_shared<clsPolygon>();
    window->SetPolyLAC({NewLineEntity(1, 4, 18, 8, 18), NewLineEntity(1, 8, 18, 8, 22),
                        NewLineEntity(1, 8, 22, 4, 22), NewLineEntity(1, 4, 22, 4, 18)});
    board.MasksTop = {window};
    EntityPtr track = NewLineEntity(1, 2, 5, 20, 5);
    track->SetLineWidth(0.3);
    board.WiresTop = {track};
  }
  // A new part with the board's planes and the plate, as the board part has them when its
  // elements grow: each build names its features and sketches anew.
  void NewPart() {
    pd = link.NewPartDoc(QString());
    doc = dynamic_cast<CaPartDocument*>(pd);
    part = doc->part;
    bottom = nullptr;
    bottom = link.CreateOffsetPlane(pd, bottom, "Bottom основание", 0);
    ICaObject* b = bottom;
    top = link.CreateOffsetPlane(pd, b, "Top основание", 1.5);
    GrowPlate();
    padTop = link.CreateOffsetPlane(pd, top, "Top КПК", 0.05);
    b = bottom;
    link.CreateOffsetPlane(pd, b, "Bottom КПК", -0.05);
  }
  // The feature of that name stands: made, active and built by the update.
  bool Stands(const QString& name) const {
    const CaPrism* p = Feature(name);
    return p && p->active && p->built;
  }

  ICaObject* padTop = nullptr;
};

// Each builder with one call giving nothing at its next call: the message it shows and whether
// the feature it names still stands (with what its sketch kept).
TEST_F(CaMissingFeaturesTest, EachBuilderNamesWhatItDidNotMake) {
  const std::function<void()> viaPads = [&] {
    ICaObject* height = link.CreateOffsetPlane(pd, top, "Top КППО", 0.04);
    link.CreateSimpleFeatures(Board().VPadsTop, pd, top, "Top  КППО", "1", "0", nullptr, height,
                              QString(), 0);
  };
  const std::function<void()> pads = [&] {
    link.CreateSimpleFeatures(Board().CPadsTop, pd, top, "Top  КПК", "1", "0", nullptr, padTop,
                              QString(), 0);
  };
  const std::function<void()> holes = [&] {
    link.ExtrudeHoles({Hole("VIA", 10, 10, "0.3"), Hole("VIA", 14, 10, "0.3")}, pd, "1", "Top КПК",
                      "Bottom КПК", nullptr, false);
  };
  const std::function<void()> windows = [&] {
    link.CreatePolygons(Board().MasksTop, pd, top, "Top маски", "Top  окно", "1", false, nullptr);
  };
  const std::function<void()> tracks = [&] {
    ICaObject* base = top;
    link.CreateWires(Board().WiresTop, pd, base, "Top проводники", "Top  проводники", "0", "1", 0,
                     {}, nullptr);
  };
  const std::function<void()> model = [&] {
    ComponentPtr d1 = Footprint("D1", "SOIC8", 20, 20, 1, 4, 2, 1.2);
    ICaObject* none = nullptr;
    link.ExtrudeSimpleFeature(d1.get(), pd, top, true, "Основание", 0, nullptr, 0, QString(),
                              QString(), none);
  };
  struct Case {
    const char* what;
    const char* operation;
    const std::function<void()>* build;
    const char* message;
    const char* feature;
    bool stands;
  };
  const Case cases[] = {
      {"a via pad's circle", "CreateClosedCircle", &viaPads,
       "Эскиз Top  КППО 1...2 нарисован не полностью.", "Top  КППО 1...2", true},
      {"a hole's circle", "CreateClosedCircle", &holes,
       "Эскиз 2 перех. отв. диам. 0.3 мм 1...2 нарисован не полностью.",
       "2 перех. отв. диам. 0.3 мм 1...2", true},
      {"the mask window's pocket", "AddNewPocketFromRef", &windows, "Не могу выдавить Top  окно 1.",
       "Top  окно 1", false},
      {"the strips the sketch says it lacks", "GeometricElements.Count", &tracks,
       "Не могу выдавить Top  проводники 1.", "Top  проводники 1", false},
      // The strip's outline open: the update leaves the pad out.
      {"a strip's round end", "CreateCircle", &tracks, "Не могу выдавить Top  проводники 1.",
       "Top  проводники 1", false},
      // The sketch of a group cannot be made: the group is named, not passed over.
      {"the pads' sketch", "Sketches.Add", &pads, "Не могу выдавить Top  КПК 1.", "Top  КПК 1",
       false},
      // The key mark's circle: an empty sketch cuts nothing; the model is named.
      {"a model's key mark", "CreateClosedCircle", &model,
       "Не могу выдавить Основание Ключ модели SOIC8.", "Основание Ключ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString feature = QString::fromUtf8(c.feature);
    // With every call made the build stands whole and says nothing.
    NewPart();
    (*c.build)();
    EXPECT_TRUE(Stands(feature)) << Features();
    EXPECT_TRUE(ShownMessages().isEmpty()) << Joined(ShownMessages());
    NewPart();
    // The build as a job's step runs it.
    App().bStepFailed = false;
    const StepFailureWatch job(&App());
    app->failures.FailAt(c.operation, app->failures.Calls(c.operation) + 1,
                         PlannedFailure::Nothing);
    (*c.build)();
    app->failures.Clear();
    EXPECT_EQ(ShownMessages(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_TRUE(App().bStepFailed);
    EXPECT_EQ(Stands(feature), c.stands) << Features();
    // What was drawn stays: the body of the via pads holds the one circle CATIA made.
    if (c.stands) {
      EXPECT_EQ(SketchOf(Feature(feature))->circles.size(), 1);
    }
    Doubles().messages->shown.clear();
  }
}

}  // namespace
