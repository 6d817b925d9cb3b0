#pragma once
// CATIA automation as the CATIA link uses it: the application with its documents, windows and
// file alerts; part documents with bodies, origin planes, offset planes, sketches with lines,
// arcs and circles and their constraints, pads and pockets; products with part numbers and assembly
// constraints; drawings with their sheets; selection with its visual properties; cameras and the
// viewer. Only the members the link calls are here. Lengths are millimetres, angles radians. A
// refused call raises AutomationError (platform/automation_error.h); an object that is not
// there is nullptr.
//
// Objects are owned by the application: a pointer stays valid until the program ends.

#include <QString>
#include <QStringList>
#include <array>
#include <memory>

#include "platform/automation_error.h"

// Constraint types as CATIA numbers them.
namespace CaConstraintType {
constexpr int Reference = 0;
constexpr int Distance = 1;
constexpr int On = 2;
}  // namespace CaConstraintType

// Anything the automation hands out; the link asks for the kind it expects with dynamic_cast.
// Every object knows its parent (the collection or object that holds it; nullptr at the top).
class ICaObject {
 public:
  virtual ~ICaObject() = default;
  virtual QString Name() = 0;
  virtual void SetName(const QString& name) = 0;
  virtual ICaObject* Parent() = 0;
};

// A reference to geometry, made by a part or a product; the constraints take it.
class ICaReference : public virtual ICaObject {
 public:
  // The referenced object's path as CATIA shows it.
  virtual QString DisplayName() = 0;
};

class ICaPoint2D : public virtual ICaObject {
 public:
  // Called by name ("GetCoordinates"): the point's two coordinates.
  virtual void GetCoordinates(std::array<double, 2>& xy) = 0;
};

// A line, an arc or a circle of a sketch; a closed circle has no end points (nullptr).
class ICaCurve2D : public virtual ICaObject {
 public:
  virtual ICaPoint2D* StartPoint() = 0;
  virtual ICaPoint2D* EndPoint() = 0;
};

class ICaLine2D : public virtual ICaCurve2D {};

class ICaCircle2D : public virtual ICaCurve2D {};

class ICaFactory2D : public virtual ICaObject {
 public:
  virtual ICaPoint2D* CreatePoint(double x, double y) = 0;
  // A line with its two end points.
  virtual ICaLine2D* CreateLine(double x1, double y1, double x2, double y2) = 0;
  // A whole circle.
  virtual ICaCircle2D* CreateClosedCircle(double xc, double yc, double r) = 0;
  // An arc of the circle counter-clockwise from the start angle to the end angle, with its two
  // end points.
  virtual ICaCircle2D* CreateCircle(double xc, double yc, double r, double start, double end) = 0;
};

class ICaLength : public virtual ICaObject {
 public:
  virtual double Value() = 0;
  virtual void SetValue(double value) = 0;
};

class ICaConstraint : public virtual ICaObject {
 public:
  virtual int Type() = 0;
  virtual ICaLength* Dimension() = 0;
  // Whether the dimension drives the geometry (0) or only measures it (1).
  virtual int Mode() = 0;
  virtual void SetMode(int mode) = 0;
};

class ICaConstraints : public virtual ICaObject {
 public:
  virtual int Count() = 0;
  virtual ICaConstraint* Item(int index) = 0;  // 1-based
  virtual ICaConstraint* AddMonoEltCst(int type, ICaReference* ref) = 0;
  virtual ICaConstraint* AddBiEltCst(int type, ICaReference* ref1, ICaReference* ref2) = 0;
};

class ICaSketch : public virtual ICaObject {
 public:
  // Called by name ("SetAbsoluteAxisData"): origin, first and second direction.
  virtual void SetAbsoluteAxisData(const std::array<double, 9>& axis) = 0;
  // Opens the sketch for edition and gives its 2D factory.
  virtual ICaFactory2D* OpenEdition() = 0;
  virtual void CloseEdition() = 0;
  virtual ICaConstraints* Constraints() = 0;
  // How many points, lines and circles the sketch holds.
  virtual int GeometricElementsCount() = 0;
};

class ICaSketches : public virtual ICaObject {
 public:
  virtual int Count() = 0;
  virtual ICaSketch* Item(int index) = 0;  // 1-based
  // plane: a plane or a reference to one.
  virtual ICaSketch* Add(ICaObject* plane) = 0;
};

// A shape of the hybrid-shape factory: here an offset plane.
class ICaHybridShape : public virtual ICaObject {};

class ICaHybridShapeFactory : public virtual ICaObject {
 public:
  // base: a plane or a reference to one.
  virtual ICaHybridShape* AddNewPlaneOffset(ICaObject* base, double offset, bool reversed) = 0;
};

class ICaHybridShapes : public virtual ICaObject {
 public:
  virtual int Count() = 0;
  // The shape of that name; raises AutomationError when there is none.
  virtual ICaHybridShape* Item(const QString& name) = 0;
};

// Limits of a pad or pocket: mode 0 a length from the sketch, 3 up to a plane.
namespace CaLimitMode {
constexpr int Offset = 0;
constexpr int UpToPlane = 3;
}  // namespace CaLimitMode

class ICaLimit : public virtual ICaObject {
 public:
  virtual int LimitMode() = 0;
  virtual void SetLimitMode(int mode) = 0;
  virtual ICaLength* Dimension() = 0;
  virtual void SetLimitingElement(ICaReference* element) = 0;
};

// A pad (material added) or a pocket (material removed) grown from a sketch.
class ICaPrism : public virtual ICaObject {
 public:
  // 0 along the sketch plane's normal, 1 against it.
  virtual void SetDirectionOrientation(int orientation) = 0;
  virtual void SetProfileElement(ICaReference* profile) = 0;
  virtual ICaLimit* FirstLimit() = 0;
  virtual ICaLimit* SecondLimit() = 0;
};

class ICaShapeFactory : public virtual ICaObject {
 public:
  // A pad or pocket of the profile, its first limit the length; added to the part's in-work
  // body after the in-work object.
  virtual ICaPrism* AddNewPadFromRef(ICaReference* profile, double length) = 0;
  virtual ICaPrism* AddNewPocketFromRef(ICaReference* profile, double length) = 0;
};

class ICaBody : public virtual ICaObject {
 public:
  virtual ICaSketches* Sketches() = 0;
  virtual void InsertHybridShape(ICaHybridShape* shape) = 0;
  virtual ICaHybridShapes* HybridShapes() = 0;
};

class ICaBodies : public virtual ICaObject {
 public:
  virtual int Count() = 0;
  virtual ICaBody* Item(int index) = 0;  // 1-based
};

class ICaOriginElements : public virtual ICaObject {
 public:
  virtual ICaObject* PlaneXY() = 0;
  virtual ICaObject* PlaneYZ() = 0;
  virtual ICaObject* PlaneZX() = 0;
};

class ICaPart : public virtual ICaObject {
 public:
  virtual ICaBodies* Bodies() = 0;
  virtual ICaOriginElements* OriginElements() = 0;
  virtual ICaHybridShapeFactory* HybridShapeFactory() = 0;
  virtual ICaShapeFactory* ShapeFactory() = 0;
  virtual ICaReference* CreateReferenceFromObject(ICaObject* object) = 0;
  // A reference to the named geometry; the empty name gives an empty reference.
  virtual ICaReference* CreateReferenceFromName(const QString& name) = 0;
  virtual ICaObject* InWorkObject() = 0;
  virtual void SetInWorkObject(ICaObject* object) = 0;
  // Called by name ("Update") on a part too. Raises AutomationError when a feature cannot be
  // built; that feature stays in error until it is deactivated.
  virtual void Update() = 0;
  // Deactivates one feature: the part is built without it.
  virtual void Inactivate(ICaObject* feature) = 0;
};

class ICaProduct;

// A product's position in its parent: the images of its X, Y and Z axes (three values each),
// then its origin (mm).
using CaPosition = std::array<double, 12>;

// The move object of a component instance.
class ICaMove : public virtual ICaObject {
 public:
  // Called by name ("Apply"): moves the instance by the transformation, after its present one.
  virtual void Apply(const CaPosition& transformation) = 0;
  // Called by name ("GetComponents"): the instance's present position.
  virtual void GetComponents(CaPosition& position) = 0;
  // Called by name ("SetComponents"): puts the instance at the position.
  virtual void SetComponents(const CaPosition& position) = 0;
};

class ICaParameter : public virtual ICaObject {
 public:
  virtual QString ValueAsString() = 0;
  virtual void SetValue(const QString& value) = 0;
};

class ICaParameters : public virtual ICaObject {
 public:
  virtual int Count() = 0;
  // The parameter of that name; raises AutomationError when there is none.
  virtual ICaParameter* Item(const QString& name) = 0;
  virtual ICaParameter* CreateString(const QString& name, const QString& value) = 0;
};

// The components an assembly feature cuts.
class ICaAffectedComponents : public virtual ICaObject {
 public:
  virtual int Count() = 0;
  virtual void Add(ICaProduct* product) = 0;
};

// A hole through the components of a product, from a sketch of one of its parts.
class ICaAssemblyHole : public virtual ICaObject {
 public:
  // Whether the hole goes on cutting the components it affects when they change.
  virtual void SetCutAffected(bool on) = 0;
  virtual ICaAffectedComponents* AffectedComponents() = 0;
};

// A product's technological object "AssemblyFeatures".
class ICaAssemblyFeatures : public virtual ICaObject {
 public:
  // A hole of the sketch's circles, of the depth (mm), from the instance holding the sketch
  // into the reference instance.
  virtual ICaAssemblyHole* AddAssemblyHole(ICaObject* sketch, ICaProduct* sketchComponent,
                                           double depth, ICaProduct* referenceComponent) = 0;
};

class ICaProducts : public virtual ICaObject {
 public:
  virtual int Count() = 0;
  virtual ICaProduct* Item(int index) = 0;  // 1-based
  // Called by name ("AddComponentsFromFiles"): one instance per file, added at the end; the
  // kind of files to take ("All"). A file that cannot be read adds nothing.
  virtual void AddComponentsFromFiles(const QStringList& files, const QString& kind) = 0;
  // Takes the instance out of the product (1-based).
  virtual void Remove(int index) = 0;
};

class ICaProduct : public virtual ICaObject {
 public:
  virtual QString PartNumber() = 0;
  virtual void SetPartNumber(const QString& number) = 0;
  // The description of an instance.
  virtual QString DescriptionInst() = 0;
  virtual void SetDescriptionInst(const QString& text) = 0;
  virtual ICaProducts* Products() = 0;
  // The product the instance shows (its document's product); a product that is no instance
  // gives itself.
  virtual ICaProduct* ReferenceProduct() = 0;
  virtual ICaMove* Move() = 0;
  virtual ICaParameters* Parameters() = 0;
  virtual ICaReference* CreateReferenceFromName(const QString& name) = 0;
  // "CATIAConstraints" gives the product's constraints; other names nothing.
  virtual ICaObject* GetTechnologicalObject(const QString& name) = 0;
  virtual void Update() = 0;
};

class ICaVisProperties : public virtual ICaObject {
 public:
  virtual void SetRealColor(int red, int green, int blue, int inheritance) = 0;
  // 0 shown, 1 hidden.
  virtual void SetShow(int state) = 0;
};

class ICaSelection : public virtual ICaObject {
 public:
  virtual void Clear() = 0;
  virtual void Add(ICaObject* object) = 0;
  virtual int Count() = 0;
  // The object of the selected element (1-based).
  virtual ICaObject* ItemValue(int index) = 0;
  virtual ICaVisProperties* VisProperties() = 0;
};

class ICaViewpoint3D : public virtual ICaObject {};

class ICaCamera : public virtual ICaObject {
 public:
  virtual ICaViewpoint3D* Viewpoint3D() = 0;
};

class ICaViewer : public virtual ICaObject {
 public:
  virtual void SetViewpoint3D(ICaViewpoint3D* viewpoint) = 0;
  virtual void Reframe() = 0;
};

class ICaWindow : public virtual ICaObject {
 public:
  virtual ICaViewer* ActiveViewer() = 0;
};

class ICaDocument : public virtual ICaObject {
 public:
  // The file name with its folder; the name alone until saved.
  virtual QString FullName() = 0;
  virtual void SaveAs(const QString& path) = 0;
  virtual void Save() = 0;
  virtual void Close() = 0;
  // Makes it CATIA's active document.
  virtual void Activate() = 0;
  // Whether the document has no changes since it was last saved.
  virtual bool Saved() = 0;
  virtual ICaSelection* Selection() = 0;
  virtual int CameraCount() = 0;
  virtual ICaCamera* Camera(int index) = 0;  // 1-based
  // The document's product: a part's own, a product document's root; nullptr for a drawing.
  virtual ICaProduct* Product() = 0;
};

class ICaPartDocument : public virtual ICaDocument {
 public:
  virtual ICaPart* Part() = 0;
};

class ICaProductDocument : public virtual ICaDocument {};

// A text of a drawing view; positions in sheet millimetres relative to the view's origin.
class ICaDrawingText : public virtual ICaObject {
 public:
  virtual QString Text() = 0;
  virtual double Angle() = 0;  // degrees
  virtual void SetAngle(double degrees) = 0;
  // 0 no frame.
  virtual void SetFrameType(int type) = 0;
  // 5 the middle of the text at its position.
  virtual void SetAnchorPosition(int position) = 0;
  // A text parameter on the characters start .. start + length - 1 (1-based); 0 as the length
  // covers the whole text.
  virtual void SetParameterOnSubString(int parameter, int start, int length, int value) = 0;
  virtual void SetFontName(int start, int length, const QString& name) = 0;
  virtual void SetFontSize(int start, int length, double size) = 0;
};

class ICaDrawingTexts : public virtual ICaObject {
 public:
  virtual int Count() = 0;
  virtual void Remove(int index) = 0;  // 1-based
  virtual ICaDrawingText* Add(const QString& text, double x, double y) = 0;
};

class ICaDrawingView;

class ICaGenerativeBehavior : public virtual ICaObject {
 public:
  // The part or product the view shows.
  virtual void SetDocument(ICaObject* document) = 0;
  // A view from above the document, by its horizontal and vertical directions.
  virtual void DefineFrontView(double h1, double h2, double h3, double v1, double v2,
                               double v3) = 0;
  // A projection of another view's behaviour; type 1 places it beside that view.
  virtual void DefineProjectionView(ICaGenerativeBehavior* of, int type) = 0;
  virtual void Update() = 0;
};

class ICaGenerativeLinks : public virtual ICaObject {
 public:
  virtual void CopyLinksTo(ICaDrawingView* view) = 0;
};

class ICaDrawingView : public virtual ICaObject {
 public:
  virtual double X() = 0;
  virtual void SetX(double x) = 0;
  virtual double Y() = 0;
  virtual void SetY(double y) = 0;
  virtual double Scale() = 0;
  virtual void SetScale(double scale) = 0;
  virtual void Activate() = 0;
  // 1 to 6 a projection (1 the front view), 11 a detail, 13 an isometric view.
  virtual int ViewType() = 0;
  virtual ICaDrawingTexts* Texts() = 0;
  virtual ICaGenerativeLinks* GenerativeLinks() = 0;
  virtual ICaGenerativeBehavior* GenerativeBehavior() = 0;
  virtual void SetReferenceView(ICaDrawingView* view) = 0;
  virtual void AlignedWithReferenceView() = 0;
  // Called by name ("SIZE"): the view's box on the sheet: min X, max X, min Y, max Y (mm).
  virtual void Size(std::array<double, 4>& box) = 0;
};

class ICaDrawingViews : public virtual ICaObject {
 public:
  virtual int Count() = 0;
  virtual ICaDrawingView* Item(int index) = 0;  // 1-based
  virtual ICaDrawingView* Add(const QString& name) = 0;
};

class ICaSheet : public virtual ICaObject {
 public:
  virtual int PaperSize() = 0;
  virtual void SetPaperSize(int size) = 0;
  virtual double Scale() = 0;
  virtual void SetScale(double scale) = 0;
  virtual int Orientation() = 0;
  virtual void SetOrientation(int orientation) = 0;
  // The paper's width and height as it lies (mm).
  virtual double PaperWidth() = 0;
  virtual double PaperHeight() = 0;
  virtual ICaDrawingViews* Views() = 0;
  // Called by name ("Update").
  virtual void Update() = 0;
};

class ICaDrawingDocument : public virtual ICaDocument {
 public:
  virtual int Standard() = 0;
  virtual void SetStandard(int standard) = 0;
  virtual int SheetCount() = 0;
  virtual ICaSheet* Sheet(int index) = 0;  // 1-based
  virtual ICaSheet* ActiveSheet() = 0;
};

class ICaDocuments : public virtual ICaObject {
 public:
  virtual int Count() = 0;
  virtual ICaDocument* Item(int index) = 0;  // 1-based
  // A new document of the type "Part", "Product" or "Drawing".
  virtual ICaDocument* Add(const QString& type) = 0;
  // A new, unsaved document with the content of the file.
  virtual ICaDocument* NewFrom(const QString& path) = 0;
  virtual ICaDocument* Open(const QString& path) = 0;
};

class ICaApplication : public virtual ICaObject {
 public:
  virtual ICaDocuments* Documents() = 0;
  virtual ICaDocument* ActiveDocument() = 0;
  virtual ICaWindow* ActiveWindow() = 0;
  virtual bool Visible() = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual bool DisplayFileAlerts() = 0;
  virtual void SetDisplayFileAlerts(bool on) = 0;
};

// The automation class "CATIA.Application": attach to the running CATIA or start one.
class ICaApplicationClass {
 public:
  virtual ~ICaApplicationClass() = default;
  // The running CATIA; raises AutomationError when none runs.
  virtual ICaApplication* GetObject() = 0;
  // Starts CATIA; raises AutomationError when it cannot start.
  virtual ICaApplication* CreateObject() = 0;
};

// How the link reaches the class. nullptr (the start) means CATIA is not installed.
void InstallCatiaClass(std::shared_ptr<ICaApplicationClass> cls);
ICaApplicationClass* CatiaClass();
