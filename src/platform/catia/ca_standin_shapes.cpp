#include "platform/catia/ca_standin_shapes.h"

#include <QSet>
#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/catia/ca_standin_text.h"
#include "platform/operation_poll.h"
#include "platform/platform.h"

using ca_standin::Num;
using ca_standin::Refuse;

namespace {

QString RefName(ICaReference* ref) { return ref ? ref->DisplayName() : QString(); }

// A change of a feature's definition: the next update builds it again.
void Touch(CaPrism* p) {
  p->built = false;
  if (p->part) p->part->scanFrom = std::min(p->part->scanFrom, p->order);
}

void Touch(ICaObject* prism) {
  if (auto* p = dynamic_cast<CaPrism*>(prism)) Touch(p);
}

}  // namespace

void WriteLook(TextRecord& r, const CaNode* n) {
  r.Set("show", n->show);
  if (n->red >= 0) r.SetNumbers("color", {double(n->red), double(n->green), double(n->blue)});
}

void ReadLook(const TextRecord& r, CaNode* n) {
  n->show = r.WholeOr("show", 0, INT_MIN, INT_MAX);
  if (r.Has("color")) {
    const QVector<double> c = r.Numbers("color", 3);
    n->red = r.WholeIn("color", c[0], INT_MIN, INT_MAX);
    n->green = r.WholeIn("color", c[1], INT_MIN, INT_MAX);
    n->blue = r.WholeIn("color", c[2], INT_MIN, INT_MAX);
  }
}

// ---------------------------------------------------------------------------------------------
// Arcs and circles

ICaPoint2D* CaCircle::StartPoint() { return Call("StartPoint") ? nullptr : startPoint; }
ICaPoint2D* CaCircle::EndPoint() { return Call("EndPoint") ? nullptr : endPoint; }

ProfileCurve CaCircle::Curve() const {
  const QPointF c(xc, yc);
  if (closed) return ProfileCurve::Circle(c, r);
  return ProfileCurve::Arc(c, c + QPointF(r * std::cos(start), r * std::sin(start)),
                           c + QPointF(r * std::cos(end), r * std::sin(end)), false);
}

QString CaPoint::DisplayName() {
  auto* sketch = dynamic_cast<CaNode*>(parent_);
  return sketch ? sketch->name() + "/" + name_ : name_;
}

namespace {

// A circle of the sketch, after the checks every circle and arc pass.
CaCircle* NewCircle(CaApplication* app, CaSketch* s, double xc, double yc, double r) {
  if (!s->editing) Refuse("The sketch is not open for edition");
  if (!(r > 0)) Refuse("The radius must be positive");
  CaCircle* c = app->Make<CaCircle>(s, QStringLiteral("Circle.%1").arg(++s->elements));
  c->xc = xc;
  c->yc = yc;
  c->r = r;
  s->circles.push_back(c);
  return c;
}

}  // namespace

ICaCircle2D* CaSketch::CreateClosedCircle(double xc, double yc, double r) {
  if (Call("CreateClosedCircle", {Num(xc), Num(yc), Num(r)})) return nullptr;
  CaCircle* c = NewCircle(app_, this, xc, yc, r);
  c->closed = true;
  return c;
}

ICaCircle2D* CaSketch::CreateCircle(double xc, double yc, double r, double start, double end) {
  if (Call("CreateCircle", {Num(xc), Num(yc), Num(r), Num(start), Num(end)})) return nullptr;
  CaCircle* c = NewCircle(app_, this, xc, yc, r);
  c->start = start;
  c->end = end;
  c->startPoint = NewPoint(QStringLiteral("Point.%1").arg(++elements), xc + r * std::cos(start),
                           yc + r * std::sin(start));
  c->endPoint = NewPoint(QStringLiteral("Point.%1").arg(++elements), xc + r * std::cos(end),
                         yc + r * std::sin(end));
  return c;
}

int CaSketch::GeometricElementsCount() {
  if (Call("GeometricElements.Count", {name_})) return 0;
  return int(points.size() + lines.size() + circles.size());
}

QVector<ProfileCurve> CaSketch::Curves() const {
  QVector<ProfileCurve> curves;
  curves.reserve(lines.size() + circles.size());
  for (const CaLine* l : lines)
    curves << ProfileCurve::Line(QPointF(l->start->x, l->start->y), QPointF(l->end->x, l->end->y));
  for (const CaCircle* c : circles) curves << c->Curve();
  return curves;
}

ICaProduct* CaProduct::ReferenceProduct() {
  if (Call("ReferenceProduct", {name_})) return nullptr;
  if (!instance) return this;
  if (!reference || !reference->product) Refuse("The instance shows no document");
  return reference->product;
}

bool CaDocument::Saved() {
  if (Call("Saved", {name_})) return false;
  return !path.isEmpty() && !modified;
}

void CaDocument::Activate() {
  if (Call("Activate", {name_})) return;
  if (closed) Refuse("The document is closed");
  app_->active = this;
}

// ---------------------------------------------------------------------------------------------
// Pads and pockets

int CaLimit::LimitMode() {
  Call("LimitMode");
  return mode;
}

void CaLimit::SetLimitMode(int m) {
  if (Call("SetLimitMode", {QString::number(m)})) return;
  if (m < 0 || m > 4) Refuse("The limit mode is not known");
  mode = m;
  Touch(parent_);
}

ICaLength* CaLimit::Dimension() { return Call("Dimension") ? nullptr : this; }

void CaLimit::SetValue(double v) {
  if (Call("SetValue", {Num(v)})) return;
  length = v;
  Touch(parent_);
}

void CaLimit::SetLimitingElement(ICaReference* e) {
  if (Call("SetLimitingElement", {RefName(e)})) return;
  if (!e) Refuse("The reference is missing");
  element = e->DisplayName();
  Touch(parent_);
}

CaPrism::CaPrism(CaApplication* app, ICaObject* body, QString name, bool isPad)
    : CaNode(app, body, std::move(name)), pad(isPad) {
  first = app->Make<CaLimit>(this, QStringLiteral("FirstLimit"));
  second = app->Make<CaLimit>(this, QStringLiteral("SecondLimit"));
}

void CaPrism::SetDirectionOrientation(int o) {
  if (Call("SetDirectionOrientation", {QString::number(o)})) return;
  if (o != 0 && o != 1) Refuse("The orientation is not known");
  orientation = o;
  Touch(this);
}

void CaPrism::SetProfileElement(ICaReference* p) {
  if (Call("SetProfileElement", {RefName(p)})) return;
  if (!p) Refuse("The reference is missing");
  profile = p->DisplayName();
  Touch(this);
}

ICaLimit* CaPrism::FirstLimit() { return Call("FirstLimit") ? nullptr : first; }
ICaLimit* CaPrism::SecondLimit() { return Call("SecondLimit") ? nullptr : second; }

int CaBody::Count() {
  Call("HybridShapes.Count");
  return int(planes.size());
}

ICaHybridShape* CaBody::Item(const QString& name) {
  if (Call("HybridShapes.Item", {name})) return nullptr;
  for (CaPlane* p : planes)
    if (p->name() == name) return p;
  Refuse("The shape is not found: " + name);
}

ICaReference* CaPart::CreateReferenceFromName(const QString& name) {
  if (Call("Part.CreateReferenceFromName", {name})) return nullptr;
  return app_->Make<CaReference>(nullptr, name);
}

namespace {

CaPrism* AddPrism(CaApplication* app, CaPart* part, bool pad, ICaReference* profile,
                  double length) {
  const QString name = pad ? QStringLiteral("Pad.%1").arg(++part->padCount)
                           : QStringLiteral("Pocket.%1").arg(++part->pocketCount);
  CaPrism* p = app->Make<CaPrism>(part->body, name, pad);
  p->part = part;
  p->order = int(part->body->shapes.size());
  p->profile = RefName(profile);
  p->first->length = length;
  part->body->shapes.push_back(p);
  part->inWork = p;
  return p;
}

}  // namespace

ICaPrism* CaPart::AddNewPadFromRef(ICaReference* profile, double length) {
  if (Call("AddNewPadFromRef", {RefName(profile), Num(length)})) return nullptr;
  return AddPrism(app_, this, true, profile, length);
}

ICaPrism* CaPart::AddNewPocketFromRef(ICaReference* profile, double length) {
  if (Call("AddNewPocketFromRef", {RefName(profile), Num(length)})) return nullptr;
  return AddPrism(app_, this, false, profile, length);
}

void CaPart::Update() {
  if (Call("Part.Update")) return;
  ++updates;
  // A stop of the job while a large profile is worked through leaves the prism unbuilt, and the
  // update fails as an update that cannot build a feature does.
  OperationPoll poll(Platform().links.busyPoll);
  for (; scanFrom < body->shapes.size(); ++scanFrom) {
    CaPrism* p = body->shapes[scanFrom];
    if (!p->active || p->built) continue;
    const QString why = PrismBuildError(this, p, &poll);
    if (why == kPrismBuildStopped) Refuse("Update error: " + p->name() + ": " + why);
    p->error = !why.isEmpty();
    if (p->error) Refuse("Update error: " + p->name() + ": " + why);
    p->built = true;
  }
}

void CaPart::Inactivate(ICaObject* feature) {
  if (Call("Inactivate")) return;
  auto* p = dynamic_cast<CaPrism*>(feature);
  if (!p) Refuse("The object cannot be deactivated");
  p->active = false;
  p->error = false;
  Touch(p);
}

bool CaPart::PlaneZ(const QString& name, double& z) const {
  QString at = name;
  double sum = 0;
  // Offset planes stand on their base planes down to the origin; a loop of bases is no plane.
  for (int depth = 0; depth < 1000; ++depth) {
    if (at == xy->name()) {
      z = sum;
      return true;
    }
    const CaPlane* plane = nullptr;
    for (const CaPlane* p : body->planes)
      if (p->name() == at) {
        plane = p;
        break;
      }
    if (!plane) return false;
    sum += plane->reversed ? -plane->offset : plane->offset;
    at = plane->base;
  }
  return false;
}

QString PrismBuildError(const CaPart* part, const CaPrism* prism, OperationPoll* poll) {
  auto* sketch = dynamic_cast<CaSketch*>(part->Find(prism->profile));
  if (!sketch) return QStringLiteral("no profile");
  const QVector<ProfileCurve> curves = sketch->Curves();
  if (curves.isEmpty()) return QStringLiteral("the profile is empty");
  // CATIA forms regions where the curves touch or branch (outlines side by side); a curve that
  // bounds none leaves the profile open.
  const Profiles profiles = FindProfiles(curves, kCaSketchTolerance, true, poll);
  if (profiles.interrupted) return kPrismBuildStopped;
  QSet<int> inLoops;
  for (const ProfileLoop& loop : profiles.loops)
    for (int c : loop.curves) inLoops.insert(c);
  int curvesWithLength = 0;
  for (const ProfileCurve& c : curves)
    if (c.kind == ProfileCurve::Kind::Circle
            ? c.radius > kCaSketchTolerance
            : std::hypot(c.start.x() - c.end.x(), c.start.y() - c.end.y()) > kCaSketchTolerance)
      ++curvesWithLength;
  if (profiles.empty() || inLoops.size() < curvesWithLength)
    return QStringLiteral("the profile is not closed");
  // A profile of no area would grow a body of no volume, which CATIA does not build.
  if (profiles.Flat(kCaSketchTolerance)) return QStringLiteral("the profile bounds no area");
  double z0 = 0;
  if (!part->PlaneZ(sketch->plane, z0)) return QStringLiteral("the sketch plane is not found");
  double extent = 0;
  for (const CaLimit* limit : {prism->first, prism->second}) {
    if (limit->mode == CaLimitMode::UpToPlane) {
      double z = 0;
      if (!part->PlaneZ(limit->element, z)) return QStringLiteral("the limiting plane is missing");
      extent += std::abs(z - z0);
    } else {
      extent += limit->length;
    }
  }
  if (std::abs(extent) < kCaSketchTolerance) return QStringLiteral("the feature has no thickness");
  // A pocket removes material: it needs a pad of the body before it.
  if (!prism->pad) {
    const auto& shapes = part->body->shapes;
    if (std::none_of(shapes.begin(), shapes.begin() + prism->order,
                     [](const CaPrism* p) { return p->pad && p->active && p->built; }))
      return QStringLiteral("the pocket has no material to remove");
  }
  return QString();
}

TopViewScene CaPart::TopView() const {
  TopViewScene scene;
  if (auto* doc = dynamic_cast<CaNode*>(parent_)) scene.title = doc->name();
  for (const CaPrism* p : body->shapes) {
    if (!p->active || !p->built) continue;
    auto* sketch = dynamic_cast<CaSketch*>(Find(p->profile));
    double z0 = 0;
    if (!sketch || !PlaneZ(sketch->plane, z0)) continue;
    const double dir = p->orientation == 1 ? -1 : 1;
    double ends[2] = {z0 + dir * p->first->length, z0 - dir * p->second->length};
    const CaLimit* limits[2] = {p->first, p->second};
    for (int i = 0; i < 2; ++i)
      if (limits[i]->mode == CaLimitMode::UpToPlane) PlaneZ(limits[i]->element, ends[i]);
    TopViewArea area;
    area.name = p->name();
    area.outlines = FindProfiles(sketch->Curves(), kCaSketchTolerance, true).AllOutlines();
    area.bottom = std::min({z0, ends[0], ends[1]});
    area.top = std::max({z0, ends[0], ends[1]});
    if (p->red >= 0) area.color = p->red + 256 * p->green + 65536 * p->blue;
    area.cut = !p->pad;
    scene.areas << area;
  }
  scene.areas += importedBody;
  return scene;
}

TopViewScene CaPart::BottomView() const { return SeenFromBelow(TopView()); }

// ---------------------------------------------------------------------------------------------
// The document file

void WriteSketchCircles(TextDocument& text, const CaSketch* sketch) {
  for (const CaCircle* c : sketch->circles) {
    TextRecord& r = text.Add("circle");
    r.Set("sketch", sketch->name()).Set("name", c->name());
    r.Set("xc", c->xc).Set("yc", c->yc).Set("r", c->r);
    if (c->closed) {
      r.Set("closed", true);
    } else {
      r.Set("start", c->start).Set("end", c->end);
      r.Set("startpoint", c->startPoint->name()).Set("endpoint", c->endPoint->name());
    }
  }
}

void ReadSketchCircles(const TextRecord& r, CaSketch* sketch,
                       const QHash<QString, CaPoint*>& points) {
  CaCircle* c = sketch->app()->Make<CaCircle>(sketch, r.Text("name"));
  c->xc = r.Number("xc");
  c->yc = r.Number("yc");
  c->r = r.Number("r");
  c->closed = r.FlagOr("closed", false);
  if (!(c->r > 0)) throw TextDocumentError("circle");
  if (!c->closed) {
    c->start = r.Number("start");
    c->end = r.Number("end");
    c->startPoint = points.value(r.Text("startpoint"));
    c->endPoint = points.value(r.Text("endpoint"));
    if (!c->startPoint || !c->endPoint) throw TextDocumentError("circle");
  }
  sketch->circles.push_back(c);
}

void WritePrisms(TextDocument& text, const CaPart* part) {
  for (const CaPrism* p : part->body->shapes) {
    TextRecord& r = text.Add("prism");
    r.Set("name", p->name()).Set("pad", p->pad).Set("orientation", p->orientation);
    r.Set("profile", p->profile);
    r.Set("mode1", p->first->mode).Set("length1", p->first->length);
    r.Set("limit1", p->first->element);
    r.Set("mode2", p->second->mode).Set("length2", p->second->length);
    r.Set("limit2", p->second->element);
    r.Set("built", p->built).Set("error", p->error).Set("active", p->active);
    WriteLook(r, p);
  }
}

void ReadPrisms(const TextDocument& text, CaPart* part) {
  for (const TextRecord* r : text.OfKind("prism")) {
    const bool pad = r->Flag("pad");
    CaPrism* p = part->app()->Make<CaPrism>(part->body, r->Text("name"), pad);
    p->part = part;
    p->order = int(part->body->shapes.size());
    p->orientation = r->Integer("orientation");
    p->profile = r->Text("profile");
    p->first->mode = r->Integer("mode1");
    p->first->length = r->Number("length1");
    p->first->element = r->Text("limit1");
    p->second->mode = r->Integer("mode2");
    p->second->length = r->Number("length2");
    p->second->element = r->Text("limit2");
    p->built = r->Flag("built");
    p->error = r->Flag("error");
    p->active = r->Flag("active");
    ReadLook(*r, p);
    part->body->shapes.push_back(p);
    ++(pad ? part->padCount : part->pocketCount);
    // Whatever the file holds unbuilt is built by the next update.
    if (p->active && !p->built) part->scanFrom = std::min(part->scanFrom, p->order);
  }
}

// ---------------------------------------------------------------------------------------------
// Assembly holes

CaAssemblyFeatures* AssemblyFeatures(CaProduct* product) {
  if (!product->assemblyFeatures)
    product->assemblyFeatures =
        product->app()->Make<CaAssemblyFeatures>(product, QStringLiteral("AssemblyFeatures"));
  return product->assemblyFeatures;
}

ICaAssemblyHole* CaAssemblyFeatures::AddAssemblyHole(ICaObject* sketch, ICaProduct* sketchComponent,
                                                     double depth, ICaProduct* referenceComponent) {
  auto* s = dynamic_cast<CaSketch*>(sketch);
  auto* component = dynamic_cast<CaNode*>(sketchComponent);
  auto* reference = dynamic_cast<CaNode*>(referenceComponent);
  if (Call("AddAssemblyHole", {s ? s->name() : QString(), Num(depth)})) return nullptr;
  if (!s || !component || !reference) Refuse("The sketch or a component is missing");
  if (s->circles.isEmpty()) Refuse("The sketch holds no circle");
  if (!(depth > 0)) Refuse("The depth must be positive");
  CaAssemblyHole* h =
      app_->Make<CaAssemblyHole>(this, QStringLiteral("Hole.%1").arg(holes.size() + 1));
  h->sketch = s->name();
  h->component = component->name();
  h->reference = reference->name();
  h->depth = depth;
  holes.push_back(h);
  return h;
}

void CaAssemblyHole::SetCutAffected(bool on) {
  if (!Call("SetCutAffected", {on ? "1" : "0"})) cutAffected = on;
}

ICaAffectedComponents* CaAssemblyHole::AffectedComponents() {
  return Call("AffectedComponents") ? nullptr : this;
}

void CaAssemblyHole::Add(ICaProduct* product) {
  auto* p = dynamic_cast<CaNode*>(product);
  if (Call("AffectedComponents.Add", {p ? p->name() : QString()})) return;
  if (!p) Refuse("The component is missing");
  affected << p->name();
}

void WriteAssemblyHoles(TextDocument& text, const CaProduct* product) {
  if (!product->assemblyFeatures) return;
  for (const CaAssemblyHole* h : product->assemblyFeatures->holes)
    text.Add("assemblyhole")
        .Set("name", h->name())
        .Set("sketch", h->sketch)
        .Set("component", h->component)
        .Set("reference", h->reference)
        .Set("depth", h->depth)
        .Set("cut", h->cutAffected)
        .Set("affected", h->affected.join('\n'));
}

void ReadAssemblyHoles(const TextDocument& text, CaProduct* product) {
  for (const TextRecord* r : text.OfKind("assemblyhole")) {
    CaAssemblyFeatures* features = AssemblyFeatures(product);
    CaAssemblyHole* h = product->app()->Make<CaAssemblyHole>(features, r->Text("name"));
    h->sketch = r->Text("sketch");
    h->component = r->Text("component");
    h->reference = r->Text("reference");
    h->depth = r->Number("depth");
    h->cutAffected = r->Flag("cut");
    const QString affected = r->Text("affected");
    if (!affected.isEmpty()) h->affected = affected.split('\n');
    features->holes.push_back(h);
  }
}
