// The export dialog's stored options: defaults, validation and fall-backs of every key.

#include "mcad/export_options.h"

#include <gtest/gtest.h>

#include "common/test_support.h"
#include "mcad/mcad_fixture.h"

namespace {

class ExportOptionsTest : public McadTest {
 protected:
  void Store(const QString& key, const QString& value) {
    Doubles().settings->values[QStringLiteral("tavrix/Settings/") + key] = value;
  }
  ExecOptions Read() {
    ExecOptions o;
    GetSettingRegistry(o);
    return o;
  }
};

TEST_F(ExportOptionsTest, AnEmptyStoreGivesEveryDefaultAndWritesNothing) {
  Load().ElemChecked.fill(true);
  const ExecOptions o = Read();
  EXPECT_EQ(o.WhatToDo, "0");
  EXPECT_EQ(o.AttrPosition3D, "0");
  EXPECT_EQ(o.AttrPosition2D, "0");
  EXPECT_FALSE(o.FixComponents);
  EXPECT_FALSE(o.ElemTopOneFile);
  EXPECT_FALSE(o.ElemBotOneFile);
  EXPECT_FALSE(o.CopperOneFile);
  EXPECT_FALSE(o.AttrExec3D);
  EXPECT_EQ(o.AttrPlace3D, "0");
  EXPECT_FALSE(o.AttrRelatively3D);
  EXPECT_EQ(o.FontSizeMax3D, "5,00");
  EXPECT_EQ(o.FontSizeMin3D, "1,00");
  EXPECT_EQ(o.DrawFontSizeLast, "2,5");
  EXPECT_DOUBLE_EQ(o.AttrCoefficient3D, 0.5);
  EXPECT_EQ(o.AttrColor3D, 0);
  EXPECT_FALSE(o.CreateDrawingPlate);
  EXPECT_FALSE(o.CreateDrawingAssebmbly);
  EXPECT_EQ(o.DrawPlateScaleLast, "1 : 1");
  EXPECT_EQ(o.DrawAsseScaleLast, "1 : 1");
  EXPECT_FALSE(o.ExecAttrInSideView);
  EXPECT_EQ(o.AttrNamesToDraw, "0");
  EXPECT_EQ(o.AttrToDrawFromLayer, "0");
  EXPECT_FALSE(o.ExecOnlyAttributes);
  EXPECT_FALSE(o.ExecCreateMountingViews);
  EXPECT_TRUE(o.ExecOnActiveSheet);
  EXPECT_FALSE(o.ExecOnAddedSheet);
  EXPECT_FALSE(o.ExecOnlyMissingViews);
  EXPECT_FALSE(o.ExecReplaceMountingViews);
  EXPECT_TRUE(o.ExecReplaceAllMountingViews);
  EXPECT_FALSE(o.ExecReplaceSelectedMountingViews);
  for (int i = 0; i < kElementCount; ++i) EXPECT_FALSE(Load().ElemChecked[i]) << i;
  EXPECT_TRUE(Doubles().settings->writes.isEmpty());
}

struct TextCase {
  const char* key;
  const char* stored;
  const char* expected;
};

QString TextField(const ExecOptions& o, const QString& key) {
  if (key == "WhatToDo") return o.WhatToDo;
  if (key == "3DFontSizeMax") return o.FontSizeMax3D;
  if (key == "3DFontSizeMin") return o.FontSizeMin3D;
  if (key == "DrawFontSizeLast") return o.DrawFontSizeLast;
  if (key == "DrawPlateScaleLast") return o.DrawPlateScaleLast;
  if (key == "DrawAsseScaleLast") return o.DrawAsseScaleLast;
  if (key == "AttrNamesToDraw") return o.AttrNamesToDraw;
  if (key == "AttrToDrawFromLayer") return o.AttrToDrawFromLayer;
  if (key == "3DAttrPosition") return o.AttrPosition3D;
  return QStringLiteral("?");
}

TEST_F(ExportOptionsTest, TextKeysKeepValidValuesAndFallBackOtherwise) {
  const TextCase cases[] = {
      {"WhatToDo", "6", "6"},
      {"WhatToDo", "7", "0"},
      {"WhatToDo", "", "0"},
      {"WhatToDo", "12", "0"},
      {"3DFontSizeMax", "0", "5,00"},
      {"3DFontSizeMax", "-2", "5,00"},
      {"3DFontSizeMax", "abc", "5,00"},
      {"3DFontSizeMax", "7,5", "7,5"},
      {"3DFontSizeMax", "7.5", "7.5"},
      {"3DFontSizeMin", "0", "1,00"},
      {"3DFontSizeMin", "0.8", "0.8"},
      {"DrawFontSizeLast", "", "2,5"},
      {"DrawFontSizeLast", "3,5", "3,5"},
      {"DrawPlateScaleLast", "1:1", "1 : 1"},
      {"DrawPlateScaleLast", "20 : 1", "1 : 1"},
      {"DrawPlateScaleLast", "2,5 : 1", "2,5 : 1"},
      {"DrawAsseScaleLast", "10 : 1", "10 : 1"},
      {"AttrNamesToDraw", "4", "0"},
      {"AttrNamesToDraw", "3", "3"},
      {"AttrToDrawFromLayer", "5", "1"},
      {"AttrToDrawFromLayer", "0", "0"},
      {"3DAttrPosition", "2", "2"},
  };
  for (const TextCase& t : cases) {
    Doubles().settings->values.clear();
    Store(QString::fromUtf8(t.key), QString::fromUtf8(t.stored));
    EXPECT_EQ(TextField(Read(), QString::fromUtf8(t.key)), QString::fromUtf8(t.expected))
        << t.key << " " << t.stored;
  }
}

TEST_F(ExportOptionsTest, YesNoKeysFollowTheirReadingRule) {
  // Anything but "0" is on for FixComponents; only "1" is on for the one-file keys.
  for (const char* stored : {"1", "да", "2", ""}) {
    Store(QStringLiteral("FixComponents"), QString::fromUtf8(stored));
    Store(QStringLiteral("ElemTopOneFile"), QString::fromUtf8(stored));
    Store(QStringLiteral("ElemChecked7"), QString::fromUtf8(stored));
    const ExecOptions o = Read();
    const bool one = QString::fromUtf8(stored) == "1";
    EXPECT_TRUE(o.FixComponents) << stored;
    EXPECT_EQ(o.ElemTopOneFile, one) << stored;
    EXPECT_EQ(Load().ElemChecked[7], one) << stored;
  }
  Store(QStringLiteral("FixComponents"), QStringLiteral("0"));
  Store(QStringLiteral("ExecReplaceAllMountingViews"), QStringLiteral("0"));
  Store(QStringLiteral("ExecOnActiveSheet"), QStringLiteral("x"));
  const ExecOptions o = Read();
  EXPECT_FALSE(o.FixComponents);
  EXPECT_FALSE(o.ExecReplaceAllMountingViews);
  EXPECT_TRUE(o.ExecOnActiveSheet);
}

TEST_F(ExportOptionsTest, CoefficientAndColourAcceptEitherDecimalSignAndFallBack) {
  struct Case {
    const char* sign;
    const char* stored;
    double expected;
  };
  const Case cases[] = {{",", "2", 0.5},   {",", "0,05", 0.5}, {",", "1,5", 1.5},
                        {",", "0.1", 0.1}, {",", "abc", 0.5},  {".", "1,2", 1.2},
                        {".", "0.3", 0.3}, {".", "1.51", 0.5}};
  for (const Case& t : cases) {
    App().DecimalSign = QString::fromUtf8(t.sign);
    Store(QStringLiteral("3DAttrCoefficient"), QString::fromUtf8(t.stored));
    EXPECT_DOUBLE_EQ(Read().AttrCoefficient3D, t.expected) << t.sign << " " << t.stored;
  }
  Store(QStringLiteral("3DAttrColor"), QStringLiteral("16711680"));
  EXPECT_EQ(Read().AttrColor3D, 16711680);
  Store(QStringLiteral("3DAttrColor"), QStringLiteral("красный"));
  EXPECT_EQ(Read().AttrColor3D, 0);
}

TEST_F(ExportOptionsTest, ListsOfScalesAndFontHeightsFollowTheLocale) {
  EXPECT_EQ(DrawingScales().size(), 8);
  EXPECT_EQ(DrawingScales().back(), "10 : 1");
  App().DecimalSign = QStringLiteral(",");
  const QStringList comma = FontSizeItems();
  ASSERT_EQ(comma.size(), 14);
  EXPECT_EQ(comma.front(), "10,0");
  EXPECT_EQ(comma[1], "7,5");
  EXPECT_EQ(comma.back(), "1,0");
  App().DecimalSign = QStringLiteral(".");
  EXPECT_EQ(FontSizeItems()[5], "2.2");
}

TEST_F(ExportOptionsTest, MaxCompHeightTakesTheTallestBodyAndRaisesTheDepthBelow) {
  double below = 0.2;
  EXPECT_EQ(MaxCompHeight({}, 1.5, below), 0);
  auto a = Comp(QStringLiteral("R1"), QString(), 0.5);
  a->SetHeight(2);
  a->HeightTotal = 5;  // 3 mm below the top surface: 1 mm under the board of 1.5 mm
  auto b = Comp(QStringLiteral("R2"));
  b->SetHeight(2.2);
  b->HeightTotal = 2.2;
  EXPECT_DOUBLE_EQ(MaxCompHeight({a, nullptr, b}, 1.5, below), 2.5);
  EXPECT_DOUBLE_EQ(below, 1.0);
  below = 4;
  MaxCompHeight({a, b}, 1.5, below);
  EXPECT_DOUBLE_EQ(below, 4);
}

}  // namespace
