#include "ecad/live/live_link.h"

#include <QFileInfo>

#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/messages.h"

namespace {

// The registry's slot; an empty one gets the program's own link, with no running design.
std::shared_ptr<ILiveLink>& Installed() {
  std::shared_ptr<ILiveLink>& link = Platform().links.liveLink;
  if (!link) link = std::make_shared<NoRunningDesign>();
  return link;
}

// What both links do when no saved P-CAD design is open.
bool NoPcadDesign() {
  Load().EcadFilePath.clear();
  Load().EcadFileName.clear();
  MsgExclamation(kPcadFileUnavailable);
  return false;
}

// Without a running program there is nothing to save.
bool NothingSaved() {
  MsgExclamation(QStringLiteral("Файл не сохранен!") + "\r\n" + QStringLiteral("FileIsSaved:"));
  return false;
}

}  // namespace

bool ILiveLink::PcFileIsSaved() { return NothingSaved(); }

bool ILiveLink::EpFileIsSaved() { return NothingSaved(); }

ILiveLink& LiveLink() { return *Installed(); }

void InstallLiveLink(std::unique_ptr<ILiveLink> link) {
  Platform().links.liveLink = std::move(link);
}

bool InstalDBXDLL() { return LiveLink().InstalDBXDLL(); }
bool PcadIsOpen(const QString& file) { return LiveLink().PcadIsOpen(file); }
bool ConnectExpedition(bool message) { return LiveLink().ConnectExpedition(message); }
void ReadPCData(StatusSink* panel) { LiveLink().ReadPCData(panel); }
void ReadEPData(StatusSink* panel) { LiveLink().ReadEPData(panel); }
int SetAttributeForComponents(const QString& name, const QString& value,
                              const QStringList& refDes) {
  return LiveLink().SetAttributeForComponents(name, value, refDes);
}
int CompAttrSet(const QString& name, const QString& value, const QStringList& refDes) {
  return LiveLink().CompAttrSet(name, value, refDes);
}
void UpdatePlateDensity() { LiveLink().UpdatePlateDensity(); }
void ModifyEPCB(const QString& file, int count, ProgressBarSink* bar, StatusSink* label1,
                StatusSink* label2) {
  LiveLink().ModifyEPCB(file, count, bar, label1, label2);
}
int ModifyPCAD(const QString& file, int count, ProgressBarSink* bar, StatusSink* label1,
               StatusSink* label2) {
  return LiveLink().ModifyPCAD(file, count, bar, label1, label2);
}

void ILiveLink::ModifyEPCB(const QString&, int, ProgressBarSink*, StatusSink*, StatusSink*) {}
int ILiveLink::ModifyPCAD(const QString&, int, ProgressBarSink*, StatusSink*, StatusSink*) {
  return 0;
}

bool NoRunningDesign::PcadIsOpen(const QString&) { return NoPcadDesign(); }

bool NoRunningDesign::ConnectExpedition(bool message) {
  if (!StopProcessRequested() && message) MsgExclamation(kNoExpeditionAccess);
  return false;
}

bool RecordingLiveLink::InstalDBXDLL() {
  calls.push_back(QStringLiteral("InstalDBXDLL"));
  return dbxAvailable;
}

bool RecordingLiveLink::PcadIsOpen(const QString&) {
  calls.push_back(QStringLiteral("PcadIsOpen"));
  if (!dbxAvailable || pcadDesign.isEmpty()) return NoPcadDesign();
  Load().EcadFilePath = pcadDesign;
  Load().EcadFileName = QFileInfo(pcadDesign).fileName();
  return true;
}

bool RecordingLiveLink::ConnectExpedition(bool message) {
  calls.push_back(QStringLiteral("ConnectExpedition"));
  if (App().bStopProcess) return false;
  if (expeditionDocument.isEmpty()) {
    if (message) MsgExclamation(kNoExpeditionAccess);
    return false;
  }
  Load().EcadFilePath = expeditionDocument;
  return true;
}

void RecordingLiveLink::ReadPCData(StatusSink*) {
  calls.push_back(QStringLiteral("ReadPCData"));
  read.push_back(pcadDesign);
}

void RecordingLiveLink::ReadEPData(StatusSink*) {
  calls.push_back(QStringLiteral("ReadEPData"));
  read.push_back(expeditionDocument);
}

namespace {

int RecordWrite(RecordingLiveLink& link, const QString& function, const QString& name,
                const QString& value, const QStringList& refDes) {
  link.calls.push_back(function);
  link.writes.push_back({function, name, value, refDes});
  link.NotWritten.clear();
  for (const QString& r : refDes)
    if (link.refused.contains(r)) link.NotWritten.push_back(r);
  const int count = link.scriptedCounts.isEmpty()
                        ? static_cast<int>(refDes.size() - link.NotWritten.size())
                        : link.scriptedCounts.takeFirst();
  if (count > 0) link.DesignModified = true;
  return count;
}

}  // namespace

int RecordingLiveLink::SetAttributeForComponents(const QString& name, const QString& value,
                                                 const QStringList& refDes) {
  return RecordWrite(*this, QStringLiteral("SetAttributeForComponents"), name, value, refDes);
}

int RecordingLiveLink::CompAttrSet(const QString& name, const QString& value,
                                   const QStringList& refDes) {
  return RecordWrite(*this, QStringLiteral("CompAttrSet"), name, value, refDes);
}

void RecordingLiveLink::UpdatePlateDensity() {
  calls.push_back(QStringLiteral("UpdatePlateDensity"));
  designAttributes.insert(QStringLiteral("PlateDensity"), Load().PlateDensity);
  for (int e = 0; e <= 14; ++e)
    designAttributes.insert(Elements().ElemThicknessKey[static_cast<size_t>(e)],
                            Elements().ElemThickness[1][static_cast<size_t>(e)]);
  writes.push_back({QStringLiteral("UpdatePlateDensity"), QString(), Load().PlateDensity, {}});
  DesignModified = true;
}

void RecordingLiveLink::ModifyEPCB(const QString& file, int count, ProgressBarSink* bar,
                                   StatusSink* label1, StatusSink* label2) {
  calls.push_back(QStringLiteral("ModifyEPCB"));
  moves.push_back({QStringLiteral("ModifyEPCB"), file, count, bar && label1 && label2});
}

int RecordingLiveLink::ModifyPCAD(const QString& file, int count, ProgressBarSink* bar,
                                  StatusSink* label1, StatusSink* label2) {
  calls.push_back(QStringLiteral("ModifyPCAD"));
  moves.push_back({QStringLiteral("ModifyPCAD"), file, count, bar && label1 && label2});
  return count;
}
