#include "platform/inventor/ai_standin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "platform/cad_standin/mesh_top_view.h"
#include "platform/held_files.h"
#include "platform/platform.h"
#include "platform/save_dialog_place.h"

namespace {

const QString kFormat = QStringLiteral("inventor");
constexpr double kTolerance = 1e-7;  // cm: where two sketch ends meet

std::function<QByteArray(const TopViewScene&)>& ThumbnailRenderer() {
  return Platform().links.aiThumbnailRenderer;
}

QString Num(double v) { return QString::number(v, 'g', 17); }

bool SamePath(const QString& a, const QString& b) {
  return !a.isEmpty() && !b.isEmpty() &&
         HeldFileKey(a).compare(HeldFileKey(b), Qt::CaseInsensitive) == 0;
}

int TypeIndex(int type) {
  return type == AiValue::kPartDocument ? 0 : type == AiValue::kAssemblyDocument ? 1 : 2;
}

QString Clean(const QString& path) { return QDir::cleanPath(QString(path).replace('\\', '/')); }

[[noreturn]] void Refuse(const QString& description);

// A document file that cannot be opened: a file that is there but cannot be read is named with
// the line that broke it (why), a missing one by its path.
[[noreturn]] void RefuseFile(const QString& path, const QString& why) {
  Refuse(QStringLiteral("Не удается открыть файл: ") +
         (why.isEmpty() || !QFileInfo::exists(Clean(path)) ? path : why));
}

[[noreturn]] void Refuse(const QString& description) {
  throw AutomationError(description.toStdString());
}

// A reference as stored may be relative to the folder of the document holding it.
QString Resolved(const QString& reference, const QString& documentPath) {
  const QString ref = Clean(reference);
  if (ref.isEmpty() || QDir::isAbsolutePath(ref) || documentPath.isEmpty()) return ref;
  return QDir::cleanPath(QFileInfo(documentPath).absoluteDir().filePath(ref));
}

QString Key(int set, int index) { return QStringLiteral("%1/%2").arg(set).arg(index); }

// Attribute sets of one owner as records, and back.
void WriteAttributes(TextDocument& text, const QString& owner, const AiAttributeSets& sets) {
  for (const auto& s : sets.sets) {
    if (s->attributes.empty()) text.Add("attributeset").Set("owner", owner).Set("set", s->name);
    for (const auto& a : s->attributes)
      text.Add("attribute")
          .Set("owner", owner)
          .Set("set", s->name)
          .Set("name", a->name)
          .Set("type", a->type)
          .Set("value", a->value);
  }
}

void ReadAttribute(AiAttributeSets& sets, const TextRecord& r) {
  AiAttributeSet* s = sets.Find(r.Text("set"));
  if (!s) {
    sets.sets.push_back(std::make_unique<AiAttributeSet>(sets.app_, r.Text("set")));
    s = sets.sets.back().get();
  }
  if (r.kind == QLatin1String("attribute"))
    s->attributes.push_back(std::make_unique<AiAttribute>(sets.app_, r.Text("name"),
                                                          r.Integer("type"), r.Text("value")));
}

// The files a document's records refer to, in record order.
QStringList ReferenceTexts(const TextDocument& text) {
  QStringList refs;
  for (const TextRecord& r : text.records) {
    if (r.kind == QLatin1String("occurrence") || r.kind == QLatin1String("derived"))
      refs << r.TextOr(QStringLiteral("file"), QString());
    else if (r.kind == QLatin1String("view"))
      refs << r.TextOr(QStringLiteral("model"), QString());
  }
  return refs;
}

// The Apprentice server writes a file even while Inventor holds it open.
bool WriteOverHolds(const QString& path, const TextDocument& text, QString* error) {
  int holds = 0;
  while (IsFileHeld(path)) {
    ::ReleaseFile(path);
    ++holds;
  }
  const bool written = WriteTextDocument(path, text, error);
  while (holds-- > 0) HoldFile(path);
  return written;
}

}  // namespace

void InstallAiThumbnailRenderer(std::function<QByteArray(const TopViewScene&)> renderer) {
  ThumbnailRenderer() = std::move(renderer);
}

int AiFileType(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("ipt")) return AiValue::kPartDocument;
  if (suffix == QLatin1String("iam")) return AiValue::kAssemblyDocument;
  if (suffix == QLatin1String("idw")) return AiValue::kDrawingDocument;
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Attributes

QString AiAttribute::Value() {
  app_->Must("Attribute.Value", {name});
  return value;
}

void AiAttribute::SetValue(const QString& v) {
  app_->Must("Attribute.SetValue", {name, v});
  value = v;
}

AiAttribute* AiAttributeSet::Find(const QString& n) const {
  for (const auto& a : attributes)
    if (a->name.compare(n, Qt::CaseInsensitive) == 0) return a.get();
  return nullptr;
}

bool AiAttributeSet::NameIsUsed(const QString& n) {
  app_->Must("AttributeSet.NameIsUsed", {name, n});
  return Find(n) != nullptr;
}

IAiAttribute* AiAttributeSet::Item(const QString& n) {
  if (app_->Call("AttributeSet.Item", {name, n})) return nullptr;
  AiAttribute* a = Find(n);
  if (!a) Refuse(QStringLiteral("Атрибут не найден: ") + n);
  return a;
}

IAiAttribute* AiAttributeSet::Add(const QString& n, int valueType, const QString& value) {
  if (app_->Call("AttributeSet.Add", {name, n, QString::number(valueType), value})) return nullptr;
  if (n.isEmpty() || Find(n)) Refuse(QStringLiteral("Имя атрибута занято: ") + n);
  if (valueType != AiValue::kStringType) Refuse(QStringLiteral("Неверный тип значения"));
  attributes.push_back(std::make_unique<AiAttribute>(app_, n, valueType, value));
  return attributes.back().get();
}

AiAttributeSet* AiAttributeSets::Find(const QString& n) const {
  for (const auto& s : sets)
    if (s->name.compare(n, Qt::CaseInsensitive) == 0) return s.get();
  return nullptr;
}

QString AiAttributeSets::ValueOf(const QString& set, const QString& attribute) const {
  const AiAttributeSet* s = Find(set);
  const AiAttribute* a = s ? s->Find(attribute) : nullptr;
  return a ? a->value : QString();
}

bool AiAttributeSets::NameIsUsed(const QString& n) {
  app_->Must("AttributeSets.NameIsUsed", {n});
  return Find(n) != nullptr;
}

IAiAttributeSet* AiAttributeSets::Item(const QString& n) {
  if (app_->Call("AttributeSets.Item", {n})) return nullptr;
  AiAttributeSet* s = Find(n);
  if (!s) Refuse(QStringLiteral("Набор атрибутов не найден: ") + n);
  return s;
}

IAiAttributeSet* AiAttributeSets::Add(const QString& n) {
  if (app_->Call("AttributeSets.Add", {n})) return nullptr;
  if (n.isEmpty() || Find(n)) Refuse(QStringLiteral("Имя набора атрибутов занято: ") + n);
  sets.push_back(std::make_unique<AiAttributeSet>(app_, n));
  return sets.back().get();
}

// ---------------------------------------------------------------------------------------------
// Work planes and sketches

IAiComponentDefinition* AiWorkPlane::Parent() {
  if (doc_->Call("WorkPlane.Parent", {name})) return nullptr;
  return doc_;
}

QString AiWorkPlane::Name() {
  doc_->Must("WorkPlane.Name", {name});
  return name;
}

void AiWorkPlane::SetName(const QString& n) {
  doc_->Must("WorkPlane.SetName", {name, n});
  const AiWorkPlane* other = doc_->FindPlane(n);
  if (n.isEmpty() || (other && other != this)) Refuse(QStringLiteral("Имя уже используется: ") + n);
  if (referred) {
    for (const auto& p : doc_->planes())
      if (p->base == name) p->base = n;
    for (const auto& s : doc_->sketches())
      if (s->plane == name) s->plane = n;
  }
  const QString old = name;
  name = n;
  doc_->Renamed(this, old);
}

void AiWorkPlane::SetVisible(bool v) {
  doc_->Must("WorkPlane.SetVisible", {name, v ? "1" : "0"});
  visible = v;
}

double AiWorkPlane::Z() const {
  if (base.isEmpty()) return offset;
  const AiWorkPlane* b = doc_->FindPlane(base);
  return (b && b != this ? b->Z() : 0) + offset;
}

QString AiSketch::Name() {
  doc_->Must("Sketch.Name", {name});
  return name;
}

void AiSketch::SetName(const QString& n) {
  doc_->Must("Sketch.SetName", {name, n});
  const AiSketch* other = doc_->FindSketch(n);
  if (n.isEmpty() || (other && other != this)) Refuse(QStringLiteral("Имя уже используется: ") + n);
  // Only the extrusions of a sketch extruded name it: a part of thousands of extrusions is not
  // walked for every sketch named as it is made.
  if (extruded)
    for (AiExtrusion& e : doc_->extrusions)
      if (e.sketch == name) e.sketch = n;
  const QString old = name;
  name = n;
  doc_->Renamed(this, old);
}

void AiSketch::SetVisible(bool v) {
  doc_->Must("Sketch.SetVisible", {name, v ? "1" : "0"});
  visible = v;
}

void AiSketch::AddLine(QPointF from, QPointF to) {
  doc_->Must("Sketch.AddLine", {name});
  if (from == to) Refuse(QStringLiteral("Линия нулевой длины"));
  AddCurve(ProfileCurve::Line(from, to));
}

void AiSketch::AddArcByCenterStartEnd(QPointF centre, QPointF start, QPointF end, bool clockwise) {
  doc_->Must("Sketch.AddArc", {name});
  if (centre == start || centre == end) Refuse(QStringLiteral("Дуга нулевого радиуса"));
  AddCurve(ProfileCurve::Arc(centre, start, end, clockwise));
}

IAiSketchEntity* AiSketch::AddCircleByCenterRadius(QPointF centre, double radius) {
  if (doc_->Call("Sketch.AddCircle", {name, Num(radius)})) return nullptr;
  if (!(radius > 0)) Refuse(QStringLiteral("Окружность нулевого радиуса"));
  return doc_->features().Entity(this, AddCurve(ProfileCurve::Circle(centre, radius)));
}

IAiSketchPoint* AiSketch::AddPoint(QPointF at) {
  if (doc_->Call("Sketch.AddPoint", {name})) return nullptr;
  points << at;
  return doc_->features().Point(this, at);
}

IAiSketchTextBox* AiSketch::AddTextBox(QPointF at, const QString& formattedText) {
  if (doc_->Call("Sketch.AddTextBox", {name, formattedText})) return nullptr;
  // Inventor reads the markup as XML; numbers in it are written with a decimal point.
  static const QRegularExpression commaNumber(QStringLiteral("^\\s*-?\\d*,\\d+\\s*$"));
  QXmlStreamReader xml(QStringLiteral("<t>") + formattedText + QStringLiteral("</t>"));
  QString plain;
  double fontSize = 0;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isCharacters()) plain += xml.text();
    if (xml.isStartElement() && xml.name() != QLatin1String("t")) {
      if (xml.name() != QLatin1String("StyleOverride") && xml.name() != QLatin1String("Br"))
        Refuse(QStringLiteral("Неверная разметка текста"));
      for (const QXmlStreamAttribute& a : xml.attributes()) {
        if (commaNumber.match(a.value()).hasMatch())
          Refuse(QStringLiteral("Неверное число в разметке текста: ") + a.value().toString());
        if (a.name() == QLatin1String("FontSize") && fontSize <= 0)
          fontSize = a.value().toString().toDouble();
      }
    }
    if (xml.isStartElement() && xml.name() == QLatin1String("Br")) plain += QLatin1Char('\n');
  }
  if (xml.hasError()) Refuse(QStringLiteral("Неверная разметка текста"));
  TextBox box{at, formattedText, plain};
  if (fontSize > 0) box.fontSize = fontSize;
  textBoxes << box;
  return TextBoxObject(int(textBoxes.size()) - 1);
}

Profiles AiSketch::FindProfiles(OperationPoll* poll) const {
  if (profiled_ && profiledCurves_.size() == curves.size() &&
      profiledCurves_.constData() == curves.constData() &&
      profiledBoxes_.size() == textBoxes.size() &&
      profiledBoxes_.constData() == textBoxes.constData())
    return profiles_;
  Profiles found = FindProfilesNow(poll);
  if (found.interrupted) return found;
  profiledCurves_ = curves;
  profiledBoxes_ = textBoxes;
  profiles_ = std::move(found);
  profiled_ = true;
  return profiles_;
}

Profiles AiSketch::FindProfilesNow(OperationPoll* poll) const {
  // Inventor forms regions where the curves touch or branch (outlines side by side).
  if (textBoxes.isEmpty()) return ::FindProfiles(curves, kTolerance, true, poll);
  // The text blocks are closed loops of their own after the curves.
  QVector<ProfileCurve> all = curves;
  for (const QVector<QPointF>& o : TextBoxOutlines())
    for (int i = 0; i < o.size(); ++i) all << ProfileCurve::Line(o[i], o[(i + 1) % o.size()]);
  return ::FindProfiles(all, kTolerance, true, poll);
}

double AiSketch::Z() const {
  const AiWorkPlane* p = doc_->FindPlane(plane);
  return p ? p->Z() : 0;
}

// ---------------------------------------------------------------------------------------------
// Documents

AiDocument::AiDocument(AiApplication* app, int type)
    : app_(app),
      type_(type),
      attributes_(std::make_shared<AiAttributeSets>(app)),
      features_(std::make_unique<AiPartFeatures>(this)) {}

AiDocument::~AiDocument() {
  if (holdsFile_) ::ReleaseFile(path_);
}

void AiDocument::MakeStandardPlanes() {
  if (type_ == AiValue::kDrawingDocument) return;
  for (const char* n : {"YZ Plane", "XZ Plane", "XY Plane"})
    AddPlane(std::make_unique<AiWorkPlane>(this, QString::fromLatin1(n)));
}

int AiDocument::DocumentType() {
  Must("Document.DocumentType", {title_});
  return type_;
}

QString AiDocument::FullFileName() {
  Must("Document.FullFileName", {title_});
  return path_;
}

QString AiDocument::DisplayName() {
  Must("Document.DisplayName", {title_});
  return title_;
}

void AiDocument::SetFullFileName(const QString& path) {
  Must("Document.SetFullFileName", {title_, path});
  if (AiFileType(path) != type_) Refuse(QStringLiteral("Неверное имя файла: ") + path);
  if (app_->Holder(path, this)) Refuse(QStringLiteral("Файл открыт в другом документе: ") + path);
  if (holdsFile_) ::ReleaseFile(path_);
  holdsFile_ = false;
  path_ = Clean(path);
  title_ = QFileInfo(path_).fileName();
  savedBytes_.clear();
}

void AiDocument::SetPath(const QString& path) {
  if (holdsFile_) ::ReleaseFile(path_);
  path_ = Clean(path);
  title_ = QFileInfo(path_).fileName();
  HoldFile(path_);
  holdsFile_ = true;
}

void AiDocument::RenderThumbnail() {
  // An assembly's thumbnail shows its parts where its occurrences place them.
  if (type_ != AiValue::kDrawingDocument && ThumbnailRenderer()) {
    const QByteArray png = ThumbnailRenderer()(TopView());
    if (!png.isEmpty()) thumbnail = png;
  }
}

void AiDocument::WriteTo(const QString& path) {
  // Every refusal names the file and why, as Inventor says it of a file named in its own dialog.
  const auto refuse = [&](const QString& why) {
    Refuse(QStringLiteral("Не удалось записать файл %1 (%2)").arg(path, why));
  };
  if (AiFileType(path) != type_) refuse(QStringLiteral("тип файла не тот, что у документа"));
  const QFileInfo info(Clean(path));
  // A missing folder, or one nothing can be written into, is the system's to tell.
  if (app_->Holder(path, this)) refuse(QStringLiteral("файл открыт в другом документе"));
  if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner))
    refuse(QStringLiteral("файл защищен от записи"));
  const bool own = SamePath(path, path_);
  if (own && holdsFile_) {
    ::ReleaseFile(path_);
    holdsFile_ = false;
  }
  // However the write ends short (a failed write, a refused call on the way), the document keeps
  // its own file: what it holds afterwards is still written there when the job ends.
  bool written = false;
  const auto keepOwnFile = qScopeGuard([&] {
    if (written || !own || path_.isEmpty() || holdsFile_) return;
    HoldFile(path_);
    holdsFile_ = true;
  });
  RenderThumbnail();
  QString error;
  const TextDocument text = ToText();
  if (!WriteTextDocument(info.filePath(), text, &error, [this] { return Call("WriteFile"); }))
    refuse(error);
  written = true;
  SetPath(info.filePath());
  savedBytes_ = FormatTextDocument(text);
}

void AiDocument::WriteOwnFile(std::optional<QByteArray> laidOut) {
  // A document opened and left as it was keeps its file as it was written, whoever wrote it.
  if (!WritesOwnFile()) return;
  if (laidOut ? *laidOut == savedBytes_ : !IsUnsaved()) return;
  RenderThumbnail();
  const QByteArray bytes = FormatTextDocument(ToText());
  // The document lets go of its own file while it is written.
  if (!FileHolds(path_, bytes)) {
    ::ReleaseFile(path_);
    const bool written = SaveFileKeepingOld(path_, bytes);
    HoldFile(path_);
    if (!written) return;
  }
  savedBytes_ = bytes;
}

void AiDocument::Save() {
  Must("Document.Save", {title_});
  QString path = path_;
  if (path.isEmpty()) {
    const QString ext = AiDocumentExtension(type_);
    const QString kind = type_ == AiValue::kPartDocument       ? QStringLiteral("Деталь")
                         : type_ == AiValue::kAssemblyDocument ? QStringLiteral("Сборка")
                                                               : QStringLiteral("Чертеж");
    const QString program = QStringLiteral("Autodesk Inventor");
    path = Platform().dialogs->SaveFile(
        QStringLiteral("Сохранить как"), QStringLiteral("%1 (*%2)").arg(kind, ext),
        SaveDialogStartPath(program, UntitledSaveName(title_) + ext), nullptr);
    if (path.isEmpty()) return;
    if (AiFileType(path) == 0) path += ext;
    RememberSaveDialogFolder(program, path);
  }
  WriteTo(path);
}

bool AiDocument::Dirty() {
  Must("Document.Dirty", {title_});
  return IsUnsaved();
}

bool AiDocument::Call(const QString& name, const QStringList& args) {
  const bool failed = app_->Call(name, args);
  if (closed_) Refuse(QStringLiteral("Документ закрыт"));
  return failed;
}

void AiDocument::Must(const QString& name, const QStringList& args) {
  if (Call(name, args)) throw AutomationError();
}

void AiDocument::Activate() {
  Must("Document.Activate", {title_});
  if (closed_) Refuse(QStringLiteral("Документ закрыт"));
  app_->active_ = this;
}

void AiDocument::Close(bool skipSave) {
  Must("Document.Close", {title_, skipSave ? "1" : "0"});
  if (!skipSave && !path_.isEmpty() && IsUnsaved()) WriteTo(path_);
  app_->CloseDocument(this);
}

IAiWorkPlanes* AiDocument::WorkPlanes() {
  return Call("ComponentDefinition.WorkPlanes", {title_}) ? nullptr : this;
}

IAiSketches* AiDocument::Sketches() {
  return Call("ComponentDefinition.Sketches", {title_}) ? nullptr : this;
}

IAiComponentDefinition* AiDocument::ComponentDefinition() {
  if (Call("Document.ComponentDefinition", {title_})) return nullptr;
  return type_ == AiValue::kDrawingDocument ? nullptr : this;
}

IAiDocument* AiDocument::Document() {
  if (Call("ComponentDefinition.Document", {title_})) return nullptr;
  return this;
}

IAiExtrudeFeatures* AiDocument::ExtrudeFeatures() {
  if (Call("Features.ExtrudeFeatures", {title_})) return nullptr;
  return type_ == AiValue::kPartDocument ? features_.get() : nullptr;
}

IAiHoleFeatures* AiDocument::HoleFeatures() {
  if (Call("Features.HoleFeatures", {title_})) return nullptr;
  return type_ == AiValue::kPartDocument ? features_.get() : nullptr;
}

IAiRenderStyles* AiDocument::RenderStyles() {
  if (Call("Document.RenderStyles", {title_})) return nullptr;
  return type_ == AiValue::kDrawingDocument ? nullptr : features_.get();
}

IAiAttributeSets* AiDocument::AttributeSets() {
  if (Call("ComponentDefinition.AttributeSets", {title_})) return nullptr;
  return attributes_.get();
}

IAiWorkPlane* AiDocument::Item(int index) {
  if (Call("WorkPlanes.Item", {title_, QString::number(index)})) return nullptr;
  if (index < 1 || index > int(planes_.size())) Refuse(QStringLiteral("Неверный индекс"));
  return planes_[size_t(index - 1)].get();
}

IAiWorkPlane* AiDocument::ItemByName(const QString& name) {
  if (Call("WorkPlanes.ItemByName", {title_, name})) return nullptr;
  AiWorkPlane* p = FindPlane(name);
  if (!p) Refuse(QStringLiteral("Рабочая плоскость не найдена: ") + name);
  return p;
}

IAiWorkPlane* AiDocument::AddByPlaneAndOffset(IAiWorkPlane* plane, double offset) {
  if (Call("WorkPlanes.AddByPlaneAndOffset", {title_, Num(offset)})) return nullptr;
  auto* base = dynamic_cast<AiWorkPlane*>(plane);
  if (!base || base->doc_ != this) Refuse(QStringLiteral("Неверная базовая плоскость"));
  AiWorkPlane* p =
      AddPlane(std::make_unique<AiWorkPlane>(this, NextName("Рабочая плоскость", planesMade_)));
  p->base = base->name;
  base->referred = true;
  p->offset = offset;
  return p;
}

IAiSketch* AiDocument::Add(IAiWorkPlane* plane) {
  if (Call("Sketches.Add", {title_})) return nullptr;
  auto* on = dynamic_cast<AiWorkPlane*>(plane);
  if (!on || on->doc_ != this) Refuse(QStringLiteral("Неверная плоскость эскиза"));
  AiSketch* sketch = AddSketch(std::make_unique<AiSketch>(this, NextName("Эскиз", sketchesMade_)));
  sketch->plane = on->name;
  on->referred = true;
  return sketch;
}

QString AiDocument::NextName(const QString& stem, int& counter) const {
  QString name;
  do {
    name = stem + QString::number(++counter);
  } while (FindPlane(name) || FindSketch(name) || FindExtrusion(name));
  return name;
}

namespace {

template <typename T>
void Unindex(QHash<QString, QVector<T*>>& index, T* item, const QString& name) {
  const auto it = index.find(name.toCaseFolded());
  if (it == index.end()) return;
  it->removeOne(item);
  if (it->isEmpty()) index.erase(it);
}

template <typename T>
T* Lookup(const QHash<QString, QVector<T*>>& index, const std::vector<std::unique_ptr<T>>& all,
          const QString& name) {
  const auto it = index.constFind(name.toCaseFolded());
  if (it == index.cend()) return nullptr;
  if (it->size() == 1) return it->front();
  for (const auto& item : all)
    if (item->name.compare(name, Qt::CaseInsensitive) == 0) return item.get();
  return nullptr;
}

}  // namespace

AiWorkPlane* AiDocument::AddPlane(std::unique_ptr<AiWorkPlane> plane) {
  planes_.push_back(std::move(plane));
  AiWorkPlane* p = planes_.back().get();
  planeNames_[p->name.toCaseFolded()] << p;
  return p;
}

AiSketch* AiDocument::AddSketch(std::unique_ptr<AiSketch> sketch) {
  sketches_.push_back(std::move(sketch));
  AiSketch* s = sketches_.back().get();
  sketchNames_[s->name.toCaseFolded()] << s;
  return s;
}

void AiDocument::Renamed(AiWorkPlane* plane, const QString& old) {
  Unindex(planeNames_, plane, old);
  planeNames_[plane->name.toCaseFolded()] << plane;
}

void AiDocument::Renamed(AiSketch* sketch, const QString& old) {
  Unindex(sketchNames_, sketch, old);
  sketchNames_[sketch->name.toCaseFolded()] << sketch;
}

AiWorkPlane* AiDocument::FindPlane(const QString& name) const {
  return Lookup(planeNames_, planes_, name);
}

AiSketch* AiDocument::FindSketch(const QString& name) const {
  return Lookup(sketchNames_, sketches_, name);
}

void AiDocument::IndexExtrusions() const {
  extrusionNames_.clear();
  extrusionNamesShared_ = false;
  for (qsizetype i = 0; i < extrusions.size(); ++i) {
    const QString key = extrusions[i].name.toCaseFolded();
    if (extrusionNames_.contains(key))
      extrusionNamesShared_ = true;
    else
      extrusionNames_.insert(key, i);
  }
  indexedExtrusions_ = extrusions.size();
}

const AiExtrusion* AiDocument::FindExtrusion(const QString& name) const {
  if (indexedExtrusions_ != extrusions.size()) IndexExtrusions();
  if (!extrusionNamesShared_) {
    const auto it = extrusionNames_.constFind(name.toCaseFolded());
    if (it == extrusionNames_.cend()) return nullptr;
    const AiExtrusion& e = extrusions[*it];
    if (e.name.compare(name, Qt::CaseInsensitive) == 0) return &e;
    IndexExtrusions();
  }
  for (const AiExtrusion& e : extrusions)
    if (e.name.compare(name, Qt::CaseInsensitive) == 0) return &e;
  return nullptr;
}

void AiDocument::ExtrusionRenamed(qsizetype index, const QString& old) {
  if (indexedExtrusions_ != extrusions.size() || extrusionNamesShared_) return;
  const auto it = extrusionNames_.find(old.toCaseFolded());
  if (it != extrusionNames_.end() && *it == index) extrusionNames_.erase(it);
  const QString key = extrusions[index].name.toCaseFolded();
  if (extrusionNames_.contains(key))
    extrusionNamesShared_ = true;
  else
    extrusionNames_.insert(key, index);
}

AiExtrusion& AiDocument::AddExtrusion(const AiExtrusion& e) {
  Must("Extrusions.Add", {title_, e.name});
  if (e.name.isEmpty() || FindExtrusion(e.name) || FindSketch(e.name) || FindPlane(e.name))
    Refuse(QStringLiteral("Имя уже используется: ") + e.name);
  AiSketch* s = FindSketch(e.sketch);
  if (!s) Refuse(QStringLiteral("Эскиз не найден: ") + e.sketch);
  const Profiles profiles = s->FindProfiles();
  if (profiles.empty()) Refuse(QStringLiteral("Эскиз не содержит замкнутого контура"));
  // Inventor makes no feature of no volume.
  if (profiles.Flat(kTolerance)) Refuse(QStringLiteral("Профиль не ограничивает площади"));
  const double z = s->Z();
  const auto plane = [&](const QString& name) {
    const AiWorkPlane* p = FindPlane(name);
    if (!p) Refuse(QStringLiteral("Рабочая плоскость не найдена: ") + name);
    return p->Z();
  };
  switch (e.extent) {
    case AiExtrusion::Extent::Distance:
      if (!(e.distance > 0)) Refuse(QStringLiteral("Неверное расстояние"));
      break;
    case AiExtrusion::Extent::ToPlane:
      if (std::abs(plane(e.toPlane) - z) < kTolerance)
        Refuse(QStringLiteral("Плоскость не ограничивает выдавливание: ") + e.toPlane);
      break;
    case AiExtrusion::Extent::FromToPlanes:
      if (std::abs(plane(e.toPlane) - plane(e.fromPlane)) < kTolerance)
        Refuse(QStringLiteral("Плоскости не ограничивают выдавливание"));
      break;
  }
  extrusions << e;
  s->extruded = true;
  // The name was looked up above, which left the index whole: the new one joins it.
  if (indexedExtrusions_ == extrusions.size() - 1 && !extrusionNamesShared_) {
    extrusionNames_.insert(e.name.toCaseFolded(), extrusions.size() - 1);
    indexedExtrusions_ = extrusions.size();
  }
  return extrusions.back();
}

AiOccurrence& AiDocument::AddOccurrence(const QString& file, const QString& name, bool grounded) {
  Must("Occurrences.Add", {title_, file});
  if (type_ != AiValue::kAssemblyDocument) Refuse(QStringLiteral("Документ не является сборкой"));
  if (!QFileInfo::exists(Clean(file))) Refuse(QStringLiteral("Файл не найден: ") + file);
  AiOccurrence o;
  o.file = Clean(file);
  o.name = name;
  // Inventor names an occurrence after its file, numbered on from the count.
  for (int n = int(occurrences.size()) + 1; o.name.isEmpty(); ++n) {
    const QString free = QFileInfo(o.file).completeBaseName() + ":" + QString::number(n);
    if (!Objects().NameTaken(free, 0)) o.name = free;
  }
  if (Objects().NameTaken(o.name, 0)) Refuse(QStringLiteral("Имя уже используется: ") + o.name);
  o.grounded = grounded;
  o.attributes = std::make_shared<AiAttributeSets>(app_);
  o.id = app_->NextObjectId();
  occurrences << o;
  Objects().Appended();
  return occurrences.back();
}

QStringList AiDocument::References() const {
  QStringList refs;
  const auto add = [&](const QString& f) {
    for (const QString& r : refs)
      if (SamePath(r, f)) return;
    if (!f.isEmpty()) refs << f;
  };
  for (const AiOccurrence& o : occurrences) add(Resolved(o.file, path_));
  for (const AiSheet& s : sheets)
    for (const AiDrawingView& v : s.views) add(Resolved(v.model, path_));
  for (const QString& d : derived) add(Resolved(d, path_));
  return refs;
}

TopViewScene AiDocument::TopView() const {
  TopViewScene scene;
  scene.title = title_;
  QVector<int> order;  // of the areas: the feature ids, in the order they were made
  for (const AiExtrusion& e : extrusions) {
    const AiSketch* s = FindSketch(e.sketch);
    if (!s) continue;
    order << e.id;
    TopViewArea area;
    area.name = e.name;
    area.outlines = ExtrusionOutlines(*this, e);
    area.texts = s->TopViewTexts();
    ExtrusionHeights(*this, e, area.bottom, area.top);
    area.bottom *= 10;
    area.top *= 10;
    area.color = renderStyles.value(e.renderStyle, -1);
    area.cut = e.operation == AiValue::kCutOperation;
    scene.areas << area;
  }
  AddHoleAreas(*this, scene, order);
  scene.areas += importedBody;
  if (type_ == AiValue::kAssemblyDocument) AddOccurrenceAreas(*this, scene);
  // The texts of a sketch no solid was grown from stand at the sketch's height.
  for (const auto& s : sketches_) {
    if (s->removed || s->textBoxes.isEmpty()) continue;
    const bool grown = std::any_of(extrusions.begin(), extrusions.end(),
                                   [&](const AiExtrusion& e) { return e.sketch == s->name; });
    if (grown) continue;
    TopViewArea area;
    area.name = s->name;
    area.bottom = area.top = s->Z() * 10;
    area.texts = s->TopViewTexts();
    scene.areas << area;
  }
  return scene;
}

// ---------------------------------------------------------------------------------------------
// The document file

TextDocument AiDocument::ToText() const {
  TextDocument t;
  t.format = kFormat;
  t.layout = layout_;
  t.Add("document").Set("type", type_);
  for (auto it = properties.begin(); it != properties.end(); ++it) {
    const QStringList k = it.key().split('/');
    t.Add("property").Set("set", k.value(0)).Set("index", k.value(1)).Set("value", it.value());
  }
  WriteAttributes(t, QStringLiteral("document"), *attributes_);
  for (auto it = renderStyles.begin(); it != renderStyles.end(); ++it)
    t.Add("renderstyle").Set("name", it.key()).Set("color", it.value());
  for (const auto& p : planes_)
    t.Add("workplane")
        .Set("name", p->name)
        .Set("base", p->base)
        .Set("offset", p->offset)
        .Set("visible", p->visible)
        .Set("mirrored", p->mirrored);
  for (const AiWorkPoint& w : workPoints)
    t.Add("workpoint").Set("name", w.name).SetNumbers("at", {w.x, w.y, w.z});
  for (const auto& s : sketches_) {
    t.Add("sketch").Set("name", s->name).Set("plane", s->plane).Set("visible", s->visible);
    for (const ProfileCurve& c : s->curves) {
      TextRecord& r = t.Add("curve").Set("sketch", s->name);
      switch (c.kind) {
        case ProfileCurve::Kind::Line:
          r.Set("kind", "line")
              .SetNumbers("points", {c.start.x(), c.start.y(), c.end.x(), c.end.y()});
          break;
        case ProfileCurve::Kind::Arc:
          r.Set("kind", "arc")
              .SetNumbers("points", {c.centre.x(), c.centre.y(), c.start.x(), c.start.y(),
                                     c.end.x(), c.end.y()})
              .Set("clockwise", c.clockwise);
          break;
        case ProfileCurve::Kind::Circle:
          r.Set("kind", "circle").SetNumbers("points", {c.centre.x(), c.centre.y(), c.radius});
          break;
      }
    }
    for (const QPointF& p : s->points)
      t.Add("point").Set("sketch", s->name).SetNumbers("at", {p.x(), p.y()});
    for (const AiSketch::TextBox& b : s->textBoxes)
      t.Add("textbox")
          .Set("sketch", s->name)
          .SetNumbers("at", {b.at.x(), b.at.y()})
          .Set("markup", b.markup)
          .Set("text", b.text)
          .SetNumbers("look", {double(b.horizontal), double(b.vertical), b.rotation,
                               b.showBoundaries ? 1.0 : 0.0, b.lineSpacing, b.fontSize})
          .Set("color", b.color);
  }
  for (const AiExtrusion& e : extrusions) {
    const char* extent = e.extent == AiExtrusion::Extent::Distance  ? "distance"
                         : e.extent == AiExtrusion::Extent::ToPlane ? "plane"
                                                                    : "between";
    t.Add("extrusion")
        .Set("name", e.name)
        .Set("sketch", e.sketch)
        .Set("operation", e.operation)
        .Set("extent", extent)
        .Set("distance", e.distance)
        .Set("direction", e.direction)
        .Set("to", e.toPlane)
        .Set("from", e.fromPlane)
        .Set("health", e.health)
        .Set("id", e.id)
        .Set("style", e.renderStyle);
  }
  int viewCount = 0;
  for (int i = 0; i < occurrences.size(); ++i) {
    const AiOccurrence& o = occurrences[i];
    t.Add("occurrence")
        .Set("name", o.name)
        .Set("file", o.file)
        .Set("grounded", o.grounded)
        .SetNumbers("matrix", QVector<double>(o.matrix.begin(), o.matrix.end()));
    WriteAttributes(t, QStringLiteral("occurrence:%1").arg(i), *o.attributes);
  }
  for (const AiSheet& s : sheets) {
    t.Add("sheet")
        .Set("name", s.name)
        .Set("size", s.size)
        .Set("orientation", s.orientation)
        .Set("width", s.width)
        .Set("height", s.height);
    for (const AiDrawingView& v : s.views) {
      const QString owner = QStringLiteral("view:%1").arg(viewCount++);
      t.Add("view")
          .Set("sheet", s.name)
          .Set("kind", v.kind)
          .Set("model", v.model)
          .Set("scale", v.scale)
          .SetNumbers("at", {v.at.x(), v.at.y()})
          .SetNumbers("size", {v.width, v.height});
      if (v.attributes) WriteAttributes(t, owner, *v.attributes);
      for (const AiViewSketch& k : v.sketches) {
        t.Add("viewsketch").Set("view", owner).Set("name", k.name);
        for (const AiViewTextBox& b : k.textBoxes)
          t.Add("viewtextbox")
              .Set("view", owner)
              .Set("sketch", k.name)
              .SetNumbers("box", {b.origin.x(), b.origin.y(), b.width, b.height})
              .Set("text", b.text)
              .Set("horizontal", b.horizontal)
              .Set("vertical", b.vertical);
      }
    }
  }
  for (const QString& d : derived) t.Add("derived").Set("file", d);
  if (!importedFrom.isEmpty()) t.Add("import").Set("file", importedFrom);
  WriteFeatureRecords(*this, t);
  if (thumbnail) t.Add("thumbnail").Set("png", QString::fromLatin1(thumbnail->toBase64()));
  return t;
}

AiDrawingView* AiDocument::ViewByOrdinal(const QString& owner) {
  bool ok = false;
  int n = owner.section(':', 1).toInt(&ok);
  if (!ok || n < 0) return nullptr;
  for (AiSheet& s : sheets) {
    if (n < s.views.size()) return &s.views[n];
    n -= int(s.views.size());
  }
  return nullptr;
}

namespace {

// A curve or a point record of a sketch, added to it.
void ReadSketchGeometry(AiSketch& s, const TextRecord& r) {
  const QString& k = r.kind;
  const QString kind = k == "curve" ? r.Text("kind") : QStringLiteral("point");
  const int need = kind == "line" ? 4 : kind == "arc" ? 6 : kind == "circle" ? 3 : 2;
  const QVector<double> n = r.Numbers(k == "curve" ? "points" : "at", need);
  if (kind == "line")
    s.curves << ProfileCurve::Line({n[0], n[1]}, {n[2], n[3]});
  else if (kind == "arc")
    s.curves << ProfileCurve::Arc({n[0], n[1]}, {n[2], n[3]}, {n[4], n[5]}, r.Flag("clockwise"));
  else if (kind == "circle")
    s.curves << ProfileCurve::Circle({n[0], n[1]}, n[2]);
  else
    s.points << QPointF(n[0], n[1]);
}

// A sketch's text box at the point its record gives.
AiSketch::TextBox ReadTextBox(const TextRecord& r, const QVector<double>& at) {
  AiSketch::TextBox box{{at[0], at[1]}, r.Text("markup"), r.Text("text")};
  if (r.Has("look")) {
    const QVector<double> look = r.Numbers("look", 6);
    box.horizontal = r.WholeIn("look", look[0], INT_MIN, INT_MAX);
    box.vertical = r.WholeIn("look", look[1], INT_MIN, INT_MAX);
    box.rotation = look[2];
    box.showBoundaries = look[3] != 0;
    box.lineSpacing = look[4];
    box.fontSize = look[5];
  }
  if (r.Has("color")) box.color = r.Integer("color");
  return box;
}

AiExtrusion ReadExtrusion(const TextRecord& r) {
  AiExtrusion e;
  e.name = r.Text("name");
  e.sketch = r.Text("sketch");
  e.operation = r.Integer("operation");
  const QString extent = r.Text("extent");
  e.extent = extent == "plane"     ? AiExtrusion::Extent::ToPlane
             : extent == "between" ? AiExtrusion::Extent::FromToPlanes
                                   : AiExtrusion::Extent::Distance;
  e.distance = r.Number("distance");
  e.direction = r.Integer("direction");
  e.toPlane = r.Text("to");
  e.fromPlane = r.Text("from");
  e.health = r.Integer("health");
  e.id = r.WholeOr("id", 0, INT_MIN, INT_MAX);
  e.renderStyle = r.Text("style");
  return e;
}

AiSheet ReadSheet(const TextRecord& r) {
  AiSheet sheet = MakeAiSheet(r.Text("name"), r.Integer("size"));
  sheet.orientation = r.WholeOr("orientation", kAiLandscape, INT_MIN, INT_MAX);
  sheet.width = r.NumberOr("width", 0);
  sheet.height = r.NumberOr("height", 0);
  return sheet;
}

// A drawing view without its attributes and identifier, which the document gives.
AiDrawingView ReadView(const TextRecord& r) {
  const QVector<double> at = r.Numbers("at", 2);
  AiDrawingView view =
      MakeAiView(r.Text("kind"), r.Text("model"), r.Number("scale"), {at[0], at[1]});
  if (r.Has("size")) {
    const QVector<double> size = r.Numbers("size", 2);
    view.width = size[0];
    view.height = size[1];
  }
  return view;
}

AiViewTextBox ReadViewTextBox(const TextRecord& r, const QVector<double>& box) {
  AiViewTextBox b;
  b.origin = {box[0], box[1]};
  b.width = box[2];
  b.height = box[3];
  b.text = r.Text("text");
  b.horizontal = r.Integer("horizontal");
  b.vertical = r.Integer("vertical");
  return b;
}

}  // namespace

void AiDocument::LoadText(const TextDocument& text) {
  const auto docs = text.OfKind("document");
  if (docs.isEmpty() || docs.front()->Integer("type") != type_)
    throw TextDocumentError("document type");
  planes_.clear();
  sketches_.clear();
  planeNames_.clear();
  sketchNames_.clear();
  bool extrudedInFile = false;
  for (const TextRecord& r : text.records) {
    const QString& k = r.kind;
    if (k == "property") {
      properties[Key(r.Integer("set"), r.Integer("index"))] = r.Text("value");
    } else if (k == "attribute" || k == "attributeset") {
      const QString owner = r.Text("owner");
      if (owner == "document") {
        ReadAttribute(*attributes_, r);
      } else if (owner.startsWith("view:")) {
        AiDrawingView* v = ViewByOrdinal(owner);
        if (!v) throw TextDocumentError("attribute owner");
        ReadAttribute(*v->attributes, r);
      } else {
        const int i = owner.section(':', 1).toInt();
        if (!owner.startsWith("occurrence:") || i < 0 || i >= occurrences.size())
          throw TextDocumentError("attribute owner");
        ReadAttribute(*occurrences[i].attributes, r);
      }
    } else if (k == "renderstyle") {
      renderStyles[r.Text("name")] = r.Integer("color");
    } else if (k == "workplane") {
      AiWorkPlane* p = AddPlane(std::make_unique<AiWorkPlane>(this, r.Text("name")));
      p->base = r.Text("base");
      p->offset = r.Number("offset");
      p->visible = r.Flag("visible");
      p->mirrored = r.FlagOr("mirrored", false);
    } else if (k == "workpoint") {
      const QVector<double> at = r.Numbers("at", 3);
      workPoints << AiWorkPoint{r.Text("name"), at[0], at[1], at[2]};
    } else if (k == "sketch") {
      AiSketch* sketch = AddSketch(std::make_unique<AiSketch>(this, r.Text("name")));
      sketch->plane = r.Text("plane");
      sketch->visible = r.Flag("visible");
    } else if (k == "curve" || k == "point") {
      AiSketch* s = FindSketch(r.Text("sketch"));
      if (!s) throw TextDocumentError("sketch");
      ReadSketchGeometry(*s, r);
    } else if (k == "textbox") {
      AiSketch* s = FindSketch(r.Text("sketch"));
      const QVector<double> at = r.Numbers("at", 2);
      if (!s) throw TextDocumentError("textbox");
      s->textBoxes << ReadTextBox(r, at);
    } else if (k == "extrusion") {
      extrusions << ReadExtrusion(r);
      // The sketch may come later in a file written by hand: every sketch counts as extruded.
      extrudedInFile = true;
    } else if (k == "occurrence") {
      AiOccurrence o;
      o.name = r.Text("name");
      o.file = r.Text("file");
      o.grounded = r.Flag("grounded");
      const QVector<double> m = r.Numbers("matrix", 12);
      std::copy(m.begin(), m.end(), o.matrix.begin());
      o.attributes = std::make_shared<AiAttributeSets>(app_);
      o.id = app_->NextObjectId();
      occurrences << o;
    } else if (k == "sheet") {
      sheets << ReadSheet(r);
    } else if (k == "view") {
      auto sheet = std::find_if(sheets.begin(), sheets.end(),
                                [&](const AiSheet& s) { return s.name == r.Text("sheet"); });
      if (sheet == sheets.end()) throw TextDocumentError("sheet");
      AiDrawingView view = ReadView(r);
      view.attributes = std::make_shared<AiAttributeSets>(app_);
      view.id = app_->NextObjectId();
      sheet->views << view;
    } else if (k == "viewsketch" || k == "viewtextbox") {
      AiDrawingView* v = ViewByOrdinal(r.Text("view"));
      if (!v) throw TextDocumentError("view sketch");
      if (k == "viewsketch") {
        AiViewSketch sketch;
        sketch.name = r.Text("name");
        v->sketches << sketch;
      } else {
        auto sketch =
            std::find_if(v->sketches.begin(), v->sketches.end(),
                         [&](const AiViewSketch& s) { return s.name == r.Text("sketch"); });
        const QVector<double> box = r.Numbers("box", 4);
        if (sketch == v->sketches.end()) throw TextDocumentError("text box");
        sketch->textBoxes << ReadViewTextBox(r, box);
      }
    } else if (k == "derived") {
      derived << r.Text("file");
    } else if (k == "import") {
      // A STEP file gone since keeps its record, without a body.
      importedFrom = r.Text("file");
      const std::optional<TopViewScene> body = StepTopView(importedFrom);
      importedBody = body ? body->areas : QVector<TopViewArea>();
    } else if (k == "thumbnail") {
      thumbnail = QByteArray::fromBase64(r.Text("png").toLatin1());
    } else {
      ReadFeatureRecord(*this, r);
    }
  }
  if (extrudedInFile)
    for (const auto& sketch : sketches_) sketch->extruded = true;
  for (const auto& plane : planes_) plane->referred = true;
  if (type_ != AiValue::kDrawingDocument && planes_.size() < 3)
    throw TextDocumentError("standard planes");
}

void AiDocument::MarkSaved() { savedBytes_ = FormatTextDocument(ToText()); }

bool AiDocument::IsUnsaved() const {
  return path_.isEmpty() || savedBytes_ != FormatTextDocument(ToText());
}

// ---------------------------------------------------------------------------------------------
// Camera

void AiCamera::SetViewOrientationType(int o) {
  app_->Must("Camera.ViewOrientationType", {QString::number(o)});
  orientation = o;
  fitted = false;
}

void AiCamera::Fit() {
  app_->Must("Camera.Fit");
  fitted = true;
}

void AiCamera::Apply() {
  app_->Must("Camera.Apply");
  applied = orientation;
  appliedTo = app_->active();
}

// ---------------------------------------------------------------------------------------------
// The application

AiApplication::AiApplication(QString dataFolder, int major)
    : majorVersion(major), dataFolder_(std::move(dataFolder)) {
  if (dataFolder_.isEmpty())
    dataFolder_ = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  dataFolder_ = QDir::cleanPath(dataFolder_);
  // Inventor ships its templates: the templates folder holds the "Standard" ones.
  templatesFolder = QDir(dataFolder_).filePath("Inventor/Templates") + '/';
  QDir().mkpath(templatesFolder);
  for (int type : {AiValue::kPartDocument, AiValue::kAssemblyDocument, AiValue::kDrawingDocument}) {
    const QString path = templatesFolder + "Standard" + AiDocumentExtension(type);
    if (QFileInfo::exists(path)) continue;
    AiDocument doc(this, type);
    doc.MakeStandardPlanes();
    WriteTextDocument(path, doc.ToText());
  }
}

AiApplication::~AiApplication() = default;

bool AiApplication::Call(const QString& name, const QStringList& args) {
  journal.Record(name, args);
  return failures.Fails(name);
}

void AiApplication::Must(const QString& name, const QStringList& args) {
  if (Call(name, args)) throw AutomationError();
}

void AiApplication::SetVisible(bool v) {
  Must("Application.Visible", {v ? "1" : "0"});
  visible_ = v;
}

void AiApplication::SetWindowState(int state) {
  Must("Application.WindowState", {QString::number(state)});
  windowState_ = state;
}

int AiApplication::SoftwareVersionMajor() {
  Must("SoftwareVersion.Major");
  return majorVersion;
}

IAiDocuments* AiApplication::Documents() { return Call("Application.Documents") ? nullptr : this; }

IAiTransientGeometry* AiApplication::TransientGeometry() {
  return Call("Application.TransientGeometry") ? nullptr : &geometry_;
}

IAiCamera* AiCamera::Camera() { return app_->Call("View.Camera") ? nullptr : this; }

IAiDocument* AiApplication::ActiveDocument() {
  if (Call("Application.ActiveDocument")) return nullptr;
  return active_;
}

IAiView* AiApplication::ActiveView() {
  if (Call("Application.ActiveView")) return nullptr;
  return active_ ? &camera_ : nullptr;
}

QString AiApplication::TemplatesPath() {
  Must("FileOptions.TemplatesPath");
  return templatesFolder;
}

QString AiApplication::GetTemplateFile(int type) {
  Must("FileManager.GetTemplateFile", {QString::number(type)});
  const QString ext = AiDocumentExtension(type);
  if (ext.isEmpty()) Refuse(QStringLiteral("Неверный тип документа"));
  // Inventor's own default lies outside the templates folder the user may change.
  const QString folder = QDir(dataFolder_).filePath("Inventor/Default");
  QDir().mkpath(folder);
  const QString path = folder + "/Default" + ext;
  if (!QFileInfo::exists(path)) {
    AiDocument doc(this, type);
    doc.MakeStandardPlanes();
    if (!WriteTextDocument(path, doc.ToText())) Refuse(QStringLiteral("Шаблон не записан"));
  }
  return path;
}

void AiApplication::ExecuteCommand(const QString& name) {
  Must("ControlDefinition.Execute", {name});
  if (name != QLatin1String("AppRefreshCmd")) Refuse(QStringLiteral("Команда не найдена: ") + name);
  commands << name;
  // The refresh reads the active document's references again from its file: a reference the
  // file now names otherwise than when the document was last saved or read is changed in the
  // document, whatever else the document holds that is not saved yet.
  if (active_ && !active_->path_.isEmpty()) {
    const auto text = ReadTextDocument(active_->path_, kFormat);
    const auto before = ParseTextDocument(active_->savedBytes_, kFormat);
    if (!text || !before) return;
    const QStringList was = ReferenceTexts(*before);
    const QStringList now = ReferenceTexts(*text);
    QHash<QString, QString> moved;
    for (int i = 0; i < std::min(was.size(), now.size()); ++i)
      if (!SamePath(was[i], now[i]))
        moved.insert(HeldFileKey(Resolved(was[i], active_->path_)).toLower(), now[i]);
    const auto follow = [&](QString& reference) {
      const QString key = HeldFileKey(Resolved(reference, active_->path_)).toLower();
      if (moved.contains(key)) reference = moved.value(key);
    };
    for (AiOccurrence& o : active_->occurrences) follow(o.file);
    for (AiSheet& sheet : active_->sheets)
      for (AiDrawingView& v : sheet.views) follow(v.model);
    for (QString& d : active_->derived) follow(d);
    active_->layout_ = text->layout;
    active_->savedBytes_ = FormatTextDocument(*text);
  }
}

int AiApplication::Count() {
  Must("Documents.Count");
  return int(documents_.size());
}

IAiDocument* AiApplication::Item(int index) {
  if (Call("Documents.Item", {QString::number(index)})) return nullptr;
  if (index < 1 || index > int(documents_.size())) Refuse(QStringLiteral("Неверный индекс"));
  return documents_[size_t(index - 1)].get();
}

QString AiApplication::NextTitle(int type) {
  const int n = ++untitled_[size_t(TypeIndex(type))];
  const QString stem = type == AiValue::kPartDocument       ? QStringLiteral("Деталь")
                       : type == AiValue::kAssemblyDocument ? QStringLiteral("Сборка")
                                                            : QStringLiteral("Чертеж");
  return stem + QString::number(n);
}

IAiDocument* AiApplication::Add(int type, const QString& templateFile, bool visible) {
  if (Call("Documents.Add", {QString::number(type), templateFile, visible ? "1" : "0"}))
    return nullptr;
  if (AiDocumentExtension(type).isEmpty()) Refuse(QStringLiteral("Неверный тип документа"));
  QString file = templateFile.isEmpty() ? GetTemplateFile(type) : templateFile;
  if (AiFileType(file) != type) Refuse(QStringLiteral("Неверный шаблон: ") + file);
  const auto text = ReadTextDocument(Clean(file), kFormat);
  if (!text) Refuse(QStringLiteral("Не удается открыть шаблон: ") + file);
  auto doc = std::make_unique<AiDocument>(this, type);
  try {
    doc->LoadText(*text);
  } catch (const TextDocumentError&) {
    Refuse(QStringLiteral("Не удается открыть шаблон: ") + file);
  }
  doc->title_ = NextTitle(type);
  // A new drawing has a sheet to draw on.
  if (type == AiValue::kDrawingDocument && doc->sheets.isEmpty())
    doc->sheets << MakeAiSheet(QStringLiteral("Лист:1"), 9996);
  documents_.push_back(std::move(doc));
  active_ = documents_.back().get();
  return active_;
}

IAiDocument* AiApplication::Open(const QString& path, bool visible) {
  if (Call("Documents.Open", {path, visible ? "1" : "0"})) return nullptr;
  if (AiDocument* open = Holder(path)) {
    active_ = open;
    return open;
  }
  if (IsStepFile(path)) {
    const QString file = Clean(path);
    const std::optional<TopViewScene> body = StepTopView(file);
    if (!body) RefuseFile(path, QString());
    auto doc = std::make_unique<AiDocument>(this, AiValue::kPartDocument);
    doc->MakeStandardPlanes();
    doc->title_ = QFileInfo(file).completeBaseName();
    doc->importedFrom = file;
    doc->importedBody = body->areas;
    documents_.push_back(std::move(doc));
    active_ = documents_.back().get();
    return active_;
  }
  const int type = AiFileType(path);
  QString why;
  const auto text = type ? ReadTextDocument(Clean(path), kFormat, &why) : std::nullopt;
  if (!text) RefuseFile(path, type ? why : QString());
  auto doc = std::make_unique<AiDocument>(this, type);
  try {
    doc->LoadText(*text);
  } catch (const TextDocumentError& e) {
    RefuseFile(path, FileErrorText(Clean(path), e));
  }
  doc->layout_ = text->layout;
  doc->SetPath(path);
  doc->savedBytes_ = FormatTextDocument(doc->ToText());
  documents_.push_back(std::move(doc));
  active_ = documents_.back().get();
  return active_;
}

QVector<AiDocument*> AiApplication::OpenDocuments() const {
  QVector<AiDocument*> out;
  for (const auto& d : documents_) out << d.get();
  return out;
}

AiDocument* AiApplication::Holder(const QString& path, const AiDocument* except) const {
  for (const auto& d : documents_)
    if (d.get() != except && SamePath(d->path_, path)) return d.get();
  return nullptr;
}

void AiApplication::CloseDocument(AiDocument* doc) {
  auto it = std::find_if(documents_.begin(), documents_.end(),
                         [&](const auto& d) { return d.get() == doc; });
  if (it == documents_.end()) return;
  if (doc->holdsFile_) ::ReleaseFile(doc->path_);
  doc->holdsFile_ = false;
  doc->closed_ = true;
  closed_.push_back(std::move(*it));
  documents_.erase(it);
  if (active_ == doc) active_ = documents_.empty() ? nullptr : documents_.back().get();
}

void AiApplication::AtJobStart() {
  jobStart_.emplace();
  for (const auto& d : documents_)
    if (d->WritesOwnFile()) jobStart_->insert(d.get(), qHash(FormatTextDocument(d->ToText())));
}

void AiApplication::AtJobEnd() {
  // What was open when the job started and holds what it held then stays as it is.
  const auto start = std::exchange(jobStart_, std::nullopt);
  for (const auto& d : documents_) {
    if (!d->WritesOwnFile()) continue;
    QByteArray bytes = FormatTextDocument(d->ToText());
    if (start) {
      const auto it = start->constFind(d.get());
      if (it != start->cend() && it.value() == qHash(bytes)) continue;
    }
    d->WriteOwnFile(std::move(bytes));
  }
}

QVector<EndWrite> AiApplication::UnsavedAtProgramEnd() {
  QVector<EndWrite> writes;
  for (const auto& d : documents_) {
    if (!d->IsUnsaved()) continue;
    AiDocument* doc = d.get();
    writes.push_back({doc->title_, [this, doc] { WriteAtProgramEnd(doc); }});
  }
  return writes;
}

void AiApplication::WriteAtProgramEnd(AiDocument* d) {
  if (!d->path_.isEmpty()) {
    try {
      d->WriteTo(d->path_);
      return;
    } catch (const std::exception&) {
    }
  }
  // A drawing goes beside the model its first view shows.
  QString folder = UnsavedDocumentsFolder(dataFolder_, "Inventor");
  for (const AiSheet& sheet : d->sheets) {
    if (sheet.views.isEmpty()) continue;
    const QFileInfo model(Resolved(sheet.views.front().model, d->path_));
    if (!model.filePath().isEmpty() && model.dir().exists()) folder = model.absolutePath();
    break;
  }
  QDir().mkpath(folder);
  WriteTextDocument(FreeFilePathForTitle(folder, d->title_, AiDocumentExtension(d->type_)),
                    d->ToText());
}

void AiApplication::AtProgramEnd() {
  while (!documents_.empty()) CloseDocument(documents_.front().get());
}

// ---------------------------------------------------------------------------------------------
// The Apprentice server

QString AiApprenticeDocument::PropertyValue(int set, int index) {
  for (const TextRecord* r : text_.OfKind("property"))
    if (r->Text("set") == QString::number(set) && r->Text("index") == QString::number(index))
      return r->Text("value");
  // Inventor files carry their standard properties, empty until written.
  if (set >= 1 && set <= 4) return QString();
  Refuse(QStringLiteral("Свойство не найдено"));
}

void AiApprenticeDocument::SetPropertyValue(int set, int index, const QString& value) {
  for (TextRecord& r : text_.records)
    if (r.kind == "property" && r.Text("set") == QString::number(set) &&
        r.Text("index") == QString::number(index)) {
      r.Set("value", value);
      return;
    }
  // New records go right after the document record, where the application writes them.
  TextRecord r("property");
  r.Set("set", QString::number(set)).Set("index", QString::number(index)).Set("value", value);
  text_.records.insert(1, r);
}

void AiApprenticeDocument::FlushToFile() {
  QString error;
  if (!WriteOverHolds(path_, text_, &error)) Refuse(error);
  if (owner_) owner_->FileWritten(path_, text_);
}

std::optional<QByteArray> AiApprenticeDocument::Thumbnail() {
  const auto t = text_.OfKind("thumbnail");
  if (t.isEmpty()) return std::nullopt;
  return QByteArray::fromBase64(t.front()->Text("png").toLatin1());
}

namespace {
// Records holding a referenced file and the field holding it.
QVector<std::pair<TextRecord*, QString>> ReferenceFields(TextDocument& t) {
  QVector<std::pair<TextRecord*, QString>> out;
  for (TextRecord& r : t.records) {
    if (r.kind == "occurrence" || r.kind == "derived")
      out << std::make_pair(&r, QStringLiteral("file"));
    if (r.kind == "view") out << std::make_pair(&r, QStringLiteral("model"));
  }
  return out;
}
}  // namespace

int AiApprenticeDocument::ReferenceCount() {
  QStringList refs;
  for (const auto& [r, field] : ReferenceFields(text_)) {
    const QString f = Resolved(r->Text(field), path_);
    if (std::none_of(refs.begin(), refs.end(), [&](const QString& x) { return SamePath(x, f); }))
      refs << f;
  }
  return int(refs.size());
}

QString AiApprenticeDocument::ReferenceFullFileName(int index) {
  QStringList refs;
  for (const auto& [r, field] : ReferenceFields(text_)) {
    const QString f = Resolved(r->Text(field), path_);
    if (std::none_of(refs.begin(), refs.end(), [&](const QString& x) { return SamePath(x, f); }))
      refs << f;
  }
  if (index < 1 || index > refs.size()) Refuse(QStringLiteral("Неверный индекс"));
  return refs[index - 1];
}

void AiApprenticeDocument::ReplaceReference(int index, const QString& path) {
  const QString old = ReferenceFullFileName(index);
  if (!QFileInfo::exists(Clean(path))) Refuse(QStringLiteral("Файл не найден: ") + path);
  for (const auto& [r, field] : ReferenceFields(text_))
    if (SamePath(Resolved(r->Text(field), path_), old)) r->Set(field, Clean(path));
}

IAiApprenticeDocument* AiApprenticeServer::Open(const QString& path) {
  if (owner_->ApprenticeCall("Apprentice.Open", {path}) || closed)
    Refuse(QStringLiteral("Не удается открыть файл: ") + path);
  QString why;
  const auto text = AiFileType(path) ? ReadTextDocument(Clean(path), kFormat, &why) : std::nullopt;
  if (!text) RefuseFile(path, AiFileType(path) ? why : QString());
  docs_.push_back(std::make_unique<AiApprenticeDocument>(Clean(path), *text));
  docs_.back()->owner_ = owner_;
  return docs_.back().get();
}

void AiApprenticeServer::SaveDocumentAs(IAiApprenticeDocument* doc, const QString& path) {
  if (owner_->ApprenticeCall("Apprentice.SaveAs", {path}) || closed)
    Refuse(QStringLiteral("Не удается сохранить файл: ") + path);
  auto* d = dynamic_cast<AiApprenticeDocument*>(doc);
  if (!d) Refuse(QStringLiteral("Нет документа"));
  QString error;
  if (!WriteOverHolds(Clean(path), d->text_, &error)) Refuse(error);
  d->path_ = Clean(path);
  owner_->FileWritten(d->path_, d->text_);
}

void AiApprenticeServer::Close() {
  owner_->ApprenticeCall("Apprentice.Close");
  if (!closed) --owner_->serversOpen;
  closed = true;
}

// ---------------------------------------------------------------------------------------------
// The automation classes

AiStandInClasses::AiStandInClasses(QString dataFolder, int major)
    : majorVersion(major), dataFolder_(std::move(dataFolder)) {}

AiApplication* AiStandInClasses::Start() {
  if (running_) return running_.get();
  running_ = std::make_shared<AiApplication>(dataFolder_, majorVersion);
  StandInLifetime::Hold(running_);
  return running_.get();
}

IAiApplication* AiStandInClasses::GetObject() {
  if (!running_) throw AutomationError("Autodesk Inventor не запущен");
  return running_.get();
}

IAiApplication* AiStandInClasses::CreateObject() {
  if (refuseStart) throw AutomationError("Autodesk Inventor не удалось запустить");
  // A new instance starts hidden; the caller shows it.
  return Start();
}

void AiStandInClasses::FileWritten(const QString& path, const TextDocument& text) {
  if (!running_) return;
  if (AiDocument* doc = running_->Holder(path)) {
    // The file's properties are the document's: an open document shows them at once (its
    // references wait for a refresh).
    const bool saved = !doc->IsUnsaved();
    doc->properties.clear();
    for (const TextRecord* r : text.OfKind("property"))
      doc->properties[Key(r->Integer("set"), r->Integer("index"))] = r->Text("value");
    if (saved) doc->MarkSaved();
  }
}

bool AiStandInClasses::ApprenticeCall(const QString& name, const QStringList& args) {
  apprenticeJournal.Record(name, args);
  return apprenticeFailures.Fails(name);
}

IAiApprenticeServer* AiStandInClasses::CreateServer() {
  if (ApprenticeCall("Apprentice.Create")) throw AutomationError("Apprentice не создан");
  servers_.push_back(std::make_unique<AiApprenticeServer>(this));
  ++serversMade;
  ++serversOpen;
  return servers_.back().get();
}
