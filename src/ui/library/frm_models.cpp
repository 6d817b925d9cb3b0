#include "ui/library/frm_models.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "library/library_folders.h"
#include "library/library_window.h"
#include "library/model_creation.h"
#include "library/model_library.h"
#include "library/model_name_affixes.h"
#include "library/model_search.h"
#include "library/preview_links.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/clipboard.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "shell/settings_views.h"
#include "ui/library/folder_tree.h"
#include "ui/library/model_preview.h"
#include "ui/shell/control_helpers.h"
#include "ui/shell/frm_setts.h"
#include "ui/view/picture_box.h"
#include "ui/view/tree_images.h"

namespace {

constexpr int kKeyRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;
constexpr int kColorRole = Qt::UserRole + 2;

QColor ScreenColor(int value) {
  if (value == kSystemGrayTextColor)
    return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
  if (value == kSystemWindowTextColor) return QApplication::palette().color(QPalette::WindowText);
  return ColorFromValue(value);
}

void SetBold(QWidget* w, bool bold) {
  QFont f = w->font();
  f.setBold(bold);
  w->setFont(f);
}

void SetItemBold(QTreeWidgetItem* item, bool bold) {
  QFont f = item->font(0);
  f.setBold(bold);
  item->setFont(0, f);
}

void SetItemColor(QTreeWidgetItem* item, int color) {
  item->setData(0, kColorRole, color);
  item->setForeground(0, ScreenColor(color));
}

void SetBackground(QWidget* w, QPalette::ColorRole role) {
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, QApplication::palette().color(role));
  w->setPalette(p);
}

// A node of tvComps as the model-name update marks it.
class TreeNodeMarks : public ModelTreeNode {
 public:
  explicit TreeNodeMarks(QTreeWidgetItem* item) : item_(item) {}
  ModelTreeNode* Parent() const override {
    if (!item_->parent()) return nullptr;
    parent_ = std::make_unique<TreeNodeMarks>(item_->parent());
    return parent_.get();
  }
  QList<ModelTreeNode*> Children() const override {
    children_.clear();
    QList<ModelTreeNode*> list;
    for (int i = 0; i < item_->childCount(); ++i) {
      children_.push_back(std::make_unique<TreeNodeMarks>(item_->child(i)));
      list << children_.back().get();
    }
    return list;
  }
  bool Bold() const override { return item_->font(0).bold(); }
  void SetBold(bool bold) override { SetItemBold(item_, bold); }
  void SetForeColor(int color) override { SetItemColor(item_, color); }

 private:
  QTreeWidgetItem* item_;
  mutable std::unique_ptr<TreeNodeMarks> parent_;
  mutable std::vector<std::unique_ptr<TreeNodeMarks>> children_;
};

// Twips to pixels, 15 a pixel.
int Px(double twips) { return qRound(twips / 15.0); }

}  // namespace

frmModels::frmModels(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmModels"));
  setWindowTitle(QStringLiteral("Модели"));
  BuildControls();
  BuildMenu();
  resize(1080, 772);
}

frmModels::~frmModels() = default;

QLabel* frmModels::NewLabel(QWidget* parent, const char* name, const QString& text, int x, int y,
                            int w, int h) {
  auto* l = new QLabel(text, parent ? parent : this);
  l->setObjectName(QString::fromLatin1(name));
  l->setGeometry(x, y, w, h);
  return l;
}

QPushButton* frmModels::NewButton(QWidget* parent, const char* name, const QString& text, int x,
                                  int y, int w, int h) {
  auto* b = new QPushButton(text, parent ? parent : this);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(x, y, w, h);
  return b;
}

void frmModels::BuildControls() {
  BuildComponentsSide();
  BuildLibrarySide();
  BuildChosenComponent();
  BuildLibraryFolders();
}

// Left: the components by type.
void frmModels::BuildComponentsSide() {
  tvComps = new QTreeWidget(this);
  tvComps->setObjectName(QStringLiteral("tvComps"));
  tvComps->setHeaderHidden(true);
  tvComps->setGeometry(8, 8, 320, 560);
  tvComps->viewport()->installEventFilter(this);
  tvComps->installEventFilter(this);
  connect(tvComps, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { tvComps_NodeClick(item); });
  chkOnlyChecked = new QCheckBox(QStringLiteral("Только отмеченные"), this);
  chkOnlyChecked->setObjectName(QStringLiteral("chkOnlyChecked"));
  chkOnlyChecked->setToolTip(QStringLiteral("Только компоненты, отмеченные в дереве PCB"));
  chkOnlyChecked->setGeometry(8, 572, 320, 20);
  lblFoundTypes =
      NewLabel(nullptr, "lblFoundTypes", QStringLiteral("Видов компонентов:"), 8, 594, 200, 18);
  lblTypesCount = NewLabel(nullptr, "lblTypesCount", QStringLiteral("0"), 210, 594, 100, 18);
  lblFoundModels = NewLabel(nullptr, "lblFoundModels", QStringLiteral("3D-моделей компонентов:"), 8,
                            612, 200, 18);
  lblModelsCount = NewLabel(nullptr, "lblModelsCount", QStringLiteral("0"), 210, 612, 100, 18);
  lblFondViews =
      NewLabel(nullptr, "lblFondViews", QStringLiteral("Видов установки:"), 8, 630, 200, 18);
  lblViewsCount = NewLabel(nullptr, "lblViewsCount", QStringLiteral("0"), 210, 630, 100, 18);
  lblModelFromFolder =
      NewLabel(nullptr, "lblModelFromFolder", QStringLiteral("П — 3D-модель в одноименной папке"),
               8, 650, 320, 18);
}

// Middle: the MCAD system, the list or the folder browser.
void frmModels::BuildLibrarySide() {
  picMCAD = new QFrame(this);
  picMCAD->setObjectName(QStringLiteral("picMCAD"));
  picMCAD->setGeometry(336, 8, 330, 28);
  const char* const mcadCaptions[] = {"&Autodesk Inventor", "&CATIA", "&SolidWorks"};
  // Each set of options is a group of its own: a window's radio buttons are otherwise one set.
  auto* mcadGroup = new QButtonGroup(this);
  auto* switchGroup = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    optMCAD[i] = new QRadioButton(QString::fromUtf8(mcadCaptions[i]), picMCAD);
    optMCAD[i]->setObjectName(QStringLiteral("optMCAD%1").arg(i));
    // Room for each caption in the bold font of the chosen system.
    static const int kLeft[] = {4, 152, 226}, kWidth[] = {148, 72, 100};
    optMCAD[i]->setGeometry(kLeft[i], 4, kWidth[i], 20);
    mcadGroup->addButton(optMCAD[i], i);
    connect(optMCAD[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) optMCAD_Click(i);
    });
  }
  cmdSetts = NewButton(nullptr, "cmdSetts", QStringLiteral("&Настройки..."), 336, 40, 130, 24);
  connect(cmdSetts, &QPushButton::clicked, this, [this] { cmdSetts_Click(); });
  const char* const switchCaptions[] = {"&Список", "&Дерево"};
  for (int i = 0; i < 2; ++i) {
    optSwitch[i] = new QRadioButton(QString::fromUtf8(switchCaptions[i]), this);
    optSwitch[i]->setObjectName(QStringLiteral("optSwitch%1").arg(i));
    optSwitch[i]->setGeometry(480 + 90 * i, 42, 86, 20);
    switchGroup->addButton(optSwitch[i], i);
    connect(optSwitch[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) optSwitch_Click(i);
    });
  }
  fraList = new QFrame(this);
  fraList->setObjectName(QStringLiteral("fraList"));
  fraList->setGeometry(336, 120, 330, 400);
  lstModelName = new QListWidget(fraList);
  lstModelName->setObjectName(QStringLiteral("lstModelName"));
  lstModelName->setGeometry(0, 0, 330, 396);
  lstModelName->installEventFilter(this);
  connect(lstModelName, &QListWidget::currentRowChanged, this, [this] { lstModelName_Click(); });
  connect(lstModelName, &QListWidget::itemDoubleClicked, this, [this] { lstModelName_DblClick(); });
  fraDirFile = new QFrame(this);
  fraDirFile->setObjectName(QStringLiteral("fraDirFile"));
  fraDirFile->setGeometry(336, 120, 330, 400);
  const char* const libraryTips[] = {"Центральная библиотека моделей",
                                     "Локальная библиотека моделей"};
  for (int j = 0; j < 2; ++j) {
    Dir1[j] = new FolderTree(fraDirFile);
    Dir1[j]->setObjectName(QStringLiteral("Dir1_%1").arg(j));
    Dir1[j]->setGeometry(18, 130 * j, 312, 126);
    Dir1[j]->onChange = [this, j] { Dir1_Change(j); };
    Dir1[j]->onClick = [this, j] { Dir1_Click(j); };
    imgLibr[j] = NewLabel(fraDirFile, j == 0 ? "imgLibr0" : "imgLibr1", QStringLiteral("►"), 2,
                          130 * j + 4, 14, 16);
    imgLibr[j]->setToolTip(QString::fromUtf8(libraryTips[j]));
    imgLibr[j]->setVisible(j == 0);
  }
  File1 = new QListWidget(fraDirFile);
  File1->setObjectName(QStringLiteral("File1"));
  File1->setGeometry(18, 262, 312, 134);
  connect(File1, &QListWidget::currentRowChanged, this, [this] { File1_Click(); });
  Label1 = NewLabel(nullptr, "Label1", QStringLiteral("Моделей в библиотеке: "), 336, 68, 160, 18);
  lblFileCount = NewLabel(nullptr, "lblFileCount", QStringLiteral("0"), 500, 68, 80, 18);
  cmdLibrUpdate =
      NewButton(nullptr, "cmdLibrUpdate", QStringLiteral("&Обновить"), 336, 88, 120, 26);
  cmdLibrUpdate->setToolTip(QStringLiteral("Обновить библиотечный список"));
  connect(cmdLibrUpdate, &QPushButton::clicked, this, [this] { cmdLibrUpdate_Click(); });
  cmdUpdatePreview = NewButton(nullptr, "cmdUpdatePreview",
                               QStringLiteral("Обновить все &изображения"), 462, 88, 204, 26);
  connect(cmdUpdatePreview, &QPushButton::clicked, this, [this] { cmdUpdatePreview_Click(); });
}

// Right: the chosen component, its model and mounting view.
void frmModels::BuildChosenComponent() {
  const char* const headings[] = {"Компонент ECAD", "Модель компонента", "Вид установки"};
  Label2[0] = NewLabel(nullptr, "Label2_0", QString::fromUtf8(headings[0]), 676, 8, 390, 18);
  for (int i = 0; i < 2; ++i) {
    picComp[i] = new PictureBox(i, this);
    picComp[i]->setObjectName(QStringLiteral("picComp%1").arg(i));
    picComp[i]->setGeometry(676, 28, 200, 150);
  }
  cmdViewPatt = NewButton(nullptr, "cmdViewPatt", QStringLiteral("&Габарит"), 882, 28, 90, 24);
  connect(cmdViewPatt, &QPushButton::clicked, this, [this] { cmdViewPatt_Click(); });
  lblLayer = NewLabel(nullptr, "lblLayer", QString(), 882, 58, 180, 18);
  lblLayer->setTextFormat(Qt::PlainText);
  ShowLayer(QStringLiteral("Top && Bottom"));
  const char* const criteria[] = {"ComponentModelName:", "Type:", "Graphic Name:", "Part Number:"};
  for (int i = 0; i < 4; ++i) {
    // Room for a criterion shown bold (the one the model was found by): "ComponentModelName:".
    lblFildBy[i] =
        NewLabel(nullptr, "lblFildBy", QString::fromUtf8(criteria[i]), 676, 186 + 20 * i, 164, 18);
    lblFildBy[i]->setObjectName(QStringLiteral("lblFildBy%1").arg(i));
    lblFound[i] = NewLabel(nullptr, "lblFound", QString(), 842, 186 + 20 * i, 224, 18);
    lblFound[i]->setObjectName(QStringLiteral("lblFound%1").arg(i));
  }
  lblPlus = NewLabel(nullptr, "lblPlus", QStringLiteral("+"), 664, 216, 10, 18);
  lblPlus->setVisible(false);
  cmdApply = NewButton(nullptr, "cmdApply", QStringLiteral("CompModName"), 676, 270, 140, 26);
  cmdApply->setToolTip(
      QStringLiteral("Записать в атрибут ComponentModelName имя модели компонента"));
  connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
  Label2[1] = NewLabel(nullptr, "Label2_1", QString::fromUtf8(headings[1]), 676, 304, 190, 18);
  Label2[2] = NewLabel(nullptr, "Label2_2", QString::fromUtf8(headings[2]), 872, 304, 190, 18);
  auto picture = [this](const char* frameName, const char* imageName, int x, int y, QFrame*& frame,
                        QLabel*& image) {
    frame = new QFrame(this);
    frame->setObjectName(QString::fromLatin1(frameName));
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(x, y, 190, 120);
    image = NewLabel(frame, imageName, QString(), 1, 1, 188, 118);
    image->setScaledContents(true);
    image->setMouseTracking(true);
    image->installEventFilter(this);
  };
  picture("picComp3D", "imgComp3D", 676, 324, picComp3D, imgComp3D);
  picture("picComp2D", "imgComp2D", 872, 324, picComp2D, imgComp2D);
  picture("picLibr3D", "imgLibr3D", 676, 450, picLibr3D, imgLibr3D);
  picture("picLibr2D", "imgLibr2D", 872, 450, picLibr2D, imgLibr2D);
  cmdCompDir = NewButton(nullptr, "cmdCompDir", QStringLiteral("..."), 822, 298, 44, 22);
  cmdLibrDir = NewButton(nullptr, "cmdLibrDir", QStringLiteral("..."), 822, 574, 44, 22);
  for (QPushButton* b : {cmdCompDir, cmdLibrDir})
    b->setToolTip(QStringLiteral("Открыть папку с моделью компонента"));
  connect(cmdLibrDir, &QPushButton::clicked, this, [this] { cmdLibrDir_Click(); });
  connect(cmdCompDir, &QPushButton::clicked, this, [this] { cmdCompDir_Click(); });
  // A long path goes on to a second line (after a "/") rather than being cut.
  lblFullPathModel = NewLabel(nullptr, "lblFullPathModel", QString(), 676, 600, 396, 34);
  lblFullPathDraw = NewLabel(nullptr, "lblFullPathDraw", QString(), 676, 634, 396, 34);
  for (QLabel* l : {lblFullPathModel, lblFullPathDraw}) {
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
}

// Bottom: the four library folders, two strips of two.
void frmModels::BuildLibraryFolders() {
  const char* const chooseTips[] = {
      "Центральная библиотека моделей", "Локальная библиотека моделей",
      "Центральная библиотека чертежей", "Локальная библиотека чертежей"};
  const char* const pathTips[] = {
      "Путь к центральной библиотеке 3D-моделей", "Путь к локальной библиотеке 3D-моделей",
      "Путь к центральной библиотеке с чертежами", "Путь к локальной библиотеке с чертежами"};
  for (int s = 0; s < 2; ++s) {
    picPath[s] = new QFrame(this);
    picPath[s]->setObjectName(QStringLiteral("picPath%1").arg(s));
    picPath[s]->setGeometry(8, 672 + 0 * s, 1064, 92);
  }
  for (int i = 0; i < 4; ++i) {
    QFrame* strip = picPath[i / 2];
    // Each folder: its caption, and below it the choose button, the path and the clear button.
    const int y = 22 + 46 * (i % 2);
    lblLibrCaption[i] = NewLabel(strip, "lblLibrCaption", QString::fromUtf8(chooseTips[i]) + u':',
                                 2, y - 19, 500, 18);
    lblLibrCaption[i]->setObjectName(QStringLiteral("lblLibrCaption%1").arg(i));
    chkLibrPath[i] = new QToolButton(strip);
    chkLibrPath[i]->setObjectName(QStringLiteral("chkLibrPath%1").arg(i));
    chkLibrPath[i]->setCheckable(true);
    chkLibrPath[i]->setText(QStringLiteral("..."));
    chkLibrPath[i]->setToolTip(QString::fromUtf8(chooseTips[i]));
    chkLibrPath[i]->setGeometry(0, y, 28, 22);
    connect(chkLibrPath[i], &QToolButton::clicked, this, [this, i] { chkLibrPath_Click(i); });
    lblLibrPath[i] = NewLabel(strip, "lblLibrPath", QString(), 32, y + 2, 470, 18);
    lblLibrPath[i]->setObjectName(QStringLiteral("lblLibrPath%1").arg(i));
    lblLibrPath[i]->setToolTip(QString::fromUtf8(pathTips[i]));
    cmdPathClear[i] = new QPushButton(QStringLiteral("х"), strip);
    cmdPathClear[i]->setObjectName(QStringLiteral("cmdPathClear%1").arg(i));
    cmdPathClear[i]->setGeometry(504, y, 22, 22);
    connect(cmdPathClear[i], &QPushButton::clicked, this, [this, i] { cmdPathClear_Click(i); });
  }
  // The drawing folders sit to the right of the model folders in the second strip.
  picPath[1]->setGeometry(540, 672, 532, 92);
  picPath[0]->setGeometry(8, 672, 530, 92);
  cmdExit = NewButton(nullptr, "cmdExit", QStringLiteral("&Закрыть"), 962, 572, 110, 26);
  cmdExit->setToolTip(QStringLiteral("Выход"));
  connect(cmdExit, &QPushButton::clicked, this, [this] { hide(); });
}

void frmModels::BuildMenu() {
  mnuAct = new QMenu(QStringLiteral("&Действия"), this);
  mnuAct->setObjectName(QStringLiteral("mnuAct"));
  auto item = [this](const QString& caption, const char* name, const char* keys) {
    QAction* a = mnuAct->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    if (keys) {
      a->setShortcut(QKeySequence(QString::fromLatin1(keys)));
      a->setShortcutContext(Qt::WindowShortcut);
      addAction(a);
    }
    return a;
  };
  mnuActCopy[0] = item(QStringLiteral("Копировать &Тип"), "mnuActCopy0", "Ctrl+T");
  mnuActCopy[1] = item(QStringLiteral("Копировать все &БПО Типа"), "mnuActCopy1", "Ctrl+C");
  mnuActCopy[2] = item(QStringLiteral("Копировать в&се БПО всех Типов"), "mnuActCopy2", "Ctrl+S");
  mnuActCreateModel[0] = mnuAct->addSeparator();
  mnuActCreateModel[0]->setObjectName(QStringLiteral("mnuActCreateModel0"));
  mnuActCreateModel[1] = item(QStringLiteral("Создать &модель выделенного компонента"),
                              "mnuActCreateModel1", "Ctrl+M");
  mnuActCreateModel[2] = item(QStringLiteral("Создать недостающие м&одели компонентов"),
                              "mnuActCreateModel2", "Ctrl+N");
  mnuActSepa1 = mnuAct->addSeparator();
  mnuActSepa1->setObjectName(QStringLiteral("mnuActSepa1"));
  mnuActCreateMV = item(QStringLiteral("Создать &вид установки выделенного компонента"),
                        "mnuActCreateMV", "Ctrl+D");
  mnuActCreateMissMV =
      item(QStringLiteral("Создать &недостающие виды установки"), "mnuActCreateMissMV", "Ctrl+A");
  for (int i = 0; i < 3; ++i)
    connect(mnuActCopy[i], &QAction::triggered, this, [this, i] { mnuActCopy_Click(i); });
  for (int i = 1; i < 3; ++i)
    connect(mnuActCreateModel[i], &QAction::triggered, this,
            [this, i] { mnuActCreateModel_Click(i); });
  connect(mnuActCreateMV, &QAction::triggered, this, [this] { mnuActCreateMV_Click(); });
  connect(mnuActCreateMissMV, &QAction::triggered, this, [this] { mnuActCreateMissMV_Click(); });
}

// ---------------------------------------------------------------------------------------------
// Opening, activation, resizing, closing.

void frmModels::Form_Load() {
  try {
    // The tree's pictures come from the main window's image list.
    if (imlPCB().Keys().isEmpty())
      MsgExclamation(QStringLiteral("Просмотр изображений библиотечных элементов не возможен"));
  } catch (...) {
    // Nothing is lost: the check only decides whether to warn that the tree has no pictures.
  }
  try {
    cmdLibrUpdate_Click();
  } catch (const std::exception& e) {
    // A library that could not be scanned would show as an empty one: the user is told, and the
    // window is not left frozen with the busy cursor.
    Platform().events->SetHourglass(false);
    Platform().events->LockWindowUpdate(nullptr);
    ReportError(QStringLiteral("Form_Load"), e);
  } catch (...) {
    Platform().events->SetHourglass(false);
    Platform().events->LockWindowUpdate(nullptr);
    ReportError(QStringLiteral("Form_Load"), QStringLiteral("неизвестная ошибка"));
  }
  fraList->setFrameShape(QFrame::NoFrame);
  fraDirFile->setFrameShape(QFrame::NoFrame);
  if (optSwitch[0]->isChecked())
    optSwitch_Click(0);
  else
    optSwitch[0]->setChecked(true);
  picComp[1]->setGeometry(picComp[0]->geometry());
  for (QLabel* l : lblFound) l->clear();
  for (QFrame* strip : picPath) {
    SetBackground(strip, QPalette::Button);
    strip->setFrameShape(QFrame::NoFrame);
  }
  crc_.setAlgorithm(1);
  loaded_ = true;
}

void frmModels::Form_Activate() {
  FormActivating = true;
  const SettingsMirror& s = Settings();
  for (QRadioButton* o : optMCAD) o->setEnabled(true);
  bool ok = false;
  const int index = s.McadIndex.toInt(&ok);
  const bool already = ok && index >= 0 && index < 3 && optMCAD[index]->isChecked();
  SelectLastMCADOption(optMCAD);
  // Selecting the option that is already selected raises no click of its own.
  if (already) optMCAD_Click(index);
  try {
    cmdViewPatt->setText(PatternModeCaption(s.PattAssy, s.PattSilk, s.PattOut));
    for (PictureBox* pic : picComp) {
      ImageSurface& surface = pic->Surface();
      surface.SetBackColor(s.GraphicalWindowBackColor);
      surface.SetForeColor(s.GraphicalWindowFontColor);
      surface.SetFont(FontChoice{s.GraphicalWindowFontName, s.GraphicalWindowFontSize,
                                 s.GraphicalWindowFontBold, s.GraphicalWindowFontItalic,
                                 s.GraphicalWindowFontColor});
    }
    lblFildBy[0]->setText(s.AttributeNameModelName + QStringLiteral(":"));
    lblFildBy[0]->setToolTip(s.AttributeNameModelName);
    for (int i = 0; i < 4; ++i) {
      lblFildBy[i]->setEnabled(s.ModelFindBy[i]);
      lblFound[i]->setEnabled(s.ModelFindBy[i]);
    }
    cmdApply->setEnabled(!Load().SourceIDF && !Load().SourceCAM);
    // A new folder of a tree is a folder change: the file list follows it.
    for (int j = 0; j < 2; ++j)
      if (Dir1[j]->Path() != LibraryFolder(j)) {
        Dir1[j]->SetPath(LibraryFolder(j));
        if (j == 0 || fraDirFile->isVisible()) Dir1_Change(j);
      }
    for (int i = 0; i < 4; ++i) lblLibrPath[i]->setText(LibraryFolder(i));
    for (QToolButton* b : chkLibrPath) b->setVisible(!App().SitePresetA);
    if (!Library().lblLayer.isEmpty()) ShowLayer(Library().lblLayer);
    if (QTreeWidgetItem* node = SelectedModelNode()) tvComps_NodeClick(node);
  } catch (...) {
    // Nothing is lost: activation only brings this window's captions, colours, folders and
    // selection in line with the settings, and writes nothing; the next activation does it again.
  }
  FormActivating = false;
}

void frmModels::Form_Resize() {
  if (isMaximized() || isMinimized()) {
    showNormal();
    return;
  }
  const int top = picPath[0]->y();
  fraDirFile->resize(fraDirFile->width(), std::max(0, top - fraDirFile->y()));
  for (QWidget* w : {static_cast<QWidget*>(File1), static_cast<QWidget*>(Dir1[0]),
                     static_cast<QWidget*>(Dir1[1])})
    w->resize(w->width(), std::max(0, fraDirFile->height() - w->y() - Px(60)));
  fraList->resize(fraList->width(), std::max(0, top - fraList->y()));
  lstModelName->resize(lstModelName->width(),
                       std::max(0, fraList->height() - lstModelName->y() - Px(60)));
}

void frmModels::closeEvent(QCloseEvent* event) {
  // The window lives as long as its main window; closing only hides it.
  event->ignore();
  hide();
}

void frmModels::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) Form_Resize();
}

void frmModels::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Form_Resize();
}

bool frmModels::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && loaded_) Form_Activate();
  return QDialog::event(event);
}

bool frmModels::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tvComps->viewport() && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    mnuAct->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    return true;
  }
  if (watched == lstModelName && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      lstModelName_KeyPress(13);
      return true;
    }
  }
  for (QLabel* image : {imgComp3D, imgComp2D, imgLibr3D, imgLibr2D}) {
    if (watched != image) continue;
    if (event->type() == QEvent::MouseMove && !image->toolTip().isEmpty())
      Platform().screen->SetHandPointer(image);
    if (event->type() == QEvent::MouseButtonRelease)
      ImageMauseUp(image, static_cast<QMouseEvent*>(event)->button());
  }
  return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// MCAD system, rescan, folders.

void frmModels::optMCAD_Click(int index) {
  if (index < 0 || index > 2) return;
  for (int i = 0; i < 3; ++i) {
    const bool on = optMCAD[i]->isChecked();
    SetBold(optMCAD[i], on);
    SetBackground(optMCAD[i], on ? QPalette::Base : QPalette::Button);
  }
  if (!optMCAD[index]->isChecked()) {
    MsgExclamation(QStringLiteral("Не задана программа MCAD"));
    return;
  }
  setWindowTitle(ChooseLibraryMcad(Library(), index, optMCAD[index]->text(), FormActivating));
  if (FormActivating) return;
  cmdLibrUpdate_Click();
  if (ModelLibraryHost* host = Library().Host) host->UpdateFoundModels();
}

void frmModels::cmdLibrUpdate_Click() {
  ModelLibrary& library = Library();
  IEventPump& events = *Platform().events;
  const LibraryRescan rescan = RescanLibrary(library);
  SetFile1Pattern(rescan.pattern);
  for (QLabel* l : {lblFullPathModel, lblFullPathDraw}) {
    l->clear();
    l->setToolTip(QString());
  }
  // The pictures belong to the library as it was (another MCAD system's models, a folder no
  // longer chosen): the new library shows its own, a component its own at its next click.
  for (QLabel* image : {imgComp3D, imgComp2D, imgLibr3D, imgLibr2D}) {
    image->clear();
    image->setToolTip(QString());
  }
  events.SetHourglass(true);
  events.LockWindowUpdate(this);
  {
    const QSignalBlocker quiet(lstModelName);
    lstModelName->clear();
    lstModelName->addItems(rescan.entries);
  }
  if (lstModelName->count() > 0) {
    if (lstModelName->currentRow() == 0)
      lstModelName_Click();
    else
      lstModelName->setCurrentRow(0);
  }
  FillingModels();
  Dir1_Click(0);
  SetFile1Path(Dir1[0]->Path());
  if (optSwitch[0]->isChecked())
    optSwitch_Click(0);
  else
    optSwitch[0]->setChecked(true);
  if (library.Host) library.Host->UpdateFoundModels();
  events.SetHourglass(false);
  events.LockWindowUpdate(nullptr);
  lblFileCount->setText(QString::number(rescan.modelCount));
  // The component chosen in the tree is shown again, as activation shows it: its pictures and
  // its model's entry in the list, which the rescan had emptied and moved to the first entry.
  if (QTreeWidgetItem* node = SelectedModelNode()) tvComps_NodeClick(node);
}

void frmModels::chkLibrPath_Click(int index) {
  if (index < 0 || index > 3) return;
  // The button springs back; the picker runs only when it was pressed into the checked state.
  struct Box : CheckBoxSink {
    QToolButton* b;
    int i;
    bool Checked() const override { return b->isChecked(); }
    void SetChecked(bool c) override { b->setChecked(c); }
    int Index() const override { return i; }
  } box;
  box.b = chkLibrPath[index];
  box.i = index;
  struct Label : StatusSink {
    QLabel* l;
    void SetText(const QString& t) override { l->setText(t); }
    QString Text() const override { return l->text(); }
  } label;
  label.l = lblLibrPath[index];
  BrowseLibraryFolder(box, label, this);
  lblLibrPath[index]->setText(StoreLibraryFolder(index, lblLibrPath[index]->text()));
  if (index < 2 && !LibraryFolder(index).isEmpty()) Dir1[index]->SetPath(LibraryFolder(index));
  cmdLibrUpdate_Click();
}

void frmModels::cmdPathClear_Click(int index) {
  if (index < 0 || index > 3) return;
  lblLibrPath[index]->setText(ClearLibraryFolder(index));
  cmdLibrUpdate_Click();
}

void frmModels::optSwitch_Click(int index) {
  fraList->setVisible(optSwitch[0]->isChecked());
  fraDirFile->setVisible(optSwitch[1]->isChecked());
  if (index == 1 && optSwitch[1]->isChecked()) Dir1[0]->ReturnToPath();
}

void frmModels::Dir1_Change(int index) { SetFile1Path(Dir1[index]->Path()); }

void frmModels::Dir1_Click(int index) {
  SetFile1Path(Dir1[index]->Highlighted());
  for (int j = 0; j < 2; ++j) imgLibr[j]->setVisible(j == index);
  if (!PathContainsFolder(file1Path_, LibraryFolder(index))) {
    Dir1[index]->ReturnToPath();
    return;
  }
  if (File1->count() > 0) {
    if (File1->currentRow() == 0)
      File1_Click();
    else
      File1->setCurrentRow(0);
  } else {
    File1_Click();
  }
}

void frmModels::cmdSetts_Click() {
  SettingsViews* views = dynamic_cast<SettingsViews*>(Library().Host);
  ShowSettingsDialog(this, true, views);
}

void frmModels::SetFile1Path(const QString& path) {
  file1Path_ = path;
  RefreshFile1();
}

void frmModels::SetFile1Pattern(const QString& pattern) {
  file1Pattern_ = pattern;
  RefreshFile1();
}

void frmModels::RefreshFile1() {
  const QSignalBlocker quiet(File1);
  File1->clear();
  File1->addItems(PatternFiles(file1Path_, file1Pattern_));
}

// ---------------------------------------------------------------------------------------------
// The model tree.

QString frmModels::NodeKey(const QTreeWidgetItem* node) {
  return node ? node->data(0, kKeyRole).toString() : QString();
}

QString frmModels::NodeTag(const QTreeWidgetItem* node) {
  return node ? node->data(0, kTagRole).toString() : QString();
}

int frmModels::NodeColor(const QTreeWidgetItem* node) {
  return node ? node->data(0, kColorRole).toInt() : 0;
}

QTreeWidgetItem* frmModels::ModelNode(const QString& key) const { return nodes_.value(key); }

void frmModels::ClearModelTree() {
  tvComps->clear();
  nodes_.clear();
  byTag_.clear();
}

void frmModels::FillingModels() {
  // What the user had open: expanded branches by place, and the keys of the visible nodes.
  QList<bool> expanded;
  QStringList visibleKeys{QString()};
  int n = 0;
  for (QTreeWidgetItemIterator it(tvComps); *it; ++it) {
    QTreeWidgetItem* node = *it;
    ++n;
    expanded << (node->childCount() > 0 && node->isExpanded());
    const bool visible = !node->parent() || node->parent()->isExpanded();
    visibleKeys << (visible ? NodeKey(node) : QString());
  }
  const QString selectedKey = NodeKey(SelectedModelNode());
  ClearModelTree();
  ShowTree(BuildModelTree(chkOnlyChecked->isChecked(), Library().Host));
  int count = 0;
  for (QTreeWidgetItemIterator it(tvComps); *it; ++it) ++count;
  if (n > 0 && count == n) {
    int place = 0;
    for (QTreeWidgetItemIterator it(tvComps); *it; ++it, ++place)
      if ((*it)->childCount() > 0) (*it)->setExpanded(expanded[place]);
    if (QTreeWidgetItem* shown = ModelNode(KeyBroughtIntoView(visibleKeys)))
      tvComps->scrollToItem(shown);
  }
  if (QTreeWidgetItem* selected = ModelNode(selectedKey)) {
    const QSignalBlocker quiet(tvComps);
    tvComps->setCurrentItem(selected);
  }
  ModelTypesCount();
}

void frmModels::ShowTree(const ModelTree& tree) {
  auto item = [this](const ModelTreeItem& node, QTreeWidgetItem* parent) {
    auto* i = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvComps);
    i->setText(0, node.text);
    i->setIcon(0, imlPCB().Icon(node.image));
    i->setData(0, kKeyRole, node.key);
    i->setData(0, kTagRole, node.tag);
    SetItemBold(i, node.bold);
    SetItemColor(i, node.color);
    nodes_.insert(node.key, i);
    if (!node.tag.isEmpty() && !byTag_.contains(node.tag)) byTag_.insert(node.tag, i);
    return i;
  };
  for (const ModelTreeItem& type : tree.types) {
    QTreeWidgetItem* t = item(type, nullptr);
    for (const ModelTreeItem& comp : type.children) item(comp, t);
  }
}

void frmModels::ModelTypesCount() {
  int types = 0, models = 0, views = 0;
  for (int i = 0; i < tvComps->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* node = tvComps->topLevelItem(i);
    ++types;
    if (node->font(0).bold()) ++models;
    if (NodeColor(node) == kModelViewOrange) ++views;
  }
  lblTypesCount->setText(QString::number(types));
  lblModelsCount->setText(QString::number(models));
  lblViewsCount->setText(QString::number(views));
}

QTreeWidgetItem* frmModels::SelectedModelNode() const {
  const QList<QTreeWidgetItem*> selected = tvComps->selectedItems();
  if (!selected.isEmpty()) return selected.first();
  return tvComps->currentItem();
}

QTreeWidgetItem* frmModels::TypeNode(QTreeWidgetItem* node) {
  return node && node->parent() ? node->parent() : node;
}

void frmModels::FollowElementNode(const QString& key) {
  QTreeWidgetItem* follows = key.isEmpty() ? nullptr : byTag_.value(key);
  if (follows) {
    if (SelectedModelNode() != follows) SelectModelNode(follows);
    return;
  }
  // Activating the window runs the click of the node chosen here, which would take the main
  // window to that node: none is chosen.
  const QSignalBlocker quiet(tvComps);
  tvComps->clearSelection();
  tvComps->setCurrentItem(nullptr);
}

void frmModels::SelectModelNode(QTreeWidgetItem* node) {
  if (!node) return;
  const QSignalBlocker quiet(tvComps);
  tvComps->scrollToItem(node);
  tvComps->setCurrentItem(node);
}

void frmModels::tvComps_NodeClick(QTreeWidgetItem* node) {
  if (!node) return;
  ModelLibrary& library = Library();
  IEventPump& events = *Platform().events;
  library.PreviewFromTree = true;
  events.SetHourglass(true);
  events.LockWindowUpdate(this);
  const QString key = NodeKey(node);
  if (library.Host) library.Host->ClickElementNode(NodeTag(node));
  // The main window's click may have rebuilt this tree: the node clicked is chosen again.
  node = ModelNode(key);
  if (node && SelectedModelNode() != node) SelectModelNode(node);
  if (QTreeWidgetItem* type = TypeNode(node)) {
    const QString text = type->text(0).mid(3);
    lblFound[1]->setText(text);
    lblFound[1]->setToolTip(text);
  }
  if (!library.lblLayer.isEmpty()) ShowLayer(library.lblLayer);
  events.LockWindowUpdate(nullptr);
  events.SetHourglass(false);
  events.ProcessEvents();
  library.PreviewFromTree = false;
}

// ---------------------------------------------------------------------------------------------
// List, files, previews.

void frmModels::ShowLayer(const QString& caption) {
  // A caption's "&&" shows one "&".
  QString text = caption;
  text.replace(QStringLiteral("&&"), QStringLiteral("&"));
  lblLayer->setText(text);
}

void frmModels::ShowPreview(QLabel* image, const QString& path, bool bySolidWorks) {
  if (bySolidWorks)
    ViewPictureBySW(image, path, crc_);
  else
    ShowModelPreview(image, path);
}

void frmModels::lstModelName_Click() {
  ModelLibrary& library = Library();
  IEventPump& events = *Platform().events;
  events.SetHourglass(true);
  const LibraryEntryView entry = LibraryEntry(library.Models, lstModelName->currentRow());
  lblFullPathModel->setText(entry.modelPath);
  lblFullPathModel->setToolTip(entry.modelPath);
  lblFullPathDraw->setText(entry.drawingPath);
  lblFullPathDraw->setToolTip(entry.drawingPath);
  for (int i = 0; i < 4; ++i) SetTextColor(lblLibrPath[i], ScreenColor(entry.pathColor[i]));
  const PreviewRoute route = LibraryPreviewRoute(library.McadSelected[2], library.PreviewFromTree);
  ShowPreview(imgLibr3D, entry.modelPath, route.bySolidWorks);
  ShowPreview(imgLibr2D, entry.drawingPath, route.bySolidWorks);
  if (route.component) {
    ShowPreview(imgComp3D, entry.modelPath, route.bySolidWorks);
    ShowPreview(imgComp2D, entry.drawingPath, route.bySolidWorks);
  }
  events.SetHourglass(false);
}

void frmModels::lstModelName_DblClick() {
  const int row = lstModelName->currentRow();
  const ModelLibraryTable& table = Library().Models;
  if (row < 0 || row >= table.size() || table[row][5].isEmpty()) return;
  OpenModelFile(table[row][5]);
}

void frmModels::lstModelName_KeyPress(int keyAscii) {
  if (keyAscii == 13) cmdApply_Click();
}

void frmModels::cmdUpdatePreview_Click() {
  // Every entry is shown in turn so that its pictures are made and cached; then the entry the
  // user had chosen is shown again, where the walk would leave the list on its last row.
  const int chosen = lstModelName->currentRow();
  for (int i = 0; i < lstModelName->count(); ++i) {
    if (lstModelName->currentRow() == i)
      lstModelName_Click();
    else
      lstModelName->setCurrentRow(i);
  }
  if (chosen >= 0 && chosen != lstModelName->currentRow()) lstModelName->setCurrentRow(chosen);
}

void frmModels::File1_Click() {
  lblFullPathModel->clear();
  lblFullPathModel->setToolTip(QString());
  QListWidgetItem* file = File1->currentItem();
  if (!file) return;
  const int row = LibraryRowOfFile(Library().Models, file1Path_, file->text());
  if (row < 0) return;
  if (lstModelName->currentRow() == row)
    lstModelName_Click();
  else
    lstModelName->setCurrentRow(row);
  const QString full = file1Path_ + '/' + file->text();
  lblFullPathModel->setText(full);
  lblFullPathModel->setToolTip(full);
}

void frmModels::cmdApply_Click() {
  QTreeWidgetItem* node = SelectedModelNode();
  const int row = lstModelName->currentRow();
  if (!node || row < 0) return;
  ModelLibrary& library = Library();
  IEventPump& events = *Platform().events;
  const QString key = NodeKey(node);
  events.SetHourglass(true);
  events.LockWindowUpdate(this);
  const QString name = AppliedModelName(library.Models, row);
  if (ModelLibraryHost* host = library.Host) {
    // The slot the board was loaded from, so that the write goes into that file.
    host->UpdateComponentModelName(name, host->AltiumSlot());
    host->UpdateFoundModels();
  }
  if (QTreeWidgetItem* again = ModelNode(key)) {
    SelectModelNode(again);
    tvComps_NodeClick(again);
  }
  events.LockWindowUpdate(nullptr);
  events.SetHourglass(false);
}

void frmModels::mnuActCopy_Click(int index) {
  QTreeWidgetItem* node = SelectedModelNode();
  if (index < 2 && !node) {
    MsgExclamation(QStringLiteral("Нет выделенных узлов дерева"));
    return;
  }
  QTreeWidgetItem* type = TypeNode(node);
  QStringList refDes;
  switch (index) {
    case 0:
      CopyToClipboard(TypeNameOfNode(type->text(0)));
      return;
    case 1:
      for (int i = 0; i < type->childCount(); ++i) refDes << type->child(i)->text(0);
      break;
    case 2:
      for (QTreeWidgetItemIterator it(tvComps); *it; ++it)
        if ((*it)->childCount() == 0) refDes << (*it)->text(0);
      break;
    default:
      return;
  }
  CopyToClipboard(GroupedRefDes(refDes));
}

void frmModels::cmdViewPatt_Click() {
  QString next;
  if (!NextPatternMode(cmdViewPatt->text(), Load().SourcePCAD, Library().Host, next)) return;
  cmdViewPatt->setText(next);
  if (QTreeWidgetItem* node = SelectedModelNode()) tvComps_NodeClick(node);
}

void frmModels::ImageMauseUp(QLabel* image, Qt::MouseButton button) {
  if (!image || button != Qt::LeftButton || image->toolTip().isEmpty()) return;
  OpenModelFile(image->toolTip());
}

// The button under the library entry's pictures opens the folder of the library's model, which
// need not be the chosen component's.
void frmModels::cmdLibrDir_Click() {
  OpenModelFolder(imgLibr3D->toolTip(), QStringLiteral("папку с библиотечной моделью"));
}

void frmModels::cmdCompDir_Click() {
  OpenModelFolder(imgComp3D->toolTip(), QStringLiteral("папку с моделью компонента"));
}

// ---------------------------------------------------------------------------------------------
// Creation.

void frmModels::mnuActCreateModel_Click(int index) {
  if (index == 1) {
    QTreeWidgetItem* type = TypeNode(SelectedModelNode());
    if (!type) return;
    if (CreateTypeModel(lblLibrPath[0]->text(), TypeNameOfNode(type->text(0))))
      cmdLibrUpdate_Click();
  } else if (index == 2) {
    QStringList types;
    for (int i = 0; i < tvComps->topLevelItemCount(); ++i)
      types << TypeNameOfNode(tvComps->topLevelItem(i)->text(0));
    const int created = CreateMissingModels(lblLibrPath[0]->text(), types);
    if (created < 0) return;
    if (created > 0) cmdLibrUpdate_Click();
    MsgExclamation(CreatedModelsMessage(created));
  }
}

void frmModels::mnuActCreateMV_Click() {
  if (!SelectedModelNode() || lblFullPathModel->text().isEmpty()) return;
  IModelCreationLink* link = ModelCreationLink();
  if (link && link->CreateMountingView(lblFullPathModel->text(), true)) cmdLibrUpdate_Click();
}

void frmModels::mnuActCreateMissMV_Click() {
  QStringList keys;
  for (int i = 0; i < tvComps->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* node = tvComps->topLevelItem(i);
    if (node->childCount() > 0 && node->font(0).bold()) keys << NodeKey(node);
  }
  IModelCreationLink* link = ModelCreationLink();
  int created = 0;
  for (const QString& key : keys) {
    QTreeWidgetItem* node = ModelNode(key);
    if (!node) continue;
    SelectModelNode(node);
    tvComps_NodeClick(node);
    if (link && link->CreateMountingView(lblFullPathModel->text(), false)) ++created;
  }
  // The rescan keeps the selected node: the last type treated stays selected.
  cmdLibrUpdate_Click();
  MsgExclamation(MountingViewsMessage(created));
}

// ---------------------------------------------------------------------------------------------
// The model-name update's reach into this window.

ModelTreeNode* frmModels::SelectedNode() {
  QTreeWidgetItem* node = SelectedModelNode();
  selected_ = node ? std::make_unique<TreeNodeMarks>(node) : nullptr;
  return selected_.get();
}

void frmModels::ShowPreviews(const QString& modelName) {
  QString path;
  const int row = FindModelIndex(AddModelNameAffixes(modelName), path);
  const ModelLibraryTable& table = Library().Models;
  const QString model = row >= 0 && row < table.size() ? table[row][5] : QString();
  const QString drawing = LibraryEntry(table, row).drawingPath;
  const bool sw = Library().McadSelected[2];
  ShowPreview(imgComp3D, model, sw);
  ShowPreview(imgComp2D, drawing, sw);
}

void frmModels::ClearFirstPreview() {
  imgComp3D->clear();
  imgComp3D->setToolTip(QString());
}

void frmModels::SetFoundModelLabel(const QString& text) {
  lblFound[0]->setText(text);
  lblFound[0]->setToolTip(text);
}
