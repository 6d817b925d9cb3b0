#include "ui/library/thumbnail_generator.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/test_support.h"
#include "platform/bitmap_bytes.h"
#include "shell/app_state.h"

namespace {

class ThumbnailGeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shell_ = Doubles().shellFolders;
    shell_->folders["/lib"] = {"Sub", "R0805.ipt", "C1206.ipt"};
    shell_->folders["/lib/Sub"] = {};
    shell_->thumbnails["/lib/R0805.ipt"] = WindowsBitmap(64, 48, 0x112233);
  }
  // Every id list the shell handed out was freed.
  void ExpectIdListsFreed() const {
    EXPECT_EQ(shell_->idLists.Alive(), 0);
    EXPECT_EQ(shell_->idLists.made, shell_->idLists.freed);
  }
  StandInShell* shell_ = nullptr;
};

TEST_F(ThumbnailGeneratorTest, GivesTheThumbnailAtTheAskedSizeAndFlags) {
  cThumbnailGenerator generator;
  EXPECT_EQ(generator.Options(), 296u);
  EXPECT_EQ(generator.DesiredWidth(), 100);
  EXPECT_EQ(generator.DesiredHeight(), 100);
  generator.setOptions(36);
  generator.setDesiredWidth(200);
  generator.setDesiredHeight(100);
  generator.setFilename("\\lib\\R0805.ipt");
  const std::unique_ptr<pcMemDC> dc = generator.GetThumbnail();
  ASSERT_NE(dc, nullptr);
  const QImage picture = dc->Picture(0, 0, -1, -1);
  EXPECT_EQ(picture.size(), QSize(64, 48));
  EXPECT_EQ(picture.pixel(3, 3), qRgb(0x11, 0x22, 0x33));
  ASSERT_EQ(shell_->locations.size(), 1);
  const StandInShell::Location& location = shell_->locations[0];
  EXPECT_EQ(location.path, "/lib/R0805.ipt");
  EXPECT_EQ(location.width, 200);
  EXPECT_EQ(location.height, 100);
  EXPECT_EQ(location.colorDepth, 32);
  EXPECT_EQ(location.flags, 36u);
  EXPECT_EQ(shell_->parsed, QStringList{"\\lib"});
  EXPECT_EQ(generator.LastError().Number, 0);
  ExpectIdListsFreed();
}

TEST_F(ThumbnailGeneratorTest, FilesAreLookedUpInTheirFolderOrNotAtAll) {
  shell_->folders["/"] = {"top.ipt"};
  shell_->folders["C:/"] = {"x.ipt"};
  shell_->thumbnails["/top.ipt"] = WindowsBitmap(8, 8, 0);
  shell_->thumbnails["C:/x.ipt"] = WindowsBitmap(8, 8, 0);
  struct Case {
    const char* filename;
    const char* parsed;  // "" when no folder is parsed
    bool found;
  };
  const Case cases[] = {
      {"/top.ipt", "/", true},      // a file at the root is looked up in the root
      {"C:\\x.ipt", "C:\\", true},  // the bare drive keeps its separator
      {"C:/x.ipt", "C:/", true},
      {"noseparator.ipt", "", false},     // no folder: nothing asked
      {"/lib/r0805.ipt", "/lib", false},  // other letter case: not matched
      {"/lib/Missing.ipt", "/lib", false},
      {"/lib/Sub", "/lib", false},  // a folder item has no thumbnail handler
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filename);
    shell_->parsed.clear();
    cThumbnailGenerator generator;
    generator.setFilename(c.filename);
    EXPECT_EQ(generator.GetThumbnail() != nullptr, c.found);
    EXPECT_EQ(shell_->parsed, *c.parsed ? QStringList{c.parsed} : QStringList{});
    if (!QString(c.filename).endsWith("Sub")) {
      EXPECT_EQ(generator.LastError().Number, 0);
    }
    ExpectIdListsFreed();
  }
}

struct ErrorCase {
  const char* failing;  // the step told to fail; "" for none
  const char* filename;
  qint32 number;
  bool raised;
  const char* source;
  const char* description;
};

TEST_F(ThumbnailGeneratorTest, EachFailureGivesItsNumberSourceAndDescription) {
  shell_->thumbnails["/lib/C1206.ipt"] = QByteArray();  // a handler without a bitmap
  const ErrorCase cases[] = {
      {"FullPath", "/lib/R0805.ipt", 45001, true, "tavrix.cThumbnailImage", "System error 123."},
      {"Parse", "/lib/R0805.ipt", 45002, true, "tavrix.cThumbnailGenerator",
       "Unable to locate the folder '/lib'"},
      {"", "/nowhere/R0805.ipt", 45002, true, "tavrix.cThumbnailGenerator",
       "Unable to locate the folder '/nowhere'"},
      {"Bind", "/lib/R0805.ipt", 45003, true, "tavrix.cThumbnailGenerator",
       "Unable to bind to the folder '/lib'"},
      {"Enumerate", "/lib/R0805.ipt", 45004, true, "tavrix.cThumbnailGenerator",
       "Unable to read the contents of the folder '/lib'"},
      {"", "/lib/Sub", 45005, false, "tavrix.cThumbnailGenerator",
       "The object /lib/Sub does not support thumbnails"},
      {"GetLocation", "/lib/R0805.ipt", 45006, false, "tavrix.cThumbnailGenerator",
       "ExtractImage on /lib/R0805.ipt failed."},
      {"Extract", "/lib/R0805.ipt", 45007, false, "tavrix.cThumbnailGenerator",
       "ExtractImage on /lib/R0805.ipt failed."},
      {"", "/lib/C1206.ipt", 45008, false, "tavrix.cThumbnailGenerator",
       "No Thumbnail was provided."},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(std::string(c.failing) + " " + c.filename);
    shell_->failing = {};
    if (*c.failing) shell_->failing << c.failing;
    cThumbnailGenerator generator;
    generator.setFilename(c.filename);
    ThumbnailErrorRecord record;
    try {
      EXPECT_EQ(generator.GetThumbnail(), nullptr);
      EXPECT_FALSE(c.raised);
      record = generator.LastError();
    } catch (const ThumbnailError& error) {
      EXPECT_TRUE(c.raised);
      record = error.record();
      EXPECT_EQ(QString::fromStdString(error.what()), record.Description);
    }
    EXPECT_EQ(record.Number, c.number);
    EXPECT_EQ(record.Source, c.source);
    EXPECT_EQ(record.Description, c.description);
    ExpectIdListsFreed();
  }
}

TEST_F(ThumbnailGeneratorTest, AShellErrorWhileListingReachesTheCallerWithIdListsFreed) {
  shell_->failing << "Next";
  cThumbnailGenerator generator;
  generator.setFilename("/lib/R0805.ipt");
  EXPECT_THROW(generator.GetThumbnail(), std::runtime_error);
  EXPECT_GT(shell_->idLists.made, 0);
  ExpectIdListsFreed();
}

TEST_F(ThumbnailGeneratorTest, TheProgramsShellFindsRealFilesButHasNoThumbnailHandler) {
  Platform().shellFolders = std::make_unique<FileSystemShell>();
  auto* program = static_cast<FileSystemShell*>(Platform().shellFolders.get());
  QTemporaryDir dir;
  QFile file(dir.filePath("R0805.ipt"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();

  cThumbnailGenerator generator;
  generator.setFilename(dir.filePath("R0805.ipt"));
  EXPECT_EQ(generator.GetThumbnail(), nullptr);
  EXPECT_EQ(generator.LastError().Number, 45005);
  generator.setFilename(dir.filePath("r0805.ipt"));
  EXPECT_EQ(generator.GetThumbnail(), nullptr);
  EXPECT_EQ(generator.LastError().Number, 0);
  generator.setFilename(dir.filePath("missing/R0805.ipt"));
  EXPECT_THROW(generator.GetThumbnail(), ThumbnailError);
  EXPECT_EQ(program->idLists.Alive(), 0);
  EXPECT_GT(program->idLists.made, 0);
}

// A program that registers a handler for its file type gives the shell its thumbnails, at the
// size the generator asks for; a type without one still has none.
TEST_F(ThumbnailGeneratorTest, TheProgramsShellAsksTheHandlerRegisteredForTheFileType) {
  Platform().shellFolders = std::make_unique<FileSystemShell>();
  auto* program = static_cast<FileSystemShell*>(Platform().shellFolders.get());
  QVector<std::pair<QString, QSize>> asked;
  program->RegisterThumbnailHandler(
      ".catpart",
      [&asked](const QString& path, qint32 width, qint32 height) -> std::optional<QByteArray> {
        asked.push_back({path, QSize(width, height)});
        if (path.endsWith("broken.CATPart")) return std::nullopt;
        return WindowsBitmap(width, height, 0x336699);
      });
  QTemporaryDir dir;
  for (const char* name : {"R0805.CATPart", "broken.CATPart", "R0805.ipt"}) {
    QFile file(dir.filePath(QLatin1String(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  struct Case {
    const char* name;
    bool picture;
    qint32 error;
  };
  for (const Case c : {Case{"R0805.CATPart", true, 0}, Case{"broken.CATPart", false, 45007},
                       Case{"R0805.ipt", false, 45005}}) {
    SCOPED_TRACE(c.name);
    cThumbnailGenerator generator;
    generator.setDesiredWidth(120);
    generator.setDesiredHeight(90);
    generator.setFilename(dir.filePath(QLatin1String(c.name)));
    const std::unique_ptr<pcMemDC> dc = generator.GetThumbnail();
    EXPECT_EQ(dc != nullptr, c.picture);
    if (dc) {
      EXPECT_EQ(dc->Picture(0, 0, -1, -1).size(), QSize(120, 90));
    }
    EXPECT_EQ(generator.LastError().Number, c.error);
  }
  ASSERT_EQ(asked.size(), 2);
  EXPECT_EQ(asked[0].first, dir.filePath("R0805.CATPart"));
  EXPECT_EQ(asked[0].second, QSize(120, 90));
  EXPECT_EQ(program->idLists.Alive(), 0);
}

}  // namespace
