// The program's own pictures: each key the windows ask for has one of its own, the two sides of
// a board layer differ, and the export dialog's tabs show what they build or that they build
// nothing.

#include "ui/view/program_glyphs.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QSet>

namespace {

QByteArray Bytes(const QPixmap& picture) {
  const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
  return QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
}

// The share of the picture's pixels drawn in a colour (not grey, not transparent).
double Coloured(const QPixmap& picture) {
  const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
  int seen = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = QColor::fromRgba(image.pixel(x, y));
      seen += c.alpha() > 40 && c.hsvSaturation() > 60;
    }
  return double(seen) / (image.width() * image.height());
}

TEST(ProgramGlyphs, ExportTabsShowWhatTheyBuildInColourAndNothingInGrey) {
  // Every key the export dialog gives its tabs, with whether the tab builds something.
  const struct {
    const char* key;
    bool builds;
  } tabs[] = {{"Plate", false},      {"PlateSub", true},       {"PlateTop", true},
              {"PlateBot", true},    {"PlateSubTop", true},    {"PlateSubBot", true},
              {"PlateTopBot", true}, {"PlateSubTopBot", true}, {"comps", true},
              {"compsTop", true},    {"compsBot", true},       {"compsdis", false},
              {"attrs", true},       {"attrsdis", false},      {"yesmodel", true},
              {"nomodel", false},    {"yesdraw", true},        {"nodraw", false}};
  QSet<QByteArray> seen;
  for (const auto& t : tabs) {
    SCOPED_TRACE(t.key);
    const QPixmap picture = DrawGlyph(QString::fromLatin1(t.key), 16);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(Coloured(picture) > 0.05, t.builds) << Coloured(picture);
    EXPECT_FALSE(seen.contains(Bytes(picture)));
    seen.insert(Bytes(picture));
  }
}

TEST(ProgramGlyphs, KeysWithoutADrawingGetNone) {
  EXPECT_TRUE(DrawGlyph(QStringLiteral("no such key"), 16).isNull());
  EXPECT_TRUE(DrawGlyph(QStringLiteral("load"), 16).isNull());  // a theme picture
  EXPECT_EQ(ThemeIconName(QStringLiteral("load")), QStringLiteral("document-open"));
  EXPECT_TRUE(ThemeIconName(QStringLiteral("ViewTopCPad")).isEmpty());
}

}  // namespace
