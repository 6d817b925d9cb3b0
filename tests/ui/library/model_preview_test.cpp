#include "ui/library/model_preview.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>

#include "common/test_support.h"
#include "library/crc.h"
#include "library/model_library.h"
#include "library/preview_links.h"
#include "platform/bitmap_bytes.h"
#include "shell/app_state.h"

namespace {

class ModelPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Library().ResetValues();
    PreviewLinks().SWLink = [this] { return &sw_; };
    PreviewLinks().AILink = [this] { return &ai_; };
    App().AppPath = dir_.filePath("program");
    QDir().mkpath(App().AppPath);
    QDir().mkpath(dir_.filePath("lib"));
    image_.resize(120, 90);
  }
  void TearDown() override { Library().ResetValues(); }
  QString Write(const QString& relative, const QByteArray& bytes = "model") {
    const QString path = dir_.filePath(relative);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  static void Choose(int mcad) {
    Library().McadSelected = {};
    Library().McadSelected[mcad] = true;
  }
  // The picture the control shows, or a null image.
  QImage Shown() const { return image_.pixmap().toImage(); }
  // Puts something into the control, as an earlier display would.
  void Fill() {
    image_.setPixmap(QPixmap::fromImage(QImage(5, 5, QImage::Format_RGB32)));
    image_.setToolTip("earlier");
  }
  void ExpectEmpty() const {
    EXPECT_TRUE(image_.pixmap().isNull());
    EXPECT_EQ(image_.toolTip(), "");
  }
  // The shell of the stand-in knows the library folder with a thumbnail for each named file.
  void ShellThumbnails(const QStringList& names) {
    StandInShell& shell = *Doubles().shellFolders;
    const QString folder = dir_.filePath("lib");
    shell.folders[folder] = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString& name : names)
      shell.thumbnails[folder + "/" + name] = WindowsBitmap(30, 20, 0x00FF00);
  }
  static void SaveScreenshot(QLabel& label, const QString& name) {
    // screenshots/ of the build folder, beside the test executables' folder.
    const QString folder = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(folder);
    label.grab().save(folder + "/" + name + ".png");
  }

  QTemporaryDir dir_;
  QLabel image_;
  StandInSavedBmpLink sw_;
  StandInThumbnailAILink ai_;
  clsCRC crc_;
};

TEST_F(ModelPreviewTest, SolidWorksModelIsRenderedOnceAndShownWithItsPathAsToolTip) {
  const QString model = Write("lib/R0805.SLDPRT", "body");
  Fill();
  ViewPictureBySW(&image_, model, crc_);
  EXPECT_EQ(Shown().size(), QSize(500, 500));
  EXPECT_EQ(Shown().pixel(250, 250), QColor(0x33, 0x66, 0xCC).rgb());
  EXPECT_EQ(image_.toolTip(), model);
  ViewPictureBySW(&image_, model, crc_);
  EXPECT_EQ(Shown().size(), QSize(500, 500));
  EXPECT_EQ(sw_.renders.value(model), 1);
  image_.resize(200, 200);
  image_.setScaledContents(true);
  SaveScreenshot(image_, "model_preview_solidworks_cache");
}

TEST_F(ModelPreviewTest, SolidWorksRouteLeavesTheControlEmptyWithoutAPicture) {
  const QString model = Write("lib/R0805.SLDPRT", "body");
  Fill();
  ViewPictureBySW(&image_, "", crc_);
  ExpectEmpty();
  Fill();
  sw_.reachable = false;
  ViewPictureBySW(&image_, model, crc_);
  ExpectEmpty();
  // A cache that is no bitmap cannot be loaded.
  Write("lib/R0805.SLDPRT_" + CrcHex(clsCRC().CalculateBytes("body")) + ".bmp", "not a bitmap");
  Fill();
  ViewPictureBySW(&image_, model, crc_);
  ExpectEmpty();
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
}

TEST_F(ModelPreviewTest, InventorShowsTheApprenticeThumbnailThenTheFilePicture) {
  const QString a = Write("lib/A.ipt");
  const QString b = Write("lib/B.ipt");
  ai_.thumbnails[a] = WindowsBitmap(16, 16, 0xFF0000);
  Doubles().previews->filePictures[b] = WindowsBitmap(24, 12, 0x0000FF);
  Choose(0);
  ShowModelPreview(&image_, a);
  EXPECT_EQ(Shown().size(), QSize(16, 16));
  EXPECT_EQ(image_.toolTip(), a);
  ShowModelPreview(&image_, b);
  EXPECT_EQ(Shown().size(), QSize(24, 12));
  EXPECT_EQ(image_.toolTip(), b);
  EXPECT_TRUE(Doubles().shellFolders->parsed.isEmpty());
}

TEST_F(ModelPreviewTest, CatiaAndSolidWorksAskTheSizedPreviewAtTheControlsPixelSize) {
  const QString part = Write("lib/A.CATPart");
  Doubles().previews->sizedPictures[part] = WindowsBitmap(40, 30, 0x808080);
  for (int mcad : {1, 2}) {
    SCOPED_TRACE(mcad);
    Doubles().previews->calls.clear();
    Choose(mcad);
    ShowModelPreview(&image_, part);
    EXPECT_EQ(Shown().size(), QSize(40, 30));
    ASSERT_EQ(Doubles().previews->calls.size(), 1);
    EXPECT_EQ(Doubles().previews->calls[0].width, 120);
    EXPECT_EQ(Doubles().previews->calls[0].height, 90);
  }
}

TEST_F(ModelPreviewTest, ShellThumbnailIsTheLastResortButNeverForStepFiles) {
  const QString part = Write("lib/A.ipt");
  const QString step = Write("lib/B.STEP");
  const QString stp = Write("lib/C.stp");
  ShellThumbnails({"A.ipt", "B.STEP", "C.stp"});
  Choose(0);
  ShowModelPreview(&image_, part);
  EXPECT_EQ(Shown().size(), QSize(30, 20));
  EXPECT_EQ(image_.toolTip(), part);
  ASSERT_EQ(Doubles().shellFolders->locations.size(), 1);
  EXPECT_EQ(Doubles().shellFolders->locations[0].width, 120);
  EXPECT_EQ(Doubles().shellFolders->locations[0].height, 90);
  EXPECT_EQ(Doubles().shellFolders->locations[0].flags, 36u);
  for (const QString& path : {step, stp}) {
    Fill();
    ShowModelPreview(&image_, path);
    ExpectEmpty();
  }
  EXPECT_EQ(Doubles().shellFolders->locations.size(), 1);
  EXPECT_TRUE(GetThumbnail(step, 10, 10).isNull());
}

TEST_F(ModelPreviewTest, AnEmptyOrMissingPathClearsTheControl) {
  Choose(2);
  for (const QString& path : {QString(), dir_.filePath("lib/Missing.SLDPRT")}) {
    Fill();
    ShowModelPreview(&image_, path);
    ExpectEmpty();
  }
  // A file without any picture (no handler for its type): no tool tip either, and no message.
  const QString part = Write("lib/A.SLDPRT");
  ShellThumbnails({});
  Fill();
  ShowModelPreview(&image_, part);
  ExpectEmpty();
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
}

TEST_F(ModelPreviewTest, ThePathTakesTheOnDiskLetterCase) {
  const QString part = Write("lib/Mixed.ipt");
  Choose(0);
  Doubles().previews->filePictures[part] = WindowsBitmap(8, 8, 0);
  ShowModelPreview(&image_, dir_.filePath("lib/MIXED.IPT"));
  EXPECT_EQ(image_.toolTip(), part);
  ASSERT_EQ(Doubles().previews->calls.size(), 1);
  EXPECT_EQ(Doubles().previews->calls[0].path, part);
}

TEST_F(ModelPreviewTest, AShellErrorIsShownAndClearsTheControl) {
  const QString part = Write("lib/A.ipt");
  ShellThumbnails({"A.ipt"});
  Doubles().shellFolders->failing << "Bind";
  Choose(0);
  Fill();
  ShowModelPreview(&image_, part);
  ExpectEmpty();
  ASSERT_EQ(Doubles().messages->shown.size(), 1);
  EXPECT_EQ(Doubles().messages->shown[0].text,
            "GetThumbnail:\r\rUnable to bind to the folder '" + dir_.filePath("lib") + "'");
}

}  // namespace
