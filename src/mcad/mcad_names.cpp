#include "mcad/mcad_names.h"

#include "shell/settings.h"
#include "shell/show_status.h"
#include "shell/text_helpers.h"
#include "shell/vb.h"

QString PadBodyName(bool isCompPad, bool /*isViaPad*/, const QString& caption,
                    const QString& refDes, const QString& pinNumber, const QString& /*netName*/,
                    const QString& itemId) {
  QString name = caption;
  if (isCompPad) {
    if (!refDes.isEmpty()) {
      name += ' ' + refDes + ':';
      if (!pinNumber.isEmpty()) name += pinNumber;
    } else {
      name.replace(QStringLiteral("КПК"), QStringLiteral("КП"));
    }
  }
  return name + QStringLiteral(" id ") + itemId;
}

QString NumberedName(const QString& name, const QString& groupKey, QString& lastKey, int& counter,
                     int extraCount) {
  if (lastKey != groupKey) {
    lastKey = groupKey;
    counter = 0;
  }
  ++counter;
  QString number = QString::number(counter);
  if (extraCount > 0) {
    number += QStringLiteral("...") + QString::number(counter + extraCount);
    counter += extraCount;
  }
  return name + ' ' + number;
}

QString SideBaseName(int elementIndex) {
  return elementIndex % 2 != 0 ? QStringLiteral("Top основание")
                               : QStringLiteral("Bottom основание");
}

QString ModelDisplayName(const SettingsMirror& s, const QString& refDes, const QString& layerWord,
                         const QString& compType, const QString& graphicName,
                         const QString& mcadPartNumber, const QString& ecadPartNumber,
                         const QString& documentName) {
  const QString graphic = '(' + graphicName + ')';
  const QString suffix = s.RefDesToOccuName ? QStringLiteral(" [") + refDes + ']' : QString();
  const QString gap = QStringLiteral("   ");
  // Modes 3 to 5 name the occurrence after a value; without it the occurrence keeps its name.
  auto valueName = [&](const QString& value) {
    return value.isEmpty() ? QString() : value + suffix;
  };
  const QString& mode = s.OccurenceName;
  if (mode == QLatin1String("1")) return layerWord + gap + compType + suffix;
  if (mode == QLatin1String("2")) return layerWord + gap + compType + gap + graphic + suffix;
  if (mode == QLatin1String("3")) return valueName(mcadPartNumber);
  if (mode == QLatin1String("4")) return valueName(ecadPartNumber);
  if (mode == QLatin1String("5")) return valueName(documentName);
  return QString();
}

QString ModelDescription(const clsComponentPCB& comp, QString& partNumber, QString& documentName,
                         QString& modelId) {
  partNumber = comp.PartNumber;
  documentName = comp.Naimenovanie;
  modelId = comp.ModelID;
  if (comp.GraphicName.isEmpty()) return comp.CompType;
  return comp.CompType + QStringLiteral(" (") + comp.GraphicName + ')';
}

void SaveStatusText(const SettingsMirror& settings, QString& name, QString& partNumberToStore,
                    const QString& partNumber, const QString& documentName, StatusLabel* label,
                    QString& userAttrToStore, const QString& modelId) {
  ShowStatus(label, name + QStringLiteral(" сохранение..."));
  name = EscapeFileName(QStringLiteral("TOLMEN_") + name);
  auto choose = [&](const QString& choice) {
    if (choice == QLatin1String("1")) return partNumber;
    if (choice == QLatin1String("2")) return documentName;
    if (choice == QLatin1String("3")) return modelId;
    return QString();
  };
  partNumberToStore = choose(settings.ModelPartNumber);
  userAttrToStore = choose(settings.ModelUserAttrValue);
}

QString ComponentCaption(const clsComponentPCB& comp, const QString& prefix) {
  QString caption = prefix + QStringLiteral("  ");
  const QString byId = QStringLiteral(" id ") + comp.ItemId;
  if (comp.IsComp() || comp.IsCompPad()) {
    if (comp.RefDes.isEmpty())
      caption += byId;
    else if (comp.IsCompPad())
      caption += comp.RefDes + ':' + comp.PinNumber;
    else
      caption += comp.RefDes;
  } else if (comp.IsViaPad()) {
    caption += byId;
  }
  return caption + QStringLiteral("...");
}

bool IsBoardDocName(const QString& name, const QString& ecadFileName) {
  const QString lower = name.toLower();
  return (Like(lower, QStringLiteral("*.pcb")) || Like(lower, QStringLiteral("*.pcbdoc"))) &&
         name.compare(ecadFileName, Qt::CaseInsensitive) == 0;
}

bool IsComponentOccurrenceName(const QString& name, const QString& ecadFileName) {
  return !IsBoardDocName(name, ecadFileName) && Like(name, QStringLiteral("*[A-Z]#*"));
}
