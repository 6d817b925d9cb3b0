#pragma once
// The program as the user starts it, for benchmarks that time its windows: the Qt platform,
// settings of its own (the user's are never touched), no message box left waiting, the board chosen
// in the load dialog's Altium tab, and the program's folder as installed (the build's folder of the
// program holds the build's files too, which the model library, in the program's folder until
// one is chosen, would scan). The load dialog is shown when it returns. An IDF board file (".emn"
// and the other board extensions) is chosen in the IDF tab, any other file in the Altium tab.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <memory>

#include "app/program_startup.h"
#include "platform/doubles.h"
#include "platform/platform.h"
#include "platform/process_info.h"
#include "platform/qt/qt_platform.h"
#include "shell/startup.h"

inline void StartProgram(const QString& board, const QString& programFolder) {
  InstallQtPlatform();
  auto settings = std::make_unique<MemorySettingsStore>();
  auto set = [&settings](const char* key, const QString& value) {
    settings->values[QStringLiteral("tavrix/Settings/") + QLatin1String(key)] = value;
  };
  const QString suffix = QFileInfo(board).suffix().toLower();
  if (QStringList{"emn", "brd", "bdf", "idb", "idf"}.contains(suffix)) {
    set("LastLoadECAD", QStringLiteral("4"));
    set("LastPathFileIDF0", board);
  } else {
    set("LastLoadECAD", QStringLiteral("1"));
    set("LastPathFileAD00", board);
    set("ADFileLoad0", QStringLiteral("1"));
  }
  Platform().settings = std::move(settings);
  Platform().messages = std::make_unique<RecordingMessageSink>();
  const QString built = QCoreApplication::applicationDirPath() + QStringLiteral("/../src");
  QDir().mkpath(programFolder);
  for (const QFileInfo& f : QDir(built).entryInfoList(
           {QStringLiteral("*.dll"), QStringLiteral("*.tlb"), QStringLiteral("*.html")},
           QDir::Files))
    QFile::copy(f.filePath(), programFolder + u'/' + f.fileName());
  auto process = std::make_unique<FixedProcessInfo>();
  process->executablePath = programFolder + QStringLiteral("/tavrix");
  Platform().process = std::move(process);
  InstallProgramStartup();
  Main();
}
