#include "platform/catia/ca_standin.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <utility>

#include "platform/cad_standin/mesh_top_view.h"
#include "platform/catia/ca_standin_shapes.h"
#include "platform/catia/ca_standin_text.h"

namespace {

const QString kFormat = QStringLiteral("catia");

// The name a plane or a reference to one goes by; empty for nothing.
QString PlaneName(ICaObject* o) {
  if (auto* ref = dynamic_cast<ICaReference*>(o)) return ref->DisplayName();
  if (auto* node = dynamic_cast<CaNode*>(o)) return node->name();
  return QString();
}

QString Extension(const QString& kind) {
  return kind == "Part" ? ".CATPart" : kind == "Product" ? ".CATProduct" : ".CATDrawing";
}

}  // namespace

namespace ca_standin {

QString Num(double v) { return QString::number(v, 'g', 17); }

void Refuse(const QString& what) { throw AutomationError(what.toStdString()); }

void WriteConstraints(TextDocument& text, const CaConstraints* cs, const QString& owner) {
  for (const CaConstraint* c : cs->items) {
    TextRecord& r = text.Add("constraint");
    r.Set("owner", owner).Set("name", c->name()).Set("type", c->type);
    r.Set("refs", c->refs.join('\n')).Set("value", c->value).Set("mode", c->mode);
    WriteLook(r, c);
  }
}

void ReadConstraints(const TextDocument& text, CaConstraints* cs, const QString& owner) {
  for (const TextRecord* r : text.OfKind("constraint")) {
    if (r->Text("owner") != owner) continue;
    CaConstraint* c = cs->Make(r->Integer("type"), r->Text("refs").split('\n'));
    c->SetName(r->Text("name"));
    c->value = r->Number("value");
    c->mode = r->Integer("mode");
    ReadLook(*r, c);
  }
}

}  // namespace ca_standin

using namespace ca_standin;

// ---------------------------------------------------------------------------------------------
// Objects

QString CaNode::Name() {
  Call("Name");
  return name_;
}

void CaNode::SetName(const QString& name) {
  if (Call("SetName", {name})) return;
  name_ = name;
}

ICaObject* CaNode::Parent() {
  if (Call("Parent", {name_})) return nullptr;
  return parent_;
}

void CaPoint::GetCoordinates(std::array<double, 2>& xy) {
  if (Call("GetCoordinates", {name_})) return;
  xy = {x, y};
}

ICaPoint2D* CaLine::StartPoint() { return Call("StartPoint") ? nullptr : start; }
ICaPoint2D* CaLine::EndPoint() { return Call("EndPoint") ? nullptr : end; }

ICaLength* CaConstraint::Dimension() { return Call("Dimension") ? nullptr : this; }

void CaConstraint::SetMode(int m) {
  if (!Call("SetMode", {QString::number(m)})) mode = m;
}

void CaConstraint::SetValue(double v) {
  if (!Call("SetValue", {Num(v)})) value = v;
}

ICaConstraint* CaConstraints::Item(int index) {
  if (Call("Constraints.Item", {QString::number(index)})) return nullptr;
  if (index < 1 || index > items.size()) Refuse("The index is out of range");
  return items[index - 1];
}

CaConstraint* CaConstraints::Make(int type, const QStringList& refs) {
  CaConstraint* c =
      app_->Make<CaConstraint>(this, QStringLiteral("Constraint.%1").arg(items.size() + 1));
  c->type = type;
  c->refs = refs;
  items.push_back(c);
  return c;
}

ICaConstraint* CaConstraints::AddMonoEltCst(int type, ICaReference* ref) {
  if (Call("AddMonoEltCst", {QString::number(type)})) return nullptr;
  if (!ref) Refuse("The reference is missing");
  return Make(type, {ref->DisplayName()});
}

ICaConstraint* CaConstraints::AddBiEltCst(int type, ICaReference* ref1, ICaReference* ref2) {
  if (Call("AddBiEltCst", {QString::number(type)})) return nullptr;
  if (!ref1 || !ref2) Refuse("The reference is missing");
  if (type < 0 || type > 2) Refuse("The constraint type is not known");
  return Make(type, {ref1->DisplayName(), ref2->DisplayName()});
}

CaSketch::CaSketch(CaApplication* app, ICaObject* parent, QString name)
    : CaNode(app, parent, std::move(name)) {
  constraints = app->Make<CaConstraints>(this, QStringLiteral("Constraints"));
}

void CaSketch::SetAbsoluteAxisData(const std::array<double, 9>& a) {
  QStringList args;
  for (double v : a) args << Num(v);
  if (!Call("SetAbsoluteAxisData", args)) axis = a;
}

ICaFactory2D* CaSketch::OpenEdition() {
  if (Call("OpenEdition", {name_})) return nullptr;
  editing = true;
  if (!factory) factory = app_->Make<CaSketchFactory>(this);
  return factory;
}

void CaSketch::CloseEdition() {
  if (!Call("CloseEdition", {name_})) editing = false;
}

CaPoint* CaSketch::NewPoint(const QString& name, double x, double y) {
  CaPoint* p = app_->Make<CaPoint>(this, name);
  p->x = x;
  p->y = y;
  points.push_back(p);
  return p;
}

ICaPoint2D* CaSketch::CreatePoint(double x, double y) {
  if (Call("CreatePoint", {Num(x), Num(y)})) return nullptr;
  if (!editing) Refuse("The sketch is not open for edition");
  return NewPoint(QStringLiteral("Point.%1").arg(++elements), x, y);
}

ICaLine2D* CaSketch::CreateLine(double x1, double y1, double x2, double y2) {
  if (Call("CreateLine", {Num(x1), Num(y1), Num(x2), Num(y2)})) return nullptr;
  if (!editing) Refuse("The sketch is not open for edition");
  CaLine* l = app_->Make<CaLine>(this, QStringLiteral("Line.%1").arg(++elements));
  l->start = NewPoint(QStringLiteral("Point.%1").arg(++elements), x1, y1);
  l->end = NewPoint(QStringLiteral("Point.%1").arg(++elements), x2, y2);
  lines.push_back(l);
  return l;
}

ICaSketch* CaSketches::Item(int index) {
  if (Call("Sketches.Item", {QString::number(index)})) return nullptr;
  if (index < 1 || index > items.size()) Refuse("The index is out of range");
  return items[index - 1];
}

ICaSketch* CaSketches::Add(ICaObject* plane) {
  if (Call("Sketches.Add", {PlaneName(plane)})) return nullptr;
  if (PlaneName(plane).isEmpty()) Refuse("The plane is missing");
  CaSketch* s = app_->Make<CaSketch>(this, QStringLiteral("Sketch.%1").arg(items.size() + 1));
  s->plane = PlaneName(plane);
  items.push_back(s);
  return s;
}

CaBody::CaBody(CaApplication* app, ICaObject* bodies) : CaNode(app, bodies, "PartBody") {
  sketches = app->Make<CaSketches>(this, QStringLiteral("Sketches"));
}

CaBodies::CaBodies(CaApplication* app, ICaObject* part) : CaNode(app, part, "Bodies") {
  body = app->Make<CaBody>(this);
}

ICaBody* CaBodies::Item(int index) {
  if (Call("Bodies.Item", {QString::number(index)})) return nullptr;
  if (index != 1) Refuse("The index is out of range");
  return body;
}

void CaBody::InsertHybridShape(ICaHybridShape* shape) {
  if (Call("InsertHybridShape")) return;
  auto* plane = dynamic_cast<CaPlane*>(shape);
  if (!plane) Refuse("The shape is missing");
  if (!planes.contains(plane)) planes.push_back(plane);
  plane->inBody = true;
}

CaPart::CaPart(CaApplication* app, ICaObject* doc) : CaNode(app, doc, "Part") {
  bodies = app->Make<CaBodies>(this);
  body = bodies->body;
  xy = app->Make<CaPlane>(this, QStringLiteral("xy plane"));
  yz = app->Make<CaPlane>(this, QStringLiteral("yz plane"));
  zx = app->Make<CaPlane>(this, QStringLiteral("zx plane"));
  inWork = body;
}

ICaReference* CaPart::CreateReferenceFromObject(ICaObject* object) {
  if (Call("CreateReferenceFromObject")) return nullptr;
  auto* node = dynamic_cast<CaNode*>(object);
  if (!node) Refuse("The object is missing");
  // A point is its own reference: a sketch of thousands of joined ends makes no more objects.
  if (auto* point = dynamic_cast<CaPoint*>(node)) return point;
  return app_->Make<CaReference>(object, node->name());
}

void CaPart::SetInWorkObject(ICaObject* object) {
  if (Call("SetInWorkObject")) return;
  if (!object) Refuse("The object is missing");
  inWork = object;
}

ICaHybridShape* CaPart::AddNewPlaneOffset(ICaObject* base, double offset, bool reversed) {
  if (Call("AddNewPlaneOffset", {PlaneName(base), Num(offset)})) return nullptr;
  if (PlaneName(base).isEmpty()) Refuse("The base plane is missing");
  CaPlane* p = app_->Make<CaPlane>(this, QStringLiteral("Plane.%1").arg(++planeCount));
  p->base = PlaneName(base);
  p->offset = offset;
  p->reversed = reversed;
  body->planes.push_back(p);
  return p;
}

CaNode* CaPart::Find(const QString& name) const {
  for (CaPlane* p : {xy, yz, zx})
    if (p->name() == name) return p;
  for (CaPlane* p : body->planes)
    if (p->name() == name) return p;
  for (CaSketch* s : body->sketches->items)
    if (s->name() == name) return s;
  for (CaPrism* p : body->shapes)
    if (p->name() == name) return p;
  return nullptr;
}

void CaSelection::Clear() {
  if (!Call("Selection.Clear")) items.clear();
}

void CaSelection::Add(ICaObject* object) {
  if (Call("Selection.Add")) return;
  if (!dynamic_cast<CaNode*>(object)) Refuse("The object is missing");
  items.push_back(object);
}

void CaSelection::SetRealColor(int red, int green, int blue, int inheritance) {
  if (Call("SetRealColor", {QString::number(red), QString::number(green), QString::number(blue),
                            QString::number(inheritance)}))
    return;
  for (ICaObject* o : items) {
    auto* n = dynamic_cast<CaNode*>(o);
    n->red = red;
    n->green = green;
    n->blue = blue;
  }
}

void CaSelection::SetShow(int state) {
  if (Call("SetShow", {QString::number(state)})) return;
  for (ICaObject* o : items) dynamic_cast<CaNode*>(o)->show = state;
}

void CaWindow::SetViewpoint3D(ICaViewpoint3D* v) {
  if (Call("SetViewpoint3D")) return;
  auto* camera = dynamic_cast<CaNode*>(v);
  if (!camera) Refuse("The viewpoint is missing");
  viewpoint = camera->name();
}

void CaWindow::Reframe() {
  if (!Call("Reframe")) ++reframes;
}

// ---------------------------------------------------------------------------------------------
// Documents

CaDocument::CaDocument(CaApplication* app, QString name, QString k)
    : CaNode(app, app, std::move(name)), kind(std::move(k)) {
  selection = app->Make<CaSelection>(this, QStringLiteral("Selection"));
  const char* names[] = {"* iso", "* front", "* back", "* left", "* right", "* top", "* bottom"};
  for (const char* n : names) cameras.push_back(app->Make<CaCamera>(this, QString(n)));
}

QString CaDocument::FullName() {
  if (Call("FullName")) return QString();
  return path.isEmpty() ? name_ : path;
}

void CaDocument::SaveAs(const QString& file) {
  if (Call("SaveAs", {file})) return;
  if (closed) Refuse("The document is closed");
  // A document of one kind under the extension of another (a product as a ".CATPart") is one
  // CATIA could not open again as what it is: refused.
  const QString suffix = QFileInfo(file).suffix();
  for (const char* other : {"Part", "Product", "Drawing"})
    if (kind != QLatin1String(other) &&
        suffix.compare(Extension(QLatin1String(other)).mid(1), Qt::CaseInsensitive) == 0)
      Refuse("The extension does not match the document: " + file);
  CaDocument* other = app_->OpenByPath(file);
  if (other && other != this) Refuse("The file is open in another document: " + file);
  if (app_->Namesake(file, this))
    Refuse("A document of that name is open in the session: " + QFileInfo(file).fileName());
  app_->WriteDocument(this, file);
  path = QFileInfo(file).absoluteFilePath();
  name_ = QFileInfo(file).fileName();
  modified = false;
}

void CaDocument::Save() {
  if (Call("Save", {name_})) return;
  if (path.isEmpty()) Refuse("The document has no file");
  app_->WriteDocument(this, path);
  modified = false;
}

void CaDocument::Close() {
  if (Call("Close", {name_})) return;
  closed = true;
  app_->Forget(this);
}

ICaCamera* CaDocument::Camera(int index) {
  if (Call("Camera", {QString::number(index)})) return nullptr;
  if (index < 1 || index > cameras.size()) Refuse("The index is out of range");
  return cameras[index - 1];
}

CaPartDocument::CaPartDocument(CaApplication* app, QString name)
    : CaDocument(app, std::move(name), "Part") {
  part = app->Make<CaPart>(this);
  product = app->Make<CaProduct>(this, QFileInfo(name_).completeBaseName());
  product->ofPart = true;
}

void CaPartDocument::Write(TextDocument& text) const {
  for (CaPlane* p : {part->xy, part->yz, part->zx}) {
    TextRecord& r = text.Add("origin");
    r.Set("name", p->name());
    WriteLook(r, p);
  }
  for (CaPlane* p : part->body->planes) {
    TextRecord& r = text.Add("plane");
    r.Set("name", p->name()).Set("base", p->base).Set("offset", p->offset);
    r.Set("reversed", p->reversed).Set("inbody", p->inBody);
    WriteLook(r, p);
  }
  for (CaSketch* s : part->body->sketches->items) {
    TextRecord& r = text.Add("sketch");
    r.Set("name", s->name()).Set("plane", s->plane);
    r.SetNumbers("axis", QVector<double>(s->axis.begin(), s->axis.end()));
    WriteLook(r, s);
    for (CaPoint* p : s->points)
      text.Add("point")
          .Set("sketch", s->name())
          .Set("name", p->name())
          .Set("x", p->x)
          .Set("y", p->y);
    for (CaLine* l : s->lines)
      text.Add("line")
          .Set("sketch", s->name())
          .Set("name", l->name())
          .Set("start", l->start->name())
          .Set("end", l->end->name());
    WriteSketchCircles(text, s);
    WriteConstraints(text, s->constraints, s->name());
  }
  WritePrisms(text, part);
  if (auto* n = dynamic_cast<CaNode*>(part->inWork)) text.Add("inwork").Set("name", n->name());
  if (!part->importedFrom.isEmpty()) text.Add("import").Set("file", part->importedFrom);
}

void CaPartDocument::Read(const TextDocument& text) {
  const QVector<const TextRecord*> origins = text.OfKind("origin");
  CaPlane* std3[] = {part->xy, part->yz, part->zx};
  for (int i = 0; i < origins.size() && i < 3; ++i) ReadLook(*origins[i], std3[i]);
  for (const TextRecord* r : text.OfKind("plane")) {
    CaPlane* p = app_->Make<CaPlane>(part, r->Text("name"));
    p->base = r->Text("base");
    p->offset = r->Number("offset");
    p->reversed = r->Flag("reversed");
    p->inBody = r->Flag("inbody");
    ReadLook(*r, p);
    part->body->planes.push_back(p);
  }
  part->planeCount = int(part->body->planes.size());
  // One pass over the records: a file of thousands of sketches reads in linear time.
  CaSketches* sketches = part->body->sketches;
  QHash<QString, CaSketch*> byName;
  QHash<CaSketch*, QHash<QString, CaPoint*>> points;
  auto sketchOf = [&](const TextRecord* r) {
    CaSketch* s = byName.value(r->Text("sketch"));
    if (!s) throw TextDocumentError(r->kind.toStdString());
    return s;
  };
  for (const TextRecord& rec : text.records) {
    const TextRecord* r = &rec;
    if (r->kind == "sketch") {
      CaSketch* s = app_->Make<CaSketch>(sketches, r->Text("name"));
      s->plane = r->Text("plane");
      const QVector<double> axis = r->Numbers("axis", 9);
      std::copy(axis.begin(), axis.end(), s->axis.begin());
      ReadLook(*r, s);
      sketches->items.push_back(s);
      byName.insert(s->name(), s);
    } else if (r->kind == "point") {
      CaSketch* s = sketchOf(r);
      points[s].insert(r->Text("name"),
                       s->NewPoint(r->Text("name"), r->Number("x"), r->Number("y")));
    } else if (r->kind == "line") {
      CaSketch* s = sketchOf(r);
      CaLine* line = app_->Make<CaLine>(s, r->Text("name"));
      line->start = points[s].value(r->Text("start"));
      line->end = points[s].value(r->Text("end"));
      if (!line->start || !line->end) throw TextDocumentError("line");
      s->lines.push_back(line);
    } else if (r->kind == "circle") {
      CaSketch* s = sketchOf(r);
      ReadSketchCircles(*r, s, points[s]);
    } else if (r->kind == "constraint") {
      CaSketch* s = byName.value(r->Text("owner"));
      if (!s) continue;
      CaConstraint* c = s->constraints->Make(r->Integer("type"), r->Text("refs").split('\n'));
      c->SetName(r->Text("name"));
      c->value = r->Number("value");
      c->mode = r->Integer("mode");
      ReadLook(*r, c);
    }
  }
  for (CaSketch* s : sketches->items)
    s->elements = int(s->points.size() + s->lines.size() + s->circles.size());
  ReadPrisms(text, part);
  for (const TextRecord* r : text.OfKind("inwork"))
    if (CaNode* n = part->Find(r->Text("name"))) part->inWork = n;
  for (const TextRecord* r : text.OfKind("import")) {
    // A STEP file gone since keeps its record, without a body.
    part->importedFrom = r->Text("file");
    const std::optional<TopViewScene> body = StepTopView(part->importedFrom);
    part->importedBody = body ? body->areas : QVector<TopViewArea>();
  }
}

CaProductDocument::CaProductDocument(CaApplication* app, QString name)
    : CaDocument(app, std::move(name), "Product") {
  product = app->Make<CaProduct>(this, QFileInfo(name_).completeBaseName());
}

CaDrawingDocument::CaDrawingDocument(CaApplication* app, QString name)
    : CaDocument(app, std::move(name), "Drawing") {
  sheets.push_back(app->Make<CaSheet>(this, QStringLiteral("Sheet.1")));
}

void CaDrawingDocument::SetStandard(int s) {
  if (!Call("SetStandard", {QString::number(s)})) standard = s;
}

ICaSheet* CaDrawingDocument::Sheet(int index) {
  if (Call("Sheet", {QString::number(index)})) return nullptr;
  if (index < 1 || index > sheets.size()) Refuse("The index is out of range");
  return sheets[index - 1];
}

// ---------------------------------------------------------------------------------------------
// Application

CaApplication::CaApplication(QString folder)
    : CaNode(this, nullptr, QStringLiteral("CATIA V5")), dataFolder(std::move(folder)) {
  window = Make<CaWindow>(this, QStringLiteral("Window"));
}

CaApplication::~CaApplication() = default;

bool CaNode::GivesNothing(const char* operation) { return Call(QString::fromLatin1(operation)); }

bool CaNode::Call(const QString& operation, const QStringList& args) {
  const bool fails = app_->Call(operation, args);
  for (const CaNode* n = this; n; n = dynamic_cast<const CaNode*>(n->parent_))
    if (const auto* doc = dynamic_cast<const CaDocument*>(n); doc && doc->closed)
      Refuse("The document is closed");
  return fails;
}

bool CaApplication::Call(const QString& operation, const QStringList& args) {
  journal.Record(operation, args);
  return failures.Fails(operation);
}

ICaDocument* CaApplication::ActiveDocument() {
  if (Call("ActiveDocument")) return nullptr;
  if (!active) Refuse("No document is open");
  return active;
}

ICaWindow* CaApplication::ActiveWindow() {
  if (Call("ActiveWindow")) return nullptr;
  if (!active) Refuse("No window is open");
  return window;
}

void CaApplication::SetVisible(bool v) {
  if (!Call("SetVisible", {v ? "1" : "0"})) visible = v;
}

void CaApplication::SetDisplayFileAlerts(bool on) {
  if (!Call("SetDisplayFileAlerts", {on ? "1" : "0"})) fileAlerts = on;
}

ICaDocument* CaApplication::Item(int index) {
  if (Call("Documents.Item", {QString::number(index)})) return nullptr;
  if (index < 1 || index > documents.size()) Refuse("The index is out of range");
  return documents[index - 1];
}

CaDocument* CaApplication::MakeDocument(const QString& kind, const QString& name) {
  if (kind == "Part") return Make<CaPartDocument>(name);
  if (kind == "Product") return Make<CaProductDocument>(name);
  return Make<CaDrawingDocument>(name);
}

CaDocument* CaApplication::NewDocument(const QString& kind) {
  const QString name = kind + QString::number(++untitled_[kind]) + Extension(kind);
  CaDocument* doc = MakeDocument(kind, name);
  documents.push_back(doc);
  active = doc;
  return doc;
}

ICaDocument* CaApplication::Add(const QString& type) {
  if (Call("Documents.Add", {type})) return nullptr;
  if (type != "Part" && type != "Product" && type != "Drawing")
    Refuse("The document type is not known: " + type);
  return NewDocument(type);
}

namespace {

// The kind and content of a document file; raises AutomationError when there is none.
std::pair<QString, TextDocument> ReadDocumentFile(const QString& path) {
  QString why;
  std::optional<TextDocument> text = ReadTextDocument(path, kFormat, &why);
  if (!text)
    Refuse(QFileInfo::exists(path) ? "The file is damaged: " + why
                                   : "The file cannot be opened: " + path);
  const QVector<const TextRecord*> head = text->OfKind("document");
  if (head.size() != 1) Refuse("The file is damaged: " + path);
  const QString kind = head[0]->TextOr("kind", QString());
  if (kind != "Part" && kind != "Product" && kind != "Drawing")
    Refuse("The file is damaged: " + path);
  return {kind, *text};
}

}  // namespace

namespace {

// Reads the file's content into an open document; a damaged content closes it again and raises
// AutomationError.
void ReadContent(CaApplication* app, CaDocument* doc, const TextDocument& text,
                 const QString& path) {
  try {
    doc->Read(text);
    if (doc->product)
      doc->product->number = text.OfKind("document")[0]->TextOr("number", doc->product->number);
  } catch (const TextDocumentError& e) {
    app->Forget(doc);
    Refuse("The file is damaged: " + FileErrorText(path, e));
  }
}

}  // namespace

ICaDocument* CaApplication::NewFrom(const QString& path) {
  if (Call("NewFrom", {path})) return nullptr;
  auto [kind, text] = ReadDocumentFile(path);
  CaDocument* doc = NewDocument(kind);
  ReadContent(this, doc, text, path);
  return doc;
}

ICaDocument* CaApplication::Open(const QString& path) {
  if (Call("Open", {path})) return nullptr;
  if (IsStepFile(path)) {
    const QString full = QFileInfo(path).absoluteFilePath();
    const std::optional<TopViewScene> body = StepTopView(full);
    if (!body) Refuse("The file cannot be opened: " + path);
    auto* doc = static_cast<CaPartDocument*>(
        MakeDocument("Part", QFileInfo(full).completeBaseName() + Extension("Part")));
    doc->part->importedFrom = full;
    doc->part->importedBody = body->areas;
    documents.push_back(doc);
    active = doc;
    return doc;
  }
  if (!OpenByPath(path) && Namesake(path))
    Refuse("A document of that name is open in the session: " + QFileInfo(path).fileName());
  CaDocument* doc = LoadReference(path);
  active = doc;
  return doc;
}

CaDocument* CaApplication::LoadReference(const QString& path) {
  const QString full = QFileInfo(path).absoluteFilePath();
  if (CaDocument* open = OpenByPath(full)) return open;
  auto [kind, text] = ReadDocumentFile(path);
  CaDocument* doc = MakeDocument(kind, QFileInfo(path).fileName());
  doc->path = full;
  doc->layout = text.layout;
  doc->modified = false;
  // Listed before reading, so that a product showing itself through its children finds it.
  documents.push_back(doc);
  ReadContent(this, doc, text, path);
  doc->savedBytes = FormatTextDocument(DocumentText(doc));
  return doc;
}

CaDocument* CaApplication::OpenByPath(const QString& path) const {
  const QString full = QFileInfo(path).absoluteFilePath();
  for (CaDocument* d : documents)
    if (!d->path.isEmpty() && d->path == full) return d;
  return nullptr;
}

CaDocument* CaApplication::Namesake(const QString& path, const CaDocument* except) const {
  const QFileInfo file(path);
  for (CaDocument* d : documents)
    if (d != except && d->path != file.absoluteFilePath() &&
        d->name().compare(file.fileName(), Qt::CaseInsensitive) == 0)
      return d;
  return nullptr;
}

void CaApplication::Forget(CaDocument* doc) {
  documents.removeAll(doc);
  if (active == doc) active = documents.isEmpty() ? nullptr : documents.back();
}

TextDocument CaApplication::DocumentText(const CaDocument* doc) const {
  TextDocument text;
  text.format = kFormat;
  text.layout = doc->layout;
  TextRecord& head = text.Add("document");
  head.Set("kind", doc->kind);
  if (doc->product) head.Set("number", doc->product->number);
  doc->Write(text);
  return text;
}

void CaApplication::WriteDocument(CaDocument* doc, const QString& path) {
  QString error;
  const TextDocument text = DocumentText(doc);
  if (!WriteTextDocument(path, text, &error, [this] { return failures.Fails("WriteFile"); }))
    Refuse("The file cannot be written: " + error);
  doc->savedBytes = FormatTextDocument(text);
}

void CaApplication::AtJobStart() {
  jobStart_.emplace();
  for (const CaDocument* d : documents)
    if (!d->path.isEmpty() && !d->closed)
      jobStart_->insert(d, qHash(FormatTextDocument(DocumentText(d))));
}

void CaApplication::AtJobEnd() {
  // As its user saves them: no call of the links', nothing journaled or planned to fail. What
  // was open when the job started and holds what it held then stays as it is.
  const auto start = std::exchange(jobStart_, std::nullopt);
  for (CaDocument* d : documents) {
    if (d->path.isEmpty() || d->closed) continue;
    const QByteArray bytes = FormatTextDocument(DocumentText(d));
    if (start) {
      const auto it = start->constFind(d);
      if (it != start->cend() && it.value() == qHash(bytes)) continue;
    }
    if (bytes != d->savedBytes && !FileHolds(d->path, bytes) && !SaveFileKeepingOld(d->path, bytes))
      continue;
    d->savedBytes = bytes;
    d->modified = false;
  }
}

QVector<EndWrite> CaApplication::UnsavedAtProgramEnd() {
  QVector<EndWrite> writes;
  for (CaDocument* d : documents)
    if (d->path.isEmpty() || d->modified)
      writes.push_back({d->name(), [this, d] { WriteAtProgramEnd(d); }});
  return writes;
}

void CaApplication::WriteAtProgramEnd(CaDocument* d) {
  try {
    if (!d->path.isEmpty()) {
      WriteDocument(d, d->path);
      return;
    }
    // A drawing goes beside the model its first view shows, when that has a folder.
    QString into = UnsavedDocumentsFolder(dataFolder, QStringLiteral("CATIA"));
    if (auto* drawing = dynamic_cast<CaDrawingDocument*>(d))
      for (CaSheet* sheet : drawing->sheets) {
        if (sheet->views->items.isEmpty()) continue;
        CaDrawingView* first = sheet->views->items.front();
        const QString model = first->document ? first->document->path : first->documentPath;
        if (!model.isEmpty() && QFileInfo(model).dir().exists())
          into = QFileInfo(model).absolutePath();
        break;
      }
    QDir().mkpath(into);
    WriteDocument(d, FreeFilePathForTitle(into, d->name(), Extension(d->kind)));
  } catch (const AutomationError&) {
    // Nobody is left to tell; the next document is still written.
  }
}

void CaApplication::AtProgramEnd() {}

ICaApplication* CaStandInClass::GetObject() {
  if (!app_) throw AutomationError("ActiveX component can't create object");
  return app_.get();
}

ICaApplication* CaStandInClass::CreateObject() {
  if (refuseStart) throw AutomationError("ActiveX component can't create object");
  return Start();
}

CaApplication* CaStandInClass::Start() {
  if (!app_) {
    app_ = std::make_shared<CaApplication>(dataFolder_);
    StandInLifetime::Hold(app_);
  }
  return app_.get();
}
