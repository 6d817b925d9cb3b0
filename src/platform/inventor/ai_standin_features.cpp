#include "platform/inventor/ai_standin_features.h"

#include <QSet>
#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>

#include "platform/cad_standin/sketch_chains.h"
#include "platform/inventor/ai_standin.h"
#include "platform/operation_poll.h"
#include "platform/platform.h"

namespace {

constexpr double kTolerance = 1e-7;  // cm: where two sketch ends meet
// The health of a feature Inventor could not compute.
constexpr int kSickHealth = 1;

QString Num(double v) { return QString::number(v, 'g', 17); }

[[noreturn]] void Refuse(const QString& description) {
  throw AutomationError(description.toStdString());
}

int Rgb(int red, int green, int blue) {
  for (int c : {red, green, blue})
    if (c < 0 || c > 255) Refuse(QStringLiteral("Неверный цвет"));
  return red + 256 * green + 65536 * blue;
}

// The loops of a profile, from the smallest enclosed area to the largest.
QVector<int> LoopsBySize(const Profiles& profiles) {
  QVector<int> order;
  for (int i = 0; i < profiles.loops.size(); ++i) order << i;
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return profiles.loops[a].area < profiles.loops[b].area; });
  return order;
}

struct Box {
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  void Add(QPointF p) {
    x0 = std::min(x0, p.x());
    y0 = std::min(y0, p.y());
    x1 = std::max(x1, p.x());
    y1 = std::max(y1, p.y());
  }
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

}  // namespace

void ExtrusionHeights(const AiDocument& doc, const AiExtrusion& e, double& bottom, double& top) {
  const AiSketch* s = doc.FindSketch(e.sketch);
  const double z0 = s ? s->Z() : 0;
  const auto planeZ = [&](const QString& name, double fallback) {
    const AiWorkPlane* p = doc.FindPlane(name);
    return p ? p->Z() : fallback;
  };
  switch (e.extent) {
    case AiExtrusion::Extent::Distance: {
      const double z1 = z0 + (e.direction == AiValue::kNegativeExtent ? -e.distance : e.distance);
      bottom = std::min(z0, z1);
      top = std::max(z0, z1);
      return;
    }
    case AiExtrusion::Extent::ToPlane: {
      const double z1 = planeZ(e.toPlane, z0);
      bottom = std::min(z0, z1);
      top = std::max(z0, z1);
      return;
    }
    case AiExtrusion::Extent::FromToPlanes: {
      const double z1 = planeZ(e.fromPlane, z0), z2 = planeZ(e.toPlane, z0);
      bottom = std::min(z1, z2);
      top = std::max(z1, z2);
      return;
    }
  }
}

namespace {

Box OutlineBox(const QVector<QVector<QPointF>>& outlines) {
  Box b;
  for (const auto& o : outlines)
    for (QPointF p : o) b.Add(p);
  return b;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Objects

class AiPointObject : public IAiSketchPoint {
 public:
  AiPointObject(AiSketch* s, QPointF p) : sketch(s), at(p) {}
  QPointF Geometry() override {
    sketch->doc_->Must("SketchPoint.Geometry", {sketch->name});
    return at;
  }
  AiSketch* sketch;
  QPointF at;
};

class AiEntityObject : public IAiSketchEntity {
 public:
  AiEntityObject(AiSketch* s, int curveId, bool isPoint, QPointF at)
      : sketch_(s), id_(curveId), isPoint_(isPoint), at_(at) {}
  int Type() override {
    Call("SketchEntity.Type");
    if (isPoint_) return kAiSketchPointType;
    switch (Curve().kind) {
      case ProfileCurve::Kind::Line:
        return AiValue::kSketchLine;
      case ProfileCurve::Kind::Arc:
        return AiValue::kSketchArc;
      case ProfileCurve::Kind::Circle:
        return AiValue::kSketchCircle;
    }
    return 0;
  }
  double Length() override {
    Call("SketchEntity.Length");
    if (isPoint_) Refuse(QStringLiteral("У точки нет длины"));
    return CurveLength(Curve());
  }
  IAiSketchPoint* StartSketchPoint() override { return End(true); }
  IAiSketchPoint* EndSketchPoint() override { return End(false); }
  void Delete() override {
    Call("SketchEntity.Delete");
    if (isPoint_) {
      const int i = sketch_->points.indexOf(at_);
      if (i < 0) Refuse(QStringLiteral("Точка не может быть удалена"));
      sketch_->points.remove(i);
      return;
    }
    const int i = Index();
    sketch_->curves.remove(i);
    sketch_->curveIds.remove(i);
  }

 private:
  void Call(const QString& name) { sketch_->doc_->Must(name, {sketch_->name}); }
  int Index() {
    const int i = sketch_->CurveIndex(id_);
    if (i < 0) Refuse(QStringLiteral("Объект эскиза удален"));
    return i;
  }
  const ProfileCurve& Curve() { return sketch_->curves[Index()]; }
  IAiSketchPoint* End(bool start) {
    Call(start ? QStringLiteral("SketchEntity.StartSketchPoint")
               : QStringLiteral("SketchEntity.EndSketchPoint"));
    if (isPoint_) Refuse(QStringLiteral("У точки нет концов"));
    const ProfileCurve& c = Curve();
    if (c.kind == ProfileCurve::Kind::Circle) Refuse(QStringLiteral("У окружности нет концов"));
    return sketch_->doc_->features().Point(sketch_, start ? c.start : c.end);
  }
  AiSketch* sketch_;
  int id_;
  bool isPoint_;
  QPointF at_;
};

class AiPathObject : public IAiProfilePath {
 public:
  AiPathObject(AiDocument* doc, int loop) : doc_(doc), loop(loop) {}
  bool AddsMaterial() override {
    doc_->Must("ProfilePath.AddsMaterial");
    return adds;
  }
  void SetAddsMaterial(bool a) override {
    doc_->Must("ProfilePath.SetAddsMaterial", {a ? "1" : "0"});
    adds = a;
  }
  AiDocument* doc_;
  int loop;
  bool adds = true;
};

class AiProfileObject : public IAiProfile {
 public:
  AiProfileObject(AiSketch* s) : sketch(s) {
    for (int loop : LoopsBySize(s->FindProfiles()))
      paths.push_back(std::make_unique<AiPathObject>(s->doc_, loop));
  }
  int Count() override {
    sketch->doc_->Must("Profile.Count");
    return int(paths.size());
  }
  IAiProfilePath* Item(int index) override {
    if (sketch->doc_->Call("Profile.Item", {QString::number(index)})) return nullptr;
    if (index < 1 || index > int(paths.size())) Refuse(QStringLiteral("Неверный индекс"));
    return paths[size_t(index - 1)].get();
  }
  AiSketch* sketch;
  std::vector<std::unique_ptr<AiPathObject>> paths;
};

class AiFeatureObject : public IAiFeature {
 public:
  AiFeatureObject(AiDocument* doc, bool hole, int id) : doc_(doc), hole_(hole), id_(id) {}
  QString Name() override {
    Call("Feature.Name");
    return hole_ ? Hole().name : Extrusion().name;
  }
  void SetName(const QString& n) override {
    Call("Feature.SetName", n);
    QString& name = hole_ ? Hole().name : Extrusion().name;
    const AiExtrusion* e = doc_->FindExtrusion(n);
    const bool takenByHole = std::any_of(
        doc_->holeFeatures.cbegin(), doc_->holeFeatures.cend(), [&](const AiHoleFeature& h) {
          return (!hole_ || h.id != id_) && h.name.compare(n, Qt::CaseInsensitive) == 0;
        });
    if (n.isEmpty() || (e && (hole_ || e->id != id_)) || takenByHole || doc_->FindSketch(n) ||
        doc_->FindPlane(n))
      Refuse(QStringLiteral("Имя уже используется: ") + n);
    const QString old = name;
    name = n;
    if (!hole_) doc_->ExtrusionRenamed(&Extrusion() - doc_->extrusions.constData(), old);
  }
  int HealthStatus() override {
    Call("Feature.HealthStatus");
    return hole_ ? Hole().health : Extrusion().health;
  }
  void Delete() override {
    Call("Feature.Delete");
    if (hole_) {
      Hole();
      doc_->holeFeatures.erase(std::remove_if(doc_->holeFeatures.begin(), doc_->holeFeatures.end(),
                                              [&](const AiHoleFeature& h) { return h.id == id_; }),
                               doc_->holeFeatures.end());
    } else {
      Extrusion();
      doc_->extrusions.erase(std::remove_if(doc_->extrusions.begin(), doc_->extrusions.end(),
                                            [&](const AiExtrusion& x) { return x.id == id_; }),
                             doc_->extrusions.end());
    }
  }
  void SetRenderStyle(int source, IAiRenderStyle* style) override {
    Call("Feature.SetRenderStyle", QString::number(source));
    QString& own = hole_ ? Hole().renderStyle : Extrusion().renderStyle;
    if (source != AiValue::kRenderStyleSource) Refuse(QStringLiteral("Неверный источник стиля"));
    const QString name = style ? style->Name() : QString();
    if (!doc_->renderStyles.contains(name)) Refuse(QStringLiteral("Стиль не найден"));
    own = name;
  }

 private:
  void Call(const QString& name, const QString& arg = QString()) { doc_->Must(name, {arg}); }
  // Ids are the document's own, one each: the feature is looked for from the newest, the one a
  // link works on while it makes it.
  AiExtrusion& Extrusion() {
    for (qsizetype i = doc_->extrusions.size() - 1; i >= 0; --i)
      if (doc_->extrusions[i].id == id_) return doc_->extrusions[i];
    Refuse(QStringLiteral("Элемент удален"));
  }
  AiHoleFeature& Hole() {
    for (AiHoleFeature& h : doc_->holeFeatures)
      if (h.id == id_) return h;
    Refuse(QStringLiteral("Элемент удален"));
  }
  AiDocument* doc_;
  bool hole_;
  int id_;
};

class AiStyleObject : public IAiRenderStyle {
 public:
  AiStyleObject(AiDocument* doc, QString n) : doc_(doc), name_(std::move(n)) {}
  QString Name() override {
    Call("RenderStyle.Name");
    return name_;
  }
  void SetOpacity(double v) override {
    Call("RenderStyle.Opacity", Num(v));
    if (v < 0 || v > 1) Refuse(QStringLiteral("Неверная прозрачность"));
    Look().opacity = v;
  }
  void SetReflectivity(double v) override {
    Call("RenderStyle.Reflectivity", Num(v));
    if (v < 0 || v > 1) Refuse(QStringLiteral("Неверная отражательная способность"));
    Look().reflectivity = v;
  }
  void SetAmbientColor(int r, int g, int b) override {
    Call("RenderStyle.SetAmbientColor", Rgb3(r, g, b));
    Look().ambient = Rgb(r, g, b);
  }
  void SetDiffuseColor(int r, int g, int b) override {
    Call("RenderStyle.SetDiffuseColor", Rgb3(r, g, b));
    const int c = Rgb(r, g, b);
    Look();
    doc_->renderStyles[name_] = c;
  }
  void SetEmissiveColor(int r, int g, int b) override {
    Call("RenderStyle.SetEmissiveColor", Rgb3(r, g, b));
    Look().emissive = Rgb(r, g, b);
  }
  void SetSpecularColor(int r, int g, int b) override {
    Call("RenderStyle.SetSpecularColor", Rgb3(r, g, b));
    Look().specular = Rgb(r, g, b);
  }
  void SetTextureFilename(const QString& file) override {
    Call("RenderStyle.TextureFilename", file);
    Look().texture = file;
  }

 private:
  static QString Rgb3(int r, int g, int b) {
    return QStringLiteral("%1,%2,%3").arg(r).arg(g).arg(b);
  }
  void Call(const QString& name, const QString& arg = QString()) { doc_->Must(name, {name_, arg}); }
  AiRenderLook& Look() {
    if (!doc_->renderStyles.contains(name_)) Refuse(QStringLiteral("Стиль удален"));
    return doc_->renderLooks[name_];
  }
  AiDocument* doc_;
  QString name_;
};

struct AiPartFeatures::Impl {
  AiDocument* doc;
  std::map<std::pair<const AiSketch*, int>, std::unique_ptr<AiEntityObject>> entities;
  std::map<std::tuple<const AiSketch*, double, double>, std::unique_ptr<AiPointObject>> points;
  std::map<std::tuple<const AiSketch*, double, double>, std::unique_ptr<AiEntityObject>>
      pointEntities;
  std::vector<std::unique_ptr<AiProfileObject>> profiles;
  std::map<std::pair<bool, int>, std::unique_ptr<AiFeatureObject>> features;
  std::map<QString, std::unique_ptr<AiStyleObject>> styles;
  std::vector<std::unique_ptr<AiSketch>> removedSketches;
  std::map<std::pair<int, QString>, std::unique_ptr<AiPlaneProxy>> proxies;
  std::vector<std::unique_ptr<IAiObject>> mates;
  int lastId = 0;
  int extrusionsMade = 0;
  int holesMade = 0;

  // Ids of new features run on above those the document holds (a reopened one too). The
  // features looked at before are not looked at again while the lists only grow: a part of
  // thousands of features is not walked for every new one.
  int NextId() {
    if (doc->extrusions.size() < seenExtrusions || doc->holeFeatures.size() < seenHoles)
      seenExtrusions = seenHoles = 0;
    for (qsizetype i = seenExtrusions; i < doc->extrusions.size(); ++i)
      lastId = std::max(lastId, doc->extrusions[i].id);
    for (qsizetype i = seenHoles; i < doc->holeFeatures.size(); ++i)
      lastId = std::max(lastId, doc->holeFeatures[i].id);
    seenExtrusions = doc->extrusions.size();
    seenHoles = doc->holeFeatures.size();
    return ++lastId;
  }
  qsizetype seenExtrusions = 0, seenHoles = 0;
  IAiFeature* Feature(bool hole, int id) {
    auto& f = features[{hole, id}];
    if (!f) f = std::make_unique<AiFeatureObject>(doc, hole, id);
    return f.get();
  }
  QString NextName(const QString& stem, int& counter) const {
    QString name;
    const auto taken = [&](const QString& n) {
      return doc->FindExtrusion(n) || doc->FindSketch(n) || doc->FindPlane(n) ||
             std::any_of(doc->holeFeatures.cbegin(), doc->holeFeatures.cend(),
                         [&](const AiHoleFeature& h) { return h.name == n; });
    };
    do {
      name = stem + QString::number(++counter);
    } while (taken(name));
    return name;
  }
  AiProfileObject& Profile(IAiProfile* profile) const {
    auto* p = dynamic_cast<AiProfileObject*>(profile);
    if (!p || p->sketch->doc_ != doc || p->sketch->removed)
      Refuse(QStringLiteral("Неверный профиль"));
    return *p;
  }
  const AiWorkPlane& Plane(IAiWorkPlane* plane) const {
    auto* p = dynamic_cast<AiWorkPlane*>(plane);
    if (!p || p->doc_ != doc || doc->FindPlane(p->name) != p)
      Refuse(QStringLiteral("Неверная плоскость"));
    return *p;
  }
  // A cut is computed only where it meets material made before it.
  int Health(const AiExtrusion& made) const {
    if (made.operation != AiValue::kCutOperation) return AiValue::kUpToDateHealth;
    const Box box = OutlineBox(ExtrusionOutlines(*doc, made));
    double b0 = 0, t0 = 0;
    ExtrusionHeights(*doc, made, b0, t0);
    const auto meets = [&](const AiExtrusion& e) {
      if (&e == &made || e.operation != AiValue::kJoinOperation ||
          e.health != AiValue::kUpToDateHealth)
        return false;
      double b1 = 0, t1 = 0;
      ExtrusionHeights(*doc, e, b1, t1);
      return b0 < t1 - kTolerance && b1 < t0 - kTolerance &&
             box.Overlaps(OutlineBox(ExtrusionOutlines(*doc, e)));
    };
    // Cuts made one after another mostly meet the same material (the clearances of a pour): the
    // solid the last cut met is asked first, so that a part of thousands of solids is not walked
    // for every cut.
    if (lastMet >= 0 && lastMet < doc->extrusions.size() && meets(doc->extrusions[lastMet]))
      return AiValue::kUpToDateHealth;
    for (qsizetype i = 0; i < doc->extrusions.size(); ++i)
      if (meets(doc->extrusions[i])) {
        lastMet = i;
        return AiValue::kUpToDateHealth;
      }
    return kSickHealth;
  }
  mutable qsizetype lastMet = -1;
  IAiFeature* Extrude(IAiProfile* profile, AiExtrusion e) {
    AiProfileObject& p = Profile(profile);
    if (e.operation != AiValue::kJoinOperation && e.operation != AiValue::kCutOperation)
      Refuse(QStringLiteral("Неверная операция"));
    e.sketch = p.sketch->name;
    for (const auto& path : p.paths)
      if (!path->adds) e.voidLoops << path->loop;
    if (e.voidLoops.size() == int(p.paths.size()))
      Refuse(QStringLiteral("Профиль не добавляет материала"));
    e.name = NextName(QStringLiteral("Выдавливание"), extrusionsMade);
    e.id = NextId();
    AiExtrusion& made = doc->AddExtrusion(e);
    made.health = Health(made);
    return Feature(false, made.id);
  }
};

// ---------------------------------------------------------------------------------------------
// The collections

AiPartFeatures::AiPartFeatures(AiDocument* doc) : d(std::make_unique<Impl>()) { d->doc = doc; }
AiPartFeatures::~AiPartFeatures() = default;

IAiFeature* AiPartFeatures::AddByDistanceExtent(IAiProfile* profile, double distance, int direction,
                                                int operation) {
  if (d->doc->Call("ExtrudeFeatures.AddByDistanceExtent",
                   {Num(distance), QString::number(direction), QString::number(operation)}))
    return nullptr;
  if (direction != AiValue::kPositiveExtent && direction != AiValue::kNegativeExtent)
    Refuse(QStringLiteral("Неверное направление"));
  AiExtrusion e;
  e.extent = AiExtrusion::Extent::Distance;
  e.distance = distance;
  e.direction = direction;
  e.operation = operation;
  return d->Extrude(profile, e);
}

IAiFeature* AiPartFeatures::AddByToExtent(IAiProfile* profile, IAiWorkPlane* to, int operation) {
  if (d->doc->Call("ExtrudeFeatures.AddByToExtent", {QString::number(operation)})) return nullptr;
  AiExtrusion e;
  e.extent = AiExtrusion::Extent::ToPlane;
  e.toPlane = d->Plane(to).name;
  e.operation = operation;
  return d->Extrude(profile, e);
}

IAiFeature* AiPartFeatures::AddByFromToExtent(IAiProfile* profile, IAiWorkPlane* to, bool,
                                              IAiWorkPlane* from, bool, int operation) {
  if (d->doc->Call("ExtrudeFeatures.AddByFromToExtent", {QString::number(operation)}))
    return nullptr;
  AiExtrusion e;
  e.extent = AiExtrusion::Extent::FromToPlanes;
  e.toPlane = d->Plane(to).name;
  e.fromPlane = d->Plane(from).name;
  e.operation = operation;
  return d->Extrude(profile, e);
}

IAiFeature* AiPartFeatures::AddDrilledByToFaceExtent(const QVector<IAiSketchPoint*>& points,
                                                     double diameter, IAiWorkPlane* to, bool) {
  if (d->doc->Call("HoleFeatures.AddDrilledByToFaceExtent",
                   {QString::number(points.size()), Num(diameter)}))
    return nullptr;
  if (points.isEmpty()) Refuse(QStringLiteral("Нет точек отверстий"));
  if (!(diameter > 0)) Refuse(QStringLiteral("Неверный диаметр"));
  AiHoleFeature h;
  AiSketch* first = nullptr;
  for (IAiSketchPoint* p : points) {
    AiSketch* s = nullptr;
    QPointF at;
    if (!PointOf(p, s, at) || (first && s != first) || !s->points.contains(at))
      Refuse(QStringLiteral("Неверная точка отверстия"));
    first = s;
    h.points << at;
  }
  const AiWorkPlane& plane = d->Plane(to);
  if (std::abs(plane.Z() - first->Z()) < kTolerance)
    Refuse(QStringLiteral("Плоскость не ограничивает отверстие: ") + plane.name);
  h.sketch = first->name;
  h.diameter = diameter;
  h.toPlane = plane.name;
  h.name = d->NextName(QStringLiteral("Отверстие"), d->holesMade);
  h.id = d->NextId();
  d->doc->holeFeatures << h;
  return d->Feature(true, h.id);
}

IAiRenderStyle* AiPartFeatures::Add(const QString& name) {
  if (d->doc->Call("RenderStyles.Add", {name})) return nullptr;
  if (name.isEmpty() || d->doc->renderStyles.contains(name))
    Refuse(QStringLiteral("Имя стиля занято: ") + name);
  d->doc->renderStyles[name] = 0xA0A0A0;
  d->doc->renderLooks[name] = AiRenderLook();
  auto& s = d->styles[name];
  s = std::make_unique<AiStyleObject>(d->doc, name);
  return s.get();
}

IAiRenderStyle* AiPartFeatures::Item(const QString& name) {
  if (d->doc->Call("RenderStyles.Item", {name})) return nullptr;
  if (!d->doc->renderStyles.contains(name)) Refuse(QStringLiteral("Стиль не найден: ") + name);
  auto& s = d->styles[name];
  if (!s) s = std::make_unique<AiStyleObject>(d->doc, name);
  return s.get();
}

IAiObject* AiPartFeatures::PlaneProxy(int occurrence, const QString& plane) {
  auto& p = d->proxies[{occurrence, plane}];
  if (!p) p = std::make_unique<AiPlaneProxy>(d->doc, occurrence, plane);
  return p.get();
}

IAiObject* AiPartFeatures::AddMateConstraint(IAiObject* entity1, IAiObject* entity2,
                                             double offset) {
  if (d->doc->Call("Constraints.AddMateConstraint", {Num(offset)})) return nullptr;
  auto* a = dynamic_cast<AiPlaneProxy*>(entity1);
  auto* b = dynamic_cast<AiPlaneProxy*>(entity2);
  if (!a || !b || a->assembly != d->doc || b->assembly != d->doc)
    Refuse(QStringLiteral("Неверный объект сопряжения"));
  MatePlanes(*d->doc, *a, *b, offset);
  d->mates.push_back(std::make_unique<IAiObject>());
  return d->mates.back().get();
}

IAiSketchEntity* AiPartFeatures::Entity(AiSketch* sketch, int curveId) {
  auto& e = d->entities[{sketch, curveId}];
  if (!e) e = std::make_unique<AiEntityObject>(sketch, curveId, false, QPointF());
  return e.get();
}

IAiSketchPoint* AiPartFeatures::Point(AiSketch* sketch, QPointF at) {
  auto& p = d->points[{sketch, at.x(), at.y()}];
  if (!p) p = std::make_unique<AiPointObject>(sketch, at);
  return p.get();
}

IAiSketchEntity* AiPartFeatures::PointEntity(AiSketch* sketch, QPointF at) {
  auto& e = d->pointEntities[{sketch, at.x(), at.y()}];
  if (!e) e = std::make_unique<AiEntityObject>(sketch, 0, true, at);
  return e.get();
}

IAiProfile* AiPartFeatures::NewProfile(AiSketch* sketch) {
  d->profiles.push_back(std::make_unique<AiProfileObject>(sketch));
  return d->profiles.back().get();
}

void AiPartFeatures::RemoveSketch(AiSketch* sketch) {
  auto& all = d->doc->sketches_;
  const auto it =
      std::find_if(all.begin(), all.end(), [&](const auto& s) { return s.get() == sketch; });
  if (it == all.end()) return;
  sketch->removed = true;
  auto named = d->doc->sketchNames_.find(sketch->name.toCaseFolded());
  if (named != d->doc->sketchNames_.end()) {
    named->removeOne(sketch);
    if (named->isEmpty()) d->doc->sketchNames_.erase(named);
  }
  d->removedSketches.push_back(std::move(*it));
  all.erase(it);
}

bool AiPartFeatures::PointOf(IAiSketchPoint* point, AiSketch*& sketch, QPointF& at) const {
  auto* p = dynamic_cast<AiPointObject*>(point);
  if (!p || p->sketch->doc_ != d->doc || p->sketch->removed) return false;
  sketch = p->sketch;
  at = p->at;
  return true;
}

const AiExtrusion* AiPartFeatures::ExtrusionById(int id) const {
  for (const AiExtrusion& e : d->doc->extrusions)
    if (e.id == id) return &e;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Sketch curves, profiles and the offset

namespace {

QPointF EndAt(AiSketch* sketch, const AiSketchEnd& end) {
  if (!end.point) return end.at;
  AiSketch* s = nullptr;
  QPointF at;
  if (!sketch->doc_->features().PointOf(end.point, s, at) || s != sketch)
    Refuse(QStringLiteral("Точка другого эскиза"));
  return at;
}

}  // namespace

IAiComponentDefinition* AiSketch::Parent() {
  if (doc_->Call("Sketch.Parent", {name})) return nullptr;
  return doc_;
}

int AiSketch::AddCurve(const ProfileCurve& curve) {
  SyncCurveIds();
  curves << curve;
  curveIds << ++curvesMade;
  return curvesMade;
}

void AiSketch::SyncCurveIds() {
  while (curveIds.size() < curves.size()) curveIds << ++curvesMade;
}

int AiSketch::CurveIndex(int id) {
  SyncCurveIds();
  // Ids grow in the order the curves were made.
  const auto it = std::lower_bound(curveIds.cbegin(), curveIds.cend(), id);
  return it != curveIds.cend() && *it == id ? int(it - curveIds.cbegin()) : -1;
}

IAiSketchEntity* AiSketch::AddLineByTwoPoints(const AiSketchEnd& from, const AiSketchEnd& to) {
  if (doc_->Call("SketchLines.AddByTwoPoints", {name})) return nullptr;
  const QPointF a = EndAt(this, from), b = EndAt(this, to);
  if (a == b) Refuse(QStringLiteral("Линия нулевой длины"));
  return doc_->features().Entity(this, AddCurve(ProfileCurve::Line(a, b)));
}

IAiSketchEntity* AiSketch::AddArcByThreePoints(const AiSketchEnd& start, QPointF onArc,
                                               const AiSketchEnd& end) {
  if (doc_->Call("SketchArcs.AddByThreePoints", {name})) return nullptr;
  const QPointF a = EndAt(this, start), b = EndAt(this, end);
  const ProfileCurve arc = ArcThrough(a, b, onArc);
  if (a == b || arc.kind != ProfileCurve::Kind::Arc)
    Refuse(QStringLiteral("Точки дуги лежат на одной прямой"));
  return doc_->features().Entity(this, AddCurve(arc));
}

QVector<IAiSketchEntity*> AiSketch::SketchEntities() {
  doc_->Must("Sketch.SketchEntities", {name});
  SyncCurveIds();
  QVector<IAiSketchEntity*> out;
  QSet<std::pair<double, double>> seen;
  const auto point = [&](QPointF p) {
    if (seen.contains({p.x(), p.y()})) return;
    seen.insert({p.x(), p.y()});
    out << doc_->features().PointEntity(this, p);
  };
  for (QPointF p : points) point(p);
  for (const ProfileCurve& c : curves)
    if (c.kind != ProfileCurve::Kind::Circle) {
      point(c.start);
      point(c.end);
    }
  for (int id : curveIds) out << doc_->features().Entity(this, id);
  return out;
}

QVector<IAiSketchEntity*> AiSketch::OffsetSketchEntitiesUsingDistance(
    const QVector<IAiSketchEntity*>& entities, double distance, bool direction,
    bool includeConnected) {
  doc_->Must("Sketch.OffsetSketchEntitiesUsingDistance",
             {name, Num(distance), direction ? "1" : "0", includeConnected ? "1" : "0"});
  SyncCurveIds();
  QVector<int> given;
  for (IAiSketchEntity* e : entities)
    for (int i = 0; i < curveIds.size(); ++i)
      if (doc_->features().Entity(this, curveIds[i]) == e) given << i;
  if (given.isEmpty()) Refuse(QStringLiteral("Нет кривых эскиза для смещения"));
  // The chain of curves joined end to end that holds the chosen one, whatever other curves meet
  // or cross it (they share no point with it): an area formed where curves touch has no one
  // outline to move.
  const Profiles profiles = ::FindProfiles(curves, kTolerance);
  const int chosen = given.front();
  const auto loop = std::find_if(profiles.loops.cbegin(), profiles.loops.cend(),
                                 [&](const ProfileLoop& l) { return l.curves.contains(chosen); });
  if (loop == profiles.loops.cend()) Refuse(QStringLiteral("Контур не замкнут"));
  if (!includeConnected)
    for (int c : loop->curves)
      if (!given.contains(c)) Refuse(QStringLiteral("Контур не замкнут"));
  // The chain from the chosen curve on, following its own direction.
  QVector<int> order = loop->curves;
  std::rotate(order.begin(), order.begin() + order.indexOf(chosen), order.end());
  if (order.size() > 2) {
    const QPointF end = curves[chosen].end;
    const ProfileCurve& next = curves[order[1]];
    if (std::min(std::hypot(next.start.x() - end.x(), next.start.y() - end.y()),
                 std::hypot(next.end.x() - end.x(), next.end.y() - end.y())) > 1e-6)
      std::reverse(order.begin() + 1, order.end());
  }
  QVector<ProfileCurve> chain;
  for (int c : order) chain << curves[c];
  const QVector<WalkedCurve> walk = WalkChain(chain, true);
  // Left of a clockwise walk is outside.
  const bool outward = (WalkedArea(walk) < 0) == direction;
  const QVector<ProfileCurve> grown =
      OffsetClosedChain(walk, outward ? distance : -distance, kTolerance);
  if (grown.isEmpty()) Refuse(QStringLiteral("Смещение невозможно"));
  QVector<IAiSketchEntity*> out;
  for (const ProfileCurve& c : grown) out << doc_->features().Entity(this, AddCurve(c));
  return out;
}

IAiProfile* AiSketch::AddProfileForSolid() {
  if (doc_->Call("Profiles.AddForSolid", {name})) return nullptr;
  // A stop of the job while a large sketch is worked through makes no profile.
  OperationPoll poll(Platform().links.busyPoll);
  const Profiles profiles = FindProfiles(&poll);
  if (profiles.interrupted) Refuse(QStringLiteral("Построение профиля прервано"));
  if (profiles.empty()) Refuse(QStringLiteral("Эскиз не содержит замкнутого контура"));
  return doc_->features().NewProfile(this);
}

IAiWorkPlane* AiSketch::PlanarEntity() {
  if (doc_->Call("Sketch.PlanarEntity", {name})) return nullptr;
  AiWorkPlane* p = doc_->FindPlane(plane);
  if (!p) Refuse(QStringLiteral("Плоскость эскиза не найдена"));
  return p;
}

void AiSketch::Delete() {
  doc_->Must("Sketch.Delete", {name});
  const bool used = std::any_of(doc_->extrusions.cbegin(), doc_->extrusions.cend(),
                                [&](const AiExtrusion& e) { return e.sketch == name; }) ||
                    std::any_of(doc_->holeFeatures.cbegin(), doc_->holeFeatures.cend(),
                                [&](const AiHoleFeature& h) { return h.sketch == name; });
  if (used) Refuse(QStringLiteral("Эскиз использован элементом"));
  doc_->features().RemoveSketch(this);
}

// ---------------------------------------------------------------------------------------------
// The document file and the top view

void WriteFeatureRecords(const AiDocument& doc, TextDocument& text) {
  for (auto it = doc.renderLooks.cbegin(); it != doc.renderLooks.cend(); ++it)
    text.Add("renderlook")
        .Set("name", it.key())
        .Set("opacity", it->opacity)
        .Set("reflectivity", it->reflectivity)
        .Set("ambient", it->ambient)
        .Set("emissive", it->emissive)
        .Set("specular", it->specular)
        .Set("texture", it->texture);
  for (const AiExtrusion& e : doc.extrusions) {
    if (e.voidLoops.isEmpty()) continue;
    QVector<double> loops;
    for (int l : e.voidLoops) loops << l;
    text.Add("extrusionvoids").Set("extrusion", e.name).SetNumbers("loops", loops);
  }
  for (const AiMate& m : doc.mates)
    text.Add("mate")
        .Set("occurrence1", m.occurrence1)
        .Set("plane1", m.plane1)
        .Set("occurrence2", m.occurrence2)
        .Set("plane2", m.plane2)
        .Set("offset", m.offset);
  for (const AiHoleFeature& h : doc.holeFeatures) {
    QVector<double> at;
    for (QPointF p : h.points) at << p.x() << p.y();
    text.Add("holefeature")
        .Set("name", h.name)
        .Set("sketch", h.sketch)
        .SetNumbers("points", at)
        .Set("diameter", h.diameter)
        .Set("to", h.toPlane)
        .Set("health", h.health)
        .Set("style", h.renderStyle)
        .Set("id", h.id);
  }
}

bool ReadFeatureRecord(AiDocument& doc, const TextRecord& r) {
  if (r.kind == QLatin1String("renderlook")) {
    AiRenderLook& l = doc.renderLooks[r.Text("name")];
    l.opacity = r.Number("opacity");
    l.reflectivity = r.Number("reflectivity");
    l.ambient = r.Integer("ambient");
    l.emissive = r.Integer("emissive");
    l.specular = r.Integer("specular");
    l.texture = r.Text("texture");
    return true;
  }
  if (r.kind == QLatin1String("extrusionvoids")) {
    for (AiExtrusion& e : doc.extrusions)
      if (e.name == r.Text("extrusion")) e.voidLoops << r.Integers("loops");
    return true;
  }
  if (r.kind == QLatin1String("mate")) {
    doc.mates << AiMate{r.Text("occurrence1"), r.Text("plane1"), r.Text("occurrence2"),
                        r.Text("plane2"), r.Number("offset")};
    return true;
  }
  if (r.kind == QLatin1String("holefeature")) {
    AiHoleFeature h;
    h.name = r.Text("name");
    h.sketch = r.Text("sketch");
    const QVector<double> at = r.NumberGroups("points", 2);
    for (int i = 0; i + 1 < at.size(); i += 2) h.points << QPointF(at[i], at[i + 1]);
    h.diameter = r.Number("diameter");
    h.toPlane = r.Text("to");
    h.health = r.Integer("health");
    h.renderStyle = r.Text("style");
    h.id = r.WholeOr("id", 0, INT_MIN, INT_MAX);
    doc.holeFeatures << h;
    return true;
  }
  return false;
}

QVector<QVector<QPointF>> ExtrusionOutlines(const AiDocument& doc, const AiExtrusion& e) {
  QVector<QVector<QPointF>> out;
  const AiSketch* s = doc.FindSketch(e.sketch);
  if (!s) return out;
  const Profiles profiles = s->FindProfiles();
  QVector<QVector<QPointF>> solid;
  for (int i = 0; i < profiles.loops.size(); ++i)
    if (!e.voidLoops.contains(i)) solid << profiles.loops[i].outline;
  for (int i = 0; i < profiles.loops.size(); ++i) {
    const QVector<QPointF>& o = profiles.loops[i].outline;
    if (o.isEmpty()) continue;
    if (e.voidLoops.contains(i) &&
        std::none_of(solid.cbegin(), solid.cend(),
                     [&](const QVector<QPointF>& p) { return PolygonContains(p, o.front()); }))
      continue;
    QVector<QPointF> mm = o;
    // A plane facing down sees the model's x axis reversed.
    const double sx = s->Mirrored() ? -10 : 10;
    for (QPointF& p : mm) p = QPointF(p.x() * sx, p.y() * 10);
    out << mm;
  }
  return out;
}

void AddHoleAreas(const AiDocument& doc, TopViewScene& scene, const QVector<int>& order) {
  QVector<std::pair<int, TopViewArea>> areas;
  for (int i = 0; i < scene.areas.size(); ++i)
    areas << std::make_pair(order.value(i), scene.areas[i]);
  for (const AiHoleFeature& h : doc.holeFeatures) {
    const AiSketch* s = doc.FindSketch(h.sketch);
    const AiWorkPlane* to = doc.FindPlane(h.toPlane);
    const double z0 = s ? s->Z() : 0, z1 = to ? to->Z() : z0;
    TopViewArea area;
    area.name = h.name;
    for (QPointF c : h.points)
      area.outlines << CurvePoints(ProfileCurve::Circle(c * 10, h.diameter * 5));
    area.bottom = std::min(z0, z1) * 10;
    area.top = std::max(z0, z1) * 10;
    area.color = doc.renderStyles.value(h.renderStyle, -1);
    area.cut = true;
    areas << std::make_pair(h.id, area);
  }
  std::stable_sort(areas.begin(), areas.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  scene.areas.clear();
  for (const auto& a : areas) scene.areas << a.second;
}
