#include "ui/shell/combo_box_change.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>

#include "common/test_support.h"

namespace {

QStringList Items(const QComboBox& cb) {
  QStringList out;
  for (int i = 0; i < cb.count(); ++i) out << cb.itemText(i);
  return out;
}

// The list refills around the text being typed; a form's start-up clears it. Refilling is no
// change of the text the form would handle.
TEST(ComboBoxChangeTest, RefillKeepsTheTypedTextUnlessAFormStarts) {
  Doubles().settings->values[QStringLiteral("tavrix/Settings/LastThickness1")] =
      QStringLiteral("1,5 0,8");
  QComboBox cb;
  cb.setEditable(true);
  clsComboBoxChange& o = oComboBoxChange();
  o.ComboBoxItemsAdd(&cb, QStringLiteral("tavrix"), QStringLiteral("Settings"),
                     QStringLiteral("LastThickness1"), false, true);
  EXPECT_EQ(Items(cb), (QStringList{"1,5", "0,8"}));
  EXPECT_EQ(cb.currentText(), QString());

  cb.lineEdit()->setText(QStringLiteral("2,0"));
  cb.lineEdit()->setCursorPosition(1);
  QSignalSpy edits(&cb, &QComboBox::editTextChanged);
  o.ComboBoxTextChange(&cb, QStringLiteral("0,8"), false, QStringLiteral("tavrix"),
                       QStringLiteral("Settings"), QStringLiteral("LastThickness1"), false, true);
  EXPECT_EQ(Items(cb), (QStringList{"0,8", "1,5"}));
  EXPECT_EQ(cb.currentText(), QStringLiteral("2,0"));
  EXPECT_EQ(cb.lineEdit()->cursorPosition(), 1);
  EXPECT_EQ(edits.count(), 0);
  EXPECT_EQ(Doubles().settings->values.value(QStringLiteral("tavrix/Settings/LastThickness1")),
            QStringLiteral("0,8 1,5"));

  o.ComboBoxTextChange(&cb, QStringLiteral("3"), true, QStringLiteral("tavrix"),
                       QStringLiteral("Settings"), QStringLiteral("LastThickness1"), false, true);
  EXPECT_EQ(Items(cb), (QStringList{"3", "0,8", "1,5"}));
  EXPECT_EQ(cb.currentText(), QString());
  EXPECT_EQ(Doubles().settings->values.value(QStringLiteral("tavrix/Settings/LastThickness1")),
            QStringLiteral("0,8 1,5"));
}

}  // namespace
