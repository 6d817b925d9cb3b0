#include "shell/settings.h"

#include <initializer_list>
#include <stdexcept>

#include "platform/platform.h"
#include "platform/program_state.h"
#include "shell/app_state.h"
#include "shell/element_defaults.h"
#include "shell/files.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/vb.h"

namespace {

// Where the settings are, as a message names it.
QString SettingsPlace(const QString& app) {
  const QString file = Platform().settings->Location(app);
  return file.isEmpty() ? QStringLiteral("в настройках")
                        : QStringLiteral("в файле настроек ") + file;
}

}  // namespace

QString SettingsNotWrittenMessage(const QString& location, const QString& reason) {
  QString text =
      QStringLiteral("Не удалось записать файл настроек") + QStringLiteral("\r\n") + location;
  if (!reason.isEmpty()) text += QStringLiteral("\r\n") + reason;
  return text;
}

std::optional<QString> ReadSettingValue(const QString& app, const QString& section,
                                        const QString& key) {
  std::optional<QString> value = Platform().settings->Get(app, section, key);
  if (value && value->size() > kLongestSettingValue) {
    MsgExclamation(QStringLiteral("Значение параметра %1 %2 длиннее %3 знаков и не прочитано. "
                                  "Взято значение по умолчанию.")
                       .arg(key, SettingsPlace(app))
                       .arg(kLongestSettingValue));
    return std::nullopt;
  }
  return value;
}

bool WriteSettingValue(const QString& app, const QString& section, const QString& key,
                       const QString& value) {
  ISettingsStore& store = *Platform().settings;
  const FileWriteResult written = store.Save(app, section, key, value);
  if (written) return true;
  MsgExclamation(SettingsNotWrittenMessage(store.Location(app), written.reason));
  return false;
}

SettingsReading::SettingsReading() : store_(*Platform().settings) {
  store_.BeginReading(App().AppExeName);
}

SettingsReading::~SettingsReading() { store_.EndReading(); }

QString GetSetting(const QString& key, const QString& defaultValue) {
  return ReadSettingValue(App().AppExeName, kSettingsSection, key).value_or(defaultValue);
}

bool SaveSettingIn(const QString& section, const QString& key, const QString& value) {
  return WriteSettingValue(App().AppExeName, section, key, value);
}

bool SaveSetting(const QString& key, const QString& value) {
  return SaveSettingIn(kSettingsSection, key, value);
}

void DeleteAllSettings() {
  ISettingsStore& store = *Platform().settings;
  const FileWriteResult deleted = store.DeleteAll(App().AppExeName);
  if (!deleted)
    MsgExclamation(SettingsNotWrittenMessage(store.Location(App().AppExeName), deleted.reason));
}

SettingsMirror::SettingsMirror() {
  for (int i = 0; i < 20; ++i) {
    ElemExtrudeColor[i] = kElemDefaultColor[i];
    ElemViewColor[i] = kElemDefaultColor[i];
    PourClearance[i] = QStringLiteral("0");
    ElemVisible[i] = true;
    ElemThicknessDefault[i] = QString::fromUtf8(kElemThicknessBuiltIn[i]);
    if (i >= 1 && i <= 16) ElemExtrudePlace[i] = QStringLiteral("0");
  }
  ModelFindBy = {true, true, true, true};
}

void SettingsMirror::reset() { *this = SettingsMirror(); }

SettingsMirror& Settings() { return ProgramState<SettingsMirror>("Settings()"); }

QStringList RefDesKeyLetters(const QString& value) {
  QString v = value;
  v.remove(QLatin1Char(' '));
  return v.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

namespace {

// One key's read: a value that cannot be converted throws; the caller then keeps the key's
// default and goes on with the next key.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

int ToInt32(const QString& text) {
  const auto v = LocaleToInt32(text);
  if (!v) throw ConversionError("Type mismatch");
  return *v;
}

// A number stored with the decimal sign of the locale it was written under: the locale's own
// conversion first, then the text with either sign made the locale's.
double ToDouble(const QString& text) {
  auto v = LocaleToDouble(text);
  if (!v) v = LocaleToDouble(FormatNumberLocal(text));
  if (!v) throw ConversionError("Type mismatch");
  return *v;
}

bool NotZero(const QString& key, const char* defaultValue) {
  return GetSetting(key, QString::fromLatin1(defaultValue)) != QStringLiteral("0");
}

// Reads a key that must contain a digit and convert to a 32-bit integer.
int ReadColor(const QString& key, int defaultValue) {
  const QString d = QString::number(defaultValue);
  QString v = GetSetting(key, d);
  if (!Like(v, QStringLiteral("*[0-9]*"))) v = d;
  try {
    return ToInt32(v);
  } catch (const ConversionError&) {
    return defaultValue;
  }
}

QString OneOf(const QString& value, std::initializer_list<const char*> allowed,
              const char* fallback) {
  for (const char* a : allowed)
    if (value == QLatin1String(a)) return value;
  return QString::fromLatin1(fallback);
}

QString ReadThicknessDefault(int i) {
  const QString builtIn = QString::fromLatin1(kElemThicknessBuiltIn[i]);
  const QString n = QString::number(i);
  const QString last = GetSetting(QStringLiteral("LastThickness") + n, builtIn);
  QString result;
  if (last.isEmpty()) {
    result = GetSetting(QStringLiteral("ThicknessByDefault") + n, builtIn);
  } else {
    const qsizetype blank = last.indexOf(QLatin1Char(' '));
    result = blank < 0 ? last : last.left(blank);
  }
  if (!result.isEmpty()) {
    result = FormatNumberLocal(result, QStringLiteral("0.000"));
    // Only a number of 0 or more is a thickness (a non-number would read as 0 later).
    if (IsNumber(result) && StrToDouble(result) >= 0) return result;
  }
  return builtIn;
}

}  // namespace

namespace {

// The source, the clearances and colours of the elements, the MCAD system, the colour scheme, the
// model names and the library folders.
void ReadSourceAndLibrarySettings(SettingsMirror& s, const AppState& app) {
  s.SourceKind = GetSetting(QStringLiteral("LastLoadECAD"), QStringLiteral("3"));
  if (!Like(s.SourceKind, QStringLiteral("[12345]"))) s.SourceKind = QStringLiteral("3");
  for (int i : {7, 8})
    s.PourClearance[i] =
        GetSetting(QStringLiteral("PourClearance") + QString::number(i), QStringLiteral("0"));
  for (int i = 0; i < 20; ++i)
    s.ElemExtrudeColor[i] =
        ReadColor(QStringLiteral("ElemExtrudeColor") + QString::number(i), kElemDefaultColor[i]);
  s.McadIndex = GetSetting(QStringLiteral("LastMCAD"), QStringLiteral("0"));
  if (!Like(s.McadIndex, QStringLiteral("[0-6]"))) s.McadIndex = QStringLiteral("0");
  {
    const QString v = GetSetting(QStringLiteral("ColorSchema"), QStringLiteral("1"));
    s.ColorSchema = OneOf(v, {"1", "2", "3", "4", "5", "6"}, "1").toInt();
  }
  s.ModelNamePrefix = GetSetting(QStringLiteral("ModelNamePrefix"));
  s.ModelNameSuffix = GetSetting(QStringLiteral("ModelNameSuffix"));
  // All four read first, then the ones that are no existing folder are emptied.
  QString* paths[4] = {&s.LibriaryPath0, &s.LibriaryPath1, &s.LibriaryPath2, &s.LibriaryPath3};
  for (int j = 0; j < 4; ++j)
    *paths[j] = GetSetting(QStringLiteral("LibriaryPath") + QString::number(j), app.AppPath);
  for (QString* p : paths)
    if (!FolderExists(*p)) p->clear();
}

// The switches of the load and of the model search (site presets win over the store).
void ReadLoadSwitches(SettingsMirror& s, const AppState& app) {
  s.ViewSTEP = NotZero(QStringLiteral("ViewSTEP"), "0");
  s.CopyModels = app.SitePresetA ? false : NotZero(QStringLiteral("CopyModels"), "1");
  s.ClearComponentsPCB =
      app.SitePresetA ? true : NotZero(QStringLiteral("ClearComponentsPCB"), "1");
  s.FindWiresInsideWires = NotZero(QStringLiteral("FindWiresInsideWires"), "0");
  s.CompLocAsAD = app.SitePresetA ? false : NotZero(QStringLiteral("CompLocAsAD"), "0");
  s.CreateLogFile = NotZero(QStringLiteral("CreateLogFile"), "1");
  for (int j = 0; j < 4; ++j) {
    s.ModelFindBy[j] = NotZero(QStringLiteral("ModelFindBy") + QString::number(j), "1");
    if (app.SitePresetB) s.ModelFindBy[j] = (j == 1 || j == 2);
  }
}

// The drawing's colours and font.
void ReadGraphicalWindowSettings(SettingsMirror& s) {
  s.GraphicalWindowBackColor = ReadColor(QStringLiteral("GraphicalWindowBackColor"), 0);
  s.GraphicalWindowFontColor = ReadColor(QStringLiteral("GraphicalWindowFontColor"), 65535);
  // A whole number of points.
  {
    QString v = GetSetting(QStringLiteral("GraphicalWindowFontSize"), QStringLiteral("8"));
    if (!Like(v, QStringLiteral("*[0-9]*"))) v = QStringLiteral("8");
    try {
      s.GraphicalWindowFontSize = static_cast<float>(Round(ToDouble(v)));
    } catch (const ConversionError&) {
      s.GraphicalWindowFontSize = 8;
    }
  }
  s.GraphicalWindowFontName =
      GetSetting(QStringLiteral("GraphicalWindowFontName"), QStringLiteral("Tahoma"));
  s.GraphicalWindowFontBold = NotZero(QStringLiteral("GraphicalWindowFontBold"), "0");
  s.GraphicalWindowFontItalic = NotZero(QStringLiteral("GraphicalWindowFontItalic"), "0");
  for (int i = 0; i < 20; ++i)
    s.ElemViewColor[i] = ReadColor(
        QStringLiteral("ElemInGraphicalWindowColor") + QString::number(i), kElemDefaultColor[i]);
  {
    const QString v =
        GetSetting(QStringLiteral("GraphicalWindowSelColor"), QStringLiteral("65535"));
    try {
      s.GraphicalWindowSelColor = IsNumber(v) ? ToInt32(v) : 65535;
    } catch (const ConversionError&) {
      s.GraphicalWindowSelColor = 65535;
    }
  }
}

// Where elements and components go, how designators are read, what the drawing shows.
void ReadPlacementAndViewSettings(SettingsMirror& s) {
  for (int i = 1; i <= 16; ++i) {
    const QString v =
        GetSetting(QStringLiteral("ElemExtrudePlace") + QString::number(i), QStringLiteral("0"));
    s.ElemExtrudePlace[i] = v == QStringLiteral("1") ? v : QStringLiteral("0");
  }
  s.ComponentsPlaceOn =
      GetSetting(QStringLiteral("ComponentsPlaceOn"), QStringLiteral("0")) == QStringLiteral("0")
          ? QStringLiteral("0")
          : QStringLiteral("1");
  s.LoadRefDes = GetSetting(QStringLiteral("LoadRefDes"), QStringLiteral("LoadRefDesAll"));
  s.LoadRefDesByGOST = s.LoadRefDes == QStringLiteral("LoadRefDesByGOST");
  s.RefDesDelimiter =
      OneOf(GetSetting(QStringLiteral("RefDesDelimiter"), QStringLiteral("0")), {"1", "2"}, "0");
  s.SignalDuration =
      OneOf(GetSetting(QStringLiteral("SignalDuration"), QStringLiteral("1")), {"0", "2"}, "1");
  s.ExportIdfUnit = OneOf(
      GetSetting(QStringLiteral("ExportIdfUnit"), QStringLiteral("MM")).toUpper(), {"THOU"}, "MM");
  s.ViewPatternAs = GetSetting(QStringLiteral("ViewPatternAs"));
  s.PattAssy = s.ViewPatternAs == QStringLiteral("0");
  s.PattSilk = s.ViewPatternAs == QStringLiteral("1");
  s.PattOut = s.ViewPatternAs == QStringLiteral("2");
  // One key, two mirrors with their own defaults.
  s.ShowRefDes = NotZero(QStringLiteral("GraphicalWindowRefDes"), "1");
  s.ShowTexts = NotZero(QStringLiteral("GraphicalWindowTexts"), "0");
  for (int i = 1; i < 20; ++i)
    s.ElemVisible[i] =
        NotZero(QStringLiteral("ElemInGraphicalWindowView") + QString::number(i), "1");
  s.GraphicWindowLayout = OneOf(GetSetting(QStringLiteral("GrahpicalWinView"), QStringLiteral("1")),
                                {"2", "3", "4"}, "1");
}

// The attribute names, the default thickness of the elements and the keyed designators.
void ReadAttributeNamesAndThickness(SettingsMirror& s) {
  const struct {
    QString* mirror;
    const char* key;
    const char* def;
  } names[] = {
      {&s.AttributeNameHeightTotal, "AttributeNameHeightTotal", "ComponentHeightTotal"},
      {&s.AttributeNameColor, "AttributeNameColor", "ComponentColor"},
      {&s.AttributeNameOffset, "AttributeNameOffset", "ComponentOffset"},
      {&s.AttributeNameArea, "AttributeNameArea", "ComponentArea"},
      {&s.AttributeNameMass, "AttributeNameMass", "ComponentMass"},
      {&s.AttributeNameModelName, "AttributeNameModelName", "ComponentModelName"},
      {&s.AttributeNameModelID, "AttributeNameModelID", "ComponentModelID"},
      {&s.AttributeNameNaim, "AttributeNameNaim", "НАИМЕНОВАНИЕ"},
  };
  for (const auto& a : names) {
    const QString def = QString::fromUtf8(a.def);
    *a.mirror = GetSetting(QString::fromLatin1(a.key), def);
    if (a.mirror->isEmpty()) *a.mirror = def;
  }
  for (int i = 0; i < 20; ++i)
    if (i != 15 && i != 16) s.ElemThicknessDefault[i] = ReadThicknessDefault(i);
  s.RefDesWithKeys =
      GetSetting(QStringLiteral("RefDesWithKeys"), QStringLiteral("D,DD,DA,X,XS,XT"));
  s.KeyedRefDesPrefixes = RefDesKeyLetters(s.RefDesWithKeys);
}

// The names and attributes of the components' occurrences in MCAD.
void ReadOccurrenceSettings(SettingsMirror& s) {
  s.OccurenceReference = OneOf(
      GetSetting(QStringLiteral("OccurenceReference"), QStringLiteral("0")), {"0", "1", "2"}, "0");
  s.OccurenceName = OneOf(GetSetting(QStringLiteral("OccurenceName"), QStringLiteral("0")),
                          {"0", "1", "2", "3", "4", "5"}, "0");
  s.ModelPartNumber = OneOf(GetSetting(QStringLiteral("ModelPartNumber"), QStringLiteral("0")),
                            {"1", "2", "3"}, "0");
  s.ModelUserAttrName = GetSetting(QStringLiteral("ModelUserAttrName"));
  s.ModelUserAttrValue = OneOf(
      GetSetting(QStringLiteral("ModelUserAttrValue"), QStringLiteral("0")), {"1", "2", "3"}, "0");
  s.RefDesToOccuName = NotZero(QStringLiteral("RefDesToOccuName"), "0");
}

void ReadAllSettings() {
  SettingsMirror& s = Settings();
  const AppState& app = App();
  ReadSourceAndLibrarySettings(s, app);
  ReadLoadSwitches(s, app);
  ReadGraphicalWindowSettings(s);
  ReadPlacementAndViewSettings(s);
  ReadAttributeNamesAndThickness(s);
  ReadOccurrenceSettings(s);
}

}  // namespace

void GetSettingReg() {
  const SettingsReading reading;
  // A file that cannot be read gives every default: the user learns which file and why, and the
  // store writes nothing into it.
  ISettingsStore& store = *Platform().settings;
  const QString unreadable = store.WhyUnreadable(App().AppExeName);
  if (!unreadable.isEmpty())
    MsgExclamation(QStringLiteral("Не удалось прочитать файл настроек") + QStringLiteral("\r\n") +
                   store.Location(App().AppExeName) + QStringLiteral("\r\n") + unreadable +
                   QStringLiteral("\r\n") + QStringLiteral("Взяты значения по умолчанию."));
  try {
    ReadAllSettings();
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("GetSettingReg"), e);
  }
}
