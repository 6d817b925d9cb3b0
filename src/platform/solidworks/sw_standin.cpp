#include "platform/solidworks/sw_standin.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>

#include "platform/cad_standin/mesh_top_view.h"
#include "platform/cad_standin/sketch_chains.h"
#include "platform/held_files.h"
#include "platform/operation_poll.h"
#include "platform/platform.h"
#include "platform/save_dialog_place.h"

namespace {

const char kFormat[] = "solidworks";

// Picks of a sketch contour find the outline within this distance (metres), larger than the
// circle of 2 µm the link walks around its pick point.
constexpr double kContourPick = 5e-6;
// Sketch ends closer than this meet (metres).
constexpr double kSketchTolerance = 1e-8;
// Heights closer than this are one (metres).
constexpr double kFaceTolerance = 1e-7;

bool SamePath(const QString& a, const QString& b) {
  return !a.isEmpty() && !b.isEmpty() &&
         HeldFileKey(a).compare(HeldFileKey(b), Qt::CaseInsensitive) == 0;
}

QString FileExtension(int type) {
  switch (type) {
    case SwDocType::Part:
      return QStringLiteral(".sldprt");
    case SwDocType::Assembly:
      return QStringLiteral(".sldasm");
    case SwDocType::Drawing:
      return QStringLiteral(".slddrw");
    default:
      return QString();
  }
}

QString KindText(SwFeatureKind k) {
  switch (k) {
    case SwFeatureKind::Plane:
      return QStringLiteral("plane");
    case SwFeatureKind::Origin:
      return QStringLiteral("origin");
    case SwFeatureKind::Sketch:
      return QStringLiteral("sketch");
    case SwFeatureKind::Extrusion:
      return QStringLiteral("extrusion");
    case SwFeatureKind::Folder:
      return QStringLiteral("folder");
    case SwFeatureKind::Mate:
      return QStringLiteral("mate");
    case SwFeatureKind::Block:
      return QStringLiteral("block");
  }
  return QString();
}

QString StandardText(SwPlane::Standard s) {
  switch (s) {
    case SwPlane::Standard::Front:
      return QStringLiteral("front");
    case SwPlane::Standard::Top:
      return QStringLiteral("top");
    case SwPlane::Standard::Right:
      return QStringLiteral("right");
    case SwPlane::Standard::None:
      break;
  }
  return QString();
}

SwPlane::Standard StandardFromText(const QString& t) {
  if (t == "front") return SwPlane::Standard::Front;
  if (t == "top") return SwPlane::Standard::Top;
  if (t == "right") return SwPlane::Standard::Right;
  if (t.isEmpty()) return SwPlane::Standard::None;
  throw TextDocumentError("unknown standard plane " + t.toStdString());
}

QVector<double> ToNumbers(const QVector<int>& v) {
  QVector<double> out;
  for (int i : v) out << i;
  return out;
}

QStringList Lines(const QString& text) { return text.isEmpty() ? QStringList() : text.split('\n'); }

QString Num(double v) { return QString::number(v, 'g', 12); }

}  // namespace

int SwFileType(const QString& path) {
  const QString p = path.toLower();
  if (p.endsWith(".sldprt") || p.endsWith(".prtdot")) return SwDocType::Part;
  if (p.endsWith(".sldasm") || p.endsWith(".asmdot")) return SwDocType::Assembly;
  if (p.endsWith(".slddrw") || p.endsWith(".drwdot")) return SwDocType::Drawing;
  return SwDocType::None;
}

// ---------------------------------------------------------------------------------------------
// Features

QString SwFeature::Name() {
  doc_->app()->Call("Feature.Name", {name_});
  return name_;
}

void SwFeature::SetName(const QString& name) {
  if (doc_->app()->Call("Feature.SetName", {name_, name})) return;
  if (deleted) throw AutomationError("Элемент удален: " + name_.toStdString());
  if (name.trimmed().isEmpty() || !doc_->IsNameFree(name, this))
    throw AutomationError("Имя занято или пусто: " + name.toStdString());
  doc_->Rename(this, name);
}

double SwPlane::Z() const {
  if (standard != Standard::None) return 0;
  const SwPlane* b = doc_->FindPlane(base);
  const double baseZ = b && b != this ? b->Z() : 0;
  return baseZ + (flip ? -offset : offset);
}

bool SwPlane::Mirrored() const { return false; }

Profiles SwSketch::FindProfiles(OperationPoll* poll) const {
  QVector<ProfileCurve> curves;
  for (const SwSketchSegment& s : segments)
    if (!s.construction) curves << s.curve;
  // A text bounds its own region.
  for (const SwSketchText& t : texts) {
    const QVector<QPointF> box = t.Region();
    for (qsizetype i = 0; i < box.size(); ++i)
      curves << ProfileCurve::Line(box[i], box[(i + 1) % box.size()]);
  }
  return ::FindProfiles(curves, kSketchTolerance, false, poll);
}

double SwSketch::Z() const {
  if (plane.isEmpty()) return faceZ;
  const SwPlane* p = doc_->FindPlane(plane);
  return p ? p->Z() : 0;
}

bool SwSketch::Mirrored() const {
  const SwPlane* p = plane.isEmpty() ? nullptr : doc_->FindPlane(plane);
  return p && p->Mirrored();
}

QPointF SwSketch::ToModel(QPointF p) const { return Mirrored() ? QPointF(-p.x(), p.y()) : p; }
QPointF SwSketch::FromModel(QPointF p) const { return ToModel(p); }

// ---------------------------------------------------------------------------------------------
// Documents

SwDocument::SwDocument(SwApplication* app, int type) : app_(app), type_(type) {}

SwDocument::~SwDocument() {
  if (holdsFile_) ::ReleaseFile(path_);
}

QString SwDocument::language() const {
  switch (app_->language()) {
    case SwLanguage::Russian:
      return QStringLiteral("ru");
    case SwLanguage::EnglishShort:
      return QStringLiteral("en-short");
    case SwLanguage::English:
      return QStringLiteral("en");
  }
  return QString();
}

void SwDocument::MakeStandardFeatures() {
  if (type_ == SwDocType::Drawing) {
    SwSheet sheet;
    sheet.name = app_->language() == SwLanguage::Russian ? QStringLiteral("Лист1")
                                                         : QStringLiteral("Sheet1");
    sheets << sheet;
    return;
  }
  struct Names {
    const char* front;
    const char* top;
    const char* right;
    const char* origin;
  };
  Names n{"Спереди", "Сверху", "Справа", "Исходная точка"};
  if (app_->language() == SwLanguage::EnglishShort) n = {"Front", "Top", "Right", "Origin"};
  if (app_->language() == SwLanguage::English)
    n = {"Front Plane", "Top Plane", "Right Plane", "Origin"};
  const std::pair<const char*, SwPlane::Standard> planes[] = {{n.front, SwPlane::Standard::Front},
                                                              {n.top, SwPlane::Standard::Top},
                                                              {n.right, SwPlane::Standard::Right}};
  for (const auto& [name, which] : planes) {
    auto plane = std::make_unique<SwPlane>(this, QString::fromUtf8(name));
    plane->standard = which;
    Adopt(std::move(plane));
  }
  Adopt(std::make_unique<SwFeature>(this, SwFeatureKind::Origin, QString::fromUtf8(n.origin)));
  SwConfiguration def;
  def.name = app_->language() == SwLanguage::Russian ? QStringLiteral("По умолчанию")
                                                     : QStringLiteral("Default");
  configurations << def;
  activeConfiguration = def.name;
}

SwFeature* SwDocument::Adopt(std::unique_ptr<SwFeature> feature) {
  features_.push_back(std::move(feature));
  SwFeature* f = features_.back().get();
  byName_.insert(f->name_.toCaseFolded(), f);
  return f;
}

void SwDocument::Rename(SwFeature* feature, const QString& name) {
  const QString old = feature->name_.toCaseFolded();
  if (byName_.value(old) == feature) byName_.remove(old);
  feature->name_ = name;
  byName_.insert(name.toCaseFolded(), feature);
}

bool SwDocument::IsNameFree(const QString& name, const SwFeature* except) const {
  const SwFeature* f = byName_.value(name.toCaseFolded());
  return !f || f == except;
}

SwFeature* SwDocument::Find(const QString& name) const {
  return byName_.value(name.toCaseFolded());
}

SwPlane* SwDocument::FindPlane(const QString& name) const {
  return dynamic_cast<SwPlane*>(Find(name));
}

SwSketch* SwDocument::FindSketch(const QString& name) const {
  return dynamic_cast<SwSketch*>(Find(name));
}

SwPlane* SwDocument::StandardPlane(SwPlane::Standard which) const {
  for (const auto& f : features_)
    if (auto* p = dynamic_cast<SwPlane*>(f.get()); p && p->standard == which) return p;
  return nullptr;
}

QString SwDocument::OriginName() const {
  for (const auto& f : features_)
    if (f->kind() == SwFeatureKind::Origin) return f->name_;
  return QString();
}

bool SwDocument::Call(const QString& name, const QStringList& args) {
  return app_->Call(name, args) || closed_;
}

bool SwDocument::HasBody() const {
  return std::any_of(features_.begin(), features_.end(), [](const auto& f) {
    const auto* e = dynamic_cast<const SwExtrusion*>(f.get());
    return e && e->boss && !e->suppressed;
  });
}

QString SwDocument::GetPathName() {
  Call("GetPathName");
  return path_;
}

QString SwDocument::GetTitle() {
  Call("GetTitle");
  return title_;
}

int SwDocument::GetType() {
  Call("GetType");
  return type_;
}

void SwDocument::SetVisible(bool visible) {
  if (Call("SetVisible", {visible ? "1" : "0"})) return;
  visible_ = visible;
}

ISwModelDocExtension* SwDocument::Extension() { return Call("Extension") ? nullptr : this; }
ISwSelectionMgr* SwDocument::SelectionManager() {
  return Call("SelectionManager") ? nullptr : this;
}
ISwSketchManager* SwDocument::SketchManager() { return Call("SketchManager") ? nullptr : this; }
ISwFeatureManager* SwDocument::FeatureManager() { return Call("FeatureManager") ? nullptr : this; }

ISwModelView* SwDocument::ActiveView() {
  if (Call("ActiveView")) return nullptr;
  return &view_;
}

bool SwDocument::SetUserPreferenceToggle(int preference, bool on) {
  if (Call("SetUserPreferenceToggle", {QString::number(preference), on ? "1" : "0"})) return false;
  toggles_[preference] = on;
  return true;
}

void SwDocument::ClearSelection2(bool all) {
  if (Call("ClearSelection2", {all ? "1" : "0"})) return;
  selection_.clear();
}

ISwSketch* SwDocument::GetActiveSketch2() {
  if (Call("GetActiveSketch2")) return nullptr;
  return openSketch_;
}

bool SwDocument::Select(const SwSelected& item, bool append) {
  if (!append) selection_.clear();
  selection_.push_back(item);
  return true;
}

bool SwDocument::SelectFace(double x, double y, double z, int mark, bool append) {
  // A face of a boss lies in the plane of its top or its bottom.
  const TopViewScene scene = TopView();
  for (const auto& f : features_) {
    auto* e = dynamic_cast<SwExtrusion*>(f.get());
    if (!e || !e->boss || e->suppressed) continue;
    for (const TopViewArea& area : scene.areas) {
      if (area.name != e->name_) continue;
      if (std::abs(area.top / 1000 - z) > kFaceTolerance &&
          std::abs(area.bottom / 1000 - z) > kFaceTolerance)
        continue;
      bool inside = false;
      for (const QVector<QPointF>& o : area.outlines)
        inside = inside != PolygonContains(o, QPointF(x * 1000, y * 1000));
      if (!inside) continue;
      SwSelected s;
      s.type = QStringLiteral("FACE");
      s.feature = e;
      s.at = QPointF(x, y);
      s.z = z;
      s.mark = mark;
      return Select(s, append);
    }
  }
  return false;
}

bool SwDocument::SelectByID2(const QString& name, const QString& type, double x, double y, double z,
                             bool append, int mark, ISwCallout*, int) {
  if (Call("SelectByID2",
           {name, type, Num(x), Num(y), Num(z), append ? "1" : "0", QString::number(mark)}))
    return false;
  const QString t = type.toUpper();
  if (bool selected = false; SelectAssemblyItem(name, t, append, mark, selected)) return selected;
  SwSelected item;
  item.type = t;
  item.mark = mark;
  item.at = QPointF(x, y);
  item.z = z;
  if (t == "FACE") return SelectFace(x, y, z, mark, append);
  if (t == "DRAWINGVIEW" || t == "SHEET") return SelectDrawingItem(t, name, 0, append, mark);
  if (t == "PLANE") {
    item.feature = FindPlane(name);
  } else if (t == "SKETCH") {
    item.feature = FindSketch(name);
  } else if (t == "EXTSKETCHPOINT") {
    // The origin's point: "Point1@" and the origin's name.
    const QString origin = OriginName();
    if (!origin.isEmpty() && name.compare("Point1@" + origin, Qt::CaseInsensitive) == 0)
      item.feature = Find(origin);
  } else if (t == "SKETCHREGION" || t == "SKETCHCONTOUR") {
    SwSketch* sketch = FindSketch(name);
    if (!sketch) return false;
    // A stop of the job leaves nothing selected.
    OperationPoll poll(Platform().links.busyPoll);
    const Profiles profiles = sketch->FindProfiles(&poll);
    const QPointF p = sketch->FromModel(QPointF(x, y));
    item.index = t == "SKETCHREGION" ? profiles.RegionAt(p) : profiles.LoopThrough(p, kContourPick);
    if (item.index < 0) return false;
    item.feature = sketch;
  } else if (t == "BODYFEATURE" || t == "FOLDER" || t == "MATE" || t == "BLOCKDEF") {
    item.feature = Find(name);
  }
  if (!item.feature) return false;
  return Select(item, append);
}

ISwObject* SwDocument::GetSelectedObject5(int index) {
  if (Call("GetSelectedObject5", {QString::number(index)})) return nullptr;
  if (index < 1 || index > selection_.size()) return nullptr;
  const SwSelected& s = selection_[index - 1];
  if (s.type == "SKETCHREGION" || s.type == "SKETCHCONTOUR" || s.type == "FACE") return nullptr;
  if (s.type == "DRAWINGVIEW" || s.type == "SHEET") return ViewObject(s.entity, s.type == "SHEET");
  return s.feature;
}

void SwDocument::InsertSketch(bool updateEditRebuild) {
  if (Call("InsertSketch", {updateEditRebuild ? "1" : "0"})) return;
  if (openSketch_) {
    openSketch_ = nullptr;
    return;
  }
  if (selection_.isEmpty()) return;
  const SwSelected& on = selection_.front();
  auto* plane = dynamic_cast<SwPlane*>(on.feature);
  const bool onFace = on.type == "FACE";
  // A sketch needs a plane parallel to the front one or a face.
  if (!onFace && (!plane || plane->standard == SwPlane::Standard::Top ||
                  plane->standard == SwPlane::Standard::Right))
    return;
  const QString word =
      app_->language() == SwLanguage::Russian ? QStringLiteral("Эскиз") : QStringLiteral("Sketch");
  QString name;
  do {
    name = word + QString::number(++sketchesMade_);
  } while (!IsNameFree(name));
  auto sketch = std::make_unique<SwSketch>(this, name);
  if (onFace)
    sketch->faceZ = on.z;
  else
    sketch->plane = plane->name_;
  openSketch_ = static_cast<SwSketch*>(Adopt(std::move(sketch)));
  selection_.clear();
}

ISwRefPlane* SwDocument::CreatePlaneAtOffset3(double offset, bool flip, bool lastFlag) {
  if (Call("CreatePlaneAtOffset3", {Num(offset), flip ? "1" : "0", lastFlag ? "1" : "0"}))
    return nullptr;
  if (selection_.isEmpty() || selection_.front().type != "PLANE") return nullptr;
  auto* base = dynamic_cast<SwPlane*>(selection_.front().feature);
  if (!base || base->standard == SwPlane::Standard::Top ||
      base->standard == SwPlane::Standard::Right)
    return nullptr;
  const QString word = app_->language() == SwLanguage::Russian ? QStringLiteral("Плоскость")
                                                               : QStringLiteral("Plane");
  QString name;
  do {
    name = word + QString::number(++planesMade_);
  } while (!IsNameFree(name));
  auto plane = std::make_unique<SwPlane>(this, name);
  plane->base = base->name_;
  plane->offset = offset;
  plane->flip = flip;
  selection_.clear();
  return static_cast<SwPlane*>(Adopt(std::move(plane)));
}

bool SwDocument::SelectedFeatureProperties(int color, double, double, double, double, double,
                                           double, bool usePartProperties, bool suppressed,
                                           const QString& name) {
  if (Call("SelectedFeatureProperties", {QString::number(color), name})) return false;
  if (selection_.isEmpty() || !selection_.front().feature) return false;
  SwFeature* f = selection_.front().feature;
  if (name.trimmed().isEmpty() || !IsNameFree(name, f)) return false;
  Rename(f, name);
  f->suppressed = suppressed;
  if (!usePartProperties) f->color = color;
  return true;
}

void SwDocument::HideSelectedEntities() {
  if (Call("HideSelectedEntities")) return;
  for (const SwSelected& s : selection_)
    if (s.feature && s.type != "SKETCHREGION" && s.type != "SKETCHCONTOUR")
      s.feature->hidden = true;
}

void SwDocument::ShowSelectedEntities() {
  if (Call("ShowSelectedEntities")) return;
  for (const SwSelected& s : selection_)
    if (s.feature && s.type != "SKETCHREGION" && s.type != "SKETCHCONTOUR")
      s.feature->hidden = false;
}

void SwDocument::SetPath(const QString& path) {
  if (holdsFile_) ::ReleaseFile(path_);
  path_ = QDir::cleanPath(QString(path).replace('\\', '/'));
  title_ = QFileInfo(path_).fileName();
  HoldFile(path_);
  holdsFile_ = true;
}

long SwDocument::SaveAs3(const QString& path, int version, int options) {
  // Failure codes: 1 the file cannot be written, 2 it is write-protected or held by another
  // document; saveFailure_ says which (nothing for a failure a test planned).
  saveFailure_.clear();
  lastSavePath_ = path;
  if (Call("SaveAs3", {path, QString::number(version), QString::number(options)})) return 1;
  const auto refuse = [this](long code, const QString& why) {
    saveFailure_ = why;
    return code;
  };
  if (path.isEmpty() || SwFileType(path) != type_)
    return refuse(1, QStringLiteral("тип файла не тот, что у документа"));
  const QFileInfo info(QString(path).replace('\\', '/'));
  if (app_->Holder(path, this)) return refuse(2, QStringLiteral("файл открыт в другом документе"));
  if (app_->Namesake(path, this))
    return refuse(2, QStringLiteral("документ с тем же именем уже открыт"));
  const bool own = SamePath(path, path_);
  if (own && readOnly_) return refuse(2, QStringLiteral("документ открыт только для чтения"));
  if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner))
    return refuse(2, QStringLiteral("файл защищен от записи"));
  // The document's own file is replaced: it lets go of it while it is written.
  if (own && holdsFile_) {
    ::ReleaseFile(path_);
    holdsFile_ = false;
  }
  // A missing folder, or one nothing can be written into, is the system's to tell.
  QString error;
  // Laid out once: the bytes written are the ones kept as saved. A stop of the job while a large
  // document is laid out ends the save there, its file as it was.
  OperationPoll poll(Platform().links.busyPoll);
  std::optional<QByteArray> laidOut = FileBytes(poll);
  if (!laidOut) error = QStringLiteral("сохранение прервано");
  QByteArray bytes = laidOut ? std::move(*laidOut) : QByteArray();
  const bool written = laidOut && SaveFileKeepingOld(info.filePath(), bytes, &error,
                                                     [this] { return Call("WriteFile"); });
  if (!written) {
    if (own && !path_.isEmpty()) {
      HoldFile(path_);
      holdsFile_ = true;
    }
    return refuse(1, error);
  }
  SetPath(info.filePath());
  readOnly_ = false;
  spare_ = std::move(savedBytes_);
  savedBytes_ = std::move(bytes);
  return 0;
}

QString SwDocument::LastSaveError() {
  if (Call("LastSaveError")) return QString();
  return saveFailure_.isEmpty()
             ? QString()
             : QStringLiteral("Не удалось записать файл %1 (%2)").arg(lastSavePath_, saveFailure_);
}

long SwDocument::Save() {
  if (Call("Save")) return 1;
  QString path = path_;
  if (path.isEmpty()) {
    const QString ext = FileExtension(type_);
    const QString kind = type_ == SwDocType::Part       ? QStringLiteral("Деталь")
                         : type_ == SwDocType::Assembly ? QStringLiteral("Сборка")
                                                        : QStringLiteral("Чертеж");
    const QString program = QStringLiteral("SolidWorks");
    path = Platform().dialogs->SaveFile(
        QStringLiteral("Сохранить как"), QStringLiteral("%1 (*%2)").arg(kind, ext),
        SaveDialogStartPath(program, UntitledSaveName(title_) + ext), nullptr);
    if (path.isEmpty()) return kSwSaveNoFileName;
    if (SwFileType(path) == SwDocType::None) path += ext;
    RememberSaveDialogFolder(program, path);
    // The file named in the dialog is known to nobody but SolidWorks: it says which file it
    // could not write, and why.
    const long result = SaveAs3(path, 0, 0);
    if (result != 0 && !saveFailure_.isEmpty())
      throw AutomationError(
          QStringLiteral("Не удалось записать файл %1 (%2)").arg(path, saveFailure_).toStdString());
    return result;
  }
  return SaveAs3(path, 0, 0);
}

bool SwDocument::GetSaveFlag() {
  if (Call("GetSaveFlag")) return false;
  return IsUnsaved();
}

void SwDocument::ReleaseFile() {
  if (Call("ReleaseFile")) return;
  if (holdsFile_) ::ReleaseFile(path_);
  holdsFile_ = false;
}

void SwDocument::ShowNamedView2(const QString& name, int viewId) {
  if (Call("ShowNamedView2", {name, QString::number(viewId)})) return;
  view_.standardView = viewId;
}

void SwDocument::ViewZoomTo2(double x1, double y1, double z1, double x2, double y2, double z2) {
  if (Call("ViewZoomTo2", {Num(x1), Num(y1), Num(z1), Num(x2), Num(y2), Num(z2)})) return;
  view_.zoomWindow = {x1, y1, z1, x2, y2, z2};
  view_.zoomedToFit = false;
}

void SwDocument::ViewZoomtofit2() {
  if (Call("ViewZoomtofit2")) return;
  view_.zoomedToFit = true;
}

ISwFeature* SwDocument::FeatureByName(const QString& name) {
  if (Call("FeatureByName", {name})) return nullptr;
  return Find(name);
}

SwPlane* SwDocument::AddPlane(const QString& name, const QString& base, double offset, bool flip) {
  SwPlane* b = FindPlane(base);
  if (!b || !IsNameFree(name) || name.isEmpty()) return nullptr;
  ++planesMade_;
  auto plane = std::make_unique<SwPlane>(this, name);
  plane->base = b->name_;
  plane->offset = offset;
  plane->flip = flip;
  return static_cast<SwPlane*>(Adopt(std::move(plane)));
}

SwSketch* SwDocument::AddSketch(const QString& name, const QString& plane) {
  SwPlane* p = FindPlane(plane);
  if (!p || !IsNameFree(name) || name.isEmpty()) return nullptr;
  ++sketchesMade_;
  auto sketch = std::make_unique<SwSketch>(this, name);
  sketch->plane = p->name_;
  return static_cast<SwSketch*>(Adopt(std::move(sketch)));
}

SwExtrusion* SwDocument::AddExtrusion(const QString& name, const QString& sketch, bool boss,
                                      double depth1, double depth2, bool reverse,
                                      const QVector<int>& regions, const QString& upToPlane,
                                      int color) {
  SwSketch* s = FindSketch(sketch);
  if (!s || !IsNameFree(name) || name.isEmpty()) return nullptr;
  const Profiles profiles = s->FindProfiles();
  if (profiles.empty()) return nullptr;  // nothing closed to grow
  for (int r : regions)
    if (r < 0 || r >= profiles.regions.size()) return nullptr;
  if (!upToPlane.isEmpty() && !FindPlane(upToPlane)) return nullptr;
  auto e = std::make_unique<SwExtrusion>(this, name);
  e->boss = boss;
  e->sketch = s->name_;
  e->regions = regions;
  e->depth1 = depth1;
  e->depth2 = depth2;
  e->reverse = reverse;
  e->upToPlane = upToPlane;
  e->endCondition1 = upToPlane.isEmpty() ? 0 : 4;
  e->color = color;
  return static_cast<SwExtrusion*>(Adopt(std::move(e)));
}

SwGroupFeature* SwDocument::AddGroup(SwFeatureKind kind, const QString& name,
                                     const QStringList& members) {
  if (kind != SwFeatureKind::Folder && kind != SwFeatureKind::Mate && kind != SwFeatureKind::Block)
    return nullptr;
  if (!IsNameFree(name) || name.isEmpty()) return nullptr;
  auto g = std::make_unique<SwGroupFeature>(this, kind, name);
  g->members = members;
  return static_cast<SwGroupFeature*>(Adopt(std::move(g)));
}

TopViewScene SwDocument::TopView() const {
  TopViewScene scene;
  scene.title = title_;
  for (const auto& f : features_) {
    auto* e = dynamic_cast<const SwExtrusion*>(f.get());
    if (!e || e->suppressed) continue;
    const SwSketch* s = FindSketch(e->sketch);
    if (!s) continue;
    const Profiles profiles = s->FindProfiles();
    QVector<QVector<QPointF>> outlines;
    if (e->regions.isEmpty() && e->contours.isEmpty()) outlines = profiles.AllOutlines();
    for (int r : e->regions) outlines += profiles.RegionOutlines(r);
    for (int c : e->contours)
      if (c >= 0 && c < profiles.loops.size()) outlines << profiles.loops[c].outline;
    TopViewArea area;
    area.name = e->name_;
    for (QVector<QPointF>& o : outlines) {
      for (QPointF& p : o) p = s->ToModel(p) * 1000;
      area.outlines << o;
    }
    for (const SwSketchText& t : s->texts) {
      if (t.Region().isEmpty()) continue;
      // On a mirrored sketch the baseline turns the other way and the letters are mirrored.
      const QPointF a = s->ToModel(t.start) * 1000, b = s->ToModel(t.end) * 1000;
      TopViewText text;
      text.text = t.text;
      text.origin = a;
      text.angle = std::atan2(b.y() - a.y(), b.x() - a.x());
      text.length = std::hypot(b.x() - a.x(), b.y() - a.y());
      text.height = t.height * 1000;
      text.lineSpacing = t.lineSpacing * 1000;
      text.mirrored = t.flip != s->Mirrored();
      area.texts << text;
    }
    // The first direction grows away from the sketch (towards -Z when reversed), the second
    // the other way; up to a plane ends at that plane.
    const double z0 = s->Z();
    const double dir = e->reverse ? -1 : 1;
    double end1 = z0 + dir * e->depth1;
    if (e->endCondition1 == 4) {
      if (const SwPlane* p = FindPlane(e->upToPlane)) end1 = p->Z();
    }
    const double end2 = z0 - dir * e->depth2;
    area.bottom = std::min({z0, end1, end2}) * 1000;
    area.top = std::max({z0, end1, end2}) * 1000;
    area.color = e->color;
    area.cut = !e->boss;
    scene.areas << area;
  }
  scene.areas += importedBody;
  if (type_ == SwDocType::Assembly) AddComponentAreas(scene);
  return scene;
}

// ---------------------------------------------------------------------------------------------
// The document file

namespace {

// The records of a sketch's segments, points and texts, in file order.
void EachSketchItem(const SwSketch& s, const std::function<void(TextRecord&&)>& take) {
  for (const SwSketchSegment& seg : s.segments) {
    TextRecord g("segment");
    const ProfileCurve& c = seg.curve;
    g.Set("sketch", s.name());
    switch (c.kind) {
      case ProfileCurve::Kind::Line:
        g.Set("kind", "line").SetNumbers("start", {c.start.x(), c.start.y()});
        g.SetNumbers("end", {c.end.x(), c.end.y()});
        break;
      case ProfileCurve::Kind::Arc:
        g.Set("kind", "arc").SetNumbers("centre", {c.centre.x(), c.centre.y()});
        g.SetNumbers("start", {c.start.x(), c.start.y()});
        g.SetNumbers("end", {c.end.x(), c.end.y()}).Set("clockwise", c.clockwise);
        break;
      case ProfileCurve::Kind::Circle:
        g.Set("kind", "circle").SetNumbers("centre", {c.centre.x(), c.centre.y()});
        g.Set("radius", c.radius);
        break;
    }
    g.Set("construction", seg.construction);
    take(std::move(g));
  }
  for (const QPointF& p : s.points)
    take(std::move(TextRecord("point").Set("sketch", s.name()).SetNumbers("at", {p.x(), p.y()})));
  for (const SwSketchText& t : s.texts)
    take(std::move(TextRecord("text")
                       .Set("sketch", s.name())
                       .Set("text", t.text)
                       .SetNumbers("at", {t.at.x(), t.at.y()})
                       .Set("height", t.height)
                       .Set("angle", t.angle)
                       .Set("font", t.font)
                       .SetNumbers("baseline", {t.start.x(), t.start.y(), t.end.x(), t.end.y()})
                       .Set("alignment", t.alignment)
                       .Set("flip", t.flip)
                       .Set("hMirror", t.hMirror)
                       .Set("widthFactor", t.widthFactor)
                       .Set("charSpacing", t.charSpacing)
                       .Set("oblique", t.oblique)
                       .Set("lineSpacing", t.lineSpacing)));
}

// A feature's record as the file holds it (a sketch's items are records of their own).
TextRecord FeatureRecord(const SwFeature& f) {
  TextRecord r(KindText(f.kind()));
  r.Set("name", f.name()).Set("hidden", f.hidden).Set("suppressed", f.suppressed);
  if (f.color >= 0) r.Set("color", f.color);
  if (auto* p = dynamic_cast<const SwPlane*>(&f)) {
    if (p->standard != SwPlane::Standard::None) r.Set("standard", StandardText(p->standard));
    r.Set("base", p->base).Set("offset", p->offset).Set("flip", p->flip);
  } else if (auto* s = dynamic_cast<const SwSketch*>(&f)) {
    r.Set("plane", s->plane).Set("faceZ", s->faceZ);
  } else if (auto* e = dynamic_cast<const SwExtrusion*>(&f)) {
    r.Set("boss", e->boss)
        .Set("sketch", e->sketch)
        .SetNumbers("regions", ToNumbers(e->regions))
        .SetNumbers("contours", ToNumbers(e->contours))
        .Set("endCondition1", e->endCondition1)
        .Set("endCondition2", e->endCondition2)
        .Set("depth1", e->depth1)
        .Set("depth2", e->depth2)
        .Set("upToPlane", e->upToPlane)
        .Set("reverse", e->reverse)
        .Set("merge", e->merge);
  } else if (auto* g = dynamic_cast<const SwGroupFeature*>(&f)) {
    r.Set("members", g->members.join('\n'))
        .Set("mateType", g->mateType)
        .Set("flip", g->flip)
        .SetNumbers("at", {g->at.x(), g->at.y()});
  }
  return r;
}

// Equal as the file writes them: the same bits, so that -0 and 0 (written "-0" and "0") differ,
// and QPointF's own == (which takes nearly equal points as equal) is not used.
bool SameNumber(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SamePoint(QPointF a, QPointF b) {
  return SameNumber(a.x(), b.x()) && SameNumber(a.y(), b.y());
}

bool SameSegment(const SwSketchSegment& a, const SwSketchSegment& b) {
  const ProfileCurve &c = a.curve, &d = b.curve;
  return a.construction == b.construction && c.kind == d.kind && c.clockwise == d.clockwise &&
         SamePoint(c.start, d.start) && SamePoint(c.end, d.end) && SamePoint(c.centre, d.centre) &&
         SameNumber(c.radius, d.radius);
}

bool SameText(const SwSketchText& a, const SwSketchText& b) {
  return a.text == b.text && a.font == b.font && SamePoint(a.at, b.at) &&
         SameNumber(a.height, b.height) && SameNumber(a.angle, b.angle) &&
         SamePoint(a.start, b.start) && SamePoint(a.end, b.end) && a.alignment == b.alignment &&
         a.flip == b.flip && a.hMirror == b.hMirror && SameNumber(a.widthFactor, b.widthFactor) &&
         SameNumber(a.charSpacing, b.charSpacing) && SameNumber(a.oblique, b.oblique) &&
         SameNumber(a.lineSpacing, b.lineSpacing);
}

template <typename T, typename Same>
bool SameItems(const QVector<T>& a, const QVector<T>& b, Same same) {
  return a.size() == b.size() && std::equal(a.cbegin(), a.cend(), b.cbegin(), same);
}

// A copy that shares no data with the original: what a sketch was written from stays as it was,
// even where the sketch's items are changed in place.
template <typename T>
QVector<T> OwnCopy(const QVector<T>& v) {
  QVector<T> copy = v;
  copy.detach();
  return copy;
}

}  // namespace

bool SwSketch::SavedLines::Holds(const SwSketch& s, const QString& lineEnd_) const {
  return name == s.name() && lineEnd == lineEnd_ && SameItems(segments, s.segments, SameSegment) &&
         SameItems(points, s.points, SamePoint) && SameItems(texts, s.texts, SameText);
}

void SwSketch::WriteItems(TextDocumentBytes& out, const QString& lineEnd) const {
  // A large part is saved again and again while most of its sketches stay as they were.
  if (saved_ && saved_->Holds(*this, lineEnd)) {
    out.AddLines(saved_->lines);
    return;
  }
  const qsizetype from = out.Size();
  EachSketchItem(*this, [&out](TextRecord&& r) { out.Add(r); });
  saved_ = SavedLines{name(),          lineEnd,        OwnCopy(segments),
                      OwnCopy(points), OwnCopy(texts), out.LinesSince(from)};
}

void SwDocument::EachRecord(const std::function<void(TextRecord&&)>& take,
                            const std::function<void(const SwSketch&)>& sketchItems) const {
  QStringList toggles;
  for (auto it = toggles_.cbegin(); it != toggles_.cend(); ++it)
    toggles << QStringLiteral("%1:%2").arg(it.key()).arg(it.value() ? 1 : 0);
  take(std::move(TextRecord("document")
                     .Set("type", type_)
                     .Set("language", language())
                     .Set("planesMade", planesMade_)
                     .Set("sketchesMade", sketchesMade_)
                     .Set("frameState", view_.frameState)
                     .Set("visible", visible_)
                     .Set("toggles", toggles.join(' '))
                     .Set("activeConfiguration", activeConfiguration)));
  for (const auto& f : features_) {
    take(FeatureRecord(*f));
    if (auto* s = dynamic_cast<const SwSketch*>(f.get())) sketchItems(*s);
  }
  for (const SwConfiguration& c : configurations) {
    TextRecord r("configuration");
    r.Set("name", c.name).Set("parent", c.parent).Set("options", c.options);
    r.Set("suppressed", c.suppressedComponents.join('\n'));
    take(std::move(r));
    for (auto it = c.parameters.cbegin(); it != c.parameters.cend(); ++it)
      take(std::move(TextRecord("parameter")
                         .Set("configuration", c.name)
                         .Set("name", it.key())
                         .Set("value", it.value())));
  }
  for (const SwComponent& c : components)
    take(std::move(
        TextRecord("component")
            .Set("path", c.path)
            .Set("instance", c.instanceName)
            .SetNumbers("transform", QVector<double>(c.transform.cbegin(), c.transform.cend()))
            .Set("fixed", c.fixed)
            .Set("reference", c.reference)
            .Set("excludeFromBOM", c.excludeFromBOM)
            .Set("hidden", c.hidden)));
  for (const SwSheet& s : sheets) {
    take(std::move(TextRecord("sheet")
                       .Set("name", s.name)
                       .Set("paperSize", s.paperSize)
                       .Set("width", s.width)
                       .Set("height", s.height)
                       .Set("scale", s.scale)
                       .Set("templateIn", s.templateIn)
                       .Set("firstAngle", s.firstAngle)));
    for (const SwDrawingView& v : s.views) {
      TextRecord r("view");
      WriteDrawingView(r.Set("sheet", s.name), v);
      take(std::move(r));
    }
    for (const SwNote& n : s.notes) {
      TextRecord r("note");
      WriteNote(r.Set("sheet", s.name), n);
      take(std::move(r));
    }
  }
  if (!importedFrom.isEmpty()) take(std::move(TextRecord("import").Set("file", importedFrom)));
}

TextDocument SwDocument::ToText() const {
  TextDocument doc;
  doc.format = kFormat;
  doc.layout = layout_;
  const auto take = [&doc](TextRecord&& r) { doc.records.push_back(std::move(r)); };
  EachRecord(take, [&take](const SwSketch& s) { EachSketchItem(s, take); });
  return doc;
}

QByteArray SwDocument::FileBytes() const {
  OperationPoll none{nullptr};
  return *FileBytes(none);
}

std::optional<QByteArray> SwDocument::FileBytes(OperationPoll& poll) const {
  // Notes kept in their places, or a code page: the layout's writer lays the lines out.
  if (!TextDocumentBytes::WritesStraight(layout_)) return FormatTextDocument(ToText());
  // A part grows between its saves: room for a quarter more than the last time.
  TextDocumentBytes out(kFormat, layout_, fileSize_ + fileSize_ / 4, std::move(spare_));
  // The poll is asked between records and before a sketch's items, never inside a sketch's.
  struct Stopped {};
  try {
    EachRecord(
        [&out, &poll](TextRecord&& r) {
          if (poll.Stopped()) throw Stopped();
          out.Add(r);
        },
        [&out, &poll, this](const SwSketch& s) {
          if (poll.Stopped(s.segments.size() + s.points.size() + s.texts.size())) throw Stopped();
          s.WriteItems(out, layout_.lineEnd);
        });
  } catch (const Stopped&) {
    return std::nullopt;
  }
  QByteArray bytes = out.Finish();
  fileSize_ = bytes.size();
  return bytes;
}

namespace {

QPointF PointOf(const TextRecord& r, const QString& key) {
  const QVector<double> v = r.Numbers(key);
  if (v.size() != 2)
    throw TextDocumentError((r.kind + ": " + key + " is not a point").toStdString());
  return QPointF(v[0], v[1]);
}

}  // namespace

namespace {

// A record of the feature tree (plane, origin, sketch, extrusion, folder, mate, block) as a new
// feature of doc; none for the other records.
std::unique_ptr<SwFeature> ReadFeature(SwDocument* doc, const TextRecord& r) {
  const QString& k = r.kind;
  if (k == "plane") {
    auto p = std::make_unique<SwPlane>(doc, r.Text("name"));
    p->standard = StandardFromText(r.TextOr("standard", QString()));
    p->base = r.Text("base");
    p->offset = r.Number("offset");
    p->flip = r.Flag("flip");
    return p;
  }
  if (k == "origin") return std::make_unique<SwFeature>(doc, SwFeatureKind::Origin, r.Text("name"));
  if (k == "sketch") {
    auto s = std::make_unique<SwSketch>(doc, r.Text("name"));
    s->plane = r.Text("plane");
    s->faceZ = r.Number("faceZ");
    return s;
  }
  if (k == "extrusion") {
    auto e = std::make_unique<SwExtrusion>(doc, r.Text("name"));
    e->boss = r.Flag("boss");
    e->sketch = r.Text("sketch");
    e->regions = r.Integers("regions");
    e->contours = r.Integers("contours");
    e->endCondition1 = r.Integer("endCondition1");
    e->endCondition2 = r.Integer("endCondition2");
    e->depth1 = r.Number("depth1");
    e->depth2 = r.Number("depth2");
    e->upToPlane = r.Text("upToPlane");
    e->reverse = r.Flag("reverse");
    e->merge = r.Text("merge").isEmpty() || r.Flag("merge");
    return e;
  }
  if (k == "folder" || k == "mate" || k == "block") {
    const SwFeatureKind kind = k == "folder" ? SwFeatureKind::Folder
                               : k == "mate" ? SwFeatureKind::Mate
                                             : SwFeatureKind::Block;
    auto g = std::make_unique<SwGroupFeature>(doc, kind, r.Text("name"));
    g->members = Lines(r.Text("members"));
    g->mateType = r.Integer("mateType");
    g->flip = r.Flag("flip");
    g->at = PointOf(r, "at");
    return g;
  }
  return nullptr;
}

SwSketchSegment ReadSegment(const TextRecord& r) {
  SwSketchSegment seg;
  const QString kind = r.Text("kind");
  if (kind == "line") {
    seg.curve = ProfileCurve::Line(PointOf(r, "start"), PointOf(r, "end"));
  } else if (kind == "arc") {
    seg.curve = ProfileCurve::Arc(PointOf(r, "centre"), PointOf(r, "start"), PointOf(r, "end"),
                                  r.Flag("clockwise"));
  } else if (kind == "circle") {
    seg.curve = ProfileCurve::Circle(PointOf(r, "centre"), r.Number("radius"));
  } else {
    throw TextDocumentError("unknown segment " + kind.toStdString());
  }
  seg.construction = r.Flag("construction");
  return seg;
}

SwSketchText ReadSketchText(const TextRecord& r) {
  SwSketchText t{r.Text("text"), PointOf(r, "at"), r.Number("height"), r.Number("angle"),
                 r.Text("font")};
  if (r.Has("baseline")) {
    const QVector<double> b = r.Numbers("baseline");
    if (b.size() != 4) throw TextDocumentError("text: a baseline has 4 values");
    t.start = QPointF(b[0], b[1]);
    t.end = QPointF(b[2], b[3]);
    t.alignment = r.Integer("alignment");
    t.flip = r.Flag("flip");
    t.hMirror = r.Flag("hMirror");
    t.widthFactor = r.Number("widthFactor");
    t.charSpacing = r.Number("charSpacing");
    t.oblique = r.Number("oblique");
    t.lineSpacing = r.Number("lineSpacing");
  }
  return t;
}

SwConfiguration ReadConfiguration(const TextRecord& r) {
  SwConfiguration c;
  c.name = r.Text("name");
  c.parent = r.Text("parent");
  c.options = r.Has("options") ? r.Integer("options") : 0;
  c.suppressedComponents = Lines(r.Text("suppressed"));
  return c;
}

SwComponent ReadComponent(const TextRecord& r) {
  SwComponent c;
  c.path = r.Text("path");
  c.instanceName = r.Text("instance");
  const QVector<double> t = r.Numbers("transform");
  if (t.size() != 16) throw TextDocumentError("a transform has 16 values");
  std::copy(t.cbegin(), t.cend(), c.transform.begin());
  c.fixed = r.Flag("fixed");
  c.reference = r.Text("reference");
  c.excludeFromBOM = r.Flag("excludeFromBOM");
  c.hidden = r.FlagOr("hidden", false);
  return c;
}

SwSheet ReadSheet(const TextRecord& r) {
  SwSheet s;
  s.name = r.Text("name");
  s.paperSize = r.Integer("paperSize");
  s.width = r.Number("width");
  s.height = r.Number("height");
  s.scale = r.NumberOr("scale", 1);
  s.templateIn = r.Has("templateIn") ? r.Integer("templateIn") : 13;
  s.firstAngle = r.FlagOr("firstAngle", false);
  return s;
}

}  // namespace

void SwDocument::LoadText(const TextDocument& text) {
  const auto heads = text.OfKind("document");
  if (heads.size() != 1) throw TextDocumentError("one document record expected");
  const TextRecord& head = *heads.front();
  if (head.Integer("type") != type_) throw TextDocumentError("another document type");
  planesMade_ = head.Integer("planesMade");
  sketchesMade_ = head.Integer("sketchesMade");
  view_.frameState = head.Integer("frameState");
  visible_ = head.Flag("visible");
  activeConfiguration = head.Text("activeConfiguration");
  for (const QString& t : head.Text("toggles").split(' ', Qt::SkipEmptyParts)) {
    const QStringList kv = t.split(':');
    bool ok = false;
    const int key = kv.value(0).toInt(&ok);
    if (kv.size() != 2 || !ok || (kv[1] != "0" && kv[1] != "1"))
      throw TextDocumentError("bad toggle " + t.toStdString());
    toggles_[key] = kv[1] == "1";
  }
  features_.clear();
  byName_.clear();
  configurations.clear();
  components.clear();
  sheets.clear();
  auto sketchOf = [&](const TextRecord& r) {
    SwSketch* s = FindSketch(r.Text("sketch"));
    if (!s) throw TextDocumentError("no sketch " + r.Text("sketch").toStdString());
    return s;
  };
  auto sheetOf = [&](const TextRecord& r) -> SwSheet& {
    for (SwSheet& s : sheets)
      if (s.name == r.Text("sheet")) return s;
    throw TextDocumentError("no sheet " + r.Text("sheet").toStdString());
  };
  for (const TextRecord& r : text.records) {
    const QString& k = r.kind;
    if (k == "document") continue;
    if (std::unique_ptr<SwFeature> f = ReadFeature(this, r)) {
      if (!IsNameFree(f->name_) || f->name_.isEmpty())
        throw TextDocumentError("taken name " + f->name_.toStdString());
      f->hidden = r.Flag("hidden");
      f->suppressed = r.Flag("suppressed");
      f->color = r.Has("color") ? r.Integer("color") : -1;
      Adopt(std::move(f));
    } else if (k == "segment") {
      const SwSketchSegment seg = ReadSegment(r);
      sketchOf(r)->AddSegment(seg.curve, seg.construction);
    } else if (k == "point") {
      sketchOf(r)->points << PointOf(r, "at");
    } else if (k == "text") {
      const SwSketchText t = ReadSketchText(r);
      sketchOf(r)->texts << t;
    } else if (k == "configuration") {
      configurations << ReadConfiguration(r);
    } else if (k == "parameter") {
      auto it =
          std::find_if(configurations.begin(), configurations.end(),
                       [&](const SwConfiguration& c) { return c.name == r.Text("configuration"); });
      if (it == configurations.end()) throw TextDocumentError("parameter of no configuration");
      it->parameters.insert(r.Text("name"), r.Text("value"));
    } else if (k == "component") {
      components << ReadComponent(r);
    } else if (k == "sheet") {
      sheets << ReadSheet(r);
    } else if (k == "view") {
      sheetOf(r).views << ReadDrawingView(r);
    } else if (k == "note") {
      sheetOf(r).notes << ReadNote(r);
      notesMade = std::max(notesMade, sheetOf(r).notes.back().id);
    } else if (k == "import") {
      // A STEP file gone since keeps its record, without a body.
      importedFrom = r.Text("file");
      const std::optional<TopViewScene> body = StepTopView(importedFrom);
      importedBody = body ? body->areas : QVector<TopViewArea>();
    } else {
      throw TextDocumentError("unknown record " + k.toStdString());
    }
  }
}

bool SwDocument::IsUnsaved() const { return path_.isEmpty() || !FileHolds(path_, FileBytes()); }

void SwDocument::WriteOwnFile(std::optional<QByteArray> laidOut) {
  if (!WritesOwnFile()) return;
  const QByteArray bytes = laidOut ? std::move(*laidOut) : FileBytes();
  // A document opened and left as it was keeps its file as it was written, whoever wrote it.
  if (bytes == savedBytes_ || FileHolds(path_, bytes)) return;
  // The document lets go of its own file while it is written.
  ::ReleaseFile(path_);
  SaveFileKeepingOld(path_, bytes);
  HoldFile(path_);
}

// ---------------------------------------------------------------------------------------------
// The application

SwApplication::SwApplication(QString dataFolder, SwLanguage language)
    : dataFolder_(std::move(dataFolder)), language_(language) {
  window_.setObjectName(QStringLiteral("SolidWorks"));
}

SwApplication::~SwApplication() = default;

bool SwApplication::Call(const QString& name, const QStringList& args) {
  journal.Record(name, args);
  return failures.Fails(name);
}

ISwMathUtility* SwApplication::GetMathUtility() { return Call("GetMathUtility") ? nullptr : this; }
ISwFrame* SwApplication::Frame() { return Call("Frame") ? nullptr : this; }

QVector<SwDocument*> SwApplication::Documents() const {
  QVector<SwDocument*> docs;
  for (const auto& d : documents_) docs << d.get();
  return docs;
}

QString SwApplication::NextTitle(int type) {
  const bool ru = language_ == SwLanguage::Russian;
  QString word;
  switch (type) {
    case SwDocType::Part:
      word = ru ? QStringLiteral("Деталь") : QStringLiteral("Part");
      break;
    case SwDocType::Assembly:
      word = ru ? QStringLiteral("Сборка") : QStringLiteral("Assem");
      break;
    default:
      word = ru ? QStringLiteral("Чертеж") : QStringLiteral("Draw");
      break;
  }
  return word + QString::number(++untitled_[type]);
}

SwDocument* SwApplication::Make(int type, const TextDocument* from) {
  auto doc = std::make_unique<SwDocument>(this, type);
  if (from) {
    try {
      doc->LoadText(*from);
    } catch (const TextDocumentError&) {
      return nullptr;
    }
  } else {
    doc->MakeStandardFeatures();
  }
  doc->title_ = NextTitle(type);
  doc->visible_ = true;
  doc->view_.frameState = 1;
  documents_.push_back(std::move(doc));
  active_ = documents_.back().get();
  return active_;
}

QString SwApplication::DefaultTemplate(int docType) {
  const QString ext = docType == SwDocType::Part       ? QStringLiteral(".prtdot")
                      : docType == SwDocType::Assembly ? QStringLiteral(".asmdot")
                                                       : QStringLiteral(".drwdot");
  const QString folder =
      QFileInfo(UnsavedDocumentsFolder(dataFolder_, "SolidWorks")).path() + "/templates";
  const QString path = QDir(folder).filePath((docType == SwDocType::Part       ? "part"
                                              : docType == SwDocType::Assembly ? "assembly"
                                                                               : "drawing") +
                                             ext);
  if (!QFileInfo::exists(path)) {
    QDir().mkpath(folder);
    SwDocument blank(this, docType);
    blank.MakeStandardFeatures();
    SaveFileKeepingOld(path, blank.FileBytes());
  }
  return path;
}

ISwModelDoc* SwApplication::ActiveDoc() {
  if (Call("ActiveDoc")) return nullptr;
  return active_;
}

ISwModelDoc* SwApplication::NewDocument(const QString& templateName, int paperSize, double width,
                                        double height) {
  if (Call("NewDocument", {templateName, QString::number(paperSize), Num(width), Num(height)}))
    return nullptr;
  const int type = SwFileType(templateName);
  if (type == SwDocType::None) return nullptr;
  const auto text = ReadTextDocument(templateName, kFormat);
  if (!text) return nullptr;
  SwDocument* doc = Make(type, &*text);
  if (doc && type == SwDocType::Drawing && paperSize == 12 && !doc->sheets.isEmpty() && width > 0 &&
      height > 0) {
    doc->sheets.front().paperSize = paperSize;
    doc->sheets.front().width = width;
    doc->sheets.front().height = height;
  }
  return doc;
}

ISwModelDoc* SwApplication::NewPart() {
  if (Call("NewPart")) return nullptr;
  return Make(SwDocType::Part, nullptr);
}

ISwModelDoc* SwApplication::NewAssembly() {
  if (Call("NewAssembly")) return nullptr;
  return Make(SwDocType::Assembly, nullptr);
}

ISwModelDoc* SwApplication::NewDrawing2(int templateChoice, const QString& templateName,
                                        int paperSize, double width, double height) {
  if (Call("NewDrawing2", {QString::number(templateChoice), templateName,
                           QString::number(paperSize), Num(width), Num(height)}))
    return nullptr;
  SwDocument* doc = nullptr;
  if (templateChoice == 13) {
    doc = Make(SwDocType::Drawing, nullptr);
  } else if (templateChoice == 12) {
    if (SwFileType(templateName) != SwDocType::Drawing) return nullptr;
    const auto text = ReadTextDocument(templateName, kFormat);
    if (!text) return nullptr;
    doc = Make(SwDocType::Drawing, &*text);
  }
  if (doc && !doc->sheets.isEmpty()) {
    doc->sheets.front().paperSize = paperSize;
    doc->sheets.front().width = width;
    doc->sheets.front().height = height;
  }
  return doc;
}

QString SwApplication::GetDocumentTemplate(int docType, const QString& name, int paperSize,
                                           double width, double height) {
  if (Call("GetDocumentTemplate",
           {QString::number(docType), name, QString::number(paperSize), Num(width), Num(height)}))
    return QString();
  if (docType < SwDocType::Part || docType > SwDocType::Drawing) return QString();
  return DefaultTemplate(docType);
}

void SwApplication::SetVisible(bool visible) {
  if (Call("SetVisible", {visible ? "1" : "0"})) return;
  visible_ = visible;
}

SwDocument* SwApplication::Holder(const QString& path, const SwDocument* except) const {
  for (const auto& d : documents_)
    if (d.get() != except && d->holdsFile_ && SamePath(d->path_, path)) return d.get();
  return nullptr;
}

SwDocument* SwApplication::Namesake(const QString& path, const SwDocument* except) const {
  const QString name = QFileInfo(QString(path).replace('\\', '/')).fileName();
  for (const auto& d : documents_)
    if (d.get() != except && !d->path_.isEmpty() && !SamePath(d->path_, path) &&
        QFileInfo(d->path_).fileName().compare(name, Qt::CaseInsensitive) == 0)
      return d.get();
  return nullptr;
}

ISwModelDoc* SwApplication::GetOpenDocumentByName(const QString& path) {
  if (Call("GetOpenDocumentByName", {path})) return nullptr;
  // A name without a folder is a document's title.
  if (!path.contains('/') && !path.contains('\\')) {
    for (const auto& d : documents_)
      if (!d->path_.isEmpty() && d->title_.compare(path, Qt::CaseInsensitive) == 0) return d.get();
    return nullptr;
  }
  // A document that let go of its file keeps its path while another is saved under it: the
  // document of the file is the one that holds it now.
  if (SwDocument* holder = Holder(path, nullptr)) return holder;
  for (const auto& d : documents_)
    if (SamePath(d->path_, path)) return d.get();
  return nullptr;
}

ISwModelDoc* SwApplication::ActivateDoc2(const QString& title, bool silent, long& errors) {
  errors = 0;
  if (Call("ActivateDoc2", {title, silent ? "1" : "0"})) {
    errors = 1;
    return nullptr;
  }
  // A saved document answers to its file name with or without the extension.
  for (const auto& d : documents_) {
    if (d->title_.compare(title, Qt::CaseInsensitive) == 0 ||
        (!d->path_.isEmpty() &&
         QFileInfo(d->title_).completeBaseName().compare(title, Qt::CaseInsensitive) == 0)) {
      active_ = d.get();
      return active_;
    }
  }
  errors = 1;
  return nullptr;
}

SwDocument* SwApplication::Open(const QString& path, bool readOnly) {
  if (Call("Open", {path, readOnly ? "1" : "0"})) return nullptr;
  for (const auto& d : documents_)
    if (SamePath(d->path_, path)) return d.get();
  if (SwDocument* namesake = Namesake(path)) {
    refusedFile =
        QStringLiteral("%1: документ с тем же именем уже открыт (%2)").arg(path, namesake->path_);
    return nullptr;
  }
  const int type = SwFileType(path);
  if (type == SwDocType::None) return nullptr;
  const QString file = QString(path).replace('\\', '/');
  const auto text = ReadTextDocument(file, kFormat, &refusedFile);
  if (!text) return nullptr;
  auto doc = std::make_unique<SwDocument>(this, type);
  try {
    doc->LoadText(*text);
  } catch (const TextDocumentError& e) {
    refusedFile = FileErrorText(file, e);
    return nullptr;
  }
  refusedFile.clear();
  doc->layout_ = text->layout;
  doc->SetPath(path);
  doc->readOnly_ = readOnly;
  doc->savedBytes_ = doc->FileBytes();
  documents_.push_back(std::move(doc));
  active_ = documents_.back().get();
  return active_;
}

void SwApplication::Close(SwDocument* doc) {
  auto it = std::find_if(documents_.begin(), documents_.end(),
                         [doc](const auto& d) { return d.get() == doc; });
  if (it == documents_.end()) return;
  if ((*it)->holdsFile_) ::ReleaseFile((*it)->path_);
  (*it)->holdsFile_ = false;
  if ((*it)->openSketch_) (*it)->openSketch_ = nullptr;
  (*it)->closed_ = true;
  (*it)->selection_.clear();
  closed_.push_back(std::move(*it));
  documents_.erase(it);
  if (active_ == doc) active_ = documents_.empty() ? nullptr : documents_.back().get();
}

void SwApplication::AtJobStart() {
  jobStart_.emplace();
  for (const auto& d : documents_)
    if (d->WritesOwnFile()) jobStart_->insert(d.get(), qHash(d->FileBytes()));
}

void SwApplication::AtJobEnd() {
  // What was open when the job started and holds what it held then stays as it is.
  const auto start = std::exchange(jobStart_, std::nullopt);
  for (const auto& d : documents_) {
    if (!d->WritesOwnFile()) continue;
    QByteArray bytes = d->FileBytes();
    if (start) {
      const auto it = start->constFind(d.get());
      if (it != start->cend() && it.value() == qHash(bytes)) continue;
    }
    d->WriteOwnFile(std::move(bytes));
  }
}

QVector<EndWrite> SwApplication::UnsavedAtProgramEnd() {
  QVector<EndWrite> writes;
  for (const auto& d : documents_) {
    if (!d->IsUnsaved()) continue;
    SwDocument* doc = d.get();
    writes.push_back({doc->title_, [this, doc] { WriteAtProgramEnd(doc); }});
  }
  return writes;
}

void SwApplication::WriteAtProgramEnd(SwDocument* d) {
  // A document with a file goes back to it when it can; the others are written by title, a
  // drawing beside the model its first view shows.
  if (!d->path_.isEmpty() && !d->readOnly_) {
    d->ReleaseFile();
    if (WriteTextDocument(d->path_, d->ToText())) return;
  }
  QString folder = UnsavedDocumentsFolder(dataFolder_, "SolidWorks");
  if (d->type_ == SwDocType::Drawing && !d->sheets.isEmpty() &&
      !d->sheets.front().views.isEmpty()) {
    const QFileInfo model(d->sheets.front().views.front().model);
    if (!model.filePath().isEmpty() && model.dir().exists()) folder = model.absolutePath();
  }
  QDir().mkpath(folder);
  WriteTextDocument(FreeFilePathForTitle(folder, d->title_, FileExtension(d->type_)), d->ToText());
}

void SwApplication::AtProgramEnd() {
  while (!documents_.empty()) Close(documents_.front().get());
  if (windowHandle) {
    if (auto* table = dynamic_cast<PublishedWindowTable*>(Platform().windows.get()))
      table->Withdraw(windowHandle);
    windowHandle = 0;
  }
}

// ---------------------------------------------------------------------------------------------
// The automation class

SwStandInClass::SwStandInClass(QString dataFolder, SwLanguage lang)
    : language(lang), dataFolder_(std::move(dataFolder)) {}

SwApplication* SwStandInClass::Start() {
  if (running_) return running_.get();
  running_ = std::make_shared<SwApplication>(dataFolder_, language);
  if (auto* table = dynamic_cast<PublishedWindowTable*>(Platform().windows.get()))
    running_->windowHandle =
        table->Publish(QStringLiteral("SolidWorks"),
                       QStringLiteral("C:/Program Files/SolidWorks Corp/SolidWorks/SLDWORKS.exe"));
  StandInLifetime::Hold(running_);
  return running_.get();
}

ISldWorks* SwStandInClass::GetObject() {
  if (!running_) throw AutomationError("SolidWorks не запущен");
  return running_.get();
}

ISldWorks* SwStandInClass::CreateObject() {
  if (refuseStart) throw AutomationError("SolidWorks не удалось запустить");
  return Start();
}

// ---------------------------------------------------------------------------------------------
// Sketch entities

int SwSketch::AddSegment(const ProfileCurve& curve, bool construction) {
  SwSketchSegment s;
  s.curve = curve;
  s.construction = construction;
  s.id = ++nextSegmentId_;
  segments << s;
  return s.id;
}

int SwSketch::IndexOf(int id) const {
  // Segments keep the order of their ids.
  const auto it = std::lower_bound(segments.cbegin(), segments.cend(), id,
                                   [](const SwSketchSegment& s, int v) { return s.id < v; });
  if (it != segments.cend() && it->id == id) return int(it - segments.cbegin());
  for (int i = 0; i < segments.size(); ++i)
    if (segments[i].id == id) return i;
  return -1;
}

namespace {

// Sketch points closer than this are one point (metres).
constexpr double kSamePoint = 1e-9;

double Dist(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

class SwSegmentObject : public ISwSketchSegment {
 public:
  SwSegmentObject(SwDocument* doc, SwSketch* sketch, int id)
      : doc_(doc), sketch_(sketch), id_(id) {}
  ISwSketchPoint* GetStartPoint2() override { return Point(0); }
  ISwSketchPoint* GetEndPoint2() override { return Point(1); }
  bool Select(bool append) override { return Select4(append, nullptr); }
  bool Select4(bool append, ISwObject*) override {
    return doc_->SelectSketchItem(QStringLiteral("SKETCHSEGMENT"), sketch_, id_, 0, append);
  }
  bool Select2(bool append, int mark) override {
    return doc_->SelectSketchItem(QStringLiteral("SKETCHSEGMENT"), sketch_, id_, 0, append, mark);
  }
  bool DeSelect() override { return doc_->DeselectSketchItem(sketch_, id_); }
  bool ConstructionGeometry() override { return doc_->SegmentConstruction(sketch_, id_); }
  void SetConstructionGeometry(bool on) override { doc_->SetSegmentConstruction(sketch_, id_, on); }

 private:
  ISwSketchPoint* Point(int end) {
    QPointF at;
    if (!doc_->SegmentPoint(sketch_, id_, end, at)) return nullptr;
    return doc_->PointObject(sketch_, id_, end);
  }
  SwDocument* doc_;
  SwSketch* sketch_;
  int id_;
};

class SwPointObject : public ISwSketchPoint {
 public:
  SwPointObject(SwDocument* doc, SwSketch* sketch, int id, int end)
      : doc_(doc), sketch_(sketch), id_(id), end_(end) {}
  double X() override { return At().x(); }
  double Y() override { return At().y(); }
  bool Select4(bool append, ISwObject*) override {
    return doc_->SelectSketchItem(QStringLiteral("SKETCHPOINT"), sketch_, id_, end_, append);
  }

 private:
  QPointF At() {
    QPointF at;
    if (!doc_->SegmentPoint(sketch_, id_, end_, at)) throw AutomationError();
    return at;
  }
  SwDocument* doc_;
  SwSketch* sketch_;
  int id_;
  int end_;
};

// A sketch point made on its own.
class SwLoosePoint : public ISwObject {};

// Moves a segment's point; an arc keeps passing through its middle point.
void MovePoint(ProfileCurve& c, int end, QPointF to) {
  if (c.kind == ProfileCurve::Kind::Line) {
    (end == 0 ? c.start : c.end) = to;
  } else if (c.kind == ProfileCurve::Kind::Arc) {
    const QPointF m = ArcMiddle(c);
    c = end == 0 ? ArcThrough(to, c.end, m) : ArcThrough(c.start, to, m);
  }
}

}  // namespace

ISwSketchSegment* SwDocument::SegmentObject(SwSketch* sketch, int id) {
  auto o = std::make_unique<SwSegmentObject>(this, sketch, id);
  ISwSketchSegment* seg = o.get();
  sketchObjects_.push_back(std::move(o));
  return seg;
}

ISwSketchPoint* SwDocument::PointObject(SwSketch* sketch, int id, int end) {
  auto o = std::make_unique<SwPointObject>(this, sketch, id, end);
  ISwSketchPoint* point = o.get();
  sketchObjects_.push_back(std::move(o));
  return point;
}

bool SwDocument::SegmentPoint(const SwSketch* sketch, int id, int end, QPointF& at) const {
  const int i = sketch ? sketch->IndexOf(id) : -1;
  if (i < 0) return false;
  const ProfileCurve& c = sketch->segments[i].curve;
  if (c.kind == ProfileCurve::Kind::Circle) return false;
  at = end == 0 ? c.start : c.end;
  return true;
}

bool SwDocument::SelectSketchItem(const QString& type, SwSketch* sketch, int id, int end,
                                  bool append, int mark) {
  if (Call("Select", {type, QString::number(id), QString::number(end)})) return false;
  if (!sketch || sketch->IndexOf(id) < 0) return false;
  SwSelected s;
  s.type = type;
  s.feature = sketch;
  s.index = id;
  s.end = end;
  s.mark = mark;
  return Select(s, append);
}

ISwSketchSegment* SwDocument::NewSegment(const ProfileCurve& curve) {
  const int id = openSketch_->AddSegment(curve);
  SwSelected s;
  s.type = QStringLiteral("SKETCHSEGMENT");
  s.feature = openSketch_;
  s.index = id;
  Select(s, false);
  return SegmentObject(openSketch_, id);
}

bool SwDocument::AddToDB() {
  Call("AddToDB");
  return addToDB;
}

void SwDocument::SetAddToDB(bool on) {
  if (Call("SetAddToDB", {on ? "1" : "0"})) return;
  addToDB = on;
}

bool SwDocument::DisplayWhenAdded() {
  Call("DisplayWhenAdded");
  return displayWhenAdded;
}

void SwDocument::SetDisplayWhenAdded(bool on) {
  if (Call("SetDisplayWhenAdded", {on ? "1" : "0"})) return;
  displayWhenAdded = on;
}

ISwSketchSegment* SwDocument::CreateLine(double x1, double y1, double, double x2, double y2,
                                         double) {
  if (Call("CreateLine", {Num(x1), Num(y1), Num(x2), Num(y2)})) return nullptr;
  if (!openSketch_) return nullptr;
  return NewSegment(ProfileCurve::Line({x1, y1}, {x2, y2}));
}

ISwSketchSegment* SwDocument::Create3PointArc(double x1, double y1, double, double x2, double y2,
                                              double, double x3, double y3, double) {
  if (Call("Create3PointArc", {Num(x1), Num(y1), Num(x2), Num(y2), Num(x3), Num(y3)}))
    return nullptr;
  if (!openSketch_) return nullptr;
  const ProfileCurve arc = ArcThrough({x1, y1}, {x2, y2}, {x3, y3});
  if (arc.kind != ProfileCurve::Kind::Arc) return nullptr;
  return NewSegment(arc);
}

ISwSketchSegment* SwDocument::CreateCircleByRadius(double xc, double yc, double, double radius) {
  if (Call("CreateCircleByRadius", {Num(xc), Num(yc), Num(radius)})) return nullptr;
  if (!openSketch_ || radius <= 0) return nullptr;
  return NewSegment(ProfileCurve::Circle({xc, yc}, radius));
}

ISwObject* SwDocument::CreateSketchSlot(int creationType, int lengthType, double width, double x1,
                                        double y1, double, double x2, double y2, double, double,
                                        double, double, int, bool) {
  if (Call("CreateSketchSlot", {QString::number(creationType), QString::number(lengthType),
                                Num(width), Num(x1), Num(y1), Num(x2), Num(y2)}))
    return nullptr;
  if (!openSketch_ || creationType != 0 || width <= 0) return nullptr;
  const QPointF a(x1, y1), b(x2, y2);
  const double r = width / 2;
  const double len = Dist(a, b);
  if (len < kSamePoint) return NewSegment(ProfileCurve::Circle(a, r));
  const QPointF t = (b - a) / len;
  const QPointF n(-t.y(), t.x());
  const int first = openSketch_->AddSegment(ProfileCurve::Line(a + n * r, b + n * r));
  const int ids[] = {first,
                     openSketch_->AddSegment(ProfileCurve::Arc(b, b + n * r, b - n * r, true)),
                     openSketch_->AddSegment(ProfileCurve::Line(b - n * r, a - n * r)),
                     openSketch_->AddSegment(ProfileCurve::Arc(a, a - n * r, a + n * r, true))};
  selection_.clear();
  for (int id : ids) {
    SwSelected s;
    s.type = QStringLiteral("SKETCHSEGMENT");
    s.feature = openSketch_;
    s.index = id;
    selection_ << s;
  }
  return SegmentObject(openSketch_, first);
}

ISwObject* SwDocument::CreatePoint(double x, double y, double) {
  if (Call("CreatePoint", {Num(x), Num(y)})) return nullptr;
  if (!openSketch_) return nullptr;
  openSketch_->points << QPointF(x, y);
  sketchObjects_.push_back(std::make_unique<SwLoosePoint>());
  return sketchObjects_.back().get();
}

void SwDocument::SketchAddConstraints(const QString& relation) {
  if (Call("SketchAddConstraints", {relation})) return;
  if (relation != QStringLiteral("sgMERGEPOINTS")) return;
  QVector<SwSelected> points;
  for (const SwSelected& s : selection_)
    if (s.type == "SKETCHPOINT") points << s;
  if (points.size() != 2 || points[0].feature != points[1].feature) return;
  auto* sketch = static_cast<SwSketch*>(points[0].feature);
  QPointF to, from;
  if (!SegmentPoint(sketch, points[0].index, points[0].end, to) ||
      !SegmentPoint(sketch, points[1].index, points[1].end, from))
    return;
  // The second point and every end that is one point with it go onto the first.
  for (SwSketchSegment& seg : sketch->segments) {
    ProfileCurve& c = seg.curve;
    if (c.kind == ProfileCurve::Kind::Circle) continue;
    const bool atStart =
        Dist(c.start, from) < kSamePoint && !(seg.id == points[0].index && points[0].end == 0);
    const bool atEnd =
        Dist(c.end, from) < kSamePoint && !(seg.id == points[0].index && points[0].end == 1);
    const bool isSecond = seg.id == points[1].index;
    if (atStart || (isSecond && points[1].end == 0)) MovePoint(c, 0, to);
    if (atEnd || (isSecond && points[1].end == 1)) MovePoint(c, 1, to);
  }
}

void SwDocument::EditDelete() {
  if (Call("EditDelete")) return;
  QHash<SwSketch*, QSet<int>> gone;
  for (const SwSelected& s : selection_)
    if (s.type == "SKETCHSEGMENT") gone[static_cast<SwSketch*>(s.feature)].insert(s.index);
  for (auto it = gone.cbegin(); it != gone.cend(); ++it) {
    QVector<SwSketchSegment>& segs = it.key()->segments;
    segs.erase(std::remove_if(segs.begin(), segs.end(),
                              [&](const SwSketchSegment& g) { return it.value().contains(g.id); }),
               segs.end());
  }
  selection_.clear();
}

bool SwDocument::DeleteSelectedFeatures(int options) {
  QVector<SwFeature*> gone;
  auto take = [&](SwFeature* f) {
    if (f && !gone.contains(f)) gone << f;
  };
  bool refused = selection_.isEmpty();
  for (const SwSelected& s : selection_) {
    SwFeature* f = s.feature;
    const bool whole = s.type == "SKETCH" || s.type == "BODYFEATURE";
    if (!whole || !f ||
        (f->kind() != SwFeatureKind::Sketch && f->kind() != SwFeatureKind::Extrusion)) {
      refused = true;
      continue;
    }
    take(f);
    if (auto* e = dynamic_cast<SwExtrusion*>(f); e && (options & SwDeleteOption::Absorbed))
      take(FindSketch(e->sketch));
  }
  // A sketch goes only with every feature grown from it.
  for (const auto& f : features_) {
    auto* e = dynamic_cast<SwExtrusion*>(f.get());
    if (!e || gone.contains(e)) continue;
    SwSketch* from = FindSketch(e->sketch);
    if (!from || !gone.contains(from)) continue;
    if (options & SwDeleteOption::Children)
      take(e);
    else
      refused = true;
  }
  selection_.clear();
  if (refused) return false;
  for (SwFeature* f : gone) {
    if (openSketch_ == f) openSketch_ = nullptr;
    if (byName_.value(f->name_.toCaseFolded()) == f) byName_.remove(f->name_.toCaseFolded());
    f->deleted = true;
    const auto it = std::find_if(features_.begin(), features_.end(),
                                 [f](const auto& own) { return own.get() == f; });
    deletedFeatures_.push_back(std::move(*it));
    features_.erase(it);
  }
  return true;
}

bool SwDocument::SketchOffset2(double offset, bool bothDirections, bool chain, int capEnds,
                               int makeConstruction, bool addDimensions) {
  if (Call("SketchOffset2",
           {Num(offset), bothDirections ? "1" : "0", chain ? "1" : "0", QString::number(capEnds),
            QString::number(makeConstruction), addDimensions ? "1" : "0"}))
    return false;
  SwSketch* sketch = openSketch_;
  if (!sketch) return false;
  QVector<int> picked;
  for (const SwSelected& s : selection_)
    if (s.type == "SKETCHSEGMENT" && s.feature == sketch) picked << s.index;
  if (picked.isEmpty()) return false;
  QVector<ProfileCurve> curves;
  QVector<int> ids;
  for (const SwSketchSegment& s : sketch->segments) {
    if (s.construction) continue;
    curves << s.curve;
    ids << s.id;
  }
  const Profiles profiles = ::FindProfiles(curves, kSketchTolerance);
  bool made = false;
  for (const ProfileLoop& loop : profiles.loops) {
    if (std::none_of(loop.curves.cbegin(), loop.curves.cend(),
                     [&](int c) { return picked.contains(ids[c]); }))
      continue;
    QVector<ProfileCurve> chain;
    for (int c : loop.curves) chain << curves[c];
    const QVector<ProfileCurve> grown =
        OffsetClosedChain(WalkChain(chain, false), offset, kSamePoint);
    for (const ProfileCurve& c : grown) sketch->AddSegment(c);
    made = made || !grown.isEmpty();
  }
  return made;
}

// ---------------------------------------------------------------------------------------------
// Features from the selection

bool SwFeature::Select(bool append) {
  if (doc_->Call("Feature.Select", {name_, append ? "1" : "0"}) || deleted) return false;
  SwSelected s;
  s.type = QStringLiteral("BODYFEATURE");
  s.feature = this;
  return doc_->Select(s, append);
}

bool SwFeature::DeSelect() {
  if (doc_->Call("Feature.DeSelect", {name_})) return false;
  doc_->selection_.erase(std::remove_if(doc_->selection_.begin(), doc_->selection_.end(),
                                        [this](const SwSelected& s) { return s.feature == this; }),
                         doc_->selection_.end());
  return true;
}

QVector<ISwSketchSegment*> SwSketch::GetSketchSegments() {
  QVector<ISwSketchSegment*> out;
  if (doc_->app()->Call("GetSketchSegments", {name_})) return out;
  for (const SwSketchSegment& s : segments) out << doc_->SegmentObject(this, s.id);
  return out;
}

ISwObject* SwDocument::CreateSelectData() {
  if (Call("CreateSelectData")) return nullptr;
  sketchObjects_.push_back(std::make_unique<SwLoosePoint>());
  return sketchObjects_.back().get();
}

void SwDocument::SetEnableContourSelection(bool on) {
  if (Call("EnableContourSelection", {on ? "1" : "0"})) return;
  contourSelection = on;
}

void SwDocument::SetEnableFeatureTree(bool on) {
  if (Call("EnableFeatureTree", {on ? "1" : "0"})) return;
  featureTree = on;
}

int SwDocument::MultiSelect2(const QVector<ISwObject*>& objects, bool append, ISwObject*) {
  if (Call("MultiSelect2", {QString::number(objects.size()), append ? "1" : "0"})) return 0;
  if (!append) selection_.clear();
  int count = 0;
  for (ISwObject* o : objects)
    if (auto* seg = dynamic_cast<ISwSketchSegment*>(o); seg && seg->Select4(true, nullptr))
      ++count;
    else if (auto* note = dynamic_cast<ISwNote*>(o); note && SelectNoteObject(note))
      ++count;
  return count;
}

SwExtrusion* SwDocument::ExtrudeSelection(bool boss, bool singleDirection, bool reverse,
                                          int endCondition1, double depth1, double depth2,
                                          bool merge) {
  QString upTo;
  SwSketch* sketch = nullptr;
  QVector<int> regions, contours;
  for (const SwSelected& s : selection_) {
    if (s.type == "PLANE" && s.mark == 1 && s.feature) upTo = s.feature->name_;
    auto* sk = dynamic_cast<SwSketch*>(s.feature);
    if (!sk) continue;
    if (s.type == "SKETCHREGION" || s.type == "SKETCHCONTOUR") {
      if (sketch && sketch != sk) continue;
      sketch = sk;
      (s.type == "SKETCHREGION" ? regions : contours) << s.index;
    } else if (!sketch && (s.type == "SKETCH" || s.type == "SKETCHSEGMENT")) {
      sketch = sk;
    }
  }
  if (!sketch) sketch = openSketch_;
  if (!sketch)
    for (auto it = features_.rbegin(); it != features_.rend() && !sketch; ++it)
      sketch = dynamic_cast<SwSketch*>(it->get());
  if (!sketch) return nullptr;
  // A cut takes material away: with no body yet there is nothing to take it from.
  if (!boss && !HasBody()) return nullptr;
  if (endCondition1 == 4 && upTo.isEmpty()) return nullptr;
  if (endCondition1 != 4) upTo.clear();
  // A stop of the job while a large sketch is worked through makes no feature.
  OperationPoll poll(Platform().links.busyPoll);
  const Profiles profiles = sketch->FindProfiles(&poll);
  if (profiles.empty()) return nullptr;
  // A region or contour picked twice counts once.
  std::sort(regions.begin(), regions.end());
  regions.erase(std::unique(regions.begin(), regions.end()), regions.end());
  std::sort(contours.begin(), contours.end());
  contours.erase(std::unique(contours.begin(), contours.end()), contours.end());
  const bool russian = app_->language() == SwLanguage::Russian;
  const QString word =
      boss ? (russian ? QStringLiteral("Бобышка-Вытянуть") : QStringLiteral("Boss-Extrude"))
           : (russian ? QStringLiteral("Вырез-Вытянуть") : QStringLiteral("Cut-Extrude"));
  QString name;
  do {
    name = word + QString::number(++extrusionsMade_);
  } while (!IsNameFree(name));
  auto e = std::make_unique<SwExtrusion>(this, name);
  e->boss = boss;
  e->sketch = sketch->name_;
  e->regions = regions;
  e->contours = contours;
  e->endCondition1 = endCondition1 == 4 ? 4 : 0;
  e->depth1 = depth1;
  e->depth2 = singleDirection ? 0 : depth2;
  e->upToPlane = upTo;
  // A cut goes into the material, against the normal.
  e->reverse = boss ? reverse : !reverse;
  e->merge = merge;
  if (openSketch_ == sketch) openSketch_ = nullptr;
  selection_.clear();
  return static_cast<SwExtrusion*>(Adopt(std::move(e)));
}

ISwFeature* SwDocument::FeatureExtrusion(bool singleDirection, bool flip, bool reverse,
                                         int endCondition1, int endCondition2, double depth1,
                                         double depth2, bool, bool, bool, bool, double, double,
                                         bool, bool, bool, bool, bool merge, bool, bool) {
  if (Call("FeatureExtrusion", {singleDirection ? "1" : "0", flip ? "1" : "0", reverse ? "1" : "0",
                                QString::number(endCondition1), QString::number(endCondition2),
                                Num(depth1), Num(depth2), merge ? "1" : "0"}))
    return nullptr;
  return ExtrudeSelection(true, singleDirection, reverse, endCondition1, depth1, depth2, merge);
}

ISwFeature* SwDocument::FeatureCut(bool singleDirection, bool flip, bool reverse, int endCondition1,
                                   int endCondition2, double depth1, double depth2, bool, bool,
                                   bool, bool, double, double, bool, bool, bool, bool, bool, bool,
                                   bool) {
  if (Call("FeatureCut", {singleDirection ? "1" : "0", flip ? "1" : "0", reverse ? "1" : "0",
                          QString::number(endCondition1), QString::number(endCondition2),
                          Num(depth1), Num(depth2)}))
    return nullptr;
  return ExtrudeSelection(false, singleDirection, reverse, endCondition1, depth1, depth2, true);
}

ISwSketchSegment* SwDocument::CreateCircleByRadius2(double xc, double yc, double, double radius) {
  if (Call("CreateCircleByRadius2", {Num(xc), Num(yc), Num(radius)})) return nullptr;
  if (!openSketch_ || radius <= 0) return nullptr;
  return NewSegment(ProfileCurve::Circle({xc, yc}, radius));
}
