#include "library/model_library.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(ModelLibraryTest, McadIndexSetsMasksAndExtensions) {
  struct Case {
    const char* index;
    const char* asmMask;
    const char* partMask;
    const char* drawMask;
  } cases[] = {
      {"0", "*.iam", "*.ipt", "*.idw"},
      {"1", "*.CATProduct", "*.CATPart", "*.CATDrawing"},
      {"2", "*.sldasm", "*.sldprt", "*.slddrw"},
      {"3", "", "", ""},
      {"", "", "", ""},
  };
  ModelLibrary lib;
  for (const Case& c : cases) {
    lib.SetMcadMasks(c.index);
    EXPECT_EQ(lib.ModelAsmMask, c.asmMask) << c.index;
    EXPECT_EQ(lib.ModelPartMask, c.partMask) << c.index;
    EXPECT_EQ(lib.ModelDrawMask, c.drawMask) << c.index;
    EXPECT_EQ(lib.ModelAsmExt, QString(c.asmMask).mid(1)) << c.index;
    EXPECT_EQ(lib.ModelPartExt, QString(c.partMask).mid(1)) << c.index;
    EXPECT_EQ(lib.ModelDrawExt, QString(c.drawMask).mid(1)) << c.index;
  }
}

ModelLibraryRow Row(const QString& name, const QString& folder) {
  return {name,
          name + ".sldprt",
          "",
          name + ".sldprt",
          folder + "/" + name + ".sldprt",
          folder + "/" + name + ".sldprt",
          folder};
}

TEST(ModelLibraryTest, LookupsFollowEveryChangeOfTheTable) {
  ModelLibraryTable t;
  t.append(Row("R1", "/a"));
  t.append(Row("C1", "/a"));
  t.append(Row("r1", "/b"));
  EXPECT_EQ(t.RowsNamed("R1"), (std::vector<int>{0, 2}));
  EXPECT_EQ(t.FindFile("/A", "r1.SLDPRT"), 0);
  t.set(0, 0, "X");
  EXPECT_EQ(t.RowsNamed("r1"), (std::vector<int>{2}));
  t.setRow(1, Row("R1", "/c"));
  EXPECT_EQ(t.RowsNamed("R1"), (std::vector<int>{1, 2}));
  EXPECT_EQ(t.FindFile("/a", "C1.sldprt"), -1);
  // Reordered as the library window sorts it.
  auto& rows = t.edit();
  std::reverse(rows.begin(), rows.end());
  EXPECT_EQ(t.RowsNamed("R1"), (std::vector<int>{0, 1}));
  EXPECT_EQ(t.FindFile("/c", "R1.sldprt"), 1);
  t.clear();
  EXPECT_TRUE(t.RowsNamed("R1").empty());
}

}  // namespace
