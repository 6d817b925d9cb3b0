#pragma once
// A job of the export dialog run on one MCAD program's stand-in: the board named board.PcbDoc,
// every element checked, no templates, the output folder the test's own, and the chosen program
// started on its stand-in with its link, ended again after each test.

#include <QStringList>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

#include "common/sketch_entities.h"
#include "mcad/catia/ca_link.h"
#include "mcad/export_fixture.h"
#include "mcad/inventor/ai_link.h"
#include "mcad/link_rigs.h"
#include "mcad/solidworks/sw_link.h"
#include "platform/cad_standin/standin_lifetime.h"
#include "platform/cad_standin/top_view_scene.h"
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

  // A 40 x 30 mm board with one checked top component, R1 of the type R0805 (whose model the
  // assembly makes from its outline), its extents and centre as the main window's drawing leaves
  // them; the substrate 2 mm and the masks 0.02 mm thick, in millimetres, centimetres and metres.
  void SmallBoard() {
    Board().BoardLAC = {Line(0, 0, 40, 0), Line(40, 0, 40, 30), Line(40, 30, 0, 30),
                        Line(0, 30, 0, 0)};
    Board().CompsTop = {CheckedComponent(QStringLiteral("R1"), QStringLiteral("R0805"), 10, 10)};
    Board().CompsBot.clear();
    Board().BoardWidth = 40;
    Board().BoardHeight = 30;
    Board().BoardCenterX = 20;
    Board().BoardCenterY = 15;
    for (int i : {0, 11, 12})
      for (int unit : {1, 2, 3})
        Elements().ElemThickness[size_t(unit)][size_t(i)] =
            QString::number((i == 0 ? 2 : 0.02) / std::pow(10, unit - 1));
  }

  // The notes on the drawings the program holds open.
  QStringList DrawingNotes() const {
    QStringList notes;
    if (sw) {
      for (SwDocument* d : sw->Documents())
        for (const SwSheet& s : d->sheets)
          for (const SwNote& n : s.notes) notes << n.text;
    } else if (ai) {
      for (AiDocument* d : ai->OpenDocuments())
        for (const AiSheet& s : d->sheets)
          for (const AiDrawingView& v : s.views)
            for (const AiViewSketch& k : v.sketches)
              for (const AiViewTextBox& t : k.textBoxes) notes << t.text;
    } else if (ca) {
      for (CaDocument* d : ca->documents)
        if (auto* drawing = dynamic_cast<CaDrawingDocument*>(d))
          for (const CaSheet* s : drawing->sheets)
            for (const CaDrawingView* v : s->views->items)
              for (const CaDrawingText* t : v->texts->items) notes << t->text;
    }
    return notes;
  }
  // The texts the open assemblies show from above (the 3D designator and value texts; CATIA's
  // assembly has none).
  QStringList AssemblyTexts() const {
    QStringList texts;
    auto add = [&](const TopViewScene& scene) {
      for (const TopViewArea& a : scene.areas)
        for (const TopViewText& t : a.texts) texts << t.text;
    };
    if (sw) {
      for (SwDocument* d : sw->Documents())
        if (d->type() == SwDocType::Assembly) add(d->TopView());
    } else if (ai) {
      for (AiDocument* d : ai->OpenDocuments())
        if (d->type() == AiValue::kAssemblyDocument) add(d->TopView());
    }
    return texts;
  }

  QTemporaryDir dir;
  std::unique_ptr<IMcadLink> link;
  SwApplication* sw = nullptr;
  AiApplication* ai = nullptr;
  CaApplication* ca = nullptr;
};
