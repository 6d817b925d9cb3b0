#include "ui/main/frm_load.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "ecad/altium/ad_reader.h"
#include "ecad/live/live_link.h"
#include "ecad/load/load_choice.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/ecad_windows.h"
#include "shell/elements.h"
#include "shell/files.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "ui/main/load_openers.h"
#include "ui/shell/combo_box_change.h"
#include "ui/shell/combo_drop.h"
#include "ui/shell/control_helpers.h"
#include "ui/shell/program_end.h"
#include "ui/shell/window_on_screen.h"

namespace {

// 8760 twips at 15 twips a pixel.
constexpr int kDialogWidth = 584;

// A list that reports its drop-down before the list opens.
class DropDownCombo : public QComboBox {
 public:
  using QComboBox::QComboBox;
  std::function<void()> onDropDown;
  void showPopup() override {
    if (onDropDown) onDropDown();
    QComboBox::showPopup();
  }
};

// A switch that the user turns on or off; only the program makes it grey, and a click on a
// grey switch turns it on.
class SwitchBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  void nextCheckState() override {
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
};

struct TabSpec {
  const char* caption;
  const char* key;
  const char* toolTip;
};

// Tabs 1..5; the index of a tab is its source kind.
const TabSpec kTabs[] = {
    {"&AD", "ad", "Altium Designer PCB ASCII"},
    {"&EPCB", "epcb", "Expedition PCB"},
    {"&P-CAD", "pcad", "P-CAD PCB"},
    {"&IDF 3.0", "idf", "IDF 3.0"},
    {"", "cam", ""},
};

// Texts shown by a file-name label whose file does not exist, by slot.
const char* const kFileNameDefault[6] = {"", "AD PCB File Name", "Expedition PCB File Name",
                                         "", "Board File Name",  "Library File Name"};

const QString kAltiumFilter = QStringLiteral("Altium Designer PCB ASCII files (*.PcbDoc)|*.PcbDoc");
const QString kAltiumTitle = QStringLiteral("Выбор Altium Designer PCB ASCII файла");
const QString kIdfFilter =
    QStringLiteral("IDF Board files (*.emn;*.brd;*.bdf;*.idb;*.idf)|*.emn;*.brd;*.bdf;*.idb;*.idf");
const QString kIdfTitle = QStringLiteral("Выбор IDF файла");
const QString kExpeditionUnavailable = QStringLiteral("Файл Expedition PCB не доступен.");

struct ElemRow {
  const char* caption;
  const char* toolTip;
  int top;
  int bottom;  // 0: none
};

// Row labels 1..11 of the element grid with the switches of their top and bottom layers.
const ElemRow kElemRows[12] = {
    {"", "", 0, 0},
    {"КПК", "Контактные площадки компонентов", 1, 2},
    {"КППО", "Контактные площадки перех. отв.", 3, 4},
    {"Провод ники", "Печатные проводники и текст", 5, 6},
    {"Заливка", "Заливка", 7, 8},
    {"Поли- гоны ", "Полигоны", 9, 10},
    {"Маски", "Маски-полигоны", 11, 12},
    {"&Silk", "Маркировка и текст", 13, 14},
    {"Компо- ненты ", "Компоненты", 15, 16},
    {"&Вывод. отв.", "Отверстия в контактных площадках компонентов", 17, 0},
    {"&Перех. отв.", "Переходные отверстия", 18, 0},
    {" &Монт. отв.", "Монтажные и технологические отверстия", 19, 0},
};

bool IsAltiumSlot(int slot) { return slot == 0 || slot == 1; }

// A row caption broken inside a word ("Провод ники", "Поли- гоны "): a blank after a letter or a
// hyphen and before a letter. A blank after a full stop ("&Вывод. отв.") parts two words.
bool BreaksInsideAWord(const QString& caption) {
  static const QRegularExpression kBreak(QStringLiteral("[\\p{L}-] \\p{L}"));
  return caption.contains(kBreak);
}

// Such a caption is shown on its two lines: the label wraps at its blank, being only as wide as
// its wider part.
void WrapAtTheBreak(QLabel* label) {
  const QFontMetrics metrics(label->font());
  int widest = 0;
  for (const QString& part : label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
    widest = std::max(widest, metrics.horizontalAdvance(part));
  label->setWordWrap(true);
  const QMargins m = label->contentsMargins();
  label->setFixedWidth(widest + m.left() + m.right() + 2 * label->margin() + 2);
  label->setMinimumHeight(2 * metrics.lineSpacing() + m.top() + m.bottom());
}

// The frame that holds a slot's path list.
int FrameOfSlot(int slot) { return slot == 4 ? 4 : 1; }

}  // namespace

// As high as what it holds needs, when there is room for that; as low as a few lines, when the
// screen is lower than the dialog would be: the rest then scrolls.
class frmLoad::FittingScrollArea : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;
  QSize sizeHint() const override {
    const QWidget* inner = widget();
    if (!inner) return QScrollArea::sizeHint();
    const int frame = 2 * frameWidth();
    const int width = std::max(viewport()->width(), inner->minimumSizeHint().width());
    const int height =
        inner->hasHeightForWidth() ? inner->heightForWidth(width) : inner->sizeHint().height();
    return QSize(inner->sizeHint().width() + frame, height + frame);
  }
  QSize minimumSizeHint() const override {
    const QWidget* inner = widget();
    const int frame = 2 * frameWidth();
    const int width = (inner ? inner->minimumSizeHint().width() : 0) + frame +
                      verticalScrollBar()->sizeHint().width();
    return QSize(width, 4 * fontMetrics().height() + frame);
  }
};

frmLoad::frmLoad(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmLoad"));
  setWindowTitle(QStringLiteral("Загрузить"));
  setModal(false);
  auto* root = new QVBoxLayout(this);

  lblECAD = new QLabel(QStringLiteral("ECAD"), this);
  lblECAD->setToolTip(QStringLiteral("Выбор ECAD программы"));
  root->addWidget(lblECAD);

  tsLoad = new QTabBar(this);
  for (const TabSpec& t : kTabs) {
    const int i = tsLoad->addTab(QString::fromUtf8(t.caption));
    tsLoad->setTabData(i, QString::fromUtf8(t.key));
    tsLoad->setTabToolTip(i, QString::fromUtf8(t.toolTip));
  }
  root->addWidget(tsLoad);

  QVBoxLayout* bodyLayout = BuildScrollingBody(root);
  QWidget* body = scrBody->widget();

  fraStack = new QStackedWidget(body);
  fraStack->addWidget(new QWidget(fraStack));  // index 0: no source
  for (int k = 1; k <= 5; ++k) {
    fraLoad[k] = new QGroupBox(fraStack);
    fraLoad[k]->setFlat(true);
    fraLoad[k]->setObjectName(QStringLiteral("fraLoad%1").arg(k));
    new QVBoxLayout(fraLoad[k]);
    fraStack->addWidget(fraLoad[k]);
  }
  bodyLayout->addWidget(fraStack, 1);

  BuildAltiumSlot(0, fraLoad[1]);
  BuildAltiumSlot(1, fraLoad[1]);

  // Expedition: the path of the running design.
  auto* epRow = new QHBoxLayout();
  lblFileType[2] = new QLabel(QStringLiteral("Expedition PCB File:"), fraLoad[2]);
  lblFileName[2] = new QLabel(fraLoad[2]);
  epRow->addWidget(lblFileType[2]);
  epRow->addWidget(lblFileName[2], 1);
  static_cast<QVBoxLayout*>(fraLoad[2]->layout())->addLayout(epRow);
  lblPathEP = new QLabel(fraLoad[2]);
  lblPathEP->setWordWrap(true);
  fraLoad[2]->layout()->addWidget(lblPathEP);

  auto* lblFiles = new QLabel(QStringLiteral("&Выберите файл из числа доступных:"), fraLoad[3]);
  fraLoad[3]->layout()->addWidget(lblFiles);
  lstFiles = new QListWidget(fraLoad[3]);
  lblFiles->setBuddy(lstFiles);  // the "&" marks the list's access key
  fraLoad[3]->layout()->addWidget(lstFiles);
  chkMoveOnly =
      new QCheckBox(QStringLiteral("&Перемещение подсвеченных компонентов P-CAD"), fraLoad[3]);
  fraLoad[3]->layout()->addWidget(chkMoveOnly);

  // IDF: the board file slot and the library file found beside it.
  lblFileType[4] = new QLabel(QStringLiteral("Board File:"), fraLoad[4]);
  fraLoad[4]->layout()->addWidget(lblFileType[4]);
  BuildPathRow(4, fraLoad[4]);
  auto* libRow = new QHBoxLayout();
  lblFileType[5] = new QLabel(QStringLiteral("Library File:"), fraLoad[4]);
  lblFileName[5] = new QLabel(fraLoad[4]);
  cmdViewFile[5] = new QPushButton(fraLoad[4]);
  cmdViewFile[5]->setToolTip(QStringLiteral("Просмотреть файл"));
  libRow->addWidget(lblFileType[5]);
  libRow->addWidget(lblFileName[5], 1);
  libRow->addWidget(cmdViewFile[5]);
  static_cast<QVBoxLayout*>(fraLoad[4]->layout())->addLayout(libRow);
  lblFileName_Change(5);

  fraLoad[5]->layout()->addWidget(
      new QLabel(QStringLiteral("Заготовка. В текущей версии не используется."), fraLoad[5]));
  for (int k = 1; k <= 5; ++k) static_cast<QVBoxLayout*>(fraLoad[k]->layout())->addStretch();

  BuildElementGrid();
  bodyLayout->addWidget(fraLoadElem);

  lblWarning =
      new QLabel(QStringLiteral("Внимание! Не забудьте сделать резервную копию файла."), body);
  lblWarning->setToolTip(QStringLiteral("Не забудьте сделать резервную копию файла."));
  bodyLayout->addWidget(lblWarning);

  auto* buttons = new QHBoxLayout();
  cmdLoad = new QPushButton(QStringLiteral("&Загрузить"), this);
  cmdUpdate = new QPushButton(QStringLiteral("О&бновить"), this);
  cmdSetts = new QPushButton(QStringLiteral("&Настройки..."), this);
  cmdCancel = new QPushButton(QStringLiteral("Отмена"), this);
  cmdLoad->setDefault(true);
  for (QPushButton* b : {cmdLoad, cmdUpdate, cmdSetts, cmdCancel}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  root->addLayout(buttons);

  sbLoad = new QStatusBar(this);
  sbLoad->setSizeGripEnabled(false);
  root->addWidget(sbLoad);

  for (int slot : {0, 1, 4, 5}) {
    cmdViewFile[slot]->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    connect(cmdViewFile[slot], &QPushButton::clicked, this,
            [this, slot] { cmdViewFile_Click(slot); });
    SetBackColor(cmdViewFile[slot], kColorButtonFace);
  }
  for (int slot : {0, 1, 4}) {
    auto* combo = static_cast<DropDownCombo*>(cbPath[slot]);
    combo->onDropDown = [this, slot] { cbPath_DropDown(slot); };
    // The user's typing and choosing run the path handling; the program's own changes of the
    // text run it through SetPathText, and filling the list runs nothing.
    connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, slot] { cbPath_Typed(slot); });
    for (QObject* field : {static_cast<QObject*>(combo), static_cast<QObject*>(combo->lineEdit()),
                           static_cast<QObject*>(txtPath[slot])})
      field->installEventFilter(this);
    // Leaving the list: its line says the editing is finished after the list itself has taken a
    // typed path that names one of its entries as a choice (which stores it); a path it does
    // not list is stored here.
    connect(combo->lineEdit(), &QLineEdit::editingFinished, this, [this, slot] {
      if (mPathTyped[slot]) StorePathHistory(slot);
    });
    // After the list has finished its own handling: it reports a choice also when a line it
    // lists loses the focus, and goes on reading its entries after the report, while the
    // handling refills them.
    connect(
        combo, &QComboBox::activated, this, [this, slot] { cbPath_Click(slot); },
        Qt::QueuedConnection);
    connect(txtPath[slot], &QLineEdit::textChanged, this, [this, slot] { txtPath_Change(slot); });
    connect(cmdPath[slot], &QPushButton::clicked, this, [this, slot] { cmdPath_Click(slot); });
    connect(chkFileLoad[slot], &QCheckBox::stateChanged, this,
            [this, slot] { chkFileLoad_Click(slot); });
    tmrLoad[slot] = new QTimer(this);
    connect(tmrLoad[slot], &QTimer::timeout, this, [this, slot] { tmrLoad_Timer(slot); });
  }
  connect(tsLoad, &QTabBar::currentChanged, this, [this] { tsLoad_Click(); });
  connect(lstFiles, &QListWidget::itemSelectionChanged, this, [this] { lstFiles_Click(); });
  connect(chkMoveOnly, &QCheckBox::stateChanged, this, [this] { chkMoveOnly_Click(); });
  connect(cmdLoad, &QPushButton::clicked, this, &frmLoad::cmdLoad_Click);
  connect(cmdUpdate, &QPushButton::clicked, this, &frmLoad::cmdUpdate_Click);
  connect(cmdSetts, &QPushButton::clicked, this, &frmLoad::cmdSetts_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmLoad::cmdCancel_Click);

  resize(kDialogWidth, 620);
  Form_Load();
}

QVBoxLayout* frmLoad::BuildScrollingBody(QVBoxLayout* root) {
  // The source frames, the element switches and the warning scroll when the screen is lower
  // than they need; the tabs above them and the buttons and the status bar below always show.
  auto* body = new QWidget();
  body->setObjectName(QStringLiteral("fraBody"));
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  scrBody = new FittingScrollArea(this);
  scrBody->setObjectName(QStringLiteral("scrBody"));
  scrBody->setFrameShape(QFrame::NoFrame);
  scrBody->setWidgetResizable(true);
  scrBody->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scrBody->setWidget(body);
  root->addWidget(scrBody, 1);
  return layout;
}

void frmLoad::FitHeight() {
  // Only the shown source frame counts, not the tallest of the five.
  for (int k = 0; k < fraStack->count(); ++k) {
    const QSizePolicy::Policy v =
        k == fraStack->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
    fraStack->widget(k)->setSizePolicy(QSizePolicy::Preferred, v);
  }
  fraStack->updateGeometry();
  scrBody->widget()->layout()->activate();
  scrBody->updateGeometry();
  layout()->activate();
  QLayout* root = layout();
  const int wanted = root->hasHeightForWidth() ? root->totalHeightForWidth(width())
                                               : root->totalSizeHint().height();
  // No higher than the screen lets the dialog be, its frame included: what does not fit then
  // scrolls, and the buttons and the status bar stay on the screen.
  resize(width(), std::min(wanted, AvailableClientSize(this).height()));
  if (isVisible()) KeepOnScreen(this);
}

void frmLoad::ShowConfiguration() {
  // The label says what follows it: the settings the dialog reads and keeps its choices in.
  const QString text = QStringLiteral("Текущая конфигурация: ") +
                       QDir::toNativeSeparators(Platform().settings->Location(App().AppExeName));
  sbLoad->setToolTip(text);
  // The bar draws its message within its margins (a few pixels each side), clipped, not
  // shortened.
  const int room = std::max(0, sbLoad->contentsRect().width() - 16);
  sbLoad->showMessage(sbLoad->fontMetrics().elidedText(text, Qt::ElideMiddle, room));
}

void frmLoad::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  ShowConfiguration();
}

void frmLoad::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Once framed, the dialog is fitted again with its frame, within the screen.
  WhenFramed(this, [this] { FitHeight(); });
}

void frmLoad::BuildPathRow(int slot, QGroupBox* frame) {
  auto* layout = static_cast<QVBoxLayout*>(frame->layout());
  auto* head = new QHBoxLayout();
  chkFileLoad[slot] = new QCheckBox(frame);
  lblFileName[slot] = new QLabel(frame);
  cmdViewFile[slot] = new QPushButton(frame);
  cmdViewFile[slot]->setToolTip(QStringLiteral("Просмотреть файл"));
  head->addWidget(chkFileLoad[slot]);
  head->addWidget(lblFileName[slot], 1);
  head->addWidget(cmdViewFile[slot]);
  layout->addLayout(head);

  auto* row = new QHBoxLayout();
  auto* combo = new DropDownCombo(frame);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setObjectName(QStringLiteral("cbPath%1").arg(slot));
  cbPath[slot] = combo;
  cmdPath[slot] = new QPushButton(QStringLiteral("..."), frame);
  row->addWidget(combo, 1);
  row->addWidget(cmdPath[slot]);
  layout->addLayout(row);
  txtPath[slot] = new QLineEdit(frame);
  layout->addWidget(txtPath[slot]);
  lblFileName_Change(slot);
}

void frmLoad::BuildAltiumSlot(int slot, QGroupBox* frame) {
  BuildPathRow(slot, frame);
  auto* layout = static_cast<QVBoxLayout*>(frame->layout());
  chkLayers[slot] = new QCheckBox(QStringLiteral("Слои для считывания (если необходимо):"), frame);
  layout->addWidget(chkLayers[slot]);
  fraLayers[slot] = new QGroupBox(frame);
  auto* grid = new QGridLayout(fraLayers[slot]);
  const char* captions[3] = {"Board:", "Top Assy:", "Bottom Assy:"};
  std::array<QComboBox**, 3> lists = {&cboBoardLayer[slot], &cboTopAssyLayer[slot],
                                      &cboBotAssyLayer[slot]};
  std::array<QTimer**, 3> timers = {&tmrBoardLayer[slot], &tmrTopAssyLayer[slot],
                                    &tmrBotAssyLayer[slot]};
  for (int i = 0; i < 3; ++i) {
    auto* list = new DropDownCombo(fraLayers[slot]);
    auto* timer = new QTimer(this);
    *lists[i] = list;
    *timers[i] = timer;
    list->onDropDown = [this, list, timer] { LayerList_DropDown(list, timer); };
    // Only the width of a layer list's drop-down is fitted: its timer just stops.
    connect(timer, &QTimer::timeout, timer, &QTimer::stop);
    grid->addWidget(new QLabel(QString::fromLatin1(captions[i]), fraLayers[slot]), 0, i);
    grid->addWidget(list, 1, i);
  }
  fraLayers[slot]->setVisible(false);
  layout->addWidget(fraLayers[slot]);
  connect(cboBoardLayer[slot], &QComboBox::activated, this,
          [this, slot] { cboBoardLayer_Click(slot); });
  connect(cboTopAssyLayer[slot], &QComboBox::activated, this,
          [this, slot] { cboTopAssyLayer_Click(slot); });
  connect(cboBotAssyLayer[slot], &QComboBox::activated, this,
          [this, slot] { cboBotAssyLayer_Click(slot); });
  connect(chkLayers[slot], &QCheckBox::stateChanged, this, [this, slot] { chkLayers_Click(slot); });
}

void frmLoad::BuildElementGrid() {
  fraLoadElem = new QGroupBox(QStringLiteral("&Загрузить:"), this);
  auto* grid = new QGridLayout(fraLoadElem);
  auto box = [this](int i) {
    chkLoad[i] = new SwitchBox(fraLoadElem);
    picElemLoad[i] = new QFrame(fraLoadElem);
    picElemLoad[i]->setFrameShape(QFrame::Box);
    picElemLoad[i]->setFixedSize(12, 12);
    SetBackColor(picElemLoad[i], kColorButtonFace);
  };
  for (int i = 0; i < 20; ++i) box(i);
  chkLoad[0]->setText(QStringLiteral("&О"));
  chkLoad[0]->setToolTip(QStringLiteral("Основание печатной платы"));
  picElemLoad[0]->setToolTip(chkLoad[0]->toolTip());
  SetSwitchValue(chkLoad[0], kSwitchGrey);
  grid->addWidget(chkLoad[0], 0, 0);
  grid->addWidget(picElemLoad[0], 0, 1);
  const char* sides[2][2] = {{"&T", "Top"}, {"&B", "Bottom"}};
  for (int s = 0; s < 2; ++s) {
    chkAllSide[s] = new SwitchBox(QString::fromLatin1(sides[s][0]), fraLoadElem);
    chkAllSide[s]->setToolTip(QString::fromLatin1(sides[s][1]));
    grid->addWidget(chkAllSide[s], 0, 2 + 2 * s);
    connect(chkAllSide[s], &QCheckBox::stateChanged, this, [this, s] { chkAllSide_Click(s); });
  }
  for (int k = 1; k <= 11; ++k) {
    const ElemRow& row = kElemRows[k];
    const QString tip = QString::fromUtf8(row.toolTip);
    lblElem[k] = new QLabel(QString::fromUtf8(row.caption), fraLoadElem);
    lblElem[k]->setToolTip(tip);
    lblElem[k]->setBuddy(chkLoad[row.top]);  // the "&" marks the row's access key
    if (BreaksInsideAWord(lblElem[k]->text())) WrapAtTheBreak(lblElem[k]);
    grid->addWidget(lblElem[k], k, 0, 1, 2);
    if (row.bottom == 0) {
      chkLoad[row.top]->setToolTip(tip);
    } else {
      chkLoad[row.top]->setToolTip(tip + QStringLiteral(" Top"));
      // The bottom component-pad switch's tool tip has a trailing blank.
      chkLoad[row.bottom]->setToolTip(tip + QStringLiteral(" Bottom") +
                                      (row.bottom == 2 ? QStringLiteral(" ") : QString()));
      grid->addWidget(chkLoad[row.bottom], k, 4);
      grid->addWidget(picElemLoad[row.bottom], k, 5);
    }
    grid->addWidget(chkLoad[row.top], k, 2);
    grid->addWidget(picElemLoad[row.top], k, 3);
  }
  grid->setColumnStretch(6, 1);
  for (int i = 0; i < 20; ++i)
    connect(chkLoad[i], &QCheckBox::stateChanged, this, [this, i] { chkLoad_Click(i); });
}

int frmLoad::SwitchValue(const QCheckBox* box) {
  switch (box->checkState()) {
    case Qt::Checked:
      return kSwitchOn;
    case Qt::PartiallyChecked:
      return kSwitchGrey;
    default:
      return kSwitchOff;
  }
}

void frmLoad::SetSwitchValue(QCheckBox* box, int value) {
  box->setCheckState(value == kSwitchOn     ? Qt::Checked
                     : value == kSwitchGrey ? Qt::PartiallyChecked
                                            : Qt::Unchecked);
}

quint32 frmLoad::BackColor(const QWidget* w) { return BackColorOf(w); }

quint32 frmLoad::ForeColor(const QWidget* w) { return ForeColorOf(w); }

void frmLoad::Form_Load() {
  mFormLoading = true;
  mPathKey = {QStringLiteral("LastPathFileAD0"),  QStringLiteral("LastPathFileAD"),
              QStringLiteral("LastPathFileEPCB"), QStringLiteral("LastPathFilePCAD"),
              QStringLiteral("LastPathFileIDF"),  QStringLiteral("LastPathFileCAM")};
  setFixedWidth(kDialogWidth);
  ShowConfiguration();

  // Only at the first opening: a refresh keeps the tab the user is on.
  if (!isVisible()) {
    const int kind = Settings().SourceKind.toInt();
    if (kind >= 1 && kind <= 5) {
      if (SelectedTab() == kind)
        tsLoad_Click();
      else
        tsLoad->setCurrentIndex(kind - 1);
    }
  }

  ChangeElemLoad();

  lblPathEP->setText(ConnectExpedition(false) ? Load().EcadFilePath : kExpeditionUnavailable);
  lblPathEP_Change();

  // With no P-CAD running the table holds one empty row, so the list holds one empty line.
  {
    const QSignalBlocker quiet(lstFiles);
    lstFiles->clear();
    for (const auto& row : EcadWin().EcadWindows) lstFiles->addItem(row[0]);
  }

  const QString app = App().AppExeName;
  for (int slot : {0, 1, 4}) {
    {
      const QSignalBlocker quiet(cbPath[slot]);
      cbPath[slot]->clear();
    }
    txtPath[slot]->setText(QString());
    oComboBoxChange().ComboBoxItemsAdd(cbPath[slot], app, kSettingsSection, mPathKey[slot], true,
                                       false);
    if (cbPath[slot]->count() == 0) {
      mExistingPath[slot].clear();
    } else {
      mExistingPath[slot] = cbPath[slot]->itemText(0);
      {
        const QSignalBlocker quiet(cbPath[slot]);
        cbPath[slot]->setCurrentIndex(0);
      }
      cbPath_Change(slot);
      const QSignalBlocker quiet(chkFileLoad[slot]);
      chkFileLoad[slot]->setChecked(true);
      chkFileLoad_Click(slot);
    }
  }

  for (int slot : {0, 1}) {
    const QString n = QString::number(slot);
    {
      const QSignalBlocker quiet(chkFileLoad[slot]);
      chkFileLoad[slot]->setChecked(
          GetSetting(QStringLiteral("ADFileLoad") + n, QStringLiteral("0")) == u"1");
    }
    chkFileLoad_Click(slot);
    {
      const QSignalBlocker quiet(chkLayers[slot]);
      chkLayers[slot]->setChecked(
          GetSetting(QStringLiteral("ADLayersVisible") + n, QStringLiteral("0")) == u"1");
    }
    chkLayers_Click(slot);
  }

  FitHeight();
  mFormLoading = false;
}

void frmLoad::tsLoad_Click() {
  const int k = SelectedTab();
  fraStack->setCurrentIndex(k >= 1 && k <= 5 ? k : 0);
  chkMoveOnly->setEnabled(k == 3);
  ApplySourceRules(k);
  UpdateLoadCaption();
  FitHeight();
  Platform().events->ProcessEvents();
  if (mFormLoading) return;
  Settings().SourceKind = QString::number(k);
  SaveSetting(QStringLiteral("LastLoadECAD"), Settings().SourceKind);
  cmdUpdate_Click();
}

void frmLoad::SetPathText(int slot, const QString& text) {
  {
    const QSignalBlocker quiet(cbPath[slot]);
    cbPath[slot]->setEditText(text);
  }
  cbPath_Change(slot);
}

void frmLoad::FillLayerLists(int slot) {
  const std::array<QComboBox*, 3> lists = {cboBoardLayer[slot], cboTopAssyLayer[slot],
                                           cboBotAssyLayer[slot]};
  // Only a file that exists is read: a path being typed names none until it is complete,
  // and the reader would report each step of it. The reader gets the file's on-disk path,
  // whatever separators and letter case were typed; the slot keeps the typed path.
  LoadState& load = Load();
  QStringList names;
  QString onDisk = load.AdFilePaths[slot], name;
  if (FileExists(onDisk, name)) {
    const QString typed = load.AdFilePaths[slot];
    load.AdFilePaths[slot] = onDisk;
    names = ReadADLayers(slot);
    load.AdFilePaths[slot] = typed;
  }
  const QString n = QString::number(slot);
  load.ADBoardLayer[slot] = GetSetting(QStringLiteral("ADBoardLayer") + n);
  load.ADTopAssyLayer[slot] = GetSetting(QStringLiteral("ADTopAssyLayer") + n);
  load.ADBotAssyLayer[slot] = GetSetting(QStringLiteral("ADBotAssyLayer") + n);
  const std::array<QString, 3> stored = {load.ADBoardLayer[slot], load.ADTopAssyLayer[slot],
                                         load.ADBotAssyLayer[slot]};
  for (int i = 0; i < 3; ++i) {
    const QSignalBlocker quiet(lists[i]);
    lists[i]->clear();
    lists[i]->addItem(QString());
    for (const QString& name : names)
      if (!name.isEmpty()) lists[i]->addItem(name);
    lists[i]->setCurrentIndex(
        lists[i]->findText(stored[i], Qt::MatchFixedString | Qt::MatchCaseSensitive));
  }
}

void frmLoad::cbPath_Change(int slot) {
  try {
    QString p = cbPath[slot]->currentText();
    LoadState& load = Load();
    if (IsAltiumSlot(slot)) {
      load.AdFilePaths[slot] = p;
      load.EcadFilePath = p;
      Platform().events->LockWindowUpdate(fraLayers[slot]);
      try {
        FillLayerLists(slot);
      } catch (const std::exception&) {
        // A layer list that cannot be filled stays as it is.
      }
      Platform().events->LockWindowUpdate(nullptr);
    }
    if (slot == 4) load.IdfFiles[1] = p;
    mSyncingPath = true;
    txtPath[slot]->setText(p);
    mSyncingPath = false;
    QString name;
    if (!p.isEmpty())
      SetForeColor(txtPath[slot], FileExists(p, name) ? kColorWindowText : kColorRed);
    mExistingPath[slot] = name.isEmpty() ? QString() : p;
    lblFileName[slot]->setProperty("Tag", p);
    lblFileName[slot]->setText(name);
    lblFileName[slot]->setToolTip(p);
    lblFileName_Change(slot);
    if (slot == 4) {
      FindIdfLibraryFile();
      lblFileName[5]->setProperty("Tag", load.IdfFiles[3]);
      lblFileName[5]->setText(load.IdfFiles[2]);
      lblFileName_Change(5);
    }
    if (!mFormLoading) {
      if (mTyping)
        mPathTyped[slot] = true;
      else
        StorePathHistory(slot);
    }
  } catch (const std::exception&) {
    mSyncingPath = false;
    SetForeColor(cbPath[slot], kColorRed);
  }
}

void frmLoad::StorePathHistory(int slot) {
  mPathTyped[slot] = false;
  // The newest entry taken again changes nothing: no list to refill, nothing to write.
  if (!mExistingPath[slot].isEmpty() && cbPath[slot]->count() > 0 &&
      cbPath[slot]->itemText(0).compare(mExistingPath[slot], Qt::CaseInsensitive) == 0)
    return;
  try {
    oComboBoxChange().ComboBoxTextChange(cbPath[slot], mExistingPath[slot], mFormLoading,
                                         App().AppExeName, kSettingsSection, mPathKey[slot], true,
                                         false, false);
  } catch (const std::exception&) {
    SetForeColor(cbPath[slot], kColorRed);
  }
}

void frmLoad::cbPath_Typed(int slot) {
  mTyping = true;
  cbPath_Change(slot);
  mTyping = false;
}

void frmLoad::ConfirmPath(int slot) { cbPath_Change(slot); }

void frmLoad::StoreTypedPaths() {
  for (int slot : {0, 1, 4})
    if (mPathTyped[slot]) StorePathHistory(slot);
}

bool frmLoad::eventFilter(QObject* watched, QEvent* event) {
  for (int slot : {0, 1, 4}) {
    if (watched != cbPath[slot] && watched != cbPath[slot]->lineEdit() && watched != txtPath[slot])
      continue;
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Not the default button: the path is confirmed, the load waits for its button.
        ConfirmPath(slot);
        return true;
      }
    } else if (watched == txtPath[slot] && event->type() == QEvent::FocusOut) {
      // (The list's own leaving is its line's editingFinished, see the constructor.)
      if (mPathTyped[slot]) StorePathHistory(slot);
    }
    break;
  }
  return QDialog::eventFilter(watched, event);
}

void frmLoad::cbPath_Click(int slot) {
  cbPath_Change(slot);
  cmdLoad->setFocus();
}

void frmLoad::txtPath_Change(int slot) {
  txtPath[slot]->setToolTip(txtPath[slot]->text());
  if (mSyncingPath) return;
  // A text the user typed (the program's own setText clears the mark).
  mTyping = txtPath[slot]->isModified();
  SetPathText(slot, txtPath[slot]->text());
  mTyping = false;
  cbPath[slot]->setToolTip(mExistingPath[slot]);
}

void frmLoad::cboBoardLayer_Click(int slot) {
  Load().ADBoardLayer[slot] = cboBoardLayer[slot]->currentText();
  cboBoardLayer[slot]->setToolTip(Load().ADBoardLayer[slot]);
  SaveSetting(QStringLiteral("ADBoardLayer%1").arg(slot), Load().ADBoardLayer[slot]);
}

void frmLoad::cboTopAssyLayer_Click(int slot) {
  Load().ADTopAssyLayer[slot] = cboTopAssyLayer[slot]->currentText();
  cboTopAssyLayer[slot]->setToolTip(Load().ADTopAssyLayer[slot]);
  SaveSetting(QStringLiteral("ADTopAssyLayer%1").arg(slot), Load().ADTopAssyLayer[slot]);
}

void frmLoad::cboBotAssyLayer_Click(int slot) {
  Load().ADBotAssyLayer[slot] = cboBotAssyLayer[slot]->currentText();
  cboBotAssyLayer[slot]->setToolTip(Load().ADBotAssyLayer[slot]);
  SaveSetting(QStringLiteral("ADBotAssyLayer%1").arg(slot), Load().ADBotAssyLayer[slot]);
}

void frmLoad::cmdPath_Click(int slot) {
  const bool idf = slot == 4;
  QString preset = cbPath[slot]->currentText();
  if (!FileExists(preset)) preset.clear();
  QString chosen = Platform().dialogs->OpenFile(idf ? kIdfTitle : kAltiumTitle,
                                                idf ? kIdfFilter : kAltiumFilter, preset, this);
  // A cancelled dialog gives back the preset file.
  if (chosen.isEmpty()) chosen = preset;
  if (!chosen.isEmpty()) {
    {
      const QSignalBlocker quiet(cbPath[slot]);
      cbPath[slot]->clear();
    }
    SetPathText(slot, chosen);
  }
  cmdLoad->setFocus();
}

void frmLoad::lblFileName_Change(int slot) {
  QLabel* label = lblFileName[slot];
  if (label->text().isEmpty()) {
    label->setText(QString::fromLatin1(kFileNameDefault[slot]));
    label->setToolTip(label->text());
  } else {
    label->setToolTip(label->property("Tag").toString());
  }
}

void frmLoad::lblPathEP_Change() {
  lblPathEP->setToolTip(lblPathEP->text());
  QString path = lblPathEP->text(), name;
  FileExists(path, name);
  lblFileName[2]->setProperty("Tag", lblPathEP->text());
  lblFileName[2]->setText(name);
  lblFileName_Change(2);
}

void frmLoad::cmdViewFile_Click(int slot) {
  // The tool tip is the full path; a label without a file shows its default text there.
  const QString path = lblFileName[slot]->toolTip();
  if (!path.isEmpty() && FileExists(path)) Platform().shell->OpenInTextEditor(path);
}

void frmLoad::chkFileLoad_Click(int slot) {
  UpdateLoadCaption();
  const bool ticked = chkFileLoad[slot]->isChecked();
  const quint32 face = ticked ? kColorInfoBackground : kColorButtonFace;
  SetBackColor(chkFileLoad[slot], face);
  SetBackColor(cmdPath[slot], face);
  SetBackColor(cmdViewFile[slot], face);
  SetBackColor(txtPath[slot], ticked ? kColorInfoBackground : kColorWindowBackground);
  QLabel* label = lblFileName[slot];
  QFont font = label->font();
  font.setBold(ticked);
  label->setFont(font);
  SetForeColor(label, ticked ? kColorPurple : kColorWindowText);
  SetBackColor(label, face);
  if (!IsAltiumSlot(slot)) return;
  SetBackColor(chkLayers[slot],
               ticked && chkLayers[slot]->isChecked() ? kColorInfoBackground : kColorButtonFace);
  SetBackColor(fraLayers[slot], face);
  for (QComboBox* list : {cboBoardLayer[slot], cboTopAssyLayer[slot], cboBotAssyLayer[slot]})
    SetBackColor(list, ticked ? kColorInfoBackground : kColorWindowBackground);
  if (!mFormLoading)
    SaveSetting(QStringLiteral("ADFileLoad%1").arg(slot),
                ticked ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmLoad::chkLayers_Click(int slot) {
  const bool ticked = chkLayers[slot]->isChecked();
  fraLayers[slot]->setVisible(ticked);
  FitHeight();
  SetBackColor(chkLayers[slot],
               ticked && chkFileLoad[slot]->isChecked() ? kColorInfoBackground : kColorButtonFace);
  if (!mFormLoading)
    SaveSetting(QStringLiteral("ADLayersVisible%1").arg(slot),
                ticked ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmLoad::UpdateLoadCaption() {
  const bool compare =
      SelectedTab() == 1 && chkFileLoad[0]->isChecked() && chkFileLoad[1]->isChecked();
  cmdLoad->setText(compare ? QStringLiteral("&С р а в н и т ь") : QStringLiteral("&Загрузить"));
}

void frmLoad::lstFiles_Click() { ChoosePcadWindow(); }

bool frmLoad::ChoosePcadWindow() {
  const int row = lstFiles->currentRow();
  if (row < 0 || lstFiles->selectedItems().isEmpty()) return true;
  try {
    LoadState& load = Load();
    load.SetSourceKind(QString());
    if (Settings().SourceKind != u"3") return true;
    EcadWin().PcadWindowTitle.clear();
    const QString line = lstFiles->item(row)->text();
    if (line.isEmpty()) {
      MsgExclamation(QStringLiteral("Программа ECAD недоступна"));
      return false;
    }
    // Once when the dialog has the focus, once at once: P-CAD may come up behind it.
    for (int i = 0; i < 2; ++i)
      if (!Platform().windows->BringToFront(line))
        throw std::runtime_error(QStringLiteral("Окно \"%1\" не найдено").arg(line).toStdString());
    const auto& windows = EcadWin().EcadWindows;
    const QString title = row < windows.size() ? windows[row][0] : QString();
    if (!title.startsWith(QStringLiteral("P-CAD"), Qt::CaseInsensitive)) {
      cmdLoad->setFocus();
      return true;
    }
    load.SourcePCAD = true;
    chkMoveOnly->setEnabled(true);
    EcadWin().PcadWindowTitle = title;
    // The chosen row's window and its DBX version: with two P-CAD windows the last one found at
    // start-up is not necessarily the one picked.
    EcadWin().PcadWindowHandle = windows[row][3].toInt();
    EcadWin().DbxVersion = windows[row][1].toInt();
    if (InstalDBXDLL() && PcadIsOpen(QString())) cmdLoad->setFocus();
    return true;
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("lstFiles_Click"), e);
    cmdUpdate_Click();
    return false;
  }
}

void frmLoad::cmdLoad_Click() {
  StoreTypedPaths();
  LoadState& load = Load();
  for (QString& s : load.AdFilePaths) s.clear();
  for (QString& s : load.AdFileNames) s.clear();
  for (QString& s : load.IdfFiles) s.clear();
  // Only a P-CAD load with the move-only switch opens the move window.
  load.MoveHighlightedOnly = false;
  load.SetSourceKind(Settings().SourceKind);
  const auto notFound = [](const QString& path) {
    MsgExclamation(QStringLiteral("Файл\r") + path + QStringLiteral("\rне найден."));
  };

  if (load.SourceAD) {
    load.SourceName = QStringLiteral("AD");
    if (chkFileLoad[0]->isChecked() && chkFileLoad[1]->isChecked()) {
      load.AdFilePaths[0] = txtPath[0]->text().trimmed();
      load.AdFilePaths[1] = txtPath[1]->text().trimmed();
    } else {
      int slot = 0;
      if (chkFileLoad[0]->isChecked()) {
        slot = 0;
      } else if (chkFileLoad[1]->isChecked()) {
        slot = 1;
      } else {
        MsgExclamation(QStringLiteral("Файл не выбран."));
        return;
      }
      load.AdFilePaths[slot] = txtPath[slot]->text().trimmed();
      if (load.AdFilePaths[slot].isEmpty()) {
        MsgExclamation(QStringLiteral("Файл не задан."));
        return;
      }
      if (!FileExists(load.AdFilePaths[slot], load.AdFileNames[slot])) {
        notFound(load.AdFilePaths[slot]);
        return;
      }
      load.ADBoardLayer[slot] = cboBoardLayer[slot]->currentText();
      load.ADTopAssyLayer[slot] = cboTopAssyLayer[slot]->currentText();
      load.ADBotAssyLayer[slot] = cboBotAssyLayer[slot]->currentText();
      load.EcadFileName = load.AdFileNames[slot];
      FillLayerBodyNames();
    }
  } else if (load.SourceEPCB) {
    if (ConnectExpedition(false))
      FileExists(load.EcadFilePath, load.EcadFileName);
    else
      load.EcadFileName.clear();
    if (load.EcadFileName.isEmpty()) {
      MsgExclamation(kExpeditionUnavailable);
      return;
    }
    load.SourceName = QStringLiteral("Expedition PCB");
    FillLayerBodyNames();
  } else if (load.SourcePCAD) {
    if (lstFiles->selectedItems().isEmpty()) {
      if (lstFiles->count() == 0) return;
      // The first line is chosen; without a running P-CAD (or when its window is gone) the
      // load ends after the message instead of opening an empty main window.
      {
        const QSignalBlocker quiet(lstFiles);
        lstFiles->setCurrentRow(0);
      }
      const bool goOn = ChoosePcadWindow();
      {
        const QSignalBlocker quiet(lstFiles);
        lstFiles->clearSelection();
      }
      if (!goOn) return;
    }
    load.MoveHighlightedOnly = chkMoveOnly->isChecked();
    load.SourceName = QStringLiteral("P-CAD PCB");
    {
      const QSignalBlocker quiet(lstFiles);
      lstFiles->clearSelection();
    }
    FillLayerBodyNames();
  } else if (load.SourceIDF) {
    load.IdfFiles[1] = txtPath[4]->text().trimmed();
    if (load.IdfFiles[1].isEmpty()) {
      MsgExclamation(QStringLiteral("Файл не задан."));
      return;
    }
    if (!FileExists(load.IdfFiles[1], load.IdfFiles[0])) {
      notFound(load.IdfFiles[1]);
      return;
    }
    FindIdfLibraryFile();
    if (load.IdfFiles[3].isEmpty() &&
        MsgExclamation(QStringLiteral("Файл с библиотечными данными не найден.\r\r"
                                      "Загрузить только файл\r") +
                           load.IdfFiles[1] + QStringLiteral("?"),
                       MsgStyle::OkCancel) == MsgAnswer::Cancel)
      return;
    load.EcadFileName = load.IdfFiles[0];
    load.SourceName = QStringLiteral("IDF");
    FillLayerBodyNames();
  } else if (load.SourceCAM) {
    return;
  } else {
    FillLayerBodyNames();
  }
  OpenChosenWindow();
}

void frmLoad::OpenChosenWindow() {
  LoadState& load = Load();
  hide();
  if (load.MoveHighlightedOnly)
    Openers().ShowMove();
  else if (chkFileLoad[0]->isChecked() && chkFileLoad[1]->isChecked() && load.SourceAD)
    Openers().ShowCompare();
  else
    Openers().ShowMain();
  AppState& app = App();
  if (!app.bStopProcess) return;
  const bool again =
      MsgExclamation(QStringLiteral("Показать окно загрузки?"), MsgStyle::YesNo) == MsgAnswer::Yes;
  // The answer goes into the stop flag before the main window unloads: its closing ends the
  // program unless the flag is set.
  app.bStopProcess = again;
  Openers().UnloadMain();
  if (again) show();
  app.bStopProcess = false;
}

void frmLoad::cmdUpdate_Click() {
  // The start-up below fills the path lists from their stored histories.
  StoreTypedPaths();
  Platform().events->SetHourglass(true);
  Main();
  Form_Load();
  Platform().events->SetHourglass(false);
  cmdLoad->setFocus();
}

void frmLoad::cmdSetts_Click() {
  Load().SetSourceKind(QString::number(SelectedTab()));
  Openers().ShowSettings(false);
}

int frmLoad::SelectedTab() const { return tsLoad->currentIndex() + 1; }

void frmLoad::cmdCancel_Click() { Form_QueryUnload(0); }

void frmLoad::reject() { cmdCancel_Click(); }

void frmLoad::Form_QueryUnload(int unloadMode) {
  if (unloadMode != 0 || closing_) return;
  closing_ = true;
  // The dialog opens next time as it was left, the path typed last included.
  StoreTypedPaths();
  hide();
  EndProgramFrom(this);
}

void frmLoad::closeEvent(QCloseEvent* event) {
  // Unloading by code (the end window) is not the user's closing.
  Form_QueryUnload(IsUnloadByCode(this) ? 1 : 0);
  // Not the dialog's own close handling: that would take the closing for the cancel button.
  event->accept();
}

bool frmLoad::Form_LostFocus() {
  if (!isVisible() || QApplication::activeModalWidget() != nullptr) return false;
  QWidget* active = QApplication::activeWindow();
  if (active == nullptr || active == this) return false;
  activateWindow();
  raise();
  return true;
}

void frmLoad::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && !isActiveWindow())
    // After the activation settles: the window that took it is known then.
    QTimer::singleShot(0, this, [this] { Form_LostFocus(); });
}

void frmLoad::cbPath_DropDown(int slot) {
  AutoSizeComboDropWidth(this, cbPath[slot], tmrLoad[slot], 0);
}

void frmLoad::tmrLoad_Timer(int slot) {
  FitComboDropHeight(this, cbPath[slot], fraLoad[FrameOfSlot(slot)]);
  tmrLoad[slot]->stop();
}

void frmLoad::LayerList_DropDown(QComboBox* list, QTimer* timer) {
  AutoSizeComboDropWidth(this, list, timer, 0);
}

// Element-load switches.

void frmLoad::ChangeElemLoad() {
  ReadElemLoadSwitches(Load().ElemLoaded, Elements().ElemLoadSettingKey);
  for (int i = 0; i < 20; ++i) {
    if (i > 0) SetSwitchValue(chkLoad[i], Load().ElemLoaded[i] ? kSwitchOn : kSwitchOff);
    PaintColorBox(i);
  }
}

void frmLoad::PaintColorBox(int i) {
  const ElemColorBox box =
      ElemColorBoxOf(i, Settings().ElemExtrudeColor[i], Load().ElemLoaded[i], SelectedTab());
  picElemLoad[i]->setVisible(box.visible);
  SetBackColor(picElemLoad[i], box.color);
}

void frmLoad::EnableGrid(int k) {
  const bool enabled = !(k == 3 && chkMoveOnly->isChecked());
  for (QCheckBox* c : chkLoad) c->setEnabled(enabled);
  for (int r = 1; r <= 11; ++r) lblElem[r]->setEnabled(enabled);
  for (QCheckBox* c : chkAllSide) c->setEnabled(enabled);
}

void frmLoad::ApplySourceRules(int k) {
  EnableGrid(k);
  for (int i : {7, 8, 11, 12}) {
    chkLoad[i]->setVisible(ElemRowShown(i, k));
    picElemLoad[i]->setVisible(ElemRowShown(i, k));
  }
  lblElem[4]->setEnabled(ElemRowShown(7, k));
  lblElem[6]->setEnabled(ElemRowShown(11, k));
}

void frmLoad::chkLoad_Click(int i) {
  if (i == 0) {
    SetSwitchValue(chkLoad[0], kSwitchGrey);
    return;
  }
  std::array<int, 20> values{};
  for (int j = 0; j < 20; ++j) values[j] = SwitchValue(chkLoad[j]);
  SetSwitchValue(chkAllSide[0], AllSideState(values, 0));
  SetSwitchValue(chkAllSide[1], AllSideState(values, 1));
  if (mFormLoading) return;
  const bool on = values[i] == kSwitchOn;
  Load().ElemLoaded[i] = on;
  PaintColorBox(i);
  SaveSetting(Elements().ElemLoadSettingKey[i], on ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmLoad::chkAllSide_Click(int side) {
  const int value = SwitchValue(chkAllSide[side]);
  if (mFormLoading || value == kSwitchGrey) return;
  for (int j = side == 0 ? 1 : 2; j <= 16; j += 2) SetSwitchValue(chkLoad[j], value);
}

// Ticking the move-only switch on the P-CAD tab disables the whole grid.
void frmLoad::chkMoveOnly_Click() { EnableGrid(SelectedTab()); }
