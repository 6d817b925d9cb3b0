#include "shell/ecad_windows.h"

#include <gtest/gtest.h>

#include "common/test_support.h"
#include "shell/beep_signal.h"
#include "shell/settings.h"

namespace {

class EcadWindowsTest : public ::testing::Test {
 protected:
  qint32 Open(const char* title, const QString& exe = QStringLiteral("C:/P-CAD/PCB.EXE")) {
    return Doubles().windows->Publish(QString::fromUtf8(title), exe);
  }
};

TEST_F(EcadWindowsTest, ListsEveryPcadWindowAndKeepsTheLastOne) {
  Settings().SourceKind = QStringLiteral("3");
  Open("Explorer");
  const qint32 first = Open("P-CAD 2004 PCB - [board1.pcb]");
  const qint32 second = Open("P-CAD 2004 PCB - [board2.pcb]");
  FindEcadWindows();
  const auto& rows = EcadWin().EcadWindows;
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0], (std::array<QString, 4>{QStringLiteral("P-CAD 2004 PCB - [board1.pcb]"),
                                             QStringLiteral("18000"), QStringLiteral(".pcb"),
                                             QString::number(first)}));
  EXPECT_EQ(rows[1][3], QString::number(second));
  EXPECT_EQ(EcadWin().PcadWindowHandle, second);
  EXPECT_EQ(EcadWin().PcadWindowTitle, QStringLiteral("P-CAD 2004 PCB - [board2.pcb]"));
  EXPECT_EQ(EcadWin().DbxVersion, 18000);
}

TEST_F(EcadWindowsTest, TitleRulesGiveTheDbxVersion) {
  struct Case {
    const char* title;
    int version;  // 0: not recorded
  } cases[] = {
      {"P-CAD 2006 PCB - a.pcb", 18000},
      {"P-CAD 2004 PCB", 18000},
      {"P-CAD 2002 PCB - b.pcb", 16000},
      {"p-cad 2001 pcb - Board1.pcb", 16000},
      {"Viewer P-CAD 2006 PCB", 0},
      {"P-CAD 2006 Schematic", 0},
      {"P-CAD 2000 PCB", 0},
  };
  Settings().SourceKind = QStringLiteral("3");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EcadWin().reset();
    Doubles().windows->windows.clear();
    Open(c.title);
    FindEcadWindows();
    EXPECT_EQ(EcadWin().DbxVersion, c.version);
    EXPECT_EQ(EcadWin().EcadWindows.size(), 1);
    EXPECT_EQ(EcadWin().EcadWindows[0][1], c.version ? QString::number(c.version) : QString());
  }
}

TEST_F(EcadWindowsTest, SearchFollowsTheLastChosenSource) {
  Open("P-CAD 2006 PCB - x.pcb");
  Open("Mentor Graphics Expedition PCB - job.pcb");
  struct Case {
    const char* kind;
    bool pcad;
    bool expedition;
  } cases[] = {{"1", false, false}, {"2", false, true}, {"3", true, false}, {"4", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EcadWin().reset();
    Settings().SourceKind = QString::fromLatin1(c.kind);
    FindEcadWindows();
    EXPECT_EQ(!EcadWin().EcadWindows[0][3].isEmpty(), c.pcad);
    EXPECT_EQ(EcadWin().EcadWindows.size(), 1);
    EXPECT_EQ(EcadWin().ExpeditionWindowTitle.isEmpty(), !c.expedition);
  }
}

TEST_F(EcadWindowsTest, ExpeditionTitleMatchesAnywhereInAnyCase) {
  Settings().SourceKind = QStringLiteral("2");
  Open("board.pcb - expedition pcb");
  FindEcadWindows();
  EXPECT_EQ(EcadWin().ExpeditionWindowTitle, QStringLiteral("board.pcb - expedition pcb"));
}

TEST_F(EcadWindowsTest, UnreadableTitleMatchesNothing) {
  Settings().SourceKind = QStringLiteral("3");
  Doubles().windows->unreadableTitles.insert(Open("P-CAD 2006 PCB"));
  FindEcadWindows();
  EXPECT_EQ(EcadWin().DbxVersion, 0);
  EXPECT_TRUE(EcadWin().EcadWindows[0][0].isEmpty());
}

TEST_F(EcadWindowsTest, EnumWindowsProcAlwaysGoesOn) {
  Settings().SourceKind = QStringLiteral("3");
  EXPECT_EQ(EnumWindowsProc(Open("P-CAD 2002 PCB"), 0), 1);
  EXPECT_EQ(EnumWindowsProc(Open("Notepad"), 0), 1);
  EXPECT_EQ(EnumWindowsProc(0, 0), 1);
}

TEST_F(EcadWindowsTest, ExePathOfWindowChoosesByTheSystemVersion) {
  const qint32 w = Open("P-CAD 2006 PCB", QStringLiteral("D:/PCAD2006/Pcb.exe"));
  Doubles().windows->otherProcesses = {QStringLiteral("explorer.exe") + QChar(0) + QChar(0),
                                       QStringLiteral("C:\\PCAD\\PCB.EXE") + QChar(0) + "junk"};
  const QString module = QStringLiteral("D:/PCAD2006/Pcb.exe");
  struct Case {
    std::optional<OsVersionInfo> version;
    QString expected;
  } cases[] = {
      {std::nullopt, QString()},
      {OsVersionInfo{4, 0, 1}, QStringLiteral("Pcb.exe")},  // Windows 95: first "pcb.exe"
      {OsVersionInfo{4, 10, 1}, QStringLiteral("Pcb.exe")},
      {OsVersionInfo{4, 90, 1}, QStringLiteral("Pcb.exe")},
      {OsVersionInfo{4, 20, 1}, QString()},
      {OsVersionInfo{4, 0, 2}, QString()},  // NT 4
      {OsVersionInfo{5, 0, 2}, module},
      {OsVersionInfo{5, 1, 2}, module},
      {OsVersionInfo{5, 2, 2}, module},
      {OsVersionInfo{5, 3, 2}, QString()},
      {OsVersionInfo{6, 1, 2}, module},
      {OsVersionInfo{10, 0, 2}, module},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version ? c.version->major * 100 + c.version->minor : -1);
    Doubles().windows->version = c.version;
    EXPECT_EQ(ExePathOfWindow(w), c.expected);
  }
}

TEST_F(EcadWindowsTest, ModulePathIsEmptyWhenTheProcessRefuses) {
  const qint32 w = Open("P-CAD 2006 PCB", QStringLiteral("/opt/pcad/pcb.exe"));
  EXPECT_EQ(ModulePathOfWindow(w), QStringLiteral("/opt/pcad/pcb.exe"));
  EXPECT_EQ(ModulePathOfWindow(0), QString());
  Doubles().windows->lockedProcesses.insert(Doubles().windows->WindowProcessId(w));
  EXPECT_EQ(ModulePathOfWindow(w), QString());
  Doubles().windows->Withdraw(w);
  EXPECT_EQ(ModulePathOfWindow(w), QString());
}

TEST_F(EcadWindowsTest, PcbProcessPathCutsNamesAtTheirFirstNul) {
  Doubles().windows->otherProcesses = {QStringLiteral("kernel32.dll") + QChar(0) + "pcb.exe",
                                       QStringLiteral("C:\\P\\MYPCB.EXE") + QChar(0)};
  EXPECT_EQ(PcbProcessPath(), QStringLiteral("C:\\P\\MYPCB.EXE"));
  Doubles().windows->otherProcesses = {QStringLiteral("pcb.ex")};
  EXPECT_EQ(PcbProcessPath(), QString());
}

TEST(WindowsDirTest, CutsTheBufferAtItsFirstNulAndTrims) {
  struct Case {
    QString buffer;
    QString dir;
  } cases[] = {
      {QStringLiteral("C:\\WINDOWS") + QChar(0) + "xx", QStringLiteral("C:\\WINDOWS")},
      {QStringLiteral("  /srv/win ") + QChar(0), QStringLiteral("/srv/win")},
      {QStringLiteral("/no/terminator"), QString()},
      {QString(300, QChar('a')) + QChar(0), QString()},  // the NUL lies beyond the buffer
      {QString(), QString()},
  };
  for (const Case& c : cases) {
    Doubles().windows->windowsDirectoryBuffer = c.buffer;
    EXPECT_EQ(GetWindowsDir(), c.dir);
  }
}

TEST(BeepSignalTest, SoundsFourHundredFortyHertzForWholeSeconds) {
  BeepSignal(0);
  BeepSignal(-1);
  EXPECT_TRUE(Doubles().sound->beeps.isEmpty());
  BeepSignal(2);
  ASSERT_EQ(Doubles().sound->beeps.size(), 1);
  EXPECT_EQ(Doubles().sound->beeps[0], (std::pair<int, int>{440, 2000}));
}

}  // namespace
