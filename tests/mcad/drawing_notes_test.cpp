#include "mcad/drawing_notes.h"

#include <gtest/gtest.h>

#include "mcad/mcad_fixture.h"
#include "shell/angles.h"
#include "shell/decimal_sign_test.h"

namespace {

class DrawingNotesTest : public McadTest {
 protected:
  void SetUp() override {
    McadTest::SetUp();
    comp = Comp("R5", "RES");
    comp->GraphicName = "0805";
    comp->Value = "10k";
    comp->Xc = 10;
    comp->Yc = 20;
  }
  void Mcad(int index) {
    Library().McadSelected = {};
    Library().McadSelected[size_t(index)] = true;
  }
  ComponentPtr comp;
};

TEST_F(DrawingNotesTest, PositionAndAngleByMode) {
  Mcad(2);
  struct Case {
    const char* mode;
    double rotation;
    double x, y, angle;
  } cases[] = {
      {"0", HalfPi, (10 - 1) * 2, (20 - 2) * 2, 0},
      {"1", OneAndHalfPi, 18, 36, HalfPi},
      {"1", -HalfPi, 18, 36, HalfPi},
      {"1", Pi, 18, 36, 0},
      {"1", HalfPi + 0.00001, 18, 36, HalfPi},
      // Any other mode keeps the place passed in.
      {"9", HalfPi, (5 - 1) * 2, (6 - 2) * 2, 0.3},
  };
  for (const Case& c : cases) {
    comp->RotationAng = c.rotation;
    DrawingNote n;
    n.x = 5;
    n.y = 6;
    n.angle = 0.3;
    DrawingNoteText(*comp, c.mode, n, true, false, 1, 2, 1, 2, 1);
    EXPECT_DOUBLE_EQ(n.x, c.x) << c.mode;
    EXPECT_DOUBLE_EQ(n.y, c.y) << c.mode;
    EXPECT_DOUBLE_EQ(n.angle, c.angle) << c.mode << " " << c.rotation;
  }
  DrawingNote mirrored;
  DrawingNoteText(*comp, "0", mirrored, true, false, -1, 1, 0, 0, 1);
  EXPECT_DOUBLE_EQ(mirrored.x, -10);
}

TEST_F(DrawingNotesTest, NoteAndStatusPerMcadAndShownTexts) {
  struct Case {
    int mcad;
    bool refDes, value;
    double origin;
    const char* note;
    const char* status;
  } cases[] = {
      {0, true, true, 1, "R5", "R5/10k"},
      {0, true, true, 0, "R5", "RES (0805)... R5/10k"},
      {2, true, true, 1, "<FONT effect=U>R5<FONT effect=RU>\r\n10k", "R5/10k"},
      {2, true, true, 0, "R5/10k", "RES (0805)... R5/10k"},
      {1, true, true, 0, "R5\r\n10k", "R5/10k"},
      {2, true, false, 0, "R5", "RES (0805)... R5"},
      {2, false, true, 1, "10k", "R5:  10k"},
      {1, false, true, 0, "10k", "R5:  10k"},
      {2, false, false, 1, "earlier", "R5"},
  };
  for (const Case& c : cases) {
    Mcad(c.mcad);
    DrawingNote n;
    n.note = "earlier";
    DrawingNoteText(*comp, "0", n, c.refDes, c.value, 1, 1, c.origin, 0, 1);
    EXPECT_EQ(n.note, c.note) << c.mcad << c.refDes << c.value << c.origin;
    EXPECT_EQ(n.statusText, c.status) << c.mcad << c.refDes << c.value << c.origin;
    EXPECT_EQ(n.refDes, "R5");
    EXPECT_EQ(n.value, "10k");
  }
  comp->RefDes = " R5 ";
  DrawingNote trimmed;
  DrawingNoteText(*comp, "0", trimmed, true, false, 1, 1, 0, 0, 1);
  EXPECT_EQ(trimmed.note, "R5");
}

TEST_F(DrawingNotesTest, LinesOfADesignatorOrValueAreCrLfForEveryProgram) {
  // However a source separated the lines (Altium's LF CR SOH, a bare LF or CR), a note gives
  // every program its lines as CR LF and no other character below 32.
  comp->RefDes = QStringLiteral("R5\rA");
  comp->Value = QStringLiteral(
      "10k\n\r\x01"
      "1%\n0805\x01");
  const struct {
    int mcad;
    const char* note;
  } cases[] = {{0, "R5\r\nA"},
               {1, "R5\r\nA\r\n10k\r\n1%\r\n0805"},
               {2, "<FONT effect=U>R5\r\nA<FONT effect=RU>\r\n10k\r\n1%\r\n0805"}};
  for (const auto& c : cases) {
    Mcad(c.mcad);
    DrawingNote n;
    DrawingNoteText(*comp, "0", n, true, true, 1, 1, 1, 0, 1);
    EXPECT_EQ(n.note, c.note) << c.mcad;
    EXPECT_EQ(n.value, "10k\r\n1%\r\n0805") << c.mcad;
  }
}

class DrawingNotesFontTest : public DecimalSignTest {
 protected:
  void TearDown() override {
    DecimalSignTest::TearDown();
    ResetMcadState();
  }
};

TEST_P(DrawingNotesFontTest, DesignatorPlaceAngleAndFontInModeTwo) {
  auto c = Comp("R5");
  c->SetRefDesX(3);
  c->SetRefDesY(4);
  c->RefDesA = 1.0;
  c->RefDesFontName = "Arial";
  c->RefDesFontSize = 1.5;
  for (int mcad : {0, 2}) {
    Library().McadSelected = {};
    Library().McadSelected[size_t(mcad)] = true;
    DrawingNote n;
    DrawingNoteText(*c, "2", n, true, false, 1, 0.001, 0, 0, 2);
    EXPECT_DOUBLE_EQ(n.x, 0.003);
    EXPECT_DOUBLE_EQ(n.y, 0.004);
    // Autodesk Inventor takes the nearest right angle.
    EXPECT_DOUBLE_EQ(n.angle, mcad == 0 ? HalfPi : 1.0);
    EXPECT_EQ(n.fontName, "Arial");
    EXPECT_DOUBLE_EQ(n.fontHeight, 0.003);
    EXPECT_EQ(n.fontSizeText, L("0,003"));
  }
}

INSTANTIATE_TEST_SUITE_P(DecimalSigns, DrawingNotesFontTest, ::testing::Values(",", "."));

}  // namespace
