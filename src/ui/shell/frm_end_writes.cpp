#include "ui/shell/frm_end_writes.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>
#include <memory>

#include "shell/messages.h"

frmEndWrites::frmEndWrites(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      lblWrites(new QLabel(this)),
      pbWrites(new QProgressBar(this)) {
  setObjectName(QStringLiteral("frmEndWrites"));
  setWindowTitle(MessageTitle());
  lblWrites->setObjectName(QStringLiteral("lblWrites"));
  pbWrites->setObjectName(QStringLiteral("pbWrites"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblWrites);
  layout->addWidget(pbWrites);
  // The bar sets the least width; the window grows with its lines (a larger count, a program
  // with a longer name, a longer title), which a fixed least width of the window would cut.
  pbWrites->setMinimumWidth(400);
}

void frmEndWrites::ShowWrite(int done, int total, const QString& program, const QString& title) {
  pbWrites->setRange(0, total);
  pbWrites->setValue(done);
  lblWrites->setText(QStringLiteral("Запись несохраненных документов %1: %2 из %3\n%4")
                         .arg(program)
                         .arg(done + 1)
                         .arg(total)
                         .arg(title));
}

EndProgress EndWritesWindow() {
  auto window = std::make_shared<QPointer<frmEndWrites>>();
  return [window](int done, int total, const QString& program, const QString& title) {
    if (done >= total) {
      delete window->data();
      return;
    }
    if (!*window) {
      *window = new frmEndWrites();
      (*window)->show();
    }
    (*window)->ShowWrite(done, total, program, title);
    QApplication::processEvents();
  };
}
