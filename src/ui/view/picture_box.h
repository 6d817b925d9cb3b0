#pragma once
// A board picture: a control that shows a drawing surface (one pixel is 15 twips). The surface
// follows the control's size; the board drawing paints into it and the control shows it.

#include <QWidget>
#include <memory>

#include "platform/qt/image_surface.h"

class PictureBox : public QWidget {
  Q_OBJECT

 public:
  // index: 0 the top picture, 1 the bottom one.
  explicit PictureBox(int index, QWidget* parent = nullptr);

  // What the drawing paints into, as large as the control (also while the control is hidden,
  // when its resize event waits for its showing).
  ImageSurface& Surface();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::unique_ptr<ImageSurface> surface_;
};
