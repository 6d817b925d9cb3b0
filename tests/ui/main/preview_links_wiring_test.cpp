#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QSet>
#include <QTemporaryDir>

#include "app/program_startup.h"
#include "common/test_support.h"
#include "library/model_library.h"
#include "library/preview_links.h"
#include "mcad/inventor/ai_link.h"
#include "mcad/solidworks/sw_link.h"
#include "platform/platform.h"
#include "platform/shell_folders.h"
#include "shell/startup.h"
#include "ui/library/model_preview.h"

namespace {

// The previews reach the links the entry routine made last; until the links reach their
// programs they answer as unreachable ones.
TEST(PreviewLinksWiringTest, PreviewsAskTheCurrentLinksWhichAnswerAsUnreachable) {
  InstallProgramStartup();
  NewMcadLinks(Links());
  ISavedBmpLink* sw = PreviewLinks().SWLink();
  IThumbnailAILink* ai = PreviewLinks().AILink();
  EXPECT_EQ(sw, Links().SWLink.get());
  EXPECT_EQ(ai, Links().AILink.get());
  QString bitmap = "stale";
  EXPECT_FALSE(sw->SavedBMP("/lib/R0805.SLDPRT", "/program", bitmap, "1A"));
  EXPECT_EQ(bitmap, "");
  EXPECT_FALSE(ai->GetThumbnailAI("/lib/R0805.ipt").has_value());

  NewMcadLinks(Links());
  EXPECT_EQ(PreviewLinks().SWLink(), Links().SWLink.get());
  Links().reset();
  EXPECT_EQ(PreviewLinks().SWLink(), nullptr);
  EXPECT_EQ(PreviewLinks().AILink(), nullptr);
}

// With CATIA as the library's system, a CATIA model's preview comes through the shell from the
// handler the stand-in CATIA registers: the top view of the saved file. The shell gives a STEP
// file none (its picture comes from the preview components, which read STEP files only when the
// program's STEP reader is installed; test_platform_step shows them).
TEST(PreviewLinksWiringTest, CatiaModelsShowTheirTopViewThroughTheShell) {
  Platform().shellFolders = std::make_unique<FileSystemShell>();
  InstallProgramStartup();
  Library().McadSelected = {false, true, false};
  QTemporaryDir dir;
  const QString part = dir.filePath("SOIC-8.CATPart");
  const QString step = dir.filePath("HDR1X3.step");
  ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_EXAMPLES "/catia_library/SOIC-8.CATPart"), part));
  ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_EXAMPLES "/library/models/HDR1X3.step"), step));
  QLabel image;
  image.resize(120, 90);
  ShowModelPreview(&image, part);
  const QImage shown = image.pixmap().toImage();
  ASSERT_FALSE(shown.isNull());
  EXPECT_EQ(shown.size(), QSize(120, 90));
  // The picture shows the body: more than the background's one colour.
  QSet<QRgb> colours;
  for (int y = 0; y < shown.height(); y += 3)
    for (int x = 0; x < shown.width(); x += 3) colours.insert(shown.pixel(x, y));
  EXPECT_GT(colours.size(), 2);
  EXPECT_EQ(image.toolTip(), part);
  ShowModelPreview(&image, step);
  EXPECT_TRUE(image.pixmap().isNull());
  EXPECT_EQ(image.toolTip(), QString());
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
  Library().McadSelected = {};
}

}  // namespace
