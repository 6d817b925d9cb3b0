#include "platform/qt/cad_top_view.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

QVector<QPointF> Square(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

}  // namespace

TEST(CadTopView, HigherMaterialCoversLowerAndCutsStayOpen) {
  TopViewScene scene;
  scene.title = "test";
  scene.areas.push_back({"board", {Square(0, 0, 100, 100)}, 0, 2, 0x00FF00, false});
  scene.areas.push_back({"raised", {Square(60, 60, 90, 90)}, 2, 5, 0x0000FF, false});
  scene.areas.push_back({"through", {Square(10, 10, 30, 30)}, -1, 10, -1, true});
  scene.areas.push_back({"pocket", {Square(10, 60, 30, 90)}, 1, 3, -1, true});
  const QImage img = RenderTopView(scene, QSize(400, 400));
  // Image: 24 px margin, scale (400-48-16)/100 = 3.36, Y up, centred at (200, 208).
  auto at = [&](double x, double y) {
    return img.pixelColor(int(200 + (x - 50) * 3.36), int(208 - (y - 50) * 3.36));
  };
  // Own colours, at full strength for the highest top and darker below it.
  EXPECT_EQ(at(75, 75), QColor(255, 0, 0));
  const QColor board = at(50, 40);
  EXPECT_TRUE(board.red() == 0 && board.blue() == 0 && board.green() > 150)
      << board.name().toStdString();
  EXPECT_EQ(at(20, 20), QColor(250, 250, 250)) << "a through cut shows the background";
  const QColor floor = at(20, 75);
  EXPECT_TRUE(floor.red() == 0 && floor.blue() == 0 && floor.green() < board.green())
      << "a pocket shows the board's floor below it, darker";
  QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
  EXPECT_TRUE(
      WriteTopViewPng(scene, QStringLiteral(VELMORA_SCREENSHOTS "/cad_top_view_basic.png")));
}
