#pragma once
// Autodesk Inventor automation as the Inventor link uses it: the application with its documents,
// templates, view camera and commands; part documents with work planes, sketches and
// extrusions; attribute sets; and the Apprentice server, which reads and writes Inventor files
// without the application (property sets, thumbnail, file references). Only the members the link
// calls are here; members the link calls by name keep that name. Lengths are centimetres, angles
// radians. A refused call raises AutomationError (platform/automation_error.h); an object
// that is not there is nullptr.
//
// Objects are owned by the application or the server: a pointer stays valid until the program
// ends.

#include <QByteArray>
#include <QPointF>
#include <QString>
#include <QVector>
#include <memory>
#include <optional>

#include "platform/automation_error.h"

// Inventor's own numbers for what the link passes.
namespace AiValue {
constexpr int kPartDocument = 12290;
constexpr int kAssemblyDocument = 12291;
constexpr int kDrawingDocument = 12292;
constexpr int kJoinOperation = 20481;
constexpr int kCutOperation = 20482;
constexpr int kPositiveExtent = 20993;
constexpr int kNegativeExtent = 20994;
constexpr int kFrontView = 10764;
constexpr int kBackView = 10756;
constexpr int kIsoTopRightView = 10759;
constexpr int kStringType = 14595;
constexpr int kRenderStyleSource = 37123;
constexpr int kUpToDateHealth = 11778;
constexpr int kMaximizeWindow = 32514;
constexpr int kSketchLine = 83896064;
constexpr int kSketchArc = 83898880;
constexpr int kSketchCircle = 83899648;
// Justifications of a sketch's text box.
constexpr int kSketchTextLeft = 19970;
constexpr int kSketchTextCenter = 19969;
constexpr int kSketchTextRight = 19971;
constexpr int kSketchTextMiddle = 25601;
constexpr int kSketchTextTop = 25602;
constexpr int kSketchTextBottom = 25603;
}  // namespace AiValue

// The file extension of an Inventor document type: ".ipt", ".iam", ".idw", or empty for any
// other number.
inline QString AiDocumentExtension(long documentType) {
  switch (documentType) {
    case AiValue::kPartDocument:
      return QStringLiteral(".ipt");
    case AiValue::kAssemblyDocument:
      return QStringLiteral(".iam");
    case AiValue::kDrawingDocument:
      return QStringLiteral(".idw");
    default:
      return QString();
  }
}

struct AiPoint;

class IAiObject {
 public:
  virtual ~IAiObject() = default;
};

class IAiAttribute : public virtual IAiObject {
 public:
  virtual QString Value() = 0;
  virtual void SetValue(const QString& value) = 0;
};

class IAiAttributeSet : public virtual IAiObject {
 public:
  virtual bool NameIsUsed(const QString& name) = 0;
  // Raises AutomationError when there is no attribute of the name.
  virtual IAiAttribute* Item(const QString& name) = 0;
  // Raises AutomationError when the name is taken.
  virtual IAiAttribute* Add(const QString& name, int valueType, const QString& value) = 0;
};

class IAiAttributeSets : public virtual IAiObject {
 public:
  virtual bool NameIsUsed(const QString& name) = 0;
  virtual IAiAttributeSet* Item(const QString& name) = 0;
  virtual IAiAttributeSet* Add(const QString& name) = 0;
};

class IAiComponentDefinition;
class IAiDocument;
class IAiAssemblyConstraints;
class IAiOccurrences;
class IAiSelectSet;
class IAiSheet;
class IAiSheets;
class IAiTransientGeometry;

class IAiWorkPlane : public virtual IAiObject {
 public:
  virtual IAiComponentDefinition* Parent() = 0;
  virtual QString Name() = 0;
  // Raises AutomationError when another work plane of the part has the name.
  virtual void SetName(const QString& name) = 0;
  virtual void SetVisible(bool visible) = 0;
  // Turns the plane to face the other way: a sketch on it sees the model's x axis reversed.
  virtual void FlipNormal() = 0;
};

class IAiWorkPlanes : public virtual IAiObject {
 public:
  // 1 = the YZ plane, 2 XZ, 3 XY, then the planes made, in order.
  virtual IAiWorkPlane* Item(int index) = 0;
  // Raises AutomationError when no plane has the name.
  virtual IAiWorkPlane* ItemByName(const QString& name) = 0;
  virtual IAiWorkPlane* AddByPlaneAndOffset(IAiWorkPlane* plane, double offset) = 0;
  // A plane through the point spanned by the two unit vectors (transient geometry); raises
  // AutomationError for vectors that do not span a plane.
  virtual IAiWorkPlane* AddFixed(const AiPoint& origin, const AiPoint& xAxis,
                                 const AiPoint& yAxis) = 0;
};

// Sketch geometry, solids and their looks.

// A point of a sketch: an end of lines and arcs drawn from it, or a point of its own.
class IAiSketchPoint : public virtual IAiObject {
 public:
  virtual QPointF Geometry() = 0;  // cm
};

// A line, arc, circle or point of a sketch (SketchEntities).
class IAiSketchEntity : public virtual IAiObject {
 public:
  // AiValue::kSketchLine, kSketchArc, kSketchCircle; another number for a point.
  virtual int Type() = 0;
  // Raises AutomationError for a point.
  virtual double Length() = 0;
  // Raises AutomationError for a circle or a point.
  virtual IAiSketchPoint* StartSketchPoint() = 0;
  virtual IAiSketchPoint* EndSketchPoint() = 0;
  // Raises AutomationError for an entity already deleted.
  virtual void Delete() = 0;
};

// An end of a new line or arc: a sketch point already there (shared by the new curve), else a
// new point at the place.
struct AiSketchEnd {
  AiSketchEnd(IAiSketchPoint* p) : point(p) {}  // NOLINT: either form stands for the other
  AiSketchEnd(QPointF p) : at(p) {}             // NOLINT
  IAiSketchPoint* point = nullptr;
  QPointF at;
};

// One closed loop of a profile.
class IAiProfilePath : public virtual IAiObject {
 public:
  virtual bool AddsMaterial() = 0;
  virtual void SetAddsMaterial(bool adds) = 0;
};

// The closed loops of a sketch gathered for a solid (Profiles.AddForSolid).
class IAiProfile : public virtual IAiObject {
 public:
  virtual int Count() = 0;
  virtual IAiProfilePath* Item(int index) = 0;  // 1 = first
};

class IAiRenderStyle : public virtual IAiObject {
 public:
  virtual QString Name() = 0;
  virtual void SetOpacity(double opacity) = 0;
  virtual void SetReflectivity(double reflectivity) = 0;
  virtual void SetAmbientColor(int red, int green, int blue) = 0;
  virtual void SetDiffuseColor(int red, int green, int blue) = 0;
  virtual void SetEmissiveColor(int red, int green, int blue) = 0;
  virtual void SetSpecularColor(int red, int green, int blue) = 0;
  virtual void SetTextureFilename(const QString& file) = 0;
};

class IAiRenderStyles : public virtual IAiObject {
 public:
  // Raises AutomationError when the name is taken.
  virtual IAiRenderStyle* Add(const QString& name) = 0;
  // Raises AutomationError when no style has the name.
  virtual IAiRenderStyle* Item(const QString& name) = 0;
};

// A solid feature of a part: an extrusion or a hole feature.
class IAiFeature : public virtual IAiObject {
 public:
  virtual QString Name() = 0;
  // Raises AutomationError when another feature of the part has the name.
  virtual void SetName(const QString& name) = 0;
  // AiValue::kUpToDateHealth when Inventor computed the feature.
  virtual int HealthStatus() = 0;
  virtual void Delete() = 0;
  virtual void SetRenderStyle(int styleSource, IAiRenderStyle* style) = 0;
};

class IAiExtrudeFeatures : public virtual IAiObject {
 public:
  // Each raises AutomationError when the extrusion cannot be made.
  virtual IAiFeature* AddByDistanceExtent(IAiProfile* profile, double distance, int direction,
                                          int operation) = 0;
  virtual IAiFeature* AddByToExtent(IAiProfile* profile, IAiWorkPlane* to, int operation) = 0;
  virtual IAiFeature* AddByFromToExtent(IAiProfile* profile, IAiWorkPlane* to, bool extendTo,
                                        IAiWorkPlane* from, bool extendFrom, int operation) = 0;
};

class IAiHoleFeatures : public virtual IAiObject {
 public:
  // Holes of the diameter (cm) at the sketch points, drilled from their sketch to the plane.
  // Raises AutomationError when the holes cannot be made.
  virtual IAiFeature* AddDrilledByToFaceExtent(const QVector<IAiSketchPoint*>& points,
                                               double diameter, IAiWorkPlane* to,
                                               bool extendTo) = 0;
};

// A text box of a part's sketch.
class IAiSketchTextBox : public virtual IAiObject {
 public:
  virtual void SetHorizontalJustification(int value) = 0;
  virtual void SetVerticalJustification(int value) = 0;
  virtual void SetRotation(double angle) = 0;  // radians
  virtual void SetShowBoundaries(bool show) = 0;
  virtual void SetLineSpacing(double spacing) = 0;
  // Color: the text's colour by its three bytes.
  virtual void SetColor(int red, int green, int blue) = 0;
  // Its plain text, the lines joined by a line feed.
  virtual QString Text() = 0;
  // Takes it out of its sketch: the boxes after it move one place up.
  virtual void Delete() = 0;
};

class IAiSketch : public virtual IAiObject {
 public:
  virtual IAiComponentDefinition* Parent() = 0;
  virtual QString Name() = 0;
  virtual void SetName(const QString& name) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void AddLine(QPointF from, QPointF to) = 0;
  // An arc from start to end about the centre, counter-clockwise unless clockwise.
  virtual void AddArcByCenterStartEnd(QPointF centre, QPointF start, QPointF end,
                                      bool clockwise) = 0;
  virtual IAiSketchEntity* AddCircleByCenterRadius(QPointF centre, double radius) = 0;
  virtual IAiSketchPoint* AddPoint(QPointF at) = 0;
  // SketchLines.AddByTwoPoints; raises AutomationError for a line of no length.
  virtual IAiSketchEntity* AddLineByTwoPoints(const AiSketchEnd& from, const AiSketchEnd& to) = 0;
  // SketchArcs.AddByThreePoints: from start through the point on the arc to end; raises
  // AutomationError when the three lie on one line.
  virtual IAiSketchEntity* AddArcByThreePoints(const AiSketchEnd& start, QPointF onArc,
                                               const AiSketchEnd& end) = 0;
  // Its points, lines, arcs and circles.
  virtual QVector<IAiSketchEntity*> SketchEntities() = 0;
  // New curves at the distance (cm) from the given ones and, with includeConnected, from the
  // closed chain they belong to; direction picks the side. Raises AutomationError for a chain
  // that does not close.
  virtual QVector<IAiSketchEntity*> OffsetSketchEntitiesUsingDistance(
      const QVector<IAiSketchEntity*>& entities, double distance, bool direction,
      bool includeConnected) = 0;
  // Profiles.AddForSolid: its closed loops; raises AutomationError when it has none.
  virtual IAiProfile* AddProfileForSolid() = 0;
  // The plane it lies on.
  virtual IAiWorkPlane* PlanarEntity() = 0;
  virtual void Delete() = 0;
  // A text box at the point holding formatted text: plain text and <StyleOverride ...> elements
  // whose attributes (Font, FontSize in cm, Bold, Italic ...) use a decimal point. Raises
  // AutomationError for malformed markup.
  virtual IAiSketchTextBox* AddTextBox(QPointF at, const QString& formattedText) = 0;
  // TextBoxes.Count and TextBoxes.Item (1 = first); TextBoxItem raises AutomationError for an index
  // out of range.
  virtual int TextBoxCount() = 0;
  virtual IAiSketchTextBox* TextBoxItem(int index) = 0;
  // SketchLines.AddAsTwoPointRectangle: the four lines of the axis-parallel rectangle with the
  // two opposite corners; AddAsThreePointRectangle: the rectangle with corners a, b, c and the
  // fourth opposite b. Raise AutomationError for a rectangle without area.
  virtual void AddTwoPointRectangle(QPointF a, QPointF b) = 0;
  virtual void AddThreePointRectangle(QPointF a, QPointF b, QPointF c) = 0;
  // OriginPoint: the work point (IAiComponentDefinition::WorkPoint) the sketch's origin sits on.
  virtual void SetOriginPoint(IAiObject* workPoint) = 0;
  virtual void Edit() = 0;
  virtual void ExitEdit() = 0;
};

class IAiSketches : public virtual IAiObject {
 public:
  virtual IAiSketch* Add(IAiWorkPlane* plane) = 0;
  // The sketches' Count and Item (1 = first, in the order made); SketchItem raises
  // AutomationError for an index out of range.
  virtual int SketchCount() = 0;
  virtual IAiSketch* SketchItem(int index) = 0;
};

class IAiComponentDefinition : public virtual IAiObject {
 public:
  virtual IAiWorkPlanes* WorkPlanes() = 0;
  virtual IAiSketches* Sketches() = 0;
  // WorkPoints.Item: 1 = the centre point at the origin, then the points made.
  virtual IAiObject* WorkPoint(int index) = 0;
  virtual IAiAttributeSets* AttributeSets() = 0;
  virtual IAiDocument* Document() = 0;
  // Features.ExtrudeFeatures and Features.HoleFeatures of a part; nullptr for an assembly.
  virtual IAiExtrudeFeatures* ExtrudeFeatures() = 0;
  virtual IAiHoleFeatures* HoleFeatures() = 0;
  // An assembly's occurrences (ai_assembly_automation.h); nullptr for a part.
  virtual IAiOccurrences* Occurrences() = 0;
  // An assembly's constraints (ai_assembly_automation.h); nullptr for a part.
  virtual IAiAssemblyConstraints* Constraints() = 0;
};

class IAiDocument : public virtual IAiObject {
 public:
  virtual int DocumentType() = 0;
  virtual QString FullFileName() = 0;
  // The name Inventor shows for the document: its file's name, or its own ("Деталь1") before
  // it has one.
  virtual QString DisplayName() = 0;
  // Names the file the next Save writes (by name: "FullFileName").
  virtual void SetFullFileName(const QString& path) = 0;
  // Writes the document to its file; a document without one asks for it through Inventor's save
  // dialog (cancelled: nothing written). Raises AutomationError when it cannot be written.
  virtual void Save() = 0;
  // Whether the document holds changes its file does not (a document without a file does).
  virtual bool Dirty() = 0;
  virtual void Activate() = 0;
  virtual void Close(bool skipSave) = 0;
  // Part and assembly documents; nullptr for a drawing.
  virtual IAiComponentDefinition* ComponentDefinition() = 0;
  virtual IAiRenderStyles* RenderStyles() = 0;
  // A drawing's sheets, active sheet and selection (ai_assembly_automation.h); nullptr for a
  // part or an assembly (the selection: for every document).
  virtual IAiSheets* Sheets() = 0;
  virtual IAiSheet* ActiveSheet() = 0;
  virtual IAiSelectSet* SelectSet() = 0;
};

class IAiDocuments : public virtual IAiObject {
 public:
  virtual int Count() = 0;
  virtual IAiDocument* Item(int index) = 0;  // 1 = first
  // A new document of the kind from the template file; raises AutomationError when the template
  // cannot be read.
  virtual IAiDocument* Add(int documentType, const QString& templateFile, bool visible) = 0;
  virtual IAiDocument* Open(const QString& path, bool visible) = 0;
};

class IAiCamera : public virtual IAiObject {
 public:
  virtual void SetViewOrientationType(int orientation) = 0;
  virtual void Fit() = 0;
  virtual void Apply() = 0;
};

class IAiView : public virtual IAiObject {
 public:
  virtual IAiCamera* Camera() = 0;
};

class IAiApplication : public virtual IAiObject {
 public:
  virtual void SetVisible(bool visible) = 0;
  virtual void SetWindowState(int state) = 0;
  // SoftwareVersion.Major
  virtual int SoftwareVersionMajor() = 0;
  virtual IAiDocuments* Documents() = 0;
  virtual IAiDocument* ActiveDocument() = 0;
  virtual IAiView* ActiveView() = 0;
  // FileOptions.TemplatesPath, ending with a separator.
  virtual QString TemplatesPath() = 0;
  // FileManager.GetTemplateFile: Inventor's own default template of a document kind.
  virtual QString GetTemplateFile(int documentType) = 0;
  // CommandManager.ControlDefinitions.Item(name).Execute; raises AutomationError for an
  // unknown command.
  virtual void ExecuteCommand(const QString& name) = 0;
  // Points, vectors and matrices (ai_assembly_automation.h).
  virtual IAiTransientGeometry* TransientGeometry() = 0;
};

// The automation class "Inventor.Application".
class IAiApplicationClass {
 public:
  virtual ~IAiApplicationClass() = default;
  // The running Inventor; raises AutomationError when none runs.
  virtual IAiApplication* GetObject() = 0;
  // Starts Inventor; raises AutomationError when it cannot start.
  virtual IAiApplication* CreateObject() = 0;
};

// A file opened by the Apprentice server.
class IAiApprenticeDocument : public virtual IAiObject {
 public:
  virtual QString FullFileName() = 0;
  // PropertySets.Item(set).Item(index).Value; raises AutomationError for a missing property.
  virtual QString PropertyValue(int set, int index) = 0;
  virtual void SetPropertyValue(int set, int index, const QString& value) = 0;
  // PropertySets.FlushToFile: writes the properties into the file.
  virtual void FlushToFile() = 0;
  // The stored preview picture (PNG bytes); none when the file holds none.
  virtual std::optional<QByteArray> Thumbnail() = 0;
  // File descriptors: the files the document refers to (1 = first), full paths (a reference
  // stored relative to the document's folder is given from there).
  virtual int ReferenceCount() = 0;
  virtual QString ReferenceFullFileName(int index) = 0;
  virtual void ReplaceReference(int index, const QString& path) = 0;
  virtual void Close() = 0;
};

class IAiApprenticeServer : public virtual IAiObject {
 public:
  // Raises AutomationError for a file that is not an Inventor document.
  virtual IAiApprenticeDocument* Open(const QString& path) = 0;
  // FileSaveAs: AddFileToSave(document, path) then ExecuteSave.
  virtual void SaveDocumentAs(IAiApprenticeDocument* doc, const QString& path) = 0;
  virtual void Close() = 0;
};

class IAiApprenticeClass {
 public:
  virtual ~IAiApprenticeClass() = default;
  // A new server; raises AutomationError when none can be made.
  virtual IAiApprenticeServer* CreateServer() = 0;
};

// How the link reaches the classes. The program installs the stand-in; tests install their own.
// nullptr (the start) means Inventor is not installed: every call is refused.
void InstallInventorClasses(std::shared_ptr<IAiApplicationClass> application,
                            std::shared_ptr<IAiApprenticeClass> apprentice);
IAiApplicationClass* InventorClass();
IAiApprenticeClass* ApprenticeClass();
