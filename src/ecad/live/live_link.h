#pragma once
// The links to live designs: a running P-CAD PCB, reached through its DBX client library, and a
// running Expedition PCB, reached through its automation interface. The program talks to them
// only through LiveLink(); until stand-in servers of the two programs exist, the installed link
// finds no running design. Tests install a RecordingLiveLink.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

class ProgressBarSink;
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

  // Writers into the open design. Each returns the number of components written, 0 meaning
  // failure, and a write sets DesignModified.
  // P-CAD: the value trimmed, "я" written as "<ya>", the attribute set on each listed
  // component (added where missing). A design that cannot be opened shows "PCADStatus:" and
  // the DBX status text and gives 0.
  virtual int SetAttributeForComponents(const QString& name, const QString& value,
                                        const QStringList& refDes) = 0;
  // Expedition: the number of components whose property afterwards holds the value; 0 when no
  // document is connected. "ComponentHeight" goes to the placement outline's heights.
  virtual int CompAttrSet(const QString& name, const QString& value, const QStringList& refDes) = 0;
  // P-CAD: the design attributes "PlateDensity" (Load().PlateDensity) and the thickness keys of
  // elements 0 to 14 (their mm thickness), added where missing.
  virtual void UpdatePlateDensity() = 0;

  // True after the program wrote into the open P-CAD or Expedition design; cleared by a save.
  bool DesignModified = false;
  // The designators the last attribute write (SetAttributeForComponents, CompAttrSet) was given
  // and did not write, in list order: a component the design lacks or refused, or whose value
  // did not take. Empty after a write that reached every listed component.
  QStringList NotWritten;

  // True when the open P-CAD design, or the active Expedition document, has unsaved changes.
  virtual bool IsPcadDesignModified() { return false; }
  virtual bool IsExpeditionDesignModified() { return false; }
  // WorkWithPC.FileIsSaved and WorkWithEP.FileIsSaved: save the design; "Файл сохранен!" and
  // DesignModified cleared on success, else "Файл не сохранен!". True when saved.
  virtual bool PcFileIsSaved();
  virtual bool EpFileIsSaved();
  // Releases the loaded DBX library (FreeLibrary of DbxLibHandle).
  virtual void ReleaseDbx() { DbxLibHandle = 0; }

  // Name of the open P-CAD or Expedition design; empty when none.
  QString PcadFileName;
  QString EpcbFileName;
  // Handle of the loaded DBX library; 0 when none.
  qint32 DbxLibHandle = 0;

  // Write the moves and rotations of the components marked displaced (ModelDisplacement) into
  // the open Expedition or P-CAD design (P-CAD also the offset attribute); the bar's maximum is
  // the count; progress in the two labels; stops early at a set stop flag. No design open here:
  // nothing is written.
  virtual void ModifyEPCB(const QString& file, int count, ProgressBarSink* bar, StatusSink* label1,
                          StatusSink* label2);
  // P-CAD: returns the number of displaced components handled.
  virtual int ModifyPCAD(const QString& file, int count, ProgressBarSink* bar, StatusSink* label1,
                         StatusSink* label2);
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
int SetAttributeForComponents(const QString& name, const QString& value, const QStringList& refDes);
int CompAttrSet(const QString& name, const QString& value, const QStringList& refDes);
void UpdatePlateDensity();
void ModifyEPCB(const QString& file, int count, ProgressBarSink* bar, StatusSink* label1,
                StatusSink* label2);
int ModifyPCAD(const QString& file, int count, ProgressBarSink* bar, StatusSink* label1,
               StatusSink* label2);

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
  // No design is open: nothing is written.
  int SetAttributeForComponents(const QString&, const QString&, const QStringList&) override {
    return 0;
  }
  int CompAttrSet(const QString&, const QString&, const QStringList&) override { return 0; }
  void UpdatePlateDensity() override {}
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
  int SetAttributeForComponents(const QString& name, const QString& value,
                                const QStringList& refDes) override;
  int CompAttrSet(const QString& name, const QString& value, const QStringList& refDes) override;
  void UpdatePlateDensity() override;

  // One writer call: the function, the attribute, the exact value text and the designators.
  struct Write {
    QString function, attribute, value;
    QStringList refDes;
    bool operator==(const Write&) const = default;
  };
  QList<Write> writes;
  // What the next writer calls return, in order; when none is left a call writes every listed
  // component but those in `refused` and returns their number.
  QList<int> scriptedCounts;
  // Designators the writers do not write (named in NotWritten when listed).
  QStringList refused;
  // The design attributes UpdatePlateDensity wrote, by name.
  QMap<QString, QString> designAttributes;

  void ModifyEPCB(const QString& file, int count, ProgressBarSink* bar, StatusSink* label1,
                  StatusSink* label2) override;
  int ModifyPCAD(const QString& file, int count, ProgressBarSink* bar, StatusSink* label1,
                 StatusSink* label2) override;

  // One move write-back: the writer ("ModifyEPCB", "ModifyPCAD"), the file, the count and
  // whether the bar and both labels were handed over.
  struct MoveWrite {
    QString writer, file;
    int count = 0;
    bool sinks = false;
    bool operator==(const MoveWrite&) const = default;
  };
  QList<MoveWrite> moves;

  // The DBX library can be loaded (a P-CAD PCB runs).
  bool dbxAvailable = false;
  // Full path of the design open in P-CAD; empty: none or unsaved.
  QString pcadDesign;
  // Full path of the active Expedition document; empty: no Expedition PCB runs.
  QString expeditionDocument;
  // Every call by name, in order ("InstalDBXDLL", "PcadIsOpen", "ConnectExpedition",
  // "ReadPCData", "ReadEPData", the writers', "ModifyEPCB", "ModifyPCAD").
  QStringList calls;
  // Designs read, by path.
  QStringList read;
};
