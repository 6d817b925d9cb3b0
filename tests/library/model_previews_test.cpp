#include "library/model_previews.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <stdexcept>

#include "common/test_support.h"
#include "common/written_files.h"
#include "library/crc.h"
#include "library/library_fixture.h"
#include "library/preview_links.h"

namespace {

class PreviewCacheTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    PreviewLinks().SWLink = [this] { return &sw_; };
    program_ = Path("program");
    QDir().mkpath(program_);
  }
  QString Write(const QString& relative, const QByteArray& bytes) {
    const QString path = Path(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  static QString Hex(const QByteArray& bytes) { return CrcHex(clsCRC().CalculateBytes(bytes)); }
  // Names of the files in a folder of the test's library, in name order.
  QStringList Files(const QString& folder = "lib") const {
    return QDir(Path(folder)).entryList(QDir::Files, QDir::Name);
  }

  clsCRC crc_;
  StandInSavedBmpLink sw_;
  QString program_;
};

TEST_F(PreviewCacheTest, AnUnchangedModelIsRenderedOnceThenLoadedFromItsCache) {
  const QString model = Write("lib/R0805.SLDPRT", "solid body");
  const QString expected = model + "_" + Hex("solid body") + ".bmp";
  EXPECT_EQ(PreviewCacheBitmap(crc_, model, program_), expected);
  EXPECT_EQ(PreviewCacheBitmap(crc_, model, program_), expected);
  EXPECT_EQ(sw_.renders.value(model), 1);
  // The rendered cache is a real 500 by 500 Windows bitmap.
  QFile bmp(expected);
  ASSERT_TRUE(bmp.open(QIODevice::ReadOnly));
  const QByteArray head = bmp.read(26);
  EXPECT_TRUE(head.startsWith("BM"));
  EXPECT_EQ(qFromLittleEndian<qint32>(head.constData() + 18), 500);
  EXPECT_EQ(qFromLittleEndian<qint32>(head.constData() + 22), 500);
}

TEST_F(PreviewCacheTest, AChangedModelGetsANewCacheAndOnlyItsOwnStaleCachesGo) {
  const QString model = Write("lib/R0805.SLDPRT", "first");
  const QString first = PreviewCacheBitmap(crc_, model, program_);
  // Files beside it that the plain "model path, anything, .bmp" pattern would also take.
  const QStringList others = {
      "R0805.SLDPRT.3_1A2B.bmp",    // the valid cache of a numbered version
      "R0805.SLDPRTX_1A2B.bmp",     // a file whose name starts with the model's
      "R0805.SLDPRT_notes.bmp",     // not a checksum
      "R0805.SLDPRT_1A2B.bmp.txt",  // not a bitmap
  };
  for (const QString& name : others) Write("lib/" + name, "x");
  Write("lib/r0805.sldprt_77.BMP", "an own stale cache in another letter case");
  Write("lib/R0805.SLDPRT_.bmp", "the cache of the model while it could not be read");

  Write("lib/R0805.SLDPRT", "second, longer");
  const QString second = PreviewCacheBitmap(crc_, model, program_);
  EXPECT_EQ(second, model + "_" + Hex("second, longer") + ".bmp");
  EXPECT_NE(second, first);
  EXPECT_EQ(sw_.renders.value(model), 2);
  QStringList expected = others;
  expected << "R0805.SLDPRT" << QFileInfo(second).fileName();
  expected.sort();
  EXPECT_EQ(Files(), expected);
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
}

TEST_F(PreviewCacheTest, TwoModelsWhoseNamesDifferOnlyInCaseKeepTheirOwnCaches) {
  const QString upper = Write("lib/R0805.SLDPRT", "upper");
  const QString lower = Write("lib/r0805.sldprt", "lower");
  if (!QFile::exists(upper) || ReadBytes(upper) != "upper")
    GTEST_SKIP() << "the file system does not tell letter cases apart";
  const QString upperCache = PreviewCacheBitmap(crc_, upper, program_);
  const QString lowerCache = PreviewCacheBitmap(crc_, lower, program_);
  ASSERT_NE(upperCache, "");
  ASSERT_NE(lowerCache, "");
  EXPECT_EQ(QFileInfo(lowerCache).fileName(), "r0805.sldprt_" + Hex("lower") + ".bmp");
  // Each model shown again, and one of them changed: the other's cache stays.
  EXPECT_EQ(PreviewCacheBitmap(crc_, upper, program_), upperCache);
  Write("lib/r0805.sldprt", "lower, changed");
  const QString changed = PreviewCacheBitmap(crc_, lower, program_);
  EXPECT_EQ(QFileInfo(changed).fileName(), "r0805.sldprt_" + Hex("lower, changed") + ".bmp");
  QStringList expected = {"R0805.SLDPRT", "r0805.sldprt", QFileInfo(upperCache).fileName(),
                          QFileInfo(changed).fileName()};
  expected.sort();
  EXPECT_EQ(Files(), expected);
  EXPECT_EQ(sw_.renders.value(upper), 1);
}

TEST_F(PreviewCacheTest, ACacheInAnotherLetterCaseIsFoundAndKept) {
  const QString model = Write("lib/R0805.SLDPRT", "body");
  const QString onDisk = Write("lib/r0805.sldprt_" + Hex("body").toLower() + ".BMP", "cached");
  EXPECT_EQ(PreviewCacheBitmap(crc_, model, program_), onDisk);
  EXPECT_TRUE(sw_.renders.isEmpty());
  EXPECT_TRUE(QFile::exists(onDisk));
  // Either separator and another letter case in the model's folder find it too.
  QString typed = Path("LIB/R0805.SLDPRT");
  typed.replace('/', '\\');
  EXPECT_EQ(PreviewCacheBitmap(crc_, typed, program_), onDisk);
  EXPECT_TRUE(sw_.renders.isEmpty());
}

TEST_F(PreviewCacheTest, TheFallbackCacheInTheProgramFolderIsNotFoundNextTime) {
  const QString model = Write("lib/R0805.SLDPRT", "body");
  sw_.refuseBeside = true;
  const QString fallback = program_ + "/R0805.SLDPRT_" + Hex("body") + ".bmp";
  EXPECT_EQ(PreviewCacheBitmap(crc_, model, program_), fallback);
  EXPECT_TRUE(QFile::exists(fallback));
  EXPECT_EQ(PreviewCacheBitmap(crc_, model, program_), fallback);
  EXPECT_EQ(sw_.renders.value(model), 2);
  EXPECT_EQ(Files(), QStringList{"R0805.SLDPRT"});
}

TEST_F(PreviewCacheTest, EmptyAndUnreadableModelsNameTheirCachesWithZeroAndNothing) {
  const QString empty = Write("lib/Empty.SLDPRT", {});
  EXPECT_EQ(ModelCrcText(crc_, empty), "0");
  EXPECT_EQ(PreviewCacheBitmap(crc_, empty, program_), empty + "_0.bmp");

  // A folder in the model's place cannot be read: no checksum text at all.
  ASSERT_TRUE(QDir().mkpath(Path("lib/Folder.SLDPRT")));
  const QString unreadable = Path("lib/Folder.SLDPRT");
  EXPECT_EQ(ModelCrcText(crc_, unreadable), "");
  EXPECT_EQ(ModelCrcText(crc_, Path("lib/Missing.SLDPRT")), "");
  const QString cache = Write("lib/Folder.SLDPRT_.bmp", "cached");
  EXPECT_EQ(PreviewCacheBitmap(crc_, unreadable, program_), cache);
  EXPECT_EQ(PreviewCacheName("D:/Lib/R0805.SLDPRT", "A1B2C3D"), "D:/Lib/R0805.SLDPRT_A1B2C3D.bmp");
}

TEST_F(PreviewCacheTest, NothingToShowWithoutAPathOrWithoutSolidWorks) {
  EXPECT_EQ(PreviewCacheBitmap(crc_, "", program_), "");
  const QString model = Write("lib/R0805.SLDPRT", "body");
  Write("lib/R0805.SLDPRT_1.bmp", "stale");
  sw_.reachable = false;
  EXPECT_EQ(PreviewCacheBitmap(crc_, model, program_), "");
  PreviewLinks().reset();
  EXPECT_EQ(PreviewCacheBitmap(crc_, model, program_), "");
  // The stale cache went all the same; nothing was rendered.
  EXPECT_EQ(Files(), QStringList{"R0805.SLDPRT"});
  EXPECT_TRUE(sw_.renders.isEmpty());
  // A missing model is not rendered.
  sw_.reachable = true;
  PreviewLinks().SWLink = [this] { return &sw_; };
  EXPECT_EQ(PreviewCacheBitmap(crc_, Path("lib/Missing.SLDPRT"), program_), "");
}

TEST_F(PreviewCacheTest, AStaleCacheThatRefusesDeletionDoesNotStopTheDisplay) {
  const QString model = Write("lib/R0805.SLDPRT", "body");
  const QString stale = Write("lib/R0805.SLDPRT_1.bmp", "stale");
  Doubles().files->protectedPaths << stale;
  EXPECT_EQ(PreviewCacheBitmap(crc_, model, program_), model + "_" + Hex("body") + ".bmp");
  EXPECT_EQ(Doubles().files->attempts, QStringList{stale});
}

// The MCAD routes: which source is asked, with what, and how each object is made and released.
class McadPreviewTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    PreviewLinks().AILink = [this] { return &ai_; };
  }
  static void Choose(int mcad) {
    Library().McadSelected = {};
    if (mcad >= 0) Library().McadSelected[mcad] = true;
  }
  StandInThumbnailAILink ai_;
};

TEST_F(McadPreviewTest, InventorAsksTheApprenticeThumbnailFirstThenTheFilePicture) {
  StandInPreviewComponents& components = *Doubles().previews;
  components.filePictures["/lib/a.ipt"] = "file picture a";
  components.filePictures["/lib/b.ipt"] = "file picture b";
  ai_.thumbnails["/lib/a.ipt"] = "apprentice a";
  Choose(0);
  EXPECT_EQ(McadPreviewPicture("/lib/a.ipt", 120, 90), QByteArray("apprentice a"));
  EXPECT_TRUE(components.calls.isEmpty());
  EXPECT_EQ(components.made, 0);

  EXPECT_EQ(McadPreviewPicture("/lib/b.ipt", 120, 90), QByteArray("file picture b"));
  ASSERT_EQ(components.calls.size(), 1);
  EXPECT_EQ(components.calls[0].component, "file-picture");
  EXPECT_EQ(components.calls[0].path, "/lib/b.ipt");
  EXPECT_EQ(ai_.asked, (QStringList{"/lib/a.ipt", "/lib/b.ipt"}));

  // Without the Inventor link the file picture still answers; a path it lacks gives none.
  PreviewLinks().reset();
  EXPECT_EQ(McadPreviewPicture("/lib/a.ipt", 1, 1), QByteArray("file picture a"));
  EXPECT_FALSE(McadPreviewPicture("/lib/c.ipt", 1, 1).has_value());
  EXPECT_EQ(components.made, 3);
  EXPECT_EQ(components.released, 3);
}

TEST_F(McadPreviewTest, CatiaAndSolidWorksAskTheSizedPreviewAtTheControlSize) {
  StandInPreviewComponents& components = *Doubles().previews;
  components.sizedPictures["/lib/a.CATPart"] = "sized a";
  components.filePictures["/lib/a.CATPart"] = "never asked";
  for (int mcad : {1, 2}) {
    SCOPED_TRACE(mcad);
    components.calls.clear();
    Choose(mcad);
    EXPECT_EQ(McadPreviewPicture("/lib/a.CATPart", 200, 100), QByteArray("sized a"));
    EXPECT_FALSE(McadPreviewPicture("/lib/b.CATPart", 200, 100).has_value());
    ASSERT_EQ(components.calls.size(), 2);
    for (const auto& call : components.calls) {
      EXPECT_EQ(call.component, "sized-preview");
      EXPECT_EQ(call.text, "Preview");
      EXPECT_EQ(call.width, 200);
      EXPECT_EQ(call.height, 100);
    }
  }
  EXPECT_EQ(components.made, components.released);
  EXPECT_TRUE(ai_.asked.isEmpty());
}

TEST_F(McadPreviewTest, NoPictureWithoutAChosenSystemOrAComponent) {
  StandInPreviewComponents& components = *Doubles().previews;
  components.filePictures["/lib/a.ipt"] = "file";
  components.sizedPictures["/lib/a.ipt"] = "sized";
  Choose(-1);
  EXPECT_FALSE(McadPreviewPicture("/lib/a.ipt", 10, 10).has_value());
  EXPECT_TRUE(components.calls.isEmpty());
  components.refuseCreate = true;
  for (int mcad : {0, 1, 2}) {
    Choose(mcad);
    EXPECT_FALSE(McadPreviewPicture("/lib/a.ipt", 10, 10).has_value()) << mcad;
  }
  // The program's own components read no model format.
  NoPictureComponents program;
  std::optional<QByteArray> picture = QByteArray("stale");
  program.NewSizedPreview()->Preview("/lib/a.ipt", "Preview", 10, 10, picture);
  EXPECT_FALSE(picture.has_value());
  EXPECT_FALSE(program.NewFilePicture()->Picture("/lib/a.ipt").has_value());
}

TEST(FileTitleTest, GivesTheNameWithoutFolderAndLastExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\a\\b.c.SLDPRT", "b.c"},
      {"/lib/R0805.sldprt", "R0805"},
      {"C:\\lib/mixed\\R1.ipt", "R1"},
      {"plain.ipt", "plain"},
      {".hidden", ""},
      {"", ""},
  };
  for (const auto& [path, title] : cases) EXPECT_EQ(FileTitle(path), title) << path;
  for (const char* bad : {"C:\\lib\\noext", "/lib.d/noext", "noext"})
    EXPECT_THROW(FileTitle(bad), std::invalid_argument) << bad;
}

}  // namespace
