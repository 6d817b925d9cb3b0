// Configurations of the board documents: the board part and the composite board get "for the
// upper assembly" and "for the board drawing" (showing only the substrate in an assembly); the
// board assembly gets its two configurations derived from the active one.

#include "mcad/automation_calls.h"
#include "mcad/solidworks/sw_interface_of.h"
#include "mcad/solidworks/sw_link.h"
#include "shell/messages.h"
#include "shell/vb.h"

namespace {

const QString kUpperAssembly = QStringLiteral("Для верхней сборки");
const QString kAssemblyDrawing = QStringLiteral("Для сборочного чертежа");
// Appended to a top-level configuration that cannot be deleted.
const QString kDeleteMark = QStringLiteral(" Удалить!");
// The substrate instance of the composite board, instance number included.
const QString kSubstratePattern = QStringLiteral("*Основание печатной платы*");

constexpr int kPlateConfigurationOptions = 128;
constexpr int kDerivedConfigurationOptions = 192;

ISwModelDocConfigurations& Configurations(ISwModelDoc* doc) {
  auto* c = dynamic_cast<ISwModelDocConfigurations*>(doc);
  if (!c) throw AutomationError("Объектная переменная не задана");
  return *c;
}

ISwAssemblyDoc& Assembly(ISwModelDoc* doc) {
  auto* a = dynamic_cast<ISwAssemblyDoc*>(doc);
  if (!a) throw AutomationError("Объектная переменная не задана");
  return *a;
}

}  // namespace

void cls_SW::CreatePlateConfigurations(ISwModelDoc*& doc, const QString& sName1,
                                       const QString& sName2, bool bKeepOthers) {
  if (!doc) return;
  QStringList only;
  if (bKeepOthers)
    for (const QString& name : {sName1, sName2})
      if (!name.isEmpty()) only << name;
  // With nothing to renew, the user's configurations stay as they are.
  if (!bKeepOthers || !only.isEmpty()) SelectConfigurationsFolder(doc, only);
  if (!sName1.isEmpty()) AddPlateConfiguration(doc, sName1);
  if (!sName2.isEmpty()) AddPlateConfiguration(doc, sName2);
}

void cls_SW::SelectConfigurationsFolder(ISwModelDoc*& doc, const QStringList& only) {
  ISwModelDoc& d = Doc(doc);
  ISwModelDocConfigurations& c = Configurations(doc);
  d.ClearSelection2(true);
  ISwConfiguration* active = c.GetActiveConfiguration();
  const QString activeName = active ? active->Name() : QString();
  for (const QString& name : c.GetConfigurationNames()) {
    if (name == activeName) continue;
    if (!only.isEmpty() && !only.contains(name)) continue;
    if (Must(d.Extension())
            .SelectByID2(name, QStringLiteral("CONFIGURATIONS"), 0, 0, 0, false, 0, nullptr, 0)) {
      c.DeleteSelection(false);
      c.DeleteConfiguration2(name);
    }
  }
}

void cls_SW::AddPlateConfiguration(ISwModelDoc*& doc, const QString& sName) {
  if (sName.isEmpty() || !doc) return;
  QString title;
  QString previous;
  IgnoreError([&] { title = doc->GetTitle(); });
  IgnoreError([&] {
    if (ISwConfiguration* active = Configurations(doc).GetActiveConfiguration())
      previous = active->Name();
  });
  IgnoreError([&] { doc->ClearSelection2(true); });
  bool there = false;
  IgnoreError([&] {
    ISwModelDocConfigurations& c = Configurations(doc);
    there = c.GetConfigurationByName(sName) ||
            c.AddConfiguration3(sName, QString(), QString(), kPlateConfigurationOptions);
  });
  if (!there) TellNoConfiguration(sName, title);
  int type = SwDocType::None;
  IgnoreError([&] { type = doc->GetType(); });
  if (type != SwDocType::Assembly) return;
  IgnoreError([&] { Configurations(doc).ShowConfiguration2(sName); });
  int selected = 0;
  QVector<ISwComponent*> components;
  IgnoreError([&] { components = Assembly(doc).GetComponents(true); });
  for (ISwComponent* comp : components) {
    IgnoreError([&] {
      const QString name = comp->Name2();
      if (Like(name, kSubstratePattern)) return;
      if (Must(doc->Extension())
              .SelectByID2(name + "@" + title, QStringLiteral("COMPONENT"), 0, 0, 0, true, 0,
                           nullptr, 0))
        ++selected;
    });
  }
  if (selected > 0) IgnoreError([&] { Configurations(doc).EditSuppress2(); });
  IgnoreError([&] { Configurations(doc).ShowConfiguration2(previous); });
}

void cls_SW::TellNoConfiguration(const QString& sName, const QString& sTitle) {
  MsgFailure(QStringLiteral("Не могу создать конфигурацию \"") + sName + QStringLiteral("\" в \"") +
             sTitle + QStringLiteral("\"."));
}

void cls_SW::AddAsmConfigurations(ISwModelDoc*& asmDoc) {
  try {
    ISwModelDocConfigurations& c = Configurations(asmDoc);
    for (const QString& name : {kUpperAssembly, kAssemblyDrawing}) {
      ISwConfiguration* conf = c.GetConfigurationByName(name);
      if (!conf) continue;
      ISwConfiguration* parent = conf->GetParent();
      if (!parent) {
        conf->SetName(name + kDeleteMark);
        continue;
      }
      ISwConfiguration* active = c.GetActiveConfiguration();
      const QString parentName = parent->Name();
      if (active && parentName == active->Name())
        c.DeleteConfiguration2(name);
      else if (c.ShowConfiguration2(parentName))
        c.DeleteConfiguration2(name);
    }
  } catch (const std::exception&) {
    // The old configurations stay; the assembly is built all the same.
  }
}

void cls_SW::SetAsmConfigurationsParams(ISwModelDoc*& asmDoc) {
  ISwConfigurationManager* manager = nullptr;
  QString activeName;
  IgnoreError([&] { manager = Configurations(asmDoc).ConfigurationManager(); });
  IgnoreError([&] {
    if (ISwConfiguration* active = Must(manager).ActiveConfiguration()) activeName = active->Name();
  });
  QString title;
  IgnoreError([&] { title = Doc(asmDoc).GetTitle(); });
  for (const QString& name : {kUpperAssembly, kAssemblyDrawing}) {
    bool there = false;
    IgnoreError([&] {
      there =
          Configurations(asmDoc).GetConfigurationByName(name) ||
          Must(manager).AddConfiguration(name, QString(), QString(), kDerivedConfigurationOptions,
                                         activeName, QString(), true);
    });
    if (!there) TellNoConfiguration(name, title);
  }
}
