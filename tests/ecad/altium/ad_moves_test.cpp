#include "ecad/altium/ad_moves.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cmath>

#include "common/test_support.h"
#include "common/written_files.h"
#include "ecad/altium/ad_format.h"
#include "ecad/altium/ad_writeback.h"
#include "model/board_model.h"
#include "model/component_pcb.h"
#include "platform/platform.h"
#include "shell/angles.h"
#include "shell/app_state.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/sinks.h"

namespace {

// R10 comes before R1 in the file; U2 is known only by its designator text. R1 owns a record of
// every kind: a pad, a track, an arc, a designator and a comment text, a fill, a body, a via and
// a region with an arc vertex and a hole; R10 owns a pad and a fill, U2 a pad.
QStringList BoardLines() {
  return {
      QStringLiteral("|RECORD=Board|KIND=Protel_Advanced_PCB|VERSION=5.00"),
      QStringLiteral("|RECORD=Component|ID=10|LAYER=TOP|SOURCEDESIGNATOR=R10|X=0mil|Y=0mil"),
      QStringLiteral("|RECORD=Component|ID=1|LAYER=TOP|SOURCEDESIGNATOR=R1|X=100mil|Y=200mil"),
      QStringLiteral("|RECORD=Component|ID=2|LAYER=BOTTOM|X=300mil|Y=300mil"),
      QStringLiteral("|RECORD=Text|COMPONENT=2|TEXT=U2|DESIGNATOR=TRUE|X=300mil|Y=350mil"),
      QStringLiteral("|RECORD=Pad|COMPONENT=10|NAME=1|X=10mil|Y=10mil"),
      QStringLiteral("|RECORD=Pad|COMPONENT=1|NAME=1|X=100.4mil|Y=200.5mil|XSIZE=20mil"),
      QStringLiteral("|RECORD=Track|COMPONENT=1|X1=1000mil|Y1=10mil|X2=1010mil|Y2=20mil"),
      QStringLiteral("|RECORD=Arc|COMPONENT=1|LOCATION.X=500mil|LOCATION.Y=500mil|"
                     "RADIUS=25mil|STARTANGLE=0|ENDANGLE=90"),
      QStringLiteral("|RECORD=Text|COMPONENT=1|TEXT=R1|DESIGNATOR=TRUE|X=100mil|Y=250mil"),
      QStringLiteral("|RECORD=Fill|COMPONENT=1|X1=90mil|Y1=190mil|X2=110mil|Y2=210mil"),
      QStringLiteral("|RECORD=ComponentBody|COMPONENT=1|VX0=90mil|VY0=190mil"),
      QStringLiteral("|record=pad|COMPONENT=2|NAME=1|X=300mil|Y=-300mil"),
      QStringLiteral("|RECORD=Via|COMPONENT=1|X=120mil|Y=220mil|DIAMETER=20mil"),
      QStringLiteral("|RECORD=Region|COMPONENT=1|LAYER=TOP|KIND=0|KIND0=0|VX0=90mil|VY0=190mil|"
                     "CX0=0mil|CY0=0mil|KIND1=1|VX1=110mil|VY1=190mil|CX1=100mil|CY1=190mil|"
                     "R1=10mil|H0VX0=95mil|H0VY0=195mil"),
      QStringLiteral("|RECORD=Fill|COMPONENT=10|X1=0mil|Y1=0mil|X2=5mil|Y2=5mil"),
      QStringLiteral("|RECORD=Text|COMPONENT=1|TEXT=10k|COMMENT=TRUE|X=100mil|Y=150mil"),
  };
}

QByteArray Bytes(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")).toUtf8(); }

ComponentPtr Comp(const QString& refDes, double moveX, double moveY, bool displaced = true) {
  auto c = std::make_shared<clsComponentPCB>();
  c->RefDes = refDes;
  c->MoveX = moveX;
  c->MoveY = moveY;
  c->ModelDisplacement = displaced;
  return c;
}

class ADMovesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath(QStringLiteral("moves.PcbDoc"));
    WriteBytes(path_, Bytes(BoardLines()));
    Board().reset();
    Load().AdFilePaths[0] = path_;
    App().bStopProcess = false;
    App().DecimalSign = QStringLiteral(",");
  }
  int Run(int displaced) { return ModifyAD(displaced, &bar_, 0, &first_, &second_); }

  QTemporaryDir dir_;
  QString path_;
  RecordingProgressBar bar_;
  RecordingStatus first_, second_;
};

// R1 moves 10 mil right and 5 mil down, everything it owns with it; U2 on the bottom side 20 mil
// up (its X, without a displacement, keeps its text).
QStringList MovedLines() {
  QStringList lines = BoardLines();
  lines[2] =
      QStringLiteral("|RECORD=Component|ID=1|LAYER=TOP|SOURCEDESIGNATOR=R1|X=110mil|Y=195mil");
  lines[3] = QStringLiteral("|RECORD=Component|ID=2|LAYER=BOTTOM|X=300mil|Y=320mil");
  lines[4] = QStringLiteral("|RECORD=Text|COMPONENT=2|TEXT=U2|DESIGNATOR=TRUE|X=300mil|Y=370mil");
  lines[6] = QStringLiteral("|RECORD=Pad|COMPONENT=1|NAME=1|X=110.4mil|Y=195.5mil|XSIZE=20mil");
  lines[7] = QStringLiteral("|RECORD=Track|COMPONENT=1|X1=1010mil|Y1=5mil|X2=1020mil|Y2=15mil");
  lines[8] = QStringLiteral(
      "|RECORD=Arc|COMPONENT=1|LOCATION.X=510mil|LOCATION.Y=495mil|RADIUS=25mil|STARTANGLE=0|"
      "ENDANGLE=90");
  lines[9] = QStringLiteral("|RECORD=Text|COMPONENT=1|TEXT=R1|DESIGNATOR=TRUE|X=110mil|Y=245mil");
  lines[10] = QStringLiteral("|RECORD=Fill|COMPONENT=1|X1=100mil|Y1=185mil|X2=120mil|Y2=205mil");
  lines[11] = QStringLiteral("|RECORD=ComponentBody|COMPONENT=1|VX0=100mil|VY0=185mil");
  lines[12] = QStringLiteral("|record=pad|COMPONENT=2|NAME=1|X=300mil|Y=-280mil");
  lines[13] = QStringLiteral("|RECORD=Via|COMPONENT=1|X=130mil|Y=215mil|DIAMETER=20mil");
  // A straight vertex's centre means nothing and stays; an arc vertex's centre moves.
  lines[14] = QStringLiteral(
      "|RECORD=Region|COMPONENT=1|LAYER=TOP|KIND=0|KIND0=0|VX0=100mil|VY0=185mil|CX0=0mil|"
      "CY0=0mil|KIND1=1|VX1=120mil|VY1=185mil|CX1=110mil|CY1=185mil|R1=10mil|H0VX0=105mil|"
      "H0VY0=190mil");
  lines[16] = QStringLiteral("|RECORD=Text|COMPONENT=1|TEXT=10k|COMMENT=TRUE|X=110mil|Y=145mil");
  return lines;
}

TEST(ShiftMilField, ShiftsTheFirstItemOfTheKeyKeepingFourDecimals) {
  const struct {
    const char* line;
    const char* key;
    double offset;
    const char* expected;
  } cases[] = {
      {"|X=1234.5mil|Y=1mil", "|X=", 10.2, "|X=1244.7mil|Y=1mil"},
      {"|X=1234.5mil|Y=1mil", "|X=", -0.5, "|X=1234mil|Y=1mil"},
      // A coordinate between whole mils keeps its place (a metric footprint's pads).
      {"|X=100.4mil", "|X=", 0, "|X=100.4mil"},
      {"|X=4090.6300mil|Y=1mil", "|X=", 78.74015748031496, "|X=4169.3702mil|Y=1mil"},
      {"|X=2.5mil|X=7mil", "|X=", 1, "|X=3.5mil|X=7mil"},  // first item only
      {"|X=1.00005mil", "|X=", 0, "|X=1mil"},              // half to even at 4 decimals
      {"|X=1.00015mil", "|X=", 0, "|X=1.0002mil"},
      {"|X=-0.4mil", "|X=", 1, "|X=0.6mil"},
      {"|X=3,5mil", "|X=", 0, "|X=3.5mil"},
      {"|X=12MIL|Y=1mil", "|X=", 1, "|X=13MIL|Y=1mil"},
  };
  for (const char* sign : {".", ","}) {
    App().DecimalSign = sign;
    for (const auto& c : cases)
      EXPECT_EQ(ShiftMilField(c.line, c.key, c.offset), c.expected) << c.line << " " << sign;
  }
  EXPECT_THROW(ShiftMilField(QStringLiteral("|Y=1mil"), QStringLiteral("|X="), 1),
               std::runtime_error);
  // A "mil" of a later field is not this one's unit.
  EXPECT_THROW(ShiftMilField(QStringLiteral("|X=12|Y=1mil"), QStringLiteral("|X="), 1),
               std::runtime_error);
}

TEST(ShiftRecordCoordinates, MovesEveryCoordinateItemAndNothingElse) {
  App().DecimalSign = QStringLiteral(",");
  const struct {
    const char* line;
    double dx, dy;
    const char* expected;
  } cases[] = {
      {"|RECORD=Component|ID=1|X=100mil|Y=200mil|ROTATION=90|HEIGHT=20mil", 10, -20,
       "|RECORD=Component|ID=1|X=110mil|Y=180mil|ROTATION=90|HEIGHT=20mil"},
      {"|RECORD=Text|X1=1mil|Y1=2mil|X2=3mil|Y2=4mil|X=5mil|Y=6mil|WIDTH=7mil", 10, -20,
       "|RECORD=Text|X1=11mil|Y1=-18mil|X2=13mil|Y2=-16mil|X=15mil|Y=-14mil|WIDTH=7mil"},
      {"|RECORD=Arc|LOCATION.X=5mil|LOCATION.Y=5mil|RADIUS=5mil|STARTANGLE=10", 10, -20,
       "|RECORD=Arc|LOCATION.X=15mil|LOCATION.Y=-15mil|RADIUS=5mil|STARTANGLE=10"},
      // Outline and region vertices, main-contour points, hole points and a body's model place;
      // only the arc vertex (KIND1=1) moves its centre.
      {"|KIND0=0|VX0=1mil|VY0=2mil|CX0=0mil|CY0=0mil|KIND1=1|VX1=3mil|VY1=4mil|CX1=5mil|"
       "CY1=6mil|R1=7mil|SA1=0|MVX0=8mil|MVY0=9mil|H12VX3=10mil|H12VY3=11mil|MODEL.2D.X=12mil|"
       "MODEL.2D.Y=13mil|MODEL.3D.DZ=14mil",
       10, -20,
       "|KIND0=0|VX0=11mil|VY0=-18mil|CX0=0mil|CY0=0mil|KIND1=1|VX1=13mil|VY1=-16mil|CX1=15mil|"
       "CY1=-14mil|R1=7mil|SA1=0|MVX0=18mil|MVY0=-11mil|H12VX3=20mil|H12VY3=-9mil|"
       "MODEL.2D.X=22mil|MODEL.2D.Y=-7mil|MODEL.3D.DZ=14mil"},
      // Keys are matched exactly: other cases, longer keys and look-alikes stay; so does the
      // piece before the first bar.
      {"X=1mil|x=1mil|XSIZE=1mil|HOLESIZE=1mil|VX=1mil|HVX0=1mil|CX=1mil|KIND=1|CX0=1mil", 10, -20,
       "X=1mil|x=1mil|XSIZE=1mil|HOLESIZE=1mil|VX=1mil|HVX0=1mil|CX=1mil|KIND=1|CX0=1mil"},
      // An axis without displacement keeps its text; so does a value not in mil there.
      {"|X=3,50mil|Y=1.25mil|X1=7", 0, 1, "|X=3,50mil|Y=2.25mil|X1=7"},
      // Vertices written without a unit move in the unit the load reads them in, by whole units
      // of 1/10000 mil (four decimals of a mil), and keep their form. Altium's own points, in
      // the internal unit: the move times 10000; whole numbers stay whole, decimals keep their
      // digits, their count and their sign.
      {"|ARCRESOLUTION=0.5mil|MVX0=37182210.000000|MVY0=40185114|H0VX0=48897587.458404094|"
       "H0VY0=5,25",
       10, -20.00004,
       "|ARCRESOLUTION=0.5mil|MVX0=37282210.000000|MVY0=39985114|H0VX0=48997587.458404094|"
       "H0VY0=-199994,75"},
      {"|MVX0=41392278.00000001|MVY0=-100", 78.74015748031496, 0.01,
       "|MVX0=42179680.00000001|MVY0=0"},
      // Shape vertices of Altium's own (a value beyond any board in mil): the internal unit.
      {"|ARCRESOLUTION=0.5mil|KIND0=1|VX0=45000000|CX0=44500000|R0=500000", 1, 0,
       "|ARCRESOLUTION=0.5mil|KIND0=1|VX0=45010000|CX0=44510000|R0=500000"},
      // Other writers' shape vertices read in mil move in mil: at four decimals, a whole number
      // whole where it can, decimals keeping at least their count (so that they still read mil).
      {"|KIND0=0|VX0=2000mil|VY0=3000mil|KIND1=1|VX1=2100|VY1=3000|CX1=2050|CY1=3000", 10.25, -1,
       "|KIND0=0|VX0=2010.25mil|VY0=2999mil|KIND1=1|VX1=2110.25|VY1=2999|CX1=2060.25|CY1=2999"},
      {"|KIND0=0|VX0=12.5|VY0=2000", 0.5, -20, "|KIND0=0|VX0=13.0|VY0=-198000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ShiftRecordCoordinates(c.line, c.dx, c.dy), c.expected) << c.line;
  EXPECT_THROW(ShiftRecordCoordinates(QStringLiteral("|X=1mil|Y1=7"), 1, 1), std::runtime_error);
  // A bare vertex that is no plain number is not guessed at, nor a move that is no number.
  EXPECT_THROW(ShiftRecordCoordinates(QStringLiteral("|MVX0=12abc"), 1, 0), std::runtime_error);
  EXPECT_THROW(ShiftRecordCoordinates(QStringLiteral("|MVX0=12"), std::nan(""), 0),
               std::runtime_error);
}

TEST_F(ADMovesTest, MovesEveryRecordOfTheDisplacedComponentsOnly) {
  Board().CompsTop = {Comp(QStringLiteral("R10"), 5, 5, false), nullptr,
                      Comp(QStringLiteral("R1"), 0.254, -0.127)};
  Board().CompsBot = {Comp(QStringLiteral("U2"), 0, 0.508)};
  EXPECT_EQ(Run(2), 2);
  EXPECT_EQ(ReadBytes(path_), Bytes(MovedLines()));
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('\n').toStdString();
  EXPECT_EQ(bar_.maximum, 2);
  EXPECT_EQ(bar_.value, 2);
  EXPECT_EQ(first_.history,
            QStringList({QStringLiteral("Перемещение/поворот компонента  со слоя Top..."),
                         QStringLiteral("Перемещение/поворот компонента  со слоя Bottom...")}));
  EXPECT_EQ(second_.history, QStringList({QStringLiteral("Поиск компонентов..."),
                                          QStringLiteral("R1"), QStringLiteral("U2")}));
}

TEST_F(ADMovesTest, MovesByTheWholeDisplacementKeepingFourDecimalsOfAMil) {
  // 0.0004 mm, a move the comparison sees, is 0.0157 mil; 1 mm is 39.37007874 mil.
  Board().CompsTop = {Comp(QStringLiteral("R1"), 0.0004, 1)};
  EXPECT_EQ(Run(1), 1);
  const QStringList lines = QString::fromUtf8(ReadBytes(path_)).split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), BoardLines().size());
  EXPECT_EQ(lines[2],
            QStringLiteral("|RECORD=Component|ID=1|LAYER=TOP|SOURCEDESIGNATOR=R1|X=100.0157mil|"
                           "Y=239.3701mil"));
  EXPECT_EQ(
      lines[6],
      QStringLiteral("|RECORD=Pad|COMPONENT=1|NAME=1|X=100.4157mil|Y=239.8701mil|XSIZE=20mil"));
  EXPECT_EQ(lines[12], BoardLines()[12]);
}

TEST_F(ADMovesTest, AComponentRecordEndingInItsIdentifierMovesToo) {
  // Its "ID=" has no bar behind it, yet the move found the component by it.
  QStringList lines = BoardLines();
  lines.push_back(QStringLiteral("|RECORD=Component|SOURCEDESIGNATOR=Q3|X=400mil|ID=3"));
  WriteBytes(path_, Bytes(lines));
  Board().CompsTop = {Comp(QStringLiteral("Q3"), 0.254, 0)};
  EXPECT_EQ(Run(1), 1);
  lines.back() = QStringLiteral("|RECORD=Component|SOURCEDESIGNATOR=Q3|X=410mil|ID=3");
  EXPECT_EQ(ReadBytes(path_), Bytes(lines));
}

TEST_F(ADMovesTest, ARecordNamingItsComponentInItsLastFieldMovesToo) {
  // The reader gives a record to its component wherever "COMPONENT=" stands; left behind, the
  // pad and the overlay track would stay where the body went from.
  QStringList lines = BoardLines();
  lines.push_back(QStringLiteral("|RECORD=Pad|NAME=2|X=140mil|Y=200mil|COMPONENT=1"));
  lines.push_back(
      QStringLiteral("|RECORD=Track|LAYER=TOPOVERLAY|X1=80mil|Y1=180mil|X2=120mil|"
                     "Y2=180mil|COMPONENT=1  "));
  lines.push_back(QStringLiteral("|RECORD=Pad|NAME=3|X=0mil|Y=0mil|COMPONENT=10"));
  WriteBytes(path_, Bytes(lines));
  Board().CompsTop = {Comp(QStringLiteral("R1"), 0.254, -0.127)};
  Board().CompsBot = {Comp(QStringLiteral("U2"), 0, 0.508)};
  EXPECT_EQ(Run(2), 2);
  QStringList expected = MovedLines();
  expected << QStringLiteral("|RECORD=Pad|NAME=2|X=150mil|Y=195mil|COMPONENT=1")
           << QStringLiteral(
                  "|RECORD=Track|LAYER=TOPOVERLAY|X1=90mil|Y1=175mil|X2=130mil|"
                  "Y2=175mil|COMPONENT=1  ")
           << lines.back();
  EXPECT_EQ(ReadBytes(path_), Bytes(expected));
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('\n').toStdString();
}

// A record is a component's as the reader takes it: by its whole field of key "COMPONENT=" in
// this case, the later of two winning. A pad the reader reads as free, or as another part's,
// stays where it is when R1 (identifier 1) moves.
TEST_F(ADMovesTest, ARecordMovesWithTheComponentTheReaderGivesItTo) {
  const struct {
    const char* line;
    bool moves;
  } cases[] = {
      {"|RECORD=Pad|component=1|NAME=2|X=140mil|Y=200mil", false},
      {"|RECORD=Pad|COMPONENT=1|NAME=2|X=140mil|Y=200mil|COMPONENT=10", false},
      {"|RECORD=Pad|COMPONENT=10|NAME=2|X=140mil|Y=200mil|COMPONENT=1", true},
      {"|RECORD=Pad|SOURCECOMPONENT=1|NAME=2|X=140mil|Y=200mil", false},
      {"|RECORD=Pad| COMPONENT=1|NAME=2|X=140mil|Y=200mil", false},
      {"|RECORD=Pad|COMPONENT=1 |NAME=2|X=140mil|Y=200mil", false},
      {"|RECORD=Pad|NAME=2|X=140mil|Y=200mil|COMPONENT=1", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    QStringList lines = BoardLines();
    lines.push_back(QString::fromLatin1(c.line));
    WriteBytes(path_, Bytes(lines));
    Board().CompsTop = {Comp(QStringLiteral("R1"), 0.254, -0.127)};
    Board().CompsBot.clear();
    ASSERT_EQ(Run(1), 1);
    const QStringList written = QString::fromUtf8(ReadBytes(path_)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(written.size(), lines.size());
    QString moved = lines.back();
    moved.replace(QStringLiteral("X=140mil|Y=200mil"), QStringLiteral("X=150mil|Y=195mil"));
    EXPECT_EQ(written.back(), c.moves ? moved : lines.back());
    // R1's own pad moves all the same.
    EXPECT_EQ(written[6], MovedLines()[6]);
  }
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('\n').toStdString();
}

TEST_F(ADMovesTest, RefusesAFileWithoutTheHeaderLeavingItByteForByte) {
  // Records without the header, and a binary file with records in it: the move says what the
  // height and attribute write-backs say and changes no byte.
  QStringList noHeader = BoardLines();
  noHeader.removeFirst();
  QByteArray binary("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\x00\x00\x00\x01\r\n", 14);
  binary += Bytes(BoardLines().mid(1));
  binary += QByteArray("\r\n\x00\xFF\xFE\x00\x10", 7);
  for (const QByteArray& original : {Bytes(noHeader), binary}) {
    WriteBytes(path_, original);
    Board().CompsTop = {Comp(QStringLiteral("R1"), 0.254, -0.127)};
    Board().CompsBot = {Comp(QStringLiteral("U2"), 0, 0.508)};
    Doubles().messages->shown.clear();
    EXPECT_EQ(Run(2), 0);
    EXPECT_EQ(ReadBytes(path_), original);
    EXPECT_EQ(ShownMessages(), QStringList({QString::fromUtf16(kADNotAsciiFileMessage) + "\r\n" +
                                            QDir::toNativeSeparators(path_)}));
  }
}

TEST_F(ADMovesTest, TurnedComponentsAreNamedOnceAndTheJobEndsWithErrors) {
  // R1 moved and turned, U2 only turned, R10 moved by a whole turn and a rounding's worth: the
  // moves are written, and the turns of R1 and U2, which the file cannot take, are said.
  auto turned = [](ComponentPtr c, double rotate) {
    c->Rotate = rotate;
    return c;
  };
  Board().CompsTop = {turned(Comp(QStringLiteral("R10"), 0, 0), -TwoPi + 4e-6),
                      turned(Comp(QStringLiteral("R1"), 0.254, -0.127), HalfPi)};
  Board().CompsBot = {turned(Comp(QStringLiteral("U2"), 0, 0.508), -Pi / 4)};
  AppState job;
  {
    const StepFailureWatch watch(&job);
    EXPECT_EQ(Run(3), 3);
  }
  EXPECT_EQ(ReadBytes(path_), Bytes(MovedLines()));
  ASSERT_EQ(ShownMessages(),
            QStringList({MessageText(QString::fromUtf16(kADTurnsNotWrittenMessage) +
                                     QStringLiteral("\r\nR1, U2"))}));
  EXPECT_EQ(Doubles().messages->shown[0].style, MsgStyle::OkOnly + MsgStyle::Exclamation);
  EXPECT_TRUE(job.bStepFailed);

  // Nothing written (a stop), nothing said.
  Doubles().messages->shown.clear();
  App().bStopProcess = true;
  EXPECT_EQ(Run(3), 0);
  EXPECT_TRUE(ShownMessages().isEmpty());
}

// A component not found is skipped on "Да": the others move, and the move not written is named
// with the file, as a failure of the job's step (it ends with errors, not "Готово!"). "Нет"
// stops everything, nothing written and nothing more said.
TEST_F(ADMovesTest, NotFoundComponentIsSkippedOnYesAndNamedAndStopsEverythingOnNo) {
  Board().CompsTop = {Comp(QStringLiteral("Q9"), 1, 1), Comp(QStringLiteral("R1"), 0.254, -0.127),
                      Comp(QStringLiteral("Q8"), 1, 1)};
  Board().CompsBot = {Comp(QStringLiteral("U2"), 0, 0.508)};
  const QString question = QStringLiteral("Компонент Q9 не найден. Продолжаем?");

  Doubles().messages->answers = {MsgAnswer::No};
  AppState job;
  {
    const StepFailureWatch watch(&job);
    EXPECT_EQ(Run(4), 0);
  }
  EXPECT_TRUE(App().bStopProcess);
  EXPECT_FALSE(job.bStepFailed);
  EXPECT_EQ(ReadBytes(path_), Bytes(BoardLines()));
  EXPECT_EQ(ShownMessages(), QStringList({question}));
  EXPECT_EQ(Doubles().messages->shown[0].style, MsgStyle::YesNo + MsgStyle::Exclamation);

  App().bStopProcess = false;
  Doubles().messages->shown.clear();
  Doubles().messages->answers = {MsgAnswer::Yes, MsgAnswer::Yes};
  {
    const StepFailureWatch watch(&job);
    EXPECT_EQ(Run(4), 2);
  }
  EXPECT_EQ(ReadBytes(path_), Bytes(MovedLines()));
  EXPECT_EQ(ShownMessages(),
            QStringList({question, QStringLiteral("Компонент Q8 не найден. Продолжаем?"),
                         MessageText(QString::fromUtf16(kADMovesNotWrittenMessage) + "\r\n" +
                                     QDir::toNativeSeparators(path_) + "\r\nQ9, Q8")}));
  EXPECT_EQ(Doubles().messages->shown[2].style, MsgStyle::OkOnly + MsgStyle::Exclamation);
  EXPECT_TRUE(job.bStepFailed);
}

TEST_F(ADMovesTest, AStopInTheProgressWindowWritesNothing) {
  Board().CompsTop = {Comp(QStringLiteral("R1"), 0.254, 0)};
  Board().CompsBot = {Comp(QStringLiteral("U2"), 0, 0.0254)};
  // The stop button is pressed while the first component is handled.
  int pumps = 0;
  Doubles().events->onPump = [&] {
    if (++pumps == 3) App().bStopProcess = true;
  };
  EXPECT_EQ(Run(2), 0);
  EXPECT_EQ(ReadBytes(path_), Bytes(BoardLines()));
}

// A record of R1 whose coordinate the move cannot read keeps the whole of R1 where it was while
// U2 moves; the message names R1, the field, the file and the line of that record, and the moves
// not written.
TEST_F(ADMovesTest, AComponentFailingPartWayKeepsItsLinesAndIsNamedWithItsFileAndLine) {
  QStringList lines = BoardLines();
  // R1's track shifts fine, its arc has a centre without "mil".
  lines[8].replace(QStringLiteral("LOCATION.Y=500mil"), QStringLiteral("LOCATION.Y=500"));
  WriteBytes(path_, Bytes(lines));
  Board().CompsTop = {Comp(QStringLiteral("R1"), 0.254, -0.127)};
  Board().CompsBot = {Comp(QStringLiteral("U2"), 0, 0.508)};
  EXPECT_EQ(Run(2), 1);
  QStringList expected = lines;
  for (int i : {3, 4, 12}) expected[i] = MovedLines()[i];
  EXPECT_EQ(ReadBytes(path_), Bytes(expected));
  const QString file = QDir::toNativeSeparators(path_);
  EXPECT_EQ(ShownMessages(),
            QStringList({MessageText(QStringLiteral("ReplaceComponent:") +
                                     QStringLiteral("Компонент R1 оставлен на месте. Значение "
                                                    "поля LOCATION.Y записано не в mil.\r\n") +
                                     file + QStringLiteral(", строка 9")),
                         MessageText(QString::fromUtf16(kADMovesNotWrittenMessage) + "\r\n" + file +
                                     "\r\nR1")}));
}

// A designator text naming two owners gives the component without an identifier of the load to
// the later one, as the reader takes it: U2's move shifts the records of component 2, not those
// of component 10 its first field names.
TEST_F(ADMovesTest, TheMoveByDesignatorTakesTheTextsOwnerAsTheReaderDoes) {
  QStringList lines = BoardLines();
  lines[4] = QStringLiteral(
      "|RECORD=Text|COMPONENT=10|TEXT=U2|DESIGNATOR=TRUE|X=300mil|Y=350mil|COMPONENT=2");
  WriteBytes(path_, Bytes(lines));
  Board().CompsBot = {Comp(QStringLiteral("U2"), 0, 0.508)};
  EXPECT_EQ(Run(1), 1);
  QStringList expected = lines;
  expected[3] = MovedLines()[3];
  expected[4] = QStringLiteral(
      "|RECORD=Text|COMPONENT=10|TEXT=U2|DESIGNATOR=TRUE|X=300mil|Y=370mil|COMPONENT=2");
  expected[12] = MovedLines()[12];
  EXPECT_EQ(ReadBytes(path_), Bytes(expected));
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('\n').toStdString();
}

TEST_F(ADMovesTest, CountsAComponentTurnedInPlaceAndWritesNothingWithoutMoves) {
  // U2 only turned: it counts, and no byte changes (rotations are not written).
  Board().CompsTop = {Comp(QStringLiteral("R1"), 1, 1, false)};
  Board().CompsBot = {Comp(QStringLiteral("U2"), 0, 0)};
  EXPECT_EQ(Run(1), 1);
  EXPECT_EQ(ReadBytes(path_), Bytes(BoardLines()));

  Board().CompsBot = {Comp(QStringLiteral("U2"), 1, 1, false)};
  EXPECT_EQ(Run(0), 0);
  EXPECT_EQ(ReadBytes(path_), Bytes(BoardLines()));
  EXPECT_TRUE(ShownMessages().isEmpty());
}

}  // namespace
