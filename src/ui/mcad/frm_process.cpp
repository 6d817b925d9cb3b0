#include "ui/mcad/frm_process.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// A 32-bit colour (red in the low byte) as a Qt colour; system colours keep the palette's.
QString ColorStyle(int color) {
  if (color < 0) return QString();
  return QStringLiteral("color: rgb(%1, %2, %3);")
      .arg(color & 255)
      .arg((color >> 8) & 255)
      .arg((color >> 16) & 255);
}

QLabel* StatusLabelControl(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setWordWrap(true);
  label->setMinimumHeight(label->fontMetrics().height());
  return label;
}

}  // namespace

void LabelStatus::SetBold(bool bold) {
  QFont f = label_->font();
  f.setBold(bold);
  label_->setFont(f);
}

void LabelStatus::SetForeColor(int color) {
  color_ = color;
  label_->setStyleSheet(ColorStyle(color));
}

frmProcess::frmProcess(JobHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window),
      lblStatus1(StatusLabelControl(this)),
      lblStatus2(StatusLabelControl(this)),
      pbAll(new QProgressBar(this)),
      sbStatus(new QStatusBar(this)),
      sbPanel1(new QLabel(sbStatus)),
      cmdStop(new QPushButton(this)),
      Timer1(new QTimer(this)),
      status1_(lblStatus1),
      status2_(lblStatus2),
      bar_(pbAll),
      panel_(sbPanel1),
      job_(host, *this, {&status1_, &status2_, &bar_, &panel_}) {
  setObjectName(QStringLiteral("frmProcess"));
  lblStatus1->setObjectName(QStringLiteral("lblStatus1"));
  lblStatus2->setObjectName(QStringLiteral("lblStatus2"));
  pbAll->setObjectName(QStringLiteral("pbAll"));
  cmdStop->setObjectName(QStringLiteral("cmdStop"));
  pbAll->setTextVisible(false);
  pbAll->setStyleSheet(QStringLiteral("QProgressBar { background: white; }"));
  cmdStop->setIcon(style()->standardIcon(QStyle::SP_BrowserStop));
  cmdStop->setIconSize(QSize(24, 24));
  cmdStop->setFixedSize(40, 40);
  sbStatus->addWidget(sbPanel1, 1);
  sbStatus->setSizeGripEnabled(false);

  auto* top = new QHBoxLayout;
  auto* labels = new QVBoxLayout;
  labels->addWidget(lblStatus1);
  labels->addWidget(lblStatus2);
  labels->addStretch(1);
  top->addLayout(labels, 1);
  top->addWidget(cmdStop, 0, Qt::AlignTop);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 0);
  layout->addLayout(top, 1);
  layout->addWidget(pbAll);
  layout->addWidget(sbStatus);
  setFixedSize(kWidthPx, kHeightPx);

  connect(cmdStop, &QPushButton::clicked, this, [this] { cmdStop_Click(); });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  job_.Load();
  Timer1->start(10);
}

frmProcess::~frmProcess() = default;

void frmProcess::UnloadWindow() {
  Timer1->stop();
  hide();
  deleteLater();
}
