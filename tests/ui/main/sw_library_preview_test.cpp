// The program's previews of SolidWorks models: the SolidWorks link has the stand-in SolidWorks
// draw each model of the example library into the preview cache, and the control shows it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include "common/test_support.h"
#include "library/crc.h"
#include "library/model_library.h"
#include "library/preview_links.h"
#include "mcad/solidworks/sw_link.h"
#include "platform/qt/cad_top_view.h"
#include "platform/solidworks/sw_standin.h"
#include "shell/app_state.h"
#include "ui/library/model_preview.h"

namespace {

TEST(SwLibraryPreviewTest, ExampleModelsAndDrawingsAreDrawnIntoTheCache) {
  QTemporaryDir dir;
  // A copy of the example library: the cache bitmaps are written beside the models.
  const QString lib = dir.filePath("lib");
  QDirIterator it(QStringLiteral(VELMORA_EXAMPLES "/solidworks_library"), QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString from = it.next();
    const QString to =
        lib + from.mid(QStringLiteral(VELMORA_EXAMPLES "/solidworks_library").size());
    QDir().mkpath(QFileInfo(to).path());
    ASSERT_TRUE(QFile::copy(from, to));
  }
  App().reset();
  Library().ResetValues();
  Library().McadSelected = {false, false, true};
  App().AppPath = dir.filePath("program");
  QDir().mkpath(App().AppPath);
  auto cls = std::make_shared<SwStandInClass>(dir.filePath("sw"));
  InstallSolidWorksClass(cls);
  InstallSwBitmapRenderer(
      [](const TopViewScene& scene, int w, int h) { return TopViewBmpBytes(scene, QSize(w, h)); });
  cls_SW link;
  PreviewLinks().SWLink = [&link]() -> ISavedBmpLink* { return &link; };

  clsCRC crc;
  const QString folder = QCoreApplication::applicationDirPath() + "/../screenshots";
  QDir().mkpath(folder);
  for (const QString& name : {QStringLiteral("SOIC-8.sldprt"), QStringLiteral("HDR1X3.sldprt"),
                              QStringLiteral("SOIC-8.slddrw")}) {
    SCOPED_TRACE(name.toStdString());
    QLabel image;
    ViewPictureBySW(&image, lib + "/" + name, crc);
    const QImage shown = image.pixmap().toImage();
    ASSERT_EQ(shown.size(), QSize(500, 500));
    // The body is drawn: the picture is not all one colour.
    bool varied = false;
    for (int y = 0; y < 500 && !varied; y += 5)
      for (int x = 0; x < 500 && !varied; x += 5) varied = shown.pixel(x, y) != shown.pixel(0, 0);
    EXPECT_TRUE(varied);
    EXPECT_EQ(QDir(QFileInfo(lib + "/" + name).path())
                  .entryList({QFileInfo(name).fileName() + "_*.bmp"}, QDir::Files)
                  .size(),
              1);
    shown.save(folder + "/library_preview_solidworks_" +
               QString(name).replace('/', '_').replace('.', '_') + ".png");
  }
  // The documents opened for the pictures are closed again.
  EXPECT_TRUE(cls->running()->Documents().isEmpty());
  EXPECT_TRUE(ShownMessages().isEmpty());
  PreviewLinks().reset();
  InstallSwBitmapRenderer(nullptr);
  StandInLifetime::End();
  InstallSolidWorksClass(nullptr);
  Library().ResetValues();
}

}  // namespace
