#include "platform/doubles.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "platform/held_files.h"

namespace {
QString StoreKey(const QString& app, const QString& section, const QString& key) {
  return app + "/" + section + "/" + key;
}

// What a store on a full disk says.
FileWriteResult DiskFull() { return {false, SystemReason(ENOSPC)}; }
}  // namespace

int RecordingMessageSink::Show(const QString& text, const QString& title, int style) {
  shown.push_back({text, title, style});
  // A copy: what runs meanwhile may show boxes of its own.
  if (whileOpen) whileOpen(RecordedMessage(shown.back()));
  if (!answers.empty()) {
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
  const int buttons = style & 7;
  if (buttons == MsgStyle::YesNo || buttons == MsgStyle::YesNoCancel) return MsgAnswer::Yes;
  if (buttons == MsgStyle::AbortRetryIgnore) return MsgAnswer::Abort;
  if (buttons == MsgStyle::RetryCancel) return MsgAnswer::Retry;
  return MsgAnswer::Ok;
}

std::optional<QString> MemorySettingsStore::Get(const QString& app, const QString& section,
                                                const QString& key) {
  auto it = values.constFind(StoreKey(app, section, key));
  if (it == values.constEnd()) return std::nullopt;
  return *it;
}

FileWriteResult MemorySettingsStore::Save(const QString& app, const QString& section,
                                          const QString& key, const QString& value) {
  if (refuseWrites) return DiskFull();
  values[StoreKey(app, section, key)] = value;
  writes.push_back({StoreKey(app, section, key), value});
  return {true, QString()};
}

FileWriteResult MemorySettingsStore::DeleteKey(const QString& app, const QString& section,
                                               const QString& key) {
  if (refuseWrites) return DiskFull();
  values.remove(StoreKey(app, section, key));
  return {true, QString()};
}

FileWriteResult MemorySettingsStore::DeleteAll(const QString& app) {
  if (refuseWrites) return DiskFull();
  for (auto it = values.begin(); it != values.end();) {
    if (it.key().startsWith(app + "/"))
      it = values.erase(it);
    else
      ++it;
  }
  return {true, QString()};
}

void RecordingEventPump::ProcessEvents() {
  ++pumped;
  if (onPump) onPump();
}

void RecordingEventPump::LockWindowUpdate(QObject* window) {
  if (!window) ++releases;
  locked = window;
}

void RecordingEventPump::SetHourglass(bool on) { hourglass = on; }

bool RecordingEventPump::ActivateWindow(const QString& caption) {
  activated.push_back(caption);
  return true;
}

bool ProtectingFileRemover::Remove(const QString& path) {
  attempts.push_back(path);
  if (protectedPaths.contains(path) || IsFileHeld(path) || IsWriteProtected(path)) return false;
  QFile::remove(path);
  return !QFileInfo::exists(path);
}

bool ProtectingFileRemover::MayRemove(const QString& path) {
  return !protectedPaths.contains(path) && !IsFileHeld(path) && !IsWriteProtected(path);
}

bool RecordingShell::Launch(const ShellOpenFailed& failed) {
  if (!succeed) {
    if (failed) failed();
    return false;
  }
  if (failLater && failed) held.push_back(failed);
  return true;
}

bool RecordingShell::OpenDocument(const QString& path, const ShellOpenFailed& failed) {
  opened.push_back(path);
  return Launch(failed);
}

bool RecordingShell::OpenFolder(const QString& path, const ShellOpenFailed& failed) {
  folders.push_back(path);
  return Launch(failed);
}

void RecordingShell::FailHeldLaunches() {
  const std::vector<ShellOpenFailed> now = std::move(held);
  held.clear();
  for (const ShellOpenFailed& failed : now) failed();
}

bool RecordingShell::OpenInTextEditor(const QString& path) {
  edited.push_back(path);
  return succeed;
}

std::optional<int> ScriptedDialogs::ChooseColor(int initial, QObject* owner) {
  owners.push_back(owner);
  colorInitials.push_back(initial);
  if (colors.empty()) return std::nullopt;
  auto c = colors.front();
  colors.pop_front();
  return c;
}

std::optional<FontChoice> ScriptedDialogs::ChooseFont(const FontChoice& initial, QObject* owner) {
  owners.push_back(owner);
  fontInitials.push_back(initial);
  std::optional<FontChoice> f;
  if (fonts.empty()) return f;
  f.swap(fonts.front());
  fonts.pop_front();
  return f;
}

namespace {
QString TakeFront(std::deque<QString>& q) {
  if (q.empty()) return {};
  QString s = q.front();
  q.pop_front();
  return s;
}
}  // namespace

QString ScriptedDialogs::OpenFile(const QString& title, const QString& filter,
                                  const QString& initialPath, QObject* owner) {
  owners.push_back(owner);
  fileCalls.push_back({title, filter, initialPath});
  return TakeFront(files);
}

QString ScriptedDialogs::SaveFile(const QString& title, const QString& filter,
                                  const QString& initialPath, QObject* owner) {
  owners.push_back(owner);
  fileCalls.push_back({title, filter, initialPath});
  return TakeFront(files);
}

QString ScriptedDialogs::BrowseFolder(const QString& title, const QString& initialPath,
                                      QObject* owner) {
  owners.push_back(owner);
  fileCalls.push_back({title, QString(), initialPath});
  return TakeFront(folders);
}

PlatformDoubles InstallPlatformDoubles() {
  PlatformServices& p = Platform();
  PlatformDoubles d{};
  auto install = [](auto& slot, auto*& out, auto ptr) {
    out = ptr.get();
    slot = std::move(ptr);
  };
  install(p.messages, d.messages, std::make_unique<RecordingMessageSink>());
  install(p.settings, d.settings, std::make_unique<MemorySettingsStore>());
  install(p.events, d.events, std::make_unique<RecordingEventPump>());
  install(p.clipboard, d.clipboard, std::make_unique<MemoryClipboard>());
  install(p.shell, d.shell, std::make_unique<RecordingShell>());
  install(p.clock, d.clock, std::make_unique<FakeClock>());
  install(p.sound, d.sound, std::make_unique<RecordingSound>());
  install(p.dialogs, d.dialogs, std::make_unique<ScriptedDialogs>());
  install(p.fonts, d.fonts, std::make_unique<ListedFonts>());
  install(p.process, d.process, std::make_unique<FixedProcessInfo>());
  install(p.windows, d.windows, std::make_unique<PublishedWindowTable>());
  install(p.starter, d.starter, std::make_unique<StandInProcessStarter>());
  install(p.files, d.files, std::make_unique<ProtectingFileRemover>());
  install(p.screen, d.screen, std::make_unique<FixedScreen>());
  install(p.excel, d.excel, std::make_unique<StandInExcel>());
  install(p.shellFolders, d.shellFolders, std::make_unique<StandInShell>());
  install(p.previews, d.previews, std::make_unique<StandInPreviewComponents>());
  install(p.libraries, d.libraries, std::make_unique<StandinLibraryLoader>());
  install(p.expedition, d.expedition, std::make_unique<StandInExpedition>());
  // No MCAD program, no running design, no links: what each test installs for itself.
  p.links = LinkServices();
  return d;
}
