#include "ui/view/picture_box.h"

#include <QPainter>
#include <QResizeEvent>

PictureBox::PictureBox(int index, QWidget* parent)
    : QWidget(parent), surface_(std::make_unique<ImageSurface>(index, 1, 1)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  surface_->SetVisible(true);
}

ImageSurface& PictureBox::Surface() {
  surface_->Resize(width(), height());
  return *surface_;
}

void PictureBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  surface_->Resize(width(), height());
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ColorFromValue32(surface_->BackColor()));
  p.drawImage(0, 0, surface_->Image());
}
