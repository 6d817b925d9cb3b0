#include "mcad/element_captions.h"

#include <gtest/gtest.h>

#include "mcad/mcad_fixture.h"

namespace {

class ElementCaptionsTest : public McadTest {};

TEST_F(ElementCaptionsTest, CaptionNamesTheElementWhoseThicknessIsRead) {
  for (int i = 0; i < 20; ++i)
    Elements().ElemThickness[1][size_t(i)] = QString("%1,5").arg(i);  // either sign is read
  struct Case {
    const char* caption;
    double mm;
  } cases[] = {
      {"Top КПК", 1.5},
      {"top кпк", 1.5},
      {"Bottom КППО", 4.5},
      {"Top проводники", 5.5},
      {"Bottom заливки", 8.5},
      {"BOTTOM заливки", 0},
      {"Top Заливка", 7.5},
      {"Bottom полигоны", 10.5},
      {"Top маски", 11.5},
      {"Bottom маска", 12.5},
      {"Top маркировка", 13.5},
      {"Bottom маркировки", 14.5},
      {"Top компоненты", 0},
      {"КПК", 0},
      {"", 0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(LayerValueByName(Elements().ElemThickness, QString::fromUtf8(c.caption)), c.mm)
        << c.caption;
}

TEST_F(ElementCaptionsTest, CopperCountsOnlyElementsOneToTen) {
  std::array<bool, 20> on{};
  on[11] = on[12] = on[13] = on[14] = on[0] = on[15] = true;
  EXPECT_FALSE(AnyCopperElement(on, true));
  for (int copper : {1, 10}) {
    std::array<bool, 20> one{};
    one[size_t(copper)] = true;
    EXPECT_TRUE(AnyCopperElement(one, true)) << copper;
    EXPECT_FALSE(AnyCopperElement(one, false)) << copper;
  }
}

}  // namespace
