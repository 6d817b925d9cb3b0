#include "ui/shell/window_on_screen.h"

#include <QEvent>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <QWindow>

#include "platform/platform.h"
#include "shell/window_fit.h"

namespace {

constexpr int kTwipsPerPixel = 15;

QRect ToTwips(const QRect& px) {
  return QRect(px.topLeft() * kTwipsPerPixel, px.size() * kTwipsPerPixel);
}

QRect ToPixels(const QRect& twips) {
  return QRect(twips.topLeft() / kTwipsPerPixel, twips.size() / kTwipsPerPixel);
}

// Watches the window's surface for its first exposure, then runs the action and goes.
class FramedWatch : public QObject {
 public:
  FramedWatch(QWidget* window, std::function<void()> action)
      : QObject(window), window_(window), action_(std::move(action)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Expose && window_ && window_->windowHandle() &&
        window_->windowHandle()->isExposed() && !done_) {
      done_ = true;
      // After the exposure has been handled: the window is drawn as it stands first.
      QMetaObject::invokeMethod(
          this,
          [this] {
            if (window_) action_();
            deleteLater();
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QPointer<QWidget> window_;
  std::function<void()> action_;
  bool done_ = false;
};

}  // namespace

bool KeepOnScreen(QWidget* window, const QSize& minimumOuter) {
  if (!window || !window->isWindow()) return false;
  QMargins frame;
  if (const QWindow* handle = window->windowHandle()) frame = handle->frameMargins();
  const QRect outer = window->geometry().marginsAdded(frame);
  const QRect area = ToPixels(Platform().screen->AvailableTwips(ToTwips(outer)));
  const QRect fitted = WindowRectWithin(outer, area, minimumOuter);
  if (fitted == outer) return false;
  window->setGeometry(fitted.marginsRemoved(frame));
  return true;
}

QSize AvailableClientSize(const QWidget* window) {
  QMargins frame;
  if (const QWindow* handle = window->windowHandle()) frame = handle->frameMargins();
  const QRect outer = window->geometry().marginsAdded(frame);
  const QSize area = ToPixels(Platform().screen->AvailableTwips(ToTwips(outer))).size();
  return QSize(area.width() - frame.left() - frame.right(),
               area.height() - frame.top() - frame.bottom());
}

void WhenFramed(QWidget* window, const std::function<void()>& action) {
  if (!window) return;
  window->winId();  // the window's surface, to be watched before it shows
  QWindow* handle = window->windowHandle();
  if (!handle) return;
  handle->installEventFilter(new FramedWatch(window, action));
}
