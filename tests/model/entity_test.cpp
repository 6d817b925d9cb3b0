#include "model/entity.h"

#include <gtest/gtest.h>

#include <stdexcept>

class EntityTest : public ::testing::Test {
 protected:
  void SetUp() override { ObjectIds().reset(); }
};

TEST_F(EntityTest, TakesIdentifiersFromOneRunningCounter) {
  clsEntity a;
  clsEntity b;
  EXPECT_EQ(a.ItemId, "0");
  EXPECT_EQ(b.ItemId, "1");
  EXPECT_EQ(NextObjectID(), "2");
  ObjectIds().reset();
  EXPECT_EQ(clsEntity().ItemId, "0");
}

TEST_F(EntityTest, CounterRefusesToPassTheLargest32BitValue) {
  ObjectIds().ObjectIdCounter = 2147483646;
  EXPECT_EQ(NextObjectID(), "2147483646");
  EXPECT_THROW(NextObjectID(), std::overflow_error);
}

TEST_F(EntityTest, StartsWithTheCreationDefaults) {
  clsEntity e;
  EXPECT_TRUE(e.Checked);
  EXPECT_EQ(e.TagLong, -1);
  EXPECT_EQ(e.LoopNumber, 0);
  EXPECT_EQ(e.EndStyle, clsEntity::END_ROUND);
  EXPECT_EQ(e.HoleDiam, 0);
  EXPECT_FALSE(e.IsCrcleOutline);
  EXPECT_EQ(e.LineWidth(), 0);
  EXPECT_FALSE(e.IsLine() || e.IsArc() || e.IsCircle() || e.IsText());
}
