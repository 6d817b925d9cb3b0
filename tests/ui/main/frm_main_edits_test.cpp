#include <QAction>
#include <QLineEdit>
#include <QTest>

#include "main_window_support.h"
#include "ui/shell/control_helpers.h"

namespace {

// The board page's boxes: Enter applies a valid thickness or density; a red box stays as typed
// and changes nothing.
TEST_F(MainWindowTest, BoardPageBoxesApplyOnEnterOnlyWhenValid) {
  ChooseAltiumFile(0, Scratch(QStringLiteral("demo_board.PcbDoc")));
  frmMain* w = Open();
  w->txtPlateThick->setText(QStringLiteral("1.6"));
  QTest::keyClick(w->txtPlateThick, Qt::Key_Return);
  EXPECT_EQ(w->txtPlateThick->text(), QStringLiteral("1.600"));
  EXPECT_EQ(Elements().ElemThickness[1][0], QStringLiteral("1.600"));
  EXPECT_EQ(Elements().ElemThickness[4][0], QStringLiteral("62.99"));

  const QString density = Load().PlateDensity;
  w->txtDens->clear();
  QTest::keyClicks(w->txtDens, QStringLiteral("-2"));
  QTest::keyClick(w->txtDens, Qt::Key_Return);
  EXPECT_EQ(w->txtDens->text(), QStringLiteral("-2"));
  EXPECT_EQ(Load().PlateDensity, density);
  w->txtDens->clear();
  QTest::keyClicks(w->txtDens, QStringLiteral("2.5"));
  QTest::keyClick(w->txtDens, Qt::Key_Return);
  EXPECT_EQ(Load().PlateDensity, QStringLiteral("2.500"));

  // The export dialog's way: the text set and Enter handed over.
  w->txtPlateThick->setText(QStringLiteral("2"));
  int key = 13;
  w->txtPlateThick_KeyPress(key);
  EXPECT_EQ(Elements().ElemThickness[1][0], QStringLiteral("2.000"));

  // Area without a remembered node writes nothing and says nothing.
  w->txtArea->setText(QStringLiteral("5"));
  QTest::keyClick(w->txtArea, Qt::Key_Return);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('\n').toStdString();
  EXPECT_FALSE(w->mnuFileSave->isEnabled());
}

}  // namespace
