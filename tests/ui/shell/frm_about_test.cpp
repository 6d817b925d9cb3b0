#include "ui/shell/frm_about.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "common/test_support.h"
#include "shell/app_state.h"

namespace {

class FrmAboutTest : public ::testing::Test {
 protected:
};

TEST_F(FrmAboutTest, ShowsTheVersionDirectlyAfterEachCaption) {
  for (const char* version : {"3.7.12", "2.77.1543"}) {
    SCOPED_TRACE(version);
    App().AppVersion = QString::fromLatin1(version);
    frmAbout about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral(" О программе"));
    EXPECT_TRUE(about.isModal());
    EXPECT_EQ(about.lblAbout[0]->text().trimmed(), QStringLiteral("Velmora"));
    EXPECT_EQ(about.lblProgVer->text(), QString::fromLatin1(version));
    EXPECT_EQ(about.lblAbout[1]->text(), QStringLiteral("Версия файла:"));
    EXPECT_EQ(about.lblAbout[1]->toolTip(), QStringLiteral("File Version : "));
    EXPECT_EQ(about.lblFileVer->text(), QString::fromLatin1(version));
    EXPECT_EQ(about.lblProgVer->x(), about.lblAbout[0]->x() + about.lblAbout[0]->width());
    EXPECT_EQ(about.lblFileVer->x(), about.lblAbout[1]->x() + about.lblAbout[1]->width());
    EXPECT_EQ(about.lblProgVer->y(), about.lblAbout[0]->y());
    EXPECT_EQ(about.cmdExit->text(), QStringLiteral("OK"));
  }
}

TEST_F(FrmAboutTest, LongerProductNamePushesTheVersionRight) {
  App().AppVersion = QStringLiteral("3.7.12");
  frmAbout about;
  const int before = about.lblProgVer->x();
  const int width = about.lblProgVer->width();
  about.lblAbout[0]->setText(QStringLiteral("Velmora Professional Edition "));
  about.lblAbout[0]->adjustSize();
  about.Form_Load();
  EXPECT_GT(about.lblProgVer->x(), before);
  EXPECT_GE(about.lblProgVer->x(), about.lblAbout[0]->geometry().right() + 1);
  EXPECT_EQ(about.lblProgVer->width(), width);
}

TEST_F(FrmAboutTest, OkClosesTheBox) {
  frmAbout about;
  about.show();
  QTest::mouseClick(about.cmdExit, Qt::LeftButton);
  EXPECT_FALSE(about.isVisible());
  EXPECT_EQ(about.result(), QDialog::Accepted);
}

}  // namespace
