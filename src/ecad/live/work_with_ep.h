#pragma once
// The Expedition link: attaching to a running Expedition PCB, reading the board of its active
// document into the board model, writing component attributes, moves and rotations back into
// that document and saving it.
//
// The document read last is the one every later request acts on (save, modified test,
// attribute and move write-back), even when the user has switched documents in Expedition since.
// Lengths are asked in millimetres (unit code 4), angles in radians (angle code 1); the reader
// subtracts the outline's minimum corner (BoardMinX, BoardMinY) from every coordinate, the
// write-back moves components relative to where they stand.

#include <QString>
#include <QStringList>
#include <memory>

#include "model/entity.h"
#include "platform/expedition.h"
#include "shell/element_layers.h"

class ILiveLink;
class clsComponentPCB;
class ProgressBarSink;
class StatusSink;
struct BoardModel;
struct LoadContext;
struct SettingsMirror;

inline const QString kEpOutlineUnavailable = QStringLiteral("Контур печатной платы недоступен");
inline const QString kEpComponentsUnavailable = QStringLiteral("Компоненты недоступны");
inline const QString kNoExpeditionDesign = QStringLiteral("В Expedition PCB нет открытого проекта");

// Appends one line, arc or circle entity per element of the points array (X, Y shifted by the
// origin): side, line width, designator, net and loop number as given. A malformed array (an arc
// centre as its last point) ends with "LinArcFromPointsArray:" and the error, the entities made
// before it kept and the unfinished one dropped.
void LinArcFromPointsArray(const EpPointsArray& points, EntityArray& entities, double side,
                           double lineWidth, const QString& refDes, const QString& netName,
                           int loopNumber, double originX, double originY);

// The reader proper: reads the document into the emptied board with the element layers switched
// on and the attribute names and designator rules of the settings; progress, statistics, stop
// poll and the load report through the context. Knows nothing of the running program, so two
// documents can be read into two models side by side. False when the read ended short of the
// whole board after telling why (no outline, a request Expedition refused in a routine that
// reports its own errors); throws on any other failed request. Whatever was built stays, but it
// is no board to show.
bool ReadEPDocument(const std::shared_ptr<EpDocument>& doc, BoardModel& board,
                    const LoadContext& ctx, const ElementSwitches& loaded,
                    const SettingsMirror& settings);

class WorkWithEP {
 public:
  // owner: the installed live link that keeps DesignModified and EpcbFileName.
  explicit WorkWithEP(ILiveLink& owner) : owner_(owner) {}

  // Attaches to the running instance (never starts one). False at once while the stop flag is
  // set. Attached: the application is made visible and Load().EcadFilePath is the full name of
  // the active document (unchanged when there is none). Not attached: "Нет доступа к Expedition
  // PCB" when message is true.
  bool ConnectExpedition(bool message);
  // Not the saved flag of the loaded document. Throws when no document was loaded.
  bool IsExpeditionDesignModified();
  // Saves the loaded document: "Файл сохранен!" (title "Velmora") and DesignModified cleared
  // when it reports itself saved, else "Файл не сохранен!". Throws when a request fails.
  bool FileIsSaved();

  // Attaches to the running instance and reads its active document (ReadEPDocument) into the
  // emptied board with the element layers switched on and the program's settings; progress,
  // statistics, stop poll and the load report through the context. The document's name becomes
  // the program's design file name. Without Expedition or an active document, or when the read
  // fails, the user is told and the stop flag is set: the load stops.
  void ReadEPData(BoardModel& board, const LoadContext& ctx, const ElementSwitches& loaded);
  // The program's read into Board() with Load()'s switches.
  void ReadEPData(StatusSink* panel);

  // Writes one attribute into the listed components of the loaded document; returns how many
  // took it, the others left in the owner's NotWritten. A component took the value when it reads
  // back as written, or when its write went through and the read-back gave nothing (no property,
  // an empty text, a height of 0): those are named in a message saying their value could not be
  // checked. The offset's value gets " (mm)" (the caller's text too).
  // "ComponentHeight" takes "h" or "h/t" (mm, "."): the placement outline's body height h and
  // the space below t - h. Designators the document lacks (or, for the height, without
  // placement outline) are passed over and named in one message.
  int CompAttrSet(const QString& name, QString& value, const QStringList& refDes);
  // Moves and turns the components of the board marked displaced, each so that its pad 1 lands
  // where the MCAD program placed it, turned by the turn found; returns the number handled.
  int ModifyEPCB(BoardModel& board, int count, ProgressBarSink* bar, StatusSink* label1,
                 StatusSink* label2);
  // The same for Board(); the file name is not used.
  int ModifyEPCB(const QString& file, int count, ProgressBarSink* bar, StatusSink* label1,
                 StatusSink* label2);

  std::shared_ptr<EpApplication> ExpeditionApp;
  std::shared_ptr<EpDocument> ExpeditionDoc;

 private:
  int MoveEPComponent(clsComponentPCB& comp, const BoardModel& board, ProgressBarSink* bar,
                      StatusSink* label2);
  // Turns and moves the component by the record's displacement (dx, dy mm, dA rad) and clears
  // the record's ModelDisplacement once pad 1 and the rotation are found at their targets.
  // False when they are not, when a write was refused, or when pad 1 could not be read (then
  // nothing is moved).
  bool PlaceEPComponent(EpComponent& comp, clsComponentPCB& rec, const BoardModel& board, double dx,
                        double dy, double dA);
  ILiveLink& owner_;
};
