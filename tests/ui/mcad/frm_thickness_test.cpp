// The layer-thickness dialog offscreen: presets, the element's history, the red text, OK and
// Cancel with the settings double's write log, the unit key, and its opening from the export
// dialog's thickness button.

#include "ui/mcad/frm_thickness.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "common/test_support.h"
#include "mcad/thickness_dialog.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/settings.h"
#include "ui/shell/control_helpers.h"

namespace {

QStringList Items(const QComboBox* cb) {
  QStringList out;
  for (int i = 0; i < cb->count(); ++i) out << cb->itemText(i);
  return out;
}

bool IsRed(const QLineEdit* box) {
  return box->palette().color(QPalette::Text) == QColor(255, 0, 0);
}

class FrmThicknessTest : public ::testing::Test {
 protected:
  void SetUp() override { App().DecimalSign = QStringLiteral(","); }
  static void Store(const QString& key, const QString& value) {
    Doubles().settings->values[QStringLiteral("tavrix/Settings/") + key] = value;
  }
  static QString Stored(const QString& key) {
    return Doubles().settings->values.value(QStringLiteral("tavrix/Settings/") + key);
  }
  // The dialog as a thickness button opens it, before it shows.
  void Open(int element, const QString& current) {
    dialog = std::make_unique<frmThickness>();
    dialog->RegSect(QStringLiteral("Settings"));
    dialog->RegKey(QStringLiteral("Thicknesses") + QString::number(element));
    dialog->ThickIndex(element);
    dialog->txtThick->setText(current);
    Doubles().settings->writes.clear();
  }
  std::unique_ptr<frmThickness> dialog;
};

TEST_F(FrmThicknessTest, OpensInMmWithThePresetsOfTheElementAndItsHistory) {
  Store(QStringLiteral("LastThickness5"), QStringLiteral("0,035 0,018"));
  frmThickness d;
  EXPECT_EQ(d.windowTitle(), "Толщина");
  EXPECT_EQ(d.txtThick->text(), "1,500");
  d.RegSect(QStringLiteral("Settings"));
  d.RegKey(QStringLiteral("Thicknesses5"));
  d.ThickIndex(5);
  EXPECT_TRUE(d.optUnit[0]->isChecked());
  EXPECT_EQ(d.optUnit[1]->text(), "мкм");
  EXPECT_EQ(Items(d.cbThickDef), ThicknessPresets(5));
  EXPECT_EQ(Items(d.cbThick), (QStringList{"0,035", "0,018"}));
  // The newest entry is in the text box, and the history box keeps it.
  EXPECT_EQ(d.txtThick->text(), "0,035");
  EXPECT_EQ(d.cbThick->currentText(), "0,035");
  QString last;
  d.SelectLastThick(last);
  EXPECT_EQ(last, "0,035");
  // Picking an older entry takes it; a preset too.
  d.cbThick->setCurrentIndex(1);
  emit d.cbThick->activated(1);
  EXPECT_EQ(d.txtThick->text(), "0,018");
  d.cbThickDef->setCurrentIndex(3);
  emit d.cbThickDef->activated(3);
  EXPECT_EQ(d.txtThick->text(), "0,035");
  EXPECT_EQ(d.txtThick->toolTip(), "0,035");
  // Opening wrote nothing.
  EXPECT_TRUE(Doubles().settings->writes.isEmpty());

  frmThickness comps;
  comps.ThickIndex(15);
  EXPECT_EQ(comps.cbThickDef->count(), 0);
  QString none = QStringLiteral("x");
  comps.SelectLastThick(none);
  EXPECT_TRUE(none.isEmpty());
}

TEST_F(FrmThicknessTest, TypingShowsRedAndCopiesValidTextsToTheHistoryBox) {
  Open(0, QStringLiteral("1,500"));
  dialog->txtThick->setText(QStringLiteral("1.6"));
  EXPECT_EQ(dialog->txtThick->text(), "1,6");
  EXPECT_FALSE(IsRed(dialog->txtThick));
  EXPECT_EQ(dialog->cbThick->currentText(), "1,600");
  dialog->txtThick->setText(QStringLiteral("0"));
  EXPECT_TRUE(IsRed(dialog->txtThick));
  EXPECT_EQ(dialog->cbThick->currentText(), "1,600");
  EXPECT_EQ(dialog->txtThick->toolTip(), "0");
}

// What OK stores, per element and text: the thickness, its unit columns and the history, or
// nothing with the dialog left open.
TEST_F(FrmThicknessTest, OkStoresTheThicknessItsUnitsAndHistoryOrStaysOpen) {
  struct Case {
    int element;
    const char* text;
    const char* stored;  // nullptr: nothing
    const char* um;
  };
  const Case cases[] = {{0, "1,6", "1,600", "1600,0"},    {0, "0", nullptr, ""},
                        {18, "0", "0,000", "0,0"},        {5, "0,02 мм", nullptr, ""},
                        {17, "0,02 мм", "0,020", "20,0"}, {19, "-0,01", nullptr, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    SCOPED_TRACE(c.text);
    Elements().reset();
    Store(QStringLiteral("LastThickness") + QString::number(c.element), QStringLiteral("0,035"));
    Open(c.element, QStringLiteral("0,035"));
    dialog->txtThick->setText(QString::fromUtf8(c.text));
    QTest::mouseClick(dialog->cmdOk, Qt::LeftButton);
    const QString key = QStringLiteral("LastThickness") + QString::number(c.element);
    if (!c.stored) {
      EXPECT_EQ(dialog->result(), QDialog::Rejected);
      EXPECT_TRUE(Doubles().settings->writes.isEmpty());
      EXPECT_TRUE(Elements().ElemThickness[1][c.element].isEmpty());
      continue;
    }
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Elements().ElemThickness[1][c.element], c.stored);
    EXPECT_EQ(Elements().ElemThickness[0][c.element], c.um);
    EXPECT_FALSE(Elements().ElemThickness[4][c.element].isEmpty());
    EXPECT_EQ(Stored(key), QString::fromUtf8(c.stored) + QStringLiteral(" 0,035"));
  }
}

TEST_F(FrmThicknessTest, UnitClicksAreRememberedAndCancelWritesNothing) {
  Open(3, QStringLiteral("0,018"));
  dialog->optUnit[2]->click();
  EXPECT_EQ(Stored(QStringLiteral("Thicknesses3Unit")), "2");
  // The values stay in mm.
  EXPECT_EQ(dialog->cbThickDef->count(), 5);
  Doubles().settings->writes.clear();
  dialog->txtThick->setText(QStringLiteral("0,05"));
  QTest::mouseClick(dialog->btnCancel, Qt::LeftButton);
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_TRUE(Doubles().settings->writes.isEmpty());
  EXPECT_TRUE(Elements().ElemThickness[1][3].isEmpty());
}

TEST_F(FrmThicknessTest, TheOpenerShowsTheDialogModalWithTheButtonsValues) {
  Store(QStringLiteral("LastThickness0"), QStringLiteral("2,000"));
  ThicknessRequest r;
  r.RegSect = QStringLiteral("Settings");
  r.RegKey = QStringLiteral("Thicknesses0");
  r.ThickIndex = 0;
  r.txtThick = QStringLiteral("1,500");
  r.caption = QStringLiteral("Толщина основания печатной платы");
  r.left = 3000;
  r.top = 3000;
  QString title, text;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<frmThickness*>(QApplication::activeModalWidget());
    if (!d) {
      if (QWidget* w = QApplication::activeModalWidget()) w->close();
      return;
    }
    title = d->windowTitle();
    text = d->txtThick->text();
    d->txtThick->setText(QStringLiteral("1,6"));
    d->cmdOk->click();
  });
  ShowThicknessDialog(r);
  EXPECT_EQ(title, r.caption);
  EXPECT_EQ(text, "1,500");
  EXPECT_EQ(Elements().ElemThickness[1][0], "1,600");
  EXPECT_EQ(Stored(QStringLiteral("LastThickness0")), "1,600 2,000");
}

}  // namespace
