#include "ui/shell/frm_about.h"

#include <QLabel>
#include <QPushButton>

#include "shell/app_state.h"

namespace {

// Lays a label out at a fixed place; captions size to their text.
QLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y) {
  auto* l = new QLabel(text, parent);
  l->move(x, y);
  l->adjustSize();
  return l;
}

// Puts `value` directly after `caption`: its left edge is the caption's right edge; top, width
// and height stay as laid out.
void PlaceAfter(QLabel* value, const QLabel* caption) {
  value->move(caption->x() + caption->width(), value->y());
}

}  // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral(" О программе"));
  setModal(true);

  QFont bold = font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.5);

  lblAbout[0] = MakeLabel(this, QStringLiteral("Velmora "), 24, 24);
  lblAbout[0]->setFont(bold);
  lblAbout[0]->adjustSize();
  lblProgVer = MakeLabel(this, QString(), 120, 24);
  lblProgVer->setFont(bold);
  lblProgVer->resize(160, lblAbout[0]->height());

  lblAbout[1] = MakeLabel(this, QStringLiteral("Версия файла:"), 24, 72);
  lblAbout[1]->setToolTip(QStringLiteral("File Version : "));
  lblFileVer = MakeLabel(this, QString(), 120, 72);
  lblFileVer->resize(160, lblAbout[1]->height());

  cmdExit = new QPushButton(QStringLiteral("OK"), this);
  cmdExit->setDefault(true);
  cmdExit->setGeometry(220, 112, 88, 28);
  connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);

  setFixedSize(332, 156);
  Form_Load();
}

void frmAbout::Form_Load() {
  lblProgVer->setText(App().AppVersion);
  PlaceAfter(lblProgVer, lblAbout[0]);
  lblFileVer->setText(App().AppVersion);
  PlaceAfter(lblFileVer, lblAbout[1]);
}
