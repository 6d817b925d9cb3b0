#pragma once
// The stand-in Inventor's solids and looks of a part (with ai_standin.h): sketch curves and points
// as automation objects, profiles of a sketch's closed loops, extrusions and drilled hole
// features made through them, each with a health, and render styles. The rules of the solids:
// - a profile lists the sketch's closed loops from the smallest enclosed area to the largest (the
//   outline around cut-outs comes last); a loop set to add no material is left out of the solid;
// - a cut that meets no solid made before it is computed with an error: its health is not up to
//   date (the link then deletes it);
// - an offset walks the closed chain from the entity given, in that entity's direction, and
//   direction true puts the new chain on the left of the walk.
// Lengths are centimetres; colours red + 256 × green + 65536 × blue.

#include <QMap>
#include <QPointF>
#include <QString>
#include <QVector>
#include <map>
#include <memory>
#include <vector>

#include "platform/cad_standin/text_document.h"
#include "platform/cad_standin/top_view_scene.h"
#include "platform/inventor/ai_assembly_automation.h"
#include "platform/inventor/ai_automation.h"

class AiDocument;
class AiSketch;
struct AiExtrusion;

// What the stand-in answers as the type of a sketch point among the sketch's entities.
constexpr int kAiSketchPointType = 1;

// Holes of one diameter drilled at the points of a sketch down (or up) to a plane.
struct AiHoleFeature {
  int id = 0;
  QString name;
  QString sketch;
  QVector<QPointF> points;
  double diameter = 0;
  QString toPlane;
  int health = AiValue::kUpToDateHealth;
  QString renderStyle;
};

// Two work planes of two occurrences of an assembly made to coincide (at an offset, cm).
struct AiMate {
  QString occurrence1, plane1;
  QString occurrence2, plane2;
  double offset = 0;
};

// The settings of a render style besides its diffuse colour.
struct AiRenderLook {
  double opacity = 1;
  double reflectivity = 0.5;
  int ambient = 0x808080;
  int emissive = 0;
  int specular = 0xFFFFFF;
  QString texture = QStringLiteral("default");
};

// A work plane of an occurrence's part as it stands in the assembly.
class AiPlaneProxy : public IAiObject {
 public:
  AiPlaneProxy(AiDocument* a, int o, QString p) : assembly(a), occurrence(o), plane(std::move(p)) {}
  AiDocument* assembly;
  int occurrence;
  QString plane;
};
// Moves the second proxy's occurrence, unless grounded, so that the two planes coincide at the
// offset and records the mate; raises AutomationError for planes that are not parallel or lie in
// one occurrence.
void MatePlanes(AiDocument& assembly, const AiPlaneProxy& a, const AiPlaneProxy& b, double offset);

// The automation objects of one document's geometry and solids; they stay valid while the
// program runs (a deleted entity or feature refuses every call).
class AiPartFeatures : public IAiExtrudeFeatures,
                       public IAiHoleFeatures,
                       public IAiRenderStyles,
                       public IAiAssemblyConstraints {
 public:
  explicit AiPartFeatures(AiDocument* doc);
  ~AiPartFeatures() override;

  IAiFeature* AddByDistanceExtent(IAiProfile* profile, double distance, int direction,
                                  int operation) override;
  IAiFeature* AddByToExtent(IAiProfile* profile, IAiWorkPlane* to, int operation) override;
  IAiFeature* AddByFromToExtent(IAiProfile* profile, IAiWorkPlane* to, bool extendTo,
                                IAiWorkPlane* from, bool extendFrom, int operation) override;
  IAiFeature* AddDrilledByToFaceExtent(const QVector<IAiSketchPoint*>& points, double diameter,
                                       IAiWorkPlane* to, bool extendTo) override;
  IAiRenderStyle* Add(const QString& name) override;
  IAiRenderStyle* Item(const QString& name) override;
  // ai_standin_constraints.cpp: an assembly's mates; the occurrence puts the mate's second
  // occurrence, unless grounded, where the two planes coincide.
  IAiObject* AddMateConstraint(IAiObject* entity1, IAiObject* entity2, double offset) override;
  // The plane of the occurrence (by id) as it stands in the assembly.
  IAiObject* PlaneProxy(int occurrence, const QString& plane);

  // Objects for the sketch's curves and points.
  IAiSketchEntity* Entity(AiSketch* sketch, int curveId);
  IAiSketchPoint* Point(AiSketch* sketch, QPointF at);
  IAiSketchEntity* PointEntity(AiSketch* sketch, QPointF at);
  IAiProfile* NewProfile(AiSketch* sketch);
  // Takes the sketch out of the part; its object stays valid.
  void RemoveSketch(AiSketch* sketch);
  // The point's sketch and place, when it is a point of this document.
  bool PointOf(IAiSketchPoint* point, AiSketch*& sketch, QPointF& at) const;
  const AiExtrusion* ExtrusionById(int id) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

// Records of the solids and looks the document file keeps beside its own (written last).
void WriteFeatureRecords(const AiDocument& doc, TextDocument& text);
// Reads one such record; false when the record is none of these.
bool ReadFeatureRecord(AiDocument& doc, const TextRecord& record);
// The outlines of an extrusion seen from above (mm): its sketch's loops less those that add no
// material; a loop that adds none and lies in no loop that adds some is left out.
QVector<QVector<QPointF>> ExtrusionOutlines(const AiDocument& doc, const AiExtrusion& e);
// The heights (cm) an extrusion spans.
void ExtrusionHeights(const AiDocument& doc, const AiExtrusion& e, double& bottom, double& top);
// The parts of an assembly's occurrences, each drawn through its placement (mm).
void AddOccurrenceAreas(const AiDocument& assembly, TopViewScene& scene);
// The drilled holes as cut areas (mm), put among the areas of the extrusions (whose feature ids
// order gives) in the order the features were made.
void AddHoleAreas(const AiDocument& doc, TopViewScene& scene, const QVector<int>& order);
