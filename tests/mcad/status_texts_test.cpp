#include "mcad/status_texts.h"

#include <gtest/gtest.h>

namespace {

TEST(SideTextTest, TopInAnyCaseBottomOnlyAsWritten) {
  struct Case {
    const char* text;
    bool top, bottom;
  } cases[] = {{"Top", true, false},        {"TOP маска", true, false}, {"stop", true, false},
               {"Bottom КПК", false, true}, {"bottom", false, false},   {"BOTTOM", false, false},
               {"TopBottom", true, true},   {"", false, false},         {"Inner1", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsTopText(QString::fromUtf8(c.text)), c.top);
    EXPECT_EQ(IsBottomText(QString::fromUtf8(c.text)), c.bottom);
  }
}

}  // namespace
