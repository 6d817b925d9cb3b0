#include "shell/settings_edit.h"

#include <algorithm>
#include <array>

#include "shell/element_defaults.h"
#include "shell/files.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/vb.h"

SettingsViews& NoSettingsViews() {
  static SettingsViews none;
  return none;
}

bool SettingsEdit::AnyChanged() const {
  auto any = [](const auto& flags) {
    return std::any_of(flags.begin(), flags.end(), [](bool f) { return f; });
  };
  return any(folderChanged) || prefixChanged || suffixChanged || viewStepChanged ||
         copyModelsChanged || clearComponentsPCBChanged || any(findByChanged) ||
         findWiresInsideWiresChanged || compLocAsADChanged || createLogFileChanged ||
         backColorChanged || any(elemColorChanged) || fontChanged || selColorChanged ||
         attrNamesChanged || loadRefDesChanged || refDesDelimiterChanged || signalDurationChanged ||
         exportIdfUnitChanged || refDesKeysChanged;
}

namespace {

struct AttributeName {
  const char* key;
  const char* def;
  QString SettingsMirror::*mirror;
};

const AttributeName kAttributeNames[kAttributeNameCount] = {
    {"AttributeNameHeightTotal", "ComponentHeightTotal", &SettingsMirror::AttributeNameHeightTotal},
    {"AttributeNameColor", "ComponentColor", &SettingsMirror::AttributeNameColor},
    {"AttributeNameOffset", "ComponentOffset", &SettingsMirror::AttributeNameOffset},
    {"AttributeNameArea", "ComponentArea", &SettingsMirror::AttributeNameArea},
    {"AttributeNameMass", "ComponentMass", &SettingsMirror::AttributeNameMass},
    {"AttributeNameModelName", "ComponentModelName", &SettingsMirror::AttributeNameModelName},
    {"AttributeNameModelID", "ComponentModelID", &SettingsMirror::AttributeNameModelID},
    {"AttributeNameNaim", "НАИМЕНОВАНИЕ", &SettingsMirror::AttributeNameNaim},
};

QString Bit(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

bool ReadBool(const QString& key, const char* def) {
  return GetSetting(key, QString::fromLatin1(def)) != QStringLiteral("0");
}

// Reads a colour back: a text without a digit, or one that is no number, gives the default.
int ReadColorBack(const QString& key, int def) {
  const QString v = GetSetting(key, QString::number(def));
  if (!Like(v, QStringLiteral("*[0-9]*"))) return def;
  return LocaleToInt32(v).value_or(def);
}

QString* FolderMirror(int i) {
  SettingsMirror& s = Settings();
  QString* mirrors[4] = {&s.LibriaryPath0, &s.LibriaryPath1, &s.LibriaryPath2, &s.LibriaryPath3};
  return mirrors[i];
}

}  // namespace

QString AttributeNameKey(int i) { return QString::fromLatin1(kAttributeNames[i].key); }
QString AttributeNameDefault(int i) { return QString::fromUtf8(kAttributeNames[i].def); }
QString& AttributeNameMirror(int i) { return Settings().*(kAttributeNames[i].mirror); }

QString StoredFolder(int i) { return *FolderMirror(i); }

static bool IsDotFolder(const QString& text) {
  return text == QStringLiteral(".") || text == QStringLiteral("..");
}

bool FolderTextIsRed(const QString& text) { return IsDotFolder(text) || !FolderExists(text); }

bool FolderTextChanged(int i, const QString& text) {
  if (IsDotFolder(text)) return false;
  return text.compare(StoredFolder(i), Qt::CaseInsensitive) != 0;
}

std::array<bool, 8> DuplicateNames(const std::array<QString, 8>& names) {
  std::array<bool, 8> red{};
  for (int i = 0; i < 8; ++i)
    for (int j = i + 1; j < 8; ++j)
      if (names[i] == names[j]) red[i] = red[j] = true;
  return red;
}

BoardFont StoredBoardFont() {
  const SettingsMirror& s = Settings();
  BoardFont f;
  f.color = s.GraphicalWindowFontColor;
  f.size = s.GraphicalWindowFontSize;
  f.name =
      s.GraphicalWindowFontName.isEmpty() ? QStringLiteral("Tahoma") : s.GraphicalWindowFontName;
  f.bold = s.GraphicalWindowFontBold;
  f.italic = s.GraphicalWindowFontItalic;
  return f;
}

bool FontDiffersFromStored(const BoardFont& font) {
  const SettingsMirror& s = Settings();
  return font.color != s.GraphicalWindowFontColor || font.size != s.GraphicalWindowFontSize ||
         font.name != s.GraphicalWindowFontName || font.bold != s.GraphicalWindowFontBold ||
         font.italic != s.GraphicalWindowFontItalic;
}

QString DelimiterToolTip(int index) {
  switch (index) {
    case 0:
      return QStringLiteral("Дефис");
    case 1:
      return QStringLiteral("Тире");
    case 2:
      return QStringLiteral("Троеточие");
  }
  return QString();
}

QString SignalToolTip(int index) {
  return index == 0 ? QStringLiteral("Без сигнала") : QString::number(index) + QStringLiteral(" с");
}

namespace {

void ApplyModelSearch(SettingsEdit& e, bool isMainLoad, SettingsViews& views) {
  SettingsMirror& s = Settings();
  // A key the store refused keeps its changed flag: the next Apply writes it again.
  bool prefixSaved = true, suffixSaved = true, viewStepSaved = true;
  if (e.prefixChanged) {
    prefixSaved = SaveSetting(QStringLiteral("ModelNamePrefix"), e.prefix);
    s.ModelNamePrefix = GetSetting(QStringLiteral("ModelNamePrefix"));
  }
  if (e.suffixChanged) {
    suffixSaved = SaveSetting(QStringLiteral("ModelNameSuffix"), e.suffix);
    s.ModelNameSuffix = GetSetting(QStringLiteral("ModelNameSuffix"));
  }
  bool anyFolder = false;
  std::array<bool, 4> folderSaved{true, true, true, true};
  for (int i = 0; i < 4; ++i) {
    if (!e.folderChanged[i]) continue;
    anyFolder = true;
    // Stored whether the folder exists or not; the next read of the settings empties it.
    *FolderMirror(i) = e.folders[i];
    folderSaved[i] = SaveSetting(QStringLiteral("LibriaryPath") + QString::number(i), e.folders[i]);
  }
  if (anyFolder) {
    for (int i = 0; i < 4; ++i) e.folderChanged[i] = !folderSaved[i];
    if (isMainLoad) views.LibraryUpdate();
  }
  if (e.viewStepChanged) {
    viewStepSaved = SaveSetting(QStringLiteral("ViewSTEP"), Bit(e.viewStep));
    s.ViewSTEP = ReadBool(QStringLiteral("ViewSTEP"), "0");
  }
  if (e.copyModelsChanged) {
    const bool saved = SaveSetting(QStringLiteral("CopyModels"), Bit(e.copyModels));
    s.CopyModels = e.copyModels;
    e.copyModelsChanged = !saved;
  }
  if (e.clearComponentsPCBChanged) {
    const bool saved = SaveSetting(QStringLiteral("ClearComponentsPCB"), Bit(e.clearComponentsPCB));
    s.ClearComponentsPCB = ReadBool(QStringLiteral("ClearComponentsPCB"), "1");
    e.clearComponentsPCBChanged = !saved;
  }
  bool anyCriterion = false;
  std::array<bool, 4> findBySaved{true, true, true, true};
  for (int j = 0; j < 4; ++j) {
    if (!e.findByChanged[j]) continue;
    anyCriterion = true;
    s.ModelFindBy[j] = e.findBy[j];
    findBySaved[j] =
        SaveSetting(QStringLiteral("ModelFindBy") + QString::number(j), Bit(e.findBy[j]));
    if (isMainLoad) {
      views.SetLibraryFindByEnabled(j, s.ModelFindBy[j]);
      views.SetMainFindByEnabled(j, s.ModelFindBy[j]);
    }
  }
  if (isMainLoad && (e.prefixChanged || e.suffixChanged || e.viewStepChanged || anyCriterion))
    views.FillingModels();
  e.prefixChanged = e.prefixChanged && !prefixSaved;
  e.suffixChanged = e.suffixChanged && !suffixSaved;
  e.viewStepChanged = e.viewStepChanged && !viewStepSaved;
  for (int j = 0; j < 4; ++j) e.findByChanged[j] = e.findByChanged[j] && !findBySaved[j];
  if (isMainLoad) views.UpdateFoundModels();
}

void ApplyLoadOptions(SettingsEdit& e) {
  SettingsMirror& s = Settings();
  if (e.findWiresInsideWiresChanged) {
    const bool saved =
        SaveSetting(QStringLiteral("FindWiresInsideWires"), Bit(e.findWiresInsideWires));
    s.FindWiresInsideWires = e.findWiresInsideWires;
    e.findWiresInsideWiresChanged = !saved;
  }
  if (e.compLocAsADChanged) {
    const bool saved = SaveSetting(QStringLiteral("CompLocAsAD"), Bit(e.compLocAsAD));
    s.CompLocAsAD = e.compLocAsAD;
    e.compLocAsADChanged = !saved;
  }
  if (e.createLogFileChanged) {
    const bool saved = SaveSetting(QStringLiteral("CreateLogFile"), Bit(e.createLogFile));
    s.CreateLogFile = e.createLogFile;
    e.createLogFileChanged = !saved;
  }
}

// The five keys of the board pictures' font, each read back; false when one was not written.
bool ApplyBoardFont(const SettingsEdit& e, bool isMainLoad, SettingsViews& views) {
  SettingsMirror& s = Settings();
  bool saved = true;
  const QString colorKey = QStringLiteral("GraphicalWindowFontColor");
  saved = SaveSetting(colorKey, QString::number(e.font.color)) && saved;
  s.GraphicalWindowFontColor = ReadColorBack(colorKey, 65535);

  // The size is stored as the chosen number (8.25 stays 8.25) and used in whole points.
  const QString sizeKey = QStringLiteral("GraphicalWindowFontSize");
  saved = SaveSetting(sizeKey, NumText(double(e.font.size))) && saved;
  QString size = GetSetting(sizeKey, QStringLiteral("8"));
  if (!Like(size, QStringLiteral("*[0-9]*"))) size = QStringLiteral("8");
  s.GraphicalWindowFontSize = float(Round(LocaleToDouble(size).value_or(8.0)));

  const QString nameKey = QStringLiteral("GraphicalWindowFontName");
  saved = SaveSetting(nameKey, e.font.name) && saved;
  s.GraphicalWindowFontName = GetSetting(nameKey, QStringLiteral("Tahoma"));
  if (s.GraphicalWindowFontName.isEmpty()) s.GraphicalWindowFontName = QStringLiteral("Tahoma");

  saved = SaveSetting(QStringLiteral("GraphicalWindowFontBold"), Bit(e.font.bold)) && saved;
  saved = SaveSetting(QStringLiteral("GraphicalWindowFontItalic"), Bit(e.font.italic)) && saved;
  s.GraphicalWindowFontBold = ReadBool(QStringLiteral("GraphicalWindowFontBold"), "0");
  s.GraphicalWindowFontItalic = ReadBool(QStringLiteral("GraphicalWindowFontItalic"), "0");
  if (isMainLoad) views.SetPictureFont(StoredBoardFont());
  return saved;
}

void ApplyBoardView(SettingsEdit& e, bool isMainLoad, SettingsViews& views) {
  SettingsMirror& s = Settings();
  bool backColorSaved = true, fontSaved = true, selColorSaved = true;
  if (e.backColorChanged) {
    const QString key = QStringLiteral("GraphicalWindowBackColor");
    backColorSaved = SaveSetting(key, QString::number(e.backColor));
    s.GraphicalWindowBackColor = ReadColorBack(key, 0);
    if (isMainLoad) views.SetPictureBackColor(s.GraphicalWindowBackColor);
  }
  bool anyElement = false;
  std::array<bool, 20> elemColorSaved{};
  elemColorSaved.fill(true);
  for (int j = 0; j < 20; ++j) {
    if (!e.elemColorChanged[j]) continue;
    anyElement = true;
    const QString key = QStringLiteral("ElemInGraphicalWindowColor") + QString::number(j);
    elemColorSaved[j] = SaveSetting(key, QString::number(e.elemColors[j]));
    s.ElemViewColor[j] = ReadColorBack(key, kElemDefaultColor[j]);
  }
  if (e.fontChanged) fontSaved = ApplyBoardFont(e, isMainLoad, views);
  if (e.selColorChanged) {
    selColorSaved =
        SaveSetting(QStringLiteral("GraphicalWindowSelColor"), QString::number(e.selColor));
    s.GraphicalWindowSelColor = e.selColor;
  }
  if (isMainLoad && (anyElement || e.backColorChanged || e.fontChanged || e.selColorChanged))
    views.DrawPCB();
  for (int j = 0; j < 20; ++j) e.elemColorChanged[j] = e.elemColorChanged[j] && !elemColorSaved[j];
  e.backColorChanged = e.backColorChanged && !backColorSaved;
  e.fontChanged = e.fontChanged && !fontSaved;
  e.selColorChanged = e.selColorChanged && !selColorSaved;
}

void ApplyAttributeNames(SettingsEdit& e, bool isMainLoad, SettingsViews& views) {
  if (!e.attrNamesChanged) return;
  bool saved = true;
  for (int i = 0; i < kAttributeNameCount; ++i) {
    // A twin, or a name left empty (an attribute without a name would be written to), takes
    // its default.
    if (e.attrDuplicate[i] || e.attrNames[i].trimmed().isEmpty())
      e.attrNames[i] = AttributeNameDefault(i);
    AttributeNameMirror(i) = e.attrNames[i];
    saved = SaveSetting(AttributeNameKey(i), e.attrNames[i]) && saved;
    if (isMainLoad && i == 6)
      views.SetCompsColumnHeader(QStringLiteral("modelID"), AttributeNameMirror(i));
    if (isMainLoad && i == 7)
      views.SetCompsColumnHeader(QStringLiteral("naim"), AttributeNameMirror(i));
  }
  e.attrDuplicate = {};
  if (isMainLoad) {
    views.SetLibraryFindByCaption(Settings().AttributeNameModelName + QStringLiteral(":"));
    views.SetMainFindByToolTip(Settings().AttributeNameModelName);
  }
  e.attrNamesChanged = !saved;
}

void ApplyDesignatorOptions(SettingsEdit& e) {
  SettingsMirror& s = Settings();
  if (e.loadRefDesChanged) {
    const bool saved = SaveSetting(QStringLiteral("LoadRefDes"), e.loadRefDes);
    s.LoadRefDes = GetSetting(QStringLiteral("LoadRefDes"), QStringLiteral("LoadRefDesAll"));
    s.LoadRefDesByGOST = s.LoadRefDes == QStringLiteral("LoadRefDesByGOST");
    e.loadRefDesChanged = !saved;
  }
  if (e.refDesDelimiterChanged) {
    const bool saved = SaveSetting(QStringLiteral("RefDesDelimiter"), e.refDesDelimiter);
    s.RefDesDelimiter = e.refDesDelimiter;
    e.refDesDelimiterChanged = !saved;
  }
  if (e.signalDurationChanged) {
    const bool saved = SaveSetting(QStringLiteral("SignalDuration"), e.signalDuration);
    s.SignalDuration = e.signalDuration;
    e.signalDurationChanged = !saved;
  }
  if (e.exportIdfUnitChanged) {
    const bool saved = SaveSetting(QStringLiteral("ExportIdfUnit"), e.exportIdfUnit);
    s.ExportIdfUnit = e.exportIdfUnit;
    e.exportIdfUnitChanged = !saved;
  }
  if (e.refDesKeysChanged) {
    const QString key = QStringLiteral("RefDesWithKeys");
    const bool saved = SaveSetting(key, e.refDesKeys);
    const QString back = GetSetting(key, QStringLiteral("D,DD,DA,X,XS,XT"));
    // A list the store refused, or did not keep as written, stays to be applied.
    e.refDesKeysChanged = !saved || back != e.refDesKeys;
    s.RefDesWithKeys = back;
    s.RefDesWithKeys.remove(QLatin1Char(' '));
    s.KeyedRefDesPrefixes = RefDesKeyLetters(s.RefDesWithKeys);
  }
}

}  // namespace

void ApplySettings(SettingsEdit& edit, bool isMainLoad, SettingsViews& views) {
  ApplyModelSearch(edit, isMainLoad, views);
  ApplyLoadOptions(edit);
  ApplyBoardView(edit, isMainLoad, views);
  ApplyAttributeNames(edit, isMainLoad, views);
  ApplyDesignatorOptions(edit);
}
