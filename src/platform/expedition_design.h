#pragma once
// The state of a design open in the Expedition PCB stand-in, and its text file.
//
// A design is a tree of items. Each item has a type, named values (text) and child items. The
// file holds one item per line: first the "design" line, then the design's items at the left
// margin, the items of an item two blanks further in than it:
//   type key=value key="a value with blanks" ...
// Values holding blanks, quotes or "=" are written in double quotes ("\"", "\\", "\n" and "\r"
// inside; a backslash that escapes nothing else, or a quoted Windows path, stands as written).
// Lines beginning with "#" and blank lines are comments.
// Lengths are millimetres and angles radians, in the design's own frame. Geometry is held in
// the values of an item:
//   points="x y r; x y r; ..."  a points array, one point per "x y r" (r: see below)
//   circle="cx cy r"            a circle
//   rect="minx miny maxx maxy"  a rectangle
//   other=""                    a geometry that is none of these
//   width=w                     the line width of any geometry
// In a points array r = 0 ends a straight segment at the point; r <> 0 makes the point the centre
// of an arc from the point before to the point after (|r| the radius, r > 0 clockwise, r < 0
// counter-clockwise); an arc whose start and end coincide is a full circle.
//
// The item types and values the stand-in knows:
//   design units=mm|mil|inch|um layers=N                 (the root; units of unit code 0)
//   board-outline <geometry>
//   cutout kind=K <geometry>
//   via x= y= net=                      children: hole diameter=, pad layer= rotation= <geometry>
//   trace layer= net= <geometry>        area layer= net= <geometry>
//   silk-outline side=1|512 <geometry>
//   text layer= kind= x= y= string= font= size= angle= halign= valign= flipped=0|1
//   silk-text side= (the rest as text)
//   mounting-hole kind= x= y=           tooling-hole kind= x= y=      (children: hole)
//   component refdes= part= cell= id= side=1|512 x= y= rotation=
//     text ...                          (kind 1: the designator text)
//     placement height= under= <geometry>
//     assembly side= <geometry>         silkscreen side= <geometry>
//     pin name= x= y= net=              (children: hole, pad in layer order)
//     via ...                           (the component's own vias)
//     property name= value=
// A component's angles (its rotation, its pads' rotations, its texts' angles) are counted as seen
// from its own side: a bottom component stands in the file (seen from the top) as its cell
// mirrored top to bottom and turned clockwise by its rotation.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/automation_error.h"
#include "platform/document_text.h"

// A request the stand-in refuses (an automation error to the program that made it), or a file it
// cannot read.
class ExpeditionError : public AutomationError {
 public:
  explicit ExpeditionError(const std::string& description) : AutomationError(description) {}
};

// One column of a points array: X, Y (mm) and R.
struct EpPoint {
  double x = 0, y = 0, r = 0;
  bool operator==(const EpPoint&) const = default;
};
using EpPointsArray = QVector<EpPoint>;

struct EpGeometryData {
  enum class Shape { None, Points, Circle, Rectangle, Other };
  Shape shape = Shape::None;
  EpPointsArray points;  // Points; a circle and a rectangle give theirs on request
  double width = 0;
  double cx = 0, cy = 0, r = 0;                   // Circle
  double minX = 0, minY = 0, maxX = 0, maxY = 0;  // Rectangle
  // The points array the geometry hands out: a circle as one full-circle arc, a rectangle as its
  // closed corner run.
  EpPointsArray Points() const;
  // Extents in the design frame; false for a geometry without points.
  bool Extents(double& x1, double& y1, double& x2, double& y2) const;
  void Shift(double dx, double dy);
  // Turns about (x, y) by the angle (rad, counter-clockwise). A rectangle turned by anything but
  // a right angle becomes its points.
  void Turn(double x, double y, double angle);
};

struct EpItem;
using EpItemPtr = std::shared_ptr<EpItem>;

struct EpItem {
  QString type;
  QVector<std::pair<QString, QString>> values;  // in file order
  QVector<EpItemPtr> children;

  QString Value(const QString& key) const;
  bool Has(const QString& key) const;
  double Number(const QString& key) const;  // 0 when missing or not a number
  void Set(const QString& key, const QString& value);
  void SetNumber(const QString& key, double value);
  QVector<EpItemPtr> Children(const QString& childType) const;
  // The geometry of the item's values (parsed once, kept until a value changes).
  const EpGeometryData& Geometry() const;
  bool HasGeometry() const;
  void SetGeometry(const EpGeometryData& g);

 private:
  mutable std::optional<EpGeometryData> geometry_;
};

// The shortest text that reads back as exactly the number ("." decimal sign).
QString EpNumberText(double v);

// Reads a design file as a person may have edited it (platform/document_text.h: UTF-8 or
// Windows-1251, a byte-order mark, CR LF or LF, comments and blank lines), and how it is written
// into *layout. ExpeditionError naming the file and the line when it cannot be read, a line
// cannot be parsed (a quote left open: a file cut short inside a list), a points array ends on an
// arc's centre (its end point lost), a number is no finite one within reach (a whole one where one
// is due), an
// item is none of those above or stands outside the item it belongs to (a pad or hole outside a
// pin, via or mounting or tooling hole), a hole's diameter is negative, or a designator is used
// twice.
EpItemPtr ReadEpDesignFile(const QString& path, DocumentTextLayout* layout = nullptr);
EpItemPtr ParseEpDesign(const QString& text);
// The file text of a design; ParseEpDesign of it gives the same tree.
QString EpDesignText(const EpItem& root);
// Writes the design file in place in one step, in the layout of the file it was read from (its
// encoding, line ends and comments kept); false when it cannot be written, the file then as it
// was.
bool WriteEpDesignFile(const QString& path, const EpItem& root,
                       const DocumentTextLayout& layout = DocumentTextLayout());

// Moves the item and everything below it by (dx, dy): its x and y values and its geometry.
void ShiftEpItem(EpItem& item, double dx, double dy);
// Turns everything below the item about (x, y) by the angle (rad, counter-clockwise as seen from
// the top), and adds valueAngle to the "angle" and "rotation" values below it (angles counted
// from the item's side); the item's own "rotation" value is the caller's.
void TurnEpItem(EpItem& item, double x, double y, double angle, double valueAngle);
