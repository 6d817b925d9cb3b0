#include "ecad/altium/ad_moves.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/test_support.h"
#include "common/written_files.h"
#include "ecad/altium/ad_writeback.h"
#include "model/board_model.h"
#include "model/component_pcb.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/sinks.h"

namespace {

// R10 comes before R1 in the file; U2 is known only by its designator text. Each owns a pad, a
// track and an arc; R1 also owns a text, a fill and a body, which a move never shifts.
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
      QStringLiteral("|record=pad|component=2|NAME=1|X=300mil|Y=-300mil"),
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
    Load().reset();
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

// R1 moves 10 mil right and about half a mil down; U2 on the bottom side 1 mil up.
QStringList MovedLines() {
  QStringList lines = BoardLines();
  lines[6] = QStringLiteral("|RECORD=Pad|COMPONENT=1|NAME=1|X=110mil|Y=200mil|XSIZE=20mil");
  lines[7] = QStringLiteral("|RECORD=Track|COMPONENT=1|X1=1010mil|Y1=9mil|X2=1020mil|Y2=19mil");
  lines[8] = QStringLiteral(
      "|RECORD=Arc|COMPONENT=1|LOCATION.X=510mil|LOCATION.Y=499mil|RADIUS=25mil|STARTANGLE=0|"
      "ENDANGLE=90");
  lines[12] = QStringLiteral("|record=pad|component=2|NAME=1|X=300mil|Y=-299mil");
  return lines;
}

TEST(ShiftMilField, ShiftsTheFirstItemOfTheKeyToWholeMils) {
  const struct {
    const char* line;
    const char* key;
    double offset;
    const char* expected;
  } cases[] = {
      {"|X=1234.5mil|Y=1mil", "|X=", 10.2, "|X=1245mil|Y=1mil"},
      {"|X=1234.5mil|Y=1mil", "|X=", -0.5, "|X=1234mil|Y=1mil"},
      {"|X=100.4mil", "|X=", 0, "|X=100mil"},
      {"|X=2.5mil|X=7mil", "|X=", 0, "|X=2mil|X=7mil"},  // half to even, first item only
      {"|X=-0.4mil", "|X=", 0, "|X=0mil"},
      {"|X=3,5mil", "|X=", 0, "|X=4mil"},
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

TEST_F(ADMovesTest, MovesPadsTracksAndArcsOfTheDisplacedComponentsOnly) {
  Board().CompsTop = {Comp(QStringLiteral("R10"), 5, 5, false), nullptr,
                      Comp(QStringLiteral("R1"), 0.254, -0.0127)};
  Board().CompsBot = {Comp(QStringLiteral("U2"), 0, 0.0254)};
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

TEST_F(ADMovesTest, RoundsToWholeMilsEvenWithoutADisplacement) {
  // 0.0004 mm rounds to 0 before the conversion; the coordinates are still rounded and written.
  Board().CompsTop = {Comp(QStringLiteral("R1"), 0.0004, 0)};
  EXPECT_EQ(Run(1), 1);
  QStringList expected = BoardLines();
  expected[6] = QStringLiteral("|RECORD=Pad|COMPONENT=1|NAME=1|X=100mil|Y=200mil|XSIZE=20mil");
  EXPECT_EQ(ReadBytes(path_), Bytes(expected));
}

TEST_F(ADMovesTest, NotFoundComponentIsSkippedOnYesAndStopsEverythingOnNo) {
  Board().CompsTop = {Comp(QStringLiteral("Q9"), 1, 1), Comp(QStringLiteral("R1"), 0.254, -0.0127)};
  Board().CompsBot = {Comp(QStringLiteral("U2"), 0, 0.0254)};
  const QString question = QStringLiteral("Компонент Q9 не найден. Продолжаем?");

  Doubles().messages->answers = {MsgAnswer::No};
  EXPECT_EQ(Run(3), 0);
  EXPECT_TRUE(App().bStopProcess);
  EXPECT_EQ(ReadBytes(path_), Bytes(BoardLines()));
  EXPECT_EQ(ShownMessages(), QStringList({question}));
  EXPECT_EQ(Doubles().messages->shown[0].style, MsgStyle::YesNo + MsgStyle::Exclamation);

  App().bStopProcess = false;
  Doubles().messages->shown.clear();
  Doubles().messages->answers = {MsgAnswer::Yes};
  EXPECT_EQ(Run(3), 2);
  EXPECT_EQ(ReadBytes(path_), Bytes(MovedLines()));
  EXPECT_EQ(ShownMessages(), QStringList({question}));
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

TEST_F(ADMovesTest, AComponentFailingPartWayKeepsItsLinesAndTheOthersMove) {
  QStringList lines = BoardLines();
  // R1's track shifts fine, its arc has a centre without "mil".
  lines[8].replace(QStringLiteral("LOCATION.Y=500mil"), QStringLiteral("LOCATION.Y=500"));
  WriteBytes(path_, Bytes(lines));
  Board().CompsTop = {Comp(QStringLiteral("R1"), 0.254, -0.0127)};
  Board().CompsBot = {Comp(QStringLiteral("U2"), 0, 0.0254)};
  EXPECT_EQ(Run(2), 1);
  QStringList expected = lines;
  expected[12] = MovedLines()[12];
  EXPECT_EQ(ReadBytes(path_), Bytes(expected));
  EXPECT_EQ(ShownMessages(), QStringList({MessageText(QStringLiteral("ReplaceComponent:") +
                                                 QStringLiteral("Значение поля LOCATION.Y "
                                                                "записано не в mil"))}));
}

TEST_F(ADMovesTest, CountsAComponentWithoutRecordsAndWritesNothingWithoutMoves) {
  QStringList lines = BoardLines();
  lines.removeAt(12);  // U2 owns nothing now
  WriteBytes(path_, Bytes(lines));
  Board().CompsTop = {Comp(QStringLiteral("R1"), 1, 1, false)};
  Board().CompsBot = {Comp(QStringLiteral("U2"), 1, 1)};
  EXPECT_EQ(Run(1), 1);
  EXPECT_EQ(ReadBytes(path_), Bytes(lines));

  Board().CompsBot = {Comp(QStringLiteral("U2"), 1, 1, false)};
  EXPECT_EQ(Run(0), 0);
  EXPECT_EQ(ReadBytes(path_), Bytes(lines));
  EXPECT_TRUE(ShownMessages().isEmpty());
}

}  // namespace
