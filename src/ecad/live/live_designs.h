#pragma once
// The program's live link: the one installed object that serves both live sources. Its P-CAD
// members are WorkWithPC's; its Expedition members go to WorkWithEP over the Expedition
// automation seam.

#include "ecad/live/live_link.h"
#include "ecad/live/work_with_ep.h"
#include "ecad/live/work_with_pc.h"

class LiveDesigns : public WorkWithPC {
 public:
  LiveDesigns() : ep(*this) {}

  bool ConnectExpedition(bool message) override { return ep.ConnectExpedition(message); }
  void ReadEPData(StatusSink* panel) override { ep.ReadEPData(panel); }
  int CompAttrSet(const QString& name, const QString& value, const QStringList& refDes) override;
  bool IsExpeditionDesignModified() override;
  bool EpFileIsSaved() override;
  void ModifyEPCB(const QString& file, int count, ProgressBarSink* bar, StatusSink* label1,
                  StatusSink* label2) override {
    ep.ModifyEPCB(file, count, bar, label1, label2);
  }

  WorkWithEP ep;
};
