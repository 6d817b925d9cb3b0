// The stand-in SolidWorks' assemblies and configurations: components inserted from part files,
// renamed, floated and mated by qualified names, rebuilds, closing documents, the application's
// toggles, configurations added, derived, shown, renamed and deleted, and components suppressed
// in one of them.

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <memory>

#include "platform/held_files.h"
#include "platform/solidworks/sw_standin.h"
#include "platform/solidworks/sw_standin_components.h"

namespace {

const char kFormat[] = "solidworks";

QString Num(double v) { return QString::number(v, 'g', 12); }

bool SamePath(const QString& a, const QString& b) {
  return !a.isEmpty() && !b.isEmpty() &&
         HeldFileKey(a).compare(HeldFileKey(b), Qt::CaseInsensitive) == 0;
}

// Assemblies inside assemblies are followed this deep at most (a file that holds itself ends).
constexpr int kMaxNesting = 8;
int nesting = 0;

// The document a component shows: the open document of its path as it is in memory, else its
// file read afresh.
struct ModelOf {
  SwDocument* open = nullptr;
  std::unique_ptr<SwDocument> read;
  SwDocument* get() const { return open ? open : read.get(); }
};

ModelOf LoadModel(SwApplication* app, const QString& path) {
  ModelOf m;
  for (SwDocument* d : app->Documents())
    if (SamePath(d->path(), path)) {
      m.open = d;
      return m;
    }
  const int type = SwFileType(path);
  if (type != SwDocType::Part && type != SwDocType::Assembly) return m;
  const auto text = ReadTextDocument(QString(path).replace('\\', '/'), kFormat);
  if (!text) return m;
  auto doc = std::make_unique<SwDocument>(app, type);
  try {
    doc->LoadText(*text);
  } catch (const TextDocumentError&) {
    return m;
  }
  m.read = std::move(doc);
  return m;
}

// The instance number of a component name ("Board-1": 1); 1 when it has none.
int InstanceNumber(const QString& name) {
  const int dash = name.lastIndexOf('-');
  bool ok = false;
  const int n = dash >= 0 ? name.mid(dash + 1).toInt(&ok) : 0;
  return ok && n > 0 ? n : 1;
}

class SwComponentObject : public ISwComponent, public ISwComponentPlacement {
 public:
  SwComponentObject(SwDocument* doc, int id) : doc_(doc), id_(id) {}
  QString Name2() override {
    doc_->app()->Call("Component.Name2");
    return Comp().instanceName;
  }
  void SetName2(const QString& name) override {
    if (doc_->app()->Call("Component.SetName2", {Comp().instanceName, name})) return;
    SwComponent& c = Comp();
    const QString full = name + "-" + QString::number(InstanceNumber(c.instanceName));
    const SwComponent* other = doc_->FindComponent(full);
    if (name.trimmed().isEmpty() || name.contains('@') || (other && other != &c))
      throw AutomationError("Имя компонента занято или недопустимо: " + name.toStdString());
    for (SwConfiguration& conf : doc_->configurations)
      for (QString& s : conf.suppressedComponents)
        if (s.compare(c.instanceName, Qt::CaseInsensitive) == 0) s = full;
    RenameFolderMember(*doc_, c.instanceName, full);
    c.instanceName = full;
  }
  bool Select2(bool append, int mark) override {
    const QString name = Comp().instanceName + "@" + doc_->title();
    return doc_->SelectByID2(name, QStringLiteral("COMPONENT"), 0, 0, 0, append, mark, nullptr, 0);
  }
  void SetVisible(bool visible) override {
    if (doc_->app()->Call("Component.SetVisible", {visible ? "1" : "0"})) return;
    Comp().hidden = !visible;
  }
  QString GetPathName() override {
    doc_->app()->Call("Component.GetPathName");
    return Comp().path;
  }
  ISwMathTransform* Transform2() override {
    if (doc_->app()->Call("Component.Transform2")) return nullptr;
    return NewSwTransform(Comp().transform);
  }
  bool SetTransform2(ISwMathTransform* transform) override {
    if (doc_->app()->Call("Component.SetTransform2")) return false;
    return SetComponentTransform(Comp(), transform);
  }
  QVariant GetProperty(const QString& name) override {
    doc_->app()->Call("Component.GetProperty", {name});
    return ComponentProperty(Comp(), name);
  }
  void SetProperty(const QString& name, const QVariant& value) override {
    if (doc_->app()->Call("Component.SetProperty", {name, value.toString()})) return;
    SetComponentProperty(Comp(), name, value);
  }

 private:
  SwComponent& Comp() {
    SwComponent* c = doc_->ComponentById(id_);
    if (!c) throw AutomationError("Компонент удален");
    return *c;
  }
  SwDocument* doc_;
  int id_;
};

class SwConfigurationObject : public ISwConfiguration {
 public:
  SwConfigurationObject(SwDocument* doc, QString name) : doc_(doc), name_(std::move(name)) {}
  QString Name() override {
    doc_->app()->Call("Configuration.Name", {name_});
    return Conf().name;
  }
  void SetName(const QString& name) override {
    if (doc_->app()->Call("Configuration.SetName", {name_, name})) return;
    SwConfiguration& c = Conf();
    const SwConfiguration* other = doc_->FindConfiguration(name);
    if (name.trimmed().isEmpty() || (other && other != &c))
      throw AutomationError("Имя конфигурации занято или пусто: " + name.toStdString());
    for (SwConfiguration& d : doc_->configurations)
      if (d.parent == name_) d.parent = name;
    if (doc_->activeConfiguration == name_) doc_->activeConfiguration = name;
    c.name = name;
    name_ = name;
  }
  ISwConfiguration* GetParent() override;

 private:
  SwConfiguration& Conf() {
    SwConfiguration* c = doc_->FindConfiguration(name_);
    if (!c) throw AutomationError("Конфигурация удалена");
    return *c;
  }
  SwDocument* doc_;
  QString name_;
};

class SwConfigurationManagerObject : public ISwConfigurationManager {
 public:
  explicit SwConfigurationManagerObject(SwDocument* doc) : doc_(doc) {}
  ISwConfiguration* ActiveConfiguration() override { return doc_->GetActiveConfiguration(); }
  ISwConfiguration* AddConfiguration(const QString& name, const QString& comment,
                                     const QString& alternateName, int options,
                                     const QString& parentName, const QString& description,
                                     bool rebuild) override;

 private:
  SwDocument* doc_;
};

// Handles handed out by a document live as long as the server.
std::vector<std::unique_ptr<ISwObject>> handles;

template <class T, class... Args>
T* Handle(Args&&... args) {
  auto h = std::make_unique<T>(std::forward<Args>(args)...);
  T* out = h.get();
  handles.push_back(std::move(h));
  return out;
}

ISwConfiguration* SwConfigurationObject::GetParent() {
  if (doc_->app()->Call("Configuration.GetParent", {name_})) return nullptr;
  const QString parent = Conf().parent;
  if (parent.isEmpty() || !doc_->FindConfiguration(parent)) return nullptr;
  return Handle<SwConfigurationObject>(doc_, parent);
}

ISwConfiguration* SwConfigurationManagerObject::AddConfiguration(
    const QString& name, const QString& comment, const QString& alternateName, int options,
    const QString& parentName, const QString& description, bool rebuild) {
  if (doc_->app()->Call("AddConfiguration", {name, comment, alternateName, QString::number(options),
                                             parentName, description, rebuild ? "1" : "0"}))
    return nullptr;
  const SwConfiguration* parent = doc_->FindConfiguration(parentName);
  if (name.trimmed().isEmpty() || doc_->FindConfiguration(name) || !parent) return nullptr;
  SwConfiguration c;
  c.name = name;
  c.parent = parent->name;
  c.options = options;
  // A derived configuration starts with what its parent suppresses.
  c.suppressedComponents = parent->suppressedComponents;
  doc_->configurations << c;
  doc_->activeConfiguration = name;
  if (rebuild) ++doc_->rebuilds;
  return Handle<SwConfigurationObject>(doc_, name);
}

}  // namespace

void KeepSwHandle(std::unique_ptr<ISwObject> handle) { handles.push_back(std::move(handle)); }

ISwComponent* SwComponentHandle(SwDocument* doc, int id) {
  return Handle<SwComponentObject>(doc, id);
}

// ---------------------------------------------------------------------------------------------
// Configurations

SwConfiguration* SwDocument::FindConfiguration(const QString& name) {
  for (SwConfiguration& c : configurations)
    if (c.name == name) return &c;
  return nullptr;
}

ISwConfiguration* SwDocument::GetConfigurationByName(const QString& name) {
  if (Call("GetConfigurationByName", {name})) return nullptr;
  if (!FindConfiguration(name)) return nullptr;
  return Handle<SwConfigurationObject>(this, name);
}

ISwConfiguration* SwDocument::GetActiveConfiguration() {
  if (Call("GetActiveConfiguration")) return nullptr;
  if (!FindConfiguration(activeConfiguration)) return nullptr;
  return Handle<SwConfigurationObject>(this, activeConfiguration);
}

QStringList SwDocument::GetConfigurationNames() {
  QStringList names;
  if (Call("GetConfigurationNames")) return names;
  for (const SwConfiguration& c : configurations) names << c.name;
  return names;
}

bool SwDocument::ShowConfiguration2(const QString& name) {
  if (Call("ShowConfiguration2", {name})) return false;
  if (!FindConfiguration(name)) return false;
  activeConfiguration = name;
  return true;
}

namespace {

// Removes the configuration and those derived from it; false for the active one, for one that
// has the active one among its derived, or a name not there.
bool RemoveConfiguration(SwDocument& doc, const QString& name) {
  QStringList gone{name};
  for (int i = 0; i < gone.size(); ++i)
    for (const SwConfiguration& c : doc.configurations)
      if (c.parent == gone[i] && !gone.contains(c.name)) gone << c.name;
  if (!doc.FindConfiguration(name) || gone.contains(doc.activeConfiguration)) return false;
  doc.configurations.erase(
      std::remove_if(doc.configurations.begin(), doc.configurations.end(),
                     [&](const SwConfiguration& c) { return gone.contains(c.name); }),
      doc.configurations.end());
  return true;
}

}  // namespace

bool SwDocument::DeleteConfiguration2(const QString& name) {
  if (Call("DeleteConfiguration2", {name})) return false;
  return RemoveConfiguration(*this, name);
}

ISwConfiguration* SwDocument::AddConfiguration3(const QString& name, const QString& comment,
                                                const QString& alternateName, int options) {
  if (Call("AddConfiguration3", {name, comment, alternateName, QString::number(options)}))
    return nullptr;
  if (type_ == SwDocType::Drawing || name.trimmed().isEmpty() || FindConfiguration(name))
    return nullptr;
  SwConfiguration c;
  c.name = name;
  c.options = options;
  configurations << c;
  // A new configuration becomes the active one.
  activeConfiguration = name;
  return Handle<SwConfigurationObject>(this, name);
}

ISwConfigurationManager* SwDocument::ConfigurationManager() {
  if (Call("ConfigurationManager") || type_ == SwDocType::Drawing) return nullptr;
  return Handle<SwConfigurationManagerObject>(this);
}

bool SwDocument::DeleteSelection(bool confirm) {
  if (Call("DeleteSelection", {confirm ? "1" : "0"})) return false;
  bool deleted = false;
  for (const SwSelected& s : selection_) {
    if (s.type == "CONFIGURATIONS") {
      deleted = RemoveConfiguration(*this, s.entity) || deleted;
    } else if (s.type == "COMPONENT") {
      const auto it = std::find_if(components.begin(), components.end(),
                                   [&](const SwComponent& c) { return c.id == s.index; });
      if (it == components.end()) continue;
      for (SwConfiguration& c : configurations) c.suppressedComponents.removeAll(it->instanceName);
      components.erase(it);
      deleted = true;
    }
  }
  selection_.clear();
  return deleted;
}

bool SwDocument::IsSuppressed(const SwComponent& c) const {
  for (const SwConfiguration& conf : configurations)
    if (conf.name == activeConfiguration)
      return conf.suppressedComponents.contains(c.instanceName, Qt::CaseInsensitive);
  return false;
}

void SwDocument::EditSuppress2() {
  if (Call("EditSuppress2")) return;
  SwConfiguration* active = FindConfiguration(activeConfiguration);
  if (!active) return;
  for (const SwSelected& s : selection_) {
    if (s.type != "COMPONENT") continue;
    if (const SwComponent* c = ComponentById(s.index);
        c && !active->suppressedComponents.contains(c->instanceName, Qt::CaseInsensitive))
      active->suppressedComponents << c->instanceName;
  }
}

bool SwDocument::EditRebuild3() {
  if (Call("EditRebuild3")) return false;
  ++rebuilds;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Components

SwComponent* SwDocument::ComponentById(int id) {
  for (SwComponent& c : components) {
    if (c.id == 0) c.id = ++nextComponentId_;
    if (c.id == id) return &c;
  }
  return nullptr;
}

SwComponent* SwDocument::FindComponent(const QString& instanceName) {
  ComponentById(0);  // gives every component its number
  for (SwComponent& c : components)
    if (c.instanceName.compare(instanceName, Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

ISwComponent* SwDocument::AddComponent4(const QString& path, const QString& configuration, double x,
                                        double y, double z) {
  if (Call("AddComponent4", {path, configuration, Num(x), Num(y), Num(z)})) return nullptr;
  if (type_ != SwDocType::Assembly || SamePath(path, path_)) return nullptr;
  const QString clean = QDir::cleanPath(QString(path).replace('\\', '/'));
  if (!LoadModel(app_, clean).get()) return nullptr;
  const QString base = QFileInfo(clean).completeBaseName();
  int n = 1;
  while (FindComponent(base + "-" + QString::number(n))) ++n;
  SwComponent c;
  c.path = clean;
  c.instanceName = base + "-" + QString::number(n);
  c.transform[9] = x;
  c.transform[10] = y;
  c.transform[11] = z;
  // The first component of an assembly is fixed where it is put.
  c.fixed = components.isEmpty();
  c.id = ++nextComponentId_;
  components << c;
  return Handle<SwComponentObject>(this, c.id);
}

void SwDocument::UnfixComponent() {
  if (Call("UnfixComponent")) return;
  for (const SwSelected& s : selection_)
    if (s.type == "COMPONENT")
      if (SwComponent* c = ComponentById(s.index)) c->fixed = false;
}

QVector<ISwComponent*> SwDocument::GetComponents(bool topLevelOnly) {
  QVector<ISwComponent*> out;
  if (Call("GetComponents", {topLevelOnly ? "1" : "0"})) return out;
  ComponentById(0);
  for (const SwComponent& c : components) out << Handle<SwComponentObject>(this, c.id);
  return out;
}

bool SwDocument::SelectAssemblyItem(const QString& name, const QString& type, bool append, int mark,
                                    bool& selected) {
  selected = false;
  QStringList parts = name.split('@');
  // A name ends with the assembly's title, with or without the extension.
  auto ownTitle = [&](const QString& t) {
    return t.compare(title_, Qt::CaseInsensitive) == 0 ||
           t.compare(QFileInfo(title_).completeBaseName(), Qt::CaseInsensitive) == 0;
  };
  SwSelected item;
  item.type = type;
  item.mark = mark;
  if (type == "CONFIGURATIONS") {
    if (!FindConfiguration(name)) return true;
    item.entity = name;
  } else if (type == "COMPONENT") {
    if (parts.size() != 2 || !ownTitle(parts[1])) return true;
    const SwComponent* c = FindComponent(parts[0]);
    if (!c) return true;
    item.index = c->id;
    item.entity = c->instanceName;
  } else if ((type == "EXTSKETCHPOINT" || type == "PLANE") && parts.size() >= 3 &&
             type_ == SwDocType::Assembly && ownTitle(parts.last())) {
    // An entity of a component: entity, "@", instance, "@", the assembly's title.
    const SwComponent* c = FindComponent(parts[parts.size() - 2]);
    if (!c) return true;
    const QString entity = QStringList(parts.mid(0, parts.size() - 2)).join('@');
    const ModelOf model = LoadModel(app_, c->path);
    const SwDocument* m = model.get();
    if (!m) return true;
    const bool found = type == "PLANE"
                           ? m->FindPlane(entity) != nullptr
                           : entity.compare("Point1@" + m->OriginName(), Qt::CaseInsensitive) == 0;
    if (!found) return true;
    item.index = c->id;
    item.entity = name;
  } else {
    return false;
  }
  selected = Select(item, append);
  return true;
}

namespace {

// Where a selected point or plane of a mate lies: the component it belongs to (nullptr: the
// assembly itself) and its height (metres) in the assembly.
struct MateEnd {
  SwComponent* component = nullptr;
  double z = 0;
  QString name;
};

}  // namespace

ISwFeature* SwDocument::AddMate2(int mateType, int align, bool flip, double distance,
                                 double distanceUpper, double distanceLower, double gearNumerator,
                                 double gearDenominator, double angle, double angleUpper,
                                 double angleLower, long& errorStatus) {
  errorStatus = 0;
  if (Call("AddMate2", {QString::number(mateType), QString::number(align), flip ? "1" : "0",
                        Num(distance), Num(distanceUpper), Num(distanceLower), Num(gearNumerator),
                        Num(gearDenominator), Num(angle), Num(angleUpper), Num(angleLower)})) {
    errorStatus = 2;
    return nullptr;
  }
  const QString wanted = mateType == 20  ? QStringLiteral("EXTSKETCHPOINT")
                         : mateType == 0 ? QStringLiteral("PLANE")
                                         : QString();
  QVector<MateEnd> ends;
  for (const SwSelected& s : selection_) {
    if (s.type != wanted) continue;
    MateEnd e;
    if (!s.entity.isEmpty()) {
      e.component = ComponentById(s.index);
      if (!e.component) continue;
      e.name = s.entity;
      e.z = e.component->transform[11];
      if (wanted == "PLANE") {
        const ModelOf model = LoadModel(app_, e.component->path);
        const QStringList parts = s.entity.split('@');
        const SwPlane* p = model.get() ? model.get()->FindPlane(parts.front()) : nullptr;
        if (p) e.z += p->Z();
      }
    } else if (s.feature) {
      e.name = wanted == "PLANE" ? s.feature->name() : "Point1@" + s.feature->name();
      if (auto* p = dynamic_cast<SwPlane*>(s.feature)) e.z = p->Z();
    } else {
      continue;
    }
    ends << e;
  }
  if (type_ != SwDocType::Assembly || ends.size() != 2 ||
      (ends[0].component && ends[0].component == ends[1].component)) {
    errorStatus = 2;
    return nullptr;
  }
  // The floating one of the two moves onto the other: points meet, planes come to one height.
  MateEnd& still = ends[1].component && !ends[1].component->fixed ? ends[0] : ends[1];
  MateEnd& moved = &still == &ends[0] ? ends[1] : ends[0];
  if (moved.component && !moved.component->fixed) {
    std::array<double, 16>& t = moved.component->transform;
    if (mateType == 20) {
      for (int i = 9; i <= 11; ++i) t[i] = still.component ? still.component->transform[i] : 0;
    } else {
      t[11] += still.z - moved.z;
    }
  }
  const QString word = app_->language() == SwLanguage::Russian ? QStringLiteral("Совпадение")
                                                               : QStringLiteral("Coincident");
  QString mateName;
  do {
    mateName = word + QString::number(++matesMade_);
  } while (!IsNameFree(mateName));
  SwGroupFeature* mate = AddGroup(SwFeatureKind::Mate, mateName, {ends[0].name, ends[1].name});
  if (!mate) {
    errorStatus = 2;
    return nullptr;
  }
  mate->mateType = mateType;
  mate->flip = flip;
  selection_.clear();
  errorStatus = 1;
  return mate;
}

void SwDocument::AddComponentAreas(TopViewScene& scene) const {
  if (nesting >= kMaxNesting) return;
  ++nesting;
  int group = 0;
  for (const SwComponent& c : components) {
    ++group;
    if (c.hidden || IsSuppressed(c)) continue;
    const ModelOf model = LoadModel(app_, c.path);
    if (!model.get()) continue;
    const TopViewScene part = model.get()->TopView();
    const std::array<double, 16>& t = c.transform;
    // Rotation rows 0..8, translation 9..11 (metres); scenes are in millimetres.
    const bool upsideDown = t[8] < 0;
    for (TopViewArea a : part.areas) {
      for (QVector<QPointF>& o : a.outlines)
        for (QPointF& p : o)
          p = QPointF(t[0] * p.x() + t[3] * p.y() + t[9] * 1000,
                      t[1] * p.x() + t[4] * p.y() + t[10] * 1000);
      const double b = upsideDown ? -a.top : a.bottom;
      const double top = upsideDown ? -a.bottom : a.top;
      a.bottom = b + t[11] * 1000;
      a.top = top + t[11] * 1000;
      a.name = c.instanceName + "/" + a.name;
      a.group = group;
      scene.areas << a;
    }
  }
  --nesting;
}

// ---------------------------------------------------------------------------------------------
// The application

void SwApplication::CloseDoc(const QString& name) {
  if (Call("CloseDoc", {name})) return;
  for (SwDocument* d : Documents()) {
    if (SamePath(d->path(), name) || d->title().compare(name, Qt::CaseInsensitive) == 0) {
      Close(d);
      return;
    }
  }
}

QVector<ISwModelDoc*> SwApplication::GetDocuments() {
  if (Call("GetDocuments")) return {};
  QVector<ISwModelDoc*> out;
  for (SwDocument* d : Documents()) out << d;
  return out;
}

bool SwApplication::GetUserPreferenceToggle(int preference) {
  Call("GetUserPreferenceToggle", {QString::number(preference)});
  return toggles.value(preference, false);
}

void SwApplication::SetUserPreferenceToggle(int preference, bool on) {
  if (Call("SetUserPreferenceToggle", {QString::number(preference), on ? "1" : "0"})) return;
  toggles[preference] = on;
}
