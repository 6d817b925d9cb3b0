#pragma once
// Test doubles of every seam: they record what the program did and answer from a script.
// They live beside the seams so that any test executable can install them.

#include <QMap>
#include <QSet>
#include <QVector>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "platform/platform.h"

struct RecordedMessage {
  QString text;
  QString title;
  int style = 0;
};

class RecordingMessageSink : public IMessageSink {
 public:
  int Show(const QString& text, const QString& title, int style) override;
  // Answers given in order; when the script is empty the box answers OK (1), or Yes (6) for a
  // Yes/No box, like a user pressing Enter on the default button.
  std::deque<int> answers;
  QVector<RecordedMessage> shown;
  // Runs while a box is open, before it is answered, with the box as recorded: what the box's own
  // event loop would run meanwhile (the windows' timers, a click), so that a test answers after
  // some turns of it.
  std::function<void(const RecordedMessage&)> whileOpen;
};

class MemorySettingsStore : public ISettingsStore {
 public:
  std::optional<QString> Get(const QString& app, const QString& section,
                             const QString& key) override;
  FileWriteResult Save(const QString& app, const QString& section, const QString& key,
                       const QString& value) override;
  FileWriteResult DeleteKey(const QString& app, const QString& section,
                            const QString& key) override;
  FileWriteResult DeleteAll(const QString& app) override;
  QString Location(const QString& app) override { return QStringLiteral("/settings/") + app; }
  // Keys are "app/section/key".
  QMap<QString, QString> values;
  // The store cannot be written (a full disk): writes change nothing and fail with the system's
  // reason of a full disk.
  bool refuseWrites = false;
  // Every Save in order, as ("app/section/key", value).
  QVector<std::pair<QString, QString>> writes;
};

class RecordingEventPump : public IEventPump {
 public:
  void ProcessEvents() override;
  void LockWindowUpdate(QObject* window) override;
  void SetHourglass(bool on) override;
  bool ActivateWindow(const QString& caption) override;
  bool IsHourglass() override { return hourglass; }
  int pumped = 0;
  // Captions of the windows brought to the front, in order.
  QStringList activated;
  QObject* locked = nullptr;
  int releases = 0;
  bool hourglass = false;
  // Runs inside ProcessEvents, as a window event would (a stop button, a timer).
  std::function<void()> onPump;
};

class MemoryClipboard : public IClipboard {
 public:
  void Clear() override { text.clear(); }
  void SetText(const QString& t) override { text = refuse ? QString() : t; }
  QString Text() override { return text; }
  QString text;
  bool refuse = false;  // another program holds the clipboard
};

class RecordingShell : public IShell {
 public:
  using IShell::OpenDocument;
  using IShell::OpenFolder;
  bool OpenDocument(const QString& path, const ShellOpenFailed& failed) override;
  bool OpenFolder(const QString& path, const ShellOpenFailed& failed) override;
  bool OpenInTextEditor(const QString& path) override;
  // Ends the launches held by failLater as their launcher does when no program opens the file:
  // each one's failure is reported now.
  void FailHeldLaunches();
  QStringList opened;
  QStringList folders;
  QStringList edited;  // files opened in the text editor
  // false: no program starts (the failure is reported at once); failLater: the launcher starts
  // and its failure is held until FailHeldLaunches.
  bool succeed = true;
  bool failLater = false;
  std::vector<ShellOpenFailed> held;

 private:
  bool Launch(const ShellOpenFailed& failed);
};

class FakeClock : public IClock {
 public:
  qint64 MonotonicMs() override { return ms; }
  QDateTime Now() override { return now; }
  qint64 ms = 0;
  QDateTime now = QDateTime(QDate(2026, 12, 11), QTime(9, 5, 7));
};

class RecordingSound : public ISound {
 public:
  void Beep(int frequencyHz, int durationMs) override {
    beeps.push_back({frequencyHz, durationMs});
  }
  void Sleep(int ms) override { slept += ms; }
  QVector<std::pair<int, int>> beeps;
  qint64 slept = 0;
};

class ScriptedDialogs : public IDialogs {
 public:
  std::optional<int> ChooseColor(int initial, QObject* owner) override;
  std::optional<FontChoice> ChooseFont(const FontChoice& initial, QObject* owner) override;
  QString OpenFile(const QString& title, const QString& filter, const QString& initialPath,
                   QObject* owner) override;
  QString SaveFile(const QString& title, const QString& filter, const QString& initialPath,
                   QObject* owner) override;
  QString BrowseFolder(const QString& title, const QString& initialPath, QObject* owner) override;
  // Scripted answers; an empty optional or empty text is a cancelled dialog.
  std::deque<std::optional<int>> colors;
  std::deque<std::optional<FontChoice>> fonts;
  std::deque<QString> files;
  std::deque<QString> folders;
  QVector<int> colorInitials;        // the initial colour each colour dialog opened on
  QVector<FontChoice> fontInitials;  // the font each font dialog opened on
  // Title, filter and initial path of every file and folder dialog, in order.
  struct FileDialogCall {
    QString title, filter, initialPath;
  };
  QVector<FileDialogCall> fileCalls;
  // The owner each dialog was opened with, in order (every kind of dialog).
  QVector<QObject*> owners;
};

// Deletes files on disk, except the paths a test declares write-protected (and, as the program's
// remover, files without write permission).
class ProtectingFileRemover : public IFileRemover {
 public:
  bool Remove(const QString& path) override;
  bool MayRemove(const QString& path) override;
  QSet<QString> protectedPaths;
  QStringList attempts;  // every path asked to be deleted, in order
};

class ListedFonts : public IFonts {
 public:
  QStringList InstalledFamilies() override { return families; }
  QStringList families;  // the fonts the test declares installed
};

class FixedScreen : public IScreen {
 public:
  QSize SizeTwips() override { return size; }
  QRect AvailableTwips(const QRect&) override {
    return available.isEmpty() ? QRect(QPoint(0, 0), size) : available;
  }
  void SetHandPointer(QObject* window) override { handPointers.push_back(window); }
  QSize size{28800, 16200};        // 1920 x 1080 pixels
  QRect available;                 // empty: the whole screen
  QVector<QObject*> handPointers;  // the windows given the hand pointer
};

// Installs a fresh double in every seam, empties the slots of the layers above (links), and returns
// the doubles for the test to script and inspect.
struct PlatformDoubles {
  RecordingMessageSink* messages;
  MemorySettingsStore* settings;
  RecordingEventPump* events;
  MemoryClipboard* clipboard;
  RecordingShell* shell;
  FakeClock* clock;
  RecordingSound* sound;
  ScriptedDialogs* dialogs;
  ListedFonts* fonts;
  FixedProcessInfo* process;
  PublishedWindowTable* windows;
  StandInProcessStarter* starter;
  ProtectingFileRemover* files;
  FixedScreen* screen;
  StandInExcel* excel;  // not running, no session file
  StandInShell* shellFolders;
  StandInPreviewComponents* previews;
  StandinLibraryLoader* libraries;
  StandInExpedition* expedition;  // not running, no document
};
PlatformDoubles InstallPlatformDoubles();
