// The Inventor link's board part on the stand-in Inventor: no document said before any save
// dialog, the base with its plane frame, the mask with its windows, a failed base ending the
// build, pours with their cut-outs, parts per element and the composite board.

#include "ai_part_fixture.h"
#include "library/model_library.h"
#include "shell/elements.h"
#include "shell/settings.h"

namespace {

PolygonPtr Poly(const EntityArray& outline, bool cutOut = false, double lineWidth = 0) {
  auto p = std::make_shared<clsPolygon>();
  p->SetPolyLAC(outline);
  p->IsCoutout = cutOut;
  p->LineWidth = lineWidth;
  p->SignSide = 1;
  return p;
}

EntityArray Square(double x, double y, double side) {
  return {Line(x, y, x + side, y), Line(x + side, y, x + side, y + side),
          Line(x + side, y + side, x, y + side), Line(x, y + side, x, y)};
}

class AiPlateTest : public AiPartTest {
 protected:
  void SetUp() override {
    AiPartTest::SetUp();
    for (int i = 0; i < kElementCount; ++i) {
      Elements().ElemThickness[1][size_t(i)] = "0.02";
      Elements().ElemThickness[2][size_t(i)] = "0.002";
    }
    Elements().ElemThickness[1][0] = "1.5";
    Elements().ElemThickness[2][0] = "0.15";
    Board().BoardLAC = Rectangle(100, 80);
    for (int i = 1; i <= 16; ++i) Settings().ElemExtrudePlace[size_t(i)] = "0";
    Library().ComponentsPcbFolder.clear();
  }
  std::optional<McadDocumentRef> Build(std::initializer_list<int> elements, bool cpcb = false,
                                       bool copperOneFile = false) {
    PlateArgs a;
    for (int i : elements) a.bElemExtr[size_t(i)] = true;
    a.bCPCB = cpcb;
    a.bCopperOneFile = copperOneFile;
    a.lblStatus1 = &label;
    a.lblStatus2 = &label2;
    return link.CreatePlate(a);
  }
  AiDocument* Saved(const QString& name) { return app->Holder(dir.filePath(name)); }
  static QStringList Features(const AiDocument* doc) {
    QStringList names;
    for (const AiExtrusion& e : doc->extrusions) names << e.name;
    return names;
  }

  RecordingStatusLabel label2;
};

TEST_F(AiPlateTest, NoMainDocumentIsSaidBeforeAnySaveDialog) {
  app->failures.FailAlways("Documents.Add", PlannedFailure::AutomationError);
  EXPECT_FALSE(Build({0, 11}).has_value());
  EXPECT_EQ(ShownMessages(), QStringList{"Не могу создать основание печатной платы."});
  EXPECT_TRUE(Doubles().dialogs->fileCalls.isEmpty());  // no save dialog was opened
  EXPECT_FALSE(App().bStopProcess);
}

TEST_F(AiPlateTest, BaseWithItsPlaneFrameAndTheMaskWithItsWindows) {
  Doubles().dialogs->files = {dir.filePath("board.ipt")};
  Board().MasksTop = {Poly(Square(10, 10, 5)), Poly(Square(30, 10, 5))};
  const auto ref = Build({0, 11});
  ASSERT_TRUE(ref.has_value());
  EXPECT_EQ(ref->path, dir.filePath("board.ipt"));
  AiDocument* board = Saved("board.ipt");
  ASSERT_TRUE(board);
  for (const char* plane : {"Bottom основание", "Bottom КПК", "Top основание", "Top КПК", "Top маски"})
    EXPECT_TRUE(board->FindPlane(plane)) << plane;
  EXPECT_EQ(Features(board), QStringList({"Основание печатной платы", "Top  маска", "Top  окно 1",
                                          "Top  окно 2"}));
  EXPECT_EQ(board->FindExtrusion("Top  окно 2")->operation, AiValue::kCutOperation);
  EXPECT_EQ(board->FindExtrusion("Top  маска")->toPlane, "Top маски");
  EXPECT_TRUE(ShownMessages().isEmpty());
  EXPECT_EQ(Library().ComponentsPcbFolder, dir.filePath("ComponentsPCB"));
}

TEST_F(AiPlateTest, AFailedBaseEndsTheBuildAndAFailedMaskSkipsItsWindows) {
  Doubles().dialogs->files = {dir.filePath("board.ipt"), dir.filePath("board2.ipt")};
  Board().MasksTop = {Poly(Square(10, 10, 5))};
  Board().BoardLAC.clear();
  Build({0, 11});
  EXPECT_EQ(ShownMessages(), QStringList{"Не могу выдавить основание печатной платы."});
  EXPECT_TRUE(Features(Saved("board.ipt")).isEmpty());

  // Without the base the mask is tried on its own and fails; its windows are not cut.
  Build({11});
  EXPECT_EQ(ShownMessages().value(1), "Не могу выдавить Top маску.");
  EXPECT_TRUE(Features(Saved("board2.ipt")).isEmpty());
}

TEST_F(AiPlateTest, PoursWithCutOutsGoIntoTheirOwnPart) {
  Doubles().dialogs->files = {dir.filePath("board.ipt")};
  Settings().ElemExtrudePlace[7] = "1";
  // A cut-out before any body has nothing to cut and is passed over; the rest still grow.
  Board().PoursTop = {Poly(Square(0, 0, 50), true), Poly(Square(0, 0, 60)),
                      Poly(Square(20, 20, 10), true), Poly(Square(5, 5, 10), false, 0.2)};
  Build({0, 7});
  EXPECT_EQ(Features(Saved("board.ipt")), QStringList{"Основание печатной платы"});
  AiDocument* pour = nullptr;
  for (AiDocument* d : app->OpenDocuments())
    if (d->FindExtrusion("Top  заливка 2")) pour = d;
  ASSERT_TRUE(pour);
  // The border line's strokes, then the surface, both named with "линия".
  EXPECT_EQ(Features(pour), QStringList({"Top  заливка 2", "Top  заливка вырез 2",
                                         "Top  заливка 4 линия 1", "Top  заливка 4 линия 2",
                                         "Top  заливка 4 линия 3", "Top  заливка 4 линия 4",
                                         "Top  заливка 4 линия"}));
  EXPECT_EQ(pour->FindExtrusion("Top  заливка вырез 2")->operation, AiValue::kCutOperation);
  EXPECT_EQ(ShownMessages(), QStringList());
  EXPECT_TRUE(pour->FindPlane("Top заливки"));
  EXPECT_TRUE(pour->FindPlane("Top основание"));
}

}  // namespace
