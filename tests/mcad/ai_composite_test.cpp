// The Inventor link's composite board, checked on the stand-in Inventor's assembly: the parts
// saved into the folder and inserted per option, three mates of each on the named planes, the
// occurrence and file names, and every message.

#include <QFileInfo>

#include "ai_part_fixture.h"
#include "platform/inventor/ai_standin_assembly.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/model_names.h"
#include "shell/settings.h"

namespace {

class AiCompositeTest : public AiPartTest {
 protected:
  void SetUp() override {
    AiPartTest::SetUp();
    Load().EcadFileName = QStringLiteral("demo_board.PcbDoc");
    FillLayerBodyNames();
    folder = dir.filePath(QStringLiteral("ComponentsPCB"));
    QDir().mkpath(folder);
    assembly = static_cast<AiDocument*>(link.NewAssemblyDoc(QString(), QString()));
    ASSERT_TRUE(assembly);
    assembly->SetFullFileName(dir.filePath(QStringLiteral("demo_board.iam")));
    parts.fill(nullptr);
    parts[0] = part;  // the fixture's part, with the board's plane frame, is the base
  }
  // A new part with the board's plane frame.
  AiDocument* FramePart() {
    auto* p = static_cast<AiDocument*>(link.NewPartDoc(QString(), false));
    IAiWorkPlane* xy = p->Item(3);
    link.CreateOffsetPlane(xy, QStringLiteral("Bottom основание"), 0);
    link.CreateOffsetPlane(xy, QStringLiteral("Top основание"), 0.15);
    link.CreateOffsetPlane(xy, QStringLiteral("Top КПК"), 0.155);
    return p;
  }
  IAiDocument* Build(IAiDocument* tElem, IAiDocument* bElem, IAiDocument* copper,
                     IAiDocument* plating) {
    IAiDocument* a = assembly;
    return link.CreateCPCB(folder, a, parts, tElem, bElem, copper, plating, &label);
  }
  QStringList OccurrenceNames() const {
    QStringList names;
    for (const AiOccurrence& o : assembly->occurrences) names << o.name;
    return names;
  }
  // The planes each occurrence is mated on, "occurrence: plane" with the base's plane first.
  QStringList Mates() const {
    QStringList out;
    for (const AiMate& m : assembly->mates) {
      EXPECT_EQ(m.occurrence1, "Основание печатной платы");
      EXPECT_EQ(m.plane1, m.plane2);
      EXPECT_EQ(m.offset, 0);
      out << m.occurrence2 + ": " + m.plane2;
    }
    return out;
  }
  QString InFolder(const QString& name) const {
    return QDir::cleanPath(folder + "/" + name + ".ipt");
  }

  QString folder;
  AiDocument* assembly = nullptr;
  std::array<IAiDocument*, 17> parts{};
};

TEST_F(AiCompositeTest, PartsAreInsertedPerOptionAndMatedOnTheirPlanes) {
  AiDocument* copper = FramePart();
  AiDocument* tElem = FramePart();
  AiDocument* bMask = FramePart();
  AiDocument* plating = FramePart();
  // Copper holds the pads, vias, tracks and the plating; T_Elem the mask and silkscreen; the
  // Bottom mask has a part of its own; the Bottom silkscreen grows on the base.
  for (int i : {1, 3, 5}) {
    parts[size_t(i)] = copper;
    Settings().ElemExtrudePlace[size_t(i)] = QStringLiteral("1");
  }
  for (int i : {11, 13}) {
    parts[size_t(i)] = tElem;
    Settings().ElemExtrudePlace[size_t(i)] = QStringLiteral("1");
  }
  parts[12] = bMask;
  Settings().ElemExtrudePlace[12] = QStringLiteral("1");
  parts[14] = part;
  Settings().ElemExtrudePlace[14] = QStringLiteral("0");

  EXPECT_EQ(Build(tElem, nullptr, copper, plating), assembly);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
  EXPECT_EQ(OccurrenceNames(), QStringList({"Основание печатной платы", "DEMO_BOARD_COPPER",
                                            "DEMO_BOARD_T_ELEM", "DEMO_BOARD_B_MASK"}));
  EXPECT_EQ(assembly->occurrences[0].file, InFolder("DEMO_BOARD_SUBSTRATE"));
  EXPECT_EQ(assembly->occurrences[3].file, InFolder("DEMO_BOARD_B_MASK"));
  for (const AiOccurrence& o : assembly->occurrences) {
    EXPECT_TRUE(QFileInfo::exists(o.file)) << o.name.toStdString();
    EXPECT_EQ(o.matrix, (std::array<double, 12>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}));
  }
  EXPECT_EQ(Mates(), QStringList({"DEMO_BOARD_COPPER: Top основание", "DEMO_BOARD_COPPER: YZ Plane",
                                  "DEMO_BOARD_COPPER: XZ Plane", "DEMO_BOARD_T_ELEM: Top основание",
                                  "DEMO_BOARD_T_ELEM: YZ Plane", "DEMO_BOARD_T_ELEM: XZ Plane",
                                  "DEMO_BOARD_B_MASK: Bottom основание",
                                  "DEMO_BOARD_B_MASK: YZ Plane", "DEMO_BOARD_B_MASK: XZ Plane"}));
  EXPECT_TRUE(plating->path().isEmpty());  // the plating went in with the copper
  EXPECT_FALSE(assembly->IsUnsaved());
  EXPECT_TRUE(label.history.contains("Сoхранение основания печатной платы..."));
  EXPECT_TRUE(label.history.contains("Вставка основания печатной платы..."));
  EXPECT_TRUE(label.history.contains("Cохранение DEMO_BOARD_T_ELEM..."));
  EXPECT_TRUE(label.history.contains("Вставка DEMO_BOARD_B_MASK..."));
}

TEST_F(AiCompositeTest, WithoutCopperThePlatingAndTheBottomPartGoInOnTheirPlanes) {
  AiDocument* bElem = FramePart();
  AiDocument* plating = FramePart();
  parts[2] = bElem;
  Settings().ElemExtrudePlace[2] = QStringLiteral("1");
  Build(nullptr, bElem, nullptr, plating);
  EXPECT_EQ(OccurrenceNames(), QStringList({"Основание печатной платы", "DEMO_BOARD_B_ELEM",
                                            "DEMO_BOARD_HOLES_METALL"}));
  EXPECT_EQ(Mates().value(3), "DEMO_BOARD_HOLES_METALL: Top КПК");
  EXPECT_EQ(Mates().value(0), "DEMO_BOARD_B_ELEM: Bottom основание");
  EXPECT_EQ(assembly->mates.size(), 6);
}

TEST_F(AiCompositeTest, MissingOrUninsertedBaseEndsTheBoard) {
  parts[0] = nullptr;
  parts[1] = FramePart();
  Settings().ElemExtrudePlace[1] = QStringLiteral("1");
  Build(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(ShownMessages(), QStringList{"Основание ПП недоступно для создания составной платы"});
  EXPECT_TRUE(assembly->occurrences.isEmpty());

  // A folder that is not there: the base is not saved, so it cannot be inserted.
  Doubles().messages->shown.clear();
  parts[0] = part;
  folder = dir.filePath(QStringLiteral("нет"));
  Build(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(ShownMessages(), QStringList({"Не могу вставить \"Основание печатной платы\"",
                                          "Основание ПП не вставлено в составную плату"}));
  EXPECT_TRUE(assembly->occurrences.isEmpty());
}

TEST_F(AiCompositeTest, APartThatCannotBeSavedOrInsertedIsNamedAndTheRestGoesIn) {
  AiDocument* copper = FramePart();
  AiDocument* tElem = FramePart();
  AiDocument* bElem = FramePart();
  AiApplication* inventor = classes->running();
  // The copper part refuses its file name: it stays unsaved (Inventor's save dialog is left
  // without a name), so it is reported rather than left out in silence. T_Elem is saved but
  // Inventor refuses to insert it.
  inventor->failures.FailAt("Document.SetFullFileName",
                            inventor->failures.Calls("Document.SetFullFileName") + 2,
                            PlannedFailure::AutomationError);
  inventor->failures.FailAt("Occurrences.Add", inventor->failures.Calls("Occurrences.Add") + 2,
                            PlannedFailure::AutomationError);
  Build(tElem, bElem, copper, nullptr);
  EXPECT_EQ(ShownMessages(), QStringList({"Не могу вставить \"DEMO_BOARD_COPPER\"",
                                          "Не могу вставить \"DEMO_BOARD_T_ELEM\""}));
  EXPECT_EQ(OccurrenceNames(), QStringList({"Основание печатной платы", "DEMO_BOARD_B_ELEM"}));
  EXPECT_EQ(assembly->mates.size(), 3);
}

TEST_F(AiCompositeTest, AFailedMateIsReportedUnderAddExtrOccu) {
  AiDocument* copper = FramePart();
  classes->running()->failures.FailAt("Constraints.AddMateConstraint", 2,
                                      PlannedFailure::AutomationError);
  Build(nullptr, nullptr, copper, nullptr);
  // The part stays inserted; that nothing holds it on the base is said by its name.
  EXPECT_EQ(ShownMessages(), QStringList({"Не могу сопрячь \"DEMO_BOARD_COPPER\" с основанием",
                                          "AddExtrOccu:\r\rAutomation error"}));
  EXPECT_EQ(OccurrenceNames().size(), 2);
  EXPECT_EQ(assembly->mates.size(), 1);
  // A part without the plane named cannot be mated either.
  Doubles().messages->shown.clear();
  IAiComponentDefinition* def = assembly;
  auto* base =
      static_cast<IAiOccurrence*>(assembly->Objects().Occurrence(assembly->occurrences[0].id));
  auto* other =
      static_cast<IAiOccurrence*>(assembly->Objects().Occurrence(assembly->occurrences[1].id));
  EXPECT_THROW(link.MateConstraintOfWorkPlanes(def, base, other, QStringLiteral("Нет")),
               AutomationError);
}

// A mate Inventor does not make fails as a refused one does: the part stays where it was inserted,
// named as not held on the base.
TEST_F(AiCompositeTest, AMateInventorDoesNotMakeIsNamed) {
  AiDocument* copper = FramePart();
  classes->running()->failures.FailAt("Constraints.AddMateConstraint", 1, PlannedFailure::Nothing);
  Build(nullptr, nullptr, copper, nullptr);
  EXPECT_EQ(ShownMessages(), QStringList({"Не могу сопрячь \"DEMO_BOARD_COPPER\" с основанием",
                                          "AddExtrOccu:\r\rСопряжение не создано"}));
  EXPECT_EQ(OccurrenceNames().size(), 2);
  EXPECT_TRUE(assembly->mates.isEmpty());
}

TEST_F(AiCompositeTest, ALongBoardNameCutsThePartNames) {
  Load().EcadFileName = QStringLiteral("very_long_board_name_of_a_project.PcbDoc");
  AiDocument* tElem = FramePart();
  Build(tElem, nullptr, nullptr, nullptr);
  ASSERT_EQ(assembly->occurrences.size(), 2);
  EXPECT_LE(assembly->occurrences[1].name.size(), 31);
  EXPECT_EQ(assembly->occurrences[1].name, ElementPartName("T_Elem"));
  EXPECT_TRUE(assembly->occurrences[1].name.endsWith("_T_ELEM"));
  EXPECT_EQ(assembly->occurrences[1].file, InFolder(ElementPartName("T_Elem")));
}

}  // namespace
