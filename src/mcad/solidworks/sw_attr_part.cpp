// The SolidWorks link's 3D attribute texts in a part: the designators and values of one board
// side's components grown as sketch texts on planes just above their bodies; after a replace the
// replaced components' texts taken out of the assembly's earlier attribute parts.

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "mcad/attribute_texts.h"
#include "mcad/automation_calls.h"
#include "mcad/solidworks/sw_interface_of.h"
#include "mcad/solidworks/sw_link.h"
#include "platform/solidworks/sw_automation_assembly.h"
#include "platform/solidworks/sw_automation_components.h"
#include "platform/solidworks/sw_automation_drawing.h"
#include "platform/solidworks/sw_automation_sheets.h"
#include "shell/messages.h"
#include "shell/show_status.h"
#include "shell/vb.h"

int cls_SW::AttrToPartDoc(const ComponentArray& comps, ISwModelDoc*& doc, int iAttrAdd,
                          const QString& s3DAttrPos, double dBoardThick_mm,
                          const QString& sFontSizeMax, const QString& sFontSizeMin,
                          double dFontSizeCoef, int n3DAttrColor, int& nPlaneCount,
                          StatusLabel* lblStatus) {
  // An error is reported with the document's switches put right, and the work goes on with the
  // next step.
  auto step = [&](auto&& work) {
    try {
      work();
    } catch (const std::exception& e) {
      for (int toggle : {5, 6, 196})
        IgnoreError([&] { Doc(doc).SetUserPreferenceToggle(toggle, false); });
      ReportError(QStringLiteral("AttrToPartDoc"), e);
    }
  };
  int count = 0;
  ComponentArray checked;
  AttributePlane plane;
  bool any = false;
  step([&] { any = RefDesValuePlane(comps, checked, iAttrAdd, dBoardThick_mm, plane); });
  if (!any) return 0;
  if (Ctx().IsStopProcess()) return 0;
  int n = 0;
  for (const ComponentPtr& c : comps)
    if (c && c->Checked) ++n;
  const int oldMaximum = pbAll ? pbAll->Maximum() : 0;
  if (pbAll) pbAll->SetMaximum(n);

  // The planes stand on the board's bottom face: "Bottom основание", or the front plane in a
  // part without it (the components' own part).
  QString base = QStringLiteral("Bottom основание");
  step([&] {
    if (FindFirstPlaneName(doc, base, QString(), QString()).isEmpty()) {
      QString front, top, right;
      GetStdPlaneNames(doc, front, top, right);
      if (!front.isEmpty()) base = front;
    }
  });
  AttributeGroup group;
  bool more = true;
  while (more) {
    step([&] {
      more = EqualComponentsGroup(checked, group, s3DAttrPos, dFontSizeCoef, sFontSizeMax,
                                  sFontSizeMin);
    });
    if (!more || Ctx().IsStopProcess()) break;
    QString name = plane.planeName + group.type;
    if (group.offset > 0)
      name += QStringLiteral(" Offset = ") + NumText(group.offset) + QStringLiteral(" mm");
    // The texts stand 0.05 mm above the tops of the group's bodies.
    const double z = (group.bodyHeight + group.offset + dBoardThick_mm + 0.05) * 0.001;
    step([&] { GetRefPlane(doc, nPlaneCount, base, name, z); });
    if (Ctx().IsStopProcess()) break;
    step([&] {
      count += AttrsAdd(doc, group.members, plane.sideSign, plane.withRefDes, plane.withValue,
                        s3DAttrPos, group.fontSize, n3DAttrColor, name, lblStatus, false, 0.001, 0,
                        0, 0, 0, 0, 0, 0, 0, 0, 0, QString(), 1.0);
    });
    HideEntitiesByName(doc, name, QString(), QString(), QString(), QStringLiteral("PLANE"));
    if (Ctx().IsStopProcess()) break;
  }
  HideEntitiesByName(doc, QStringLiteral("Bottom основание"), QString(), QString(), QString(),
                     QStringLiteral("PLANE"));
  for (int toggle : {5, 6, 196})
    IgnoreError([&] { Doc(doc).SetUserPreferenceToggle(toggle, false); });
  if (pbAll) pbAll->SetMaximum(oldMaximum);
  return count;
}

namespace {

const QString kAttrInstance = QStringLiteral("Атрибуты компонентов");

// Whether the component's name ("<instance>-<number>") is the attribute part's instance:
// "Атрибуты компонентов", or that name, a blank and a number.
bool IsAttributeInstance(const QString& componentName) {
  const qsizetype dash = componentName.lastIndexOf('-');
  const QString instance = dash > 0 ? componentName.left(dash) : componentName;
  if (instance.compare(kAttrInstance, Qt::CaseInsensitive) == 0) return true;
  if (!instance.startsWith(kAttrInstance + ' ', Qt::CaseInsensitive)) return false;
  bool number = false;
  instance.mid(kAttrInstance.size() + 1).toInt(&number);
  return number;
}

}  // namespace

std::optional<QStringList> cls_SW::AttributePartFiles(ISwModelDoc* asmDoc) {
  QVector<ISwComponent*> list;
  try {
    list = InterfaceOf<ISwAssemblyDoc>(asmDoc).GetComponents(true);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  // A list of none from an assembly that counts components is a look-up that gave nothing.
  if (list.isEmpty()) {
    int count = -1;
    IgnoreError(
        [&] { count = InterfaceOf<ISwAssemblyComponents>(asmDoc).GetComponentCount(true); });
    if (count != 0) return std::nullopt;
  }
  // A component whose name or file cannot be read may be a part of texts: the look-up failed.
  QStringList files;
  for (ISwComponent* c : list) {
    bool read = false;
    IgnoreError([&] {
      if (IsAttributeInstance(Must(c).Name2())) {
        const QString path = QDir::cleanPath(c->GetPathName());
        if (path.isEmpty()) return;
        if (!files.contains(path, Qt::CaseInsensitive)) files << path;
      }
      read = true;
    });
    if (!read) return std::nullopt;
  }
  return files;
}

int cls_SW::DeleteAttrTexts(ISwModelDoc* part, const QString& refDes, bool& refused) {
  // InsertNamedSketch names the sketch "Эскиз <designator> - 1" and adds " - <try>" to a name
  // that is taken: the sketches of a designator's texts in one part.
  int count = 0;
  QString name = QStringLiteral("Эскиз ") + refDes;
  for (int attempt = 1; attempt <= 6; ++attempt) {
    name += QStringLiteral(" - ") + QString::number(attempt);
    bool there = false;
    bool answered = true;
    try {
      there = Doc(part).FeatureByName(name) != nullptr;
    } catch (const std::exception&) {
      answered = false;
    }
    if (!there) {
      // A look-up that gave nothing or failed is asked again, by selecting the sketch by its
      // name: a text taken for absent would stay beside the new one.
      bool selected = false;
      try {
        Doc(part).ClearSelection2(true);
        selected = Must(Doc(part).Extension())
                       .SelectByID2(name, QStringLiteral("SKETCH"), 0, 0, 0, false, 0, nullptr, 0);
      } catch (const std::exception&) {
        if (!answered) refused = true;  // neither look-up answered: the text may be there
      }
      if (!selected) continue;
    }
    bool deleted = false;
    IgnoreError([&] {
      Doc(part).ClearSelection2(true);
      if (Must(Doc(part).Extension())
              .SelectByID2(name, QStringLiteral("SKETCH"), 0, 0, 0, false, 0, nullptr, 0))
        deleted = InterfaceOf<ISwDrawingSheets>(part).DeleteSelection2(SwDeleteOption::Absorbed |
                                                                       SwDeleteOption::Children);
    });
    if (deleted)
      ++count;
    else
      refused = true;
  }
  return count;
}

void cls_SW::RemoveReplacedTexts(const std::optional<QStringList>& earlierParts,
                                 StatusLabel* lblStatus) {
  const std::optional<QStringList> nowParts = AttributePartFiles(AsmDoc);
  if (!earlierParts || !nowParts) {
    MsgFailure(
        QStringLiteral("Прежние атрибуты замененных компонентов не удалены: не могу "
                       "прочитать компоненты сборки."));
    return;
  }
  const QStringList& earlier = *earlierParts;
  const QStringList& now = *nowParts;
  // The texts made anew went into a part of their own; without one the earlier texts stay.
  if (std::all_of(now.cbegin(), now.cend(),
                  [&](const QString& f) { return earlier.contains(f, Qt::CaseInsensitive); }))
    return;
  const QStringList designators = TextDesignators(Ctx().board, true);
  for (const QString& ffn : earlier) {
    if (!QFileInfo::exists(ffn)) continue;  // a part without its file shows no text
    ISwModelDoc* part = nullptr;
    bool opened = false;
    IgnoreError([&] { part = Sw().GetOpenDocumentByName(ffn); });
    if (!part) {
      long errors = 0, warnings = 0;
      IgnoreError([&] {
        part = InterfaceOf<ISwApplicationMore>(&Sw()).OpenDoc6(ffn, SwDocType::Part, 0, QString(),
                                                               errors, warnings);
      });
      opened = part != nullptr;
    }
    if (!part) {
      MsgFailure(QStringLiteral("Не могу открыть файл прежних атрибутов компонентов:\r\n") + ffn);
      continue;
    }
    QStringList kept;
    int deleted = 0;
    for (const QString& refDes : designators) {
      bool refused = false;
      ShowStatus(lblStatus, refDes + " " + QStringLiteral("удаление..."));
      deleted += DeleteAttrTexts(part, refDes, refused);
      if (refused) kept << refDes;
    }
    long saved = 0;
    if (deleted > 0) {
      saved = 1;
      IgnoreError([&] { saved = Doc(part).Save(); });
    }
    if (opened) IgnoreError([&] { InterfaceOf<ISwDocumentsApp>(&Sw()).CloseDoc(ffn); });
    if (saved != 0)
      MsgFailure(QStringLiteral("Прежние атрибуты замененных компонентов не удалены: не могу "
                                "сохранить файл.\r\n") +
                 ffn);
    else if (!kept.isEmpty())
      MsgFailure(QStringLiteral("Прежние атрибуты замененных компонентов не удалены (") +
                 kept.join(QStringLiteral(", ")) + QStringLiteral("):\r\n") + ffn);
  }
  ShowStatus(lblStatus, QString());
}
