#include "platform/qt/qt_platform.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/platform.h"
#include "platform/qt/qt_sound.h"
#include "platform/qt/top_view_previews.h"

namespace {

class QtMessageSink : public IMessageSink {
 public:
  int Show(const QString& text, const QString& title, int style) override {
    QMessageBox box;
    box.setWindowTitle(title);
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QChar('\r'), QChar('\n'));
    box.setText(shown);
    const int icon = style & 0x70;
    box.setIcon(icon == MsgStyle::Exclamation   ? QMessageBox::Warning
                : icon == MsgStyle::Information ? QMessageBox::Information
                : icon == MsgStyle::Question    ? QMessageBox::Question
                : icon == 16                    ? QMessageBox::Critical
                                                : QMessageBox::NoIcon);
    struct B {
      QMessageBox::StandardButton qt;
      int answer;
    };
    QVector<B> buttons;
    switch (style & 7) {
      case MsgStyle::OkCancel:
        buttons = {{QMessageBox::Ok, MsgAnswer::Ok}, {QMessageBox::Cancel, MsgAnswer::Cancel}};
        break;
      case MsgStyle::AbortRetryIgnore:
        buttons = {{QMessageBox::Abort, MsgAnswer::Abort},
                   {QMessageBox::Retry, MsgAnswer::Retry},
                   {QMessageBox::Ignore, MsgAnswer::Ignore}};
        break;
      case MsgStyle::YesNoCancel:
        buttons = {{QMessageBox::Yes, MsgAnswer::Yes},
                   {QMessageBox::No, MsgAnswer::No},
                   {QMessageBox::Cancel, MsgAnswer::Cancel}};
        break;
      case MsgStyle::YesNo:
        buttons = {{QMessageBox::Yes, MsgAnswer::Yes}, {QMessageBox::No, MsgAnswer::No}};
        break;
      case MsgStyle::RetryCancel:
        buttons = {{QMessageBox::Retry, MsgAnswer::Retry},
                   {QMessageBox::Cancel, MsgAnswer::Cancel}};
        break;
      default:
        buttons = {{QMessageBox::Ok, MsgAnswer::Ok}};
    }
    QMessageBox::StandardButtons all;
    for (const B& b : buttons) all |= b.qt;
    box.setStandardButtons(all);
    const int chosen = box.exec();
    for (const B& b : buttons)
      if (chosen == b.qt) return b.answer;
    return buttons.size() > 1 ? buttons.back().answer : MsgAnswer::Ok;
  }
};

// Drawing of a frozen window released. A repaint that the window asked for while frozen (the
// events let run inside a freeze deliver it) is dropped by Qt, which then takes the window's
// changes for already asked for and never paints them: the window would keep showing what it
// showed before the freeze until something repaints at once (a pressed button). So the window is
// asked anew.
void Unfreeze(QWidget* widget) {
  widget->setUpdatesEnabled(true);
  QCoreApplication::postEvent(widget->window(), new QEvent(QEvent::UpdateRequest),
                              Qt::LowEventPriority);
}

class QtEventPump : public IEventPump {
 public:
  void ProcessEvents() override { QCoreApplication::processEvents(); }
  void LockWindowUpdate(QObject* window) override {
    if (locked_) Unfreeze(locked_);
    locked_ = qobject_cast<QWidget*>(window);
    if (locked_) locked_->setUpdatesEnabled(false);
  }
  bool ActivateWindow(const QString& caption) override {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->windowTitle() != caption || !w->isVisible()) continue;
      w->raise();
      w->activateWindow();
      return true;
    }
    return false;
  }
  void SetHourglass(bool on) override {
    if (on == hourglass_) return;
    hourglass_ = on;
    if (on)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
  }
  bool IsHourglass() override { return hourglass_; }

 private:
  // Guarded: a locked window may close before its lock is released.
  QPointer<QWidget> locked_;
  bool hourglass_ = false;
};

class QtClipboard : public IClipboard {
 public:
  void Clear() override { QApplication::clipboard()->clear(); }
  void SetText(const QString& t) override { QApplication::clipboard()->setText(t); }
  QString Text() override { return QApplication::clipboard()->text(); }
};

// The desktop's launcher (xdg-open) is run here rather than left to QDesktopServices, which
// starts it detached and so counts as opened what the launcher then refuses: it ends with an
// error when no program on the computer opens the file's type or folders, and says so on the
// console only.
bool LaunchWithDesktopLauncher(const QString& path, const ShellOpenFailed& failed) {
  const QString launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (launcher.isEmpty()) {
    // Qt may know another launcher of the desktop; it cannot tell whether that one opened it.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path))) return true;
    if (failed) failed();
    return false;
  }
  // Owned by the application: the launcher may run the viewer in the foreground and so outlive
  // the command that started it.
  auto* process = new QProcess(QCoreApplication::instance());
  process->setProgram(launcher);
  process->setArguments({path});
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  QObject::connect(process, &QProcess::finished, process,
                   [process, failed](int code, QProcess::ExitStatus status) {
                     if ((status != QProcess::NormalExit || code != 0) && failed) failed();
                     process->deleteLater();
                   });
  process->start();
  if (process->waitForStarted()) return true;
  delete process;
  if (failed) failed();
  return false;
}

class QtShell : public IShell {
 public:
  bool OpenDocument(const QString& path, const ShellOpenFailed& failed) override {
    return LaunchWithDesktopLauncher(path, failed);
  }
  bool OpenFolder(const QString& path, const ShellOpenFailed& failed) override {
    return LaunchWithDesktopLauncher(path, failed);
  }
  // The user's editor (VISUAL) when one is named, else the file's associated program.
  bool OpenInTextEditor(const QString& path) override {
    const QString editor = QProcessEnvironment::systemEnvironment().value(QStringLiteral("VISUAL"));
    if (!editor.isEmpty() && QProcess::startDetached(editor, {path})) return true;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
  }
};

// Colours travel as 32-bit values with red in the low byte; a value with the high bit set is a
// system colour code (0x8000000F the button face, 0x80000008 the window text).
QColor FromBgr(int c) {
  if (c < 0) {
    const QPalette p = QApplication::palette();
    return (c & 0xFF) == 0x08 ? p.color(QPalette::WindowText) : p.color(QPalette::Button);
  }
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
int ToBgr(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// The window of the form that opens a dialog: the dialog opens over it and is a window of its
// own. (The active window is not that form: under a window system without a window manager, or
// before the form's activation arrives, it is still the window behind it.)
QWidget* DialogOwner(QObject* owner) {
  auto* w = qobject_cast<QWidget*>(owner);
  return w ? w->window() : nullptr;
}

// Shows a colour as the face of a button.
void ShowColorOn(QPushButton* button, const QColor& color) {
  QPalette p = button->palette();
  p.setColor(QPalette::Button, color);
  button->setPalette(p);
  button->setAutoFillBackground(true);
}

// Enter in a field accepts the dialog: the fields of a font dialog shown without its own buttons
// (the size among them) took Enter for themselves and did nothing with it.
class EnterAccepts : public QObject {
 public:
  explicit EnterAccepts(QDialog* dialog) : QObject(dialog), dialog_(dialog) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        modifiers != Qt::NoModifier)
      return false;
    dialog_->accept();
    return true;
  }

 private:
  QDialog* dialog_;
};

// Qt's font dialog has no text colour; this pairs it with a colour button, so that one dialog
// shows and returns colour, size, name, bold and italic.
std::optional<FontChoice> ChooseFontWithColor(const FontChoice& initial, QObject* owner) {
  QDialog dialog(DialogOwner(owner));
  dialog.setWindowTitle(QStringLiteral("Шрифт"));
  auto* layout = new QVBoxLayout(&dialog);
  QFont f(initial.name);
  if (initial.size > 0) f.setPointSizeF(initial.size);
  f.setBold(initial.bold);
  f.setItalic(initial.italic);
  auto* fonts = new QFontDialog(f, &dialog);
  fonts->setWindowFlags(Qt::Widget);
  fonts->setOptions(QFontDialog::NoButtons);
  // Escape or Enter in the font lists ends the font dialog, which would only hide the lists and
  // leave an empty window: they answer for the whole chooser.
  QObject::connect(fonts, &QDialog::accepted, &dialog, &QDialog::accept);
  QObject::connect(fonts, &QDialog::rejected, &dialog, &QDialog::reject);
  layout->addWidget(fonts);
  // Enter accepts from every field of the chooser, as from its lists. A list that drops down
  // (the writing systems') is a window of its own: Enter there chooses in it.
  auto* enter = new EnterAccepts(&dialog);
  for (QWidget* field : fonts->findChildren<QWidget*>())
    if (field->window() == &dialog &&
        (qobject_cast<QLineEdit*>(field) || qobject_cast<QAbstractItemView*>(field) ||
         qobject_cast<QComboBox*>(field)))
      field->installEventFilter(enter);

  QColor color = FromBgr(initial.color);
  auto* row = new QHBoxLayout();
  row->addWidget(new QLabel(QStringLiteral("Цвет:"), &dialog));
  auto* colorButton = new QPushButton(&dialog);
  colorButton->setFixedWidth(64);
  ShowColorOn(colorButton, color);
  QObject::connect(colorButton, &QPushButton::clicked, &dialog, [&] {
    const QColor c = QColorDialog::getColor(color, &dialog);
    if (!c.isValid()) return;
    color = c;
    ShowColorOn(colorButton, color);
  });
  row->addWidget(colorButton);
  row->addStretch(1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  row->addWidget(buttons);
  layout->addLayout(row);

  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QFont chosen = fonts->currentFont();
  return FontChoice{chosen.family(), chosen.pointSizeF(), chosen.bold(), chosen.italic(),
                    ToBgr(color)};
}

class QtDialogs : public IDialogs {
 public:
  std::optional<int> ChooseColor(int initial, QObject* owner) override {
    const QColor c = QColorDialog::getColor(FromBgr(initial), DialogOwner(owner));
    if (!c.isValid()) return std::nullopt;
    return ToBgr(c);
  }
  std::optional<FontChoice> ChooseFont(const FontChoice& initial, QObject* owner) override {
    return ChooseFontWithColor(initial, owner);
  }
  QString OpenFile(const QString& title, const QString& filter, const QString& initial,
                   QObject* owner) override {
    return QFileDialog::getOpenFileName(DialogOwner(owner), title, initial, QtFileFilter(filter));
  }
  QString SaveFile(const QString& title, const QString& filter, const QString& initial,
                   QObject* owner) override {
    return QFileDialog::getSaveFileName(DialogOwner(owner), title, initial, QtFileFilter(filter));
  }
  QString BrowseFolder(const QString& title, const QString& initial, QObject* owner) override {
    return QFileDialog::getExistingDirectory(DialogOwner(owner), title, initial);
  }
};

class QtFonts : public IFonts {
 public:
  QStringList InstalledFamilies() override { return QFontDatabase::families(); }
};

class QtScreen : public IScreen {
 public:
  QSize SizeTwips() override {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize px = screen ? screen->geometry().size() : QSize(1920, 1080);
    return px * 15;
  }
  QRect AvailableTwips(const QRect& window) override {
    const QScreen* screen = QGuiApplication::screenAt(window.center() / 15);
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return QRect(QPoint(0, 0), SizeTwips());
    const QRect px = screen->availableGeometry();
    return QRect(px.topLeft() * 15, px.size() * 15);
  }
  void SetHandPointer(QObject* window) override {
    if (auto* w = qobject_cast<QWidget*>(window)) w->setCursor(Qt::PointingHandCursor);
  }
};

}  // namespace

QString QtFileFilter(const QString& filter) {
  if (filter.isEmpty()) return filter;
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList entries;
  for (int i = 0; i < parts.size(); i += 2) {
    const QString description = parts.at(i).trimmed();
    QString patterns = i + 1 < parts.size() ? parts.at(i + 1) : QStringLiteral("*");
    patterns =
        patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' ')).trimmed();
    const QString bracketed = QStringLiteral("(") + patterns + QStringLiteral(")");
    if (description.isEmpty())
      entries << patterns;
    else if (description.endsWith(bracketed))
      entries << description;
    else
      entries << description + QStringLiteral(" ") + bracketed;
  }
  return entries.join(QStringLiteral(";;"));
}

void InstallQtPlatform() {
  PlatformServices& p = Platform();
  p.messages = std::make_unique<QtMessageSink>();
  p.events = std::make_unique<QtEventPump>();
  p.clipboard = std::make_unique<QtClipboard>();
  p.shell = std::make_unique<QtShell>();
  p.sound = std::make_unique<QtSound>();
  p.dialogs = std::make_unique<QtDialogs>();
  p.fonts = std::make_unique<QtFonts>();
  p.screen = std::make_unique<QtScreen>();
  p.previews = std::make_unique<TopViewPreviewComponents>();
}

std::unique_ptr<IEventPump> MakeQtEventPump() { return std::make_unique<QtEventPump>(); }

std::unique_ptr<IDialogs> MakeQtDialogs() { return std::make_unique<QtDialogs>(); }

std::unique_ptr<IShell> MakeQtShell() { return std::make_unique<QtShell>(); }

std::unique_ptr<IScreen> MakeQtScreen() { return std::make_unique<QtScreen>(); }
