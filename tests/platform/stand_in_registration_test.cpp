#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/test_support.h"
#include "platform/registration.h"
#include "platform/window_table.h"

namespace {

void Write(const QString& path, const QByteArray& content) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(content);
}

TEST(StandInRegistrationTest, SplitsCommandLinesAtTheFirstSwitch) {
  struct Case {
    const char* line;
    const char* program;
    const char* arguments;
  } cases[] = {
      {"/w/System32/regsvr32.exe /s \"/p/a b.tlb\"", "/w/System32/regsvr32.exe",
       "/s \"/p/a b.tlb\""},
      {"/my folder/regsvr32.exe /s \"x\"", "/my folder/regsvr32.exe", "/s \"x\""},
      {"\"/q d/tool.exe\" /u x", "/q d/tool.exe", "/u x"},
      {"  notepad.exe  ", "notepad.exe", ""},
  };
  for (const Case& c : cases) {
    QString program, arguments;
    SplitCommandLine(QString::fromUtf8(c.line), program, arguments);
    EXPECT_EQ(program, QString::fromUtf8(c.program));
    EXPECT_EQ(arguments, QString::fromUtf8(c.arguments));
  }
}

TEST(StandInRegistrationTest, ToolRegistersExistingFilesOnceAndUnregisters) {
  QTemporaryDir tmp;
  const QString windows = tmp.path() + QStringLiteral("/Win dows");
  ASSERT_TRUE(EnsureStandInWindowsFolder(windows));
  const QString system = windows + QStringLiteral("/System32");
  const QString tool = system + QStringLiteral("/regsvr32.exe");
  const QString lib = tmp.path() + QStringLiteral("/lib one.dll");
  Write(lib, "x");

  StandInProcessStarter starter;
  const QString command = tool + QStringLiteral(" /s \"") + lib + QLatin1Char('"');
  EXPECT_TRUE(starter.Start(command, StartStyle::Minimized));
  EXPECT_TRUE(starter.Start(command, StartStyle::Minimized));
  EXPECT_EQ(RegisteredComponents(system), QStringList{lib});

  // A missing file registers nothing; the tool itself still started.
  EXPECT_TRUE(starter.Start(tool + QStringLiteral(" /s \"") + tmp.path() + "/none.dll\"", 2));
  EXPECT_EQ(RegisteredComponents(system), QStringList{lib});

  EXPECT_TRUE(RunStandInRegistrationTool(tool, QStringLiteral("/u /s \"") + lib + '"'));
  EXPECT_TRUE(RegisteredComponents(system).isEmpty());
  ASSERT_EQ(starter.started.size(), 3);
  EXPECT_EQ(starter.started[0].commandLine, command);
  EXPECT_EQ(starter.started[0].windowStyle, StartStyle::Minimized);
}

TEST(StandInRegistrationTest, StarterRefusesEverythingButTheStandInTool) {
  QTemporaryDir tmp;
  const QString fake = tmp.path() + QStringLiteral("/regsvr32.exe");
  Write(fake, "MZ not ours");
  const QString lib = tmp.path() + QStringLiteral("/a.dll");
  Write(lib, "x");
  StandInProcessStarter starter;
  EXPECT_FALSE(starter.Start(fake + QStringLiteral(" /s \"") + lib + '"', 2));
  EXPECT_FALSE(starter.Start(QStringLiteral("notepad.exe \"") + lib + '"', 1));
  EXPECT_FALSE(starter.Start(tmp.path() + QStringLiteral("/missing/regsvr32.exe /s x"), 2));
  EXPECT_TRUE(RegisteredComponents(tmp.path()).isEmpty());
  ASSERT_EQ(starter.started.size(), 3);
  EXPECT_FALSE(starter.started[0].started);
}

TEST(StandInWindowTableTest, WindowsFolderIsCreatedWithItsToolInsideTheDataFolder) {
  QTemporaryDir tmp;
  StandInWindowTable table(tmp.path());
  const QString buffer = table.WindowsDirectoryBuffer();
  ASSERT_TRUE(buffer.endsWith(QChar(0)));
  const QString windows = buffer.chopped(1);
  EXPECT_EQ(windows, tmp.path() + QStringLiteral("/Windows"));
  EXPECT_TRUE(IsStandInRegistrationTool(windows + QStringLiteral("/System32/regsvr32.exe")));
  // A second start finds everything in place and changes nothing.
  EXPECT_EQ(table.WindowsDirectoryBuffer(), buffer);
  EXPECT_TRUE(table.EnumWindows().isEmpty());
}

TEST(StandInWindowTableTest, PublishedWindowsCarryTheirProcess) {
  PublishedWindowTable table;
  const qint32 a = table.Publish(QStringLiteral("P-CAD 2006 PCB"), QStringLiteral("/p/PCB.EXE"));
  const qint32 b = table.Publish(QStringLiteral("Other"), QStringLiteral("/o/other"));
  EXPECT_EQ(table.EnumWindows(), (QVector<qint32>{a, b}));
  EXPECT_NE(table.WindowProcessId(a), table.WindowProcessId(b));
  EXPECT_EQ(table.ProcessModulePath(table.WindowProcessId(a)), QStringLiteral("/p/PCB.EXE"));
  EXPECT_EQ(table.ProcessSnapshot(),
            (QStringList{QStringLiteral("PCB.EXE"), QStringLiteral("other")}));
  table.Withdraw(a);
  EXPECT_EQ(table.EnumWindows(), QVector<qint32>{b});
  EXPECT_EQ(table.WindowText(a), QString());
  EXPECT_EQ(table.WindowProcessId(a), 0);
}

}  // namespace
