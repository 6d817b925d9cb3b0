#include "ecad/load/board_load.h"

#include <gtest/gtest.h>

#include <QObject>
#include <array>
#include <functional>

#include "model/board_model.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/load_state.h"
#include "shell/sinks.h"

namespace {

// One journal for the window's steps, the status texts and the event pump, so that a test sees
// their order.
struct Journal {
  QStringList lines;
};

class JournalStatus : public StatusSink {
 public:
  explicit JournalStatus(Journal& j) : j_(j) {}
  void SetText(const QString& text) override {
    text_ = text;
    j_.lines << QStringLiteral("status ") + text;
  }
  QString Text() const override { return text_; }

 private:
  Journal& j_;
  QString text_;
};

class JournalEvents : public IEventPump {
 public:
  explicit JournalEvents(Journal& j) : j_(j) {}
  void ProcessEvents() override {}
  void LockWindowUpdate(QObject* window) override {
    j_.lines << (window ? QStringLiteral("lock ") + window->objectName()
                        : QStringLiteral("unlock"));
  }
  void SetHourglass(bool on) override {
    hourglass = on;
    j_.lines << QStringLiteral("hourglass ") + (on ? QStringLiteral("on") : QStringLiteral("off"));
  }
  bool ActivateWindow(const QString&) override { return false; }
  bool IsHourglass() override { return hourglass; }
  bool hourglass = false;

 private:
  Journal& j_;
};

// The main window as the load sees it: each step journals its name; the reader and the stop
// flag answer as the test sets them.
class RecordingBoardLoadWindow : public BoardLoadWindow {
 public:
  explicit RecordingBoardLoadWindow(Journal& j) : j_(j) {}
  std::array<QString, kElementCount> ReadSettings() override {
    j_.lines << QStringLiteral("ReadSettings");
    return defaults;
  }
  void ClearTrees() override { j_.lines << QStringLiteral("ClearTrees"); }
  void ShowThickness(const QString& density, const QString& plateThick) override {
    j_.lines << QStringLiteral("ShowThickness ") + density + ' ' + plateThick;
  }
  bool ReadBoard() override {
    j_.lines << QStringLiteral("ReadBoard");
    if (onRead) onRead();
    return readResult;
  }
  void FillTree() override { j_.lines << QStringLiteral("FillTree"); }
  bool StopAsked() override { return stop; }
  void DrawBoard() override { j_.lines << QStringLiteral("DrawBoard"); }

  std::array<QString, kElementCount> defaults{};
  bool readResult = true;
  bool stop = false;
  std::function<void()> onRead;

 private:
  Journal& j_;
};

class BoardLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App().reset();
    window_.setObjectName(QStringLiteral("frmMain"));
    for (int i = 0; i < kElementCount; ++i) steps_.defaults[i] = QString::number(i + 1) + ",5";
  }
  bool Run(bool hourglassShown = false) {
    BoardLoad job{board_, load_,   thickness_, folder_,       status_,
                  stats_, events_, &window_,   hourglassShown};
    return RunBoardLoad(job, steps_);
  }

  Journal journal_;
  BoardModel board_;
  LoadState load_;
  ThicknessTable thickness_{};
  QString folder_ = QStringLiteral("C:/models/last board");
  JournalStatus status_{journal_};
  RecordingStatistics stats_;
  JournalEvents events_{journal_};
  QObject window_;
  RecordingBoardLoadWindow steps_{journal_};
};

TEST_F(BoardLoadTest, ForgetsTheLastBoardBeforeTheReaderRunsThenDrawsTheNewOne) {
  board_.CompsTop.resize(3);
  board_.PinHoles.resize(2);
  board_.PadCount = 40;
  board_.HoleCount = 7;
  board_.BoardMaxX = 100;
  board_.IdfLibComps.resize(1);
  board_.OutlineGap = 0.5;
  load_.ADBoardLayer = {QStringLiteral("Mechanical1"), QStringLiteral("Mechanical4")};
  bool emptyWhenRead = false;
  std::array<QString, 2> layersWhenRead;
  steps_.onRead = [&] {
    emptyWhenRead = board_.CompsTop.empty() && board_.PinHoles.empty() &&
                    board_.IdfLibComps.empty() && board_.PadCount == 0 && board_.HoleCount == 0 &&
                    board_.BoardMaxX == 0 && folder_.isEmpty() &&
                    stats_.Stat(QStringLiteral("compscount")) == "0";
    // The outline layers chosen in the load dialog are what the reader is to read with.
    layersWhenRead = load_.ADBoardLayer;
    board_.PadCount = 123;  // the builders count every pad and show every tenth
    board_.HoleCount = 45;
  };

  EXPECT_TRUE(Run());

  EXPECT_TRUE(emptyWhenRead);
  EXPECT_EQ(layersWhenRead[0], QStringLiteral("Mechanical1"));
  EXPECT_EQ(layersWhenRead[1], QStringLiteral("Mechanical4"));
  EXPECT_DOUBLE_EQ(board_.OutlineGap, 0.01);
  EXPECT_EQ(journal_.lines, (QStringList{
                                "status Загрузка списка файлов...",
                                "ReadSettings",
                                "ClearTrees",
                                "ShowThickness 1.000 1.500",
                                "ReadBoard",
                                "status Заполнение дерева PCB...",
                                "unlock",
                                "hourglass on",
                                "FillTree",
                                "lock frmMain",
                                "status Обновление графического окна...",
                                "DrawBoard",
                                "hourglass off",
                                "unlock",
                                "status ",
                            }));
  // The rows are zeroed before the read and get the whole counts after it.
  const QList<QPair<QString, QString>> rows = {{"compscount", "0"},
                                               {"padscount", "0"},
                                               {"holescount", "0"},
                                               {"padscount", "123"},
                                               {"holescount", "45"}};
  EXPECT_EQ(stats_.writes, rows);
}

TEST_F(BoardLoadTest, EndsWithoutDrawingWhenNothingIsReadOrTheUserStops) {
  const struct {
    const char* what;
    bool read;
    bool stop;
    const char* lastStep;
  } cases[] = {
      {"no reader for the source", false, false, "ReadBoard"},
      {"stopped while the tree was filled", true, true, "FillTree"},
  };
  for (const auto& c : cases) {
    journal_.lines.clear();
    stats_.writes.clear();
    steps_.readResult = c.read;
    steps_.stop = c.stop;
    steps_.onRead = [&] { board_.PadCount = 9; };
    EXPECT_FALSE(Run()) << c.what;
    EXPECT_FALSE(journal_.lines.contains("DrawBoard")) << c.what;
    EXPECT_FALSE(journal_.lines.contains("lock frmMain")) << c.what;
    QStringList steps;
    for (const QString& line : journal_.lines)
      if (line.at(0).isUpper()) steps << line;
    EXPECT_EQ(steps.last(), QString::fromLatin1(c.lastStep)) << c.what;
    // Nothing read: the counts stay at the zeros of the emptied board.
    EXPECT_EQ(stats_.Stat(QStringLiteral("padscount")), c.read ? "9" : "0") << c.what;
  }
}

TEST_F(BoardLoadTest, LeavesTheBusyCursorOfTheRefreshCommandAsItIs) {
  EXPECT_TRUE(Run(/*hourglassShown=*/true));
  EXPECT_FALSE(journal_.lines.contains("hourglass on"));
  EXPECT_FALSE(journal_.lines.contains("hourglass off"));
}

TEST_F(BoardLoadTest, FillsEmptyThicknessCellsFromTheSettingsAndKeepsTheUsersOwn) {
  App().DecimalSign = QStringLiteral(",");
  thickness_[1][0] = QStringLiteral("2");  // the user's board thickness
  thickness_[1][15] = QString();           // no default for rows 15 and 16
  load_.PlateDensity = QStringLiteral("2,25");

  EXPECT_TRUE(Run());

  EXPECT_EQ(thickness_[1][0], "2");
  EXPECT_EQ(thickness_[0][0], "2000,0");  // the other units follow the mm value
  EXPECT_EQ(thickness_[1][3], "4,5");
  EXPECT_EQ(thickness_[4][3], "177,17");
  EXPECT_EQ(thickness_[1][15], "");
  EXPECT_EQ(thickness_[0][15], "");
  EXPECT_EQ(thickness_[1][16], "");
  EXPECT_EQ(load_.PlateDensity, "2,25");
  EXPECT_TRUE(journal_.lines.contains("ShowThickness 2,250 2,000"))
      << journal_.lines.join('\n').toStdString();
}

}  // namespace
