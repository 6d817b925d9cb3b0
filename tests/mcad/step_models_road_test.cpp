// STEP models of the model library reach the board assembly through every link. A real board that
// another tool wrote (read from ../shared/realdata when it is there) goes to a new assembly
// through the job window, with STEP models in the library for two of its footprints: the example
// library's HDR1X3.step for the 15 LEDs and a box of our own for the 9 capacitors. Each program
// imports a STEP file into a part of its own, which the assembly then holds; a STEP file that
// cannot be imported is named, the other components are placed and the job ends with errors.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <iostream>
#include <memory>

#include "common/fake_step_reader.h"
#include "common/nothing_sweep.h"
#include "common/step_box.h"
#include "common/test_support.h"
#include "common/written_files.h"
#include "ecad/altium/ad_test_support.h"
#include "library/library_scan.h"
#include "link_rigs.h"
#include "mcad/export_road_host.h"
#include "mcad/job_runner.h"
#include "mcad_fixture.h"
#include "platform/cad_standin/mesh_top_view.h"
#include "platform/step/step_mesh.h"

namespace {

const QString kLed = QStringLiteral("LED0805-RD");
const QString kCap = QStringLiteral("CAP-TH_L5.8-W2.4-P2.54-D0.6");
const QString kDip = QStringLiteral("DIP-16_L19.8-W6.5-P2.54-LS7.6-BL");

class StepModelsRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString real = RealDataDir();
    if (real.isEmpty()) GTEST_SKIP() << "../shared/realdata is not beside the project";
    board_ = ReadBytes(real + QStringLiteral("/PCB1.pcbdoc"));
    ASSERT_FALSE(board_.isEmpty());
  }

  // The board read afresh in a new root, the library of STEP models (and the files of `extra`,
  // name and content) scanned for the link's system, and a new assembly of the board's substrate
  // and components made by the link through the job window.
  std::unique_ptr<LinkRig> Export(const LinkCase& link,
                                  const QList<std::pair<QString, QByteArray>>& extra = {}) {
    ResetMcadState();
    Doubles().messages->shown.clear();
    root_ = std::make_unique<QTemporaryDir>();
    const QString pcb = root_->filePath(QStringLiteral("PCB1.pcbdoc"));
    WriteBytes(pcb, board_);
    FreshLoadState();
    ReadFixture(pcb);
    EXPECT_EQ(Board().CompsTop.size() + Board().CompsBot.size(), 51u);
    // The thicknesses the load takes from the settings: a 1.6 mm board, 35 µm pads.
    ThicknessTable& thickness = Elements().ElemThickness;
    for (int i : {0, 1, 2}) {
      thickness[1][size_t(i)] = i == 0 ? QStringLiteral("1.6") : QStringLiteral("0.035");
      FillThicknessUnitsRow(thickness, i);
    }
    InstallStepReader();
    std::unique_ptr<LinkRig> rig = link.make();
    rig->Start(root_->path());
    IMcadLink* linked = &rig->Link();
    const int mcad = rig->Mcad();
    InstallMcadLinks([=](int i) { return i == mcad ? linked : nullptr; });

    const QString lib = root_->filePath(QStringLiteral("lib"));
    QDir().mkpath(lib);
    EXPECT_TRUE(QFile::copy(QStringLiteral(VELMORA_EXAMPLES "/library/models/HDR1X3.step"),
                            lib + "/" + kLed + ".step"));
    EXPECT_TRUE(WriteStepBox(lib + "/" + kCap + ".stp", 5.8, 2.4, 11));
    for (const auto& [name, bytes] : extra) WriteBytes(lib + "/" + name, bytes);
    Settings().ViewSTEP = true;
    Settings().LibriaryPath0 = lib;
    ModelLibrary& l = Library();
    ListFile(lib, l.Models, l.ModelAsmMask, l.ModelPartMask, l.ModelAsmExt, l.ModelPartExt);

    const QString out = root_->filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    Load().EcadFileName = QStringLiteral("PCB1.pcbdoc");
    Doubles().dialogs->files = {out + "/PCB1" + rig->PartExt()};
    ExportChoices c;
    c.mcad = mcad;
    c.action = 2;
    for (int i : {0, 15, 16}) c.gridOn[size_t(i)] = Load().ElemChecked[size_t(i)] = true;
    c.plateThick = QStringLiteral("1,6");
    c.fontSizeMax3D = QStringLiteral("2");
    c.fontSizeMin3D = QStringLiteral("1");
    c.attrFontSize = QStringLiteral("2,5");
    EXPECT_TRUE(ExportThroughJobWindow(c, &l1_, &l2_)) << ShownMessages().join('|').toStdString();
    components_ = out + QStringLiteral("/ComponentsPCB");
    return rig;
  }

  // The board's components placed in the link's assembly (not the board part): their model
  // files by designator.
  static QMultiMap<QString, QString> Components(LinkRig& rig) {
    QMultiMap<QString, QString> placed = rig.Placed();
    placed.remove(QString());
    placed.remove(QStringLiteral("PCB1.pcbdoc"));
    return placed;
  }
  // The designators of the components placed from the model file of that name.
  static QStringList PlacedFrom(LinkRig& rig, const QString& fileName) {
    QStringList refs;
    const QMultiMap<QString, QString> placed = Components(rig);
    for (auto it = placed.begin(); it != placed.end(); ++it)
      if (QFileInfo(it.value()).fileName().compare(fileName, Qt::CaseInsensitive) == 0)
        refs << it.key();
    return refs;
  }

  static const clsComponentPCB& FirstTop(const QString& type) {
    for (const ComponentPtr& c : Board().CompsTop)
      if (c->CompType == type) return *c;
    ADD_FAILURE() << "no top " << type.toStdString();
    return *Board().CompsTop.front();
  }
  // The corners of outlines, to 1 µm, in order.
  static QStringList Corners(const QVector<QVector<QPointF>>& outlines) {
    QStringList corners;
    for (const QVector<QPointF>& o : outlines)
      for (const QPointF& p : o)
        corners << QString::number(p.x(), 'f', 3) + " " + QString::number(p.y(), 'f', 3);
    corners.sort();
    return corners;
  }
  // The solid outlines of the library's STEP model seen from above, turned by the component's
  // rotation about its place.
  QStringList ModelCornersAt(const clsComponentPCB& c, const QString& fileName) const {
    const std::optional<TopViewScene> model =
        StepTopView(root_->filePath(QStringLiteral("lib/")) + fileName);
    if (!model) return {};
    const double cs = std::cos(c.RotationAng), sn = std::sin(c.RotationAng);
    QVector<QVector<QPointF>> placed;
    for (const TopViewArea& a : model->areas) {
      if (a.cut) continue;
      for (QVector<QPointF> o : a.outlines) {
        for (QPointF& p : o)
          p = QPointF(c.Pad1X + cs * p.x() - sn * p.y(), c.Pad1Y + sn * p.x() + cs * p.y());
        placed << o;
      }
    }
    return Corners(placed);
  }

  QByteArray board_;
  std::unique_ptr<QTemporaryDir> root_;
  QString components_;
  RecordingStatusLabel l1_, l2_;
};

TEST_F(StepModelsRoad, EveryLinkPlacesStepModelsAsPartsOfItsOwn) {
  for (const LinkCase& link : kLinkCases) {
    SCOPED_TRACE(link.name);
    std::unique_ptr<LinkRig> rig = Export(link);
    const QStringList shown = ShownMessages();
    EXPECT_EQ(shown.filter(QStringLiteral("Готово!")).size(), 1) << shown.join('|').toStdString();
    // Every component, those of the STEP models from the parts their import made.
    EXPECT_EQ(Components(*rig).size(), 51);
    const QStringList leds = PlacedFrom(*rig, kLed + rig->PartExt());
    EXPECT_EQ(leds.size(), 15);
    EXPECT_EQ(PlacedFrom(*rig, kCap + rig->PartExt()).size(), 9);
    // The parts saved beside the assembly keep the imported bodies: a top LED and capacitor
    // stand where the board puts them, turned as the board turns them, shaped as their models.
    EXPECT_EQ(SavedRecords(components_, {QStringLiteral("import")}),
              QStringList({kCap + rig->PartExt() + " import", kLed + rig->PartExt() + " import"}));
    for (const QString& model : {kLed + ".step", kCap + ".stp"}) {
      const clsComponentPCB& c = FirstTop(QFileInfo(model).completeBaseName());
      const QStringList corners = ModelCornersAt(c, model);
      EXPECT_FALSE(corners.isEmpty()) << model.toStdString();
      EXPECT_EQ(Corners(rig->PlacedOutlines(c.RefDes)), corners) << c.RefDes.toStdString();
    }
    rig->End();
  }
}

TEST_F(StepModelsRoad, AStepModelThatCannotBeImportedIsNamedAndTheOthersArePlaced) {
  for (const LinkCase& link : kLinkCases) {
    SCOPED_TRACE(link.name);
    std::unique_ptr<LinkRig> rig = Export(link, {{kDip + ".step", "no model was written here"}});
    const QStringList shown = ShownMessages();
    EXPECT_EQ(shown.filter(kEndedWithErrors).size(), 1) << shown.join('|').toStdString();
    EXPECT_EQ(shown.filter(kDip + ".step").size(), 1) << shown.join('|').toStdString();
    EXPECT_EQ(Components(*rig).size(), 49);
    EXPECT_EQ(PlacedFrom(*rig, kLed + rig->PartExt()).size(), 15);
    EXPECT_EQ(PlacedFrom(*rig, kCap + rig->PartExt()).size(), 9);
    rig->End();
  }
}

// A board of two components, J1 of a STEP model and R1 of a native one, made a new assembly by
// each link with every call of the program given as nothing and failing in turn, once and for
// good: no crash, and a component left out or a STEP model not imported is told. (The stand-ins
// read every STEP file that exists as one small body here.)
class StepModelsSweep : public ::testing::Test {
 protected:
  std::unique_ptr<LinkRig> Start(const LinkCase& link) {
    ResetMcadState();
    InstallFakeStepReader();
    std::unique_ptr<LinkRig> rig = link.make();
    rig->Start(root_.path());
    const QString lib = root_.filePath(QStringLiteral("lib"));
    QDir().mkpath(lib);
    QDir().mkpath(out_);
    WriteBytes(lib + QStringLiteral("/HDR.step"), "ISO-10303-21;\n");
    rig->SavePart(lib + "/R0805" + rig->PartExt());
    for (const QString& model : {QStringLiteral("HDR.step"), "R0805" + rig->PartExt()})
      AddModelFileMatch(Library().Models, lib, model);
    Settings().ModelFindBy = {false, true, false, false};
    Settings().OccurenceName = QStringLiteral("0");
    rig->BoardPart(out_ + "/board" + rig->PartExt());
    Load().EcadFileName = QStringLiteral("board.PcbDoc");
    Load().ElemChecked[15] = true;
    Board().CompsTop = {CheckedComponent(QStringLiteral("J1"), QStringLiteral("HDR"), 10, 5),
                        CheckedComponent(QStringLiteral("R1"), QStringLiteral("R0805"), 20, 5)};
    Library().McadOutputFolder = out_;
    Library().ComponentsPcbFolder = components_;
    return rig;
  }

  QTemporaryDir root_{SweepFilesBase() + QStringLiteral("/velmora-step-XXXXXX")};
  const QString out_ = root_.filePath(QStringLiteral("out"));
  const QString components_ = out_ + QStringLiteral("/ComponentsPCB");
  RecordingStatusLabel l1_, l2_;
};

TEST_F(StepModelsSweep, NoCallOfTheirPlacementLosesAComponentInSilence) {
  const std::pair<const LinkCase*, const char*> imports[] = {
      {&kLinkCases[0], "LoadFile4"}, {&kLinkCases[1], "Documents.Open"}, {&kLinkCases[2], "Open"}};
  for (const auto& [link, import] : imports) {
    SCOPED_TRACE(link->name);
    std::unique_ptr<LinkRig> rig = Start(*link);
    NothingSweep sweep;
    sweep.failing = true;
    sweep.prepare = [&] {
      rig->CloseAllButTheBoard();
      // The parts of the last run go, so that each run imports the STEP model anew.
      QDir(components_).removeRecursively();
      QDir().mkpath(components_);
      Doubles().messages->shown.clear();
    };
    sweep.act = [&] {
      rig->Link().CreateUpdateAssembly(RigAssemblyArgs(false, false, true, &l1_, &l2_));
    };
    sweep.work = [&] {
      QStringList made = SavedRecords(components_, {QStringLiteral("import")});
      for (const QString& model : rig->Placed()) made << "placed " + QFileInfo(model).fileName();
      return made;
    };
    const QStringList calls = rig->SweepCalls(sweep);
    std::cout << link->name << ": " << calls.size() << " operations, " << sweep.runs << " runs\n";
    EXPECT_TRUE(calls.contains(QString::fromLatin1(import))) << calls.join(' ').toStdString();
    rig->End();
  }
}

}  // namespace
