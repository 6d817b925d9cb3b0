// The stand-in Inventor's mates of work planes in an assembly, the parts behind its occurrences
// and the picture of an assembly drawn through the placements of its occurrences.

#include <cmath>

#include "platform/inventor/ai_standin.h"
#include "platform/inventor/ai_standin_assembly.h"

namespace {

constexpr double kTolerance = 1e-7;  // cm

[[noreturn]] void Refuse(const QString& description) {
  throw AutomationError(description.toStdString());
}

// The axis a work plane is normal to (0 x, 1 y, 2 z): the one of the standard plane it was made
// from; -1 for a plane the part does not have.
int NormalAxis(const AiDocument& part, QString plane) {
  for (size_t guard = 0; guard <= part.planes().size(); ++guard) {
    const AiWorkPlane* p = part.FindPlane(plane);
    if (!p) return -1;
    if (p->base.isEmpty()) {
      for (int i = 0; i < 2 && i < int(part.planes().size()); ++i)
        if (part.planes()[size_t(i)].get() == p) return i;
      return 2;
    }
    plane = p->base;
  }
  return -1;
}

AiDocument& PartOf(const AiDocument& assembly, const AiOccurrence& o) {
  AiDocument* part = assembly.app()->LoadReferenced(o.file);
  if (!part) Refuse(QStringLiteral("Не удается открыть файл: ") + o.file);
  return *part;
}

}  // namespace

IAiAssemblyConstraints* AiDocument::Constraints() {
  if (Call("ComponentDefinition.Constraints", {title_})) return nullptr;
  return type_ == AiValue::kAssemblyDocument ? features_.get() : nullptr;
}

IAiComponentDefinition* AiOccurrenceRef::Definition() {
  if (Nothing("Occurrence.Definition")) return nullptr;
  const AiOccurrence& o = Here();
  return &PartOf(*doc_, o);
}

IAiObject* AiOccurrenceRef::CreateGeometryProxy(IAiObject* geometry) {
  if (Nothing("Occurrence.CreateGeometryProxy")) return nullptr;
  const AiOccurrence& o = Here();
  auto* plane = dynamic_cast<AiWorkPlane*>(geometry);
  if (!plane || plane->doc_ != &PartOf(*doc_, o) || plane->doc_->FindPlane(plane->name) != plane)
    Refuse(QStringLiteral("Геометрия другого компонента"));
  return doc_->features().PlaneProxy(id_, plane->name);
}

void MatePlanes(AiDocument& assembly, const AiPlaneProxy& a, const AiPlaneProxy& b, double offset) {
  AiOccurrence* first = assembly.FindOccurrence(a.occurrence);
  AiOccurrence* second = assembly.FindOccurrence(b.occurrence);
  if (!first || !second) Refuse(QStringLiteral("Вхождение удалено"));
  if (first == second) Refuse(QStringLiteral("Плоскости одного вхождения"));
  const AiDocument& partA = PartOf(assembly, *first);
  const AiDocument& partB = PartOf(assembly, *second);
  const int axis = NormalAxis(partA, a.plane);
  if (axis < 0 || axis != NormalAxis(partB, b.plane))
    Refuse(QStringLiteral("Плоскости не параллельны"));
  const size_t cell = size_t(3 + 4 * axis);
  const double at = partA.FindPlane(a.plane)->Z() + first->matrix[cell] + offset;
  const double from = partB.FindPlane(b.plane)->Z() + second->matrix[cell];
  if (std::abs(at - from) > kTolerance) {
    if (second->grounded) Refuse(QStringLiteral("Сопряжение противоречит закреплению"));
    second->matrix[cell] += at - from;
  }
  assembly.mates << AiMate{first->name, a.plane, second->name, b.plane, offset};
}

void AddOccurrenceAreas(const AiDocument& assembly, TopViewScene& scene) {
  int group = 0;
  for (const AiOccurrence& o : assembly.occurrences) {
    // Each part's cuts take away from that part alone.
    ++group;
    const AiDocument* part = assembly.app()->LoadReferenced(o.file);
    if (!part || part->type() != AiValue::kPartDocument) continue;
    const auto& m = o.matrix;
    // A part turned over (a bottom-side component) hangs down from where it is placed.
    const bool upsideDown = m[10] < 0;
    for (TopViewArea area : part->TopView().areas) {
      for (QVector<QPointF>& outline : area.outlines)
        for (QPointF& p : outline)
          p = QPointF(m[0] * p.x() + m[1] * p.y() + m[3] * 10,
                      m[4] * p.x() + m[5] * p.y() + m[7] * 10);
      const double bottom = upsideDown ? -area.top : area.bottom;
      const double top = upsideDown ? -area.bottom : area.top;
      area.bottom = bottom + m[11] * 10;
      area.top = top + m[11] * 10;
      area.name = o.name + QStringLiteral(": ") + area.name;
      area.group = group;
      scene.areas << area;
    }
  }
}
