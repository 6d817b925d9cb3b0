#pragma once
// Starting outside programs without waiting, and the stand-in registration tool. Outside
// programs do not run on this platform: the starter runs the stand-in registration tool that
// lives in the stand-in Windows folder, refuses everything else, and records every start.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

inline const QString kRegistrationToolName = QStringLiteral("regsvr32.exe");
// First bytes of the stand-in registration tool, by which the starter knows it.
inline const QByteArray kRegistrationToolStamp =
    QByteArrayLiteral("Velmora stand-in registration tool\n");
// File beside the stand-in tool that lists the registered component files, one path a line.
inline const QString kRegisteredListName = QStringLiteral("registered.txt");

// Window style of a started program.
namespace StartStyle {
constexpr int Hidden = 0;
constexpr int Normal = 1;
constexpr int Minimized = 2;
constexpr int MinimizedNoFocus = 6;
}  // namespace StartStyle

class IProcessStarter {
 public:
  virtual ~IProcessStarter() = default;
  // Starts the program of a command line (its path, then its arguments) without waiting for it.
  // False when it cannot be started.
  virtual bool Start(const QString& commandLine, int windowStyle) = 0;
};

struct StartedProcess {
  QString commandLine;
  int windowStyle = 0;
  bool started = false;
};

// The program's starter, also the test double: runs the stand-in registration tool, refuses any
// other program, and records every attempt in order.
class StandInProcessStarter : public IProcessStarter {
 public:
  bool Start(const QString& commandLine, int windowStyle) override;
  QVector<StartedProcess> started;
};

// Splits a command line into the program path and the rest. The path is quoted, or runs up to
// the first " /" switch (paths may hold blanks), or is the whole line.
void SplitCommandLine(const QString& commandLine, QString& program, QString& arguments);

// True when the file is the stand-in registration tool.
bool IsStandInRegistrationTool(const QString& path);

// Runs the stand-in registration tool: arguments "/s" (silent), "/u" (unregister) and one file
// path, quoted or not. Registering adds the file's path to the list beside the tool (once);
// unregistering removes it. A missing file registers nothing. Returns whether the list changed
// or already held the file as asked.
bool RunStandInRegistrationTool(const QString& toolPath, const QString& arguments);

// The registered component files listed beside the tool in a system folder.
QStringList RegisteredComponents(const QString& systemFolder);
