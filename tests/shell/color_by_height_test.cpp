#include "shell/color_by_height.h"

#include <gtest/gtest.h>

#include "common/test_support.h"
#include "shell/settings.h"

namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

Rgb ColorAt(double height, int scheme) {
  Settings().ColorSchema = scheme;
  quint8 r = 1, g = 2, b = 3;
  const qint32 value = ColorByHeight(height, r, g, b);
  EXPECT_EQ(value, r + 256 * g + 65536 * b);
  return {r, g, b};
}

class ColorByHeightTest : public ::testing::Test {
 protected:
};

TEST_F(ColorByHeightTest, HeightsRoundToWholeMillimetresHalvesToEven) {
  const Rgb red{255, 0, 0};
  const Rgb blue{0, 0, 255};
  struct Case {
    double height;
    double asMm;  // 0 red, 36 blue, else the colour of that millimetre
  } cases[] = {
      {0, 0},        {0.3, 0},   {0.5, 0},    {0.6, 1},    {-3, 3},
      {1.5, 2},      {2.5, 2},   {1.4996, 2}, {1.4994, 1}, {35.4, 35},
      {35.4996, 36}, {35.5, 36}, {1000, 36},  {-0.5, 0},   {-36.2, 36},
  };
  for (int scheme = 1; scheme <= 6; ++scheme) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "scheme " << scheme << " height " << c.height);
      const Rgb got = ColorAt(c.height, scheme);
      if (c.asMm == 0)
        EXPECT_EQ(got, red);
      else if (c.asMm == 36)
        EXPECT_EQ(got, blue);
      else
        EXPECT_EQ(got, ColorAt(c.asMm, scheme));
    }
  }
  Settings().ColorSchema = 2;
  quint8 r, g, b;
  EXPECT_EQ(ColorByHeight(0, r, g, b), 255);
  EXPECT_EQ(ColorByHeight(36, r, g, b), 16711680);
}

TEST_F(ColorByHeightTest, EachSchemeHasItsTableColours) {
  struct Case {
    int scheme;
    double mm;
    Rgb rgb;
  } cases[] = {
      {1, 1, {217, 217, 217}}, {1, 18, {130, 130, 130}}, {1, 35, {43, 43, 43}},
      {2, 1, {41, 41, 41}},    {2, 18, {128, 128, 128}}, {2, 35, {214, 214, 214}},
      {3, 1, {177, 193, 252}}, {3, 17, {20, 69, 245}},   {3, 35, {3, 20, 78}},
      {4, 1, {3, 20, 78}},     {4, 19, {20, 69, 245}},   {4, 35, {177, 193, 252}},
      {5, 1, {228, 176, 252}}, {5, 24, {130, 7, 187}},   {5, 35, {55, 3, 79}},
      {6, 1, {55, 3, 79}},     {6, 12, {130, 7, 187}},   {6, 35, {228, 176, 252}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scheme " << c.scheme << " at " << c.mm);
    EXPECT_EQ(ColorAt(c.mm, c.scheme), c.rgb);
  }
}

TEST_F(ColorByHeightTest, ReversedSchemesReadTheirPairFromTheOtherEnd) {
  for (int n = 1; n <= 35; ++n) {
    EXPECT_EQ(ColorAt(n, 4), ColorAt(36 - n, 3)) << n;
    EXPECT_EQ(ColorAt(n, 6), ColorAt(36 - n, 5)) << n;
    const Rgb grey = ColorAt(n, 1);
    EXPECT_TRUE(grey.r == grey.g && grey.g == grey.b) << n;
  }
  // Greys darken with height in scheme 1 and lighten in scheme 2.
  for (int n = 2; n <= 35; ++n) {
    EXPECT_LT(ColorAt(n, 1).r, ColorAt(n - 1, 1).r) << n;
    EXPECT_GT(ColorAt(n, 2).r, ColorAt(n - 1, 2).r) << n;
  }
}

TEST_F(ColorByHeightTest, SchemeZeroIsSchemeOneAndUnknownSchemesKeepTheCallersBytes) {
  EXPECT_EQ(ColorAt(7, 0), ColorAt(7, 1));
  Settings().ColorSchema = 7;
  quint8 r = 10, g = 20, b = 30;
  EXPECT_EQ(ColorByHeight(7, r, g, b), 10 + 256 * 20 + 65536 * 30);
  EXPECT_EQ((Rgb{r, g, b}), (Rgb{10, 20, 30}));
  // Red and blue apply in every scheme, also an unknown one.
  EXPECT_EQ(ColorByHeight(0.2, r, g, b), 255);
  EXPECT_EQ(ColorByHeight(40, r, g, b), 16711680);
}

}  // namespace
