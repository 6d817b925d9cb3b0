#include "ui/main/frm_move.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "ecad/live/work_with_pc.h"
#include "platform/platform.h"
#include "shell/load_state.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "ui/shell/control_helpers.h"

namespace {
constexpr int kTwip = 15;  // twips a pixel
int Px(int twips) { return twips / kTwip; }
}  // namespace

frmMove::frmMove(WorkWithPC* link, QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(QStringLiteral("Перемещение компонентов"));
  if (link) mover_ = std::make_unique<PcadMover>(*link, Platform(), Settings());
  // The 3 x 3 grid of 315-twip arrows around the step box: top 7, 0, 1; middle 6, box, 2;
  // bottom 5, 4, 3.
  static const char* const kArrows[] = {"↑", "↗", "→", "↘", "↓", "↙", "←", "↖"};
  static constexpr int kCol[] = {1, 2, 2, 2, 1, 0, 0, 0};
  static constexpr int kRow[] = {0, 0, 1, 2, 2, 2, 1, 0};
  // The left column holds the arrows, the move-all switch and the two buttons; the list stands to
  // its right.
  const int cell = Px(315), left = Px(120), top = Px(120), column = Px(1900);
  const int gridLeft = left + (column - 3 * cell) / 2;
  for (int i = 0; i < 8; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(kArrows[i]), this);
    b->setObjectName(QStringLiteral("cmdArrow%1").arg(i));
    b->setGeometry(gridLeft + kCol[i] * cell, top + kRow[i] * cell, cell, cell);
    b->installEventFilter(this);
    cmdArrow[static_cast<size_t>(i)] = b;
  }
  txtMoveStep = new QLineEdit(QStringLiteral("2,5"), this);
  txtMoveStep->setObjectName(QStringLiteral("txtMoveStep"));
  txtMoveStep->setToolTip(QStringLiteral("Шаг пермещения по осям X и Y, мм"));
  txtMoveStep->setGeometry(gridLeft + cell, top + cell, cell, cell);
  txtMoveStep->installEventFilter(this);
  connect(txtMoveStep, &QLineEdit::textChanged, this, [this] {
    CheckNumberTextBox(txtMoveStep);
    if (!PcadMover::StepFits(StrToDouble(txtMoveStep->text()))) SetForeColor(txtMoveStep, 0xFF);
  });
  lblStep = new QLabel(QStringLiteral("Шаг, мм"), this);
  lblStep->setGeometry(gridLeft, top + 3 * cell + 2, 3 * cell, Px(255));
  lblStep->setAlignment(Qt::AlignCenter);
  const int listLeft = left + column + Px(180);
  lstMove = new QListWidget(this);
  lstMove->setGeometry(listLeft, top, Px(2400), Px(2400));
  lblLBL0 = new QLabel(QStringLiteral("Компонентов —"), this);
  lblLBL0->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblLBL0->setGeometry(listLeft, top + Px(2460), Px(1700), Px(255));
  lblCount = new QLabel(QStringLiteral("00000"), this);
  lblCount->setGeometry(listLeft + Px(1760), top + Px(2460), Px(640), Px(255));
  chkMoveAll = new QCheckBox(QStringLiteral("&Перемещать все"), this);
  chkMoveAll->setToolTip(
      QStringLiteral("Перемещаются все подсвеченные, включая и зафиксированные (Fixed)"));
  chkMoveAll->setGeometry(left, top + Px(1500), column, Px(255));
  chkMoveAll->setVisible(false);
  cmdCMD[1] = new QPushButton(QStringLiteral("&Обновить"), this);
  cmdCMD[1]->setGeometry(left, top + Px(1900), column, Px(375));
  cmdCMD[0] = new QPushButton(QStringLiteral("Закрыть"), this);
  cmdCMD[0]->setGeometry(left, top + Px(2340), column, Px(375));
  connect(cmdCMD[0], &QPushButton::clicked, this, [this] { cmdCMD_Click(0); });
  connect(cmdCMD[1], &QPushButton::clicked, this, [this] { cmdCMD_Click(1); });
  setFixedSize(listLeft + Px(2400) + Px(120), top + Px(2460) + Px(255) + Px(120));
}

frmMove::~frmMove() = default;

void frmMove::Form_Load() { cmdCMD_Click(1); }

void frmMove::cmdCMD_Click(int index) {
  if (index == 0) {
    close();
    return;
  }
  lstMove->clear();
  bool fixed = false;
  int count = 0;
  if (mover_) {
    count = mover_->Refresh(fixed);
    if (count > 0) lstMove->addItems(mover_->MoveList);
  }
  chkMoveAll->setVisible(fixed);
  lblCount->setText(QString::number(count));
}

void frmMove::cmdArrow_MouseDown(int index) {
  if (!mover_) return;
  const bool valid = !IsRedNumberBox(txtMoveStep);
  mover_->MoveButtonHeld = true;
  const bool moveFixed = chkMoveAll->isHidden() || chkMoveAll->isChecked();
  if (mover_->MoveHighlighted(index, txtMoveStep->text(), valid, moveFixed) > 0) emit moved();
  if (!valid) txtMoveStep->setFocus();
}

void frmMove::cmdArrow_MouseUp(int) {
  if (mover_) mover_->MoveButtonHeld = false;
}

bool frmMove::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtMoveStep) {
    if (event->type() == QEvent::FocusIn) SelectAllText(txtMoveStep);
    if (event->type() == QEvent::FocusOut) FormatTextBox(txtMoveStep, QStringLiteral("0.000"));
    return false;
  }
  for (int i = 0; i < 8; ++i) {
    if (watched != cmdArrow[static_cast<size_t>(i)]) continue;
    if (event->type() == QEvent::MouseButtonPress) cmdArrow_MouseDown(i);
    if (event->type() == QEvent::MouseButtonRelease) cmdArrow_MouseUp(i);
  }
  return QWidget::eventFilter(watched, event);
}

void frmMove::closeEvent(QCloseEvent* event) {
  if (mover_) mover_->MoveButtonHeld = false;
  event->accept();
}
