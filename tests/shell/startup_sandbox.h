#pragma once
// A program folder with the shipped preview components, a stand-in Windows folder with its
// registration tool, and fresh start-up state, for tests that run the entry routine.

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "common/test_support.h"
#include "platform/registration.h"
#include "platform/window_table.h"
#include "shell/app_state.h"
#include "shell/ecad_windows.h"
#include "shell/load_state.h"
#include "shell/settings.h"
#include "shell/startup.h"

class StartupSandbox {
 public:
  // programSubfolder: the program folder's path below the temporary folder.
  explicit StartupSandbox(const QString& programSubfolder = QStringLiteral("Velmora")) {
    programFolder = tmp.path() + QLatin1Char('/') + programSubfolder;
    windowsFolder = tmp.path() + QStringLiteral("/Windows");
    systemFolder = windowsFolder + QStringLiteral("/System32");
    QDir().mkpath(programFolder);
    EnsureStandInWindowsFolder(windowsFolder);
    for (const QString& name : {QStringLiteral("IVBExtractImageLib.tlb"),
                                QStringLiteral("Quillmark.dll"), QStringLiteral("Brevotan.dll")})
      Write(programFolder + QLatin1Char('/') + name, "component");
    PlatformDoubles& d = Doubles();
    d.process->executablePath = programFolder + QStringLiteral("/tavrix");
    // As the system fills its buffer: the path, a NUL, then whatever was there before.
    d.windows->windowsDirectoryBuffer = windowsFolder + QChar(0) + QStringLiteral("stale");
    App().reset();
    App().VersionMajor = 3;
    App().VersionMinor = 7;
    App().VersionRevision = 12;
    Settings().reset();
    EcadWin().reset();
    Links().reset();
    Startup().reset();
    Load().reset();
  }
  ~StartupSandbox() {
    Startup().reset();
    Links().reset();
  }

  static void Write(const QString& path, const QByteArray& content) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(content);
  }

  // Non-empty lines of the common event log in the program folder.
  QStringList LogLines() const {
    QFile f(programFolder + QStringLiteral("/tavrix.log"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines;
    for (const QString& l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
      if (!l.isEmpty()) lines.push_back(l);
    return lines;
  }

  // The lines of the common event log that end with the event text.
  QStringList LogLinesEndingWith(const QString& event) const {
    QStringList lines;
    for (const QString& l : LogLines())
      if (l.endsWith(event)) lines.push_back(l);
    return lines;
  }

  QTemporaryDir tmp;
  QString programFolder;
  QString windowsFolder;
  QString systemFolder;
};
