#pragma once
// Seams between the program and the system or outside programs. The core reaches the system only
// through Platform(): main installs the program's implementations, tests install doubles.

#include <QDateTime>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "platform/excel.h"
#include "platform/expedition.h"
#include "platform/file_write.h"
#include "platform/library_loader.h"
#include "platform/link_services.h"
#include "platform/preview_components.h"
#include "platform/process_info.h"
#include "platform/registration.h"
#include "platform/shell_folders.h"
#include "platform/window_table.h"

// Message-box style values as the program passes them: buttons plus icon.
namespace MsgStyle {
constexpr int OkOnly = 0;
constexpr int OkCancel = 1;
constexpr int AbortRetryIgnore = 2;
constexpr int YesNoCancel = 3;
constexpr int YesNo = 4;
constexpr int RetryCancel = 5;
constexpr int Exclamation = 48;
constexpr int Information = 64;
constexpr int Question = 32;
}  // namespace MsgStyle

// Button answers of a message box.
namespace MsgAnswer {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Abort = 3;
constexpr int Retry = 4;
constexpr int Ignore = 5;
constexpr int Yes = 6;
constexpr int No = 7;
}  // namespace MsgAnswer

class IMessageSink {
 public:
  virtual ~IMessageSink() = default;
  // Shows a modal box; text as built by the message routine (CR for line breaks).
  virtual int Show(const QString& text, const QString& title, int style) = 0;
};

// Per-user string store: application, section, key. Missing keys are told apart from empty values.
// The writers report whether the store took the change and, when it did not, why (a file that
// could not be written stays as it was).
class ISettingsStore {
 public:
  virtual ~ISettingsStore() = default;
  virtual std::optional<QString> Get(const QString& app, const QString& section,
                                     const QString& key) = 0;
  virtual FileWriteResult Save(const QString& app, const QString& section, const QString& key,
                               const QString& value) = 0;
  virtual FileWriteResult DeleteKey(const QString& app, const QString& section,
                                    const QString& key) = 0;
  // Removes every section and key of the application.
  virtual FileWriteResult DeleteAll(const QString& app) = 0;
  // Where the application's settings are kept, for a message that they could not be written.
  virtual QString Location(const QString& app) = 0;
  // Why the application's settings cannot be read (they then read as their defaults); empty
  // when they can be, or there are none.
  virtual QString WhyUnreadable(const QString& app) {
    (void)app;
    return QString();
  }
  // Between a begin and its end the application's keys are read at one moment: a store that
  // reads a file reads it once and looks every key up in what it read (the writes in between
  // are seen). Pairs nest; a store without a file has nothing to do.
  virtual void BeginReading(const QString& app) { (void)app; }
  virtual void EndReading() {}
};

// Window events, drawing lock and the busy cursor.
class IEventPump {
 public:
  virtual ~IEventPump() = default;
  virtual void ProcessEvents() = 0;
  // Locks drawing of one window; nullptr releases the lock (whole desktop).
  virtual void LockWindowUpdate(QObject* window) = 0;
  virtual void SetHourglass(bool on) = 0;
  // Brings the program's window with this caption to the front; false when there is none.
  virtual bool ActivateWindow(const QString& caption) = 0;
  // Whether the busy cursor is showing (set through SetHourglass).
  virtual bool IsHourglass() = 0;
};

class IClipboard {
 public:
  virtual ~IClipboard() = default;
  virtual void Clear() = 0;
  virtual void SetText(const QString& text) = 0;
  virtual QString Text() = 0;
};

// Called when a document or folder handed to the shell was not opened: no program on this
// computer opens it.
using ShellOpenFailed = std::function<void()>;

// Opening documents and folders with their associated programs.
class IShell {
 public:
  virtual ~IShell() = default;
  // False when no program could be started for it, and `failed` is called at once. A launcher
  // that starts and then finds no program for the file's type (or for folders) says so only by
  // ending with an error: `failed` is then called later, from the event loop, and only then.
  virtual bool OpenDocument(const QString& path, const ShellOpenFailed& failed) = 0;
  virtual bool OpenFolder(const QString& path, const ShellOpenFailed& failed) = 0;
  bool OpenDocument(const QString& path) { return OpenDocument(path, {}); }
  bool OpenFolder(const QString& path) { return OpenFolder(path, {}); }
  // Opens a file in the text editor, whatever its type; false when no editor could start.
  virtual bool OpenInTextEditor(const QString& path) = 0;
};

class IClock {
 public:
  virtual ~IClock() = default;
  virtual qint64 MonotonicMs() = 0;
  virtual QDateTime Now() = 0;
};

class ISound {
 public:
  virtual ~ISound() = default;
  // Beep(0, 0) is the system's own short beep.
  virtual void Beep(int frequencyHz, int durationMs) = 0;
  virtual void Sleep(int ms) = 0;
};

// A font as the font dialog shows and returns it, with its text colour (red + 256 × green +
// 65536 × blue).
struct FontChoice {
  QString name;
  double size = 0;
  bool bold = false;
  bool italic = false;
  int color = 0;
  bool operator==(const FontChoice&) const = default;
};

// Common dialogs. Every member reports cancel through its result (nullopt or empty).
// Each dialog is owned by the window that opens it (`owner`, a widget of that window or the
// window itself): it opens over that window and is drawn as a window of its own. nullptr for a
// dialog of no window of the program (the stand-in MCAD programs' own save dialogs).
class IDialogs {
 public:
  virtual ~IDialogs() = default;
  // Colour as a 32-bit value with red in the low byte.
  virtual std::optional<int> ChooseColor(int initial, QObject* owner) = 0;
  virtual std::optional<FontChoice> ChooseFont(const FontChoice& initial, QObject* owner) = 0;
  virtual QString OpenFile(const QString& title, const QString& filter, const QString& initialPath,
                           QObject* owner) = 0;
  virtual QString SaveFile(const QString& title, const QString& filter, const QString& initialPath,
                           QObject* owner) = 0;
  virtual QString BrowseFolder(const QString& title, const QString& initialPath,
                               QObject* owner) = 0;
};

// The one way the program deletes a file, so that tests can make a file refuse (as root no
// write protection holds). True when the file is gone.
class IFileRemover {
 public:
  virtual ~IFileRemover() = default;
  virtual bool Remove(const QString& path) = 0;
  // Whether Remove would delete the file, asked before a file is replaced in one step (a file
  // that cannot be deleted cannot be replaced either, as on Windows); nothing changes on disk.
  virtual bool MayRemove(const QString& path) = 0;
};

// Font families installed for screen text.
class IFonts {
 public:
  virtual ~IFonts() = default;
  virtual QStringList InstalledFamilies() = 0;
};

// The screen the windows open on and the mouse pointer over a window.
class IScreen {
 public:
  virtual ~IScreen() = default;
  // Size of the primary screen in twips (15 a pixel).
  virtual QSize SizeTwips() = 0;
  // The part of the screen a window may take, less the desktop's panels, in twips: of the screen
  // that holds the centre of the window's rectangle (twips), else of the primary screen.
  virtual QRect AvailableTwips(const QRect& window) = 0;
  // The system's hand pointer over the window (a widget) until the mouse leaves it.
  virtual void SetHandPointer(QObject* window) = 0;
};

struct PlatformServices {
  std::unique_ptr<IMessageSink> messages;
  std::unique_ptr<ISettingsStore> settings;
  std::unique_ptr<IEventPump> events;
  std::unique_ptr<IClipboard> clipboard;
  std::unique_ptr<IShell> shell;
  std::unique_ptr<IClock> clock;
  std::unique_ptr<ISound> sound;
  std::unique_ptr<IDialogs> dialogs;
  std::unique_ptr<IFonts> fonts;
  std::unique_ptr<IProcessInfo> process;
  std::unique_ptr<IWindowTable> windows;
  std::unique_ptr<IProcessStarter> starter;
  std::unique_ptr<IFileRemover> files;
  std::unique_ptr<IScreen> screen;
  std::unique_ptr<IExcel> excel;
  std::unique_ptr<IShellNamespace> shellFolders;
  std::unique_ptr<IPreviewComponents> previews;
  std::unique_ptr<ILibraryLoader> libraries;
  // Expedition PCB automation (the stand-in server).
  std::unique_ptr<IExpedition> expedition;
  // The seams of the layers above (MCAD automation, live link, the links' slots).
  LinkServices links;
};

// The registry. Starts with the headless implementations of platform_core.h; main replaces the
// window-bound ones, tests replace all with doubles.
PlatformServices& Platform();
// Puts the headless implementations back (settings in the per-user INI file, no windows).
void InstallHeadlessPlatform();
