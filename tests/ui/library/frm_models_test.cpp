// The model library window through its controls, on a small library on disk and a board in the
// model, with the main window recorded.

#include "ui/library/frm_models.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <stdexcept>

#include "common/test_support.h"
#include "library/library_scan.h"
#include "library/library_window.h"
#include "library/model_search.h"
#include "library/preview_links.h"
#include "model/board_model.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "ui/library/folder_tree.h"

namespace {

// The main window as the library window reaches it. A click on an element node does what the
// main window's node click does for the library: it selects the component's model in the list
// and shows it with the previews routed to the component images.
class MainStandIn : public ModelLibraryHost {
 public:
  void SetMcadItemEnabled(int index, bool enabled) override { items[index] = enabled; }
  QString McadItemCaption(int index) const override {
    static const char* const captions[] = {"&Autodesk Inventor", "&CATIA", "&SolidWorks"};
    return QString::fromLatin1(captions[index]);
  }
  void SetMcadToEcadCaption(const QString& caption) override { mcadToEcad = caption; }
  void SetTransferToolTips(const QString& toMcad, const QString&) override { toMcadTip = toMcad; }
  void UpdateFoundModels() override { calls << "UpdateFoundModels"; }
  void UpdateComponentModelName(const QString& name, int slot) override {
    calls << QStringLiteral("UpdateComponentModelName %1 %2").arg(name).arg(slot);
  }
  int AltiumSlot() const override { return slot; }
  bool ClickElementNode(const QString& key) override {
    calls << "Click " + key;
    const ComponentPtr c = ComponentOf(key);
    if (!c || !form) return false;
    const int row = FindModel(c->ModelName, c->CompType, c->GraphicName, c->PartNumber).row;
    {
      const QSignalBlocker quiet(form->lstModelName);
      form->lstModelName->setCurrentRow(row >= 0 ? row : 0);
    }
    form->lstModelName_Click();
    return true;
  }
  void SetElementNodeBold(const QString&, bool) override {}
  void RunPatternItem(int item) override { calls << QStringLiteral("Pattern %1").arg(item); }

  static ComponentPtr ComponentOf(const QString& key) {
    for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
      for (const ComponentPtr& c : *side) {
        const QString prefix = side == &Board().CompsTop ? "TOP" : "BOT";
        const QString group = side == &Board().CompsTop ? "Top компоненты " : "Bottom компоненты ";
        if (key == group + c->ItemId || key == prefix + c->CompType) return c;
      }
    return nullptr;
  }

  frmModels* form = nullptr;
  std::array<bool, 3> items{};
  QString mcadToEcad, toMcadTip;
  QStringList calls;
  int slot = 0;
};

class FrmModelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Load().SourceAD = true;
    Load().SourceName = "AD";
    Settings().McadIndex = "2";
    Settings().ModelFindBy = {true, true, false, false};
    Settings().LibriaryPath0 = Path("models");
    Settings().LibriaryPath2 = Path("drawings");
    Touch("models/RES/RES.sldprt");
    Touch("models/CAP.sldasm");
    Touch("models/CAP.ipt");
    Touch("models/LM358.sldprt");
    Touch("models/LM358.sldprt.4");
    Touch("drawings/RES.slddrw");
    Comp(Board().CompsTop, "R1", "RES");
    Comp(Board().CompsTop, "R2", "RES");
    Comp(Board().CompsBot, "R3", "RES");
    Comp(Board().CompsTop, "R5", "RES");
    Comp(Board().CompsTop, "C1", "CAP");
    Comp(Board().CompsBot, "D1", "DIODE");
    PreviewLinks().SWLink = [this] { return &bmp_; };
    PreviewLinks().AILink = [this] { return &thumbs_; };
    PreviewLinks().SWModels = [this] { return &create_; };
    Library().Host = &host_;
    form_ = std::make_unique<frmModels>();
    host_.form = form_.get();
    form_->Form_Load();
  }
  void TearDown() override { form_.reset(); }
  QString Path(const QString& relative) const { return root_.path() + '/' + relative; }
  QString Touch(const QString& relative) const {
    const QString path = Path(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("x");
    return path;
  }
  static ComponentPtr Comp(ComponentArray& side, const QString& refDes, const QString& type) {
    auto c = std::make_shared<clsComponentPCB>();
    c->RefDes = refDes;
    c->CompType = type;
    side.push_back(c);
    return c;
  }
  QStringList Entries() const {
    QStringList list;
    for (int i = 0; i < form_->lstModelName->count(); ++i)
      list << form_->lstModelName->item(i)->text();
    return list;
  }
  QTreeWidgetItem* TypeNode(const QString& type) const { return form_->ModelNode("_" + type); }
  void ClickNode(QTreeWidgetItem* node) {
    form_->tvComps->setCurrentItem(node);
    form_->tvComps_NodeClick(node);
  }
  static QColor TextColor(const QWidget* w) { return w->palette().color(QPalette::WindowText); }

  QTemporaryDir root_;
  MainStandIn host_;
  StandInSavedBmpLink bmp_;
  StandInThumbnailAILink thumbs_;
  StandInModelCreationLink create_;
  std::unique_ptr<frmModels> form_;
};

TEST_F(FrmModelsTest, OpeningListsTheLibraryAndShowsTheFirstEntry) {
  EXPECT_EQ(Entries(), QStringList({"CAP.sldasm", "LM358.sldprt", "RES.sldprt"}));
  EXPECT_EQ(form_->lblFileCount->text(), "3");
  EXPECT_EQ(form_->lstModelName->currentRow(), 0);
  EXPECT_EQ(form_->lblFullPathModel->text(), Path("models/CAP.sldasm"));
  EXPECT_FALSE(form_->fraList->isHidden());
  EXPECT_TRUE(form_->fraDirFile->isHidden());
  EXPECT_EQ(form_->File1Pattern(), "*.sldprt;*.sldasm");
  // Rescanning stores nothing.
  EXPECT_TRUE(Doubles().settings->writes.isEmpty());
  EXPECT_EQ(host_.mcadToEcad, "&SolidWorks -> ");
  EXPECT_EQ(host_.toMcadTip, "AD -> &SolidWorks");
}

// The main window failing while the library is scanned on opening.
class FailingMainStandIn : public MainStandIn {
 public:
  void UpdateFoundModels() override { throw std::runtime_error("сбой главного окна"); }
};

TEST_F(FrmModelsTest, AScanThatFailsOnOpeningIsReportedAndLeavesTheWindowUsable) {
  FailingMainStandIn failing;
  Library().Host = &failing;
  Doubles().messages->shown.clear();
  {
    frmModels second;
    second.Form_Load();
    EXPECT_TRUE(ShownMessages().contains(MessageText("Form_Load:сбой главного окна")))
        << ShownMessages().join("|").toStdString();
    EXPECT_FALSE(Platform().events->IsHourglass());
    EXPECT_EQ(Doubles().events->locked, nullptr);
  }
  Library().Host = &host_;
}

TEST_F(FrmModelsTest, AUsersMcadClickRescansStoresTheKeyAndRenamesTheMenus) {
  Settings().McadIndex = "0";
  form_->optMCAD[1]->click();
  host_.calls.clear();
  form_->optMCAD[0]->click();
  EXPECT_EQ(GetSetting("LastMCAD"), "0");
  EXPECT_EQ(Settings().McadIndex, "0");
  EXPECT_EQ(form_->windowTitle(), "Модели Autodesk Inventor");
  EXPECT_EQ(Entries(), QStringList({"CAP.ipt"}));
  EXPECT_EQ(host_.items, (std::array<bool, 3>{true, false, false}));
  EXPECT_EQ(host_.mcadToEcad, "&Autodesk Inventor -> ");
  EXPECT_TRUE(form_->optMCAD[0]->font().bold());
  EXPECT_FALSE(form_->optMCAD[1]->font().bold());
  // The rescan and the choice each refresh the found models.
  EXPECT_EQ(host_.calls.count("UpdateFoundModels"), 2);
}

TEST_F(FrmModelsTest, ActivationSelectsTheStoredSystemAndStoresNothing) {
  Settings().McadIndex = "1";
  host_.calls.clear();
  form_->Form_Activate();
  EXPECT_TRUE(form_->optMCAD[1]->isChecked());
  EXPECT_EQ(form_->windowTitle(), "Модели CATIA");
  EXPECT_TRUE(Doubles().settings->writes.isEmpty());
  EXPECT_FALSE(host_.calls.contains("UpdateFoundModels"));
  EXPECT_FALSE(form_->FormActivating);
  // The library of the last rescan stays.
  EXPECT_EQ(form_->lblFileCount->text(), "3");
  EXPECT_EQ(form_->lblLibrPath[0]->text(), Path("models"));
  EXPECT_EQ(form_->Dir1[0]->Path(), Path("models"));
}

TEST_F(FrmModelsTest, ApplyIsOffForIdfAndCamAndSitePresetHidesOnlyTheChooseButtons) {
  for (bool idf : {true, false}) {
    Load().SourceIDF = idf;
    Load().SourceCAM = !idf;
    form_->Form_Activate();
    EXPECT_FALSE(form_->cmdApply->isEnabled());
  }
  Load().SourceCAM = false;
  App().SitePresetA = true;
  form_->Form_Activate();
  EXPECT_TRUE(form_->cmdApply->isEnabled());
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(form_->chkLibrPath[i]->isHidden());
    EXPECT_FALSE(form_->cmdPathClear[i]->isHidden());
  }
}

TEST_F(FrmModelsTest, FoldersAreChosenKeptOnCancelAndCleared) {
  Touch("local/Extra.sldprt");
  Doubles().dialogs->folders.push_back(Path("local") + "/");
  form_->chkLibrPath[1]->click();
  EXPECT_FALSE(form_->chkLibrPath[1]->isChecked());
  EXPECT_EQ(form_->lblLibrPath[1]->text(), Path("local"));
  EXPECT_EQ(GetSetting("LibriaryPath1"), Path("local"));
  EXPECT_TRUE(Entries().contains("Extra.sldprt"));
  // Cancelled: the folder stays.
  Doubles().dialogs->folders.push_back(QString());
  form_->chkLibrPath[1]->click();
  EXPECT_EQ(Settings().LibriaryPath1, Path("local"));
  form_->cmdPathClear[1]->click();
  EXPECT_EQ(form_->lblLibrPath[1]->text(), "");
  EXPECT_EQ(GetSetting("LibriaryPath1", "x"), "");
  EXPECT_FALSE(Entries().contains("Extra.sldprt"));
  // The central library cleared: an empty list, nothing from the working folder.
  form_->cmdPathClear[0]->click();
  EXPECT_TRUE(Entries().isEmpty());
  EXPECT_EQ(form_->lblFileCount->text(), "0");
}

TEST_F(FrmModelsTest, AnEntryShowsItsPathsWithBlueFoldersAndPreviewsByTheSystem) {
  form_->Form_Activate();
  form_->lstModelName->setCurrentRow(2);
  EXPECT_EQ(form_->lblFullPathModel->text(), Path("models/RES/RES.sldprt"));
  EXPECT_EQ(form_->lblFullPathDraw->text(), Path("drawings/RES.slddrw"));
  EXPECT_EQ(TextColor(form_->lblLibrPath[0]), QColor(0, 0, 255));
  EXPECT_EQ(TextColor(form_->lblLibrPath[2]), QColor(0, 0, 255));
  EXPECT_NE(TextColor(form_->lblLibrPath[1]), QColor(0, 0, 255));
  // SolidWorks: the library images without a tree click, both with one: the library images
  // always show the entry named below them.
  EXPECT_EQ(form_->imgLibr3D->toolTip(), Path("models/RES/RES.sldprt"));
  EXPECT_EQ(form_->imgComp3D->toolTip(), "");
  Library().PreviewFromTree = true;
  form_->lstModelName->setCurrentRow(1);
  EXPECT_EQ(form_->imgComp3D->toolTip(), Path("models/LM358.sldprt"));
  EXPECT_EQ(form_->imgLibr3D->toolTip(), Path("models/LM358.sldprt"));
  // Autodesk Inventor: the library images always, the component images too from a tree.
  Library().PreviewFromTree = false;
  Settings().McadIndex = "0";
  form_->optMCAD[0]->click();
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImage(8, 8, QImage::Format_RGB32).save(&buffer, "PNG");
  thumbs_.thumbnails[Path("models/CAP.ipt")] = png;
  Library().PreviewFromTree = true;
  form_->lstModelName_Click();
  EXPECT_EQ(form_->imgLibr3D->toolTip(), Path("models/CAP.ipt"));
  EXPECT_EQ(form_->imgComp3D->toolTip(), Path("models/CAP.ipt"));
}

// A change of the library's MCAD system leaves no picture of the system before: the library
// pictures show the new first entry or nothing, the component pictures the entry the new library
// gives the component chosen in the tree.
TEST_F(FrmModelsTest, AChangeOfSystemTakesThePreviousSystemsPicturesAway) {
  form_->Form_Activate();
  QTreeWidgetItem* r3 = TypeNode("RES")->child(3);
  ClickNode(r3);
  ASSERT_EQ(form_->imgComp3D->toolTip(), Path("models/RES/RES.sldprt"));
  ASSERT_FALSE(form_->imgLibr3D->toolTip().isEmpty());
  // CATIA: the library has no model of its own.
  Settings().McadIndex = "1";
  form_->optMCAD[1]->click();
  ASSERT_TRUE(Entries().isEmpty());
  for (QLabel* image : {form_->imgComp3D, form_->imgComp2D, form_->imgLibr3D, form_->imgLibr2D}) {
    EXPECT_TRUE(image->pixmap().isNull()) << image->objectName().toStdString();
    EXPECT_TRUE(image->toolTip().isEmpty()) << image->objectName().toStdString();
  }
  // Autodesk Inventor: its one model is shown in the library pictures.
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImage(8, 8, QImage::Format_RGB32).save(&buffer, "PNG");
  thumbs_.thumbnails[Path("models/CAP.ipt")] = png;
  Settings().McadIndex = "0";
  form_->optMCAD[0]->click();
  EXPECT_EQ(form_->imgLibr3D->toolTip(), Path("models/CAP.ipt"));
  EXPECT_FALSE(form_->imgLibr3D->pixmap().isNull());
  EXPECT_EQ(form_->imgComp3D->toolTip(), Path("models/CAP.ipt"));
}

TEST_F(FrmModelsTest, TheFileBrowserSelectsTheLibraryEntryOfAFile) {
  form_->Form_Activate();
  form_->optSwitch[1]->click();
  // The options of the system stay as they are.
  EXPECT_TRUE(form_->optMCAD[2]->isChecked());
  EXPECT_TRUE(form_->fraList->isHidden());
  EXPECT_FALSE(form_->fraDirFile->isHidden());
  EXPECT_EQ(form_->File1Path(), Path("models"));
  QStringList files;
  for (int i = 0; i < form_->File1->count(); ++i) files << form_->File1->item(i)->text();
  EXPECT_EQ(files, QStringList({"CAP.sldasm", "LM358.sldprt"}));
  // The table holds the highest version of LM358 only.
  AddModelFileMatch(Library().Models, Path("models"), "LM358.sldprt.4");
  form_->File1->setCurrentRow(0);
  EXPECT_EQ(form_->lstModelName->currentRow(), 0);
  EXPECT_EQ(form_->lblFullPathModel->text(), Path("models/CAP.sldasm"));
  // The older version is not in the table: nothing is selected, the path stays empty.
  form_->File1->setCurrentRow(1);
  EXPECT_EQ(form_->lblFullPathModel->text(), "");
  EXPECT_EQ(form_->lstModelName->currentRow(), 0);
}

TEST_F(FrmModelsTest, TheTreeGroupsTypesWithMarksAndCounters) {
  ASSERT_EQ(form_->tvComps->topLevelItemCount(), 3);
  QTreeWidgetItem* res = TypeNode("RES");
  EXPECT_EQ(res->text(0), "П  RES");
  EXPECT_EQ(frmModels::NodeTag(res), "TOPRES");
  EXPECT_EQ(res->childCount(), 4);
  EXPECT_TRUE(res->font(0).bold());
  EXPECT_EQ(frmModels::NodeColor(res), kModelViewOrange);
  EXPECT_EQ(TypeNode("DIODE")->text(0), "   DIODE");
  EXPECT_FALSE(TypeNode("DIODE")->font(0).bold());
  EXPECT_EQ(form_->lblTypesCount->text(), "3");
  EXPECT_EQ(form_->lblModelsCount->text(), "2");
  EXPECT_EQ(form_->lblViewsCount->text(), "1");
  // Only checked components.
  Board().CompsTop[0]->Checked = false;
  form_->chkOnlyChecked->setChecked(true);
  form_->FillingModels();
  EXPECT_EQ(TypeNode("RES")->childCount(), 3);
}

TEST_F(FrmModelsTest, ARescanKeepsTheExpandedBranchesAndTheSelection) {
  TypeNode("CAP")->setExpanded(true);
  TypeNode("RES")->setExpanded(false);
  form_->tvComps->setCurrentItem(TypeNode("DIODE"));
  form_->cmdLibrUpdate->click();
  EXPECT_TRUE(TypeNode("CAP")->isExpanded());
  EXPECT_FALSE(TypeNode("RES")->isExpanded());
  EXPECT_EQ(form_->tvComps->currentItem(), TypeNode("DIODE"));
}

TEST_F(FrmModelsTest, ATreeClickFollowsTheNodeIntoTheMainWindowAndShowsItsModel) {
  QTreeWidgetItem* r3 = TypeNode("RES")->child(3);
  ClickNode(r3);
  EXPECT_EQ(host_.calls.last(), "Click " + frmModels::NodeTag(r3));
  EXPECT_TRUE(frmModels::NodeTag(r3).startsWith("Bottom компоненты "));
  EXPECT_EQ(form_->lblFound[1]->text(), "RES");
  EXPECT_EQ(form_->lblFullPathModel->text(), Path("models/RES/RES.sldprt"));
  EXPECT_EQ(form_->imgComp3D->toolTip(), Path("models/RES/RES.sldprt"));
  EXPECT_FALSE(Library().PreviewFromTree);
}

TEST_F(FrmModelsTest, ApplyGivesTheStrippedNameForTheLoadedSlotAndReselects) {
  Settings().ModelNamePrefix = "LM";
  host_.slot = 1;
  // Nothing without a node.
  form_->lstModelName->setCurrentRow(1);
  form_->cmdApply->click();
  EXPECT_FALSE(host_.calls.join(" ").contains("UpdateComponentModelName"));
  ClickNode(TypeNode("CAP"));
  form_->lstModelName->setCurrentRow(1);
  host_.calls.clear();
  form_->lstModelName_KeyPress(13);
  EXPECT_EQ(host_.calls.mid(0, 3),
            QStringList({"UpdateComponentModelName 358 1", "UpdateFoundModels", "Click TOPCAP"}));
  EXPECT_EQ(form_->tvComps->currentItem(), TypeNode("CAP"));
}

TEST_F(FrmModelsTest, CopyCommandsPutTypesAndGroupedDesignatorsOnTheClipboard) {
  form_->mnuActCopy[0]->trigger();
  EXPECT_EQ(ShownMessages(), QStringList({"Нет выделенных узлов дерева"}));
  form_->mnuActCopy[2]->trigger();
  EXPECT_EQ(Doubles().clipboard->text, "C1, D1, R1-R3, R5");
  form_->tvComps->setCurrentItem(TypeNode("RES")->child(1));
  form_->mnuActCopy[0]->trigger();
  EXPECT_EQ(Doubles().clipboard->text, "RES");
  form_->mnuActCopy[1]->trigger();
  EXPECT_EQ(Doubles().clipboard->text, "R1-R3, R5");
  EXPECT_EQ(form_->mnuActCopy[1]->shortcut(), QKeySequence("Ctrl+C"));
  EXPECT_EQ(form_->mnuActCreateMissMV->shortcut(), QKeySequence("Ctrl+A"));
}

TEST_F(FrmModelsTest, ThePatternButtonCyclesThreeCaptionsForPcad) {
  Load().SourcePCAD = true;
  QStringList captions{form_->cmdViewPatt->text()};
  for (int i = 0; i < 3; ++i) {
    form_->cmdViewPatt->click();
    captions << form_->cmdViewPatt->text();
  }
  EXPECT_EQ(captions, QStringList({"&Габарит", "&Asse", "&Silk", "&Габарит"}));
  Load().SourcePCAD = false;
  form_->cmdViewPatt->click();
  form_->cmdViewPatt->click();
  form_->cmdViewPatt->click();
  EXPECT_EQ(form_->cmdViewPatt->text(), "&Контур");
}

TEST_F(FrmModelsTest, FilesAndFoldersOpenFromTheListAndThePreviews) {
  form_->lstModelName->setCurrentRow(2);
  form_->lstModelName_DblClick();
  EXPECT_EQ(Doubles().shell->opened, QStringList({Path("models/RES/RES.sldprt")}));
  form_->ImageMauseUp(form_->imgLibr3D, Qt::RightButton);
  form_->ImageMauseUp(form_->imgComp3D, Qt::LeftButton);
  EXPECT_EQ(Doubles().shell->opened.size(), 1);
  form_->ImageMauseUp(form_->imgLibr3D, Qt::LeftButton);
  EXPECT_EQ(Doubles().shell->opened.last(), Path("models/RES/RES.sldprt"));
  form_->cmdLibrDir->click();
  form_->cmdCompDir->click();
  EXPECT_EQ(Doubles().shell->folders, QStringList({Path("models/RES")}));
}

// Without a program that opens folders (no file manager on the machine) the «...» button by the
// preview says so, names the folder and says why, where it used to do nothing visible; also when
// the launcher started and ends with an error later. The button under the library entry's
// pictures opens the library model's folder, not the component's.
TEST_F(FrmModelsTest, AFolderButtonNoProgramOpensNamesTheFolder) {
  const QString why = "\r\n\r\nНа этом компьютере нет программы, которая открывает папки.";
  form_->lstModelName->setCurrentRow(2);
  Doubles().shell->succeed = false;
  form_->cmdLibrDir->click();
  EXPECT_EQ(ShownMessages(), QStringList({"Не удалось открыть папку с библиотечной моделью\r\n" +
                                          Path("models/RES") + why}));
  // No preview shown: nothing to open, nothing to say.
  form_->cmdCompDir->click();
  EXPECT_EQ(ShownMessages().size(), 1);

  Doubles().shell->succeed = true;
  Doubles().shell->failLater = true;
  form_->cmdLibrDir->click();
  EXPECT_EQ(ShownMessages().size(), 1);
  Doubles().shell->FailHeldLaunches();
  EXPECT_EQ(ShownMessages().size(), 2);
  EXPECT_EQ(ShownMessages().last(), ShownMessages().first());
}

// A preview (or a list row) whose file no program opens says so and names the file, as the
// folder buttons do, where the click did nothing visible; also when the launcher fails later.
TEST_F(FrmModelsTest, APreviewNoProgramOpensNamesTheFile) {
  const QString said = "Не удалось открыть файл\r\n" + Path("models/RES/RES.sldprt") +
                       "\r\n\r\nНа этом компьютере нет программы, которая открывает файлы SLDPRT.";
  form_->lstModelName->setCurrentRow(2);
  Doubles().shell->succeed = false;
  form_->ImageMauseUp(form_->imgLibr3D, Qt::LeftButton);
  EXPECT_EQ(ShownMessages(), QStringList({said}));
  form_->ImageMauseUp(form_->imgLibr3D, Qt::RightButton);
  form_->ImageMauseUp(form_->imgComp3D, Qt::LeftButton);  // no preview shown
  EXPECT_EQ(ShownMessages().size(), 1);
  form_->lstModelName_DblClick();
  EXPECT_EQ(ShownMessages(), QStringList({said, said}));

  Doubles().messages->shown.clear();
  Doubles().shell->succeed = true;
  Doubles().shell->failLater = true;
  form_->ImageMauseUp(form_->imgLibr3D, Qt::LeftButton);
  EXPECT_TRUE(ShownMessages().isEmpty());
  Doubles().shell->FailHeldLaunches();
  EXPECT_EQ(ShownMessages(), QStringList({said}));
}

TEST_F(FrmModelsTest, CreatingModelsMakesSolidWorksPartsAndRescans) {
  form_->Form_Activate();
  Settings().McadIndex = "0";
  form_->optMCAD[0]->click();
  form_->mnuActCreateModel[1]->trigger();
  EXPECT_TRUE(create_.saved.isEmpty());
  form_->tvComps->setCurrentItem(TypeNode("DIODE")->child(0));
  form_->mnuActCreateModel[1]->trigger();
  EXPECT_EQ(create_.saved, QStringList({Path("models/DIODE/DIODE.sldprt")}));
  Doubles().messages->shown.clear();
  form_->mnuActCreateModel[2]->trigger();
  EXPECT_EQ(create_.saved.last(), Path("models/CAP/CAP.sldprt"));
  // Inventor files of the test have no shell thumbnail: the previews' own messages aside.
  EXPECT_EQ(ShownMessages().filter(QRegularExpression("^(?!GetThumbnail)")),
            QStringList({"Файл модели компонента уже существует",
                         "Файл модели компонента уже существует", "Создано моделей - 1"}));
  Doubles().messages->shown.clear();
  form_->mnuActCreateModel[2]->trigger();
  EXPECT_EQ(ShownMessages().last(), "Не создано ни одной моедели");
  // SolidWorks parts are no Inventor models: the Inventor list did not grow.
  EXPECT_EQ(Entries(), QStringList({"CAP.ipt"}));
}

TEST_F(FrmModelsTest, MissingMountingViewsAreMadeForTypesWithModels) {
  form_->mnuActCreateMissMV->trigger();
  // RES and CAP have models (RES's drawing in the drawing library is not beside its model);
  // DIODE has none.
  EXPECT_EQ(create_.saved, QStringList({Path("models/RES/RES.slddrw"), Path("models/CAP.slddrw")}));
  EXPECT_EQ(ShownMessages().last(), "Создано видов установки - 2");
  EXPECT_EQ(form_->tvComps->currentItem(), TypeNode("CAP"));
  form_->mnuActCreateMissMV->trigger();
  EXPECT_EQ(ShownMessages().last(), "Не создано ни одного вида установки");
}

}  // namespace
