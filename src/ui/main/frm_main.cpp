#include "ui/main/frm_main.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QWindow>
#include <functional>
#include <tuple>
#include <utility>

#include "ecad/idf/idf_writer.h"
#include "ecad/live/live_link.h"
#include "ecad/load/board_load.h"
#include "ecad/load/source_reader.h"
#include "editor/attribute_editors.h"
#include "library/model_library.h"
#include "model/board_model.h"
#include "model/component_list_columns.h"
#include "model/refdes_lists.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/ecad_windows.h"
#include "shell/elements.h"
#include "shell/files.h"
#include "shell/load_context.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/window_fit.h"
#include "shell/work_with_ex.h"
#include "ui/main/frm_load.h"
#include "ui/main/job_windows.h"
#include "ui/main/load_openers.h"
#include "ui/main/main_layout.h"
#include "ui/main/program_forms.h"
#include "ui/shell/control_helpers.h"
#include "ui/shell/fit_to_text.h"
#include "ui/shell/program_end.h"
#include "ui/shell/window_on_screen.h"
#include "ui/view/element_tree.h"
#include "ui/view/picture_box.h"
#include "ui/view/refdes_marking.h"
#include "ui/view/tree_images.h"

namespace {

constexpr double kTwipsPerPixel = 15;
int Px(double twips) { return qRound(twips / kTwipsPerPixel); }

// The design rectangle of the window, twips.
constexpr double kDesignLeft = 1500, kDesignTop = 1500, kDesignWidth = 14175, kDesignHeight = 9600;

const QString kTag = QStringLiteral("Tag");
const QString kUpdateTag = QStringLiteral("update");

// Statistics rows: key, caption, unit.
struct StatRow {
  const char* key;
  const char* caption;
  const char* unit;
};
const StatRow kStatRows[] = {
    {"compscount", "Компонентов", "шт."},    {"padscount", "Контактных площадок", "шт."},
    {"holescount", "Отверстий", "шт."},      {"compsarea", "Площадь компонентов", "мм2"},
    {"compsmass", "Масса компонентов", "г"}, {"compsmass0", "Компонентов без массы", "шт."},
};

// Toolbar places: key, tooltip, kind (0 command, 1 check, 2 separator).
struct ToolSpec {
  const char* key;
  const char* tip;
  int kind;
};
const ToolSpec kTools[] = {
    {"load", "Загрузить    Ctrl+L", 0},
    {"exec", "Выполнить     Ctrl+E", 0},
    {"save", "Сохранить     Ctrl+S", 0},
    {"refresh", "Обновить     Ctrl+R", 0},
    {"models", "Модели компонентов     Ctrl+M", 0},
    {"", "", 2},
    {"tomcad", "ECAD -> MCAD", 0},
    {"toecad", "MCAD -> ECAD", 0},
    {"", "", 2},
    {"ViewPattAssy", "Отображать графику компонентов со слоя Assy", 1},
    {"ViewPattSilk", "Отображать графику компонентов со слоя Silk", 1},
    {"ViewPattContour", "Отображать компоненты габаритными прямоугольниками", 1},
    {"ViewPattOut", "Отображать компоненты в виде конутра Outline", 1},
    {"", "", 2},
    {"ViewRefDes", "Отображать позиционные обозначения компонентов", 1},
    {"ViewTexts", "Отображать тексты", 1},
    {"", "", 2},
    {"ViewTopCPad", "Отображать Top КПК", 1},
    {"ViewBotCPad", "Отображать Bottom КПК", 1},
    {"ViewTopVPad", "Отображать Top КППО", 1},
    {"ViewBotVPad", "Отображать Bottom КППО", 1},
    {"ViewTopWire", "Отображать Top проводники", 1},
    {"ViewBotWire", "Отображать Bottom проводники", 1},
    {"ViewTopPour", "Отображать Top заливку", 1},
    {"ViewBotPour", "Отображать Bottom заливку", 1},
    {"ViewTopPoly", "Отображать Top полигоны", 1},
    {"ViewBotPoly", "Отображать Bottom полигоны", 1},
    {"ViewTopMask", "Отображать Top маски", 1},
    {"ViewBotMask", "Отображать Bottom маски", 1},
    {"ViewTopSilk", "Отображать Top маркировку", 1},
    {"ViewBotSilk", "Отображать Bottom маркировку", 1},
    {"", "", 2},
    {"ViewTopComp", "Отображать Top компоненты", 1},
    {"ViewBotComp", "Отображать Bottom компоненты", 1},
    {"", "", 2},
    {"ViewCHoles", "Отображать отверстия под выводы компонентов", 1},
    {"ViewVHoles", "Отображать переходные отверстия", 1},
    {"ViewMHoles", "Отображать монтажные и технологические отверстия", 1},
    {"", "", 2},
    {"setts", "Настройки", 0},
    {"help", "О программе     Ctrl+A", 0},
};

const char* const kViewElemCaptions[20] = {
    "",
    "&КП компонентов Top",
    "КП комп&онентов Bottom",
    "КП п&ерех. отв. Top",
    "КП пере&х. отв. Bottom",
    "П&роводники Top",
    "Про&водники Bottom",
    "&Заливка Top",
    "За&ливка Bottom",
    "&Полигоны Top",
    "Пол&игоны Bottom",
    "Ма&ски Top",
    "Мас&ки Bottom",
    "&Маркировка Top",
    "М&аркировка Bottom",
    "Компо&ненты Top",
    "Компонент&ы Bottom",
    "Отверстия под &выводы компонентов",
    "Отверсти&я переходные",
    "Отверстия монта&жные и технол.",
};

const char* const kRefDesPrefixes =
    "A,B,C,D,DD,DA,E,F,G,H,K,L,M,P,Q,R,S,T,U,V,VD,VS,VT,W,X,XS,XP,XT,Y,Z";

QStringList ToolbarImageKeys() {
  QStringList keys{"load", "exec", "save", "refresh", "models", "tomcad", "toecad"};
  for (const ToolSpec& t : kTools)
    if (t.kind == 1) keys << QString::fromUtf8(t.key) + '1' << QString::fromUtf8(t.key) + '0';
  keys << "setts"
       << "help";
  return keys;
}

QStringList ComponentIconKeys() {
  return {"attr0",      "attr",       "padscount", "holescount", "compsarea",    "compsmass",
          "compsmass0", "compscount", "Bottom",    "Top",        "TopBottomVer", "TopBottomHor",
          "mass",       "area",       "stat",      "model0",     "model",        "pcb",
          "height",     "heightmax",  "offset"};
}

// A status-bar panel as a reader writes its progress into it.
class PanelStatus : public StatusSink {
 public:
  explicit PanelStatus(QLabel* panel) : panel_(panel) {}
  void SetText(const QString& text) override { panel_->setText(text); }
  QString Text() const override { return panel_->text(); }

 private:
  QLabel* panel_;
};

// lvStat: the value column of the row with the key.
// The values reach the list's rows when window events next run: a load writes a count after
// every pad and hole, and each row changed at once cost the list a round of its model's
// notices, more than the pad itself. The value written last is the one shown and read back.
class StatRows : public BoardStatisticsSink {
 public:
  explicit StatRows(QTreeWidget* list) : list_(list) {}
  void SetStat(const QString& rowKey, const QString& value) override {
    pending_.insert(rowKey, value);
    if (flushAsked_) return;
    flushAsked_ = true;
    QMetaObject::invokeMethod(
        list_, [this] { Flush(); }, Qt::QueuedConnection);
  }
  QString Stat(const QString& rowKey) const override {
    const auto value = pending_.constFind(rowKey);
    if (value != pending_.constEnd()) return *value;
    const QTreeWidgetItem* row = Find(rowKey);
    return row ? row->text(1) : QString();
  }
  // The rows take the values written since they last did.
  void Flush() {
    flushAsked_ = false;
    for (auto value = pending_.constBegin(); value != pending_.constEnd(); ++value)
      if (QTreeWidgetItem* row = Find(value.key())) row->setText(1, value.value());
    pending_.clear();
  }

 private:
  QTreeWidgetItem* Find(const QString& key) const {
    for (int i = 0; i < list_->topLevelItemCount(); ++i)
      if (list_->topLevelItem(i)->data(0, Qt::UserRole).toString() == key)
        return list_->topLevelItem(i);
    return nullptr;
  }
  QTreeWidget* list_;
  QHash<QString, QString> pending_;
  bool flushAsked_ = false;
};

QTreeWidget* NewList(QWidget* parent, const QString& name) {
  auto* lv = new QTreeWidget(parent);
  lv->setObjectName(name);
  lv->setRootIsDecorated(false);
  lv->setUniformRowHeights(true);
  lv->setAllColumnsShowFocus(true);
  return lv;
}

void SetTag(QWidget* w) { w->setProperty("Tag", kUpdateTag); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction: the design of the window.

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent),
      ilTbrIco(ToolbarImageKeys(), 16, ImageList::Look::Normal),
      hilTbrIco(ToolbarImageKeys(), 16, ImageList::Look::Hot),
      dilTbrIco(ToolbarImageKeys(), 16, ImageList::Look::Disabled),
      ilComps(ComponentIconKeys(), 16) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("Velmora ") + App().AppVersion);
  BuildMenus();
  client = new QWidget(this);
  client->setObjectName(QStringLiteral("client"));
  setCentralWidget(client);
  BuildToolbar();
  BuildControls();
  progress_ = std::make_unique<PanelStatus>(stPanel[2]);
  statistics_ = std::make_unique<StatRows>(lvStat);

  view_.tvPCB = tvPCB;
  view_.icbPCB = icbPCB;
  view_.lvComps = lvComps;
  view_.lvLoaded = lvLoaded;
  view_.txtLoaded = txtLoaded;
  view_.txtMounted = txtMounted;
  view_.txtUnmounted = txtUnmounted;
  view_.picPCB = picPCB;
  view_.ilComps = &ilComps;
  ElementTreeWidgets parts;
  parts.window = this;
  parts.tvPCB = tvPCB;
  parts.icbPCB = icbPCB;
  parts.lvComps = lvComps;
  parts.lvLoaded = lvLoaded;
  parts.txtLoaded = txtLoaded;
  parts.txtMounted = txtMounted;
  parts.txtUnmounted = txtUnmounted;
  parts.lblUnmounted = lblUnmounted;
  parts.checkedCountPanel = stPanel[2];
  parts.mnuPopUp = mnuPopup;
  tree_ = new ElementTree(parts, this);
  tree_->DrawPCB = [this] { DrawPCB(0, 0); };
  view_.tree = tree_;
  ConnectSelection();

  SetWindowRectTwips(kDesignLeft, kDesignTop, kDesignWidth, kDesignHeight);
}

frmMain::~frmMain() {
  // Nothing may write into a window that is gone.
  if (ProgramLoad().statistics == statistics_.get()) ProgramLoad().statistics = nullptr;
  Library().McadChosen = nullptr;
  if (Library().Host == this) Library().Host = nullptr;
}

QAction* frmMain::MenuItem(QMenu* menu, const QString& caption, const QString& name,
                           const QKeySequence& key) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(name);
  if (!key.isEmpty()) {
    a->setShortcut(key);
    // Shortcuts work while the window has the focus, not only in the open menu.
    addAction(a);
  }
  return a;
}

QAction* frmMain::MenuSeparator(QMenu* menu, const QString& name) {
  QAction* a = menu->addSeparator();
  a->setObjectName(name);
  return a;
}

void frmMain::BuildMenus() {
  QMenuBar* bar = menuBar();
  BuildFileMenu(bar);
  BuildViewMenu(bar);
  BuildTreeMenu(bar);
  BuildModelsMenu(bar);
  BuildEditMenu(bar);
  BuildColorMenu(bar);
  BuildBarCommandsAndHelp(bar);
  // The tree's popup menus are not on the bar.
  mnuPopup = new QMenu(this);
  mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
  mnuNodePopup = new QMenu(this);
  mnuNodePopup->setObjectName(QStringLiteral("mnuNodePopup"));
}

// File: load, execute, the Excel designators, IDF export, save, exit.
void frmMain::BuildFileMenu(QMenuBar* bar) {
  mnuFile = bar->addMenu(QStringLiteral("&Файл"));
  mnuFile->setObjectName(QStringLiteral("mnuFile"));
  mnuFileLoad =
      MenuItem(mnuFile, QStringLiteral("&Загрузить..."), "mnuFileLoad", QKeySequence("Ctrl+L"));
  mnuFileExec =
      MenuItem(mnuFile, QStringLiteral("&Выполнить..."), "mnuFileExec", QKeySequence("Ctrl+E"));
  mnuFileLoadRefDes[0] = MenuSeparator(mnuFile, "mnuFileLoadRefDes0");
  mnuFileLoadRefDes[1] = MenuItem(
      mnuFile, QStringLiteral("Загрузить БПО из активного файла MS Excel"), "mnuFileLoadRefDes1");
  mnuFileSepa0 = MenuSeparator(mnuFile, "mnuFileSepa0");
  mnuFileExpIDF = mnuFile->addMenu(QStringLiteral("&Экспорт IDF"));
  mnuFileExpIDF->setObjectName(QStringLiteral("mnuFileExpIDF"));
  const char* const idfCaptions[6] = {
      "AI, PE, SW, Velmora (*.emn, *.emp)", "AI, SW, Velmora (*.brd, *.lib)",
      "SW, Velmora (*.brd, *.pro)",         "AI, SW, Velmora (*.bdf, *.ldf)",
      "AI, SW, Velmora (*.idb, *.idl)",     "CA, Velmora (*.idf, *.lib)"};
  const char* const idfKeys[6] = {"Shift+F1", "Shift+F2", "Shift+F3",
                                  "Shift+F4", "Shift+F5", "Shift+F7"};
  for (int i = 0; i < 6; ++i) {
    mnuFileExportIDF[i] =
        MenuItem(mnuFileExpIDF, QString::fromUtf8(idfCaptions[i]),
                 QStringLiteral("mnuFileExportIDF%1").arg(i), QKeySequence(idfKeys[i]));
    connect(mnuFileExportIDF[i], &QAction::triggered, this,
            [this, i] { mnuFileExportIDF_Click(i); });
  }
  mnuFileSepa1 = MenuSeparator(mnuFile, "mnuFileSepa1");
  // Export and import of the element tree: kept hidden, without an action.
  mnuFileExportTree =
      MenuItem(mnuFile, QStringLiteral("Экспорт дерева PCB..."), "mnuFileExportTree");
  mnuFileImportTree =
      MenuItem(mnuFile, QStringLiteral("Импорт дерева PCB..."), "mnuFileImportTree");
  mnuFileSepa1->setVisible(false);
  mnuFileExportTree->setVisible(false);
  mnuFileImportTree->setVisible(false);
  mnuFileSave =
      MenuItem(mnuFile, QStringLiteral("&Сохранить"), "mnuFileSave", QKeySequence("Ctrl+S"));
  mnuFileSepa3 = MenuSeparator(mnuFile, "mnuFileSepa3");
  mnuFileExit = MenuItem(mnuFile, QStringLiteral("&Выход"), "mnuFileExit");
  connect(mnuFileLoad, &QAction::triggered, this, [this] { mnuFileLoad_Click(); });
  connect(mnuFileExec, &QAction::triggered, this, [this] { mnuFileExec_Click(); });
  connect(mnuFileLoadRefDes[1], &QAction::triggered, this, [this] { mnuFileLoadRefDes_Click(1); });
  connect(mnuFileSave, &QAction::triggered, this, [this] { mnuFileSave_Click(); });
  connect(mnuFileExit, &QAction::triggered, this, [this] { mnuFileExit_Click(); });
}

// View: the tree's columns, the patterns, designators and texts, the element layers, refresh.
void frmMain::BuildViewMenu(QMenuBar* bar) {
  mnuView = bar->addMenu(QStringLiteral("&Вид"));
  mnuView->setObjectName(QStringLiteral("mnuView"));
  mnuViewPcb = mnuView->addMenu(QStringLiteral("&Дерево PCB"));
  mnuViewPcb->setObjectName(QStringLiteral("mnuViewPcb"));
  for (const char* caption : {"ComponentModelName", "Type", "Graphic Name", "Part Number"}) {
    QAction* a = mnuViewPcb->addAction(QString::fromUtf8(caption));
    a->setCheckable(true);
    a->setChecked(QString::fromUtf8(caption) == QStringLiteral("Type"));
    a->setEnabled(QString::fromUtf8(caption) == QStringLiteral("Type"));
  }
  mnuViewPcb->addSeparator();
  QAction* height = mnuViewPcb->addAction(QStringLiteral("Высота"));
  height->setCheckable(true);
  height->setChecked(true);
  height->setEnabled(false);
  mnuView->addSeparator();
  mnuViewPattAssy = MenuItem(mnuView, QStringLiteral("Компоненты &Assy"), "mnuViewPattAssy");
  mnuViewPattSilk = MenuItem(mnuView, QStringLiteral("Компоненты &Silk"), "mnuViewPattSilk");
  mnuViewPattContour =
      MenuItem(mnuView, QStringLiteral("&Габаритные прямоугольники"), "mnuViewPattContour");
  mnuViewPattOut =
      MenuItem(mnuView, QStringLiteral("Конт&ур компонентов (Outline)"), "mnuViewPattOut");
  mnuView->addSeparator();
  mnuViewRefDes = MenuItem(mnuView, QStringLiteral("&БПО (RefDes)"), "mnuViewRefDes");
  mnuViewTexts = MenuItem(mnuView, QStringLiteral("&Тексты"), "mnuViewTexts");
  mnuViewTexts->setEnabled(false);
  mnuView->addSeparator();
  for (int i = 1; i <= 19; ++i) {
    mnuViewElem[i] = MenuItem(mnuView, QString::fromUtf8(kViewElemCaptions[i]),
                              QStringLiteral("mnuViewElem%1").arg(i));
    mnuViewElem[i]->setCheckable(true);
    connect(mnuViewElem[i], &QAction::triggered, this, [this, i] { mnuViewElem_Click(i); });
  }
  mnuView->addSeparator();
  mnuViewRefresh =
      MenuItem(mnuView, QStringLiteral("&Обновить"), "mnuViewRefresh", QKeySequence("Ctrl+R"));
  for (QAction* a : {mnuViewPattAssy, mnuViewPattSilk, mnuViewPattContour, mnuViewPattOut,
                     mnuViewRefDes, mnuViewTexts})
    a->setCheckable(true);
  connect(mnuViewPattAssy, &QAction::triggered, this, [this] { mnuViewPattAssy_Click(); });
  connect(mnuViewPattSilk, &QAction::triggered, this, [this] { mnuViewPattSilk_Click(); });
  connect(mnuViewPattContour, &QAction::triggered, this, [this] { mnuViewPattContour_Click(); });
  connect(mnuViewPattOut, &QAction::triggered, this, [this] { mnuViewPattOut_Click(); });
  connect(mnuViewRefDes, &QAction::triggered, this, [this] { mnuViewRefDes_Click(); });
  connect(mnuViewTexts, &QAction::triggered, this, [this] { mnuViewTexts_Click(); });
  connect(mnuViewRefresh, &QAction::triggered, this, [this] { mnuViewRefresh_Click(); });
}

// The element tree's marking commands.
void frmMain::BuildTreeMenu(QMenuBar* bar) {
  mnuComp = bar->addMenu(QStringLiteral("&Дерево PCB"));
  mnuComp->setObjectName(QStringLiteral("mnuComp"));
  {
    // The marking items, Ctrl+F1..F7 in order; places 4 and 7 are separators.
    static const char* const kCaptions[] = {
        "&1  Удалить метки только для БПО из буфера обмена",
        "&2  Установить метки только для БПО из буфера обмена",
        "&3  Сравнить БПО компонентов с БПО из буфера обмена",
        "&4  Компоненты с БПО из буфера обмена - не устанавливаются",
        nullptr,
        "&5  Установить метки только для компонентов с 3D-моделью",
        "&6  Установить метки только для компонентов с видами установки",
        nullptr,
        "&7  Показать БПО из буфера обмена"};
    int fKey = 1;
    for (int i = 0; i < static_cast<int>(mnuCompChecked.size()); ++i) {
      const QString name = QStringLiteral("mnuCompChecked%1").arg(i);
      if (!kCaptions[i]) {
        mnuCompChecked[static_cast<size_t>(i)] = MenuSeparator(mnuComp, name);
        continue;
      }
      QAction* a = MenuItem(mnuComp, QString::fromUtf8(kCaptions[i]), name,
                            QKeySequence(QStringLiteral("Ctrl+F%1").arg(fKey++)));
      connect(a, &QAction::triggered, this, [this, i] { mnuCompChecked_Click(i); });
      mnuCompChecked[static_cast<size_t>(i)] = a;
    }
    mnuCompChecked[6]->setEnabled(false);
  }
}

// Models: the library window and its refresh.
void frmMain::BuildModelsMenu(QMenuBar* bar) {
  mnuModels = bar->addMenu(QStringLiteral("&Модели"));
  mnuModels->setObjectName(QStringLiteral("mnuModels"));
  mnuModelsOpen =
      MenuItem(mnuModels, QStringLiteral("&Модели..."), "mnuModelsOpen", QKeySequence("Ctrl+M"));
  mnuModelsSepa1 = MenuSeparator(mnuModels, "mnuModelsSepa1");
  mnuModelsRefresh =
      MenuItem(mnuModels, QStringLiteral("&Обновить"), "mnuModelsRefresh", QKeySequence("Ctrl+U"));
  connect(mnuModelsOpen, &QAction::triggered, this, [this] { mnuModelsOpen_Click(); });
  connect(mnuModelsRefresh, &QAction::triggered, this, [this] { mnuModelsRefresh_Click(); });
}

// The transfer to an MCAD system and back to an ECAD source.
void frmMain::BuildEditMenu(QMenuBar* bar) {
  mnuEdit = bar->addMenu(QStringLiteral("&Переразместить"));
  mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
  mnuEcadToMcad = mnuEdit->addMenu(QStringLiteral("&ECAD ->"));
  mnuEcadToMcad->setObjectName(QStringLiteral("mnuEcadToMcad"));
  const char* const mcad[3] = {"&Autodesk Inventor", "&CATIA", "&SolidWorks"};
  for (int i = 0; i < 3; ++i) {
    mnuEditMCAD[i] =
        MenuItem(mnuEcadToMcad, QString::fromUtf8(mcad[i]), QStringLiteral("mnuEditMCAD%1").arg(i));
    connect(mnuEditMCAD[i], &QAction::triggered, this, [this, i] { mnuEditMCAD_Click(i); });
  }
  mnuMcadToEcad = mnuEdit->addMenu(QStringLiteral("&MCAD ->"));
  mnuMcadToEcad->setObjectName(QStringLiteral("mnuMcadToEcad"));
  const char* const ecad[6] = {"",           "&AD PCB ASCII", "&Expedition PCB",
                               "&P-CAD PCB", "&IDF",          "&CAM"};
  for (int i = 1; i <= 5; ++i) {
    mnuEditEcad[i] =
        MenuItem(mnuMcadToEcad, QString::fromUtf8(ecad[i]), QStringLiteral("mnuEditEcad%1").arg(i));
    connect(mnuEditEcad[i], &QAction::triggered, this, [this, i] { mnuEditECAD_Click(i); });
  }
}

// The colour schemes of the drawing.
void frmMain::BuildColorMenu(QMenuBar* bar) {
  mnuColor = bar->addMenu(QStringLiteral("Цветовая с&хема"));
  mnuColor->setObjectName(QStringLiteral("mnuColor"));
  const char* const schemes[7] = {"",
                                  "&Серый",
                                  "Серый &обратный",
                                  "С&иний",
                                  "Синий о&братный",
                                  "&Фиолетовый",
                                  "Фиолетовый об&ратный"};
  for (int n = 1; n <= 6; ++n) {
    mnuColorItem[n] =
        MenuItem(mnuColor, QString::fromUtf8(schemes[n]), QStringLiteral("mnuColor%1").arg(n));
    mnuColorItem[n]->setCheckable(true);
  }
}

// The move and settings commands on the bar itself, and help.
void frmMain::BuildBarCommandsAndHelp(QMenuBar* bar) {
  mnuMove = bar->addAction(QStringLiteral("&Переместить"));
  mnuMove->setObjectName(QStringLiteral("mnuMove"));
  connect(mnuMove, &QAction::triggered, this, [this] { mnuMove_Click(); });
  mnuSetts = bar->addAction(QStringLiteral("&Настройки"));
  mnuSetts->setObjectName(QStringLiteral("mnuSetts"));
  connect(mnuSetts, &QAction::triggered, this, [this] { mnuSetts_Click(); });

  mnuHelp = bar->addMenu(QStringLiteral("&?"));
  mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
  mnuHelpManu = MenuItem(mnuHelp, QStringLiteral("&Руководство пользователя"), "mnuHelpManu",
                         QKeySequence("F1"));
  mnuSepa = MenuSeparator(mnuHelp, "mnuSepa");
  mnuHelpAbout =
      MenuItem(mnuHelp, QStringLiteral("О &программе..."), "mnuHelpAbout", QKeySequence("Ctrl+A"));
  connect(mnuHelpManu, &QAction::triggered, this, [this] { mnuHelpManu_Click(); });
  connect(mnuHelpAbout, &QAction::triggered, this, [this] { mnuHelpAbout_Click(); });
}

void frmMain::BuildToolbar() {
  tbMain = new QToolBar(client);
  tbMain->setObjectName(QStringLiteral("tbMain"));
  tbMain->setIconSize(QSize(16, 16));
  tbMain->setMovable(false);
  tbMain->setFloatable(false);
  // Forty-one buttons and eight separators: packed closely, they all fit the window's smallest
  // width (13000 twips) instead of running into the overflow arrow.
  tbMain->layout()->setSpacing(0);
  tbMain->layout()->setContentsMargins(0, 0, 0, 0);
  tbMain->setStyleSheet(
      QStringLiteral("QToolButton { padding: 0px; margin: 0px; }"
                     "QToolBar::separator { width: 5px; }"));
  for (const ToolSpec& t : kTools) {
    ToolButton b;
    b.key = QString::fromUtf8(t.key);
    if (t.kind == 2) {
      tbMain->addSeparator();
      tbButtons.push_back(b);
      continue;
    }
    b.check = t.kind == 1;
    b.action = tbMain->addAction(QString());
    b.action->setObjectName(b.key);
    b.action->setToolTip(QString::fromUtf8(t.tip));
    b.action->setCheckable(b.check);
    const QString key = b.key;
    connect(b.action, &QAction::triggered, this, [this, key] { tbMain_ButtonClick(key); });
    if (b.check) {
      // A check button always shows the image of its state.
      connect(b.action, &QAction::toggled, this,
              [this, key](bool on) { ShowButtonImage(Button(key), key + (on ? '1' : '0')); });
    }
    tbButtons.push_back(b);
  }
  tbMain->setGeometry(0, 0, Px(14055), Px(330));
}

namespace {

// A tab of a tab strip: the key its data holds, its caption and its tool tip.
struct TabDef {
  const char* key;
  const char* caption;
  const char* tip;
};

void AddTabs(QTabBar* bar, const TabDef (&tabs)[4]) {
  for (const TabDef& t : tabs) {
    const int i = bar->addTab(QString::fromUtf8(t.caption));
    bar->setTabData(i, QString::fromUtf8(t.key));
    bar->setTabToolTip(i, QString::fromUtf8(t.tip));
  }
}

}  // namespace

void frmMain::BuildControls() {
  BuildTreeControls();
  BuildAttributePages();
  BuildStatisticsPage();
  BuildBoardPage();
  BuildModelPage();
  BuildPictures();
  BuildComponentList();
  BuildLoadedCounts();
  BuildStatusBar();
}

// The designator search, the model tree and the element tree.
void frmMain::BuildTreeControls() {
  lblFind = new QLabel(QStringLiteral("П&оиск по БПО:"), client);
  lblFind->setObjectName(QStringLiteral("lblFind"));
  MoveTwips(lblFind, QRectF(420, 540, 1215, 195));
  txtFind = new QLineEdit(client);
  txtFind->setObjectName(QStringLiteral("txtFind"));
  MoveTwips(txtFind, QRectF(1680, 520, 2115, 315));
  lblFind->setBuddy(txtFind);
  FitLabelFont(lblFind);
  Image2 = new QLabel(client);
  Image2->setObjectName(QStringLiteral("Image2"));
  MoveTwips(Image2, QRectF(60, 520, 315, 315));
  for (QWidget* w : {static_cast<QWidget*>(lblFind), static_cast<QWidget*>(txtFind),
                     static_cast<QWidget*>(Image2)})
    SetTag(w);

  icbPCB = new QComboBox(client);
  icbPCB->setObjectName(QStringLiteral("icbPCB"));
  MoveTwips(icbPCB, QRectF(60, 900, 3765, 330));
  tvPCB = new QTreeWidget(client);
  tvPCB->setObjectName(QStringLiteral("tvPCB"));
  tvPCB->setHeaderHidden(true);
  // A row wider than the tree (a large board's counts in the groups' captions, a long net name)
  // is shown whole and the tree scrolls sideways, rather than cut short with "…".
  tvPCB->header()->setStretchLastSection(false);
  tvPCB->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  MoveTwips(tvPCB, QRectF(60, 1260, 3765, 4965));
  txtMsgPCB = new QLineEdit(QStringLiteral("Заполнение дерева PCB..."), client);
  txtMsgPCB->setObjectName(QStringLiteral("txtMsgPCB"));
  txtMsgPCB->setReadOnly(true);
  MoveTwips(txtMsgPCB, QRectF(300, 2400, 3285, 315));
}

// The attribute tabs and their four pages.
void frmMain::BuildAttributePages() {
  tbsAttr = new QTabBar(client);
  tbsAttr->setObjectName(QStringLiteral("tbsAttr"));
  const TabDef tabs[] = {{"stat", "С&татистика", "Статистика"},
                         {"pcb", "&ПП", "Плата печатная"},
                         {"attr", "&Атрибуты", "Атрибуты компонента"},
                         {"model", "&Модель", "Модель компонента"}};
  AddTabs(tbsAttr, tabs);
  MoveTwips(tbsAttr, QRectF(60, MainDesign::AttrTop, 3765, 360));

  auto page = [this](const char* name) {
    auto* f = new QFrame(client);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::Box);
    MoveTwips(f, QRectF(120, MainDesign::AttrTop + 360, 3675, 1935));
    return f;
  };
  fraStat = page("fraStat");
  fraPCB = page("fraPCB");
  fraAttr = page("fraAttr");
  fraModel = page("fraModel");
}

// The statistics page: one row per count of the board.
void frmMain::BuildStatisticsPage() {
  lvStat = NewList(fraStat, QStringLiteral("lvStat"));
  lvStat->setColumnCount(3);
  lvStat->setHeaderLabels(
      {QStringLiteral("Parametr"), QStringLiteral("Value"), QStringLiteral("Unit")});
  lvStat->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
  lvStat->setColumnWidth(0, Px(2010));
  lvStat->setColumnWidth(1, Px(720));
  lvStat->setColumnWidth(2, Px(600));
  lvStat->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lvStat->setGeometry(0, 0, Px(3675), Px(1935));
}

// The board page: thickness and density.
void frmMain::BuildBoardPage() {
  txtPlateThick = new QLineEdit(fraPCB);
  txtPlateThick->setObjectName(QStringLiteral("txtPlateThick"));
  txtPlateThick->setGeometry(Px(2280), Px(120), Px(1215), Px(315));
  txtDens = new QLineEdit(fraPCB);
  txtDens->setObjectName(QStringLiteral("txtDens"));
  txtDens->setGeometry(Px(2280), Px(540), Px(1215), Px(315));
  txtPlateThick->setToolTip(QStringLiteral("Толщина печатной платы, мм"));
  txtDens->setToolTip(QStringLiteral("Плотность материала печатной платы, г/см3"));
  auto caption = [this](const char* name, const QString& text, double top, QLineEdit* box) {
    auto* l = new QLabel(text, fraPCB);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(Px(90), Px(top), Px(2160), Px(315));
    l->setBuddy(box);
    return l;
  };
  lblPlateThick = caption("lblPlateThick", QStringLiteral("&Толщина, мм:"), 120, txtPlateThick);
  lblDens = caption("lblDens", QStringLiteral("П&лотность, г/см3:"), 540, txtDens);
  WireEditorBoxes();
}

// The model page: the search criteria beside the preview.
void frmMain::BuildModelPage() {
  // The model page: one caption and one value row per search criterion beside the preview.
  const char* const criteria[4] = {"ModelName:", "Type:", "Graphic Name:", "Part Number:"};
  for (int i = 0; i < 4; ++i) {
    lblFildBy[i] = new QLabel(QString::fromLatin1(criteria[i]), fraModel);
    lblFildBy[i]->setObjectName(QStringLiteral("lblFildBy%1").arg(i));
    lblFildBy[i]->setGeometry(Px(1500), Px(120 + 450 * i), Px(2100), Px(225));
    lblFound[i] = new QLabel(fraModel);
    lblFound[i]->setObjectName(QStringLiteral("lblFound%1").arg(i));
    lblFound[i]->setGeometry(Px(1620), Px(330 + 450 * i), Px(1980), Px(225));
  }
  imgModel = new QLabel(fraModel);
  imgModel->setObjectName(QStringLiteral("imgModel"));
  imgModel->setGeometry(Px(60), Px(120), Px(1335), Px(1335));
  imgModel->setMouseTracking(true);
  imgModel->installEventFilter(this);
  cmdModels = new QPushButton(QStringLiteral("Модели..."), fraModel);
  cmdModels->setObjectName(QStringLiteral("cmdModels"));
  cmdModels->setGeometry(Px(60), Px(1500), Px(1335), Px(375));
  connect(cmdModels, &QPushButton::clicked, this, [this] { cmdModels_Click(); });
}

// The side tabs, the zoom and the two board pictures with their splitters.
void frmMain::BuildPictures() {
  tsLayer = new QTabBar(client);
  tsLayer->setObjectName(QStringLiteral("tsLayer"));
  const TabDef layers[] = {{"Top", "&Top", "Изображение со слоя Top"},
                           {"Bottom", "&Bottom", "Изображение со слоя Bottom"},
                           {"TopBottomVer", "Top && Bottom", "Изображения со слоев Top и Bottom"},
                           {"TopBottomHor", "Top && Bottom", "Изображения со слоев Top и Bottom"}};
  AddTabs(tsLayer, layers);
  tsLayer->setUsesScrollButtons(false);
  tsLayer->setElideMode(Qt::ElideRight);
  MoveTwips(tsLayer, QRectF(4020, 480, 5835, 375));
  SetTag(tsLayer);
  chkSinc = new QCheckBox(QStringLiteral("Синхронно"), client);
  chkSinc->setObjectName(QStringLiteral("chkSinc"));
  MoveTwips(chkSinc, QRectF(10260, 540, 1275, 315));
  SetTag(chkSinc);
  cboZoom = new QComboBox(client);
  cboZoom->setObjectName(QStringLiteral("cboZoom"));
  MoveTwips(cboZoom, QRectF(10260, 540, 1275, 315));

  for (int i = 0; i < 2; ++i) {
    picPCB[i] = new PictureBox(i, client);
    picPCB[i]->setObjectName(QStringLiteral("picPCB%1").arg(i));
    MoveTwips(picPCB[i], QRectF(3900, 915, 4995, 5295));
    SetTag(picPCB[i]);
  }
  imgSplitter = new QFrame(client);
  imgSplitter->setObjectName(QStringLiteral("imgSplitter"));
  imgSplitter->setCursor(Qt::SplitVCursor);
  imgSplitter->installEventFilter(this);
  picSplitter = new QFrame(client);
  picSplitter->setObjectName(QStringLiteral("picSplitter"));
  picSplitter->setFrameShape(QFrame::Panel);
  picSplitter->setAutoFillBackground(true);
  picSplitter->setBackgroundRole(QPalette::Dark);
  picSplitter->hide();
}

// The component list under the pictures.
void frmMain::BuildComponentList() {
  lvComps = NewList(client, QStringLiteral("lvComps"));
  lvComps->setColumnCount(CompCol::Count);
  QTreeWidgetItem* header = lvComps->headerItem();
  for (const ComponentListColumn& column : kComponentListColumns) {
    const int c = column.column;
    header->setText(c, QString::fromUtf8(column.caption));
    header->setData(c, Qt::UserRole, QString::fromUtf8(column.key));
    header->setTextAlignment(c, column.align | Qt::AlignVCenter);
    lvComps->setColumnWidth(c, Px(column.widthTwips));
  }
  connect(lvComps->header(), &QHeaderView::sectionClicked, this,
          [this](int section) { lvComps_ColumnClick(section + 1); });
  MoveTwips(lvComps, QRectF(3900, 6240, 4995, 2295));
  SetTag(lvComps);
}

// The loaded, mounted and unmounted counts.
void frmMain::BuildLoadedCounts() {
  fraLoaded = new QGroupBox(QStringLiteral("Загружено"), client);
  fraLoaded->setObjectName(QStringLiteral("fraLoaded"));
  MoveTwips(fraLoaded, QRectF(8955, 6180, MainDesign::LoadedWidth, 2355));
  SetTag(fraLoaded);
  // Each counter on a line of its own, its caption on the left, the box on the right.
  auto count = [this](const char* name, const char* labelName, const char* caption, double top) {
    auto* l = new QLabel(QString::fromUtf8(caption), fraLoaded);
    l->setObjectName(QString::fromLatin1(labelName));
    l->setGeometry(Px(60), Px(top), Px(2520), Px(300));
    auto* t = new QLineEdit(QStringLiteral("0"), fraLoaded);
    t->setObjectName(QString::fromLatin1(name));
    t->setReadOnly(true);
    t->setAlignment(Qt::AlignRight);
    t->setGeometry(Px(2640), Px(top), Px(MainDesign::LoadedWidth - 2700), Px(300));
    return std::pair{l, t};
  };
  std::tie(lblLoaded, txtLoaded) = count("txtLoaded", "lblLoaded", "Загружено компонентов", 270);
  std::tie(lblMounted, txtMounted) = count("txtMounted", "lblMounted", "Устанавливается", 570);
  std::tie(lblUnmounted, txtUnmounted) =
      count("txtUnmounted", "lblUnmounted", "Не устанавливается", 870);
  // A click tells which components are not mounted.
  lblHelpUnmounted = new QLabel(QStringLiteral("<u>?</u>"), fraLoaded);
  lblHelpUnmounted->setObjectName(QStringLiteral("lblHelpUnmounted"));
  lblHelpUnmounted->setGeometry(Px(2340), Px(870), Px(240), Px(300));
  lblHelpUnmounted->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblHelpUnmounted->setCursor(Qt::PointingHandCursor);
  lblHelpUnmounted->installEventFilter(this);
  lvLoaded = NewList(fraLoaded, QStringLiteral("lvLoaded"));
  // Its four columns share its width (FitColumnsToWidth): none hides behind a scroll bar.
  lvLoaded->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lvLoaded->setGeometry(Px(60), Px(MainDesign::LoadedListTop), Px(MainDesign::LoadedWidth - 120),
                        Px(1125));
}

// The status bar's two panels.
void frmMain::BuildStatusBar() {
  stBar = new QStatusBar(client);
  stBar->setObjectName(QStringLiteral("stBar"));
  stBar->setSizeGripEnabled(false);
  for (int i = 1; i <= 2; ++i) {
    stPanel[i] = new QLabel(stBar);
    stPanel[i]->setObjectName(QStringLiteral("stPanel%1").arg(i));
    stBar->addWidget(stPanel[i], i == 2 ? 1 : 0);
  }
  stPanel[1]->setFixedWidth(Px(MainDesign::PicLeft));
  MoveTwips(stBar, QRectF(0, 8910, 14055, MainDesign::StatusHeight));
}

// ---------------------------------------------------------------------------------------------
// Helpers.

void frmMain::MoveTwips(QWidget* w, const QRectF& r) {
  // A place the window system cannot take (a negative size) is skipped.
  if (r.width() < 0 || r.height() < 0) return;
  w->setGeometry(Px(r.left()), Px(r.top()), Px(r.width()), Px(r.height()));
}

void frmMain::SetWindowRectTwips(double left, double top, double width, double height) {
  mWantedRect = QRectF(left, top, width, height);
  // The frame as the window system gives it (none before the window is framed).
  QSize frame = frameGeometry().size() - geometry().size();
  if (const QWindow* handle = windowHandle()) {
    const QMargins m = handle->frameMargins();
    frame = QSize(m.left() + m.right(), m.top() + m.bottom());
  }
  move(Px(left), Px(top));
  resize(std::max(1, Px(width) - frame.width()), std::max(1, Px(height) - frame.height()));
}

void frmMain::SetStatusText(int panel, const QString& text) { stPanel[panel]->setText(text); }

QAction* frmMain::Button(const QString& key) const {
  for (const ToolButton& b : tbButtons)
    if (b.action && b.key == key) return b.action;
  return nullptr;
}

void frmMain::SetButtonPressed(const QString& key, bool pressed) {
  QAction* a = Button(key);
  if (!a) return;
  QSignalBlocker quiet(a);
  a->setChecked(pressed);
  ShowButtonImage(a, key + (pressed ? '1' : '0'));
}

void frmMain::ShowButtonImage(QAction* button, const QString& image) {
  // One image position serves the normal, the hot and the disabled list.
  QIcon icon;
  icon.addPixmap(ilTbrIco.Image(image), QIcon::Normal);
  icon.addPixmap(hilTbrIco.Image(image), QIcon::Active);
  icon.addPixmap(dilTbrIco.Image(image), QIcon::Disabled);
  button->setIcon(icon);
  button->setProperty("ImageKey", image);
}

QString frmMain::ButtonImage(const QString& key) const {
  QAction* a = Button(key);
  return a ? a->property("ImageKey").toString() : QString();
}

void frmMain::FitViewTabs() {
  // The view tabs take the width their captions and icons need; the check box beside them
  // keeps its design place unless the tabs reach it.
  const int design = Px(5835);
  tsLayer->resize(std::max(design, TabsFitWidth(tsLayer)), tsLayer->height());
  FitWidthToText(chkSinc);
  const int gap = Px(120);
  const int left = std::max(Px(10260), tsLayer->geometry().right() + 1 + gap);
  chkSinc->move(left, chkSinc->y());
}

QString frmMain::LayerTabKey() const {
  return tsLayer->tabData(tsLayer->currentIndex()).toString();
}

// ---------------------------------------------------------------------------------------------
// Start-up.

void frmMain::RestoreWindowRect() {
  // The window where it was left, or centred at its minimum size the first time. A rectangle
  // stored on another screen, or before the screen's size or the desktop's panels changed, is
  // brought within the part of the screen a window may take: moved, and made smaller where it is
  // larger than that part.
  const QString position = GetSetting(QStringLiteral("FormPosition"));
  if (!position.isEmpty()) {
    const QStringList parts = position.split(',');
    if (parts.size() == 4) {
      const QRect stored(qRound(StrToDouble(parts[0])), qRound(StrToDouble(parts[1])),
                         qRound(StrToDouble(parts[2])), qRound(StrToDouble(parts[3])));
      const QRect fitted =
          WindowRectWithin(stored, Platform().screen->AvailableTwips(stored),
                           QSize(qRound(MainDesign::MinWidth), qRound(MainDesign::MinHeight)));
      SetWindowRectTwips(fitted.x(), fitted.y(), fitted.width(), fitted.height());
    }
  } else {
    mSplitterTop = MainDesign::AttrTop;
    const QSize screen = Platform().screen->SizeTwips();
    SetWindowRectTwips((screen.width() - MainDesign::MinWidth) * 0.5,
                       (screen.height() - MainDesign::MinHeight) * 0.5, MainDesign::MinWidth,
                       MainDesign::MinHeight);
  }
}

void frmMain::Form_Load() {
  LoadState& load = Load();
  const SettingsMirror& s = Settings();
  // The load is under way; the library reports back to this window.
  mIsMainLoad = true;
  view_.MainLoading = true;
  Library().McadChosen = [this](int index) { ShowMcadChoice(index); };
  Library().Host = this;
  setWindowTitle(QStringLiteral("Velmora ") + App().AppVersion);
  // The zoom list keeps the zoom factor out of sight.
  cboZoom->move(Px(100000), cboZoom->y());
  CheckColorSchemaMenu();
  EnableCommandsBySource();
  // The toolbar's command buttons show their images (the check buttons follow their state).
  for (const ToolButton& b : tbButtons) {
    if (b.action && !b.check) ShowButtonImage(b.action, b.key);
  }
  // Where the splitter stood last time.
  mSplitterTop =
      StrToDouble(GetSetting(QStringLiteral("SplitterTop"), QString::number(MainDesign::AttrTop)));
  RestoreWindowRect();
  Form_Resize();
  // The board's file box starts empty.
  icbPCB->setEditText(QString());
  // The view tabs with their icons, on the layout chosen last.
  for (int i = 0; i < tsLayer->count(); ++i)
    tsLayer->setTabIcon(i, ilComps.Icon(tsLayer->tabData(i).toString()));
  FitViewTabs();
  {
    QSignalBlocker quiet(tsLayer);
    const int tab = std::clamp(s.GraphicWindowLayout.toInt(), 1, 4) - 1;
    tsLayer->setCurrentIndex(tab);
    if (tab == 0) picPCB[0]->raise();
    if (tab == 1) picPCB[1]->raise();
  }
  // The attribute tabs show icons only.
  for (int i = 0; i < tbsAttr->count(); ++i) {
    tbsAttr->setTabIcon(i, ilComps.Icon(tbsAttr->tabData(i).toString()));
    tbsAttr->setTabText(i, QString());
  }
  // The statistics list, every row at zero.
  lvStat->setFrameShape(QFrame::NoFrame);
  lvStat->setIconSize(QSize(16, 16));
  lvStat->clear();
  for (const StatRow& r : kStatRows) {
    auto* row = new QTreeWidgetItem(lvStat);
    row->setData(0, Qt::UserRole, QString::fromLatin1(r.key));
    row->setIcon(0, ilComps.Icon(QString::fromLatin1(r.key)));
    row->setText(0, QString::fromUtf8(r.caption));
    row->setText(1, QStringLiteral("0"));
    row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    row->setText(2, QString::fromUtf8(r.unit));
  }
  FitColumnsToWidth(lvStat);
  // The tree's images serve the lists' items.
  lvComps->setIconSize(QSize(16, 16));
  lvLoaded->setIconSize(QSize(16, 16));
  QTreeWidgetItem* header = lvComps->headerItem();
  for (const ComponentListColumn& column : kComponentListColumns)
    if (column.icon) header->setIcon(column.column, ilComps.Icon(QString::fromUtf8(column.key)));
  header->setText(CompCol::ModelID, s.AttributeNameModelID);
  header->setText(CompCol::Naim, s.AttributeNameNaim);
  // Moving is offered only for a P-CAD source.
  mnuMove->setVisible(load.SourcePCAD);
  // The statistics page shows first; the other pages and the message wait for a board.
  txtMsgPCB->hide();
  for (QFrame* f : {fraStat, fraPCB, fraAttr, fraModel}) f->setFrameShape(QFrame::NoFrame);
  fraAttr->hide();
  fraModel->hide();
  fraPCB->hide();
  fraStat->show();
  tbsAttr->setCurrentIndex(0);
  txtArea->setText(QStringLiteral("0.00"));
  txtMass->setText(QStringLiteral("0.00"));
  for (const StatRow& r : kStatRows)
    statistics_->SetStat(QString::fromLatin1(r.key), QStringLiteral("0"));
  // The second picture and the components list share the first picture's place.
  picPCB[1]->move(picPCB[0]->pos());
  lvComps->move(picPCB[0]->pos());
  // The popup menus stay out of the menu bar; there is nothing to save yet.
  mnuPopup->menuAction()->setVisible(false);
  mnuNodePopup->menuAction()->setVisible(false);
  mnuFileSave->setEnabled(false);
  SetPatternAndLayerStates();
  // The model-name label's tip names its attribute.
  lblFildBy[0]->setToolTip(s.AttributeNameModelName);
  // The drawings take the chosen colours and font.
  for (PictureBox* pic : picPCB) {
    ImageSurface& surface = pic->Surface();
    surface.SetBackColor(s.GraphicalWindowBackColor);
    surface.SetForeColor(s.GraphicalWindowFontColor);
    FontChoice font = surface.Font();
    if (!s.GraphicalWindowFontName.isEmpty()) font.name = s.GraphicalWindowFontName;
    font.size = s.GraphicalWindowFontSize;
    font.bold = s.GraphicalWindowFontBold;
    font.italic = s.GraphicalWindowFontItalic;
    surface.SetFont(font);
  }
  // The zoom factors offered, 0.05 to 8, starting at 0.9.
  cboZoom->clear();
  for (int k = 1; k <= 19; ++k)
    cboZoom->addItem(FormatNumberLocal(QString::number(0.05 * k, 'g', 10)));
  for (int k = 10; k <= 80; ++k)
    cboZoom->addItem(FormatNumberLocal(QString::number(0.1 * k, 'g', 10)));
  cboZoom->setCurrentIndex(cboZoom->findText(FormatNumberLocal(QStringLiteral("0.9"))));
  // The list keeps the zoom factor of the drawing.
  view_.mZoom = StrToDouble(cboZoom->currentText());
  // The RefDes prefixes the program knows.
  RefDesPrefixes = QString::fromLatin1(kRefDesPrefixes).split(',');
  // The board's controls stay hidden until a board is loaded.
  picSplitter->hide();
  ConrtlosVisible(false);
  SetStatusText(1, QString());
  SetStatusText(2, QString());
  // The window system adds its frame on showing; the rectangle includes it. The frame's size is
  // known once the window is framed: then the rectangle is set again, the frame within it, and
  // the frame kept within the screen.
  WhenFramed(this, [this] {
    SetWindowRectTwips(mWantedRect.x(), mWantedRect.y(), mWantedRect.width(), mWantedRect.height());
    KeepOnScreen(this, QSize(Px(MainDesign::MinWidth), Px(MainDesign::MinHeight)));
    // Where the window now stands: a manager that framed it after its last resize (the frame
    // above the window then, partly off the screen) left that resize's rectangle stored, and a
    // move alone stores nothing.
    StoreWindowRect();
  });
  show();
  SetWindowRectTwips(mWantedRect.x(), mWantedRect.y(), mWantedRect.width(), mWantedRect.height());
  Platform().events->ProcessEvents();
  Library().LoadWindow();
  // The load is over.
  view_.MainLoading = false;
  // The view drawn once with everything set.
  mOpening = true;
  mnuViewRefresh_Click();
  mOpening = false;
  // A system index outside 0..2 leaves the choice as it is.
  bool ok = false;
  const int mcad = Settings().McadIndex.toInt(&ok);
  if (ok && mcad >= 0 && mcad <= 2) Library().McadSelected[mcad] = true;
}

void frmMain::EnableCommandsBySource() {
  const LoadState& load = Load();
  const bool takesMoves = load.SourceAD || load.SourceEPCB || load.SourcePCAD;
  mnuEcadToMcad->setTitle(load.SourceName + QStringLiteral(" -> "));
  mnuEcadToMcad->setEnabled(takesMoves);
  mnuMcadToEcad->setEnabled(takesMoves);
  Button(QStringLiteral("tomcad"))->setEnabled(takesMoves);
  Button(QStringLiteral("toecad"))->setEnabled(takesMoves);
  mnuEditEcad[1]->setEnabled(load.SourceAD);
  mnuEditEcad[2]->setEnabled(load.SourceEPCB);
  mnuEditEcad[3]->setEnabled(load.SourcePCAD);
  mnuEditEcad[4]->setEnabled(false);
  mnuEditEcad[5]->setEnabled(false);
  for (QAction* a : mnuEditMCAD) a->setEnabled(takesMoves);
}

void frmMain::SetPatternAndLayerStates() {
  const LoadState& load = Load();
  const SettingsMirror& s = Settings();
  const bool idf = load.SourceIDF;
  const bool pcad = load.SourcePCAD;
  const bool cam = load.SourceCAM;
  const bool none = !s.PattAssy && !s.PattSilk && !s.PattOut;
  // The menu items also look at the CAM source, the buttons do not.
  mnuViewPattAssy->setEnabled(!idf);
  mnuViewPattAssy->setChecked(!idf && s.PattAssy && !cam);
  mnuViewPattSilk->setEnabled(!idf);
  mnuViewPattSilk->setChecked(!idf && s.PattSilk && !cam);
  mnuViewPattOut->setEnabled(!pcad);
  mnuViewPattOut->setChecked(!pcad && s.PattOut && !cam);
  mnuViewPattContour->setChecked(none);
  mnuViewRefDes->setChecked(s.ShowRefDes);
  mnuViewTexts->setChecked(s.ShowTexts);
  // Each element's menu item and button: enabled where loaded, pressed where shown.
  for (int i = 1; i <= 19; ++i) {
    const bool allowed = load.ElemLoaded[i] || (i <= 14 && idf);
    const bool shown = s.ElemVisible[i] && allowed;
    mnuViewElem[i]->setEnabled(allowed);
    mnuViewElem[i]->setChecked(shown);
    const QString key = Elements().ElemViewKey[i];
    Button(key)->setEnabled(allowed);
    SetButtonPressed(key, shown);
  }
  // The toolbar buttons; nothing to save yet, and the texts button stays off.
  Button(QStringLiteral("save"))->setEnabled(false);
  Button(QStringLiteral("ViewPattAssy"))->setEnabled(!idf);
  SetButtonPressed(QStringLiteral("ViewPattAssy"), !idf && s.PattAssy);
  Button(QStringLiteral("ViewPattSilk"))->setEnabled(!idf);
  SetButtonPressed(QStringLiteral("ViewPattSilk"), !idf && s.PattSilk);
  Button(QStringLiteral("ViewPattOut"))->setEnabled(!pcad);
  SetButtonPressed(QStringLiteral("ViewPattOut"), !pcad && s.PattOut);
  SetButtonPressed(QStringLiteral("ViewPattContour"), none);
  SetButtonPressed(QStringLiteral("ViewRefDes"), s.ShowRefDes);
  SetButtonPressed(QStringLiteral("ViewTexts"), s.ShowTexts);
  Button(QStringLiteral("ViewTexts"))->setEnabled(false);
}

void frmMain::CheckColorSchemaMenu() {
  for (int n = 1; n <= 6; ++n) mnuColorItem[n]->setChecked(n == Settings().ColorSchema);
}

// ---------------------------------------------------------------------------------------------
// Window state.

void frmMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (mIsMainLoad) Form_Resize();
}

void frmMain::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  // Where the window manager placed the window, its frame included, once it shows.
  if (mIsMainLoad && isVisible()) StoreWindowRect();
}

void frmMain::hideEvent(QHideEvent* event) {
  QMainWindow::hideEvent(event);
  if (!event->spontaneous() && mIsMainLoad) mPlaceWhenHidden = geometry();
}

void frmMain::showEvent(QShowEvent* event) {
  // A window manager that puts a window it no longer manages where its frame stood (metacity)
  // leaves the window's own place higher by its title bar while it is hidden, and the window
  // would show there, creeping up job after job: it is put back before it is shown.
  if (!event->spontaneous() && mPlaceWhenHidden.isValid() && geometry() != mPlaceWhenHidden)
    setGeometry(mPlaceWhenHidden);
  if (!event->spontaneous()) mPlaceWhenHidden = QRect();
  QMainWindow::showEvent(event);
}

void frmMain::Form_Resize() {
  double y = mSplitterTop;
  SizeControls(y);
  mSplitterTop = y;
  StoreWindowRect();
}

void frmMain::StoreWindowRect() {
  double left, top, width, height;
  if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) {
    const QSize screen = Platform().screen->SizeTwips();
    width = 0.8 * screen.width();
    height = 0.8 * screen.height();
    left = (screen.width() - width) * 0.5;
    top = (screen.height() - height) * 0.5;
  } else {
    const QRect r = frameGeometry();
    left = Twips(r.x());
    top = Twips(r.y());
    width = Twips(r.width());
    height = Twips(r.height());
  }
  // Whole twips: the text reads back under either decimal sign.
  SaveSetting(QStringLiteral("FormPosition"), QStringLiteral("%1,%2,%3,%4")
                                                  .arg(qRound(left))
                                                  .arg(qRound(top))
                                                  .arg(qRound(width))
                                                  .arg(qRound(height)));
}

void frmMain::SizeControls(double& y) {
  static bool busy = false;
  MainLayoutInput in;
  const QRect outer = frameGeometry();
  in.outerWidth = Twips(outer.width());
  in.outerHeight = Twips(outer.height());
  in.innerWidth = Twips(width());
  in.innerHeight = Twips(height() - (menuBar()->isHidden() ? 0 : menuBar()->sizeHint().height()));
  in.y = y;
  in.mode = LayerTabKey();
  const MainLayout l = ComputeMainLayout(in);
  // The window grows to its minimum first.
  if (!busy && (l.outerWidth != in.outerWidth || l.outerHeight != in.outerHeight)) {
    busy = true;
    resize(width() + Px(l.outerWidth - in.outerWidth),
           height() + Px(l.outerHeight - in.outerHeight));
    busy = false;
  }
  y = l.y;
  const double innerWidth = in.innerWidth + (l.outerWidth - in.outerWidth);
  // The status bar, the toolbar, the tabs, the tree and the pages.
  MoveTwips(stBar, QRectF(0, l.stBarTop, innerWidth, MainDesign::StatusHeight));
  MoveTwips(tbMain, QRectF(0, 0, innerWidth, 330));
  MoveTwips(tbsAttr, QRectF(60, l.tbsAttrTop, 3765, 360));
  MoveTwips(tvPCB, QRectF(60, MainDesign::TreeTop, 3765, l.tvPCBHeight));
  for (QFrame* f : {fraAttr, fraStat, fraModel, fraPCB})
    MoveTwips(f, QRectF(120, l.pagesTop, 3675, 1935));
  // No repainting while the pictures move.
  Platform().events->LockWindowUpdate(this);
  // The pictures, the splitter and the lists.
  MoveTwips(picPCB[0], l.pic0);
  MoveTwips(picPCB[1], l.pic1);
  MoveTwips(imgSplitter, l.splitter);
  mSplitterTop = l.splitter.top();
  MoveTwips(lvComps, l.lvComps);
  MoveTwips(fraLoaded, l.fraLoaded);
  lvLoaded->setGeometry(lvLoaded->x(), lvLoaded->y(), lvLoaded->width(),
                        std::max(0, Px(l.lvLoadedHeight)));
  // A scroll bar that comes or goes with the height takes or gives the columns' room.
  FitColumnsToWidth(lvLoaded);
  // The first status panel lines up with the pictures' left edge.
  stPanel[1]->setFixedWidth(Px(l.panel1Width));
  // Redrawn once in the new size.
  picPCB[0]->update();
  // A node click that turned the side draws once itself, with its highlight.
  if (!mInNodeClick) DrawPCB(0, 0);
  Platform().events->LockWindowUpdate(nullptr);
}

void frmMain::imgSplitter_MouseDown() {
  picSplitter->setGeometry(imgSplitter->geometry());
  mPicSplitterTop = mSplitterTop;
  picSplitter->raise();
  picSplitter->show();
  mSplitterDragging = true;
}

void frmMain::imgSplitter_MouseMove(double y) {
  if (!mSplitterDragging) return;
  const double tbsAttrTop = Twips(tbsAttr->y());
  const double t = mSplitterTop + y;
  const double m = (Twips(picPCB[0]->y()) + tbsAttrTop) * 0.5;
  mPicSplitterTop = t < m ? m : (t <= tbsAttrTop ? t : tbsAttrTop);
  picSplitter->move(picSplitter->x(), Px(mPicSplitterTop));
}

void frmMain::imgSplitter_MouseUp() {
  if (!mSplitterDragging) return;
  SaveSetting(QStringLiteral("SplitterTop"), QString::number(mPicSplitterTop));
  double y = mPicSplitterTop;
  SizeControls(y);
  picSplitter->hide();
  mSplitterDragging = false;
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
  EditorBoxFocused(watched, event);
  if (SelectionEvent(watched, event)) return true;
  if (watched == imgSplitter) {
    if (event->type() == QEvent::MouseButtonPress) imgSplitter_MouseDown();
    if (event->type() == QEvent::MouseMove)
      imgSplitter_MouseMove(Twips(static_cast<QMouseEvent*>(event)->position().y()));
    if (event->type() == QEvent::MouseButtonRelease) imgSplitter_MouseUp();
  } else if (watched == imgModel) {
    if (event->type() == QEvent::MouseMove) imgModel_MouseMove();
    if (event->type() == QEvent::MouseButtonRelease)
      imgModel_MouseUp(static_cast<QMouseEvent*>(event)->button());
  }
  return QMainWindow::eventFilter(watched, event);
}

void frmMain::imgModel_MouseMove() {
  if (!imgModel->toolTip().isEmpty()) Platform().screen->SetHandPointer(imgModel);
}

void frmMain::imgModel_MouseUp(Qt::MouseButton button) {
  if (imgModel->toolTip().isEmpty() || button != Qt::LeftButton) return;
  Platform().shell->OpenDocument(imgModel->toolTip());
}

void frmMain::cmdModels_Click() {
  Library().ShowModal();
  // The button may be hidden.
  if (cmdModels->isVisible()) cmdModels->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Closing.

void frmMain::closeEvent(QCloseEvent* event) {
  if (mLoadRunning) {
    // The load runs inside this window: close once it returns.
    mCloseAfterLoad = true;
    event->ignore();
    return;
  }
  event->accept();
  if (mClosing) return;
  mClosing = true;
  if (Form_QueryUnload()) EndProgramFrom(this);
}

bool frmMain::Form_QueryUnload() {
  // Every step is tried whatever the one before did: a design that does not answer must neither
  // keep the DBX library held nor end the program when the load dialog takes over.
  QString failure;
  const auto step = [&failure](const std::function<void()>& action) {
    try {
      action();
    } catch (const std::exception& e) {
      if (failure.isEmpty()) failure = QString::fromUtf8(e.what());
    } catch (...) {
      if (failure.isEmpty()) failure = QStringLiteral("неизвестная ошибка");
    }
  };
  const QString title = QStringLiteral("Velmora");
  // The question whether to save a live design this program wrote into, when it has changes.
  const auto askToSave = [this, &title](bool modified, const QString& question,
                                        const QString& later) {
    if (!modified || !LiveLink().DesignModified) return;
    if (Platform().messages->Show(question, title, MsgStyle::Question + MsgStyle::YesNo) ==
        MsgAnswer::Yes)
      mnuFileSave_Click();
    else
      Platform().messages->Show(later, title, MsgStyle::Information);
  };
  const QString changed = QStringLiteral("В файле были сделаны изменения.");
  const QString save = QStringLiteral("Сохранить файл?");
  step([] { Library().UnloadWindow(); });
  const LoadState& load = Load();
  ILiveLink& live = LiveLink();
  if (load.SourcePCAD) {
    if (!live.PcadFileName.isEmpty()) {
      step([&] {
        askToSave(live.IsPcadDesignModified(), changed + "\r\n\r\n" + save,
                  QStringLiteral("Вы можете сохранить файл позже."));
      });
      step([&] { live.ReleaseDbx(); });
    }
  } else if (load.SourceEPCB) {
    if (!live.EpcbFileName.isEmpty())
      step([&] {
        askToSave(live.IsExpeditionDesignModified(), changed + "\r\n" + save,
                  QStringLiteral("Вы можете сохранить файл позже"));
      });
  }
  // The program goes on (a reload, a stopped load): the design stays open in its program, and a
  // failure here is passed over.
  if (IsStopProcess() || mReloading) return false;
  // The window closes all the same; the user must learn that a changed design may have gone
  // without the question whether to save it.
  if (!failure.isEmpty()) ReportError(QStringLiteral("Form_QueryUnload"), failure);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Board load.

void frmMain::mnuViewRefresh_Click() {
  // Events let run by a load do not start another one in the same window.
  if (mLoadRunning) return;
  mLoadRunning = true;
  IEventPump& events = *Platform().events;
  events.SetHourglass(true);
  mHourglass = true;
  setWindowTitle(QStringLiteral("Velmora ") + App().AppVersion);
  ConrtlosVisible(false);
  // The statistics tab is selected as a click selects it: its page shows, the others hide.
  tbsAttr->setCurrentIndex(0);
  tbsAttr_Click();
  fraAttr->hide();
  fraModel->hide();
  for (const StatRow& r : kStatRows)
    statistics_->SetStat(QString::fromLatin1(r.key), QStringLiteral("0"));
  SetStatusText(2, QString());
  // Reading the load dialog's switches loads it, unshown, when it is not loaded.
  const frmLoad* dialog = Forms().LoadDialogOrNew();
  const int nFile =
      AltiumFileSlot(dialog->chkFileLoad[0]->isChecked(), dialog->chkFileLoad[1]->isChecked());
  mAltiumSlot = nFile;
  // The builders and readers write their counts into lvStat while this load runs.
  ProgramLoad().statistics = statistics_.get();
  LoadBoard(nFile);
  ProgramLoad().statistics = nullptr;
  mLoadRunning = false;

  if (!IsStopProcess()) {
    SetStatusText(1, QString());
    const LoadState& load = Load();
    QString suffix;
    if (load.SourcePCAD)
      suffix = QStringLiteral("   ") + EcadWin().PcadWindowTitle;
    else if (load.SourceEPCB)
      suffix = QStringLiteral("   ") + EcadWin().ExpeditionWindowTitle;
    else if (load.SourceAD)
      suffix = QStringLiteral("   [") + load.AdFileNames[nFile] + ']';
    else if (load.SourceIDF)
      suffix = QStringLiteral("   [") + load.IdfFiles[0] +
               (load.IdfFiles[2].isEmpty() ? QString() : QStringLiteral(", ") + load.IdfFiles[2]) +
               ']';
    setWindowTitle(windowTitle() + suffix);
    events.SetHourglass(false);
    mHourglass = false;
    ConrtlosVisible(true);
    // The counts of this board may be longer than the zeros the columns were fitted to.
    static_cast<StatRows&>(*statistics_).Flush();
    FitColumnsToWidth(lvStat);
  }
  // A load stopped in this window's own refresh (the design gone from its program, a read that
  // failed): the window has no board to show and no one else takes over, so the load dialog
  // does; closing it ends the program.
  const bool stoppedHere = !mOpening && IsStopProcess();
  if (stoppedHere) SetStopProcess(false);
  // What the user asked for while the load ran.
  if (mCloseAfterLoad) {
    mCloseAfterLoad = false;
    close();
  } else if (mLoadDialogAfterLoad || stoppedHere) {
    mLoadDialogAfterLoad = false;
    mnuFileLoad_Click();
  }
}

// The window's part of the board load: RunBoardLoad decides the steps and their order, these
// empty, fill and show the controls.
class frmMain::BoardLoadControls : public BoardLoadWindow {
 public:
  BoardLoadControls(frmMain& form, int nFile) : f_(form), nFile_(nFile) {}

  std::array<QString, kElementCount> ReadSettings() override {
    GetSettingReg();
    return Settings().ElemThicknessDefault;
  }
  void ClearTrees() override {
    if (f_.tree_)
      f_.tree_->ClearTree();
    else
      f_.tvPCB->clear();
    f_.icbPCB->clear();
    f_.view_.mClickedNode = nullptr;
    f_.view_.mCompNode = nullptr;
  }
  void ShowThickness(const QString& density, const QString& plateThick) override {
    f_.txtDens->setText(density);
    f_.txtPlateThick->setText(plateThick);
  }
  bool ReadBoard() override { return ReadSourceBoard(nFile_, f_.progress_.get()); }
  void FillTree() override {
    f_.lvComps->hide();
    f_.fraLoaded->hide();
    f_.FillingTree(true);
    f_.CountCheckedElements(QStringLiteral("PCB"));
    f_.txtMsgPCB->hide();
  }
  bool StopAsked() override { return IsStopProcess(); }
  void DrawBoard() override {
    f_.lvComps->show();
    f_.fraLoaded->show();
    f_.DrawPCB(0, 0);
  }

 private:
  frmMain& f_;
  int nFile_;
};

bool frmMain::LoadBoard(int nFile) {
  BoardLoadControls controls(*this, nFile);
  BoardLoad job{Board(),    Load(),       Elements().ElemThickness, Library().ComponentsPcbFolder,
                *progress_, *statistics_, *Platform().events,       this,
                mHourglass};
  return RunBoardLoad(job, controls);
}

// ---------------------------------------------------------------------------------------------
// Commands.

void frmMain::ConrtlosVisible(bool bVisi) {
  for (QWidget* w : client->findChildren<QWidget*>())
    if (w->property("Tag").toString().contains(kUpdateTag)) w->setVisible(bVisi);
  tbMain->setEnabled(bVisi);
}

void frmMain::HandOverJob(int workType) {
  JobWindows& jobs = Jobs();
  // Shown again after the job, the window would give the focus to the first field of its tab
  // order, the height above the board with its text selected: a stray key would replace the
  // height, and the window's own keys (Ctrl+E) would go to the field. The focus goes back where
  // it was (the window may be gone by then: only the guarded control is touched).
  const QPointer<QWidget> focused = focusWidget() ? focusWidget() : tvPCB;
  hide();
  jobs.SetTypeOfWork(workType);
  jobs.SetIndexAD(mAltiumSlot);
  jobs.ShowProgress();
  jobs.ActivateProgress();
  jobs.ProcStart();
  if (focused && focused->isVisible() && focused->isEnabled())
    focused->setFocus(Qt::OtherFocusReason);
}

void frmMain::mnuFileLoad_Click() {
  if (mLoadRunning) {
    mLoadDialogAfterLoad = true;
    return;
  }
  mReloading = true;
  // The closing asks to save a changed live design and releases the DBX library, but does not
  // end the program; the window goes once the event loop comes back to it.
  close();
  deleteLater();
  Openers().ShowLoadDialog();
  mReloading = false;
}

void frmMain::mnuFileExec_Click() {
  JobWindows& jobs = Jobs();
  jobs.ShowExportDialog();
  if (jobs.ExportCancelled) {
    jobs.ExportCancelled = false;
    return;
  }
  HandOverJob(WorkType::CreateUpdateMCAD);
}

void frmMain::mnuFileLoadRefDes_Click(int) { CheckExcelPartsList(lvComps); }

void frmMain::CheckExcelPartsList(QTreeWidget*) { ::CheckExcelPartsList(); }

void frmMain::mnuCompChecked_Click(int index) {
  if (!tree_) return;
  switch (index) {
    case 0:
      CheckFromClipboard(*tree_, false, false);
      break;
    case 1:
      CheckFromClipboard(*tree_, true, false);
      break;
    case 2:
      CompareRefDesWithClipboard(Board().CompsTop, Board().CompsBot);
      break;
    case 3:
      CheckFromClipboard(*tree_, false, true);
      break;
    case 5:
      CheckComponentsWithModels(*tree_);
      break;
    case 8: {
      QString grouped;
      ArrayRefDesFromClipboard(grouped, true,
                               RefDesOfComponents(Board().CompsTop, Board().CompsBot));
      break;
    }
    default:
      break;
  }
}

int frmMain::CheckedComponentsCount(const QString& sLayerKey, QString& sStrRefDes) {
  if (!tree_) {
    sStrRefDes.clear();
    return 0;
  }
  return ::CheckedComponentsCount(*tree_, sLayerKey, sStrRefDes);
}

void frmMain::mnuFileExportIDF_Click(int index) {
  IEventPump& events = *Platform().events;
  events.SetHourglass(true);
  events.ProcessEvents();
  ExportIdf(index);
  events.SetHourglass(false);
}

void frmMain::mnuFileSave_Click() {
  const LoadState& load = Load();
  bool enabled = false;
  if (load.SourcePCAD)
    enabled = !LiveLink().PcFileIsSaved();
  else if (load.SourceEPCB)
    enabled = !LiveLink().EpFileIsSaved();
  else if (load.SourceAD || load.SourceIDF)
    return;
  mnuFileSave->setEnabled(enabled);
  Button(QStringLiteral("save"))->setEnabled(enabled);
}

void frmMain::EnableSave() {
  mnuFileSave->setEnabled(true);
  if (QAction* save = Button(QStringLiteral("save"))) save->setEnabled(true);
}

void frmMain::mnuFileExit_Click() { close(); }

void frmMain::mnuMove_Click() {
  Openers().ShowMove();
  hide();
}

void frmMain::mnuModelsOpen_Click() { cmdModels_Click(); }

void frmMain::mnuModelsRefresh_Click() { Library().cmdLibrUpdate_Click(); }

void frmMain::mnuSetts_Click() { Openers().ShowSettings(true); }

void frmMain::mnuHelpManu_Click() { OpenUserManual(); }

void frmMain::mnuHelpAbout_Click() { Openers().ShowAbout(); }

void frmMain::mnuEditMCAD_Click(int iMCAD) {
  // Setting the library's option raises the same handler as clicking it.
  Library().optMCAD_Click(iMCAD);
  mnuViewRefresh_Click();
  HandOverJob(WorkType::ModifyMCAD);
}

void frmMain::mnuEditECAD_Click(int) { HandOverJob(WorkType::ModifyECAD); }

void frmMain::ShowMcadChoice(int index) {
  if (index < 0 || index > 2) return;
  for (int i = 0; i < 3; ++i) mnuEditMCAD[i]->setEnabled(i == index);
  const QString caption = Elements().McadTemplateFilter[index][6];
  const QString source = Load().SourceName;
  mnuMcadToEcad->setTitle(caption + QStringLiteral(" -> "));
  Button(QStringLiteral("tomcad"))->setToolTip(source + QStringLiteral(" -> ") + caption);
  Button(QStringLiteral("toecad"))->setToolTip(caption + QStringLiteral(" -> ") + source);
}

void frmMain::tbMain_ButtonClick(const QString& key) {
  // What each button runs. A pattern button is one of a radio group: releasing the pressed one
  // presses it again. The load button leaves the cursor to the load dialog.
  enum class Kind { Command, Pattern, LoadDialog };
  struct ToolbarCommand {
    const char* key;
    Kind kind;
    void (*run)(frmMain&);
  };
  static const ToolbarCommand kCommands[] = {
      {"load", Kind::LoadDialog, [](frmMain& f) { f.mnuFileLoad_Click(); }},
      {"ViewPattAssy", Kind::Pattern, [](frmMain& f) { f.mnuViewPattAssy_Click(); }},
      {"ViewPattSilk", Kind::Pattern, [](frmMain& f) { f.mnuViewPattSilk_Click(); }},
      {"ViewPattContour", Kind::Pattern, [](frmMain& f) { f.mnuViewPattContour_Click(); }},
      {"ViewPattOut", Kind::Pattern, [](frmMain& f) { f.mnuViewPattOut_Click(); }},
      {"exec", Kind::Command, [](frmMain& f) { f.mnuFileExec_Click(); }},
      {"save", Kind::Command, [](frmMain& f) { f.mnuFileSave_Click(); }},
      {"refresh", Kind::Command, [](frmMain& f) { f.mnuViewRefresh_Click(); }},
      {"models", Kind::Command, [](frmMain& f) { f.mnuModelsOpen_Click(); }},
      {"tomcad", Kind::Command,
       [](frmMain& f) { f.mnuEditMCAD_Click(Settings().McadIndex.toInt()); }},
      {"toecad", Kind::Command, [](frmMain& f) { f.TransferToEcad(); }},
      {"ViewRefDes", Kind::Command, [](frmMain& f) { f.mnuViewRefDes_Click(); }},
      {"ViewTexts", Kind::Command, [](frmMain& f) { f.mnuViewTexts_Click(); }},
      {"setts", Kind::Command, [](frmMain& f) { f.mnuSetts_Click(); }},
      {"help", Kind::Command, [](frmMain& f) { f.mnuHelpAbout_Click(); }},
  };
  try {
    for (int i = 1; i <= 19; ++i) {
      if (Elements().ElemViewKey[i] == key) {
        mnuViewElem_Click(i);
        return;
      }
    }
    for (const ToolbarCommand& command : kCommands) {
      if (key != QLatin1String(command.key)) continue;
      if (command.kind == Kind::Pattern && !Button(key)->isChecked()) {
        SetButtonPressed(key, true);
        return;
      }
      command.run(*this);
      if (command.kind == Kind::LoadDialog) return;
      break;
    }
    Platform().events->SetHourglass(false);
  } catch (const std::exception& e) {
    // A command that failed half-way is said so, and the busy cursor goes.
    Platform().events->SetHourglass(false);
    ReportError(QStringLiteral("tbMain_ButtonClick"), e);
  } catch (...) {
    Platform().events->SetHourglass(false);
    ReportError(QStringLiteral("tbMain_ButtonClick"), QStringLiteral("неизвестная ошибка"));
  }
}

void frmMain::TransferToEcad() {
  const LoadState& load = Load();
  if (load.SourceAD)
    mnuEditECAD_Click(1);
  else if (load.SourceEPCB)
    mnuEditECAD_Click(2);
  else if (load.SourcePCAD)
    mnuEditECAD_Click(3);
  else
    MsgExclamation(QStringLiteral("Переразмещение в разработке"));
}

void frmMain::ColumnClick(QTreeWidget* lv, int i) {
  const bool wasAscending =
      lv->property("SortOrder").toInt() == static_cast<int>(Qt::AscendingOrder);
  const Qt::SortOrder order = wasAscending ? Qt::DescendingOrder : Qt::AscendingOrder;
  lv->setProperty("SortOrder", static_cast<int>(order));
  lv->setProperty("SortKey", i);
  lv->sortItems(i, order);
}

void frmMain::TextBoxGotFocus(QLineEdit* tbx) { tbx->setSelection(0, tbx->text().size()); }

void frmMain::TextBoxFormatedText(QLineEdit* oTextBox, const QString& sFormat) {
  const int caret = oTextBox->cursorPosition();
  oTextBox->setText(FormatNumberLocal(oTextBox->text(), sFormat));
  oTextBox->setCursorPosition(caret);
}

void frmMain::SetPictureBackColor(int color) {
  for (PictureBox* pic : picPCB) pic->Surface().SetBackColor(color);
}

void frmMain::SetPictureFont(const BoardFont& font) {
  for (PictureBox* pic : picPCB) {
    ImageSurface& surface = pic->Surface();
    surface.SetForeColor(font.color);
    surface.SetFont(FontChoice{font.name, font.size, font.bold, font.italic});
  }
}

void frmMain::SetCompsColumnHeader(const QString& key, const QString& text) {
  QTreeWidgetItem* header = lvComps->headerItem();
  for (int c = 0; c < lvComps->columnCount(); ++c)
    if (header->data(c, Qt::UserRole).toString() == key) header->setText(c, text);
}

void frmMain::SetMainFindByEnabled(int criterion, bool enabled) {
  if (criterion >= 0 && criterion < 4) lblFildBy[criterion]->setEnabled(enabled);
}

void frmMain::SetMainFindByToolTip(const QString& text) { lblFildBy[0]->setToolTip(text); }
