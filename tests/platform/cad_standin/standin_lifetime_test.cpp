#include "platform/cad_standin/standin_lifetime.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

struct Server : IHeldServer {
  explicit Server(QStringList* log, QString name, bool fails = false)
      : log(log), name(std::move(name)), fails(fails) {}
  void AtProgramEnd() override {
    *log << name;
    if (fails) throw std::runtime_error("disk full");
  }
  QStringList* log;
  QString name;
  bool fails;
};

}  // namespace

TEST(StandInLifetime, EachServerWritesOnceAtTheEndInStartOrder) {
  QStringList log;
  auto a = std::make_shared<Server>(&log, "a", true);
  auto b = std::make_shared<Server>(&log, "b");
  StandInLifetime::Hold(a);
  StandInLifetime::Hold(b);
  StandInLifetime::Hold(a);
  std::weak_ptr<Server> weak = b;
  b.reset();
  EXPECT_FALSE(weak.expired()) << "the holder keeps the server running";
  StandInLifetime::End();
  EXPECT_EQ(log, (QStringList{"a", "b"})) << "a failing server does not stop the others";
  EXPECT_TRUE(weak.expired());
  StandInLifetime::End();
  EXPECT_EQ(log.size(), 2);
}

TEST(StandInLifetime, UnsavedDocumentsGetFreeNamesAfterTheirTitles) {
  QTemporaryDir dir;
  EXPECT_EQ(UnsavedDocumentsFolder(dir.path(), "SolidWorks"), dir.filePath("SolidWorks/unsaved"));
  EXPECT_EQ(FreeFilePathForTitle(dir.path(), "Деталь1", ".sldprt"), dir.filePath("Деталь1.sldprt"));
  EXPECT_EQ(FreeFilePathForTitle(dir.path(), "a/b:c.SLDPRT", ".sldprt"),
            dir.filePath("a_b_c.sldprt"));
  QFile(dir.filePath("Деталь1.sldprt")).open(QIODevice::WriteOnly);
  QFile(dir.filePath("Деталь1 (2).sldprt")).open(QIODevice::WriteOnly);
  EXPECT_EQ(FreeFilePathForTitle(dir.path(), "Деталь1", ".sldprt"),
            dir.filePath("Деталь1 (3).sldprt"));
}
