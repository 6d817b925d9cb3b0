#pragma once
// An export set up the way a user leaves the export dialog: a loaded board with an outline, one
// top and one bottom component, every element loaded, and a recording link for each system.

#include <memory>

#include "common/test_support.h"
#include "mcad/export_driver.h"
#include "mcad/mcad_fixture.h"
#include "mcad/recording_mcad_link.h"
#include "model/entity.h"

class ExportTest : public McadTest {
 protected:
  void SetUp() override {
    McadTest::SetUp();
    links_ = {std::make_unique<RecordingMcadLink>(QStringLiteral("Autodesk Inventor")),
              std::make_unique<RecordingMcadLink>(QStringLiteral("CATIA")),
              std::make_unique<RecordingMcadLink>(QStringLiteral("SolidWorks"))};
    InstallMcadLinks([this](int i) -> IMcadLink* { return links_[i].get(); });
    Board().BoardLAC.push_back(std::make_shared<clsEntity>());
    Board().CompsTop = {Comp(QStringLiteral("R1"))};
    Board().CompsBot = {Comp(QStringLiteral("C7"))};
    Load().ElemLoaded.fill(true);
    c.mcad = kMcadSolidWorks;
    c.action = 2;
    c.plateThick = QStringLiteral("1,5");
    c.tmplPart = QStringLiteral("part.prtdot");
    c.tmplAsse = QStringLiteral("asm.asmdot");
    c.tmplDrawPlate = QStringLiteral("board.drwdot");
    c.tmplDrawAsse = QStringLiteral("asm.drwdot");
    c.fontSizeMax3D = QStringLiteral("5,00");
    c.fontSizeMin3D = QStringLiteral("1,00");
    c.attrFontSize = QStringLiteral("2,5");
    c.attrPosition3D = QStringLiteral("1");
    c.attrPosition2D = QStringLiteral("2");
    c.drawPlateScale = QStringLiteral("2,5 : 1");
    c.drawAsseScale = QStringLiteral("1 : 2");
  }

  RecordingMcadLink& Link(int i = kMcadSolidWorks) { return *links_[i]; }
  RecordingMessageSink& Messages() { return *Doubles().messages; }
  QStringList MessageTexts() {
    QStringList texts;
    for (const RecordedMessage& m : Messages().shown) texts << m.text;
    return texts;
  }
  // These grid rows on.
  void GridOn(std::initializer_list<int> rows) {
    for (int i : rows) c.gridOn[i] = true;
  }

  ExportChoices c;
  RecordingStatusLabel lbl1, lbl2;
  std::array<std::unique_ptr<RecordingMcadLink>, 3> links_;
};
