#pragma once
// WorkWithPC: the link to the design open in a running P-CAD PCB through its DBX client library.
// Every operation opens its own conversation with the design and closes it before it returns;
// only PcadIsOpen with a file name leaves it open for the write-back that called it.

#include <QString>
#include <QStringList>

#include "ecad/live/live_link.h"
#include "platform/dbx.h"

class clsComponentPCB;

// Texts of DBX status codes: the library's table, "Status " and the number for any other.
QString DbxStatusText(qint64 status);
// Units: 1/100000 mm.
double DbxToMm(qint32 value);
float DbxToMmSingle(qint32 value);
// The value reduced to single precision, times 100000, rounded to the nearest Long (halves to
// even).
qint32 MmToDbx(double mm);

class WorkWithPC : public NoRunningDesign {
 public:
  bool InstalDBXDLL() override;
  bool PcadIsOpen(const QString& file) override;
  // Only checks the open design until the board reader exists.
  void ReadPCData(StatusSink* panel) override;
  int SetAttributeForComponents(const QString& name, const QString& value,
                                const QStringList& refDes) override;
  void UpdatePlateDensity() override;
  bool IsPcadDesignModified() override;
  bool PcFileIsSaved() override;
  void ReleaseDbx() override;
  int ModifyPCAD(const QString& file, int count, ProgressBarSink* bar, StatusSink* label1,
                 StatusSink* label2) override;

  // Opens the conversation; the status (0: open). A library that cannot be called gives 32001
  // without a message.
  qint32 PCADStatus();
  // Inside the caller's conversation.
  bool SetComponentAttribute(const QString& refDes, const QString& name, const QString& value);
  void AddDesignAttribute(const QString& name, const QString& value);
  void UpdateDesignAttribute(bool& found, const QString& value);
  QString NetNameById(qint32 netId);

  // The library's entry points while it is loaded; nullptr otherwise.
  IDbx* Dbx() const;

  DbxConversation Conversation;
  qint32 DbxStatus = 0;
  // The design attribute record of the last first/next call, and the one written.
  DbxAttributeRecord DesignAttribute;

 private:
  void CloseDesign();
  // Shows a refused move, rotation or fetch; Cancel sets the stop flag.
  void MoveFailure(qint32 status);
  // Moves and turns one displaced component; true when it was fetched (counted).
  bool MoveComponent(clsComponentPCB& comp, ProgressBarSink* bar, StatusSink* label2);
};
