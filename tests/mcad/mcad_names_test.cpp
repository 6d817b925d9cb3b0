#include "mcad/mcad_names.h"

#include <gtest/gtest.h>

#include "common/test_support.h"
#include "mcad/mcad_fixture.h"

namespace {

class McadNamesTest : public McadTest {};

TEST_F(McadNamesTest, PadAndComponentBodies) {
  struct Case {
    bool compPad, viaPad;
    const char* caption;
    const char* refDes;
    const char* pin;
    const char* name;
  } cases[] = {
      {true, false, "Top КПК", "D5", "3", "Top КПК D5:3 id 812"},
      {true, false, "Top КПК", "D5", "", "Top КПК D5: id 812"},
      {true, false, "Top КПК", "", "3", "Top КП id 812"},
      {true, false, "Top кпк", "", "", "Top кпк id 812"},  // the replacement is case-sensitive
      {false, true, "Bottom КППО", "D5", "3", "Bottom КППО id 812"},
      {false, false, "Top компоненты", "R1", "", "Top компоненты id 812"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PadBodyName(c.compPad, c.viaPad, QString::fromUtf8(c.caption), c.refDes, c.pin, "GND",
                          "812"),
              QString::fromUtf8(c.name));
}

TEST_F(McadNamesTest, NumberedNamesRunOnAndRestartPerGroup) {
  QString last;
  int counter = 0;
  EXPECT_EQ(NumberedName("T_Comp", "", last, counter, 0), "T_Comp 1");
  EXPECT_EQ(NumberedName("T_Comp", "", last, counter, 0), "T_Comp 2");
  EXPECT_EQ(NumberedName("T_Comp", "", last, counter, 4), "T_Comp 3...7");
  EXPECT_EQ(counter, 7);
  EXPECT_EQ(NumberedName("T_Comp", "R0805", last, counter, 0), "T_Comp 1");
  EXPECT_EQ(last, "R0805");
  EXPECT_EQ(NumberedName("T_Comp", "R0805", last, counter, 1), "T_Comp 2...3");
}

TEST_F(McadNamesTest, SideBaseNames) {
  for (auto [index, name] : {std::pair{1, "Top основание"}, std::pair{15, "Top основание"},
                             std::pair{0, "Bottom основание"}, std::pair{16, "Bottom основание"}})
    EXPECT_EQ(SideBaseName(index), QString::fromUtf8(name)) << index;
}

TEST_F(McadNamesTest, OccurrenceNamesByMode) {
  struct Case {
    const char* mode;
    bool refDesToName;
    const char* mcadNumber;
    const char* name;
  } cases[] = {
      {"0", true, "MP", ""},
      {"1", true, "MP", "TOP   RES-0805 [R1]"},
      {"1", false, "MP", "TOP   RES-0805"},
      {"2", true, "MP", "TOP   RES-0805   (0805) [R1]"},
      {"3", true, "MP", "MP [R1]"},
      {"3", true, "", ""},
      {"4", false, "MP", "EP"},
      {"5", true, "MP", "Резистор [R1]"},
      {"7", true, "MP", ""},
  };
  for (const Case& c : cases) {
    Settings().OccurenceName = c.mode;
    Settings().RefDesToOccuName = c.refDesToName;
    EXPECT_EQ(ModelDisplayName(Settings(), "R1", "TOP", "RES-0805", "0805", c.mcadNumber, "EP",
                               QString::fromUtf8("Резистор")),
              QString::fromUtf8(c.name))
        << c.mode;
  }
  Settings().OccurenceName = "4";
  EXPECT_EQ(ModelDisplayName(Settings(), "R1", "TOP", "T", "G", "MP", "", "D"), "");
  Settings().OccurenceName = "5";
  EXPECT_EQ(ModelDisplayName(Settings(), "R1", "TOP", "T", "G", "MP", "EP", ""), "");
}

TEST_F(McadNamesTest, CreatedModelDescriptionFileNameAndStoredValues) {
  auto c = Comp("R1", "RES/0805");
  c->GraphicName = "0805";
  c->PartNumber = "PN-1";
  c->Naimenovanie = QString::fromUtf8("Резистор");
  c->ModelID = "ID7";
  QString number = "x", document = "x", id = "x";
  QString name = ModelDescription(*c, number, document, id);
  EXPECT_EQ(name, "RES/0805 (0805)");
  EXPECT_EQ(number, "PN-1");
  EXPECT_EQ(document, QString::fromUtf8("Резистор"));
  EXPECT_EQ(id, "ID7");
  c->GraphicName.clear();
  EXPECT_EQ(ModelDescription(*c, number, document, id), "RES/0805");

  struct Case {
    const char* partNumberMode;
    const char* attrMode;
    const char* partNumber;
    const char* attr;
  } cases[] = {
      {"1", "2", "PN-1", "Резистор"},
      {"3", "1", "ID7", "PN-1"},
      {"0", "3", "", "ID7"},
      {"2", "0", "Резистор", ""},
  };
  for (const Case& k : cases) {
    Settings().ModelPartNumber = k.partNumberMode;
    Settings().ModelUserAttrValue = k.attrMode;
    RecordingStatusLabel label;
    QString file = name, toStore = "x", attr = "x";
    SaveStatusText(Settings(), file, toStore, "PN-1", document, &label, attr, "ID7");
    EXPECT_EQ(label.Text(), QString::fromUtf8("RES/0805 (0805) сохранение..."));
    EXPECT_EQ(file, "TOLMEN_RESSLASH0805 (0805)");
    EXPECT_EQ(toStore, QString::fromUtf8(k.partNumber));
    EXPECT_EQ(attr, QString::fromUtf8(k.attr));
  }
}

TEST_F(McadNamesTest, ProgressCaptions) {
  auto comp = Comp("R1");
  comp->ItemId = "55";
  auto free = Comp("");
  free->ItemId = "56";
  auto pad = std::make_shared<clsComponentPCB>();
  pad->SetIsCompPad(true);
  pad->RefDes = "D2";
  pad->PinNumber = "14";
  auto via = std::make_shared<clsComponentPCB>();
  via->SetIsViaPad(true);
  via->RefDes = "X";
  via->ItemId = "90";
  auto other = std::make_shared<clsComponentPCB>();
  other->RefDes = "Y";
  EXPECT_EQ(ComponentCaption(*comp, "Шаг..."), "Шаг...  R1...");
  EXPECT_EQ(ComponentCaption(*free, "Шаг..."), "Шаг...   id 56...");
  EXPECT_EQ(ComponentCaption(*pad, "Шаг..."), "Шаг...  D2:14...");
  EXPECT_EQ(ComponentCaption(*via, "Шаг..."), "Шаг...   id 90...");
  EXPECT_EQ(ComponentCaption(*other, "Шаг..."), "Шаг...  ...");
}

TEST_F(McadNamesTest, BoardDocumentAndOccurrenceNames) {
  Load().EcadFileName = "Board.PcbDoc";
  struct Case {
    const char* name;
    bool board, occurrence;
  } cases[] = {
      {"board.pcbdoc", true, false}, {"Board.PcbDoc", true, false}, {"Other.PcbDoc", false, false},
      {"R12-1", false, true},        {"DA3", false, true},          {"r12-1", false, false},
      {"Board.txt", false, false},   {"Корпус1", false, false},     {"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsBoardDocName(QString::fromUtf8(c.name), Load().EcadFileName), c.board) << c.name;
    EXPECT_EQ(IsComponentOccurrenceName(QString::fromUtf8(c.name), Load().EcadFileName),
              c.occurrence)
        << c.name;
  }
  // The board document is never an occurrence, whatever its name holds.
  Load().EcadFileName = "A1.pcb";
  EXPECT_FALSE(IsComponentOccurrenceName("a1.PCB", Load().EcadFileName));
  EXPECT_TRUE(IsComponentOccurrenceName("A1.pcbdoc", Load().EcadFileName));
}

}  // namespace
