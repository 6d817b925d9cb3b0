#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>

#include "common/test_support.h"
#include "platform/program_state.h"
#include "platform/settings_file.h"

#ifdef VELMORA_GUI_TESTS
#include <QApplication>
using TestApp = QApplication;
#else
#include <QCoreApplication>
using TestApp = QCoreApplication;
#endif

namespace {

PlatformDoubles g_doubles;

// What the reset cannot put back: the process's own state outside the registry and the state
// structs. A test may change anything in the registry (install a stand-in, script a double,
// change a setting in the settings double) and any state struct, and leave it so: the next test
// starts from fresh doubles, empty link slots and every state struct reset. It must put back
// itself what lives outside them, or the tests after it run in another world than their own:
// the default locale (the decimal sign), the working folder, HOME, the per-user settings file the
// program's real store writes, and in window tests the busy cursor. (Windows a test leaves open
// are not counted: the program's windows that tests open through Forms() stay until a later test
// replaces them, and closing them is not the reset's to do yet.)
struct ProcessState {
  QString locale;
  QString workFolder;
  QByteArray home;
  bool settingsFileExists = false;
  QByteArray settingsFile;
#ifdef VELMORA_GUI_TESTS
  bool busyCursor = false;
#endif

  static ProcessState Now() {
    ProcessState s;
    s.locale = QLocale().name() + QLocale().decimalPoint();
    s.workFolder = QDir::currentPath();
    s.home = qgetenv("HOME");
    QFile file(IniSettingsStore().Location(QStringLiteral("tavrix")));
    s.settingsFileExists = file.exists();
    if (file.open(QIODevice::ReadOnly)) s.settingsFile = file.readAll();
#ifdef VELMORA_GUI_TESTS
    s.busyCursor = QApplication::overrideCursor() != nullptr;
#endif
    return s;
  }

  // What differs from before, one line each; empty when nothing does.
  QStringList DifferencesFrom(const ProcessState& before) const {
    QStringList d;
    if (locale != before.locale) d << "the default locale " + before.locale + " -> " + locale;
    if (workFolder != before.workFolder)
      d << "the working folder " + before.workFolder + " -> " + workFolder;
    if (home != before.home) d << "HOME " + before.home + " -> " + home;
    if (settingsFileExists != before.settingsFileExists || settingsFile != before.settingsFile)
      d << "the per-user settings file " + IniSettingsStore().Location(QStringLiteral("tavrix"));
#ifdef VELMORA_GUI_TESTS
    if (busyCursor && !before.busyCursor) d << QStringLiteral("the busy cursor on");
#endif
    return d;
  }
};

// One reset before every test: fresh doubles in every seam, empty link slots, every state
// struct used so far back to its start. After the test, what the reset cannot restore must be
// as it was, or the test fails under its own name.
class ResetBetweenTests : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    g_doubles = InstallPlatformDoubles();
    ResetProgramState();
    before_ = ProcessState::Now();
  }
  void OnTestEnd(const ::testing::TestInfo& test) override {
    const QStringList left = ProcessState::Now().DifferencesFrom(before_);
    if (!left.isEmpty()) {
      ADD_FAILURE() << test.test_suite_name() << "." << test.name()
                    << " left behind what the reset between tests cannot restore:\n  "
                    << left.join(QStringLiteral("\n  ")).toStdString();
    }
  }

  ProcessState before_;
};

}  // namespace

PlatformDoubles& Doubles() { return g_doubles; }

QStringList ShownMessages() {
  QStringList texts;
  for (const RecordedMessage& m : g_doubles.messages->shown) texts.push_back(m.text);
  return texts;
}

QString RealDataDir() {
  QDir d(QStringLiteral(VELMORA_REALDATA));
  return d.exists() ? d.absolutePath() : QString();
}

QString TestDataDir() { return QStringLiteral(VELMORA_TEST_DATA); }

int main(int argc, char** argv) {
  // Tests never touch the user's real settings file.
  QStandardPaths::setTestModeEnabled(true);
  TestApp app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  // Appended after the printer: the end of a test reaches the listeners in reverse order, so
  // the check runs before the printer and a test failing it is printed as failed.
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBetweenTests);
  const int failed = RUN_ALL_TESTS();
  // What the last test left goes while the application still runs (windows, link objects).
  g_doubles = InstallPlatformDoubles();
  ResetProgramState();
  return failed;
}
