// Products of the stand-in CATIA: part numbers, component instances shown from their files and
// placed by their positions, instance descriptions, string parameters and assembly constraints.

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "platform/catia/ca_standin.h"
#include "platform/catia/ca_standin_shapes.h"
#include "platform/catia/ca_standin_text.h"

using namespace ca_standin;

namespace {

QStringList Numbers(const CaPosition& p) {
  QStringList out;
  for (double v : p) out << Num(v);
  return out;
}

// a after b: the axes of a applied to b's axes and origin, then a's origin added.
CaPosition Compose(const CaPosition& a, const CaPosition& b) {
  auto turn = [&](double x, double y, double z, int i) {
    return a[size_t(i)] * x + a[size_t(3 + i)] * y + a[size_t(6 + i)] * z;
  };
  CaPosition r{};
  for (int col = 0; col < 4; ++col)
    for (int i = 0; i < 3; ++i)
      r[size_t(col * 3 + i)] =
          turn(b[size_t(col * 3)], b[size_t(col * 3 + 1)], b[size_t(col * 3 + 2)], i);
  for (int i = 0; i < 3; ++i) r[size_t(9 + i)] += a[size_t(9 + i)];
  return r;
}

void Widen(CaBox& box, bool& any, double x, double y, double z) {
  if (!any) {
    box = {x, y, z, x, y, z};
    any = true;
    return;
  }
  box.minX = std::min(box.minX, x);
  box.minY = std::min(box.minY, y);
  box.minZ = std::min(box.minZ, z);
  box.maxX = std::max(box.maxX, x);
  box.maxY = std::max(box.maxY, y);
  box.maxZ = std::max(box.maxZ, z);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Parameters

QString CaParameter::ValueAsString() {
  if (Call("ValueAsString", {name_})) return QString();
  return value;
}

void CaParameter::SetValue(const QString& v) {
  if (!Call("Parameter.SetValue", {name_, v})) value = v;
}

CaParameter* CaParameters::Find(const QString& name) const {
  for (CaParameter* p : items)
    if (p->name() == name) return p;
  return nullptr;
}

ICaParameter* CaParameters::Item(const QString& name) {
  if (Call("Parameters.Item", {name})) return nullptr;
  CaParameter* p = Find(name);
  if (!p) Refuse("The parameter does not exist: " + name);
  return p;
}

ICaParameter* CaParameters::CreateString(const QString& name, const QString& value) {
  if (Call("CreateString", {name, value})) return nullptr;
  if (name.trimmed().isEmpty()) Refuse("The parameter name is empty");
  if (Find(name)) Refuse("The parameter exists already: " + name);
  CaParameter* p = app_->Make<CaParameter>(this, name);
  p->value = value;
  items.push_back(p);
  return p;
}

// ---------------------------------------------------------------------------------------------
// Products and instances

CaProduct::CaProduct(CaApplication* app, ICaObject* parent, QString number)
    : CaNode(app, parent, number), number(number) {
  constraints = app->Make<CaConstraints>(this, QStringLiteral("Constraints"));
  parameters = app->Make<CaParameters>(this, QStringLiteral("Parameters"));
}

QString CaProduct::PartNumber() {
  if (Call("PartNumber", {name_})) return QString();
  return reference && reference->product ? reference->product->number : number;
}

void CaProduct::SetPartNumber(const QString& n) {
  if (Call("SetPartNumber", {n})) return;
  if (n.trimmed().isEmpty()) Refuse("The part number is empty");
  if (instance && !reference) Refuse("The document of the instance is not loaded");
  CaProduct* target = reference ? reference->product : this;
  target->number = n;
  if (reference) reference->modified = true;
}

QString CaProduct::DescriptionInst() {
  if (Call("DescriptionInst", {name_})) return QString();
  return description;
}

void CaProduct::SetDescriptionInst(const QString& text) {
  if (Call("SetDescriptionInst", {name_, text})) return;
  if (!instance) Refuse("Only an instance has an instance description");
  description = text;
}

ICaMove* CaProduct::Move() {
  if (Call("Move", {name_})) return nullptr;
  if (!instance) Refuse("Only an instance can be moved");
  return this;
}

ICaParameters* CaProduct::Parameters() {
  if (Call("Parameters", {name_})) return nullptr;
  return parameters;
}

ICaProduct* CaProduct::Item(int index) {
  if (Call("Products.Item", {QString::number(index)})) return nullptr;
  if (index < 1 || index > Count()) Refuse("The index is out of range");
  return ofPart ? this : children[index - 1];
}

void CaProduct::SetName(const QString& name) {
  const QString before = name_;
  CaNode::SetName(name);
  if (!instance || name_ == before) return;
  if (auto* owner = dynamic_cast<CaProduct*>(parent_)) {
    owner->NameFreed(before);
    owner->NameTaken(name_);
  }
}

void CaProduct::NameTaken(const QString& name) { ++instanceNames_[name]; }

void CaProduct::NameFreed(const QString& name) {
  const auto at = instanceNames_.find(name);
  if (at == instanceNames_.end()) return;
  if (--*at > 0) return;
  instanceNames_.erase(at);
  // A freed "<part number>.<n>" may be the lowest free number of its part number again.
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  bool ok = false;
  const int n = dot > 0 ? name.mid(dot + 1).toInt(&ok) : 0;
  if (!ok || n < 1 || QString::number(n) != name.mid(dot + 1)) return;
  const auto lowest = lowestFree_.find(name.left(dot));
  if (lowest != lowestFree_.end() && n < *lowest) *lowest = n;
}

CaProduct* CaProduct::AddInstance(CaDocument* ref, const QString& path) {
  const QString partNumber =
      ref && ref->product ? ref->product->number : QFileInfo(path).baseName();
  // CATIA names an instance after its part number with the next free number of that name.
  const QString stem = partNumber + QLatin1Char('.');
  auto at = lowestFree_.find(partNumber);
  if (at == lowestFree_.end()) at = lowestFree_.insert(partNumber, 1);
  int& lowest = *at;
  int n = lowest;
  while (instanceNames_.contains(stem + QString::number(n))) ++n;
  lowest = n + 1;
  CaProduct* inst = app_->Make<CaProduct>(this, stem + QString::number(n));
  inst->number = partNumber;
  inst->instance = true;
  inst->reference = ref;
  inst->file = path;
  children.push_back(inst);
  NameTaken(inst->name());
  return inst;
}

void CaProduct::AdoptInstance(CaProduct* inst) {
  children.push_back(inst);
  NameTaken(inst->name());
}

void CaProduct::AddComponentsFromFiles(const QStringList& files, const QString& kind) {
  if (Call("AddComponentsFromFiles", QStringList{kind} + files)) return;
  if (ofPart || instance) Refuse("Components are added to the root product of a product");
  auto* owner = dynamic_cast<CaDocument*>(parent_);
  QStringList unread;
  for (const QString& f : files) {
    const QString full = QFileInfo(f).absoluteFilePath();
    if (owner && !owner->path.isEmpty() && owner->path == full) {
      unread << f;
      continue;
    }
    CaDocument* ref = nullptr;
    try {
      ref = app_->LoadReference(f);
    } catch (const AutomationError&) {
      unread << f;
      continue;
    }
    if (ref->kind == "Drawing") {
      unread << f;
      continue;
    }
    AddInstance(ref, ref->path);
    if (owner) owner->modified = true;
  }
  if (!unread.isEmpty()) Refuse("The files cannot be inserted: " + unread.join(", "));
}

void CaProduct::Remove(int index) {
  if (Call("Products.Remove", {QString::number(index)})) return;
  if (ofPart || index < 1 || index > children.size()) Refuse("The index is out of range");
  NameFreed(children[index - 1]->name());
  children.removeAt(index - 1);
  if (auto* owner = dynamic_cast<CaDocument*>(parent_)) owner->modified = true;
}

ICaReference* CaProduct::CreateReferenceFromName(const QString& name) {
  if (Call("CreateReferenceFromName", {name})) return nullptr;
  return app_->Make<CaReference>(nullptr, name);
}

ICaObject* CaProduct::GetTechnologicalObject(const QString& name) {
  if (Call("GetTechnologicalObject", {name})) return nullptr;
  if (name == "AssemblyFeatures") return AssemblyFeatures(this);
  if (name != "CATIAConstraints") Refuse("The object is not known");
  return constraints;
}

void CaProduct::Update() {
  if (!Call("Product.Update")) ++updates;
}

void CaProduct::Apply(const CaPosition& t) {
  if (Call("Apply", Numbers(t))) return;
  position = Compose(t, position);
  MarkModified();
}

void CaProduct::GetComponents(CaPosition& p) {
  if (Call("GetComponents", {name_})) return;
  p = position;
}

void CaProduct::SetComponents(const CaPosition& p) {
  if (Call("SetComponents", QStringList{name_} + Numbers(p))) return;
  position = p;
  MarkModified();
}

void CaProduct::MarkModified() {
  if (auto* root = dynamic_cast<CaProduct*>(parent_))
    if (auto* doc = dynamic_cast<CaDocument*>(root->parent_)) doc->modified = true;
}

// ---------------------------------------------------------------------------------------------
// Extents

CaBox CaDocument::Extent() const { return fixedExtent.value_or(CaBox{}); }

CaBox CaPartDocument::Extent() const {
  if (fixedExtent) return *fixedExtent;
  CaBox box;
  bool any = false;
  for (const CaSketch* s : part->body->sketches->items)
    for (const CaPoint* p : s->points) Widen(box, any, p->x, p->y, 0);
  for (const TopViewArea& a : part->importedBody)
    for (const QVector<QPointF>& o : a.outlines)
      for (const QPointF& p : o) {
        Widen(box, any, p.x(), p.y(), a.bottom);
        Widen(box, any, p.x(), p.y(), a.top);
      }
  if (!any) return box;
  for (const CaPlane* p : part->body->planes) {
    box.minZ = std::min(box.minZ, p->offset);
    box.maxZ = std::max(box.maxZ, p->offset);
  }
  return box;
}

CaBox CaProductDocument::Extent() const {
  if (fixedExtent) return *fixedExtent;
  CaBox box;
  bool any = false;
  for (const CaProduct* inst : product->children) {
    if (!inst->reference || inst->reference == this) continue;
    const CaBox b = inst->reference->Extent();
    const CaPosition& m = inst->position;
    for (double x : {b.minX, b.maxX})
      for (double y : {b.minY, b.maxY})
        for (double z : {b.minZ, b.maxZ})
          Widen(box, any, m[0] * x + m[3] * y + m[6] * z + m[9],
                m[1] * x + m[4] * y + m[7] * z + m[10], m[2] * x + m[5] * y + m[8] * z + m[11]);
  }
  return box;
}

// ---------------------------------------------------------------------------------------------
// Product documents as text

void CaProductDocument::Write(TextDocument& text) const {
  WriteConstraints(text, product->constraints, QString());
  WriteAssemblyHoles(text, product);
  for (const CaParameter* p : product->parameters->items)
    text.Add("parameter").Set("name", p->name()).Set("value", p->value);
  for (const CaProduct* inst : product->children) {
    TextRecord& r = text.Add("instance");
    r.Set("name", inst->name())
        .Set("file", inst->reference && !inst->reference->path.isEmpty() ? inst->reference->path
                                                                         : inst->file)
        .Set("number", inst->number)
        .Set("description", inst->description);
    r.SetNumbers("position", QVector<double>(inst->position.begin(), inst->position.end()));
    WriteLook(r, inst);
  }
}

void CaProductDocument::Read(const TextDocument& text) {
  ReadConstraints(text, product->constraints, QString());
  ReadAssemblyHoles(text, product);
  for (const TextRecord* r : text.OfKind("parameter")) {
    CaParameter* p = app_->Make<CaParameter>(product->parameters, r->Text("name"));
    p->value = r->Text("value");
    product->parameters->items.push_back(p);
  }
  for (const TextRecord* r : text.OfKind("instance")) {
    const QString file = r->Text("file");
    CaDocument* ref = nullptr;
    // An instance whose file is gone stays, showing nothing, as CATIA keeps a broken link.
    if (!file.isEmpty()) try {
        ref = app_->LoadReference(file);
      } catch (const AutomationError&) {
      }
    CaProduct* inst = app_->Make<CaProduct>(product, r->Text("name"));
    inst->instance = true;
    inst->reference = ref;
    inst->file = file;
    inst->number = r->Text("number");
    inst->description = r->Text("description");
    const QVector<double> pos = r->Numbers("position", 12);
    std::copy(pos.begin(), pos.end(), inst->position.begin());
    ReadLook(*r, inst);
    product->AdoptInstance(inst);
  }
}
