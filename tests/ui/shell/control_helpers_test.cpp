#include "ui/shell/control_helpers.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "common/test_support.h"
#include "shell/app_state.h"
#include "shell/settings.h"

namespace {

class ControlHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override { App().DecimalSign = ","; }
  static QColor TextColor(const QLineEdit& box) { return box.palette().color(QPalette::Text); }
};

TEST_F(ControlHelpersTest, NumericBoxTurnsRedWhenInvalidAndKeepsTheCaret) {
  QLineEdit box;
  box.setObjectName("txtHeight");
  box.setText("12.5");
  box.setCursorPosition(3);
  CheckNumberTextBox(&box);
  EXPECT_EQ(box.text(), "12,5");
  EXPECT_EQ(box.cursorPosition(), 3);
  EXPECT_EQ(TextColor(box), QColor(Qt::black));
  box.setText("0");
  CheckNumberTextBox(&box);
  EXPECT_EQ(TextColor(box), QColor(255, 0, 0));
  box.setObjectName("txtOffset");
  box.setText("-2,5");
  CheckNumberTextBox(&box);
  EXPECT_EQ(TextColor(box), QColor(Qt::black));
}

TEST_F(ControlHelpersTest, FormatsOnFocusOutAndSelectsAllOnFocusIn) {
  QLineEdit box;
  box.setText("  ");
  FormatTextBox(&box, "0.000");
  EXPECT_EQ(box.text(), "0,000");
  box.setText("1.5");
  FormatTextBox(&box, "0.00");
  EXPECT_EQ(box.text(), "1,50");
  SelectAllText(&box);
  EXPECT_EQ(box.selectedText(), "1,50");
}

TEST_F(ControlHelpersTest, ColourButtonShowsThePickedColourAndSpringsBack) {
  QCheckBox box;
  box.setChecked(true);
  Doubles().dialogs->colors = {255};
  int color = 65280;
  bool changed = false;
  PickCheckBoxColor(&box, 5, color, 65280, changed);
  EXPECT_FALSE(box.isChecked());
  EXPECT_EQ(color, 255);
  EXPECT_TRUE(changed);
  EXPECT_EQ(box.palette().color(QPalette::ButtonText), QColor(255, 0, 0));
  // Unchecked: the re-entered handler does nothing.
  PickCheckBoxColor(&box, 5, color, 65280, changed);
  EXPECT_EQ(Doubles().dialogs->colorInitials.size(), 1);
}

TEST_F(ControlHelpersTest, CancelledColourDialogKeepsTheOldColourOrColoursByHeight) {
  QCheckBox box;
  int color = 0;
  bool changed = true;
  box.setChecked(true);
  Doubles().dialogs->colors = {std::nullopt, std::nullopt};
  PickCheckBoxColor(&box, 5, color, 16711680, changed);
  EXPECT_EQ(color, 16711680);
  EXPECT_TRUE(changed);  // left as it was
  box.setChecked(true);
  PickCheckBoxColor(&box, 15, color, 255, changed);
  EXPECT_EQ(color, -1);
  EXPECT_FALSE(box.isChecked());
  EXPECT_EQ(Doubles().dialogs->colorInitials, QVector<int>({16711680, 255}));
}

TEST_F(ControlHelpersTest, SelectsTheLastMcadOptionWhenEnabled) {
  {
    QRadioButton ai, ca, sw;
    Settings().McadIndex = "2";
    SelectLastMCADOption({&ai, &ca, &sw});
    EXPECT_TRUE(sw.isChecked());
  }
  {
    QRadioButton ai, ca, sw;
    sw.setEnabled(false);
    SelectLastMCADOption({&ai, &ca, &sw});
    EXPECT_FALSE(sw.isChecked());
  }
  {
    QRadioButton ai, ca, sw;
    Settings().McadIndex = "5";  // no button for it
    SelectLastMCADOption({&ai, &ca, &sw});
    EXPECT_FALSE(ai.isChecked() || ca.isChecked() || sw.isChecked());
  }
}

}  // namespace

namespace {

// Two check boxes wired as the export dialog wires its pair: each click runs SaveOptionIndex.
struct OptionPair {
  QCheckBox box0, box1;
  bool loading = false;
  QString value = "0";
  OptionPair() {
    QObject::connect(&box0, &QCheckBox::toggled, [this] {
      SaveOptionIndex(&box0, 0, &box1, loading, "ComponentsPlaceOn", value);
    });
    QObject::connect(&box1, &QCheckBox::toggled, [this] {
      SaveOptionIndex(&box1, 1, &box0, loading, "ComponentsPlaceOn", value);
    });
  }
};

TEST(SaveOptionIndexTest, ActsAsAPairOfOptionButtonsAndStoresTheChoice) {
  OptionPair p;
  p.box0.setChecked(true);
  EXPECT_EQ(p.value, "0");
  p.box1.click();
  EXPECT_TRUE(p.box1.isChecked());
  EXPECT_FALSE(p.box0.isChecked());
  EXPECT_EQ(p.value, "1");
  EXPECT_EQ(Doubles().settings->values["tavrix/Settings/ComponentsPlaceOn"], "1");
  // Clicking the checked box leaves it checked and stores its index again.
  Doubles().settings->writes.clear();
  p.box1.click();
  EXPECT_TRUE(p.box1.isChecked());
  EXPECT_FALSE(p.box0.isChecked());
  ASSERT_EQ(Doubles().settings->writes.size(), 1);
  EXPECT_EQ(Doubles().settings->writes[0].second, "1");
}

TEST(SaveOptionIndexTest, StoresNothingWhileTheDialogIsLoading) {
  OptionPair p;
  p.loading = true;
  p.box1.click();
  EXPECT_TRUE(p.box1.isChecked());
  EXPECT_EQ(p.value, "0");
  EXPECT_TRUE(Doubles().settings->writes.isEmpty());
}

}  // namespace
