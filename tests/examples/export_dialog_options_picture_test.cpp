// The export dialog's component page with SolidWorks chosen, and the layer-thickness dialog of
// the substrate opened from its button on the demo board: a typed thickness reaches the button,
// the main window's thickness box and the history shown at the next opening.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <functional>

#include "shell/app_state.h"
#include "ui/main/main_window_support.h"
#include "ui/mcad/exec_host.h"
#include "ui/mcad/frm_exec.h"
#include "ui/mcad/frm_thickness.h"

namespace {

void Picture(QWidget& w, const char* name) {
  QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
  EXPECT_TRUE(w.grab().save(QStringLiteral(VELMORA_SCREENSHOTS "/") + QString::fromLatin1(name)));
}

// Runs a script in the thickness dialog once it shows; closes it should the script leave it
// open, so that the test never waits on it.
void WhenThicknessShown(std::function<void(frmThickness&)> script) {
  QTimer::singleShot(0, [script] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* d = qobject_cast<frmThickness*>(modal)) script(*d);
    if (QWidget* still = QApplication::activeModalWidget(); still && still != frmExec::Instance())
      still->close();
  });
}

class ExportOptionsPictureTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    InstallThicknessOpener(ShowThicknessDialog);
  }
  void TearDown() override {
    frmExec::UnloadInstance();
    MainWindowTest::TearDown();
  }
};

TEST_F(ExportOptionsPictureTest, ComponentPageAndSubstrateThicknessOnTheDemoBoard) {
  App().DecimalSign = QStringLiteral(",");
  Store(QStringLiteral("LastMCAD"), QStringLiteral("2"));
  Store(QStringLiteral("OccurenceName"), QStringLiteral("1"));
  Store(QStringLiteral("RefDesToOccuName"), QStringLiteral("1"));
  for (int i : {0, 1, 2, 5, 15, 16}) Store(QStringLiteral("ElemChecked%1").arg(i), "1");
  frmMain* main = OpenDemoBoard();
  frmExec* d = frmExec::LoadInstance(ExecWindows());
  ASSERT_NE(d, nullptr);
  d->show();
  d->optAct[2]->setChecked(true);
  d->tsModels->setCurrentIndex(1);
  EXPECT_TRUE(d->cbOccuRef->isEnabled());
  EXPECT_TRUE(d->chkRefDesToOccuName->isEnabled());
  Picture(*d, "export_dialog_components_solidworks.png");
  d->tsModels->setCurrentIndex(0);

  bool seen = false;
  WhenThicknessShown([&](frmThickness& t) {
    seen = true;
    EXPECT_EQ(t.windowTitle(), "Толщина основания печатной платы");
    EXPECT_EQ(t.txtThick->text(), "1,500");
    EXPECT_EQ(t.cbThickDef->count(), 9);
    Picture(t, "thickness_dialog_substrate.png");
    t.txtThick->setText(QStringLiteral("1,6"));
    t.cmdOk->click();
  });
  d->cmdThick[0]->click();
  ASSERT_TRUE(seen);
  EXPECT_EQ(d->cmdThick[0]->text(), "1,600 мм");
  EXPECT_EQ(main->txtPlateThick->text(), "1,600");
  EXPECT_TRUE(Stored(QStringLiteral("LastThickness0")).startsWith("1,600"));

  // The next opening offers the value first.
  QString newest;
  WhenThicknessShown([&](frmThickness& t) {
    newest = t.cbThick->itemText(0);
    t.btnCancel->click();
  });
  d->cmdThick[0]->click();
  EXPECT_EQ(newest, "1,600");

  // Replacing components leaves the component rows and the base and pad thicknesses.
  d->optAct[3]->setChecked(true);
  for (int i = 0; i < kElementCount; ++i) {
    EXPECT_EQ(d->chkElemExec[i]->isEnabled(), i == 15 || i == 16) << i;
    if (d->cmdThick[i]) {
      EXPECT_EQ(!d->cmdThick[i]->isHidden(), i <= 2) << i;
    }
  }
  Picture(*d, "export_dialog_replace_components.png");
  d->cmdCancel_Click();
}

}  // namespace
