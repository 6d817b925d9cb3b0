// The Inventor link's composite board: the base and the element parts saved as part files in the
// ComponentsPCB folder, inserted into the board assembly at the origin and held on the base by
// mates of equally named work planes.

#include <QDir>
#include <exception>

#include "mcad/automation_calls.h"
#include "mcad/inventor/ai_calls.h"
#include "mcad/inventor/ai_link.h"
#include "mcad/mcad_names.h"
#include "shell/elements.h"
#include "shell/messages.h"
#include "shell/model_names.h"
#include "shell/settings.h"
#include "shell/show_status.h"

namespace {

const QString kBaseOccurrence = QStringLiteral("Основание печатной платы");

QString PartPath(const QString& folder, const QString& name) {
  return QDir::cleanPath(QString(folder).replace('\\', '/') + QLatin1Char('/') + name +
                         QStringLiteral(".ipt"));
}

void ShowNotInserted(const QString& name) {
  MsgExclamation(QStringLiteral("Не могу вставить \"") + name + QLatin1Char('"'));
}

// Names the part's file and saves it there; the name read back, empty when the part was not
// saved under that name. A part Inventor refuses to rename is not saved at all: it would be saved
// over the file it has, the user's own part when the board grows into the active one.
QString SavedAs(IAiDocument* part, const QString& path) {
  bool named = false;
  IgnoreError([&] {
    part->SetFullFileName(path);
    named = true;
  });
  if (!named) return QString();
  QString saved;
  IgnoreError([&] { part->Save(); });
  IgnoreError([&] { saved = part->FullFileName(); });
  return saved;
}

}  // namespace

IAiDocument* cls_AI::CreateCPCB(const QString& folder, IAiDocument*& assembly,
                                const std::array<IAiDocument*, 17>& elementParts,
                                IAiDocument* tElemPart, IAiDocument* bElemPart,
                                IAiDocument* copperPart, IAiDocument* platingPart,
                                StatusLabel* label) {
  try {
    IAiComponentDefinition* definition = assembly ? assembly->ComponentDefinition() : nullptr;
    if (!elementParts[0]) {
      MsgExclamation(QStringLiteral("Основание ПП недоступно для создания составной платы"));
      return assembly;
    }
    IAiOccurrence* base = AddSubstrate(definition, elementParts[0],
                                       PartPath(folder, Ctx().elements.ElemBodyName[0]), label);
    if (!base) {
      MsgExclamation(QStringLiteral("Основание ПП не вставлено в составную плату"));
      return assembly;
    }
    const auto addShared = [&](IAiDocument* part, const QString& element, const QString& plane) {
      if (!part) return;
      const QString name = Ctx().ElementPartName(element);
      AddExtrOccu(definition, part, base, PartPath(folder, name), name, plane, label);
    };
    addShared(copperPart, QStringLiteral("Copper"), QStringLiteral("Top основание"));
    addShared(tElemPart, QStringLiteral("T_Elem"), QStringLiteral("Top основание"));
    addShared(bElemPart, QStringLiteral("B_Elem"), QStringLiteral("Bottom основание"));
    // Elements grown on the base or in a shared part have no part of their own to insert.
    for (int i = 1; i <= 16; ++i) {
      IAiDocument* part = elementParts[size_t(i)];
      if (!part || Ctx().settings.ElemExtrudePlace[size_t(i)] == QLatin1String("0") ||
          part == copperPart || part == tElemPart || part == bElemPart)
        continue;
      const QString name = Ctx().elements.ElemBodyName[size_t(i)];
      AddExtrOccu(definition, part, base, PartPath(folder, name), name, SideBaseName(i), label);
    }
    // The plating lives in the Copper part when there is one.
    if (!copperPart)
      addShared(platingPart, QStringLiteral("Holes_Metall"), QStringLiteral("Top КПК"));
    Must(assembly).Save();
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CreateCPCB"), e);
  }
  return assembly;
}

IAiOccurrence* cls_AI::AddSubstrate(IAiComponentDefinition* assemblyDefinition,
                                    IAiDocument* basePart, const QString& path,
                                    StatusLabel* label) {
  try {
    if (!basePart) return nullptr;
    ShowStatus(label, QStringLiteral("Сoхранение основания печатной платы..."));
    const QString file = SavedAs(basePart, path);
    if (file.isEmpty()) return nullptr;
    ShowStatus(label, QStringLiteral("Вставка основания печатной платы..."));
    const AiMatrix identity = Must(Inventor().TransientGeometry()).CreateMatrix();
    IAiOccurrence* occurrence = nullptr;
    IgnoreError([&] {
      occurrence = Must(Must(assemblyDefinition).Occurrences()).AddWithMatrix(file, identity);
    });
    if (!occurrence) {
      ShowNotInserted(kBaseOccurrence);
      return nullptr;
    }
    occurrence->SetName(kBaseOccurrence);
    return occurrence;
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("AddSubstrate"), e);
    return nullptr;
  }
}

IAiOccurrence* cls_AI::AddExtrOccu(IAiComponentDefinition* assemblyDefinition, IAiDocument* part,
                                   IAiOccurrence* substrateOccurrence, const QString& path,
                                   const QString& name, const QString& planeName,
                                   StatusLabel* label) {
  try {
    if (!part) return nullptr;
    ShowStatus(label, QStringLiteral("Cохранение ") + name + QStringLiteral("..."));
    const QString file = SavedAs(part, path);
    // A part that could not be saved cannot go in either: the board would lack a layer.
    if (file.isEmpty()) {
      ShowNotInserted(name);
      return nullptr;
    }
    ShowStatus(label, QStringLiteral("Вставка ") + name + QStringLiteral("..."));
    const AiMatrix identity = Must(Inventor().TransientGeometry()).CreateMatrix();
    IAiOccurrence* occurrence = nullptr;
    IgnoreError([&] {
      occurrence = Must(Must(assemblyDefinition).Occurrences()).AddWithMatrix(file, identity);
    });
    if (!occurrence) {
      ShowNotInserted(name);
      return nullptr;
    }
    occurrence->SetName(name);
    try {
      MateConstraintOfWorkPlanes(assemblyDefinition, substrateOccurrence, occurrence, planeName);
    } catch (const std::exception&) {
      // Inserted at the origin the part stands in place, but nothing holds it there.
      NotMade(QStringLiteral("Не могу сопрячь \"") + name + QStringLiteral("\" с основанием"));
      throw;
    }
    return occurrence;
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("AddExtrOccu"), e);
    return nullptr;
  }
}

void cls_AI::MateConstraintOfWorkPlanes(IAiComponentDefinition* oAsmCompDef,
                                        IAiOccurrence* oOccSubstarte, IAiOccurrence* oOccCopper,
                                        const QString& sPlaneSide) {
  IAiWorkPlanes& basePlanes = Must(Must(Must(oOccSubstarte).Definition()).WorkPlanes());
  IAiWorkPlanes& partPlanes = Must(Must(Must(oOccCopper).Definition()).WorkPlanes());
  IAiAssemblyConstraints& constraints = Must(Must(oAsmCompDef).Constraints());
  // A mate Inventor does not make fails like a refused one.
  const auto mate = [&](IAiWorkPlane* basePlane, IAiWorkPlane* partPlane) {
    if (!constraints.AddMateConstraint(oOccSubstarte->CreateGeometryProxy(basePlane),
                                       oOccCopper->CreateGeometryProxy(partPlane), 0))
      throw AutomationError(QStringLiteral("Сопряжение не создано").toStdString());
  };
  mate(basePlanes.ItemByName(sPlaneSide), partPlanes.ItemByName(sPlaneSide));
  // The origin's YZ and XZ planes.
  for (int index : {1, 2}) mate(basePlanes.Item(index), partPlanes.Item(index));
}
