// Components without a value through every link. A value is the text of a component's comment;
// boards that other tools write often leave it empty (a comment text of no characters) or have
// none at all (the comment switched off, only a designator text). Such a component gets no value
// note and no value text, and every other component gets its own: a new assembly with the 3D
// texts and the assembly drawing with the notes of both sides ends "Готово!" in each program.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <algorithm>
#include <string>
#include <tuple>

#include "common/test_support.h"
#include "ecad/altium/ad_test_support.h"
#include "mcad/export_road_host.h"
#include "mcad/stand_in_job_fixture.h"
#include "shell/elements.h"

namespace {

const char* const kSystemNames[] = {"Inventor", "CATIA", "SolidWorks"};
const char* const kChoiceNames[] = {"Values", "DesignatorsAndValues"};

QStringList Sorted(QStringList texts) {
  for (QString& t : texts) t = t.simplified();
  texts.sort();
  return texts;
}

class ValueNotes : public StandInJobTest,
                   public ::testing::WithParamInterface<std::tuple<int, int>> {
 protected:
  // The fixture's six components: C1 and C2 (bottom) with an empty comment text, BOOT without a
  // comment, R1, R2 and R3 (bottom) with their values; each its own type, so each its own group
  // of 3D texts.
  void LoadBoard() {
    FreshLoadState();
    ReadFixture(AltiumFixture(QStringLiteral("values_missing.PcbDoc")));
    ASSERT_EQ(Board().CompsTop.size(), 4u);
    ASSERT_EQ(Board().CompsBot.size(), 2u);
    Load().EcadFileName = QStringLiteral("values_missing.PcbDoc");
    Load().ElemChecked.fill(true);
    FillingArrays();
    FillLayerBodyNames();
    Elements().ElemThickness[1][0] = QStringLiteral("1.6");
    FillThicknessUnitsRow(Elements().ElemThickness, 0);
    Library().McadOutputFolder = dir.path();
  }

  // A new assembly of the board and its components with the 3D texts, and the assembly drawing
  // with the notes of both sides: values, or designators and values (two notes, one 3D text).
  void Export(int mcad, bool designators) {
    Start(mcad);
    const char* parts[] = {".ipt", ".CATPart", ".sldprt"};
    Doubles().dialogs->files = {dir.filePath(QStringLiteral("values_missing") + parts[mcad])};
    ExportChoices x = c;
    x.action = 2;
    x.gridOn = {};
    for (int i : {0, 15, 16}) x.gridOn[size_t(i)] = true;
    x.plateThick = QStringLiteral("1,6");
    x.attr3DExecOn = true;
    x.attr3DIndex = designators ? 2 : 1;
    x.attrPosition3D = x.attrPosition2D = QStringLiteral("0");
    x.drawAsseOn = true;
    x.drawAsseScale = QStringLiteral("1 : 1");
    x.tmplDrawAsse.clear();
    x.applyAttrIndex = designators ? 2 : 1;
    x.onActiveSheet = true;
    ASSERT_TRUE(ExportThroughJobWindow(x, &lbl1, &lbl2));
  }
};

TEST_P(ValueNotes, AComponentWithoutAValueGetsNoValueNoteAndTheOthersGetTheirs) {
  const auto [mcad, choice] = GetParam();
  ASSERT_NO_FATAL_FAILURE(LoadBoard());
  ASSERT_NO_FATAL_FAILURE(Export(mcad, choice == 1));
  const QStringList shown = ShownMessages();
  ASSERT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
  EXPECT_TRUE(shown[0].contains(QStringLiteral("Готово!"))) << shown[0].toStdString();

  const QStringList values = {"10k", "1k", "4.7k"};
  QStringList designators = {"BOOT", "C1", "C2", "R1", "R2", "R3"};
  EXPECT_EQ(Sorted(DrawingNotes()), choice == 0 ? values : Sorted(designators + values));

  // The 3D texts: a value, or a designator with its value where there is one.
  const QStringList texts = Sorted(AssemblyTexts());
  if (mcad == kMcadCatia) {
    EXPECT_TRUE(texts.isEmpty());
  } else if (choice == 0) {
    EXPECT_EQ(texts, values);
  } else {
    ASSERT_EQ(texts.size(), 6) << texts.join('|').toStdString();
    for (const char* alone : {"BOOT", "C1", "C2"}) EXPECT_TRUE(texts.contains(alone)) << alone;
    for (const char* value : {"10k", "4.7k", "1k"})
      EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                              [&](const QString& t) { return t.endsWith(value); }),
                1)
          << value;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLink, ValueNotes,
                         ::testing::Combine(::testing::Values(kMcadSolidWorks, kMcadInventor,
                                                              kMcadCatia),
                                            ::testing::Values(0, 1)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                           return std::string(kSystemNames[std::get<0>(info.param)]) +
                                  kChoiceNames[std::get<1>(info.param)];
                         });

}  // namespace
