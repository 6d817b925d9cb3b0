// The pictures of the main window's toolbar and tabs: the common commands from the icon theme,
// the program's own (board layers, ways of drawing components, ECAD and MCAD) drawn by it, no
// two buttons alike and none a lettered tile; every button inside the window at its default
// size. The toolbar's picture goes to screenshots/.

#include <QAction>
#include <QDir>
#include <QSet>
#include <QTabBar>
#include <QToolBar>

#include "main_window_support.h"
#include "ui/view/image_list.h"

namespace {

using Source = ImageList::Source;

QByteArray Bytes(const QPixmap& picture) {
  const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
  return QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
}

// The share of the picture's pixels that are not transparent.
double Covered(const QPixmap& picture) {
  const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
  int seen = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) seen += qAlpha(image.pixel(x, y)) > 40;
  return double(seen) / (image.width() * image.height());
}

TEST_F(MainWindowTest, ToolbarButtonsShowPicturesThatSayWhatTheyDo) {
  frmMain* w = OpenDemoBoard();
  // Common commands come from the icon theme.
  for (const char* key : {"load", "exec", "save", "refresh", "setts", "help"})
    EXPECT_EQ(w->ilTbrIco.SourceOf(QString::fromLatin1(key)), Source::Theme) << key;
  // Everything else is drawn by the program; nothing is left to a lettered tile.
  QSet<QByteArray> seen;
  for (const QString& key : w->ilTbrIco.Keys()) {
    EXPECT_NE(w->ilTbrIco.SourceOf(key), Source::Badge) << key.toStdString();
    for (const ImageList* list : {&w->hilTbrIco, &w->dilTbrIco})
      EXPECT_NE(list->SourceOf(key), Source::Badge) << key.toStdString();
    const QPixmap picture = w->ilTbrIco.Image(key);
    EXPECT_GT(Covered(picture), 0.08) << key.toStdString();
    // No two pictures alike: a top layer differs from its bottom one, pressed from released.
    EXPECT_FALSE(seen.contains(Bytes(picture))) << key.toStdString();
    seen.insert(Bytes(picture));
    // A disabled button shows its picture greyed.
    EXPECT_NE(Bytes(w->dilTbrIco.Image(key)), Bytes(picture)) << key.toStdString();
  }
  // Every button is on the bar inside the window, none pushed into the overflow menu.
  for (const auto& b : w->tbButtons) {
    if (!b.action) continue;
    QWidget* button = w->tbMain->widgetForAction(b.action);
    ASSERT_NE(button, nullptr) << b.key.toStdString();
    EXPECT_TRUE(button->isVisible()) << b.key.toStdString();
    const QRect place(button->mapTo(w, QPoint(0, 0)), button->size());
    EXPECT_LE(place.right(), w->width()) << b.key.toStdString();
  }
  QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
  EXPECT_TRUE(w->tbMain->grab().save(QStringLiteral(VELMORA_SCREENSHOTS "/main_toolbar.png")));
}

TEST_F(MainWindowTest, ViewAndAttributeTabsShowTheirOwnPictures) {
  frmMain* w = OpenDemoBoard();
  QSet<QByteArray> seen;
  for (const QString& key : w->ilComps.Keys()) {
    EXPECT_NE(w->ilComps.SourceOf(key), Source::Badge) << key.toStdString();
    const QByteArray bytes = Bytes(w->ilComps.Image(key));
    // The same picture serves a statistics row and its list header ("compsarea", "area").
    if (!key.startsWith(QStringLiteral("comps"))) {
      EXPECT_FALSE(seen.contains(bytes)) << key.toStdString();
      seen.insert(bytes);
    }
  }
  // The two tabs of both sides share a caption; their pictures tell them apart.
  const QTabBar* tabs = w->tsLayer;
  ASSERT_EQ(tabs->count(), 4);
  EXPECT_EQ(tabs->tabText(2), tabs->tabText(3));
  EXPECT_NE(Bytes(tabs->tabIcon(2).pixmap(16, 16)), Bytes(tabs->tabIcon(3).pixmap(16, 16)));
  for (int i = 0; i < w->tbsAttr->count(); ++i) EXPECT_FALSE(w->tbsAttr->tabIcon(i).isNull()) << i;
}

}  // namespace
