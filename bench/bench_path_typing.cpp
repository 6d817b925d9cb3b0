// Typing a board path into the load dialog's path list, as a user does, key by key: the
// processor and wall time of 100 typed characters, the writes to the settings store they cause,
// and the confirmation by Enter that stores the path's history. The settings store is the
// program's own (an INI file written through at every write), holding a full history of 50
// paths. Prints figures; nothing fails on time.
// Runs without a display when QT_QPA_PLATFORM=offscreen is set.

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <ctime>
#include <memory>

#include "altium_board_generator.h"
#include "platform/doubles.h"
#include "platform/platform.h"
#include "platform/platform_core.h"
#include "platform/qt/qt_platform.h"
#include "platform/settings_file.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/settings.h"
#include "ui/main/frm_load.h"

namespace {

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

// The program's store, counting its writes.
class CountingStore : public ISettingsStore {
 public:
  std::optional<QString> Get(const QString& app, const QString& section,
                             const QString& key) override {
    return store_.Get(app, section, key);
  }
  FileWriteResult Save(const QString& app, const QString& section, const QString& key,
                       const QString& value) override {
    ++saves;
    return store_.Save(app, section, key, value);
  }
  FileWriteResult DeleteKey(const QString& app, const QString& section,
                            const QString& key) override {
    return store_.DeleteKey(app, section, key);
  }
  FileWriteResult DeleteAll(const QString& app) override { return store_.DeleteAll(app); }
  QString Location(const QString& app) override { return store_.Location(app); }
  int saves = 0;

 private:
  IniSettingsStore store_;
};

struct Figure {
  double wall = 0;
  double cpu = 0;
  int saves = 0;
};

template <typename F>
Figure Measure(CountingStore& store, F&& action) {
  const int saves = store.saves;
  const double cpu = CpuSeconds();
  QElapsedTimer t;
  t.start();
  action();
  QApplication::processEvents();
  return {t.nsecsElapsed() / 1e9, CpuSeconds() - cpu, store.saves - saves};
}

}  // namespace

int main(int argc, char** argv) {
  // The benchmark never touches the user's settings file.
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  InstallQtPlatform();
  auto owned = std::make_unique<CountingStore>();
  CountingStore& store = *owned;
  Platform().settings = std::move(owned);
  Platform().messages = std::make_unique<RecordingMessageSink>();
  const QString appName = QStringLiteral("tavrix");
  Platform().settings->DeleteAll(appName);

  QTemporaryDir dir;
  // A board whose path is 100 characters long, and a full history of 50 other boards.
  const QString folder = dir.path() + QStringLiteral("/boards");
  QDir().mkpath(folder);
  const QString stem = folder + QStringLiteral("/b");
  const QString typed =
      stem + QString(100 - stem.size() - 7, QLatin1Char('x')) + QStringLiteral(".PcbDoc");
  if (typed.size() != 100 ||
      WriteAltiumBoard(typed, AltiumBoardParams{20, 100, 20, 200, 1, 40}) <= 0) {
    std::fprintf(stderr, "cannot write the board %s\n", qPrintable(typed));
    return 1;
  }
  for (int n = 0; n < 50; ++n) {
    const QString old = folder + QStringLiteral("/old%1.PcbDoc").arg(n);
    QFile f(old);
    if (!f.open(QIODevice::WriteOnly)) return 1;
    Platform().settings->Save(appName, kSettingsSection, QStringLiteral("LastPathFileAD0%1").arg(n),
                              old);
  }
  Platform().settings->Save(appName, kSettingsSection, QStringLiteral("LastLoadECAD"),
                            QStringLiteral("1"));
  App().AppExeName = appName;
  FillingArrays();
  GetSettingReg();

  // The dialog goes before the settings and the application it belongs to.
  auto owned_dialog = std::make_unique<frmLoad>();
  frmLoad& dialog = *owned_dialog;
  dialog.show();
  QApplication::processEvents();
  QLineEdit* field = dialog.cbPath[0]->lineEdit();
  field->setFocus();
  field->clear();
  QApplication::processEvents();

  const Figure typing = Measure(store, [&] { QTest::keyClicks(field, typed); });
  const Figure enter = Measure(store, [&] { QTest::keyClick(field, Qt::Key_Return); });

  std::printf(
      "100 characters typed into the path list:  %.3f s wall, %.3f s processor "
      "(aim: under 0.2 s of processing), %d store writes (aim: none per character)\n",
      typing.wall, typing.cpu, typing.saves);
  std::printf(
      "Enter on the typed path (history stored):  %.3f s wall, %.3f s processor, "
      "%d store writes\n",
      enter.wall, enter.cpu, enter.saves);
  std::printf("path taken: %s, layers listed: %d\n",
              dialog.txtPath[0]->text() == typed ? "yes" : "no",
              dialog.cboBoardLayer[0]->count() - 1);
  owned_dialog.reset();
  Platform().settings->DeleteAll(appName);
  return 0;
}
