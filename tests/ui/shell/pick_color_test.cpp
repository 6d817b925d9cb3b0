#include "ui/shell/pick_color.h"

#include <gtest/gtest.h>

#include "common/test_support.h"

namespace {

TEST(PickColorTest, OpensOnBlueForTheDefaultAndGivesMinusOneOnCancel) {
  auto* d = Doubles().dialogs;
  d->colors = {std::nullopt, 255};
  EXPECT_EQ(PickColor(-1, nullptr), -1);
  EXPECT_EQ(PickColor(65280, nullptr), 255);
  EXPECT_EQ(d->colorInitials, QVector<int>({0xFF0000, 65280}));
}

TEST(PickColorTest, CancelKeepsTheOldColourOrMeansColourByHeightForComponents) {
  const CheckBoxColorChoice kept = DecideCheckBoxColor(-1, 5, 255);
  EXPECT_EQ(kept.color, 255);
  EXPECT_FALSE(kept.systemColors);
  EXPECT_FALSE(kept.setChanged);
  for (int i : {15, 16}) {
    const CheckBoxColorChoice byHeight = DecideCheckBoxColor(-1, i, 255);
    EXPECT_EQ(byHeight.color, -1);
    EXPECT_TRUE(byHeight.systemColors);
    EXPECT_FALSE(byHeight.setChanged);
  }
  const CheckBoxColorChoice picked = DecideCheckBoxColor(65280, 15, 255);
  EXPECT_EQ(picked.color, 65280);
  EXPECT_TRUE(picked.setChanged);
  EXPECT_TRUE(picked.changed);
  EXPECT_FALSE(DecideCheckBoxColor(255, 5, 255).changed);
}

}  // namespace
