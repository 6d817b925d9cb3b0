#pragma once
// WorkWithPC: the link to the design open in a running P-CAD PCB through its DBX client library.
// Every operation opens its own conversation with the design and closes it before it returns;
// only PcadIsOpen with a file name leaves it open for the write-back that called it.

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

#include "ecad/live/live_link.h"
#include "model/component_pcb.h"
#include "model/entity.h"
#include "model/polygon.h"
#include "platform/dbx.h"
#include "shell/element_layers.h"

class clsComponentPCB;
struct BoardModel;
struct LoadContext;
struct SettingsMirror;

// The sub-records of one item, copied out of the record of either DBX layout so that the readers
// see one layout. Lengths in 1/100000 mm, angles in tenths of a degree.
struct PcItem {
  qint32 kind = 0;
  struct Line {
    qint32 width = 0, startX = 0, startY = 0, endX = 0, endY = 0, netId = 0;
    qint32 x1 = 0, y1 = 0, x2 = 0, y2 = 0, layer = 0;
  } line;
  struct Arc {
    qint32 width = 0, radius = 0, centerX = 0, centerY = 0, startAngle = 0, endAngle = 0, netId = 0;
    qint32 x1 = 0, y1 = 0, x2 = 0, y2 = 0, layer = 0;
  } arc;
  struct Text {
    qint32 styleId = 0, justification = 0, x = 0, y = 0, rotation = 0, mirrored = 0;
    QString text;
  } text;
  struct Poly {
    qint32 itemId = 0, pointCount = 0, netId = 0, layer = 0;
  } poly;
  struct Pour {
    qint32 itemId = 0, width = 0, pointCount = 0, netId = 0;
  } pour;
  struct Via {
    qint32 netId = 0, x = 0, y = 0, rotation = 0, styleId = 0;
  } via;
  struct Pad {
    qint32 styleId = 0, x = 0, y = 0;
  } pad;
};

// "*[A-Z]#*": a capital Latin letter directly followed by a digit somewhere in the designator.
bool RefDesByGost(const QString& refDes);

// Texts of DBX status codes: the library's table, "Status " and the number for any other.
QString DbxStatusText(qint64 status);
// Whether the status ends a first/next walk as its end does: one of the library's "No More ..."
// answers. Any other status but 0 is a refused call.
bool DbxEndsWalk(qint32 status);
// Units: 1/100000 mm.
double DbxToMm(qint32 value);
float DbxToMmSingle(qint32 value);
// The value reduced to single precision, times 100000, rounded to the nearest Long (halves to
// even). A length the database cannot hold (beyond about 21474.83 mm either way) raises
// DbxOverflow, as the conversion to a Long does in the language the library speaks: a wrapped
// value would be a move the other way.
qint32 MmToDbx(double mm);
// Whether MmToDbx takes the length.
bool MmFitsDbx(double mm);
// A value rounded (halves to even) into a Long; DbxOverflow beyond one.
qint32 DbxLong(double value);

class DbxOverflow : public std::overflow_error {
 public:
  DbxOverflow() : std::overflow_error("Overflow") {}
};

class WorkWithPC : public NoRunningDesign {
 public:
  bool InstalDBXDLL() override;
  bool PcadIsOpen(const QString& file) override;
  // The program's read: the open design checked (PcadIsOpen, which names its file in Load()),
  // then read into Board() with Load()'s switches and the program's load context.
  void ReadPCData(StatusSink* panel) override;
  int SetAttributeForComponents(const QString& name, const QString& value,
                                const QStringList& refDes) override;
  void UpdatePlateDensity() override;
  bool IsPcadDesignModified() override;
  bool PcFileIsSaved() override;
  void ReleaseDbx() override;
  int ModifyPCAD(const QString& file, int count, ProgressBarSink* bar, StatusSink* label1,
                 StatusSink* label2) override;
  // The same for the displaced components of the given board (whose outline corner the
  // coordinates are taken from) in the design open under the file name.
  int ModifyPCAD(BoardModel& board, const QString& file, int count, ProgressBarSink* bar,
                 StatusSink* label1, StatusSink* label2);

  // Opens the conversation, after ending one a refused close left open; the status (0: open). A
  // library that cannot be called gives 32001 without a message.
  qint32 PCADStatus();
  // The close after a write: one the library refuses is told, with the procedure's name, and the
  // conversation it leaves open is ended before the next one opens.
  void CloseAfterWrite(const QString& procedure);
  // Inside the caller's conversation.
  bool SetComponentAttribute(const QString& refDes, const QString& name, const QString& value);
  void AddDesignAttribute(const QString& name, const QString& value);
  void UpdateDesignAttribute(bool& found, const QString& value);
  QString NetNameById(qint32 netId);

  // --- Item walks of a board read (inside the read's conversation) ---
  // In the layout of the DBX version in use; any other version reads nothing.
  qint32 GetFirstLayerItem(qint32 layerId, PcItem& item);
  qint32 GetNextLayerItem(PcItem& item);
  qint32 GetFirstCompItem(const QString& refDes, PcItem& item);
  qint32 GetNextCompItem(PcItem& item);

  // Reader mode (inside the caller's conversation): every designator, by the GOST filter when
  // byGost; move mode: the highlighted ones, " (Fixed)" added to fixed ones, in a conversation of
  // its own. Sorted.
  QStringList ReadRefDesList(StatusSink* panel, bool moveMode, bool byGost);
  // The same with the filter of the program's settings.
  QStringList ReadRefDesList(StatusSink* panel, bool moveMode);

  // Reads the board of the open design into the emptied model with the element layers switched
  // on, in one conversation: progress, statistics and the load report through the context. The
  // program's load state is left alone.
  void ReadPCData(BoardModel& board, const LoadContext& ctx, const ElementSwitches& loaded,
                  const SettingsMirror& settings);

  // The library's entry points while it is loaded; nullptr otherwise.
  IDbx* Dbx() const;

  DbxConversation Conversation;
  qint32 DbxStatus = 0;
  // The design attribute record of the last first/next call, and the one written.
  DbxAttributeRecord DesignAttribute;

 private:
  void CopyItem(const DbxItemRecord& rec, PcItem& item) const;
  DbxItemRecord* LayerRecord();
  DbxItemRecord* CompRecord();
  std::unique_ptr<DbxItemRecord> layerItem16_, layerItem18_, compItem16_, compItem18_;

  // Ends the conversation. A close the library refuses leaves the conversation to be ended before
  // the next one opens (P-CAD keeps one at a time: the next opening would be "Already
  // Connected").
  void CloseDesign();
  // Ends a conversation left open by a refused close, as far as the library lets it.
  void EndLeftConversation(IDbx& dbx);
  bool conversationLeftOpen_ = false;
  // Shows a refused move, rotation or fetch; Cancel sets the stop flag.
  void MoveFailure(qint32 status);
  // Moves and turns one displaced component; true when it was fetched (counted).
  bool MoveComponent(clsComponentPCB& comp, const BoardModel& board, ProgressBarSink* bar,
                     StatusSink* label2);
};
