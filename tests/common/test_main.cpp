#include <gtest/gtest.h>

#include <QDir>
#include <QStandardPaths>

#include "common/test_support.h"

#ifdef VELMORA_GUI_TESTS
#include <QApplication>
using TestApp = QApplication;
#else
#include <QCoreApplication>
using TestApp = QCoreApplication;
#endif

namespace {

PlatformDoubles g_doubles;

// Fresh doubles for every test, so that no test sees another's settings or messages.
class InstallDoubles : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { g_doubles = InstallPlatformDoubles(); }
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
  ::testing::UnitTest::GetInstance()->listeners().Append(new InstallDoubles);
  return RUN_ALL_TESTS();
}
