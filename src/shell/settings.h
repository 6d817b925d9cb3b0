#pragma once
// The per-user settings (application "tavrix", section "Settings") and their program-wide
// mirrors. GetSettingReg fills the mirrors with defaults and validation at start-up and before
// every load; dialogs store a key and update its mirror when a value changes.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// Section of every setting of the program.
inline const QString kSettingsSection = QStringLiteral("Settings");

// The longest value a setting holds: the longest path Windows accepts. No setting needs more; a
// longer value (a comma list of millions of entries) is refused with a message and reads as a
// missing key, so that no reader splits or shows it.
constexpr int kLongestSettingValue = 32767;

// The stored text of a key of any section of an application; nothing when the key is missing
// or its value is refused.
std::optional<QString> ReadSettingValue(const QString& app, const QString& section,
                                        const QString& key);
// Stores a key at once; false when the store could not be written, which the user is told.
bool WriteSettingValue(const QString& app, const QString& section, const QString& key,
                       const QString& value);

// The stored text of a key, or the default when the key is missing (application AppExeName).
QString GetSetting(const QString& key, const QString& defaultValue = QString());
// Stores a key at once. When the store cannot be written, the user is told which file could not be
// written, and false is returned (the stored value stays as it was).
bool SaveSetting(const QString& key, const QString& value);
// The same for a key of another section of the application.
bool SaveSettingIn(const QString& section, const QString& key, const QString& value);
// Deletes every section and key of the application (the "/Uninstall" switch); a store that cannot
// be written is reported as above.
void DeleteAllSettings();
// The message that the settings could not be stored in the file at that place, and why (the
// store's reason, when it gave one).
QString SettingsNotWrittenMessage(const QString& location, const QString& reason);

class ISettingsStore;

// While one lives, the application's settings are read at one moment: the store reads its file
// once, and every key read in between is looked up in what it read (writes in between are seen).
// Many keys read in a row (a settings read, the start-up) take one.
class SettingsReading {
 public:
  SettingsReading();
  ~SettingsReading();
  SettingsReading(const SettingsReading&) = delete;
  SettingsReading& operator=(const SettingsReading&) = delete;

 private:
  ISettingsStore& store_;
};

// Mirrors are named as their keys unless noted. Arrays are indexed by element layer 0..19 (or
// by the key's number); unused indices stay at their initial value.
struct SettingsMirror {
  QString SourceKind = QStringLiteral("3");  // "LastLoadECAD": "1".."5"
  std::array<QString, 20> PourClearance;     // "PourClearance" 7 and 8
  std::array<int, 20> ElemExtrudeColor{};    // "ElemExtrudeColor" 0..19
  QString McadIndex = QStringLiteral("0");   // "LastMCAD": "0".."6"
  int ColorSchema = 1;                       // 1..6
  QString ModelNamePrefix;
  QString ModelNameSuffix;
  QString LibriaryPath0;  // library folders; empty when the folder does not exist
  QString LibriaryPath1;
  QString LibriaryPath2;
  QString LibriaryPath3;
  bool ViewSTEP = false;
  bool CopyModels = true;
  bool ClearComponentsPCB = true;
  bool FindWiresInsideWires = false;
  bool CompLocAsAD = false;
  bool CreateLogFile = true;
  std::array<bool, 4> ModelFindBy{true, true, true, true};
  int GraphicalWindowBackColor = 0;
  int GraphicalWindowFontColor = 65535;
  float GraphicalWindowFontSize = 8;  // whole points
  QString GraphicalWindowFontName = QStringLiteral("Tahoma");
  bool GraphicalWindowFontBold = false;
  bool GraphicalWindowFontItalic = false;
  std::array<int, 20> ElemViewColor{};  // "ElemInGraphicalWindowColor" 0..19
  int GraphicalWindowSelColor = 65535;
  std::array<QString, 20> ElemExtrudePlace;  // 1..16: "1" a file of its own, "0" the base part
  QString ComponentsPlaceOn = QStringLiteral("0");
  QString LoadRefDes = QStringLiteral("LoadRefDesAll");
  bool LoadRefDesByGOST = false;
  QString RefDesDelimiter = QStringLiteral("0");
  QString SignalDuration = QStringLiteral("1");
  QString ExportIdfUnit = QStringLiteral("MM");  // "MM" or "THOU"
  QString ViewPatternAs;
  bool PattAssy = false;
  bool PattSilk = false;
  bool PattOut = false;
  bool ShowRefDes = true;                             // "GraphicalWindowRefDes"
  bool ShowTexts = false;                             // "GraphicalWindowTexts"
  std::array<bool, 20> ElemVisible{};                 // "ElemInGraphicalWindowView" 1..19
  QString GraphicWindowLayout = QStringLiteral("1");  // "GrahpicalWinView": "1".."4"
  QString AttributeNameHeightTotal = QStringLiteral("ComponentHeightTotal");
  QString AttributeNameColor = QStringLiteral("ComponentColor");
  QString AttributeNameOffset = QStringLiteral("ComponentOffset");
  QString AttributeNameArea = QStringLiteral("ComponentArea");
  QString AttributeNameMass = QStringLiteral("ComponentMass");
  QString AttributeNameModelName = QStringLiteral("ComponentModelName");
  QString AttributeNameModelID = QStringLiteral("ComponentModelID");
  QString AttributeNameNaim = QStringLiteral("НАИМЕНОВАНИЕ");
  // Default thickness in mm per element ("0,000" form with the locale's decimal sign);
  // empty for 15 and 16.
  std::array<QString, 20> ElemThicknessDefault;
  QString RefDesWithKeys = QStringLiteral("D,DD,DA,X,XS,XT");
  QStringList KeyedRefDesPrefixes{"D", "DD", "DA", "X", "XS", "XT"};
  QString OccurenceReference = QStringLiteral("0");
  QString OccurenceName = QStringLiteral("0");
  QString ModelPartNumber = QStringLiteral("0");
  QString ModelUserAttrName;
  QString ModelUserAttrValue = QStringLiteral("0");
  bool RefDesToOccuName = false;

  SettingsMirror();
  // Back to the defaults of the table (as with an empty store; library folders empty).
  void reset();
};

SettingsMirror& Settings();

// The designator key letters of the setting "RefDesWithKeys": blanks removed, split at ",".
// An empty entry ("D, DD," ends in a comma) is no key: it would mark nearly every designator.
QStringList RefDesKeyLetters(const QString& value);

// Reads every setting the shell owns, in order, with its default, validation and site-preset
// rule, into Settings(). A value that cannot be converted falls back to its own default and
// the read goes on with the next key. Writes nothing into the store, and reads it once.
void GetSettingReg();
