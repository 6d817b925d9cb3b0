#include "shell/ecad_windows.h"

#include "platform/platform.h"
#include "platform/program_state.h"
#include "shell/settings.h"

void EcadWindowState::reset() { *this = EcadWindowState(); }

EcadWindowState& EcadWin() { return ProgramState<EcadWindowState>("EcadWin()"); }

void FindEcadWindows() {
  for (qint32 hWnd : Platform().windows->EnumWindows()) EnumWindowsProc(hWnd, 0);
}

namespace {

// The system's title buffer holds 260 characters with the terminating NUL.
constexpr int kTitleBuffer = 260;

struct PcadRule {
  const char* prefix;
  qint32 dbxVersion;
};

// First matching rule wins; 2006 and 2004 speak DBX 18000, 2002 and 2001 DBX 16000.
constexpr PcadRule kPcadRules[] = {
    {"P-CAD 2006 PCB", 18000},
    {"P-CAD 2004 PCB", 18000},
    {"P-CAD 2002 PCB", 16000},
    {"P-CAD 2001 PCB", 16000},
};

}  // namespace

qint32 EnumWindowsProc(qint32 hWnd, qint32 /*lParam*/) {
  const QString title = Platform().windows->WindowText(hWnd).left(kTitleBuffer - 1);
  const QString& kind = Settings().SourceKind;
  for (const PcadRule& rule : kPcadRules) {
    if (!title.startsWith(QLatin1String(rule.prefix), Qt::CaseInsensitive)) continue;
    if (kind != QLatin1String("3")) continue;
    EcadWindowState& s = EcadWin();
    s.DbxVersion = rule.dbxVersion;
    s.PcadWindowHandle = hWnd;
    s.PcadWindowTitle = title;
    if (s.EcadWindows.isEmpty() || !s.EcadWindows.last()[3].isEmpty()) s.EcadWindows.push_back({});
    s.EcadWindows.last() = {title, QString::number(rule.dbxVersion), QStringLiteral(".pcb"),
                            QString::number(hWnd)};
    return 1;
  }
  if (kind == QLatin1String("2") &&
      title.contains(QLatin1String("Expedition PCB"), Qt::CaseInsensitive))
    EcadWin().ExpeditionWindowTitle = title;
  return 1;
}

QString GetWindowsDir() {
  // The system fills a buffer of 255 characters.
  const QString buffer = Platform().windows->WindowsDirectoryBuffer().left(255);
  const int nul = buffer.indexOf(QChar(0));
  if (nul < 0) return {};
  return buffer.left(nul).trimmed();
}

QString ModulePathOfWindow(qint32 hWnd) {
  if (hWnd == 0) return {};
  IWindowTable& table = *Platform().windows;
  const std::optional<QString> path = table.ProcessModulePath(table.WindowProcessId(hWnd));
  // The module path buffer holds 256 characters.
  return path ? path->left(256) : QString();
}

QString PcbProcessPath() {
  for (const QString& raw : Platform().windows->ProcessSnapshot()) {
    const int nul = raw.indexOf(QChar(0));
    const QString name = nul < 0 ? raw : raw.left(nul);
    if (name.contains(QLatin1String("pcb.exe"), Qt::CaseInsensitive)) return name;
  }
  return {};
}

QString ExePathOfWindow(qint32 hWnd) {
  const std::optional<OsVersionInfo> v = Platform().windows->VersionEx();
  if (!v) return {};
  if (v->major == 4) {
    // Windows 95, 98 and Me; NT 4 has neither way.
    if (v->platformId == 1 && (v->minor == 0 || v->minor == 10 || v->minor == 90))
      return PcbProcessPath();
    return {};
  }
  if (v->major == 5) {
    if (v->minor == 0 || v->minor == 1 || v->minor == 2) return ModulePathOfWindow(hWnd);
    return {};
  }
  return ModulePathOfWindow(hWnd);
}
