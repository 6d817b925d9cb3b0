#pragma once
// The settings file store, counting how often it reads the file.

#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/settings_file.h"

class CountingSettingsStore : public IniSettingsStore {
 public:
  using IniSettingsStore::IniSettingsStore;
  int reads = 0;

 protected:
  std::optional<QByteArray> ReadFile(const QString& path, QString* reason) override {
    ++reads;
    return IniSettingsStore::ReadFile(path, reason);
  }
};
