#pragma once
// The links to live designs: a running P-CAD PCB, reached through its DBX client library, and a
// running Expedition PCB, reached through its automation interface. The program talks to them
// only through LiveLink(); until stand-in servers of the two programs exist, the installed link
// finds no running design. Tests install a RecordingLiveLink.

#include <QString>
#include <QStringList>

#include <memory>

class StatusSink;

class ILiveLink {
 public:
  virtual ~ILiveLink() = default;
  // Loads the DBX client library of the running P-CAD PCB; true when it is loaded.
  virtual bool InstalDBXDLL() = 0;
  // True when a saved design is open in the running P-CAD PCB; then Load().EcadFilePath and
  // EcadFileName name its file. Otherwise both are emptied and "Файл PCB недоступен" is shown.
  virtual bool PcadIsOpen(const QString& file) = 0;
  // Attaches to a running Expedition PCB; false at once while the stop flag is set. Attached:
  // Load().EcadFilePath is the full name of the active document. Not attached and message
  // true: "Нет доступа к Expedition PCB" is shown.
  virtual bool ConnectExpedition(bool message) = 0;
  // Read the open P-CAD design or the active Expedition document into the emptied board model,
  // progress texts in the panel.
  virtual void ReadPCData(StatusSink* panel) = 0;
  virtual void ReadEPData(StatusSink* panel) = 0;
};

// The installed link.
ILiveLink& LiveLink();
// Installs a link; nullptr puts back the program's own (no running design).
void InstallLiveLink(std::unique_ptr<ILiveLink> link);

// The members under the names the rest of the program calls them by.
bool InstalDBXDLL();
bool PcadIsOpen(const QString& file);
bool ConnectExpedition(bool message);
void ReadPCData(StatusSink* panel);
void ReadEPData(StatusSink* panel);

inline const QString kPcadFileUnavailable = QStringLiteral("Файл PCB недоступен");
inline const QString kNoExpeditionAccess = QStringLiteral("Нет доступа к Expedition PCB");

// The program's link while no P-CAD or Expedition stand-in runs: no design is ever found.
class NoRunningDesign : public ILiveLink {
 public:
  bool InstalDBXDLL() override { return false; }
  bool PcadIsOpen(const QString& file) override;
  bool ConnectExpedition(bool message) override;
  void ReadPCData(StatusSink*) override {}
  void ReadEPData(StatusSink*) override {}
};

// Test double: a P-CAD design and an Expedition document that a test opens or closes. It keeps
// the state the real link would (the file names it sets, what was read) and records the calls.
class RecordingLiveLink : public ILiveLink {
 public:
  bool InstalDBXDLL() override;
  bool PcadIsOpen(const QString& file) override;
  bool ConnectExpedition(bool message) override;
  void ReadPCData(StatusSink* panel) override;
  void ReadEPData(StatusSink* panel) override;

  // The DBX library can be loaded (a P-CAD PCB runs).
  bool dbxAvailable = false;
  // Full path of the design open in P-CAD; empty: none or unsaved.
  QString pcadDesign;
  // Full path of the active Expedition document; empty: no Expedition PCB runs.
  QString expeditionDocument;
  // Every call by name, in order ("InstalDBXDLL", "PcadIsOpen", "ConnectExpedition",
  // "ReadPCData", "ReadEPData").
  QStringList calls;
  // Designs read, by path.
  QStringList read;
};
