#pragma once
// A job of the export dialog run on one MCAD program's stand-in: the board named board.PcbDoc,
// every element checked, no templates, the output folder the test's own, and the chosen program
// started on its stand-in with its link, ended again after each test.

#include <QTemporaryDir>
#include <memory>

#include "mcad/catia/ca_link.h"
#include "mcad/export_fixture.h"
#include "mcad/inventor/ai_link.h"
#include "mcad/solidworks/sw_link.h"
#include "platform/cad_standin/standin_lifetime.h"
#include "platform/catia/ca_standin.h"
#include "platform/inventor/ai_standin.h"
#include "platform/solidworks/sw_standin.h"

class StandInJobTest : public ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    c.tmplPart.clear();
    c.tmplAsse.clear();
    Library().McadOutputFolder = dir.path();
    Load().EcadFileName = QStringLiteral("board.PcbDoc");
    Load().ElemChecked.fill(true);
  }
  void TearDown() override {
    StandInLifetime::End();
    InstallSolidWorksClass(nullptr);
    InstallInventorClasses(nullptr, nullptr);
    InstallCatiaClass(nullptr);
    ExportTest::TearDown();
  }

  // The MCAD system started on its stand-in, chosen in the export dialog.
  void Start(int mcad) {
    c.mcad = mcad;
    Library().McadSelected = {mcad == kMcadInventor, mcad == kMcadCatia, mcad == kMcadSolidWorks};
    if (mcad == kMcadSolidWorks) {
      auto cls = std::make_shared<SwStandInClass>(dir.path());
      InstallSolidWorksClass(cls);
      sw = cls->Start();
      link = std::make_unique<cls_SW>();
    } else if (mcad == kMcadInventor) {
      auto classes = std::make_shared<AiStandInClasses>(dir.path());
      InstallInventorClasses(classes, classes);
      ai = classes->Start();
      link = std::make_unique<cls_AI>();
    } else {
      auto cls = std::make_shared<CaStandInClass>(dir.path());
      InstallCatiaClass(cls);
      ca = cls->Start();
      link = std::make_unique<cls_CA>();
    }
    InstallMcadLinks([this](int i) { return i == c.mcad ? link.get() : nullptr; });
  }

  QTemporaryDir dir;
  std::unique_ptr<IMcadLink> link;
  SwApplication* sw = nullptr;
  AiApplication* ai = nullptr;
  CaApplication* ca = nullptr;
};
