#include "ui/shell/frm_end.h"

#include <QPointer>
#include <QTimer>

#include "platform/platform.h"
#include "ui/shell/program_end.h"

namespace {

constexpr int kWatchMs = 5000;
constexpr int kSecondLookMs = 500;

bool AnyOtherVisible(const QWidget* self) {
  for (QWidget* w : LoadedWindows())
    if (w != self && w->isVisible()) return true;
  return false;
}

}  // namespace

frmEnd::frmEnd(QWidget* parent) : QWidget(parent), tmrEnd(new QTimer(this)) {
  setObjectName(QStringLiteral("frmEnd"));
  tmrEnd->setInterval(kWatchMs);
  connect(tmrEnd, &QTimer::timeout, this, &frmEnd::tmrEnd_Timer);
  tmrEnd->start();
}

void frmEnd::tmrEnd_Timer() {
  if (AnyOtherVisible(this)) return;
  Platform().sound->Sleep(kSecondLookMs);
  if (AnyOtherVisible(this)) return;

  // Unload every other window; a window that refuses to close stays loaded.
  QList<QPointer<QWidget>> others;
  for (QWidget* w : LoadedWindows())
    if (w != this) others.push_back(w);
  for (const QPointer<QWidget>& w : others) {
    if (!w) continue;  // went with an earlier one
    UnloadWindow(w.data());
  }

  const QList<QWidget*> left = LoadedWindows();
  if (left.size() != 1 || left.first() != this) return;
  tmrEnd->stop();
  EndProgramFrom(this);
}
