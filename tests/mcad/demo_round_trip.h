#pragma once
// A board carried into an MCAD program and back: the shipped Expedition or P-CAD demo, open in
// its program (R1 given a negative rotation, -90 degrees), or a copy of a real Altium board, read
// into the program's board; the link started with a new assembly of every component; the
// comparison and the move run by the link or as the job window runs them, the moves written into
// the design.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVector>
#include <cmath>
#include <memory>

#include "common/test_support.h"
#include "common/written_files.h"
#include "ecad/altium/ad_test_support.h"
#include "ecad/live/live_designs.h"
#include "link_rigs.h"
#include "mcad/export_road_host.h"
#include "mcad/job_runner.h"
#include "mcad_fixture.h"
#include "platform/cad_standin/pcad_standin.h"
#include "shell/ecad_windows.h"
#include "shell/load_context.h"
#include "shell/messages.h"

enum class Source { Expedition, Pcad, RealAltium };

inline const char* SourceName(Source source) {
  switch (source) {
    case Source::Expedition:
      return "Expedition";
    case Source::Pcad:
      return "P-CAD";
    case Source::RealAltium:
      return "Altium PCB1";
  }
  return "";
}

// The design's text: the demo with R1 turned by -90 degrees as the design keeps it (radians in
// Expedition, tenths of a degree in P-CAD), or the real board as it is; empty when it is missing.
inline QByteArray DemoText(Source source) {
  if (source == Source::RealAltium) {
    const QString real = RealDataDir();
    return real.isEmpty() ? QByteArray() : ReadBytes(real + QStringLiteral("/PCB1.pcbdoc"));
  }
  QFile f(source == Source::Expedition
              ? QStringLiteral(VELMORA_EXAMPLES "/demo_board_expedition.pcb")
              : QStringLiteral(VELMORA_EXAMPLES "/pcad/demo_board.pcb"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  QByteArray text = f.readAll();
  const QByteArray was = source == Source::Expedition ? "id=102 side=1 x=25 y=30 rotation=0"
                                                      : "x2=2650000\ty2=3575000\trotation=0";
  const QByteArray now = source == Source::Expedition
                             ? "id=102 side=1 x=25 y=30 rotation=-1.5707963267948966"
                             : "x2=2650000\ty2=3575000\trotation=-900";
  if (text.count(was) != 1) return {};
  return text.replace(was, now);
}

// Whether two placements a rig gave (LinkRig::Placement) are one, within what the program's
// arithmetic leaves.
inline bool SamePlacement(const QVector<double>& a, const QVector<double>& b) {
  if (a.size() != b.size() || a.isEmpty()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (std::abs(a[i] - b[i]) > 1e-9) return false;
  return true;
}

class DemoRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    auto live = std::make_unique<LiveDesigns>();
    live_ = live.get();
    InstallLiveLink(std::move(live));
  }
  void TearDown() override {
    InstallMcadLinks({});
    Doubles().expedition->Quit();
    StandinPcad::StopAll();
    ResetMcadState();
  }
  // The design, written into the folder, open in its program (the Altium board as a file) and
  // read into the program's board.
  void Open(Source source, const QString& dir) {
    source_ = source;
    const QByteArray text = DemoText(source);
    ASSERT_FALSE(text.isEmpty());
    const bool altium = source == Source::RealAltium;
    path_ = dir + (altium ? QStringLiteral("/PCB1.pcbdoc") : QStringLiteral("/board.pcb"));
    WriteBytes(path_, text);
    // The Altium read takes its element layers and settings as a load leaves them.
    if (altium) FreshLoadState();
    if (source == Source::Expedition) {
      StandInExpedition& ep = *Doubles().expedition;
      ep.Quit();
      ep.Run();
      ep.OpenDocument(path_);
    } else if (source == Source::Pcad) {
      StandinPcad::StopAll();
      live_->ReleaseDbx();
      pcad_ = StandinPcad::Start(2006, path_, dir);
      EcadWin().PcadWindowHandle = pcad_->Window();
      EcadWin().DbxVersion = pcad_->Version();
      ASSERT_TRUE(live_->InstalDBXDLL());
    }
    Load().SetSourceKind(source == Source::Expedition ? QStringLiteral("2")
                         : altium                     ? QStringLiteral("1")
                                                      : QStringLiteral("3"));
    Load().EcadFileName = altium ? QStringLiteral("PCB1.pcbdoc") : QStringLiteral("board.pcb");
    Read();
  }
  // The design as its program (or file) holds it now, read into the program's board, every
  // component checked.
  void Read() {
    if (source_ == Source::RealAltium) {
      ReadFixture(path_);
    } else {
      Board().reset();
      LoadContext ctx;
      ctx.designPath = path_;
      ctx.designName = QStringLiteral("board.pcb");
      ElementSwitches all;
      all.fill(true);
      if (source_ == Source::Expedition)
        live_->ep.ReadEPData(Board(), ctx, all);
      else
        live_->ReadPCData(Board(), ctx, all, Settings());
    }
    ASSERT_FALSE(Board().CompsTop.empty());
    for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
      for (const ComponentPtr& c : *side) c->Checked = true;
  }
  // The link started in the folder, the board part made and a new assembly of every component;
  // the job window's jobs run on it.
  std::unique_ptr<LinkRig> NewAssembly(const LinkCase& link, const QString& dir,
                                       bool fixed = false) {
    std::unique_ptr<LinkRig> rig = RigWithNewAssembly(link, dir, &l1_, &l2_, fixed);
    LinkRig* chosen = rig.get();
    InstallMcadLinks(
        [chosen](int i) -> IMcadLink* { return i == chosen->Mcad() ? &chosen->Link() : nullptr; });
    return rig;
  }
  int Compare(LinkRig& rig) { return CompareWithBoard(rig, &l1_, &l2_); }
  int WriteBack(int count) {
    RecordingProgressBar bar;
    if (source_ == Source::Expedition)
      return live_->ep.ModifyEPCB(Board(), count, &bar, &l1_, &l2_);
    return live_->ModifyPCAD(Board(), Load().EcadFileName, count, &bar, &l1_, &l2_);
  }
  // One job of the job window on the link of the new assembly (ProcessJob::ModifyMCAD: the move
  // of its components; ModifyECAD: the comparison, a Yes to writing the moves into the design,
  // and the design read again as the main window reads it).
  void Job(int typeOfWork) {
    if (typeOfWork == ProcessJob::ModifyECAD) Doubles().messages->answers = {MsgAnswer::Yes};
    ExportRoadHost host;
    ProcessJob job(host, host, {&l1_, &l2_, &bar_, nullptr});
    job.Load();
    job.TypeOfWork = typeOfWork;
    job.ProcStart();
    if (host.refreshed > 0) Read();
  }
  static const clsComponentPCB& Comp(const QString& refDes) {
    for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
      for (const ComponentPtr& c : *side)
        if (c->RefDes == refDes) return *c;
    static const clsComponentPCB none;
    ADD_FAILURE() << "no component " << refDes.toStdString();
    return none;
  }

  Source source_ = Source::Expedition;
  QString path_;
  std::shared_ptr<StandinPcad> pcad_;
  LiveDesigns* live_ = nullptr;
  RecordingStatusLabel l1_, l2_;
  RecordingProgressBar bar_;
};
