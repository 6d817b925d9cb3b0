// The common dialogs of the program's modal windows as the window system holds them: run on an X
// server (xvfb-run, the xcb platform), each chooser's pixels are read back from the server after
// it is shown, through the program's own path: the settings dialog opened from the load dialog,
// and the library window opened from the main window. Each dialog is closed after its picture is
// taken; nothing waits for an answer.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "common/test_support.h"
#include "platform/platform.h"
#include "platform/qt/qt_platform.h"
#include "shell/startup_sandbox.h"
#include "ui/library/frm_models.h"
#include "ui/main/frm_load.h"
#include "ui/main/frm_main.h"
#include "ui/main/program_forms.h"
#include "ui/shell/frm_setts.h"
#include "ui/started_program.h"

namespace {

// The share of the pixels of what the server shows that are the dialog's own painting. A window
// the server never got a painting for shows whatever lay beneath it, or black.
double ShareAsPainted(const QImage& shown, const QImage& painted) {
  if (shown.isNull() || shown.size() != painted.size()) return 0;
  int same = 0, all = 0;
  for (int y = 0; y < shown.height(); y += 2)
    for (int x = 0; x < shown.width(); x += 2, ++all)
      if (shown.pixel(x, y) == painted.pixel(x, y)) ++same;
  return all ? double(same) / all : 0;
}

class DialogsOnDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform().events = MakeQtEventPump();
    Platform().dialogs = MakeQtDialogs();
  }

  // The program started as the user starts it: the load dialog shown.
  frmLoad& Start() { return StartProgramShown(); }

  // Runs `inside` once the modal window that `opener` opens is shown; the window is closed after.
  static void InsideModal(QWidget* context, const std::function<void()>& opener,
                          const std::function<void(QWidget*)>& inside) {
    bool seen = false;
    QTimer::singleShot(0, context, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      ASSERT_NE(modal, nullptr);
      seen = true;
      EXPECT_TRUE(QTest::qWaitForWindowExposed(modal));
      inside(modal);
      if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    });
    opener();
    EXPECT_TRUE(seen) << "no modal window opened";
  }

  // Presses `opener` in `owner` and reads the dialog it opens back from the window system.
  void ExpectDrawn(QWidget* owner, const std::function<void()>& opener, const QString& name) {
    InsideModal(owner, opener, [&](QWidget* dialog) {
      EXPECT_NE(dialog, owner) << name.toStdString();
      // A blinking text cursor or a folder list still filling may differ (a drawn dialog shows
      // over nine in ten of its pixels as painted); a dialog left unpainted shows under half. A
      // dialog still filling is given a few more turns of the event loop to show what it painted.
      QImage image;
      double share = 0;
      for (int turn = 0; turn < 20 && share <= 0.8; ++turn) {
        QTest::qWait(turn == 0 ? 0 : 50);
        image = QApplication::primaryScreen()->grabWindow(dialog->winId()).toImage();
        share = ShareAsPainted(image, dialog->grab().toImage().convertToFormat(image.format()));
      }
      EXPECT_GT(share, 0.8) << name.toStdString() << " is not drawn";
      QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
      image.save(QStringLiteral(VELMORA_SCREENSHOTS "/on_display_") + name + ".png");
    });
  }

  StartupSandbox box;
};

TEST_F(DialogsOnDisplayTest, TheSettingsDialogsChoosersAreDrawn) {
  frmLoad& load = Start();
  InsideModal(
      &load, [&] { load.cmdSetts->click(); },
      [&](QWidget* modal) {
        auto* settings = qobject_cast<frmSetts*>(modal);
        ASSERT_NE(settings, nullptr);
        // The highlight colour's button shows once the element's own colour is not chosen.
        if (settings->chkSelColorDef->isChecked()) settings->chkSelColorDef->click();
        const struct {
          QAbstractButton* button;
          const char* name;
        } choosers[] = {
            {settings->cmdBackColor, "settings_background_colour"},
            {settings->chkColor[1], "settings_element_colour"},
            {settings->cmdSelColor, "settings_highlight_colour"},
            {settings->chkFont, "settings_font"},
            {settings->chkPath[0], "settings_folder"},
        };
        for (const auto& c : choosers)
          ExpectDrawn(
              settings, [&] { c.button->click(); }, QString::fromLatin1(c.name));
      });
}

TEST_F(DialogsOnDisplayTest, TheLibraryWindowsFolderChoosersAreDrawn) {
  QTemporaryDir tmp;
  const QString board = tmp.filePath(QStringLiteral("demo_board.PcbDoc"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_EXAMPLES "/demo_board.PcbDoc"), board));
  Doubles().settings->values[QStringLiteral("tavrix/Settings/LastLoadECAD")] = QStringLiteral("1");
  frmLoad& load = Start();
  load.chkFileLoad[0]->setChecked(true);
  load.txtPath[0]->setText(board);
  load.cmdLoad->click();
  frmMain* main = Forms().MainWindow();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
  InsideModal(
      main, [&] { main->cmdModels->click(); },
      [&](QWidget* modal) {
        auto* library = qobject_cast<frmModels*>(modal);
        ASSERT_NE(library, nullptr);
        for (int i = 0; i < 4; ++i)
          ExpectDrawn(
              library, [&] { library->chkLibrPath[i]->click(); },
              QStringLiteral("library_folder_%1").arg(i));
      });
}

}  // namespace
