#pragma once
// The outside ECAD programs that run beside the program on this platform are stand-in servers.
// Which designs they hold open is kept in the session file "standins.txt" in the program's data
// folder, one running design per line:
//
//   pcad <version> <design path>        a P-CAD PCB of that version (2001, 2002, 2004, 2006)
//   expedition <design path>            an Expedition PCB
//
// The design path is the rest of the line and may hold blanks. Empty lines and lines beginning
// with "#" are skipped. Each kind's stand-in registers a starter; at start-up the program calls
// StartStandinsFromSession, which hands every line to the starter of its kind (a kind without a
// starter is skipped).

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

inline const QString kStandinSessionFileName = QStringLiteral("standins.txt");

using StandinStarter = std::function<void(const QStringList& args)>;

// Registers (or replaces) the starter of a kind ("pcad", "expedition"); the kind is matched
// without regard to case. An empty function removes it.
void RegisterStandinStarter(const QString& kind, StandinStarter starter);

// One line of the session file: the kind in lower case and its arguments (for "pcad" the
// version and the design path, for any other kind the design path).
struct StandinLine {
  QString kind;
  QStringList args;
  bool operator==(const StandinLine&) const = default;
};

// The lines of a session file; none when it cannot be read. UTF-8.
QVector<StandinLine> ReadStandinSession(const QString& path);

// The session file of a data folder; an empty folder means the per-user application data folder.
QString StandinSessionPath(const QString& dataFolder = QString());

// Starts a stand-in for every line of the data folder's session file whose kind has a starter;
// returns how many were started.
int StartStandinsFromSession(const QString& dataFolder = QString());
