// A STEP model in the model library shows a picture under every MCAD system: SolidWorks imports
// it and saves its bitmap into the preview cache, named after the model's CRC-32; the Autodesk
// Inventor route falls back on the file-picture component, CATIA's on the sized-preview
// component; each draws the model's top view.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QSet>
#include <QTemporaryDir>

#include "app/program_startup.h"
#include "common/test_support.h"
#include "library/crc.h"
#include "library/model_library.h"
#include "platform/platform.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/top_view_previews.h"
#include "platform/solidworks/sw_standin.h"
#include "platform/step/step_mesh.h"
#include "shell/app_state.h"
#include "shell/startup.h"
#include "step_files.h"
#include "ui/library/model_preview.h"

namespace {

// CRC-32 of a file's bytes in upper-case hexadecimal without leading zeros.
QString Crc32Text(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  quint32 crc = 0xFFFFFFFF;
  for (const char byte : file.readAll()) {
    crc ^= quint8(byte);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return QString::number(~crc, 16).toUpper();
}

// More than the background and the title: the body is drawn.
bool ShowsABody(const QImage& picture) {
  QSet<QRgb> colours;
  for (int y = 0; y < picture.height(); y += 3)
    for (int x = 0; x < picture.width(); x += 3) colours.insert(picture.pixel(x, y));
  return colours.size() > 2;
}

class StepPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallProgramStartup();
    solidWorks_ = std::make_shared<SwStandInClass>(dir_.filePath("sw"));
    InstallSolidWorksClass(solidWorks_);
    Platform().previews = std::make_unique<TopViewPreviewComponents>();
    InstallStepReader();
    // Every read of a STEP file, counted.
    Platform().links.stepTopView = [this, read = Platform().links.stepTopView](const QString& p) {
      ++reads_;
      return read(p);
    };
    NewMcadLinks(Links());
    App().AppPath = dir_.filePath("program");
    QDir().mkpath(App().AppPath);
  }
  void TearDown() override {
    StandInLifetime::End();
    Library().McadSelected = {};
  }
  QString Model(const QString& name) {
    const QString path = dir_.filePath(name);
    EXPECT_TRUE(WriteBoxAndCylinder(path));
    return path;
  }
  QStringList CachesOf(const QString& model) const {
    return QDir(dir_.path()).entryList({QFileInfo(model).fileName() + "_*.bmp"}, QDir::Files);
  }

  QTemporaryDir dir_;
  std::shared_ptr<SwStandInClass> solidWorks_;
  int reads_ = 0;
};

TEST_F(StepPreviewTest, EveryMcadSystemShowsAStepModel) {
  struct Case {
    const char* system;
    std::array<bool, 3> selected;
    const char* model;
    QSize size;
  };
  const Case cases[] = {
      {"Autodesk Inventor", {true, false, false}, "HDR1X3.step", QSize(256, 256)},
      {"CATIA", {false, true, false}, "HDR1X3.STP", QSize(120, 90)},
      {"SolidWorks", {false, false, true}, "HDR1X3_sw.Step", QSize(500, 500)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system);
    Library().McadSelected = c.selected;
    const QString model = Model(QString::fromLatin1(c.model));
    reads_ = 0;
    QLabel image;
    image.resize(120, 90);
    clsCRC crc;
    if (c.selected[2])
      ViewPictureBySW(&image, model, crc);
    else
      ShowModelPreview(&image, model);
    const QImage shown = image.pixmap().toImage();
    EXPECT_EQ(shown.size(), c.size);
    EXPECT_TRUE(ShowsABody(shown));
    EXPECT_EQ(image.toolTip(), model);
    EXPECT_EQ(reads_, 1);
    // For people to look at.
    QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
    shown.save(QStringLiteral(VELMORA_SCREENSHOTS "/step_preview_") + QString(c.system).left(3) +
               ".png");
  }
  // The part SolidWorks imported the model into is closed again.
  EXPECT_TRUE(solidWorks_->running()->Documents().isEmpty());
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
}

// Under SolidWorks an unchanged STEP model is read once: its picture is then loaded from the
// bitmap beside it, named after the model, "_", its CRC-32 and ".bmp". A changed model is read
// again into a new bitmap, and the old one goes.
TEST_F(StepPreviewTest, SolidWorksCachesAStepModelsPictureByItsCrc) {
  Library().McadSelected = {false, false, true};
  const QString model = Model("HDR1X3.step");
  const QString first = QFileInfo(model).fileName() + "_" + Crc32Text(model) + ".bmp";
  clsCRC crc;
  for (int display = 1; display <= 2; ++display) {
    SCOPED_TRACE(display);
    QLabel image;
    ViewPictureBySW(&image, model, crc);
    EXPECT_TRUE(ShowsABody(image.pixmap().toImage()));
    EXPECT_EQ(reads_, 1);
    EXPECT_EQ(CachesOf(model), QStringList{first});
  }

  ASSERT_TRUE(WriteBoxAndCylinder(model, 7));
  const QString second = QFileInfo(model).fileName() + "_" + Crc32Text(model) + ".bmp";
  ASSERT_NE(second, first);
  QLabel image;
  ViewPictureBySW(&image, model, crc);
  EXPECT_TRUE(ShowsABody(image.pixmap().toImage()));
  EXPECT_EQ(reads_, 2);
  EXPECT_EQ(CachesOf(model), QStringList{second});
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
}

// The program registers the components that draw STEP models.
TEST(StepPreviewWiringTest, TheProgramsPreviewComponentsDrawStepModels) {
  InstallQtPlatform();
  EXPECT_NE(dynamic_cast<TopViewPreviewComponents*>(Platform().previews.get()), nullptr);
}

}  // namespace
