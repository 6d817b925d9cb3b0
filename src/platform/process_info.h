#pragma once
// What the program knows about its own process: the executable, the command line and who runs it.

#include <QString>

class IProcessInfo {
 public:
  virtual ~IProcessInfo() = default;
  // Full path of the running executable, with "/" separators.
  virtual QString ExecutablePath() = 0;
  // The command line after the executable's name, arguments joined by one blank.
  virtual QString CommandLine() = 0;
  // Name of the logged-on user and of the computer; empty when the system does not tell.
  virtual QString UserName() = 0;
  virtual QString ComputerName() = 0;
};

// The running process: QCoreApplication's file path and arguments, the user from the environment.
class SystemProcessInfo : public IProcessInfo {
 public:
  QString ExecutablePath() override;
  QString CommandLine() override;
  QString UserName() override;
  QString ComputerName() override;
};

// Test double: the values a test sets.
class FixedProcessInfo : public IProcessInfo {
 public:
  QString ExecutablePath() override { return executablePath; }
  QString CommandLine() override { return commandLine; }
  QString UserName() override { return userName; }
  QString ComputerName() override { return computerName; }
  QString executablePath = QStringLiteral("/opt/velmora/tavrix");
  QString commandLine;
  QString userName = QStringLiteral("tester");
  QString computerName = QStringLiteral("BENCH");
};
