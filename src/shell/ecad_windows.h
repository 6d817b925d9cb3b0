#pragma once
// Running-program detection: the P-CAD PCB and Expedition PCB windows that are open when the
// entry routine runs, and the window helpers around them (executable of a window's process,
// the Windows folder). Everything goes through the window table of Platform().

#include <QString>
#include <QVector>
#include <array>

struct EcadWindowState {
  // One row per P-CAD window found: 0 title, 1 DBX version code as decimal text ("18000" or
  // "16000"), 2 design-file extension ".pcb", 3 window handle as decimal text. A row whose
  // field 3 is not empty is in use; with no P-CAD window the table is one empty row.
  QVector<std::array<QString, 4>> EcadWindows{std::array<QString, 4>{}};
  // DBX version code of the last P-CAD window found: 18000 (2004, 2006), 16000 (2001, 2002).
  qint32 DbxVersion = 0;
  QString PcadWindowTitle;
  qint32 PcadWindowHandle = 0;
  // Title of the last Expedition PCB window found.
  QString ExpeditionWindowTitle;
  void reset();
};

EcadWindowState& EcadWin();

// Examines every top-level window with EnumWindowsProc. The search depends on the last chosen
// source (Settings().SourceKind): P-CAD windows only for "3", Expedition only for "2".
void FindEcadWindows();

// Examines one window: records a P-CAD PCB window (title beginning with "P-CAD 2006 PCB",
// "P-CAD 2004 PCB", "P-CAD 2002 PCB" or "P-CAD 2001 PCB", any letter case) or remembers an
// Expedition PCB window (title containing "Expedition PCB"). Always returns 1, so the
// enumeration visits every window.
qint32 EnumWindowsProc(qint32 hWnd, qint32 lParam);

// The Windows folder: the system's buffer (255 characters) cut at its first NUL and trimmed;
// empty when the buffer holds no NUL.
QString GetWindowsDir();

// Full path of the executable of the process behind a window, or empty; chosen by the system
// version (95/98/Me: the first process whose name contains "pcb.exe"; NT 4: empty; later
// systems: the module path of the window's process).
QString ExePathOfWindow(qint32 hWnd);
QString ModulePathOfWindow(qint32 hWnd);
QString PcbProcessPath();
