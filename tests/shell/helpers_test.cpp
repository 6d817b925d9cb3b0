#include <gtest/gtest.h>

#include <cmath>

#include "common/test_support.h"
#include "shell/clipboard.h"
#include "shell/segments.h"

namespace {

TEST(SegmentsTest, DistanceIsEuclidean) {
  EXPECT_DOUBLE_EQ(Distance(0, 0, 3, 4), 5);
  EXPECT_DOUBLE_EQ(Distance(1, 1, 1, 1), 0);
  EXPECT_DOUBLE_EQ(Distance(-1, 2, 2, -2), 5);
}

TEST(SegmentsTest, BoundsOfRoundedEndPoints) {
  double minX = 9, minY = 9, maxX = 9, maxY = 9;
  SegmentsBounds({}, minX, minY, maxX, maxY);
  EXPECT_EQ(std::vector<double>({minX, minY, maxX, maxY}), std::vector<double>({0, 0, 0, 0}));
  SegmentsBounds({{3, 4, 1, 2}}, minX, minY, maxX, maxY);
  EXPECT_EQ(std::vector<double>({minX, minY, maxX, maxY}), std::vector<double>({1, 2, 3, 4}));
  SegmentsBounds({{1.00004, 5, 2, 6}, {1.5, 4.99994, 2.00006, 6.00004}}, minX, minY, maxX, maxY);
  EXPECT_DOUBLE_EQ(minX, 1);
  EXPECT_DOUBLE_EQ(minY, 4.9999);
  EXPECT_DOUBLE_EQ(maxX, 2.0001);
  EXPECT_DOUBLE_EQ(maxY, 6);
  // A later segment entirely inside the first changes nothing; one outside widens both ways.
  SegmentsBounds({{5, 5, 6, 6}, {5.5, 5.5, 5.6, 5.6}, {-1, 7, 0, 8}}, minX, minY, maxX, maxY);
  EXPECT_EQ(std::vector<double>({minX, minY, maxX, maxY}), std::vector<double>({-1, 5, 6, 8}));
}

TEST(ClipboardTest, ReportsWhetherTheTextReadsBack) {
  EXPECT_TRUE(CopyToClipboard("R1, R2"));
  EXPECT_EQ(Doubles().clipboard->text, "R1, R2");
  Doubles().clipboard->refuse = true;
  EXPECT_FALSE(CopyToClipboard("C1"));
}

}  // namespace
