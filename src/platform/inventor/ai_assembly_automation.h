#pragma once
// Inventor automation of assemblies and drawings as the Inventor link uses it: the transient
// geometry (points, vectors and 4x4 matrices), the occurrences of an assembly, and the sheets,
// views, view sketches, text boxes and selection of a drawing. Lengths are centimetres, angles
// radians. A refused call raises AutomationError; an object that is not there is nullptr.

#include <QPointF>
#include <QString>
#include <array>
#include <optional>

#include "platform/inventor/ai_automation.h"

namespace AiValue {
// A drawing view copied from another drawing or placed as a standard view.
constexpr int kStandardDrawingView = 10501;
// Text box justifications: left and top.
constexpr int kAlignTextLeft = 19969;
constexpr int kAlignTextUpper = 25601;
// A detail view (its fence cut out of a parent view).
constexpr int kDetailDrawingView = 10502;
}  // namespace AiValue

struct AiPoint {
  double x = 0, y = 0, z = 0;
};
using AiVector = AiPoint;

// A transformation of 3-D space: 4x4 cells by rows, points taken as columns, so the translation
// is the fourth column. A matrix is a value: the transient geometry makes it, an occurrence gives
// a copy of its own.
class AiMatrix {
 public:
  AiMatrix() { SetToIdentity(); }
  void SetToIdentity();
  // Cell(row, column), both counted from 1 as Inventor counts them.
  double Cell(int row, int column) const { return cells[size_t((row - 1) * 4 + column - 1)]; }
  void SetCell(int row, int column, double v) { cells[size_t((row - 1) * 4 + column - 1)] = v; }
  // A rotation by the angle about the axis through the centre.
  void SetToRotation(double angle, const AiVector& axis, const AiPoint& centre);
  // This matrix followed by m: this = m * this.
  void TransformBy(const AiMatrix& m);
  void SetTranslation(const AiVector& v);
  AiVector Translation() const { return {cells[3], cells[7], cells[11]}; }
  // The 16 cells by rows.
  void GetMatrixData(std::array<double, 16>& out) const { out = cells; }
  // Origin and the images of the three unit axes.
  void GetCoordinateSystem(AiPoint& origin, AiVector& x, AiVector& y, AiVector& z) const;
  AiPoint Apply(const AiPoint& p) const;

  std::array<double, 16> cells{};
};

class IAiTransientGeometry : public virtual IAiObject {
 public:
  virtual AiPoint CreatePoint(double x, double y, double z) = 0;
  virtual AiVector CreateVector(double x, double y, double z) = 0;
  // The identity.
  virtual AiMatrix CreateMatrix() = 0;
};

class IAiOccurrence : public virtual IAiObject {
 public:
  virtual QString Name() = 0;
  // Raises AutomationError when another occurrence of the assembly has the name.
  virtual void SetName(const QString& name) = 0;
  virtual bool Grounded() = 0;
  virtual void SetGrounded(bool grounded) = 0;
  virtual AiMatrix Transformation() = 0;
  virtual void SetTransformation(const AiMatrix& matrix) = 0;
  virtual IAiAttributeSets* AttributeSets() = 0;
  // ReferencedDocumentDescriptor.FullDocumentName
  virtual QString ReferencedFullDocumentName() = 0;
  // By name "FullFileName": the way of Inventor 10 and older.
  virtual QString FullFileName() = 0;
  virtual void Delete() = 0;
  // The definition of the part or assembly it shows.
  virtual IAiComponentDefinition* Definition() = 0;
  // The geometry (a work plane of its definition) as it stands in the assembly; raises
  // AutomationError for geometry of another definition.
  virtual IAiObject* CreateGeometryProxy(IAiObject* geometry) = 0;
};

// The assembly's constraints.
class IAiAssemblyConstraints : public virtual IAiObject {
 public:
  // Makes the two proxies' planes coincide at the offset (cm); raises AutomationError for
  // planes that are not parallel or that lie in one occurrence.
  virtual IAiObject* AddMateConstraint(IAiObject* entity1, IAiObject* entity2, double offset) = 0;
};

class IAiOccurrences : public virtual IAiObject {
 public:
  virtual int Count() = 0;
  virtual IAiOccurrence* Item(int index) = 0;  // 1 = first
  // Raises AutomationError for a file that is missing or not a part or assembly.
  virtual IAiOccurrence* AddWithMatrix(const QString& file, const AiMatrix& matrix) = 0;
};

class IAiTextBox : public virtual IAiObject {
 public:
  virtual QPointF Origin() = 0;
  virtual double Width() = 0;
  virtual double Height() = 0;
  virtual QString Text() = 0;
  virtual void SetHorizontalJustification(int value) = 0;
  virtual void SetVerticalJustification(int value) = 0;
  // Radians, counter-clockwise.
  virtual void SetRotation(double angle) = 0;
  virtual void Delete() = 0;
};

class IAiDrawingView;

// A sketch of a drawing view (view coordinates, cm at the model's scale).
class IAiDrawingSketch : public virtual IAiObject {
 public:
  virtual QString Name() = 0;
  virtual void SetName(const QString& name) = 0;
  virtual void Edit() = 0;
  virtual void ExitEdit() = 0;
  virtual int TextBoxCount() = 0;
  virtual IAiTextBox* TextBox(int index) = 0;  // 1 = first
  // TextBoxes.AddByRectangle: a box from the corner, as wide as given, holding the text.
  virtual IAiTextBox* AddTextBox(QPointF corner, double width, const QString& text) = 0;
  // TextBoxes.AddFitted: a box sized to the formatted text (plain text and <StyleOverride ...>
  // elements, <Br/> between lines, attributes with a decimal point) at the point. Raises
  // AutomationError for markup it cannot read.
  virtual IAiTextBox* AddFittedTextBox(QPointF at, const QString& formattedText) = 0;
  // The view the sketch belongs to.
  virtual IAiDrawingView* ParentView() = 0;
};

class IAiSheet;

class IAiDrawingView : public virtual IAiObject {
 public:
  virtual int ViewType() = 0;
  virtual QString Name() = 0;
  // The sheet the view stands on.
  virtual IAiSheet* Parent() = 0;
  // ReferencedDocumentDescriptor.FullDocumentName of the model shown.
  virtual QString ReferencedFullDocumentName() = 0;
  // By name: ReferencedFileDescriptor.FullFileName (Inventor 10).
  virtual QString ReferencedFileDescriptorFullFileName() = 0;
  // On the sheet, cm.
  virtual double Width() = 0;
  virtual double Height() = 0;
  virtual double Scale() = 0;
  virtual QPointF Center() = 0;
  virtual void SetCenter(QPointF at) = 0;
  virtual IAiAttributeSets* AttributeSets() = 0;
  virtual int SketchCount() = 0;
  virtual IAiDrawingSketch* Sketch(int index) = 0;  // 1 = first
  virtual IAiDrawingSketch* AddSketch() = 0;
  // A copy of the view on the sheet (which may lie in another drawing); its sketches come along.
  virtual IAiDrawingView* CopyTo(IAiSheet* sheet) = 0;
  virtual void Delete() = 0;
  // A detail view's view it is cut from and its fence on the sheet: a round fence has no
  // corners. Each raises AutomationError for a view of another kind.
  virtual IAiDrawingView* ParentView() = 0;
  virtual QPointF FenceCenter() = 0;
  virtual double FenceRadius() = 0;
  virtual std::optional<QPointF> FenceCornerOne() = 0;
  virtual QPointF FenceCornerTwo() = 0;
};

class IAiSheet : public virtual IAiObject {
 public:
  virtual QString Name() = 0;
  virtual int Size() = 0;
  virtual int Orientation() = 0;
  virtual void SetOrientation(int orientation) = 0;
  // Raises AutomationError for a size Inventor does not know.
  virtual void SetSize(int size) = 0;
  virtual double Width() = 0;
  virtual double Height() = 0;
  virtual void Activate() = 0;
  virtual int ViewCount() = 0;
  virtual IAiDrawingView* View(int index) = 0;  // 1 = first
  // DrawingViews.AddBaseView: the part or assembly seen from the orientation at the scale,
  // centred at the point; raises AutomationError for a document that cannot be shown.
  virtual IAiDrawingView* AddBaseView(IAiDocument* model, QPointF at, double scale, int orientation,
                                      int style) = 0;
  // DrawingViews.AddProjectedView: the next view of the parent's model, centred at the point.
  virtual IAiDrawingView* AddProjectedView(IAiDrawingView* parent, QPointF at, int style) = 0;
};

class IAiSheets : public virtual IAiObject {
 public:
  virtual int Count() = 0;
  virtual IAiSheet* Item(int index) = 0;  // 1 = first
  // A new sheet of the size (and Inventor's orientation for it), placed last.
  virtual IAiSheet* Add(int size) = 0;
};

// The objects the user selected in the document.
class IAiSelectSet : public virtual IAiObject {
 public:
  virtual int Count() = 0;
  virtual IAiObject* Item(int index) = 0;  // 1 = first
};
