// The export's summary phrases per action, the template rules and the attribute option texts,
// without a window.

#include "mcad/exec_summary.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/test_support.h"
#include "mcad/attr_text_options.h"
#include "mcad/exec_dialog.h"
#include "mcad/mcad_templates.h"
#include "shell/app_state.h"
#include "shell/elements.h"

namespace {

ComponentsSummaryInput BothSides() {
  ComponentsSummaryInput in;
  in.padThickTop = QStringLiteral("35");
  in.padThickBot = QStringLiteral("18");
  in.topOn = in.botOn = true;
  in.topCaption = QStringLiteral("TComp");
  in.botCaption = QStringLiteral("BComp");
  in.topCount = QStringLiteral("12/14");
  in.botCount = QStringLiteral("3");
  return in;
}

TEST(ExecSummaryText, ComponentsPhraseBySideAndPlacement) {
  ComponentsSummaryInput in = BothSides();
  in.placeOnPads = true;
  EXPECT_EQ(ComponentsSummaryText(in), "TComp 12 шт. смещ. 35 мкм + BComp 3 шт. смещ. 18 мкм");
  in.placeOnBase = true;
  EXPECT_EQ(ComponentsSummaryText(in), "TComp 12 шт. без смещ. + BComp 3 шт. без смещ.");
  in.placeOnBase = in.placeOnPads = false;
  in.topOn = false;
  EXPECT_EQ(ComponentsSummaryText(in), "BComp 3 шт. ");
  in.botOn = false;
  EXPECT_EQ(ComponentsSummaryText(in), "");
  // The count is the label's text up to "/", the whole text when "/" is first or missing.
  EXPECT_EQ(CountBeforeSlash("12/14"), "12");
  EXPECT_EQ(CountBeforeSlash("/14"), "/14");
  EXPECT_EQ(CountBeforeSlash("7"), "7");
}

TEST(ExecSummaryText, GrowingActions) {
  GrowingSummaryInput base;
  base.plateThickCaption = QStringLiteral("1,500 мм");
  base.rowCaption[5] = QStringLiteral("TWire");
  base.rowCaption[17] = QStringLiteral("PHoles");
  base.attr3DText = QStringLiteral("БПО и Value");
  struct Case {
    int action;
    std::vector<int> rows;
    bool comps;
    bool attrs;
    const char* text;
  };
  const Case cases[] = {
      {0, {}, false, false, "Вырастить с нова\n?"},
      {0,
       {0, 5},
       false,
       false,
       "Вырастить с нова\nОснование печатной платы толщиной 1,500 мм\n, TWire"},
      {0, {5, 17}, true, true, "Вырастить с нова\nTWire, PHoles\nTComp 2 шт. , БПО и Value"},
      {1, {}, true, true, "Довырастить в активной детали\nTComp 2 шт. , БПО и Value"},
      {2,
       {0, 5},
       true,
       false,
       "Создать новую сборку\n((Основание печатной платы толщиной 1,500 мм)\n, TWire) + TComp 2 "
       "шт. "},
      {2, {}, false, true, "Создать новую сборку\nБПО и Value"},
      {2, {5}, false, true, "Создать новую сборку\nTWire + БПО и Value"},
      // No action chosen: no head.
      {-1, {5}, true, false, "(TWire) + TComp 2 шт. "},
      {-1, {}, false, false, "?"},
  };
  for (const Case& c : cases) {
    GrowingSummaryInput in = base;
    in.action = c.action;
    if (c.action >= 0) in.actionCaption = ActionCaption(c.action);
    for (int i : c.rows) in.rowOn[static_cast<size_t>(i)] = true;
    // Rows 15 and 16 speak only through the components phrase.
    in.rowOn[15] = true;
    if (c.comps) in.componentsPhrase = QStringLiteral("TComp 2 шт. ");
    in.attr3DOn = c.attrs;
    EXPECT_EQ(GrowingSummary(in), QString::fromUtf8(c.text)) << c.action;
  }
}

TEST(ExecSummaryText, ComponentActionsNotesAndMountingViews) {
  EXPECT_EQ(AssemblySummary(ActionCaption(3), QStringLiteral("TComp 2 шт. без смещ.")),
            "Заменить компоненты в активной сборке\nTComp 2 шт. без смещ.");
  EXPECT_EQ(AssemblySummary(ActionCaption(4), QString()),
            "Добавить компоненты в активную сборку\n?");

  DrawViewSummaryInput notes;
  notes.actionCaption = QStringLiteral("Нанести\nна вид чертежа\nValue");
  notes.side = QStringLiteral("Bottom");
  notes.fontSize = QStringLiteral("2,5");
  notes.count = 4;
  notes.refDesList = QStringLiteral("C1-C3,R5");
  notes.refDesDelCaption =
      QStringLiteral("Считать из буфера обмена БПО и\nудалить их из выделенного эскиза");
  EXPECT_EQ(DrawViewSummary(notes), "?");
  notes.refDesDel = true;
  EXPECT_EQ(DrawViewSummary(notes),
            "Считать из буфера обмена БПО и удалить их из выделенного эскиза");
  notes.fromLayer = true;
  EXPECT_EQ(DrawViewSummary(notes),
            "Нанести на вид чертежа Value со слоя Bottom\n высотой 2,5 мм в количестве 4 шт.\n"
            "(C1-C3,R5)");
  notes.inSideView = true;
  EXPECT_TRUE(DrawViewSummary(notes).endsWith(") в границах вида"));
  EXPECT_EQ(ComponentsGroupKey("Top"), "Top компоненты");

  MountingViewsSummaryInput mv;
  mv.createCaption = QStringLiteral("&Вставить на");
  mv.replaceCaption = QStringLiteral("Заменит&ь");
  mv.activeSheetCaption = QStringLiteral("&активный лист");
  mv.addedSheetCaption = QStringLiteral("&добавленный лист");
  mv.onlyMissingCaption = QStringLiteral("&только недостающие");
  mv.replaceAllCaption = QStringLiteral("вс&е");
  mv.replaceSelCaption = QStringLiteral("вы&деленные");
  EXPECT_EQ(MountingViewsSummary(mv), "?");
  mv.replaceOn = true;
  // Replacing with neither "all" nor "selected" replaces nothing.
  EXPECT_EQ(MountingViewsSummary(mv), "?");
  mv.replaceSel = true;
  EXPECT_EQ(MountingViewsSummary(mv), "Заменить выделенные виды установки");
  mv.replaceAll = true;
  EXPECT_EQ(MountingViewsSummary(mv), "Заменить все виды установки");
  mv.createOn = true;
  // Neither sheet chosen: the export puts the views on an added sheet.
  EXPECT_EQ(MountingViewsSummary(mv), "Вставить на добавленный лист виды установки");
  mv.onActiveSheet = true;
  mv.onlyMissing = true;
  EXPECT_EQ(MountingViewsSummary(mv),
            "Вставить на активный лист только недостающие виды установки");
}

TEST(McadTemplates, MasksFiltersTitlesAndWhatARowRemembers) {
  FillingArrays();
  EXPECT_EQ(TemplateMask(0, 2), "*.prtdot");
  EXPECT_EQ(TemplateMask(1, 0), "*.iam");
  EXPECT_EQ(TemplateMask(3, 1), "*.CATDrawing");
  EXPECT_EQ(TemplateMask(4, 2), "*.drwdot");
  EXPECT_EQ(TemplateMask(5, 2), "");
  EXPECT_EQ(TemplateDialogTitle(2), "Выбор шаблона SolidWorks");
  EXPECT_EQ(TemplateDialogTitle(0), "Выбор шаблона Autodesk Inventor");
  EXPECT_EQ(TemplateDialogFilter(Elements(), 1, 1),
            "Шаблон сборки CATIA (*.CATProduct)|*.CATProduct");
  EXPECT_EQ(TemplateDialogFilter(Elements(), 4, 0),
            "Шаблон чертежа Autodesk Inventor (*.idw)|*.idw");
  for (int row = 0; row < kTemplateRows; ++row) {
    const bool keepsTyped = row == 2 || row == 4;
    EXPECT_EQ(RememberedTemplatePath(row, "/t/a", true), "/t/a");
    EXPECT_EQ(RememberedTemplatePath(row, "/t/a", false), keepsTyped ? "/t/a" : "") << row;
  }
  EXPECT_EQ(ModelTabKey(true, 0), "yesmodel");
  EXPECT_EQ(ModelTabKey(true, -1), "yesmodel");
  EXPECT_EQ(ModelTabKey(false, 2), "nomodel");
  EXPECT_EQ(ModelTabKey(true, 5), "nomodel");
  EXPECT_EQ(ModelTabKey(true, 6), "nomodel");
  EXPECT_EQ(DrawTabKey(true), "yesdraw");
  EXPECT_EQ(DrawTabKey(false), "nodraw");
}

TEST(McadTemplates, ATemplateFileMatchesItsMaskWithoutRegardToCaseAndExists) {
  QTemporaryDir dir;
  const QString folder = dir.path();
  for (const char* name : {"Board.PRTDOT", "Board.prtdot.bak", "asm.asmdot"}) {
    QFile f(folder + QLatin1Char('/') + QLatin1String(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  EXPECT_TRUE(IsTemplateFile(folder + "/Board.PRTDOT", "*.prtdot"));
  EXPECT_TRUE(IsTemplateFile(folder + "/board.prtdot", "*.prtdot"));
  EXPECT_FALSE(IsTemplateFile(folder + "/Board.prtdot.bak", "*.prtdot"));
  EXPECT_FALSE(IsTemplateFile(folder + "/asm.asmdot", "*.prtdot"));
  EXPECT_TRUE(IsTemplateFile(folder + "/asm.asmdot", TemplateMask(1, 2)));
  EXPECT_FALSE(IsTemplateFile(folder + "/missing.prtdot", "*.prtdot"));
  EXPECT_FALSE(IsTemplateFile(QString(), "*.prtdot"));
}

TEST(AttrTextOptions, SliderPositionsCoefficientsAndTheirTexts) {
  App().DecimalSign = QStringLiteral(",");
  EXPECT_FALSE(SliderCoefficient(0));
  EXPECT_FALSE(SliderCoefficient(16));
  for (int v = 1; v <= 15; ++v) {
    const double c = *SliderCoefficient(v);
    EXPECT_DOUBLE_EQ(c, (16 - v) / 10.0);
    // Every position's coefficient leads back to it.
    EXPECT_EQ(CoefToSliderPos(c), v);
  }
  // Out of the slider's range the ends hold.
  EXPECT_EQ(CoefToSliderPos(2), 1);
  EXPECT_EQ(CoefToSliderPos(0.15), 15);
  EXPECT_EQ(CoefToSliderPos(-1), 15);
  EXPECT_EQ(CoefficientCaption(1.5), "x&1,5");
  EXPECT_EQ(CoefficientCaption(1.0), "x&1,0");
  EXPECT_EQ(CoefficientSettingText(0.5), "0,5");
  EXPECT_EQ(CoefficientSettingText(1.0), "1");
  App().DecimalSign = QStringLiteral(".");
  EXPECT_EQ(CoefficientCaption(0.1), "x&0,1");
  EXPECT_EQ(CoefficientSettingText(0.1), "0.1");
  EXPECT_EQ(NotesActionCaption("БПО / Value"), "Нанести\nна вид чертежа\nБПО / Value");
  // Heights compare as they read with one decimal, whatever digits a stored copy keeps.
  EXPECT_TRUE(SameHeight("5,00", "5.0"));
  EXPECT_TRUE(SameHeight("5", "5,0"));
  EXPECT_FALSE(SameHeight("5", "5,5"));
  App().DecimalSign = QStringLiteral(",");
}

}  // namespace
