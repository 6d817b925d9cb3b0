// What the user sees of the modal windows, taken from the screen (the window system's copy of
// each window, not a fresh rendering): the model library window shows a clicked type at once,
// with its drawing; every common dialog opened from a modal window opens over that window and
// is drawn. The windows run with the program's own redraw freeze and dialogs.

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

#include "main_window_support.h"
#include "platform/qt/qt_platform.h"
#include "ui/library/frm_models.h"
#include "ui/library/program_library.h"
#include "ui/shell/frm_setts.h"
#include "ui/view/picture_box.h"

namespace {

// The window as the screen shows it.
QImage OnScreen(QWidget* w) {
  return QApplication::primaryScreen()->grabWindow(w->winId()).toImage();
}

bool OneColour(const QImage& image) {
  if (image.isNull()) return true;
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2)
      if (image.pixel(x, y) != first) return false;
  return true;
}

void Save(const QImage& image, const QString& name) {
  QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
  EXPECT_TRUE(image.save(QStringLiteral(VELMORA_SCREENSHOTS "/") + name));
}

class WindowsDrawnTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    Platform().events = MakeQtEventPump();
    Platform().dialogs = MakeQtDialogs();
  }
  void TearDown() override {
    Library().Host = nullptr;
    MainWindowTest::TearDown();
  }
  // The demo board in a shown main window, with the program's library window on the example
  // library.
  frmModels& OpenLibrary() {
    const QString library = QStringLiteral(VELMORA_EXAMPLES "/library");
    Store("LastMCAD", "2");
    Store("LibriaryPath0", library + "/models");
    Store("LibriaryPath2", library + "/drawings");
    main = OpenDemoBoard();
    InstallBoardView(nullptr);
    InstallModelLibrary(std::make_unique<ProgramModelLibrary>());
    Library().Host = main;
    main->FillingTree(true);
    main->show();
    return static_cast<ProgramModelLibrary&>(Library()).Form();
  }
  // Runs `inside` while the library window is shown modal, as the main window shows it.
  void WhileLibraryIsModal(frmModels& form, const std::function<void()>& inside) {
    QTimer::singleShot(0, &form, [&] {
      inside();
      form.hide();
    });
    Library().ShowModal();
  }
  // Presses `opener` and, inside the dialog it opens, checks that the dialog belongs to
  // `owner` and is drawn, keeps its picture and closes it.
  static void ExpectDialogDrawn(QWidget* owner, const std::function<void()>& opener,
                                const QString& picture) {
    bool seen = false;
    QTimer::singleShot(0, owner, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      ASSERT_NE(dialog, owner);
      seen = true;
      EXPECT_EQ(dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr, owner)
          << picture.toStdString();
      QApplication::processEvents();
      const QImage image = OnScreen(dialog);
      EXPECT_FALSE(OneColour(image)) << picture.toStdString();
      Save(image, picture);
      static_cast<QDialog*>(dialog)->reject();
    });
    opener();
    EXPECT_TRUE(seen) << picture.toStdString();
  }
  frmMain* main = nullptr;
};

// A type clicked in the modal library window: the screen shows its selection, its search rows
// and its drawing at once, not the window as it was before the click.
TEST_F(WindowsDrawnTest, TheLibraryWindowShowsAClickedTypeAtOnce) {
  frmModels& form = OpenLibrary();
  WhileLibraryIsModal(form, [&] {
    form.tvComps->expandAll();
    QApplication::processEvents();
    const QImage before = OnScreen(&form);
    QTreeWidgetItem* type = form.ModelNode(QStringLiteral("_SOIC-8"));
    ASSERT_NE(type, nullptr);
    QTest::mouseClick(form.tvComps->viewport(), Qt::LeftButton, {},
                      form.tvComps->visualItemRect(type).center());
    QApplication::processEvents();
    const QImage after = OnScreen(&form);
    Save(after, QStringLiteral("library_window_after_a_click.png"));
    EXPECT_EQ(form.lblFound[1]->text(), QStringLiteral("SOIC-8"));
    // The rows of the search and the component's drawing, as the screen shows them.
    auto area = [&](QWidget* w) { return QRect(w->mapTo(&form, QPoint(0, 0)), w->size()); };
    const QRect rows = area(form.lblFound[1]).united(area(form.lblFound[3]));
    EXPECT_NE(before.copy(rows), after.copy(rows));
    EXPECT_FALSE(OneColour(after.copy(rows)));
    PictureBox* top = form.picComp[0];
    EXPECT_TRUE(top->isVisible());
    EXPECT_TRUE(form.picComp[1]->isHidden());
    const QImage drawing = after.copy(area(top));
    EXPECT_FALSE(OneColour(drawing)) << "the component's drawing is not shown";
    // The selection the screen shows is the clicked type's.
    EXPECT_NE(before.copy(area(form.tvComps)), after.copy(area(form.tvComps)));
  });
}

// The dialogs of the modal windows: the library window's folder choice, and the colour, font
// and folder choices of the settings dialog opened from it. Each opens over the window that
// asked for it and is drawn.
TEST_F(WindowsDrawnTest, EveryDialogOfAModalWindowOpensOverItAndIsDrawn) {
  frmModels& form = OpenLibrary();
  WhileLibraryIsModal(form, [&] {
    // The main window stays the active one, as without a window manager.
    QApplication::setActiveWindow(main);
    ExpectDialogDrawn(
        &form, [&] { form.chkLibrPath[0]->click(); }, QStringLiteral("library_folder_dialog.png"));
    frmSetts settings(&form, main);
    settings.setIsMainLoad(true);
    QTimer::singleShot(0, &settings, [&] {
      QApplication::setActiveWindow(main);
      ExpectDialogDrawn(
          &settings, [&] { settings.cmdBackColor->click(); },
          QStringLiteral("settings_colour_dialog.png"));
      ExpectDialogDrawn(
          &settings, [&] { settings.chkFont->click(); },
          QStringLiteral("settings_font_dialog.png"));
      ExpectDialogDrawn(
          &settings, [&] { settings.chkPath[0]->click(); },
          QStringLiteral("settings_folder_dialog.png"));
      settings.reject();
    });
    settings.exec();
  });
}

}  // namespace
