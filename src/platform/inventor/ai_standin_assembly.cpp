#include "platform/inventor/ai_standin_assembly.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "platform/inventor/ai_standin.h"

namespace {

[[noreturn]] void Refuse(const QString& description) {
  throw AutomationError(description.toStdString());
}

QString Num(double v) { return QString::number(v, 'g', 12); }

QString Clean(const QString& path) { return QDir::cleanPath(QString(path).replace('\\', '/')); }

// A reference as stored may be relative to the folder of the document holding it.
QString Resolved(const QString& reference, const QString& documentPath) {
  const QString ref = Clean(reference);
  if (ref.isEmpty() || QDir::isAbsolutePath(ref) || documentPath.isEmpty()) return ref;
  return QDir::cleanPath(QFileInfo(documentPath).absoluteDir().filePath(ref));
}

std::shared_ptr<AiAttributeSets> CopyOf(AiApplication* app, const AiAttributeSets* from) {
  auto sets = std::make_shared<AiAttributeSets>(app);
  if (!from) return sets;
  for (const auto& s : from->sets) {
    sets->sets.push_back(std::make_unique<AiAttributeSet>(app, s->name));
    for (const auto& a : s->attributes)
      sets->sets.back()->attributes.push_back(
          std::make_unique<AiAttribute>(app, a->name, a->type, a->value));
  }
  return sets;
}

}  // namespace

QPointF AiSheetSizeCm(int size) {
  switch (size) {
    case 9993:
      return {118.9, 84.1};
    case 9994:
      return {84.1, 59.4};
    case 9995:
      return {59.4, 42.0};
    case 9997:
      return {29.7, 21.0};
    default:
      return {42.0, 29.7};
  }
}

// ---------------------------------------------------------------------------------------------
// Matrices

void AiMatrix::SetToIdentity() {
  cells.fill(0);
  cells[0] = cells[5] = cells[10] = cells[15] = 1;
}

void AiMatrix::SetToRotation(double angle, const AiVector& axis, const AiPoint& centre) {
  const double len = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
  if (len == 0) throw AutomationError("Нулевая ось поворота");
  const double x = axis.x / len, y = axis.y / len, z = axis.z / len;
  const double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
  SetToIdentity();
  const double r[3][3] = {{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
                          {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
                          {t * x * z - s * y, t * y * z + s * x, t * z * z + c}};
  const double p[3] = {centre.x, centre.y, centre.z};
  for (int i = 0; i < 3; ++i) {
    double shift = p[i];
    for (int j = 0; j < 3; ++j) {
      cells[size_t(i * 4 + j)] = r[i][j];
      shift -= r[i][j] * p[j];
    }
    cells[size_t(i * 4 + 3)] = shift;
  }
}

void AiMatrix::TransformBy(const AiMatrix& m) {
  std::array<double, 16> out{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double v = 0;
      for (int k = 0; k < 4; ++k) v += m.cells[size_t(i * 4 + k)] * cells[size_t(k * 4 + j)];
      out[size_t(i * 4 + j)] = v;
    }
  cells = out;
}

void AiMatrix::SetTranslation(const AiVector& v) {
  cells[3] = v.x;
  cells[7] = v.y;
  cells[11] = v.z;
}

void AiMatrix::GetCoordinateSystem(AiPoint& origin, AiVector& x, AiVector& y, AiVector& z) const {
  origin = Translation();
  x = {cells[0], cells[4], cells[8]};
  y = {cells[1], cells[5], cells[9]};
  z = {cells[2], cells[6], cells[10]};
}

AiPoint AiMatrix::Apply(const AiPoint& p) const {
  return {cells[0] * p.x + cells[1] * p.y + cells[2] * p.z + cells[3],
          cells[4] * p.x + cells[5] * p.y + cells[6] * p.z + cells[7],
          cells[8] * p.x + cells[9] * p.y + cells[10] * p.z + cells[11]};
}

AiPoint AiGeometry::CreatePoint(double x, double y, double z) {
  app_->Must("TransientGeometry.CreatePoint");
  return {x, y, z};
}

AiVector AiGeometry::CreateVector(double x, double y, double z) {
  app_->Must("TransientGeometry.CreateVector");
  return {x, y, z};
}

AiMatrix AiGeometry::CreateMatrix() {
  app_->Must("TransientGeometry.CreateMatrix");
  return AiMatrix();
}

// ---------------------------------------------------------------------------------------------
// The document's objects

AiAssemblyObjects& AiDocument::Objects() {
  if (!objects_) objects_ = std::make_unique<AiAssemblyObjects>(this);
  return *objects_;
}

IAiOccurrences* AiDocument::Occurrences() {
  if (Call("ComponentDefinition.Occurrences", {title_})) return nullptr;
  if (type_ != AiValue::kAssemblyDocument) return nullptr;
  return &Objects().occurrences;
}

IAiSheets* AiDocument::Sheets() {
  if (Call("Document.Sheets", {title_})) return nullptr;
  if (type_ != AiValue::kDrawingDocument) return nullptr;
  return &Objects().sheets;
}

IAiSheet* AiDocument::ActiveSheet() {
  if (Call("Document.ActiveSheet", {title_})) return nullptr;
  if (type_ != AiValue::kDrawingDocument || activeSheet < 0 || activeSheet >= sheets.size())
    return nullptr;
  return Objects().Sheet(activeSheet);
}

IAiSelectSet* AiDocument::SelectSet() {
  if (Call("Document.SelectSet", {title_})) return nullptr;
  return &Objects().selection;
}

AiOccurrence* AiDocument::FindOccurrence(int id) {
  const int i = Objects().IndexOf(id);
  return i < 0 ? nullptr : &occurrences[i];
}

void AiDocument::NumberViews() {
  for (AiSheet& s : sheets)
    for (AiDrawingView& v : s.views) {
      if (v.id == 0) v.id = app_->NextObjectId();
      if (!v.attributes) v.attributes = std::make_shared<AiAttributeSets>(app_);
    }
}

AiDrawingView* AiDocument::FindView(int id, AiSheet** sheet) {
  NumberViews();
  for (AiSheet& s : sheets)
    for (AiDrawingView& v : s.views)
      if (v.id == id) {
        if (sheet) *sheet = &s;
        return &v;
      }
  return nullptr;
}

void AiAssemblyObjects::Reindex() {
  names_.clear();
  positions_.clear();
  for (int i = 0; i < doc_->occurrences.size(); ++i) {
    AiOccurrence& o = doc_->occurrences[i];
    if (o.id == 0) o.id = doc_->app()->NextObjectId();
    if (!o.attributes) o.attributes = std::make_shared<AiAttributeSets>(doc_->app());
    ++names_[o.name.toLower()];
    positions_[o.id] = i;
  }
  indexed_ = doc_->occurrences.size();
}

void AiAssemblyObjects::Appended() {
  const qsizetype last = doc_->occurrences.size() - 1;
  if (last < 0 || indexed_ != last) {
    Changed();
    return;
  }
  const AiOccurrence& o = doc_->occurrences[last];
  ++names_[o.name.toLower()];
  positions_[o.id] = int(last);
  indexed_ = last + 1;
}

int AiAssemblyObjects::IndexOf(int id) {
  if (indexed_ != doc_->occurrences.size()) Reindex();
  int i = positions_.value(id, -1);
  // Occurrences moved or renamed by hand: look again.
  if (i >= 0 && (i >= doc_->occurrences.size() || doc_->occurrences[i].id != id)) {
    Reindex();
    i = positions_.value(id, -1);
  }
  return i;
}

bool AiAssemblyObjects::NameTaken(const QString& name, int exceptId) {
  if (indexed_ != doc_->occurrences.size()) Reindex();
  const int n = names_.value(name.toLower());
  if (n == 0) return false;
  if (n > 1 || exceptId == 0) return true;
  const int i = IndexOf(exceptId);
  return i < 0 || doc_->occurrences[i].name.compare(name, Qt::CaseInsensitive) != 0;
}

AiOccurrenceRef* AiAssemblyObjects::Occurrence(int id) {
  auto& ref = occurrenceRefs_[id];
  if (!ref) ref = std::make_unique<AiOccurrenceRef>(doc_, id);
  return ref.get();
}

AiViewRef* AiAssemblyObjects::View(int id) {
  auto& ref = viewRefs_[id];
  if (!ref) ref = std::make_unique<AiViewRef>(doc_, id);
  return ref.get();
}

AiSheetRef* AiAssemblyObjects::Sheet(int index) {
  auto& ref = sheetRefs_[index];
  if (!ref) ref = std::make_unique<AiSheetRef>(doc_, index);
  return ref.get();
}

AiViewSketchRef* AiAssemblyObjects::Sketch(int view, int sketch) {
  auto& ref = sketchRefs_[{view, sketch}];
  if (!ref) ref = std::make_unique<AiViewSketchRef>(doc_, view, sketch);
  return ref.get();
}

AiTextBoxRef* AiAssemblyObjects::TextBox(int view, int sketch, int box) {
  auto& ref = boxRefs_[{view, sketch, box}];
  if (!ref) ref = std::make_unique<AiTextBoxRef>(doc_, view, sketch, box);
  return ref.get();
}

// ---------------------------------------------------------------------------------------------
// Occurrences

int AiOccurrenceList::Count() {
  doc_->Must("Occurrences.Count", {doc_->title()});
  return int(doc_->occurrences.size());
}

IAiOccurrence* AiOccurrenceList::Item(int index) {
  if (doc_->Call("Occurrences.Item", {QString::number(index)})) return nullptr;
  if (index < 1 || index > doc_->occurrences.size()) Refuse(QStringLiteral("Неверный индекс"));
  AiAssemblyObjects& objects = doc_->Objects();
  objects.IndexOf(0);  // numbers occurrences added by hand
  return objects.Occurrence(doc_->occurrences[index - 1].id);
}

IAiOccurrence* AiOccurrenceList::AddWithMatrix(const QString& file, const AiMatrix& matrix) {
  if (doc_->Call("Occurrences.AddWithMatrix", {file})) return nullptr;
  const QString path = Clean(file);
  const int type = AiFileType(path);
  if (type != AiValue::kPartDocument && type != AiValue::kAssemblyDocument)
    Refuse(QStringLiteral("Неверный тип файла: ") + file);
  AiOccurrence& o = doc_->AddOccurrence(path, QString());
  for (int i = 0; i < 12; ++i) o.matrix[size_t(i)] = matrix.cells[size_t(i)];
  const int id = o.id;
  doc_->app()->LoadReferenced(path);
  return doc_->Objects().Occurrence(id);
}

AiOccurrence& AiOccurrenceRef::Get(const char* call, const QStringList& args) {
  doc_->Must(QString::fromLatin1(call), args);
  return Here();
}

bool AiOccurrenceRef::Nothing(const char* call, const QStringList& args) {
  return doc_->Call(QString::fromLatin1(call), args);
}

AiOccurrence& AiOccurrenceRef::Here() {
  AiOccurrence* o = doc_->closed() ? nullptr : doc_->FindOccurrence(id_);
  if (!o) Refuse(QStringLiteral("Вхождение удалено"));
  return *o;
}

QString AiOccurrenceRef::Name() { return Get("Occurrence.Name").name; }

void AiOccurrenceRef::SetName(const QString& name) {
  AiOccurrence& o = Get("Occurrence.SetName", {name});
  if (name.trimmed().isEmpty() || name.contains('/') || name.contains('\\'))
    Refuse(QStringLiteral("Недопустимое имя: ") + name);
  AiAssemblyObjects& objects = doc_->Objects();
  if (objects.NameTaken(name, id_)) Refuse(QStringLiteral("Имя уже используется: ") + name);
  objects.Renamed(o.name, name);
  o.name = name;
}

bool AiOccurrenceRef::Grounded() { return Get("Occurrence.Grounded").grounded; }

void AiOccurrenceRef::SetGrounded(bool grounded) {
  Get("Occurrence.SetGrounded", {grounded ? "1" : "0"}).grounded = grounded;
}

AiMatrix AiOccurrenceRef::Transformation() {
  const AiOccurrence& o = Get("Occurrence.Transformation");
  AiMatrix m;
  for (int i = 0; i < 12; ++i) m.cells[size_t(i)] = o.matrix[size_t(i)];
  return m;
}

void AiOccurrenceRef::SetTransformation(const AiMatrix& matrix) {
  // A move given as nothing is passed over: the occurrence stays where it stands.
  if (Nothing("Occurrence.SetTransformation")) return;
  AiOccurrence& o = Here();
  if (o.grounded) Refuse(QStringLiteral("Зафиксированное вхождение не перемещается"));
  for (int i = 0; i < 12; ++i) o.matrix[size_t(i)] = matrix.cells[size_t(i)];
}

IAiAttributeSets* AiOccurrenceRef::AttributeSets() {
  if (Nothing("Occurrence.AttributeSets")) return nullptr;
  return Here().attributes.get();
}

QString AiOccurrenceRef::ReferencedFullDocumentName() {
  return Resolved(Get("Occurrence.ReferencedDocumentDescriptor").file, doc_->path());
}

QString AiOccurrenceRef::FullFileName() {
  return Resolved(Get("Occurrence.FullFileName").file, doc_->path());
}

void AiOccurrenceRef::Delete() {
  Get("Occurrence.Delete");
  const int i = doc_->Objects().IndexOf(id_);
  doc_->occurrences.removeAt(i);
  doc_->Objects().Changed();
}

// ---------------------------------------------------------------------------------------------
// Sheets

int AiSheetList::Count() {
  doc_->Must("Sheets.Count", {doc_->title()});
  return int(doc_->sheets.size());
}

IAiSheet* AiSheetList::Item(int index) {
  if (doc_->Call("Sheets.Item", {QString::number(index)})) return nullptr;
  if (index < 1 || index > doc_->sheets.size()) Refuse(QStringLiteral("Неверный индекс"));
  return doc_->Objects().Sheet(index - 1);
}

IAiSheet* AiSheetList::Add(int size) {
  if (doc_->Call("Sheets.Add", {QString::number(size)})) return nullptr;
  AiSheet s;
  s.name = QStringLiteral("Лист:%1").arg(doc_->sheets.size() + 1);
  s.size = size;
  doc_->sheets << s;
  return doc_->Objects().Sheet(int(doc_->sheets.size()) - 1);
}

AiSheet& AiSheetRef::Get(const char* call, const QStringList& args) {
  doc_->Must(QString::fromLatin1(call), args);
  return Here();
}

bool AiSheetRef::Nothing(const char* call, const QStringList& args) {
  return doc_->Call(QString::fromLatin1(call), args);
}

AiSheet& AiSheetRef::Here() {
  if (doc_->closed() || index_ >= doc_->sheets.size()) Refuse(QStringLiteral("Лист недоступен"));
  return doc_->sheets[index_];
}

QString AiSheetRef::Name() { return Get("Sheet.Name").name; }
int AiSheetRef::Size() { return Get("Sheet.Size").size; }
int AiSheetRef::Orientation() { return Get("Sheet.Orientation").orientation; }

void AiSheetRef::SetOrientation(int orientation) {
  AiSheet& s = Get("Sheet.SetOrientation", {QString::number(orientation)});
  if (orientation != kAiLandscape && orientation != kAiPortrait)
    Refuse(QStringLiteral("Неверная ориентация"));
  s.orientation = orientation;
}

void AiSheetRef::SetSize(int size) {
  AiSheet& s = Get("Sheet.SetSize", {QString::number(size)});
  if (size < 9993 || size > 9997) Refuse(QStringLiteral("Неверный размер листа"));
  s.size = size;
  s.width = s.height = 0;
}

double AiSheetRef::Width() {
  const AiSheet& s = Get("Sheet.Width");
  const QPointF size = AiSheetSizeCm(s.size);
  if (s.width > 0) return s.width;
  return s.orientation == kAiPortrait ? size.y() : size.x();
}

double AiSheetRef::Height() {
  const AiSheet& s = Get("Sheet.Height");
  const QPointF size = AiSheetSizeCm(s.size);
  if (s.height > 0) return s.height;
  return s.orientation == kAiPortrait ? size.x() : size.y();
}

void AiSheetRef::Activate() {
  Get("Sheet.Activate");
  doc_->activeSheet = index_;
}

int AiSheetRef::ViewCount() { return int(Get("Sheet.DrawingViews.Count").views.size()); }

IAiDrawingView* AiSheetRef::View(int index) {
  if (Nothing("Sheet.DrawingViews.Item", {QString::number(index)})) return nullptr;
  AiSheet& s = Here();
  if (index < 1 || index > s.views.size()) Refuse(QStringLiteral("Неверный индекс"));
  doc_->NumberViews();
  return doc_->Objects().View(s.views[index - 1].id);
}

namespace {

// The size of the next view placed from a model, at the scale.
QPointF NextViewSize(AiApplication* app, double scale) {
  QPointF size(6, 4);
  if (!app->viewSizes.isEmpty()) size = app->viewSizes.takeFirst();
  return size * scale;
}

}  // namespace

IAiDrawingView* AiSheetRef::AddBaseView(IAiDocument* model, QPointF at, double scale,
                                        int orientation, int style) {
  if (Nothing("Sheet.DrawingViews.AddBaseView",
              {Num(at.x()), Num(at.y()), Num(scale), QString::number(orientation),
               QString::number(style)}))
    return nullptr;
  AiSheet& s = Here();
  auto* shown = dynamic_cast<AiDocument*>(model);
  if (!shown || shown->closed() || shown->type() == AiValue::kDrawingDocument)
    Refuse(QStringLiteral("Документ вида недоступен"));
  if (scale <= 0) Refuse(QStringLiteral("Неверный масштаб"));
  AiDrawingView v = MakeAiView(QStringLiteral("base"), shown->path(), scale, at);
  const QPointF size = NextViewSize(doc_->app(), scale);
  v.width = size.x();
  v.height = size.y();
  v.orientation = orientation;
  v.style = style;
  v.id = doc_->app()->NextObjectId();
  s.views << v;
  return doc_->Objects().View(v.id);
}

IAiDrawingView* AiSheetRef::AddProjectedView(IAiDrawingView* parent, QPointF at, int style) {
  if (Nothing("Sheet.DrawingViews.AddProjectedView",
              {Num(at.x()), Num(at.y()), QString::number(style)}))
    return nullptr;
  AiSheet& s = Here();
  auto* ref = dynamic_cast<AiViewRef*>(parent);
  const AiDrawingView* from = ref ? ref->document()->FindView(ref->id()) : nullptr;
  if (!from) Refuse(QStringLiteral("Вид удален"));
  AiDrawingView v = MakeAiView(QStringLiteral("projected"), from->model, from->scale, at);
  const QPointF size = NextViewSize(doc_->app(), from->scale);
  v.width = size.x();
  v.height = size.y();
  v.style = style;
  v.parentId = from->id;
  v.id = doc_->app()->NextObjectId();
  s.views << v;
  return doc_->Objects().View(v.id);
}

// ---------------------------------------------------------------------------------------------
// Views

AiDrawingView& AiViewRef::Get(const char* call, const QStringList& args) {
  doc_->Must(QString::fromLatin1(call), args);
  return Here();
}

bool AiViewRef::Nothing(const char* call, const QStringList& args) {
  return doc_->Call(QString::fromLatin1(call), args);
}

AiDrawingView& AiViewRef::Here() {
  AiDrawingView* v = doc_->closed() ? nullptr : doc_->FindView(id_);
  if (!v) Refuse(QStringLiteral("Вид удален"));
  return *v;
}

int AiViewRef::ViewType() {
  const QString kind = Get("View.ViewType").kind;
  // Views placed from a model or copied from another drawing are standard views.
  if (kind == QLatin1String("projected")) return 10504;
  if (kind == QLatin1String("detail")) return 10502;
  return AiValue::kStandardDrawingView;
}

QString AiViewRef::Name() {
  AiSheet* sheet = nullptr;
  Get("View.Name");
  const AiDrawingView* v = doc_->FindView(id_, &sheet);
  return QStringLiteral("ВИД%1").arg(v - sheet->views.constData() + 1);
}

IAiSheet* AiViewRef::Parent() {
  AiSheet* sheet = nullptr;
  if (Nothing("View.Parent")) return nullptr;
  Here();
  doc_->FindView(id_, &sheet);
  return doc_->Objects().Sheet(int(sheet - doc_->sheets.constData()));
}

QString AiViewRef::ReferencedFullDocumentName() {
  return Resolved(Get("View.ReferencedDocumentDescriptor").model, doc_->path());
}

QString AiViewRef::ReferencedFileDescriptorFullFileName() {
  return Resolved(Get("View.ReferencedFileDescriptor").model, doc_->path());
}

double AiViewRef::Width() { return Get("View.Width").width; }
double AiViewRef::Height() { return Get("View.Height").height; }
double AiViewRef::Scale() { return Get("View.Scale").scale; }
QPointF AiViewRef::Center() { return Get("View.Center").at; }

void AiViewRef::SetCenter(QPointF at) { Get("View.SetCenter", {Num(at.x()), Num(at.y())}).at = at; }

IAiAttributeSets* AiViewRef::AttributeSets() {
  if (Nothing("View.AttributeSets")) return nullptr;
  return Here().attributes.get();
}

int AiViewRef::SketchCount() { return int(Get("View.Sketches.Count").sketches.size()); }

IAiDrawingSketch* AiViewRef::Sketch(int index) {
  if (Nothing("View.Sketches.Item", {QString::number(index)})) return nullptr;
  const AiDrawingView& v = Here();
  if (index < 1 || index > v.sketches.size()) Refuse(QStringLiteral("Неверный индекс"));
  return doc_->Objects().Sketch(id_, index - 1);
}

IAiDrawingSketch* AiViewRef::AddSketch() {
  if (Nothing("View.Sketches.Add")) return nullptr;
  AiDrawingView& v = Here();
  AiViewSketch s;
  s.name = QStringLiteral("Эскиз%1").arg(v.sketches.size() + 1);
  v.sketches << s;
  return doc_->Objects().Sketch(id_, int(v.sketches.size()) - 1);
}

IAiDrawingView* AiViewRef::CopyTo(IAiSheet* sheet) {
  if (Nothing("View.CopyTo")) return nullptr;
  const AiDrawingView& v = Here();
  auto* target = dynamic_cast<AiSheetRef*>(sheet);
  if (!target || target->document()->closed() ||
      target->index() >= target->document()->sheets.size())
    Refuse(QStringLiteral("Лист недоступен"));
  AiDocument* to = target->document();
  if (!QFileInfo::exists(Resolved(v.model, doc_->path())))
    Refuse(QStringLiteral("Модель вида не найдена: ") + v.model);
  AiDrawingView copy = v;
  copy.model = Resolved(v.model, doc_->path());
  copy.id = to->app()->NextObjectId();
  copy.attributes = CopyOf(to->app(), v.attributes.get());
  to->sheets[target->index()].views << copy;
  return to->Objects().View(copy.id);
}

void AiViewRef::Delete() {
  Get("View.Delete");
  AiSheet* sheet = nullptr;
  const AiDrawingView* v = doc_->FindView(id_, &sheet);
  sheet->views.removeAt(v - sheet->views.constData());
  doc_->selectedViews.removeAll(id_);
}

AiDrawingView& AiViewRef::Detail(const char* call) {
  AiDrawingView& v = Get(call);
  if (v.kind != QLatin1String("detail")) Refuse(QStringLiteral("Вид не выносной"));
  return v;
}

IAiDrawingView* AiViewRef::ParentView() {
  if (Nothing("DetailView.ParentView")) return nullptr;
  if (Here().kind != QLatin1String("detail")) Refuse(QStringLiteral("Вид не выносной"));
  const int parent = Here().parentId;
  if (!doc_->FindView(parent)) Refuse(QStringLiteral("Вид удален"));
  return doc_->Objects().View(parent);
}

QPointF AiViewRef::FenceCenter() { return Detail("DetailView.FenceCenter").fenceCenter; }
double AiViewRef::FenceRadius() { return Detail("DetailView.FenceRadius").fenceRadius; }

std::optional<QPointF> AiViewRef::FenceCornerOne() {
  const AiDrawingView& v = Detail("DetailView.FenceCornerOne");
  if (v.fenceRadius > 0) return std::nullopt;
  return v.fenceCornerOne;
}

QPointF AiViewRef::FenceCornerTwo() { return Detail("DetailView.FenceCornerTwo").fenceCornerTwo; }

// ---------------------------------------------------------------------------------------------
// View sketches and text boxes

AiViewSketch& AiViewSketchRef::Get(const char* call, const QStringList& args) {
  doc_->Must(QString::fromLatin1(call), args);
  return Here();
}

bool AiViewSketchRef::Nothing(const char* call, const QStringList& args) {
  return doc_->Call(QString::fromLatin1(call), args);
}

AiViewSketch& AiViewSketchRef::Here() {
  AiDrawingView* v = doc_->closed() ? nullptr : doc_->FindView(view_);
  if (!v || sketch_ >= v->sketches.size()) Refuse(QStringLiteral("Эскиз недоступен"));
  return v->sketches[sketch_];
}

QString AiViewSketchRef::Name() { return Get("ViewSketch.Name").name; }

void AiViewSketchRef::SetName(const QString& name) {
  Get("ViewSketch.SetName", {name});
  const AiDrawingView* v = doc_->FindView(view_);
  for (int i = 0; i < v->sketches.size(); ++i)
    if (i != sketch_ && v->sketches[i].name.compare(name, Qt::CaseInsensitive) == 0)
      Refuse(QStringLiteral("Имя уже используется: ") + name);
  Get("ViewSketch.SetName.Apply").name = name;
}

void AiViewSketchRef::Edit() { Get("ViewSketch.Edit").editing = true; }
void AiViewSketchRef::ExitEdit() { Get("ViewSketch.ExitEdit").editing = false; }
int AiViewSketchRef::TextBoxCount() {
  return int(Get("ViewSketch.TextBoxes.Count").textBoxes.size());
}

IAiTextBox* AiViewSketchRef::TextBox(int index) {
  if (Nothing("ViewSketch.TextBoxes.Item", {QString::number(index)})) return nullptr;
  const AiViewSketch& s = Here();
  if (index < 1 || index > s.textBoxes.size()) Refuse(QStringLiteral("Неверный индекс"));
  return doc_->Objects().TextBox(view_, sketch_, index - 1);
}

IAiTextBox* AiViewSketchRef::AddTextBox(QPointF corner, double width, const QString& text) {
  if (Nothing("ViewSketch.TextBoxes.AddByRectangle", {text})) return nullptr;
  AiViewSketch& s = Here();
  if (!s.editing) Refuse(QStringLiteral("Эскиз не редактируется"));
  if (width <= 0) Refuse(QStringLiteral("Неверный размер"));
  AiViewTextBox box;
  box.origin = corner;
  box.width = width;
  box.height = 0.35 * (text.count('\n') + 1);
  box.text = text;
  s.textBoxes << box;
  return doc_->Objects().TextBox(view_, sketch_, int(s.textBoxes.size()) - 1);
}

IAiDrawingView* AiViewSketchRef::ParentView() {
  if (Nothing("ViewSketch.Parent")) return nullptr;
  Here();
  return doc_->Objects().View(view_);
}

namespace {

// The plain text of formatted text: lines at <Br/>, other elements dropped, entities read.
// Refuses an attribute value with a decimal comma and an element left open.
QString PlainOfMarkup(const QString& markup) {
  static const QRegularExpression comma(QStringLiteral("=\\s*'[-0-9]*,[0-9]"));
  if (markup.contains(comma)) Refuse(QStringLiteral("Неверный формат текста"));
  QString plain;
  int i = 0;
  while (i < markup.size()) {
    if (markup[i] == QLatin1Char('<')) {
      const int end = markup.indexOf(QLatin1Char('>'), i);
      if (end < 0) Refuse(QStringLiteral("Неверный формат текста"));
      if (markup.mid(i, end - i + 1).startsWith(QLatin1String("<Br"))) plain += QLatin1Char('\n');
      i = end + 1;
      continue;
    }
    if (markup[i] == QLatin1Char('>')) Refuse(QStringLiteral("Неверный формат текста"));
    plain += markup[i++];
  }
  plain.replace(QLatin1String("&lt;"), QLatin1String("<"));
  plain.replace(QLatin1String("&gt;"), QLatin1String(">"));
  plain.replace(QLatin1String("&apos;"), QLatin1String("'"));
  plain.replace(QLatin1String("&quot;"), QLatin1String("\""));
  plain.replace(QLatin1String("&amp;"), QLatin1String("&"));
  return plain;
}

}  // namespace

IAiTextBox* AiViewSketchRef::AddFittedTextBox(QPointF at, const QString& formattedText) {
  if (Nothing("ViewSketch.TextBoxes.AddFitted", {formattedText})) return nullptr;
  AiViewSketch& s = Here();
  if (!s.editing) Refuse(QStringLiteral("Эскиз не редактируется"));
  AiViewTextBox box;
  box.origin = at;
  box.formatted = formattedText;
  box.text = PlainOfMarkup(formattedText);
  int longest = 0;
  for (const QString& line : box.text.split(QLatin1Char('\n')))
    longest = std::max(longest, int(line.size()));
  box.width = 0.2 * longest;
  box.height = 0.35 * (box.text.count(QLatin1Char('\n')) + 1);
  s.textBoxes << box;
  return doc_->Objects().TextBox(view_, sketch_, int(s.textBoxes.size()) - 1);
}

AiViewTextBox& AiTextBoxRef::Get(const char* call) {
  doc_->Must(QString::fromLatin1(call));
  AiDrawingView* v = doc_->closed() ? nullptr : doc_->FindView(view_);
  if (!v || sketch_ >= v->sketches.size() || box_ >= v->sketches[sketch_].textBoxes.size())
    Refuse(QStringLiteral("Надпись недоступна"));
  return v->sketches[sketch_].textBoxes[box_];
}

QPointF AiTextBoxRef::Origin() { return Get("TextBox.Origin").origin; }
double AiTextBoxRef::Width() { return Get("TextBox.Width").width; }
double AiTextBoxRef::Height() { return Get("TextBox.Height").height; }
QString AiTextBoxRef::Text() { return Get("TextBox.Text").text; }
void AiTextBoxRef::SetHorizontalJustification(int value) {
  Get("TextBox.HorizontalJustification").horizontal = value;
}
void AiTextBoxRef::SetVerticalJustification(int value) {
  Get("TextBox.VerticalJustification").vertical = value;
}
void AiTextBoxRef::SetRotation(double angle) { Get("TextBox.Rotation").rotation = angle; }

void AiTextBoxRef::Delete() {
  Get("TextBox.Delete");
  // The boxes after it move up by one, as the sketch's collection does.
  doc_->FindView(view_)->sketches[sketch_].textBoxes.removeAt(box_);
}

// ---------------------------------------------------------------------------------------------
// Selection

int AiSelection::Count() {
  doc_->Must("SelectSet.Count");
  return int(doc_->selectedViews.size() + doc_->selectedSketches.size());
}

IAiObject* AiSelection::Item(int index) {
  if (doc_->Call("SelectSet.Item", {QString::number(index)})) return nullptr;
  const int views = int(doc_->selectedViews.size());
  if (index > views && index <= views + doc_->selectedSketches.size()) {
    const auto [view, sketch] = doc_->selectedSketches[index - views - 1];
    const AiDrawingView* v = doc_->FindView(view);
    if (!v || sketch >= v->sketches.size()) Refuse(QStringLiteral("Эскиз недоступен"));
    return doc_->Objects().Sketch(view, sketch);
  }
  if (index < 1 || index > views) Refuse(QStringLiteral("Неверный индекс"));
  const int id = doc_->selectedViews[index - 1];
  if (!doc_->FindView(id)) Refuse(QStringLiteral("Вид удален"));
  return doc_->Objects().View(id);
}

void AiAssemblyObjects::Renamed(const QString& from, const QString& to) {
  if (indexed_ != doc_->occurrences.size()) return;  // rebuilt at the next look-up
  if (--names_[from.toLower()] <= 0) names_.remove(from.toLower());
  ++names_[to.toLower()];
}

AiDrawingView MakeAiView(const QString& kind, const QString& model, double scale, QPointF at) {
  AiDrawingView v;
  v.kind = kind;
  v.model = model;
  v.scale = scale;
  v.at = at;
  return v;
}

AiSheet MakeAiSheet(const QString& name, int size, const QVector<AiDrawingView>& views) {
  AiSheet s;
  s.name = name;
  s.size = size;
  s.views = views;
  return s;
}

AiDocument* AiApplication::LoadReferenced(const QString& path) {
  if (AiDocument* open = Holder(path)) return open;
  const auto text = ReadTextDocument(Clean(path), QStringLiteral("inventor"));
  if (!text) return nullptr;
  auto doc = std::make_unique<AiDocument>(this, AiFileType(path));
  try {
    doc->LoadText(*text);
  } catch (const TextDocumentError&) {
    return nullptr;
  }
  doc->layout_ = text->layout;
  doc->SetPath(path);
  doc->MarkSaved();
  documents_.push_back(std::move(doc));
  return documents_.back().get();
}
