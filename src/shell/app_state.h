#pragma once
// Start-up values of the program: set once by the entry routine, read everywhere.

#include <QString>

struct AppState {
  // The program's version; AppVersion is built from these as major.minor.revision.
  int VersionMajor = VELMORA_VERSION_MAJOR;
  int VersionMinor = VELMORA_VERSION_MINOR;
  int VersionRevision = VELMORA_VERSION_PATCH;

  // Executable name without folder and extension; the application name of the settings store.
  QString AppExeName = QStringLiteral("tavrix");
  // Folder of the executable, without a trailing separator.
  QString AppPath;
  // "major.minor.revision" without leading zeros, e.g. "3.7.12".
  QString AppVersion = DefaultAppVersion();
  QString UserName;
  QString ComputerName;
  // The locale's decimal separator, "." or ",".
  QString DecimalSign = ".";
  // Site presets: marker files Dorve.txt (A) and Palmek.txt (B) in the program folder.
  bool SitePresetA = false;
  bool SitePresetB = false;

  // Stop request of the running long operation; read by IsStopProcess().
  bool bStopProcess = false;
  // A step of the running job failed and its message said what (the message routine marks it,
  // SaysWorkNotDone in shell/messages.h): the job then ends "Завершено с ошибками.", without
  // "Готово!" and without saying the user stopped it. Cleared when a job starts and ends.
  bool bStepFailed = false;

  void reset();
  static QString DefaultAppVersion();
};

AppState& App();

// "Velmora ", the major version and the minor version written with two digits ("Velmora 3.07");
// the title of the opening and closing lines of the event log.
QString AppTitle();

// The stop request of the running long operation, the one flag that the stop button, a "No" to
// "Продолжаем?" and a failed step set and that every long loop's stop poll (IsStopProcess) reads.
// Read here without letting window events run.
bool StopProcessRequested();
// Asks the running operation to stop (true), or withdraws the request (false).
void SetStopProcess(bool stop);
