// Documents and folders handed to the desktop's launcher: a launcher that starts and then finds
// no program for the file's type (xdg-open ends with 3) is a failure the caller hears of.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "platform/platform.h"
#include "platform/qt/qt_platform.h"

namespace {

class QtShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit());
  }
  void TearDown() override { qputenv("PATH", path_); }

  // The launcher found on the path: notes what it was asked to open, then ends with `code`.
  void Launcher(int code) {
    QFile script(bin.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    script.write(QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\nexit %2\n")
                     .arg(Asked(), QString::number(code))
                     .toLocal8Bit());
    script.close();
    script.setPermissions(script.permissions() | QFile::ExeOwner);
  }
  QString Asked() const { return bin.filePath(QStringLiteral("asked.txt")); }
  // The launchers started have ended and their ends are handled.
  static bool LaunchersEnded() {
    return QCoreApplication::instance()->findChildren<QProcess*>().isEmpty();
  }

  QTemporaryDir bin;
  QByteArray path_;
};

TEST_F(QtShellTest, ALauncherThatEndsWithAnErrorIsAFailureHeardLater) {
  const std::unique_ptr<IShell> shell = MakeQtShell();
  const QString manual = bin.filePath(QStringLiteral("Velmora 2.77.html"));
  struct Case {
    int code;
    bool folder;
    int failures;
  };
  // 3: no program opens the type; 4: the program found could not open it; 0: opened.
  for (const Case& k : {Case{3, false, 1}, Case{4, true, 1}, Case{0, false, 0}}) {
    Launcher(k.code);
    QFile::remove(Asked());
    int failures = 0;
    const ShellOpenFailed failed = [&failures] { ++failures; };
    const bool started =
        k.folder ? shell->OpenFolder(bin.path(), failed) : shell->OpenDocument(manual, failed);
    EXPECT_TRUE(started) << k.code;
    ASSERT_TRUE(QTest::qWaitFor([] { return LaunchersEnded(); })) << k.code;
    EXPECT_EQ(failures, k.failures) << k.code;
    QFile asked(Asked());
    ASSERT_TRUE(asked.open(QIODevice::ReadOnly)) << k.code;
    EXPECT_EQ(asked.readAll().trimmed(), (k.folder ? bin.path() : manual).toLocal8Bit());
  }
}

TEST_F(QtShellTest, NoLauncherAtAllFailsAtOnce) {
  const std::unique_ptr<IShell> shell = MakeQtShell();
  int failures = 0;
  EXPECT_FALSE(shell->OpenFolder(bin.path(), [&failures] { ++failures; }));
  EXPECT_EQ(failures, 1);
}

}  // namespace
