#include "shell/settings.h"

#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/element_defaults.h"

QString GetSetting(const QString& key, const QString& defaultValue) {
  return Platform().settings->Get(App().AppExeName, kSettingsSection, key).value_or(defaultValue);
}

void SaveSetting(const QString& key, const QString& value) {
  Platform().settings->Save(App().AppExeName, kSettingsSection, key, value);
}

void DeleteAllSettings() { Platform().settings->DeleteAll(App().AppExeName); }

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

SettingsMirror& Settings() {
  static SettingsMirror mirror;
  return mirror;
}
