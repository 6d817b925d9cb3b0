// The stand-in SolidWorks' board assembly components: many files inserted with their transforms
// in one request, counting, fixing, folders made from the selection and components moved into
// them, full rebuilds, transforms through the math utility and the late-bound properties.

#include "platform/solidworks/sw_standin_components.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <memory>
#include <vector>

#include "platform/held_files.h"
#include "platform/solidworks/sw_standin.h"

namespace {

template <class T, class... Args>
T* Handle(Args&&... args) {
  auto h = std::make_unique<T>(std::forward<Args>(args)...);
  T* out = h.get();
  KeepSwHandle(std::move(h));
  return out;
}

class SwMathTransformObject : public ISwMathTransform {
 public:
  explicit SwMathTransformObject(QVector<double> data) : data_(std::move(data)) {}
  QVector<double> ArrayData() override { return data_; }

 private:
  QVector<double> data_;
};

bool SamePath(const QString& a, const QString& b) {
  return !a.isEmpty() && !b.isEmpty() &&
         HeldFileKey(a).compare(HeldFileKey(b), Qt::CaseInsensitive) == 0;
}

QString CleanPath(const QString& path) { return QDir::cleanPath(QString(path).replace('\\', '/')); }

}  // namespace

ISwMathTransform* NewSwTransform(const std::array<double, 16>& values) {
  return Handle<SwMathTransformObject>(QVector<double>(values.cbegin(), values.cend()));
}

bool SetComponentTransform(SwComponent& component, ISwMathTransform* transform) {
  if (!transform) return false;
  const QVector<double> data = transform->ArrayData();
  if (data.size() != 16) return false;
  std::copy(data.cbegin(), data.cend(), component.transform.begin());
  return true;
}

QVariant ComponentProperty(const SwComponent& component, const QString& name) {
  if (name == QLatin1String("ComponentReference")) return component.reference;
  if (name == QLatin1String("ExcludeFromBOM")) return component.excludeFromBOM;
  if (name == QLatin1String("Name2")) return component.instanceName;
  throw AutomationError("Объект не поддерживает это свойство: " + name.toStdString());
}

void SetComponentProperty(SwComponent& component, const QString& name, const QVariant& value) {
  if (name == QLatin1String("ComponentReference"))
    component.reference = value.toString();
  else if (name == QLatin1String("ExcludeFromBOM"))
    component.excludeFromBOM = value.toBool();
  else
    throw AutomationError("Объект не поддерживает это свойство: " + name.toStdString());
}

void RenameFolderMember(SwDocument& doc, const QString& oldName, const QString& newName) {
  for (const auto& f : doc.features()) {
    auto* g = dynamic_cast<SwGroupFeature*>(f.get());
    if (!g || g->kind() != SwFeatureKind::Folder) continue;
    for (QString& m : g->members)
      if (m.compare(oldName, Qt::CaseInsensitive) == 0) m = newName;
  }
}

ISwMathTransform* SwApplication::CreateTransform(const QVector<double>& data) {
  if (Call("MathUtility.CreateTransform") || data.size() != 16) return nullptr;
  return Handle<SwMathTransformObject>(data);
}

QVector<ISwComponent*> SwDocument::AddComponents3(const QStringList& paths,
                                                  const QVector<double>& transforms,
                                                  const QStringList& configurations) {
  QVector<ISwComponent*> out;
  if (Call("AddComponents3", {QString::number(paths.size())})) return out;
  if (type_ != SwDocType::Assembly || paths.isEmpty() || transforms.size() != 16 * paths.size() ||
      (!configurations.isEmpty() && configurations.size() != paths.size()))
    return out;
  // Every file must be there before anything goes in.
  QHash<QString, bool> usable;
  for (const QString& p : paths) {
    const QString clean = CleanPath(p);
    if (usable.contains(clean)) continue;
    bool ok = !SamePath(clean, path_);
    if (ok) {
      bool open = false;
      for (SwDocument* d : app_->Documents()) open = open || SamePath(d->path(), clean);
      const int type = SwFileType(clean);
      ok = open ||
           ((type == SwDocType::Part || type == SwDocType::Assembly) && QFileInfo::exists(clean));
    }
    if (!ok) return out;
    usable.insert(clean, true);
  }
  ComponentById(0);
  QSet<QString> taken;
  for (const SwComponent& c : components) taken.insert(c.instanceName.toLower());
  QHash<QString, int> nextNumber;
  const bool wasEmpty = components.isEmpty();
  for (int i = 0; i < paths.size(); ++i) {
    SwComponent c;
    c.path = CleanPath(paths[i]);
    const QString base = QFileInfo(c.path).completeBaseName();
    int& n = nextNumber[base.toLower()];
    do {
      ++n;
    } while (taken.contains((base + "-" + QString::number(n)).toLower()));
    c.instanceName = base + "-" + QString::number(n);
    taken.insert(c.instanceName.toLower());
    for (int k = 0; k < 16; ++k) c.transform[size_t(k)] = transforms[16 * i + k];
    c.fixed = wasEmpty && i == 0;
    c.id = ++nextComponentId_;
    components << c;
    out << SwComponentHandle(this, c.id);
  }
  return out;
}

int SwDocument::GetComponentCount(bool topLevelOnly) {
  if (Call("GetComponentCount", {topLevelOnly ? "1" : "0"})) return 0;
  return int(components.size());
}

void SwDocument::FixComponent() {
  if (Call("FixComponent")) return;
  for (const SwSelected& s : selection_)
    if (s.type == "COMPONENT")
      if (SwComponent* c = ComponentById(s.index)) c->fixed = true;
}

SwGroupFeature* SwDocument::FolderOf(const QString& instanceName) const {
  for (const auto& f : features_) {
    auto* g = dynamic_cast<SwGroupFeature*>(f.get());
    if (g && g->kind() == SwFeatureKind::Folder &&
        g->members.contains(instanceName, Qt::CaseInsensitive))
      return g;
  }
  return nullptr;
}

bool SwDocument::ReorderComponents(const QVector<ISwComponent*>& list, ISwFeature* folder,
                                   int where) {
  if (Call("ReorderComponents", {QString::number(list.size()), QString::number(where)}))
    return false;
  auto* target = dynamic_cast<SwGroupFeature*>(folder);
  if (!target || target->doc() != this || target->kind() != SwFeatureKind::Folder) return false;
  QStringList names;
  for (ISwComponent* c : list) {
    if (!c) return false;
    const SwComponent* found = FindComponent(c->Name2());
    if (!found) return false;
    names << found->instanceName;
  }
  for (const QString& name : names) {
    if (SwGroupFeature* old = FolderOf(name)) old->members.removeAll(name);
    target->members << name;
  }
  return true;
}

bool SwDocument::ForceRebuild3(bool topOnly) {
  if (Call("ForceRebuild3", {topOnly ? "1" : "0"})) return false;
  ++rebuilds;
  return true;
}

ISwFeature* SwDocument::InsertFeatureTreeFolder2(int type) {
  if (Call("InsertFeatureTreeFolder2", {QString::number(type)})) return nullptr;
  if (type != 2 || type_ != SwDocType::Assembly) return nullptr;
  QStringList names;
  for (const SwSelected& s : selection_)
    if (s.type == "COMPONENT")
      if (const SwComponent* c = ComponentById(s.index)) names << c->instanceName;
  const QString word =
      app_->language() == SwLanguage::Russian ? QStringLiteral("Папка") : QStringLiteral("Folder");
  QString name;
  int n = 0;
  do {
    name = word + QString::number(++n);
  } while (!IsNameFree(name));
  for (const QString& m : names)
    if (SwGroupFeature* old = FolderOf(m)) old->members.removeAll(m);
  SwGroupFeature* folder = AddGroup(SwFeatureKind::Folder, name, names);
  if (!folder) return nullptr;
  SwSelected item;
  item.type = QStringLiteral("FTRFOLDER");
  item.feature = folder;
  Select(item, false);
  return folder;
}
