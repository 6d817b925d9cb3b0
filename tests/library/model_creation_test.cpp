#include "library/model_creation.h"

#include <gtest/gtest.h>

#include "common/test_support.h"
#include "library/library_fixture.h"
#include "library/preview_links.h"

namespace {

class ModelCreationTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    PreviewLinks().SWModels = [this] { return &sw_; };
  }
  static QString Text(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString("(none)");
  }
  StandInModelCreationLink sw_;
};

TEST_F(ModelCreationTest, ModelPathsUseSafeNamesAndTheSolidWorksPartExtension) {
  // Whatever the library's system.
  Library().SetMcadMasks("0");
  EXPECT_EQ(CreationModelPath("C:\\lib\\", "R1/2*"), "C:/lib/R1SLASH2ASTER/R1SLASH2ASTER.sldprt");
  EXPECT_EQ(CreationModelPath("", "R1"), "");
}

TEST_F(ModelCreationTest, ATypeModelIsAReadablePartInAFolderOfItsName) {
  EXPECT_TRUE(CreateTypeModel(Path("lib"), "RES 1/4W"));
  const QString part = Path("lib/RES 1SLASH4W/RES 1SLASH4W.sldprt");
  EXPECT_TRUE(Text(part).startsWith("SolidWorks part"));
  // A second time the file exists: refused with the link's message.
  EXPECT_FALSE(CreateTypeModel(Path("lib"), "RES 1/4W"));
  EXPECT_EQ(ShownMessages(), QStringList({"Файл модели компонента уже существует"}));
}

TEST_F(ModelCreationTest, EachFailingStepIsReportedAndMakesNothing) {
  struct Case {
    bool StandInModelCreationLink::*flag;
    const char* message;
  };
  const Case cases[] = {
      {&StandInModelCreationLink::failFolder, "Не могу создать папку для модели компонента"},
      {&StandInModelCreationLink::reachable, "Не удалось подключиться к SolidWorks."},
      {&StandInModelCreationLink::failNew, "Не могу создать файл модели компонента"},
      {&StandInModelCreationLink::failSave, "Не могу сохранить файл модели компонента"},
  };
  for (const Case& c : cases) {
    StandInModelCreationLink fresh;
    sw_ = fresh;
    sw_.*c.flag = c.flag == &StandInModelCreationLink::reachable ? false : true;
    Doubles().messages->shown.clear();
    EXPECT_FALSE(CreateTypeModel(Path("lib"), "U"));
    EXPECT_EQ(ShownMessages(), QStringList({c.message}));
    EXPECT_FALSE(QFile::exists(Path("lib/U/U.sldprt")));
    // No empty folder is left behind to pass for the type's model folder.
    EXPECT_FALSE(QFileInfo::exists(Path("lib/U")));
  }
}

TEST_F(ModelCreationTest, WithoutACentralFolderNothingIsMade) {
  EXPECT_FALSE(CreateTypeModel("", "U"));
  EXPECT_EQ(CreateMissingModels("  ", {"U", "V"}), -1);
  EXPECT_EQ(ShownMessages(), QStringList({"Не задана папка центральной библиотеки моделей",
                                          "Не задана папка центральной библиотеки моделей"}));
  EXPECT_TRUE(sw_.saved.isEmpty());
}

TEST_F(ModelCreationTest, MissingModelsAreCountedAndExistingOnesSkipped) {
  Touch("lib/B/B.sldprt");
  EXPECT_EQ(CreateMissingModels(Path("lib"), {"A", "B", "C"}), 2);
  EXPECT_EQ(sw_.saved, QStringList({Path("lib/A/A.sldprt"), Path("lib/C/C.sldprt")}));
  EXPECT_EQ(ShownMessages(), QStringList({"Файл модели компонента уже существует"}));
  EXPECT_EQ(CreateMissingModels(Path("lib"), {"A", "B"}), 0);
  EXPECT_EQ(CreatedModelsMessage(0), "Не создано ни одной моедели");
  EXPECT_EQ(CreatedModelsMessage(2), "Создано моделей - 2");
}

TEST_F(ModelCreationTest, AMountingViewIsADrawingBesideItsModel) {
  const QString model = Touch("lib/R1/R1.sldprt");
  EXPECT_TRUE(sw_.CreateMountingView(model, true));
  const QString drawing = Path("lib/R1/R1.slddrw");
  EXPECT_TRUE(Text(drawing).contains("*Снизу of " + model));
  EXPECT_FALSE(sw_.CreateMountingView(model, true));
  EXPECT_FALSE(sw_.CreateMountingView(Path("lib/none.sldprt"), true));
  sw_.modelVanishes = true;
  EXPECT_FALSE(sw_.CreateMountingView(model, true));
  // Without messages nothing is said.
  EXPECT_FALSE(sw_.CreateMountingView(Path("lib/none.sldprt"), false));
  EXPECT_EQ(ShownMessages(), QStringList({"Вид установки создан ранее",
                                          "Файл модели для создания вида установки не найден",
                                          "Файл модели недоступен"}));
  EXPECT_EQ(MountingViewsMessage(0), "Не создано ни одного вида установки");
  EXPECT_EQ(MountingViewsMessage(3), "Создано видов установки - 3");
}

}  // namespace
