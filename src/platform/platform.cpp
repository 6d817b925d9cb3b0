#include "platform/platform.h"

#include <QTextStream>

#include "platform/platform_core.h"
#include "platform/settings_file.h"

namespace {

// Without a window system a message cannot be answered: it goes to the error stream and the
// default button is taken.
class StderrMessageSink : public IMessageSink {
 public:
  int Show(const QString& text, const QString& title, int style) override {
    QTextStream err(stderr);
    QString shown = text;
    shown.replace(QChar('\r'), QChar('\n'));
    err << title << ": " << shown << Qt::endl;
    const int buttons = style & 7;
    return buttons == MsgStyle::YesNo || buttons == MsgStyle::YesNoCancel ? MsgAnswer::Yes
                                                                          : MsgAnswer::Ok;
  }
};

class ProcessClipboard : public IClipboard {
 public:
  void Clear() override { text_.clear(); }
  void SetText(const QString& t) override { text_ = t; }
  QString Text() override { return text_; }

 private:
  QString text_;
};

class NoShell : public IShell {
 public:
  bool OpenDocument(const QString&, const ShellOpenFailed& failed) override {
    if (failed) failed();
    return false;
  }
  bool OpenFolder(const QString&, const ShellOpenFailed& failed) override {
    if (failed) failed();
    return false;
  }
  bool OpenInTextEditor(const QString&) override { return false; }
};

class QuietSound : public ISound {
 public:
  void Beep(int, int) override {}
  void Sleep(int ms) override;
};

class NoDialogs : public IDialogs {
 public:
  std::optional<int> ChooseColor(int, QObject*) override { return std::nullopt; }
  std::optional<FontChoice> ChooseFont(const FontChoice&, QObject*) override {
    return std::nullopt;
  }
  QString OpenFile(const QString&, const QString&, const QString&, QObject*) override { return {}; }
  QString SaveFile(const QString&, const QString&, const QString&, QObject*) override { return {}; }
  QString BrowseFolder(const QString&, const QString&, QObject*) override { return {}; }
};

// Without a window system no font database is reachable: no font counts as installed.
class NoFonts : public IFonts {
 public:
  QStringList InstalledFamilies() override { return {}; }
};

// Without a window system: a full-HD screen and no pointer to change.
class FixedHeadlessScreen : public IScreen {
 public:
  QSize SizeTwips() override { return QSize(1920 * 15, 1080 * 15); }
  QRect AvailableTwips(const QRect&) override { return QRect(QPoint(0, 0), SizeTwips()); }
  void SetHandPointer(QObject*) override {}
};

}  // namespace

#include <QThread>

void QuietSound::Sleep(int ms) {
  if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

void InstallHeadlessPlatform() {
  PlatformServices& p = Platform();
  p.messages = std::make_unique<StderrMessageSink>();
  p.settings = std::make_unique<IniSettingsStore>();
  p.events = std::make_unique<CoreEventPump>();
  p.clipboard = std::make_unique<ProcessClipboard>();
  p.shell = std::make_unique<NoShell>();
  p.clock = std::make_unique<SystemClock>();
  p.sound = std::make_unique<QuietSound>();
  p.dialogs = std::make_unique<NoDialogs>();
  p.fonts = std::make_unique<NoFonts>();
  p.process = std::make_unique<SystemProcessInfo>();
  p.windows = std::make_unique<StandInWindowTable>();
  p.starter = std::make_unique<StandInProcessStarter>();
  p.files = std::make_unique<DiskFileRemover>();
  p.screen = std::make_unique<FixedHeadlessScreen>();
  p.excel = std::make_unique<StandInExcel>(ExcelSessionFolder());
  p.shellFolders = std::make_unique<FileSystemShell>();
  p.previews = std::make_unique<NoPictureComponents>();
  p.libraries = std::make_unique<StandinLibraryLoader>();
  p.expedition = std::make_unique<StandInExpedition>();
}

PlatformServices& Platform() {
  static PlatformServices services;
  static bool installed = false;
  if (!installed) {
    installed = true;
    InstallHeadlessPlatform();
  }
  return services;
}
