#pragma once
// WorkWithPC: the link to the design open in a running P-CAD PCB through its DBX client library.
// Every operation opens its own conversation with the design and closes it before it returns;
// only PcadIsOpen with a file name leaves it open for the write-back that called it.

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

#include "ecad/live/live_link.h"
#include "model/component_pcb.h"
#include "model/entity.h"
#include "model/polygon.h"
#include "platform/dbx.h"

class clsComponentPCB;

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
  // Reads the board of the open design into the model, in one conversation.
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

  // --- Board reader (inside the read's conversation) ---
  // Item walks in the layout of the DBX version in use; any other version reads nothing.
  qint32 GetFirstLayerItem(qint32 layerId, PcItem& item);
  qint32 GetNextLayerItem(PcItem& item);
  qint32 GetFirstCompItem(const QString& refDes, PcItem& item);
  qint32 GetNextCompItem(PcItem& item);

  void ReadLayerItems(qint32 layerId, EntityArray& items, StatusSink* panel);
  bool AddLineToLAC(const PcItem::Line& line, EntityArray& items, double side, bool joinShort);
  void AddLineToPoly(const PcItem::Line& line, PolygonArray& polygons, double side);
  bool AddArcToLAC(const PcItem::Arc& arc, EntityArray& items, qint32 layerId, double side);
  void AddArcToPoly(const PcItem::Arc& arc, PolygonArray& polygons, qint32 layerId, double side);
  EntityArray PolyPointsToLAC(qint32 itemId, qint32 lastPoint, double side, double width);
  static void SetPCTextAlignment(clsEntity& text, qint32 justification);

  void ReadPoursAndPolygons(PolygonArray& polygons, qint32 layerId, qint32 kind, StatusSink* panel);
  void OutlineLoopsToCutouts(EntityArray& outline, PolygonArray& cutoutItems);
  static void MarkPourCutouts(PolygonArray& pours, PolygonArray& cutoutItems);
  void ReadVias(StatusSink* panel);
  void ReadMountingHoles(StatusSink* panel);
  // Reader mode: every designator (by the GOST filter); move mode: the highlighted ones, " (Fixed)"
  // added to fixed ones, in a conversation of its own. Sorted.
  QStringList ReadRefDesList(StatusSink* panel, bool moveMode);
  void FindCPads(ComponentArray& top, ComponentArray& bottom, const QStringList& refDes,
                 bool pinHoles, StatusSink* panel);

  // Components of the listed designators into CompsTop/CompsBot; the designators of those
  // without outline go into noOutline, one per line.
  void FindComps(const QStringList& refDes, StatusSink* panel, QString& noOutline);
  void ReadComponentAttributes(const QString& refDes, clsComponentPCB& comp, QString& docName);
  void PadOnePosition(const QString& refDes, double& x, double& y);
  static double ComponentBoxArea(const DbxComponentRecord& comp);
  // The pattern's items: copper, board, mask, polygon, pour and cut-out items into the model,
  // the assembly and silkscreen drawings, their extents in the frame at (x, y) turned by
  // frameAngle, and the largest full circle. Returns the outline rows {kind, x1, y1, x2, y2,
  // layer}: the assembly drawing's, else the silkscreen's, else one row of zeros; empty after an
  // error.
  std::vector<std::array<double, 6>> OutlineComponent(const QString& refDes, double x, double y,
                                                      double frameAngle, double& minX, double& minY,
                                                      double& maxX, double& maxY, EntityArray& assy,
                                                      EntityArray& silk, double& circleX,
                                                      double& circleY, double& circleR,
                                                      double& tolerance);

  // Cut-out items of the board layer and of the copper layers, merged after the read.
  PolygonArray BoardCutoutItems, TopCutoutItems, BotCutoutItems;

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

  void CloseDesign();
  // Shows a refused move, rotation or fetch; Cancel sets the stop flag.
  void MoveFailure(qint32 status);
  // Moves and turns one displaced component; true when it was fetched (counted).
  bool MoveComponent(clsComponentPCB& comp, ProgressBarSink* bar, StatusSink* label2);
};
