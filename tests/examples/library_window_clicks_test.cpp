// The model library window on the demo board while the main window shows one element class: what
// a click in its component tree shows, and what stays shown through a rescan and a refresh of
// every picture. SolidWorks is the library's MCAD system; its pictures come from a stand-in link
// that paints every model in a colour of its own, so a picture tells which model it shows.

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include "library/model_library.h"
#include "library/preview_links.h"
#include "ui/library/frm_models.h"
#include "ui/library/program_library.h"
#include "ui/main/main_window_support.h"
#include "ui/view/element_tree.h"

QT_BEGIN_NAMESPACE
// Failures name the texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// The colour a model's picture is painted in: one of its own for every file name.
QColor ColourOfModel(const QString& path) {
  const size_t h = qHash(QFileInfo(path).fileName());
  return QColor(static_cast<int>(h & 0xFF), static_cast<int>((h >> 8) & 0xFF),
                static_cast<int>((h >> 16) & 0xFF));
}

// The SolidWorks link as the preview cache asks it for a bitmap.
class PaintedModels : public ISavedBmpLink {
 public:
  bool SavedBMP(const QString& ffn, const QString&, QString& ffnBMP, const QString&) override {
    QImage picture(500, 500, QImage::Format_RGB32);
    picture.fill(ColourOfModel(ffn));
    return picture.save(ffnBMP, "BMP");
  }
};

void CopyFolder(const QString& from, const QString& to) {
  QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    const QString copy = to + file.mid(from.size());
    QDir().mkpath(QFileInfo(copy).path());
    ASSERT_TRUE(QFile::copy(file, copy));
  }
}

class LibraryWindowClicksTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    library_ = tmp.path() + "/library";
    CopyFolder(QStringLiteral(VELMORA_EXAMPLES "/library"), library_);
    SaveSetting("LastMCAD", "2");
    main_ = OpenDemoBoard();
    // The program's library window, tree and drawing from here on.
    InstallBoardView(nullptr);
    InstallModelLibrary(std::make_unique<ProgramModelLibrary>());
    models_ = &static_cast<ProgramModelLibrary&>(Library());
    models_->Host = main_;
    PreviewLinks().SWLink = [this]() -> ISavedBmpLink* { return &pictures_; };
    main_->FillingTree(true);
    form_ = &models_->Form();
    form_->Form_Activate();
    Doubles().dialogs->folders.push_back(library_ + "/models");
    form_->chkLibrPath[0]->click();
    Doubles().dialogs->folders.push_back(library_ + "/drawings");
    form_->chkLibrPath[2]->click();
    form_->show();
  }
  void TearDown() override {
    form_->hide();
    models_->Host = nullptr;
    PreviewLinks().reset();
    MainWindowTest::TearDown();
  }

  // The user picks a class in the main window's selector.
  void ChooseClass(const QString& key) {
    const int item = main_->icbPCB->findData(key);
    ASSERT_GE(item, 0) << key.toStdString();
    main_->icbPCB->setCurrentIndex(item);
    main_->icbPCB_Click();
  }
  // A click on the type's node in the library window's tree.
  void ClickType(const QString& type) {
    QTreeWidgetItem* node = form_->ModelNode(u'_' + type);
    ASSERT_NE(node, nullptr) << type.toStdString();
    form_->tvComps->setCurrentItem(node);
    form_->tvComps_NodeClick(node);
  }
  // The model file a picture shows: its tool tip names it, and its colour is that model's.
  static QString ShownModel(const QLabel* image) {
    const QString path = image->toolTip();
    const QImage shown = image->pixmap().toImage();
    if (path.isEmpty()) {
      EXPECT_TRUE(shown.isNull()) << "a picture without its file";
      return path;
    }
    EXPECT_FALSE(shown.isNull()) << path.toStdString();
    if (!shown.isNull()) {
      EXPECT_EQ(QColor(shown.pixel(250, 250)), ColourOfModel(path));
    }
    return path;
  }
  QString Model(const QString& name) const { return library_ + "/models/" + name; }

  QString library_;
  PaintedModels pictures_;
  frmMain* main_ = nullptr;
  ProgramModelLibrary* models_ = nullptr;
  frmModels* form_ = nullptr;
};

// With any class chosen in the main window, a type clicked in the library window is the one its
// labels, its pictures, the model list and the main window's editors (which the button
// "CompModName" writes through) act on; the bottom side's types included.
TEST_F(LibraryWindowClicksTest, ATypeClickedShowsThatTypeWhateverTheClass) {
  struct Case {
    const char* type;
    const char* refDes;
    const char* model;  // in the library's models folder; empty: none found
  };
  const Case cases[] = {{"R0805", "R1", "R0805/R0805.sldprt"},
                        {"C0805", "C1", "C0805.sldasm"},
                        {"SOIC-8", "U1", "SOIC-8.sldprt"},
                        {"SOD-123", "D1", ""}};
  for (const char* cls : {"COMPS_TOP", "COMPS_BOT", "WIRE_TOP", "PCB"}) {
    ChooseClass(QString::fromLatin1(cls));
    // The class choice emptied the library's tree; the rescan fills it again.
    form_->cmdLibrUpdate->click();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(cls) + " " + c.type);
      ClickType(QString::fromLatin1(c.type));
      const clsComponentPCB* component = nullptr;
      for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
        for (const ComponentPtr& p : *side)
          if (p && p->RefDes == QLatin1String(c.refDes)) component = p.get();
      ASSERT_NE(component, nullptr);
      EXPECT_EQ(form_->lblFound[1]->text(), c.type);
      EXPECT_EQ(form_->lblFound[2]->text(), component->GraphicName);
      EXPECT_EQ(form_->lblFound[3]->text(), component->PartNumber);
      // The type's model, or the list's first entry for a type without one.
      const QString model = Model(QString::fromLatin1(*c.model ? c.model : "C0805.sldasm"));
      EXPECT_EQ(form_->lblFullPathModel->text(), model);
      EXPECT_EQ(ShownModel(form_->imgComp3D), model);
      // The lower picture shows the entry named below it.
      EXPECT_EQ(ShownModel(form_->imgLibr3D), model);
      const QTreeWidgetItem* edited = main_->Tree()->mCompNode;
      ASSERT_NE(edited, nullptr);
      EXPECT_EQ(ElementTree::NodeKey(edited),
                frmModels::NodeTag(form_->ModelNode(u'_' + QString::fromLatin1(c.type))));
    }
  }
  QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
  EXPECT_TRUE(form_->grab().save(QStringLiteral(VELMORA_SCREENSHOTS "/library_window_clicks.png")));
}

// "Обновить" and "Обновить все изображения" leave the chosen component, its model in the list and
// both its pictures as they were.
TEST_F(LibraryWindowClicksTest, RescanAndPictureRefreshKeepTheChosenComponent) {
  for (const char* cls : {"COMPS_TOP", "WIRE_BOT"}) {
    SCOPED_TRACE(cls);
    ChooseClass(QString::fromLatin1(cls));
    form_->cmdLibrUpdate->click();
    ClickType(QStringLiteral("R0805"));
    const QString r0805 = Model("R0805/R0805.sldprt");
    const int row = form_->lstModelName->currentRow();
    ASSERT_EQ(form_->lstModelName->item(row)->text(), "R0805.sldprt");
    for (QPushButton* command : {form_->cmdLibrUpdate, form_->cmdUpdatePreview}) {
      SCOPED_TRACE(command->objectName().toStdString());
      command->click();
      EXPECT_EQ(form_->lstModelName->currentRow(), row);
      EXPECT_EQ(form_->lblFullPathModel->text(), r0805);
      EXPECT_EQ(ShownModel(form_->imgComp3D), r0805);
      EXPECT_EQ(ShownModel(form_->imgLibr3D), r0805);
      EXPECT_EQ(ShownModel(form_->imgComp2D), library_ + "/drawings/R0805.slddrw.2");
    }
  }
}

}  // namespace
