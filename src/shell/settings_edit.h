#pragma once
// The settings dialog's pending values and changed flags, the rules its controls follow while
// the user edits, and Apply: exactly the changed keys written, their mirrors read back with
// their defaults, the windows showing them refreshed.

#include <QString>
#include <array>

#include "shell/settings_views.h"

struct SettingsEdit {
  // Pending values.
  // Library folders 0..3 as they are to be stored (the path boxes' texts, normalized).
  std::array<QString, 4> folders;
  QString prefix;  // trimmed
  QString suffix;  // trimmed
  bool viewStep = false;
  bool copyModels = false;
  bool clearComponentsPCB = false;
  std::array<bool, 4> findBy{};
  bool findWiresInsideWires = false;
  bool compLocAsAD = false;
  bool createLogFile = false;
  int backColor = 0;
  std::array<int, 20> elemColors{};  // by element layer; 15 and 16 unused
  BoardFont font;
  int selColor = 0;  // -1: highlight in the element's own colour
  // The texts of the eight attribute-name boxes and which of them are shown red (a twin). Apply
  // puts back what the boxes show afterwards.
  std::array<QString, 8> attrNames;
  std::array<bool, 8> attrDuplicate{};
  QString loadRefDes;       // "LoadRefDesAll" or "LoadRefDesByGOST"
  QString refDesDelimiter;  // "0".."2"
  QString signalDuration;   // "0".."2" seconds
  QString exportIdfUnit;    // "MM" or "THOU"
  QString refDesKeys;       // without blanks

  // Changed flags, one per setting (one for all eight attribute names).
  std::array<bool, 4> folderChanged{};
  bool prefixChanged = false;
  bool suffixChanged = false;
  bool viewStepChanged = false;
  bool copyModelsChanged = false;
  bool clearComponentsPCBChanged = false;
  std::array<bool, 4> findByChanged{};
  bool findWiresInsideWiresChanged = false;
  bool compLocAsADChanged = false;
  bool createLogFileChanged = false;
  bool backColorChanged = false;
  std::array<bool, 20> elemColorChanged{};
  bool fontChanged = false;
  bool selColorChanged = false;
  bool attrNamesChanged = false;
  bool loadRefDesChanged = false;
  bool refDesDelimiterChanged = false;
  bool signalDurationChanged = false;
  bool exportIdfUnitChanged = false;
  bool refDesKeysChanged = false;

  // At least one changed flag is set: Apply and OK are enabled.
  bool AnyChanged() const;
};

// The eight ECAD attribute names (0 total height .. 7 document name): key and default.
constexpr int kAttributeNameCount = 8;
QString AttributeNameKey(int i);
QString AttributeNameDefault(int i);
// The mirror of name i in Settings().
QString& AttributeNameMirror(int i);

// The stored library folder 0..3 (its mirror).
QString StoredFolder(int i);
// A path box is red unless its text names an existing folder; "." and ".." are always red.
bool FolderTextIsRed(const QString& text);
// The text of path box i counts as a change: it differs from the stored folder, letter case
// ignored; "." and ".." never count.
bool FolderTextChanged(int i, const QString& text);

// Marks every name that another of the eight matches exactly.
std::array<bool, 8> DuplicateNames(const std::array<QString, 8>& names);

// The stored font of the board pictures ("Tahoma" when the stored name is empty).
BoardFont StoredBoardFont();
// Any of colour, size (as a number), name, bold and italic differs from the stored font.
bool FontDiffersFromStored(const BoardFont& font);

// Tool tips of the delimiter and signal lists for item index 0..2.
QString DelimiterToolTip(int index);
QString SignalToolTip(int index);

// Writes every changed setting, reads it back into its mirror, refreshes the views (only when
// isMainLoad) and clears the flags of the settings written, in the dialog's fixed order: a
// setting one of whose keys the store refused (said by the store's message) stays changed, so
// that the next Apply writes it. Steps that concern the dialog's own controls (the default-names
// box, the buttons, the focus) are the form's. An attribute name that is red or left empty is
// stored as its default.
void ApplySettings(SettingsEdit& edit, bool isMainLoad, SettingsViews& views);
