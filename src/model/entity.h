#pragma once
// The geometric primitive of the board model: one line, arc, circle or text of an outline or a
// layer. An entity has no kind field; its kind follows from its radius, its end points and its
// text (IsLine, IsArc, IsCircle, IsText).
//
// Units: millimetres, radians counter-clockwise from +X. An arc runs counter-clockwise from
// As_rad to Ae_rad around (Xc, Yc) at radius Rc.
//
// Entities are shared, not copied: an entity appended to a second array is the same object in
// both, and copying an array copies the pointers. So arrays hold std::shared_ptr<clsEntity>.
// An empty array is an empty vector. A null element is an "empty place" (slot outlines leave
// some) that every user skips; an array whose first element is null counts as empty as well
// (IsEmptyEntityArray), so arrays that keep an empty element 0 still work.

#include <QString>
#include <memory>
#include <vector>

#include "model/object_id.h"

class clsEntity;
using EntityPtr = std::shared_ptr<clsEntity>;
using EntityArray = std::vector<EntityPtr>;

// True when the array has no elements or its element 0 holds no object.
bool IsEmptyEntityArray(const EntityArray& a);

// The program-wide object counter behind every ItemId of entities, components, pads and
// polygons. Starts at 0; the Altium and Expedition readers reset it at the start of their read.
struct ObjectIdState {
  int ObjectIdCounter = 0;
  void reset() { ObjectIdCounter = 0; }
};
ObjectIdState& ObjectIds();

// The decimal text of the counter, which then advances by one ("0" first after a reset).
// Throws std::overflow_error when the counter would pass 2147483647.
QString NextObjectID();
// The same identifier kept as its number: what entities, components and polygons hold.
ObjectId NextObjectNumber();
// Advances the counter as `count` calls of NextObjectID would, without making their texts: for
// work that stands in for objects it no longer makes, so that later identifiers stay the same.
// Throws as NextObjectID would, with the counter left at its end.
void SkipObjectIDs(int count);
// The counter as it stands: the number the next identifier takes.
int ObjectIdCounterNow();
// Sets the counter back to a value ObjectIdCounterNow gave, for work that was undone.
void RewindObjectIDs(int counter);
// Numbers the identifiers from 0 again (the readers that number a board afresh).
void ResetObjectIDs();

// "  <letter> = <value> мм" for the tree and drawing texts: the value rounded (halves to even) to
// the fewest decimals, from `firstDecimals` upward, that keep it non-zero, and shown with exactly
// that many (locale decimal sign). The search stops at 10 decimals.
QString MinimalDecimalsText(const QString& letter, double value, int firstDecimals);
// The same appended to a text.
void AppendMinimalDecimalsText(QString& out, QChar letter, double value, int firstDecimals);

// A new line from (xs, ys) to (xe, ye), or a new circle around (xc, yc), on the given side; every
// other field has its creation value (no width, no net, loop 0). A circle's end points stay at
// (0, 0), which makes it pass IsCircle.
EntityPtr NewLineEntity(double side, double xs, double ys, double xe, double ye);
EntityPtr NewCircleEntity(double side, double xc, double yc, double r);

// One piece of a slot outline as plain values: a line (start, end), an arc (start, end, a middle
// point, centre, radius and angles) or a circle (centre and radius), the fields the outline's
// entities would carry.
struct SlotPiece {
  enum Kind { None, Line, Arc, Circle };
  Kind kind = None;
  double xs = 0, ys = 0, xe = 0, ye = 0, xm = 0, ym = 0, xc = 0, yc = 0, r = 0, as = 0, ae = 0;
};

// The slot outline SlotLAC(false) makes, without making it: `size` places (4, or 5 with a drill
// circle), an empty place where the outline array has none, and the reference point and box it
// writes into its entity.
struct SlotShape {
  int size = 0;
  SlotPiece pieces[5];
  double side = 0;
  bool reference = false;
  double refXpic = 0, refYpic = 0, refXul = 0, refYul = 0, refXlr = 0, refYlr = 0;
  // The number of entities the outline array holds.
  int Made() const;
  // EntitiesBoundRect of the outline array.
  void BoundRect(double& minX, double& minY, double& maxX, double& maxY) const;
};

// SlotShapeLAC of a straight line as a drawing needs it: the long sides (p1 to p3, p4 to p2),
// the two pieces between them (each a round end around (x2, y2) and (x1, y1) of radius hw, or a
// straight edge, which carries neither centre nor radius) and how many places the outline has.
struct SlotStrip {
  int size = 0;  // 4, or 5 with a drill circle; 0 when the outline could not be made
  double p1x = 0, p1y = 0, p2x = 0, p2y = 0, p3x = 0, p3y = 0, p4x = 0, p4y = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, hw = 0;
  bool roundEnds = false;
};

class clsEntity {
 public:
  // Takes ItemId from NextObjectID; Checked true, TagLong -1, everything else 0/false/empty.
  clsEntity();

  // TextVerAlign / TextHorAlign / EndStyle values.
  static constexpr int TEXT_TOP = 2;
  static constexpr int TEXT_CENTER = 1;
  static constexpr int TEXT_BOTTOM = 0;
  static constexpr int TEXT_LEFT = 0;
  static constexpr int TEXT_RIGHT = 2;
  static constexpr int END_ROUND = 0;
  static constexpr int END_NONE = 1;
  static constexpr int END_SQUARE = 2;

  // Laid out by size, the numbers first, so that no field is padded: a board holds hundreds of
  // thousands of entities.
  double Xs = 0, Ys = 0;  // start point
  double Xe = 0, Ye = 0;  // end point
  double Xm = 0, Ym = 0;  // a point of an arc between its ends
  double Xc = 0, Yc = 0;  // centre of an arc or circle
  double Rc = 0;          // radius; 0 for lines and texts
  double HoleDiam = 0;    // drill diameter of a pad drawn as this entity
  double As_rad = 0, Ae_rad = 0;
  double mAm_rad = 0;   // stored middle angle; the computed one is Am_rad()
  double SignSide = 0;  // +1 top, -1 bottom, 0 none
  // Reference point of the entity's slot and a box around it, written by SlotLAC.
  double Xpic = 0, Ypic = 0;
  double Xul = 0, Yul = 0, Xlr = 0, Ylr = 0;
  double Xt = 0, Yt = 0;
  double TextRotation = 0;
  double TextFontSize = 0;
  QString RefDes;    // designator of the owning component; empty for board-level entities
  QString mNetName;  // as stored; read through NetName()
  QString Text;      // a non-empty text makes the entity a text
  QString TextFontName;
  QString TreeNodeKey;
  ObjectId ItemId;
  int Color = 0;
  int EndStyle = END_ROUND;
  int LoopNumber = 0;  // closed contour the entity belongs to
  int TextVerAlign = TEXT_BOTTOM;
  int TextHorAlign = TEXT_LEFT;
  int TagLong = -1;
  bool IsCrcleOutline = false;  // a circle that is by itself a whole outline
  bool TextIsTrueType = false;
  bool TextIsFlipped = false;
  bool Checked = true;
  bool Selected = false;

  // "  D = 0.8 мм": diameter with the fewest decimals (at least 1) that do not round it to 0;
  // empty when Rc <= 0.
  QString DiamStr() const;
  // "  L = 10.00 мм": LenghtDbl with at least 2 decimals; empty for a length of 0.
  QString LenghtStr() const;
  // The same appended to a text.
  void AppendLenghtStr(QString& out) const;
  // The same for a length as LenghtDbl gives it.
  static void AppendLenghtStr(QString& out, double length);
  // "\"text\" id 17": feature name of an extruded text.
  QString TextForExtrName() const;
  double LenghtDbl() const;
  double Ac_rad() const;  // signed sweep
  double DistBetweenEnds() const;
  // The line A*x + B*y + C = 0 through start and end.
  double CoefA() const;
  double CoefB() const;
  double CoefC() const;

  void SetNetName(const QString& newNetName);
  // The stored net, else "Текст" for a text, else "No net".
  QString NetName() const;

  void SetLineWidth(double newLineWidth);
  // The stored width; 1.8 * Rc for an arc or circle whose half width reaches its radius.
  double LineWidth() const;

  bool IsArc() const;
  bool IsLine() const;
  bool IsCircle() const;
  bool IsText() const;

  double Am_rad() const;
  // +1 counter-clockwise, -1 clockwise (start, end, middle point), 0 for a non-arc.
  double DirectionArc() const;

  // Closed outline of the strip, ring or disc this entity stands for; writes the slot reference
  // point and box (Xpic ... Ylr). With bArcToLines the strip is 0.05 wider and arcs are split.
  EntityArray SlotLAC(bool bArcToLines = false);
  // SlotLAC(false) as plain values: it writes the same reference point and box, and the object
  // counter moves on as if the outline's entities were made, so nothing after it can tell; only
  // no entity is made. Used where outlines of whole layers are only measured or drawn.
  SlotShape SlotShapeLAC();
  // SlotShapeLAC of a line without the outline's other values: the same reference point and
  // box written, the counter moved on the same. False, having changed nothing, for an entity
  // that is not a line.
  bool SlotStripLAC(SlotStrip& strip);
  // SlotLAC(bArcToLines) as the start points of its outline's entities, in order, appended to x
  // and y: it writes the same reference point and box and moves the object counter on as
  // SlotLAC would, only no entity is made. Returns false, having changed nothing, where SlotLAC
  // would report a failure: the caller then makes the outline with SlotLAC.
  bool SlotLACPoints(bool bArcToLines, std::vector<double>& x, std::vector<double>& y);
  // The strip as one centre line carrying the stored width and end style: the straight line of a
  // line, the arc of an arc (its ends, middle point, centre, radius and angles), the circle of a
  // circle. Of anything else, the line between its ends.
  EntityArray SlotLAC2(bool bArcToLines = false) const;
  // The outline of an arc stroke whose inner edge is taken to have shrunk to its centre: the disc,
  // or the closed sector, that SlotLAC makes of an arc whose inner radius is below the shortest
  // line. Empty for anything but an arc.
  EntityArray SectorLAC() const;

  void BoundRect(double& MinX, double& MinY, double& MaxX, double& MaxY) const;
  // BoundRect of an entity with these fields.
  static void BoundRectOf(double xs, double ys, double xe, double ye, double xc, double yc,
                          double rc, double as, double ae, double& MinX, double& MinY, double& MaxX,
                          double& MaxY);

  // Quadrant 1..4 of an angle rounded to 6 decimals, 0 outside [0, 2Pi].
  static int AngleQuadrant(double angle);

 private:
  // Builds the slot from this entity's fields; writes the reference point and box into
  // `reference` when one is given (SlotLAC passes the entity itself).
  EntityArray SlotEntity(bool bArcToLines, bool bCenterLine, clsEntity* reference) const;
  // The slot's pieces; the reference point and box go into the shape when `reference` is given.
  SlotShape SlotShapeOf(bool bArcToLines, clsEntity* reference) const;
  void WriteSlotReference(const SlotShape& shape);
  void WriteLineReference(double x1, double y1, double w, double hw);

  double mLineWidth = 0;
};
