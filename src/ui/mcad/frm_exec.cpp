#include "ui/mcad/frm_exec.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStatusBar>
#include <QTabBar>
#include <stdexcept>

#include "library/model_library.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/vb.h"
#include "ui/main/job_windows.h"
#include "ui/mcad/frm_process.h"
#include "ui/shell/control_helpers.h"
#include "ui/view/program_glyphs.h"

namespace {

int Twips(int px) { return static_cast<int>(px * kTwipsPerPixel); }

QPointer<frmExec>& InstanceSlot() {
  static QPointer<frmExec> instance;
  return instance;
}

// The grid's columns on the board page: element pairs (1, 2) .. (13, 14).
constexpr int kColumnLeft = 8;
constexpr int kColumnStep = 56;
constexpr int kColumnWidth = 54;
// Placement labels border the substrate bar: top rows' labels end at its top, bottom rows'
// labels start at its bottom.
constexpr int kBarTop = 142;
constexpr int kBarHeight = 26;
constexpr int kPlaceHeight = 50;
constexpr int kColorBoxHeight = 22;
// The colour shown by lblCopperOneFile and taken by the substrate bar while the copper grows
// as one component.
constexpr quint32 kCopperOneFileColor = 0xC0FFC0;

const char* const kElemName[20] = {"",      "TCPad", "BCPad", "TVPad",  "BVPad",  "TWire", "BWire",
                                   "TPour", "BPour", "TPoly", "BPoly",  "TMask",  "BMask", "TSilk",
                                   "BSilk", "",      "",      "PHoles", "VHoles", "MHoles"};
const char* const kElemNameTip[20] = {"",
                                      "Контактные площадки компонентов (КПК)",
                                      "Контактные площадки компонентов (КПК)",
                                      "Контактные площадки переходных отверстий (КППО)",
                                      "Контактные площадки переходных отверстий (КППО)",
                                      "Печатные проводники",
                                      "Печатные проводники",
                                      "Заливки",
                                      "Заливки",
                                      "Полигоны",
                                      "Полигоны",
                                      "Паяльные маски",
                                      "Паяльные маски",
                                      "Маркировка (шелкография)",
                                      "Маркировка (шелкография)",
                                      "",
                                      "",
                                      "Отверстия в контактных площадках компонентов",
                                      "Переходные отверстия",
                                      "Монтажные и технологические отверстия"};
const char* const kElemExecTip[20] = {"Основание печатной платы",
                                      "Выращивать КПК Top",
                                      "Выращивать КПК Bottom",
                                      "Выращивать КППО Top",
                                      "Выращивать КППО Bottom",
                                      "Выращивать проводники и текст Top",
                                      "Выращивать проводники и текст Bottom",
                                      "Выращивать заливку Top",
                                      "Выращивать заливку Bottom",
                                      "Выращивать полигоны Top",
                                      "Выращивать полигоны Bottom",
                                      "Выращивать маски Top",
                                      "Выращивать маски Bottom",
                                      "Выращивать марктировку и текст Top",
                                      "Выращивать марктировку и текст Bottom",
                                      "Компоненты Top",
                                      "Компоненты Bottom",
                                      "Выращивать отверстия в контактных площадках компонентов",
                                      "Выращивать переходные отверстия",
                                      "Выращивать монтажные и технологические отверстия"};

const char* const kTemplateCaption[5] = {"Для 3D-&деталей", "Для 3D-&сборки", "Для чертежа &ПП",
                                         "Для чертежа &МПП",
                                         "Для с&борочного чертежа печатного узла"};

QString U(const char* text) { return QString::fromUtf8(text); }

template <typename W>
W* Make(QWidget* parent, const QString& name, int x, int y, int w, int h) {
  W* widget = new W(parent);
  widget->setObjectName(name);
  widget->setGeometry(x, y, w, h);
  return widget;
}

QString Indexed(const char* name, int i) { return U(name) + QLatin1Char('_') + QString::number(i); }

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w,
                  int h) {
  QLabel* label = Make<QLabel>(parent, name, x, y, w, h);
  label->setText(caption);
  return label;
}

QCheckBox* MakeCheck(QWidget* parent, const QString& name, const QString& caption, int x, int y,
                     int w, int h) {
  QCheckBox* box = Make<QCheckBox>(parent, name, x, y, w, h);
  box->setText(caption);
  return box;
}

QRadioButton* MakeOption(QWidget* parent, const QString& name, const QString& caption, int x, int y,
                         int w, int h) {
  QRadioButton* option = Make<QRadioButton>(parent, name, x, y, w, h);
  option->setText(caption);
  return option;
}

QGroupBox* MakeFrame(QWidget* parent, const QString& name, const QString& caption, int x, int y,
                     int w, int h) {
  QGroupBox* frame = Make<QGroupBox>(parent, name, x, y, w, h);
  frame->setTitle(caption);
  return frame;
}

// Radio buttons of one group exclude each other whatever their parents.
QButtonGroup* Group(QObject* owner, std::initializer_list<QRadioButton*> options) {
  auto* group = new QButtonGroup(owner);
  group->setExclusive(true);
  int id = 0;
  for (QRadioButton* o : options) group->addButton(o, id++);
  return group;
}

void SetBold(QWidget* w, bool bold) {
  QFont f = w->font();
  f.setBold(bold);
  w->setFont(f);
}

QString Flag01(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// A picture of the tab image list: what the tab's page builds, in colour while the tab will do
// something, in grey while it will not; a key without a drawing gets a small square, green or
// grey, with its first letter.
QIcon TabIcon(const QString& key) {
  const QPixmap drawn = DrawGlyph(key, 16);
  if (!drawn.isNull()) return QIcon(drawn);
  const bool off = key.endsWith(QLatin1String("dis")) || key.startsWith(QLatin1String("no")) ||
                   key == QLatin1String("Plate");
  QPixmap pixmap(14, 14);
  pixmap.fill(off ? QColor(0xB0, 0xB0, 0xB0) : QColor(0x40, 0xA0, 0x40));
  QPainter painter(&pixmap);
  painter.setPen(Qt::white);
  QFont f = painter.font();
  f.setPixelSize(10);
  f.setBold(true);
  painter.setFont(f);
  painter.drawText(pixmap.rect(), Qt::AlignCenter, key.left(1).toUpper());
  return QIcon(pixmap);
}

bool IsTopRow(int i) { return i % 2 == 1; }

// The control's own enabled flag, whatever its frame says: a box in a disabled frame keeps it.
bool IsEnabled(const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); }

}  // namespace

frmExec* frmExec::Instance() { return InstanceSlot().data(); }

frmExec* frmExec::LoadInstance(ExecHost& host) {
  if (!InstanceSlot()) {
    InstanceSlot() = new frmExec(host);
    InstanceSlot()->Form_Load();
  }
  return InstanceSlot().data();
}

void frmExec::UnloadInstance() {
  if (frmExec* dialog = InstanceSlot().data()) {
    InstanceSlot() = nullptr;
    dialog->hide();
    dialog->deleteLater();
  }
}

frmExec::frmExec(ExecHost& host, QWidget* parent) : QDialog(parent), host_(host) {
  setObjectName(QStringLiteral("frmExec"));
  // The design caption: "Выполнить" and three blanks until a system is chosen.
  setWindowTitle(QStringLiteral("Выполнить   "));
  BuildControls();
  sbStatus_ = std::make_unique<PanelStatus>(sbExecPanel);
  WireHandlers();
  // The pages of both tab strips lie on one another; the first of each shows.
  tsExec_Click();
  tsModels_Click();
}

frmExec::~frmExec() {
  if (InstanceSlot() == this) InstanceSlot() = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Controls.

void frmExec::BuildControls() {
  resize(kWidthTwips / kTwipsPerPixel, kHeightTwips / kTwipsPerPixel);
  BuildCommon();
  BuildPlatePage(fraModels[1]);
  BuildCompsPage(fraModels[2]);
  BuildAttrsPage(fraModels[3]);
  BuildDrawingsPage(fraExec[2]);
  BuildTemplatesPage(fraExec[3]);
  // A label's access key ("&") takes the focus to the control beside it.
  const std::pair<QLabel*, QWidget*> buddies[] = {{lblCompPlaceOn, chkPlaceOn[0]},
                                                  {lblOccuRef, cbOccuRef},
                                                  {lblOccuName, cbOccuName},
                                                  {lblMax, cbo3DFontSizeMax},
                                                  {lblMin, cbo3DFontSizeMin},
                                                  {lbl3DAttrColor, cmd3DAttrColor},
                                                  {lblCoef, sldCoef},
                                                  {lblDrawPlateScale, cboDrawPlateScale},
                                                  {lblDrawAsseScale, cboDrawAsseScale},
                                                  {lblAttrFontSize, cboAttrFontSize}};
  for (const auto& [label, buddy] : buddies) label->setBuddy(buddy);
  // The design's colours, so that every colour a handler compares or copies has a value.
  SetBackColor(chkElemExec[0], ExecColor::ButtonFace);
  for (QPushButton* box : chkColor) {
    SetBackColor(box, ExecColor::ButtonFace);
    SetForeColor(box, ExecColor::WindowText);
  }
  for (QLabel* count : lblElemCount) SetForeColor(count, ExecColor::WindowText);
}

void frmExec::BuildCommon() {
  // MCAD group.
  // Wide enough for "Autodesk Inventor" in the bold font of the chosen system.
  fraCAD = Make<QFrame>(this, QStringLiteral("fraCAD"), 6, 4, 156, 140);
  Label1 = MakeLabel(fraCAD, QStringLiteral("Label1"), QStringLiteral("MCAD"), 6, 2, 60, 16);
  Label1->setToolTip(QStringLiteral("Выбор MCAD программы"));
  for (int i = 0; i < 3; ++i)
    optMCAD[i] =
        MakeOption(fraCAD, Indexed("optMCAD", i), McadOptionCaption(i), 4, 18 + i * 20, 152, 20);
  mcadGroup_ = Group(this, {optMCAD[0], optMCAD[1], optMCAD[2]});
  Picture1 = Make<QFrame>(fraCAD, QStringLiteral("Picture1"), 6, 84, 60, 24);
  txtPlateThick = Make<QLineEdit>(Picture1, QStringLiteral("txtPlateThick"), 0, 0, 60, 24);
  txtPlateThick->setToolTip(QStringLiteral("Толщина печатной платы, мм"));
  // The box shows the board's one thickness, the one the board part is grown by and the
  // components stand on; a click on it opens the board's thickness dialog, as the button does.
  txtPlateThick->setReadOnly(true);
  txtPlateThick->setFocusPolicy(Qt::NoFocus);
  txtPlateThick->setCursor(Qt::PointingHandCursor);
  cmdThick[0] = Make<QPushButton>(fraCAD, Indexed("cmdThick", 0), 68, 84, 78, 24);
  cmdThick[0]->setToolTip(QStringLiteral("Толщина основания печатной платы"));
  cmdDef = Make<QPushButton>(fraCAD, QStringLiteral("cmdDef"), 6, 112, 140, 24);
  cmdDef->setText(QStringLiteral("По &умолчанию"));

  // Actions.
  // The chosen action is shown bold: its longest line, "в активную сборку", takes 152 pixels.
  picActComps = Make<QFrame>(this, QStringLiteral("picActComps"), 4, 148, 156, 390);
  for (int k = 0; k < 7; ++k) {
    optAct[k] =
        MakeOption(picActComps, Indexed("optAct", k), ActionCaption(k), 2, 2 + k * 55, 152, 53);
    optAct[k]->setToolTip(Actions()[k].toolTip);
  }
  actGroup_ =
      Group(this, {optAct[0], optAct[1], optAct[2], optAct[3], optAct[4], optAct[5], optAct[6]});

  // Main tab strip and its pages.
  tsExec = Make<QTabBar>(this, QStringLiteral("tsExec"), 162, 4, 463, 24);
  const char* const execTabs[3][3] = {{"&Модели", "Работа с моделями", "3d"},
                                      {"&Чертежи", "Работа с чертежами", "2d"},
                                      {"&Шаблоны", "Задать шаблоны", "tmpl"}};
  for (int t = 0; t < 3; ++t) {
    tsExec->addTab(U(execTabs[t][0]));
    tsExec->setTabToolTip(t, U(execTabs[t][1]));
    tsExec->setTabWhatsThis(t, U(execTabs[t][2]));
  }
  for (int k = 1; k <= 3; ++k)
    fraExec[k] = Make<QFrame>(this, Indexed("fraExec", k), 162, 28, 463, 510);

  tsModels = Make<QTabBar>(fraExec[1], QStringLiteral("tsModels"), 0, 0, 463, 24);
  const char* const modelTabs[3][3] = {
      {"Плата печатная", "Параметры создания печатной платы", "plate"},
      {"Компоненты", "Парметры выращивания и вставки компонентов", "comps"},
      {"3D-атрибуты", "Параметры выращивания атрибутов", "attrs"}};
  for (int t = 0; t < 3; ++t) {
    tsModels->addTab(U(modelTabs[t][0]));
    tsModels->setTabToolTip(t, U(modelTabs[t][1]));
    tsModels->setTabWhatsThis(t, U(modelTabs[t][2]));
  }
  for (int k = 1; k <= 3; ++k)
    fraModels[k] = Make<QFrame>(fraExec[1], Indexed("fraModels", k), 2, 24, 459, 484);

  // Summary, commands, version, status bar.
  txtExec = Make<QPlainTextEdit>(this, QStringLiteral("txtExec"), 6, 544, 456, 74);
  txtExec->setReadOnly(true);
  cmdExecute = Make<QPushButton>(this, QStringLiteral("cmdExecute"), 468, 544, 76, 28);
  cmdExecute->setText(QStringLiteral("&Выполнить"));
  cmdExecute->setDefault(true);
  cmdCancel = Make<QPushButton>(this, QStringLiteral("cmdCancel"), 548, 544, 76, 28);
  cmdCancel->setText(QStringLiteral("&Закрыть"));
  cmdModels = Make<QPushButton>(this, QStringLiteral("cmdModels"), 468, 578, 76, 28);
  cmdModels->setText(QStringLiteral("Модел&и"));
  lblVersion = MakeLabel(this, QStringLiteral("lblVersion"), QString(), 548, 578, 80, 44);
  lblVersion->setWordWrap(true);
  sbExec = Make<QStatusBar>(this, QStringLiteral("sbExec"), 0, 626, 631, 24);
  sbExec->setSizeGripEnabled(false);
  sbExecPanel = new QLabel(sbExec);
  sbExecPanel->setObjectName(QStringLiteral("sbExecPanel"));
  sbExec->addWidget(sbExecPanel, 1);
}

void frmExec::BuildPlatePage(QWidget* page) {
  for (int i = 1; i <= 14; ++i) {
    const int x = kColumnLeft + ((i - 1) / 2) * kColumnStep;
    const bool top = IsTopRow(i);
    lblElemName[i] = MakeLabel(page, Indexed("lblElemName", i), U(kElemName[i]), x, top ? 4 : 296,
                               kColumnWidth, 16);
    lblElemName[i]->setToolTip(U(kElemNameTip[i]));
    lblElemName[i]->setAlignment(Qt::AlignCenter);
    chkElemExec[i] =
        MakeCheck(page, Indexed("chkElemExec", i), QString(), x + 18, top ? 22 : 276, 20, 18);
    // Room for a second line, away from the check box: a count too wide for its column (a large
    // board's "15000/15000") goes on two lines.
    lblElemCount[i] =
        MakeLabel(page, Indexed("lblElemCount", i), QString(), x, top ? 40 : 242, kColumnWidth, 32);
    lblElemCount[i]->setAlignment(Qt::AlignHCenter | (top ? Qt::AlignTop : Qt::AlignBottom));
    lblExtrPlace[i] =
        MakeLabel(page, Indexed("lblExtrPlace", i), QString(), x,
                  top ? kBarTop - kPlaceHeight : kBarTop + kBarHeight, kColumnWidth, kPlaceHeight);
    lblExtrPlace[i]->setFrameShape(QFrame::Box);
    chkColor[i] = Make<QPushButton>(page, Indexed("chkColor", i), x, lblExtrPlace[i]->y(), 20,
                                    kColorBoxHeight);
    cmdThick[i] = Make<QPushButton>(page, Indexed("cmdThick", i), x + 21, lblExtrPlace[i]->y(),
                                    kColumnWidth - 21, kColorBoxHeight);
  }
  for (int i : {7, 8}) {
    const int x = kColumnLeft + ((i - 1) / 2) * kColumnStep;
    cboClearance[i] =
        Make<QComboBox>(page, Indexed("cboClearance", i), x, i == 7 ? 56 : 234, kColumnWidth, 20);
    cboClearance[i]->setToolTip(QStringLiteral("Зазор для вырезов, мм"));
  }
  const int gridRight = kColumnLeft + 6 * kColumnStep + kColumnWidth;
  chkElemExec[0] = MakeCheck(page, Indexed("chkElemExec", 0),
                             QStringLiteral("   О с н о в а н и е   п е ч а т н о й   п л а т ы   "
                                            "(О П П)"),
                             kColumnLeft, kBarTop, gridRight - kColumnLeft, kBarHeight);
  chkElemExec[0]->setToolTip(U(kElemExecTip[0]));
  chkColor[0] =
      Make<QPushButton>(page, Indexed("chkColor", 0), gridRight + 2, kBarTop, 20, kBarHeight);
  lblElemCount[0] = MakeLabel(page, Indexed("lblElemCount", 0), QString(), gridRight + 24, kBarTop,
                              34, kBarHeight);
  lblElemCount[0]->setAlignment(Qt::AlignCenter);
  for (int s = 0; s < 2; ++s) {
    chkElemOneFile[s] = MakeCheck(page, Indexed("chkElemOneFile", s),
                                  s == 0 ? QStringLiteral("T") : QStringLiteral("B"), gridRight + 6,
                                  s == 0 ? 100 : 196, 40, 18);
    chkElemOneFile[s]->setToolTip(
        s == 0 ? QStringLiteral("Все элементы Top, для отдельных файлов, вырастить  в ОДНОМ файле")
               : QStringLiteral(
                     "Все элементы Bottom, для отдельных файлов, вырастить  в ОДНОМ файле"));
    lblElemOneFile[s] =
        MakeLabel(page, Indexed("lblElemOneFile", s), QStringLiteral("Одним файлом"), kColumnLeft,
                  s == 0 ? 77 : kBarTop + kBarHeight + kPlaceHeight, gridRight - kColumnLeft, 14);
    lblElemOneFile[s]->setAlignment(Qt::AlignCenter);
  }

  fraCopper =
      MakeFrame(page, QStringLiteral("fraCopper"), QStringLiteral("Медь"), 8, 320, 200, 100);
  ChkCopperEqualColor = MakeCheck(fraCopper, QStringLiteral("ChkCopperEqualColor"),
                                  QStringLiteral("Одним цветом"), 8, 18, 180, 20);
  chkCopperEqualThick = MakeCheck(fraCopper, QStringLiteral("chkCopperEqualThick"),
                                  QStringLiteral("Одной толщины"), 8, 40, 180, 20);
  chkCopperOneFile = MakeCheck(fraCopper, QStringLiteral("chkCopperOneFile"),
                               QStringLiteral("Одним компонентом"), 8, 62, 152, 20);
  lblCopperOneFile =
      MakeLabel(fraCopper, QStringLiteral("lblCopperOneFile"), QString(), 160, 64, 30, 16);
  SetBackColor(lblCopperOneFile, kCopperOneFileColor);

  fraPlateHoles = MakeFrame(page, QStringLiteral("fraPlateHoles"), QStringLiteral("Отверстия"), 216,
                            320, 236, 100);
  lblHolesMetall = MakeLabel(fraPlateHoles, QStringLiteral("lblHolesMetall"),
                             QStringLiteral("Толщина металлизации, мк"), 8, 16, 220, 16);
  for (int i = 17; i <= 19; ++i) {
    const int x = 8 + (i - 17) * 74;
    lblElemName[i] =
        MakeLabel(fraPlateHoles, Indexed("lblElemName", i), U(kElemName[i]), x, 34, 70, 16);
    lblElemName[i]->setToolTip(U(kElemNameTip[i]));
    chkElemExec[i] = MakeCheck(fraPlateHoles, Indexed("chkElemExec", i), QString(), x, 52, 20, 18);
    lblElemCount[i] =
        MakeLabel(fraPlateHoles, Indexed("lblElemCount", i), QString(), x + 22, 52, 46, 18);
    chkColor[i] = Make<QPushButton>(fraPlateHoles, Indexed("chkColor", i), x, 72, 20, 22);
    cmdThick[i] = Make<QPushButton>(fraPlateHoles, Indexed("cmdThick", i), x + 22, 72, 46, 22);
  }
  for (int i = 0; i < kElementCount; ++i) {
    if (!chkElemExec[i]) continue;
    chkElemExec[i]->setToolTip(U(kElemExecTip[i]));
  }
}

void frmExec::BuildCompsPage(QWidget* page) {
  for (int i : {15, 16}) {
    const bool top = i == 15;
    chkElemExec[i] = MakeCheck(page, Indexed("chkElemExec", i),
                               top ? QStringLiteral("TComp") : QStringLiteral("BComp"), 8,
                               top ? 8 : 184, 80, 20);
    chkElemExec[i]->setToolTip(U(kElemExecTip[i]));
    lblElemCount[i] =
        MakeLabel(page, Indexed("lblElemCount", i), QString(), 8, top ? 30 : 166, 80, 16);
    lblExtrPlace[i] = MakeLabel(page, Indexed("lblExtrPlace", i), QString(), 8, top ? 52 : 110, 120,
                                kPlaceHeight);
    lblExtrPlace[i]->setFrameShape(QFrame::Box);
    chkColor[i] = Make<QPushButton>(page, Indexed("chkColor", i), 8, lblExtrPlace[i]->y(), 20,
                                    kColorBoxHeight);
  }
  cmdCompSubstrate = Make<QPushButton>(page, QStringLiteral("cmdCompSubstrate"), 8, 102, 120, 8);

  lblCompPlaceOn = MakeLabel(page, QStringLiteral("lblCompPlaceOn"),
                             QStringLiteral("&Установить на:"), 140, 8, 106, 18);
  const char* const placeCaption[2] = {"основание ПП", "контактные площадки"};
  const char* const placeTip[2] = {"Установить на основание ПП",
                                   "Установить на контактные площадки"};
  for (int k = 0; k < 2; ++k) {
    chkPlaceOn[k] =
        MakeCheck(page, Indexed("chkPlaceOn", k), U(placeCaption[k]), 250, 8 + k * 20, 200, 18);
    chkPlaceOn[k]->setToolTip(U(placeTip[k]));
  }
  chkFix =
      MakeCheck(page, QStringLiteral("chkFix"), QStringLiteral("Фиксировать"), 140, 50, 300, 18);
  chkFix->setToolTip(QStringLiteral("Фиксировать компоненты в сборке"));
  lblOccuRef = MakeLabel(page, QStringLiteral("lblOccuRef"),
                         QStringLiteral("&Ссылка на компонент SW"), 140, 74, 168, 18);
  cbOccuRef = Make<QComboBox>(page, QStringLiteral("cbOccuRef"), 310, 72, 140, 22);
  chkExcludeFromBOM = MakeCheck(page, QStringLiteral("chkExcludeFromBOM"),
                                QStringLiteral("Исключить из спецификации SW"), 140, 98, 300, 18);
  lblOccuName = MakeLabel(page, QStringLiteral("lblOccuName"), QStringLiteral("&Имя компонента"),
                          140, 122, 150, 18);
  // The list shows its longest choice whole; the designator switch goes below it.
  cbOccuName = Make<QComboBox>(page, QStringLiteral("cbOccuName"), 140, 140, 290, 22);
  chkRefDesToOccuName = MakeCheck(page, QStringLiteral("chkRefDesToOccuName"),
                                  QStringLiteral("+ [БПО]"), 140, 166, 90, 22);
  chkRefDesToOccuName->setToolTip(QStringLiteral(
      "Добавлять в имя компонента его позиционное обозначение, заключенное в квадратные скобки"));

  // The frame's caption is longer than the page is wide: it is shown on two lines at the
  // frame's top, which a frame's own caption cannot do.
  fraAttrToFile = MakeFrame(page, QStringLiteral("fraAttrToFile"), QString(), 8, 200, 442, 126);
  lblAttrToFile = MakeLabel(
      fraAttrToFile, QStringLiteral("lblAttrToFile"),
      QStringLiteral("Записать в атрибут (параметр) модели компонента, выращенной программой"), 8,
      4, 426, 34);
  lblAttrToFile->setWordWrap(true);
  SetBold(lblAttrToFile, true);
  lblAttrPnum = MakeLabel(fraAttrToFile, QStringLiteral("lblAttrPnum"),
                          QStringLiteral("Part Number"), 8, 42, 100, 18);
  lblEqual[0] =
      MakeLabel(fraAttrToFile, Indexed("lblEqual", 0), QStringLiteral("="), 110, 42, 12, 18);
  cbAttrPnum = Make<QComboBox>(fraAttrToFile, QStringLiteral("cbAttrPnum"), 124, 40, 310, 22);
  cbAttrPnum->setToolTip(QStringLiteral("Значение атрибута (параметра) 3D-модели компонента"));
  txtAttrUserName =
      Make<QLineEdit>(fraAttrToFile, QStringLiteral("txtAttrUserName"), 8, 68, 100, 22);
  txtAttrUserName->setText(QStringLiteral("Имя атрибута"));
  txtAttrUserName->setToolTip(QStringLiteral("Имя пользовательского атрибута MCAD"));
  lblEqual[1] =
      MakeLabel(fraAttrToFile, Indexed("lblEqual", 1), QStringLiteral("="), 110, 70, 12, 18);
  cbAttrUserValue =
      Make<QComboBox>(fraAttrToFile, QStringLiteral("cbAttrUserValue"), 124, 68, 310, 22);
  cbAttrUserValue->setToolTip(QStringLiteral("Значение атрибута (параметра) 3D-модели компонента"));
  lblOnlySW[0] =
      MakeLabel(fraAttrToFile, Indexed("lblOnlySW", 0), QStringLiteral("(SW)"), 8, 98, 40, 18);
  lblOnlySW[0]->setToolTip(QStringLiteral("Только для SolidWorks"));
}

void frmExec::BuildAttrsPage(QWidget* page) {
  chk3dAttrExec = MakeCheck(page, QStringLiteral("chk3dAttrExec"), QStringLiteral("&Вырастить:"), 8,
                            8, 100, 20);
  cb3DAttr = Make<QComboBox>(page, QStringLiteral("cb3DAttr"), 110, 6, 140, 22);
  pic3dAttrPlace = Make<QFrame>(page, QStringLiteral("pic3dAttrPlace"), 8, 36, 300, 24);
  opt3DAttrPlace[0] = MakeOption(pic3dAttrPlace, Indexed("opt3DAttrPlace", 0),
                                 QStringLiteral("В файле ОПП"), 0, 2, 130, 20);
  opt3DAttrPlace[1] = MakeOption(pic3dAttrPlace, Indexed("opt3DAttrPlace", 1),
                                 QStringLiteral("В отдельном файле"), 140, 2, 150, 20);
  Group(this, {opt3DAttrPlace[0], opt3DAttrPlace[1]});
  const char* const posCaption[3] = {"A", "∠A", "PCB"};
  const char* const posTip[3] = {"Располагать БПО без поворота в центре элемента",
                                 "Располагать БПО с поворотом в центре элемента",
                                 "Располагать БПО как атрибут RefDes компонента в файле PCB"};
  for (int k = 0; k < 3; ++k) {
    opt3DAttrPos[k] =
        MakeOption(page, Indexed("opt3DAttrPos", k), U(posCaption[k]), 8 + k * 56, 66, 52, 22);
    opt3DAttrPos[k]->setToolTip(U(posTip[k]));
  }
  Group(this, {opt3DAttrPos[0], opt3DAttrPos[1], opt3DAttrPos[2]});
  lbl3DAttrHeight = MakeLabel(page, QStringLiteral("lbl3DAttrHeight"),
                              QStringLiteral("Высота, мм :"), 8, 98, 100, 18);
  opt3DAttrRela[0] =
      MakeOption(page, Indexed("opt3DAttrRela", 0), QStringLiteral("&Точно"), 110, 96, 80, 20);
  opt3DAttrRela[1] = MakeOption(page, Indexed("opt3DAttrRela", 1), QStringLiteral("&Относительно"),
                                194, 96, 120, 20);
  Group(this, {opt3DAttrRela[0], opt3DAttrRela[1]});
  lblMax = MakeLabel(page, QStringLiteral("lblMax"), QStringLiteral("Ma&x:"), 8, 124, 40, 18);
  cbo3DFontSizeMax = Make<QComboBox>(page, QStringLiteral("cbo3DFontSizeMax"), 50, 122, 70, 22);
  cbo3DFontSizeMax->setEditable(true);
  cbo3DFontSizeMax->setToolTip(QStringLiteral("Высота БПО, не более, мм"));
  lblMin = MakeLabel(page, QStringLiteral("lblMin"), QStringLiteral("Mi&n:"), 130, 124, 40, 18);
  cbo3DFontSizeMin = Make<QComboBox>(page, QStringLiteral("cbo3DFontSizeMin"), 172, 122, 70, 22);
  cbo3DFontSizeMin->setEditable(true);
  cbo3DFontSizeMin->setToolTip(QStringLiteral("Высота шрифта БПО, не менее, мм"));
  lblCoef = MakeLabel(page, QStringLiteral("lblCoef"), QString(), 8, 152, 60, 18);
  lblCoef->setToolTip(QStringLiteral("Коэффициент пропорциональности"));
  sldCoef = Make<QSlider>(page, QStringLiteral("sldCoef"), 70, 150, 200, 22);
  sldCoef->setOrientation(Qt::Horizontal);
  sldCoef->setRange(1, 15);
  lbl3DAttrColor =
      MakeLabel(page, QStringLiteral("lbl3DAttrColor"), QStringLiteral("&Цвет :"), 8, 182, 60, 18);
  cmd3DAttrColor = Make<QPushButton>(page, QStringLiteral("cmd3DAttrColor"), 70, 180, 40, 22);
  cmd3DAttrColor->setToolTip(QStringLiteral("Цвет ширифта"));
}

void frmExec::BuildDrawingsPage(QWidget* page) {
  // Each drawing's switch on its own line, its scale on the line below it.
  fraCreateDrawing = MakeFrame(page, QStringLiteral("fraCreateDrawing"),
                               QStringLiteral("Создать чертеж"), 6, 4, 244, 124);
  chkCreateDrawPlate = MakeCheck(fraCreateDrawing, QStringLiteral("chkCreateDrawPlate"),
                                 QStringLiteral("&Чертеж ПП"), 8, 22, 228, 20);
  chkCreateDrawPlate->setToolTip(QStringLiteral("Чертеж печатной платы"));
  lblDrawPlateScale = MakeLabel(fraCreateDrawing, QStringLiteral("lblDrawPlateScale"),
                                QStringLiteral("&Масштаб:"), 30, 46, 80, 18);
  cboDrawPlateScale =
      Make<QComboBox>(fraCreateDrawing, QStringLiteral("cboDrawPlateScale"), 112, 44, 70, 22);
  cboDrawPlateScale->setEditable(true);
  chkCreateDrawAsse = MakeCheck(fraCreateDrawing, QStringLiteral("chkCreateDrawAsse"),
                                QStringLiteral("Сборочный черте&ж"), 8, 72, 228, 20);
  chkCreateDrawAsse->setToolTip(QStringLiteral("Сборочный чертеж платы с элементами"));
  lblDrawAsseScale = MakeLabel(fraCreateDrawing, QStringLiteral("lblDrawAsseScale"),
                               QStringLiteral("Мас&штаб:"), 30, 96, 80, 18);
  cboDrawAsseScale =
      Make<QComboBox>(fraCreateDrawing, QStringLiteral("cboDrawAsseScale"), 112, 94, 70, 22);
  cboDrawAsseScale->setEditable(true);
  // Both drawings are checked in the design; the load clears what the settings switch off.
  chkCreateDrawPlate->setChecked(true);
  chkCreateDrawAsse->setChecked(true);

  // Below both upper frames, across the page.
  fraOnlyAttr = MakeFrame(page, QStringLiteral("fraOnlyAttr"), QStringLiteral("Только атрибуты"), 6,
                          160, 450, 150);
  chkAttrFromLayer =
      MakeCheck(fraOnlyAttr, QStringLiteral("chkAttrFromLayer"),
                QStringLiteral("Нанести\nна выделенный вид сб. чертежа\nсо слоя:"), 8, 18, 430, 50);
  cb2DOnlyAttr = Make<QComboBox>(fraOnlyAttr, QStringLiteral("cb2DOnlyAttr"), 8, 70, 130, 22);
  cb2DAttrFromLayer =
      Make<QComboBox>(fraOnlyAttr, QStringLiteral("cb2DAttrFromLayer"), 142, 70, 96, 22);
  chkRefDesDel =
      MakeCheck(fraOnlyAttr, QStringLiteral("chkRefDesDel"),
                QStringLiteral("Считать из буфера обмена БПО и\nудалить их из выделенного эскиза"),
                8, 100, 430, 40);

  fraApplyToDraw = MakeFrame(page, QStringLiteral("fraApplyToDraw"), QStringLiteral("Нанести в СБ"),
                             254, 4, 202, 150);
  cbApplyAttr = Make<QComboBox>(fraApplyToDraw, QStringLiteral("cbApplyAttr"), 8, 22, 130, 22);
  lblAttrFontSize = MakeLabel(fraApplyToDraw, QStringLiteral("lblAttrFontSize"),
                              QStringLiteral("В&ысота, мм:"), 8, 52, 80, 18);
  cboAttrFontSize =
      Make<QComboBox>(fraApplyToDraw, QStringLiteral("cboAttrFontSize"), 90, 50, 60, 22);
  cboAttrFontSize->setEditable(true);
  cboAttrFontSize->setToolTip(QStringLiteral("Высота шрифта атрибута, мм"));
  const char* const posCaption[3] = {"A", "∠A", "PCB"};
  const char* const posTip[3] = {"Без поворота в центре элемента", "С поворотом в центре элемента",
                                 "Как в файле PCB"};
  for (int k = 0; k < 3; ++k) {
    opt2DAttrPos[k] = MakeOption(fraApplyToDraw, Indexed("opt2DAttrPos", k), U(posCaption[k]),
                                 8 + k * 56, 80, 52, 22);
    opt2DAttrPos[k]->setToolTip(U(posTip[k]));
  }
  Group(this, {opt2DAttrPos[0], opt2DAttrPos[1], opt2DAttrPos[2]});
  chk2DAttrInSideView = MakeCheck(fraApplyToDraw, QStringLiteral("chk2DAttrInSideView"),
                                  QStringLiteral("Наносить в грани&цах вида"), 8, 108, 190, 20);
  // No option of the dialog uses it; it stays out of sight.
  chkMountBorder =
      MakeCheck(fraApplyToDraw, QStringLiteral("chkMountBorder"), QString(), 8, 128, 20, 18);
  chkMountBorder->hide();

  fraMountView = MakeFrame(page, QStringLiteral("fraMountView"),
                           QStringLiteral("Виды установки компонентов"), 6, 316, 450, 104);
  chkCreateMV = MakeCheck(fraMountView, QStringLiteral("chkCreateMV"),
                          QStringLiteral("&Вставить на"), 8, 22, 110, 20);
  picCreateMV = Make<QFrame>(fraMountView, QStringLiteral("picCreateMV"), 120, 18, 320, 26);
  optOnActSheet = MakeOption(picCreateMV, QStringLiteral("optOnActSheet"),
                             QStringLiteral("&активный лист"), 0, 3, 140, 20);
  optOnAddSheet = MakeOption(picCreateMV, QStringLiteral("optOnAddSheet"),
                             QStringLiteral("&добавленный лист"), 150, 3, 160, 20);
  Group(this, {optOnActSheet, optOnAddSheet});
  chkOnlyMissingViews = MakeCheck(fraMountView, QStringLiteral("chkOnlyMissingViews"),
                                  QStringLiteral("&только недостающие"), 120, 46, 200, 20);
  chkReplaceMV = MakeCheck(fraMountView, QStringLiteral("chkReplaceMV"),
                           QStringLiteral("Заменит&ь"), 8, 74, 110, 20);
  picReplaceMV = Make<QFrame>(fraMountView, QStringLiteral("picReplaceMV"), 120, 70, 320, 26);
  optReplaceAll = MakeOption(picReplaceMV, QStringLiteral("optReplaceAll"), QStringLiteral("вс&е"),
                             0, 3, 80, 20);
  optReplaceSel = MakeOption(picReplaceMV, QStringLiteral("optReplaceSel"),
                             QStringLiteral("вы&деленные"), 90, 3, 140, 20);
  Group(this, {optReplaceAll, optReplaceSel});
}

void frmExec::BuildTemplatesPage(QWidget* page) {
  for (int i = 0; i < 5; ++i) {
    fraTmpl[i] = MakeFrame(page, Indexed("fraTmpl", i), QString(), 6, 4 + i * 62, 450, 58);
    chkTmpl[i] =
        MakeCheck(fraTmpl[i], Indexed("chkTmpl", i), U(kTemplateCaption[i]), 8, 8, 430, 18);
    chkTmpl[i]->setChecked(true);
    cboTmpl[i] = Make<QComboBox>(fraTmpl[i], Indexed("cboTmpl", i), 8, 28, 400, 22);
    cboTmpl[i]->setEditable(true);
    cmdTmpl[i] = Make<QPushButton>(fraTmpl[i], Indexed("cmdTmpl", i), 412, 28, 30, 22);
    cmdTmpl[i]->setText(QStringLiteral("..."));
  }
}

// ---------------------------------------------------------------------------------------------
// Handlers.

void frmExec::WireHandlers() {
  for (int i = 0; i < 3; ++i)
    connect(optMCAD[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) optMCAD_Click(i);
    });
  for (int k = 0; k < 7; ++k)
    connect(optAct[k], &QRadioButton::toggled, this, [this, k](bool on) {
      if (on) optAct_Click(k);
    });
  for (int i = 0; i < kElementCount; ++i) {
    if (chkElemExec[i])
      connect(chkElemExec[i], &QCheckBox::toggled, this, [this, i] { chkElemExec_Click(i); });
    if (chkColor[i]) {
      chkColor[i]->setCheckable(true);
      connect(chkColor[i], &QPushButton::toggled, this, [this, i] { chkColor_Click(i); });
    }
    if (cmdThick[i])
      connect(cmdThick[i], &QPushButton::clicked, this, [this, i] { cmdThick_Click(i); });
    if (lblExtrPlace[i]) lblExtrPlace[i]->installEventFilter(this);
  }
  Picture1->installEventFilter(this);
  txtPlateThick->installEventFilter(this);
  connect(txtPlateThick, &QLineEdit::textChanged, this, [this] { txtPlateThick_Change(); });
  connect(chkCopperOneFile, &QCheckBox::toggled, this, [this] { chkCopperOneFile_Click(); });
  connect(chkCopperEqualThick, &QCheckBox::clicked, this, [this] { chkCopperEqualThick_Click(); });
  connect(tsModels, &QTabBar::currentChanged, this, [this] { tsModels_Click(); });
  connect(tsExec, &QTabBar::currentChanged, this, [this] { tsExec_Click(); });
  connect(cmdDef, &QPushButton::clicked, this, [this] { cmdDef_Click(); });
  connect(cmdModels, &QPushButton::clicked, this, [this] { cmdModels_Click(); });
  connect(cmdExecute, &QPushButton::clicked, this, [this] { cmdExecute_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

  // Component options and the element rows' own options.
  for (int k = 0; k < 2; ++k) {
    connect(chkPlaceOn[k], &QCheckBox::toggled, this, [this, k] { chkPlaceOn_Click(k); });
    connect(chkElemOneFile[k], &QCheckBox::toggled, this, [this, k] { chkElemOneFile_Click(k); });
  }
  connect(chkFix, &QCheckBox::toggled, this, [this] { chkFix_Click(); });
  connect(chkExcludeFromBOM, &QCheckBox::toggled, this, [this] { chkExcludeFromBOM_Click(); });
  connect(chkRefDesToOccuName, &QCheckBox::toggled, this, [this] { chkRefDesToOccuName_Click(); });
  connect(txtAttrUserName, &QLineEdit::textChanged, this, [this] { txtAttrUserName_Change(); });
  // A list choosing an item, by the user or by code, runs its click; an emptied list runs
  // nothing.
  const std::pair<QComboBox*, void (frmExec::*)()> lists[] = {
      {cbOccuRef, &frmExec::cbOccuRef_Click},
      {cbOccuName, &frmExec::cbOccuName_Click},
      {cbAttrPnum, &frmExec::cbAttrPnum_Click},
      {cbAttrUserValue, &frmExec::cbAttrUserValue_Click}};
  for (const auto& [list, handler] : lists)
    connect(list, &QComboBox::currentIndexChanged, this, [this, handler = handler](int index) {
      if (index >= 0) (this->*handler)();
    });
  for (int i : {7, 8})
    connect(cboClearance[i], &QComboBox::currentIndexChanged, this, [this, i](int index) {
      if (index >= 0) cboClearance_Click(i);
    });
  for (int i = 1; i < kElementCount; ++i)
    if (lblElemName[i]) lblElemName[i]->installEventFilter(this);
  WireTextHandlers();
  WireDrawingHandlers();
}

bool frmExec::eventFilter(QObject* watched, QEvent* event) {
  // The board thickness box takes no clicks of its own: they are the picture's.
  if (watched == txtPlateThick &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick))
    return true;
  if (event->type() == QEvent::MouseButtonRelease) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && w->isEnabled()) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (w == Picture1 || w == txtPlateThick) {
        Picture1_Click();
        return true;
      }
      for (int i = 1; i <= 16; ++i) {
        if (w == lblExtrPlace[i]) {
          lblExtrPlace_MouseUp(i, Twips(static_cast<int>(mouse->position().y())));
          return true;
        }
      }
      for (int i = 1; i < kElementCount; ++i) {
        if (lblElemName[i] && w == lblElemName[i]) {
          lblElemName_Click(i);
          return true;
        }
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

bool frmExec::CheckBoxIsOn(const QCheckBox* box) {
  return box && box->isChecked() && IsEnabled(box);
}

int frmExec::CheckedAction() const {
  for (int k = 0; k < 7; ++k)
    if (optAct[k]->isChecked()) return k;
  return -1;
}

int frmExec::CheckedMcad() const {
  for (int i = 0; i < 3; ++i)
    if (optMCAD[i]->isChecked()) return i;
  return -1;
}

std::array<bool, kElementCount> frmExec::RowsOn() const {
  std::array<bool, kElementCount> on{};
  for (int i = 0; i < kElementCount; ++i) on[i] = CheckBoxIsOn(chkElemExec[i]);
  return on;
}

void frmExec::FocusExecute() {
  if (cmdExecute->isVisible()) cmdExecute->setFocus();
}

// ---- load ----

void frmExec::Form_Load() {
  try {
    LoadSteps();
  } catch (const std::exception& e) {
    // A half-filled dialog would never store again: close it as cancelled.
    ReportError(QStringLiteral("Form_Load"), e);
    loadFailed_ = true;
    Jobs().ExportCancelled = true;
  }
}

namespace {

// What the attribute lists offer: the designator, the value, or both.
QStringList AttributeKinds() {
  return {QStringLiteral("БПО"), QStringLiteral("Value"), QStringLiteral("БПО и Value"),
          QStringLiteral("БПО / Value")};
}

}  // namespace

void frmExec::LoadSteps() {
  // The stored options, the templates and the handlers' reads set off by the load: one reading
  // of the settings file.
  const SettingsReading reading;
  Jobs().ExportCancelled = false;
  DialogLoading = true;
  LoadDialogFrame();
  GetSettingRegistry(opt);
  LoadMcadChoice();
  LoadElementRows();
  LoadThicknessRows();
  LoadComponentOptions();
  Load3DAttributeOptions();
  LoadDrawingOptions();
  LoadMountingViewOptions();
  optAct[opt.WhatToDo.toInt()]->setChecked(true);
  DialogLoading = false;
}

// The version, the size, the tab pictures and the frames as the dialog opens.
void frmExec::LoadDialogFrame() {
  lblVersion->setText(QStringLiteral("Версия файла ") + App().AppVersion);
  resize(kWidthTwips / kTwipsPerPixel, kHeightTwips / kTwipsPerPixel);
  // The tab icons come from the image list of the dialog.
  SetTabImage(tsExec, 1, QStringLiteral("nomodel"));
  SetTabImage(tsExec, 2, QStringLiteral("nodraw"));
  fraCAD->setFrameShape(QFrame::NoFrame);
  SetBackColor(picCreateMV, ExecColor::ButtonFace);
  SetBackColor(picReplaceMV, ExecColor::ButtonFace);
}

// The MCAD options, the last one chosen set.
void frmExec::LoadMcadChoice() {
  for (QRadioButton* o : optMCAD) o->setEnabled(true);
  SelectLastMCADOption(optMCAD);
  for (int k = 1; k <= 3; ++k) {
    fraExec[k]->setFrameShape(QFrame::NoFrame);
    fraModels[k]->setFrameShape(QFrame::NoFrame);
  }
}

// The element rows: clearances, the boxes as the load left them, colours and places.
void frmExec::LoadElementRows() {
  for (int i : {7, 8}) {
    cboClearance[i]->clear();
    cboClearance[i]->addItems(ClearanceItems());
    cboClearance[i]->setCurrentIndex(ClearanceIndex(Settings().PourClearance[i]));
  }
  // Setting a box runs its handler, which shows the row as the settings have it.
  for (int i = 0; i < kElementCount; ++i) {
    if (chkElemExec[i]->isChecked() == Load().ElemChecked[i])
      chkElemExec_Click(i);
    else
      chkElemExec[i]->setChecked(Load().ElemChecked[i]);
    const int color = Settings().ElemExtrudeColor[i];
    if (color >= 0) {
      SetForeColor(chkColor[i], static_cast<quint32>(color));
      SetBackColor(chkColor[i], static_cast<quint32>(color));
      if (i == 0) SetBackColor(lblElemCount[0], static_cast<quint32>(color));
    }
  }
  SetBackColor(cmdCompSubstrate, static_cast<quint32>(Settings().ElemExtrudeColor[0]));
  for (int i = 1; i <= 16; ++i) {
    SetExtrudePlace(i, 0);
    SetBackColor(lblExtrPlace[i], ExecColor::ButtonFace);
    lblExtrPlace[i]->setAutoFillBackground(false);
  }
}

// The one-file boxes and the board thickness with its default.
void frmExec::LoadThicknessRows() {
  OneFileUpdating = false;
  UpdateOneFileBoxes();
  chkCopperOneFile->setChecked(opt.CopperOneFile);
  ShowThickness();
  const QString plate = Elements().ElemThickness[1][0];
  txtPlateThick->setText(plate);
  cmdDef->setEnabled(plate != Settings().ElemThicknessDefault[0]);
  cmdDef->setToolTip(Settings().ElemThicknessDefault[0]);
}

// The component options from their settings.
void frmExec::LoadComponentOptions() {
  SetBackColor(picActComps, ExecColor::ButtonFace);
  // The component options from their mirrors.
  const SettingsMirror& s = Settings();
  chkPlaceOn[s.ComponentsPlaceOn == QLatin1String("1") ? 1 : 0]->setChecked(true);
  chkFix->setChecked(opt.FixComponents);
  const auto attributeItem = [](const QString& name) {
    return QLatin1Char('"') + name + QStringLiteral("\" компонента ECAD");
  };
  cbOccuRef->clear();
  cbOccuRef->addItems(
      {QStringLiteral("БПО"), QStringLiteral("БПО + Layer"), QStringLiteral("Layer + БПО")});
  cbOccuRef->setCurrentIndex(s.OccurenceReference.toInt());
  chkExcludeFromBOM->setChecked(GetSetting(QStringLiteral("ExcludeFromBOM"), QStringLiteral("1")) ==
                                QLatin1String("1"));
  cbOccuName->clear();
  cbOccuName->addItems(
      {QStringLiteral("По умолчанию, не изменять (быстрее)"), QStringLiteral("Layer + Type"),
       QStringLiteral("Layer + Type + (Graphic Name)"),
       QStringLiteral("Part Number компонента MCAD"), QStringLiteral("Part Number компонента ECAD"),
       attributeItem(s.AttributeNameNaim)});
  cbOccuName->setCurrentIndex(s.OccurenceName.toInt());
  chkRefDesToOccuName->setChecked(s.RefDesToOccuName);
  const QStringList partItems{
      QStringLiteral("Не изменять"), QStringLiteral("Part Number компонента ECAD"),
      attributeItem(s.AttributeNameNaim), attributeItem(s.AttributeNameModelID)};
  cbAttrPnum->clear();
  cbAttrPnum->addItems(partItems);
  cbAttrPnum->setCurrentIndex(s.ModelPartNumber.toInt());
  txtAttrUserName->setText(s.ModelUserAttrName);
  cbAttrUserValue->clear();
  cbAttrUserValue->addItems(partItems);
  cbAttrUserValue->setCurrentIndex(s.ModelUserAttrValue.toInt());
}

// The 3D attribute texts: place, kind, position, colour, font sizes.
void frmExec::Load3DAttributeOptions() {
  chk3dAttrExec->setChecked(opt.AttrExec3D);
  chk3dAttrExec->setEnabled(Library().McadSelected[0] || Library().McadSelected[2]);
  const int place = opt.AttrPlace3D.toInt();
  if (place >= 0 && place < 2) opt3DAttrPlace[place]->setChecked(true);
  SetBackColor(pic3dAttrPlace, ExecColor::ButtonFace);
  const QStringList kinds = AttributeKinds();
  cb3DAttr->clear();
  cb3DAttr->addItems(kinds);
  cb3DAttr->setCurrentIndex(0);
  const int pos3D = opt.AttrPosition3D.toInt();
  if (pos3D >= 0 && pos3D < 3) opt3DAttrPos[pos3D]->setChecked(true);
  SetBackColor(cmd3DAttrColor, static_cast<quint32>(opt.AttrColor3D));
  opt3DAttrRela[opt.AttrRelatively3D ? 1 : 0]->setChecked(true);
  for (QComboBox* box : {cbo3DFontSizeMax, cbo3DFontSizeMin}) {
    box->clear();
    box->addItems(FontSizeItems());
  }
  cbo3DFontSizeMax->setEditText(FormatNumberLocal(opt.FontSizeMax3D, QStringLiteral("0.0")));
  cbo3DFontSizeMin->setEditText(FormatNumberLocal(opt.FontSizeMin3D, QStringLiteral("0.0")));
  // The slider's handler shows the coefficient also when the position stays where it was.
  sldCoef->setValue(CoefToSliderPos(opt.AttrCoefficient3D));
  sldCoef_Scroll();
}

// The drawings: whether made, their scales, the attribute notes.
void frmExec::LoadDrawingOptions() {
  const QStringList kinds = AttributeKinds();
  if (!opt.CreateDrawingPlate) chkCreateDrawPlate->setChecked(false);
  if (!opt.CreateDrawingAssebmbly) chkCreateDrawAsse->setChecked(false);
  for (auto [box, scale] : {std::pair{cboDrawPlateScale, opt.DrawPlateScaleLast},
                            std::pair{cboDrawAsseScale, opt.DrawAsseScaleLast}}) {
    box->clear();
    box->addItems(DrawingScales());
    box->setEditText(scale);
  }
  chk2DAttrInSideView->setChecked(opt.ExecAttrInSideView);
  cbApplyAttr->clear();
  cbApplyAttr->addItems(kinds);
  cbApplyAttr->setCurrentIndex(0);
  cb2DOnlyAttr->clear();
  cb2DOnlyAttr->addItems(kinds);
  cb2DOnlyAttr->setCurrentIndex(opt.AttrNamesToDraw.toInt());
  cb2DAttrFromLayer->clear();
  cb2DAttrFromLayer->addItems({QStringLiteral("Top"), QStringLiteral("Bottom")});
  cb2DAttrFromLayer->setCurrentIndex(opt.AttrToDrawFromLayer.toInt());
  SetBackColor(fraOnlyAttr, ExecColor::ButtonFace);
  const int pos2D = opt.AttrPosition2D.toInt();
  if (pos2D >= 0 && pos2D < 3) opt2DAttrPos[pos2D]->setChecked(true);
  cboAttrFontSize->clear();
  cboAttrFontSize->addItems(FontSizeItems());
  cboAttrFontSize->setEditText(opt.DrawFontSizeLast);
}

// The mounting views: where they go and which are replaced.
void frmExec::LoadMountingViewOptions() {
  chkCreateMV->setChecked(opt.ExecCreateMountingViews);
  if (opt.ExecOnActiveSheet) optOnActSheet->setChecked(true);
  if (opt.ExecOnAddedSheet) optOnAddSheet->setChecked(true);
  chkOnlyMissingViews->setChecked(opt.ExecOnlyMissingViews);
  chkReplaceMV->setChecked(opt.ExecReplaceMountingViews);
  if (opt.ExecReplaceAllMountingViews) optReplaceAll->setChecked(true);
  if (opt.ExecReplaceSelectedMountingViews) optReplaceSel->setChecked(true);
}

// ---- closing ----

void frmExec::closeEvent(QCloseEvent* event) {
  reject();
  event->accept();
}

void frmExec::reject() {
  // Closed by the close box, Escape or "&Закрыть": nothing is exported, and the next opening
  // loads a new dialog.
  Jobs().ExportCancelled = true;
  QDialog::reject();
  if (InstanceSlot() == this) {
    InstanceSlot() = nullptr;
    deleteLater();
  }
}

void frmExec::cmdCancel_Click() { reject(); }

void frmExec::cmdModels_Click() { host_.ShowModels(); }

// ---- export ----

ExportChoices frmExec::Snapshot() const {
  ExportChoices c;
  for (int k = 0; k < 7 && c.action < 0; ++k)
    if (optAct[k]->isChecked() && IsEnabled(optAct[k])) c.action = k;
  c.mcad = CheckedMcad();
  c.gridOn = RowsOn();
  c.copperOneFileOn = CheckBoxIsOn(chkCopperOneFile);
  c.elemTopOneFileOn = CheckBoxIsOn(chkElemOneFile[0]);
  c.elemBotOneFileOn = CheckBoxIsOn(chkElemOneFile[1]);
  c.clearanceTop = {cboClearance[7]->currentText(), !cboClearance[7]->isHidden(),
                    IsEnabled(cboClearance[7])};
  c.clearanceBot = {cboClearance[8]->currentText(), !cboClearance[8]->isHidden(),
                    IsEnabled(cboClearance[8])};
  c.attr3DExecOn = CheckBoxIsOn(chk3dAttrExec);
  c.attr3DIndex = cb3DAttr->currentIndex();
  c.attr2DOnlyIndex = cb2DOnlyAttr->currentIndex();
  c.applyAttrIndex = cbApplyAttr->currentIndex();
  c.attrFromLayerChecked = chkAttrFromLayer->isChecked();
  c.refDesDelChecked = chkRefDesDel->isChecked() && chkRefDesDel->isEnabled();
  c.attrFromLayerIndex = cb2DAttrFromLayer->currentIndex();
  c.fontSizeMax3D = cbo3DFontSizeMax->currentText();
  c.fontSizeMin3D = cbo3DFontSizeMin->currentText();
  c.attrFontSize = cboAttrFontSize->currentText();
  c.fontSizeMax3DInvalid = !CheckNumberText(c.fontSizeMax3D, cbo3DFontSizeMax->objectName()).valid;
  c.fontSizeMin3DInvalid = !CheckNumberText(c.fontSizeMin3D, cbo3DFontSizeMin->objectName()).valid;
  c.attrFontSizeInvalid = ForeColorOf(cboAttrFontSize) == ExecColor::Red;
  // The templates the rows remember: a missing part or assembly template is none.
  c.tmplPart = state.TemplatePaths[0];
  c.tmplAsse = state.TemplatePaths[1];
  c.tmplDrawPlate = state.TemplatePaths[2];
  c.tmplDrawAsse = state.TemplatePaths[4];
  c.drawPlateOn = CheckBoxIsOn(chkCreateDrawPlate);
  c.drawAsseOn = CheckBoxIsOn(chkCreateDrawAsse);
  c.drawPlateScale = cboDrawPlateScale->currentText();
  c.drawAsseScale = cboDrawAsseScale->currentText();
  c.onActiveSheet = optOnActSheet->isChecked();
  c.createMVOn = CheckBoxIsOn(chkCreateMV);
  c.replaceMVOn = CheckBoxIsOn(chkReplaceMV);
  c.onlyMissingViewsOn = CheckBoxIsOn(chkOnlyMissingViews);
  c.replaceAll = optReplaceAll->isChecked();
  c.replaceSel = optReplaceSel->isChecked();
  c.excludeFromBOMChecked = chkExcludeFromBOM->isChecked();
  c.plateThick = txtPlateThick->text();
  c.plateThickInvalid = !CheckNumberText(c.plateThick, txtPlateThick->objectName()).valid;
  c.attrPosition3D = opt.AttrPosition3D;
  c.attrCoefficient3D = opt.AttrCoefficient3D;
  c.attrColor3D = opt.AttrColor3D;
  c.attrPosition2D = opt.AttrPosition2D;
  c.execAttrInSideView = opt.ExecAttrInSideView;
  c.fixComponents = opt.FixComponents;
  QPointer<QComboBox> font = cboAttrFontSize;
  c.focusAttrFontSize = [font] {
    if (!font) return;
    font->setFocus();
    if (font->lineEdit()) font->lineEdit()->selectAll();
  };
  return c;
}

void frmExec::cmdExecute_Click() {
  const ExportChoices choices = Snapshot();
  opt.ExecCreateMountingViews = choices.createMVOn;
  opt.ExecReplaceMountingViews = choices.replaceMVOn;
  ExportDriver driver(choices);
  // Connected: the dialog hides and the main window starts the job.
  if (driver.cmdExecute(sbStatus_.get())) hide();
}

void frmExec::Execute(StatusLabel* lblStatus1, StatusLabel* lblStatus2) {
  choices_ = std::make_unique<ExportChoices>(Snapshot());
  ExportDriver(*choices_).Execute(lblStatus1, lblStatus2);
}

// ---- MCAD system and action ----

void frmExec::optMCAD_Click(int index) {
  // The window and the templates tab are named for the chosen system.
  setWindowTitle(ExecCaption(index));
  tsExec->setTabText(2, TemplatesTabCaption(index));
  // The templates of the chosen system.
  LoadTemplateRows(index);
  // The library learns the chosen system.
  for (int j = 0; j < 3; ++j) Library().McadSelected[j] = optMCAD[j]->isChecked();
  // The clearance lists follow the system as they follow their rows.
  for (int i : {7, 8}) ShowClearance(i);
  // A choice by the user (not the load) is applied, kept and passed to the library.
  if (!DialogLoading) {
    ApplyMcadSelection();
    // Every group rule depends on the system as well (3D texts only for SolidWorks and
    // Inventor, mounting views not for CATIA): they are applied again, with the summary.
    EnableOptionGroups();
    ExecSummary();
    Settings().McadIndex = QString::number(index);
    SaveSetting(QStringLiteral("LastMCAD"), Settings().McadIndex);
    host_.LibrUpdate();
  }
}

void frmExec::ApplyMcadSelection() {
  for (int i = 0; i < 3; ++i) {
    const bool chosen = optMCAD[i]->isChecked();
    Library().McadSelected[i] = chosen;
    SetBold(optMCAD[i], chosen);
    host_.SetEditMcadEnabled(i, chosen);
    if (chosen) {
      const QString name = McadOptionCaption(i);
      const QString source = Load().SourceName;
      host_.SetMcadToEcadCaption(name + QStringLiteral(" -> "));
      host_.SetToolButtonTip(QStringLiteral("tomcad"), source + QStringLiteral(" -> ") + name);
      host_.SetToolButtonTip(QStringLiteral("toecad"), name + QStringLiteral(" -> ") + source);
    }
  }
  const bool inventorOrSw = Library().McadSelected[0] || Library().McadSelected[2];
  for (int k = 0; k < 7; ++k) optAct[k]->setEnabled(ActionOfferedFor(k, inventorOrSw));
  const bool sw = Library().McadSelected[2];
  for (QWidget* w : std::initializer_list<QWidget*>{lblOccuRef, cbOccuRef, txtAttrUserName,
                                                    lblEqual[1], cbAttrUserValue, lblOnlySW[0]})
    w->setVisible(sw);
  if (chkCreateDrawAsse->isVisible()) chkCreateDrawAsse->setFocus();
}

void frmExec::optAct_Click(int index) {
  // The chosen action stands out.
  for (int k = 0; k < 7; ++k) {
    SetBold(optAct[k], k == index);
    SetBackColor(optAct[k], k == index ? ExecColor::Window : ExecColor::ButtonFace);
  }
  // The action is noted and the controls of the chosen system set again.
  opt.WhatToDo = QString::number(index);
  ApplyMcadSelection();
  // The tabs the action works with come forward.
  const ActionTabs tabs = TabsOfAction(index);
  SelectTab(tsExec, tabs.execTab);
  if (tabs.modelsTab) SelectTab(tsModels, tabs.modelsTab);
  // The option groups and the summary follow the action.
  EnableOptionGroups();
  ExecSummary();
  // Kept only when the user chose it, not at the load.
  if (!DialogLoading) SaveSetting(QStringLiteral("WhatToDo"), opt.WhatToDo);
}

void frmExec::EnableOptionGroups() {
  const int action = CheckedAction();
  const bool inventor = Library().McadSelected[0];
  const bool sw = Library().McadSelected[2];
  const OptionGroupStates g =
      OptionGroupsFor(action, inventor, sw, Load().ElemLoaded[15] || Load().ElemLoaded[16]);
  // The options take the drawing boxes as they stand.
  opt.CreateDrawingPlate = chkCreateDrawPlate->isChecked();
  opt.CreateDrawingAssebmbly = chkCreateDrawAsse->isChecked();
  EnablePlateAndComps(g.onlyComps, action == 5, action == 6);
  EnableThick(g.partAction, g.onlyComps);
  // Placement, occurrence names and the attributes for the file.
  ControlsEnabled(g.placeOn, chkPlaceOn[0], lblCompPlaceOn);
  ControlsEnabled(g.placeOn, chkPlaceOn[1], lblCompPlaceOn);
  chkFix->setEnabled(g.placeOn);
  ControlsEnabled(g.occuRef, cbOccuRef, lblOccuRef, nullptr, chkExcludeFromBOM);
  SetBackColor(cbOccuRef, g.occuRefWhite ? ExecColor::White : ExecColor::ButtonFace);
  ControlsEnabled(g.occuName, cbOccuName, lblOccuName, chkRefDesToOccuName);
  SetBackColor(cbOccuName, g.occuName ? ExecColor::White : ExecColor::ButtonFace);
  EnableAttrToFile(g.attrToFile, sw);
  Enable3DAttr(g.attrs3D);
  EnableCreateDrawing(g.createDrawing);
  EnableOnlyAttr(g.onlyAttr);
  EnableApplyToDraw(g.applyToDraw);
  EnableMountView(g.mountView);
  // The drawing boxes run their handlers again where the groups ask for it.
  if (g.drawHandlersAgain) {
    chkCreateDrawPlate_Click();
    chkCreateDrawAsse_Click();
  }
  // The icons of the templates and of the model tabs.
  IconModelDrawTempl();
  SetTabImage(tsModels, 1, IconPlateTab());
  SetTabImage(tsModels, 2, IconCompsTab());
  SetTabImage(tsModels, 3, IconAttrsTab());
}

void frmExec::EnableThick(bool bExtrudeOrAsse, bool bOnlyComps) {
  std::array<bool, kElementCount> on{};
  for (int i = 0; i < kElementCount; ++i)
    on[i] = CheckBoxIsOn(chkElemExec[i]) && Load().ElemLoaded[i];
  const auto rows = ThickRowStates(bExtrudeOrAsse, bOnlyComps, on);
  for (int i = 0; i < kElementCount; ++i) {
    if (cmdThick[i]) cmdThick[i]->setVisible(rows[i].thickVisible);
    chkColor[i]->setVisible(rows[i].shown);
    if (lblExtrPlace[i]) lblExtrPlace[i]->setVisible(rows[i].shown);
  }
}

void frmExec::ControlsEnabled(bool bEnbl, QWidget* oCtrl1, QWidget* oCtrl2, QWidget* oCtrl3,
                              QWidget* oCtrl4) {
  // The first control; the placement boxes also grey their background with it.
  if (oCtrl1) {
    oCtrl1->setEnabled(bEnbl);
    if (oCtrl1 == chkPlaceOn[0] || oCtrl1 == chkPlaceOn[1])
      SetBackColor(oCtrl1, bEnbl ? ExecColor::Window : ExecColor::ButtonFace);
  }
  // The second control; the user attribute's name looks editable only while its list is enabled.
  if (oCtrl2) {
    oCtrl2->setEnabled(bEnbl);
    if (oCtrl2 == txtAttrUserName)
      SetBackColor(oCtrl2, oCtrl1 && IsEnabled(oCtrl1) ? ExecColor::Window : ExecColor::ButtonFace);
  }
  // RefDes can be added only to an occurrence name that is changed, not kept by default.
  if (oCtrl3 && oCtrl3 == chkRefDesToOccuName)
    oCtrl3->setEnabled(bEnbl && cbOccuName->currentIndex() > 0);
  if (oCtrl4) oCtrl4->setEnabled(bEnbl);
}

void frmExec::EnableAttrToFile(bool enabled, bool sw) {
  fraAttrToFile->setEnabled(enabled);
  lblOnlySW[0]->setEnabled(enabled && sw);
  ControlsEnabled(enabled, cbAttrPnum, lblAttrPnum);
  ControlsEnabled(enabled && sw, cbAttrUserValue, txtAttrUserName);
  SetBackColor(cbAttrPnum, enabled ? ExecColor::White : ExecColor::ButtonFace);
  const quint32 user = enabled && sw ? ExecColor::White : ExecColor::ButtonFace;
  SetBackColor(cbAttrUserValue, user);
  SetBackColor(txtAttrUserName, user);
}

void frmExec::Enable3DAttr(bool enabled) {
  for (QWidget* w : std::initializer_list<QWidget*>{
           chk3dAttrExec, cb3DAttr, opt3DAttrPos[0], opt3DAttrPos[1], opt3DAttrPos[2],
           opt3DAttrPlace[0], opt3DAttrPlace[1], lbl3DAttrColor, cmd3DAttrColor, lbl3DAttrHeight,
           opt3DAttrRela[0], opt3DAttrRela[1], lblMax, lblMin, cbo3DFontSizeMax, cbo3DFontSizeMin,
           lblCoef, sldCoef})
    w->setEnabled(enabled);
  const quint32 back = enabled ? ExecColor::White : ExecColor::ButtonFace;
  for (QWidget* w : std::initializer_list<QWidget*>{cb3DAttr, cbo3DFontSizeMax, cbo3DFontSizeMin})
    SetBackColor(w, back);
  SetBackColor(cmd3DAttrColor,
               enabled ? static_cast<quint32>(opt.AttrColor3D) : ExecColor::ButtonFace);
}

void frmExec::EnableCreateDrawing(bool enabled) {
  for (QWidget* w : std::initializer_list<QWidget*>{
           fraCreateDrawing, chkCreateDrawPlate, chkCreateDrawAsse, lblDrawPlateScale,
           cboDrawPlateScale, lblDrawAsseScale, cboDrawAsseScale})
    w->setEnabled(enabled);
  const quint32 back = enabled ? ExecColor::White : ExecColor::ButtonFace;
  SetBackColor(cboDrawPlateScale, back);
  SetBackColor(cboDrawAsseScale, back);
}

void frmExec::EnableOnlyAttr(bool enabled) {
  SetFrameCaptionBold(fraOnlyAttr, enabled);
  for (QWidget* w : std::initializer_list<QWidget*>{fraOnlyAttr, chkAttrFromLayer, cb2DOnlyAttr,
                                                    cb2DAttrFromLayer, chkRefDesDel})
    w->setEnabled(enabled);
  const quint32 back = enabled ? ExecColor::White : ExecColor::ButtonFace;
  SetBackColor(cb2DOnlyAttr, back);
  SetBackColor(cb2DAttrFromLayer, back);
  if (enabled) fraApplyToDraw->move(fraApplyToDraw->x(), fraOnlyAttr->y());
}

void frmExec::EnableApplyToDraw(bool enabled) {
  SetFrameCaptionBold(fraApplyToDraw, enabled);
  fraApplyToDraw->setEnabled(enabled);
  cbApplyAttr->setEnabled(enabled);
  SetBackColor(cbApplyAttr, ExecColor::ButtonFace);
  for (QWidget* w :
       std::initializer_list<QWidget*>{lblAttrFontSize, cboAttrFontSize, opt2DAttrPos[0],
                                       opt2DAttrPos[1], opt2DAttrPos[2], chk2DAttrInSideView})
    w->setEnabled(enabled);
  SetBackColor(cboAttrFontSize, enabled ? ExecColor::White : ExecColor::ButtonFace);
  // One of the two note modes is always on.
  if (!chkAttrFromLayer->isChecked() && !chkRefDesDel->isChecked())
    chkAttrFromLayer->setChecked(true);
}

void frmExec::EnableMountView(bool enabled) {
  SetFrameCaptionBold(fraMountView, enabled);
  fraMountView->setEnabled(enabled);
  chkCreateMV->setEnabled(enabled);
  chkReplaceMV->setEnabled(enabled);
  // Entering the group with neither way chosen inserts the views; checked first, so that the
  // insert options below open with it.
  if (enabled && !chkCreateMV->isChecked() && !chkReplaceMV->isChecked())
    chkCreateMV->setChecked(true);
  const bool create = enabled && chkCreateMV->isChecked();
  optOnActSheet->setEnabled(create);
  optOnAddSheet->setEnabled(create);
  chkOnlyMissingViews->setEnabled(create);
  const bool replace = enabled && chkReplaceMV->isChecked();
  optReplaceSel->setEnabled(replace);
  optReplaceAll->setEnabled(replace);
}

// ---- component options and the element rows' own options ----

void frmExec::chkPlaceOn_Click(int index) {
  SaveOptionIndex(chkPlaceOn[index], index, chkPlaceOn[index == 0 ? 1 : 0], DialogLoading,
                  QStringLiteral("ComponentsPlaceOn"), Settings().ComponentsPlaceOn);
  ExecSummary();
}

void frmExec::chkFix_Click() {
  if (DialogLoading) return;
  opt.FixComponents = chkFix->isChecked();
  SaveSetting(QStringLiteral("FixComponents"), Flag01(opt.FixComponents));
}

void frmExec::cbOccuRef_Click() {
  cbOccuRef->setToolTip(cbOccuRef->currentText());
  if (DialogLoading) return;
  Settings().OccurenceReference = QString::number(cbOccuRef->currentIndex());
  SaveSetting(QStringLiteral("OccurenceReference"), Settings().OccurenceReference);
}

void frmExec::chkExcludeFromBOM_Click() {
  if (DialogLoading) return;
  SaveSetting(QStringLiteral("ExcludeFromBOM"), Flag01(chkExcludeFromBOM->isChecked()));
}

void frmExec::cbOccuName_Click() {
  OccuNameToolTip();
  if (DialogLoading) return;
  Settings().OccurenceName = QString::number(cbOccuName->currentIndex());
  SaveSetting(QStringLiteral("OccurenceName"), Settings().OccurenceName);
}

void frmExec::chkRefDesToOccuName_Click() {
  OccuNameToolTip();
  if (DialogLoading) return;
  Settings().RefDesToOccuName = chkRefDesToOccuName->isChecked();
  SaveSetting(QStringLiteral("RefDesToOccuName"), Flag01(Settings().RefDesToOccuName));
}

void frmExec::cbAttrPnum_Click() {
  cbAttrPnum->setToolTip(cbAttrPnum->currentText());
  if (DialogLoading) return;
  Settings().ModelPartNumber = QString::number(cbAttrPnum->currentIndex());
  SaveSetting(QStringLiteral("ModelPartNumber"), Settings().ModelPartNumber);
}

void frmExec::txtAttrUserName_Change() {
  if (DialogLoading) return;
  Settings().ModelUserAttrName = txtAttrUserName->text();
  SaveSetting(QStringLiteral("ModelUserAttrName"), Settings().ModelUserAttrName);
}

void frmExec::cbAttrUserValue_Click() {
  cbAttrUserValue->setToolTip(cbAttrUserValue->currentText());
  if (DialogLoading) return;
  Settings().ModelUserAttrValue = QString::number(cbAttrUserValue->currentIndex());
  SaveSetting(QStringLiteral("ModelUserAttrValue"), Settings().ModelUserAttrValue);
}

void frmExec::chkElemOneFile_Click(int index) {
  lblElemOneFile[index]->setVisible(chkElemOneFile[index]->isChecked());
  if (DialogLoading || OneFileUpdating) return;
  opt.ElemTopOneFile = chkElemOneFile[0]->isChecked();
  opt.ElemBotOneFile = chkElemOneFile[1]->isChecked();
  SaveSetting(QStringLiteral("ElemTopOneFile"), Flag01(opt.ElemTopOneFile));
  SaveSetting(QStringLiteral("ElemBotOneFile"), Flag01(opt.ElemBotOneFile));
}

void frmExec::cboClearance_Click(int index) { cboClearance_Change(index); }

void frmExec::cboClearance_Change(int index) {
  if (DialogLoading) return;
  Settings().PourClearance[index] = cboClearance[index]->currentText();
  SaveSetting(QStringLiteral("PourClearance") + QString::number(index),
              Settings().PourClearance[index]);
}

void frmExec::lblElemName_Click(int index) {
  QCheckBox* box = chkElemExec[index];
  if (!box || !IsEnabled(box) || box->isHidden()) return;
  box->setChecked(!box->isChecked());
}

void frmExec::OccuNameToolTip() {
  QString tip = cbOccuName->currentText();
  // RefDes can be added only to a name that is changed, not kept by default.
  const bool renamed = cbOccuName->currentIndex() > 0;
  chkRefDesToOccuName->setEnabled(renamed);
  // The tip shows the RefDes the name gets as well.
  if (renamed && chkRefDesToOccuName->isChecked()) tip += QStringLiteral(" + [БПО]");
  cbOccuName->setToolTip(tip);
}

void frmExec::SelectTab(QTabBar* bar, int tab) {
  if (bar->currentIndex() == tab - 1) {
    // Selecting the selected tab runs its click handling as well.
    if (bar == tsExec)
      tsExec_Click();
    else
      tsModels_Click();
  } else {
    bar->setCurrentIndex(tab - 1);
  }
}

void frmExec::SetTabImage(QTabBar* bar, int tab, const QString& key) {
  bar->setTabData(tab - 1, key);
  bar->setTabIcon(tab - 1, TabIcon(key));
}

QString frmExec::TabImage(const QTabBar* bar, int tab) const {
  return bar->tabData(tab - 1).toString();
}

void frmExec::tsExec_Click() {
  const int selected = tsExec->currentIndex() + 1;
  const QRect rect = fraExec[2]->geometry();
  for (int k = 1; k <= 3; ++k) {
    fraExec[k]->setGeometry(rect);
    fraExec[k]->setVisible(k == selected);
  }
}

void frmExec::tsModels_Click() {
  const int selected = tsModels->currentIndex() + 1;
  const QRect rect = fraModels[1]->geometry();
  for (int k = 1; k <= 3; ++k) {
    fraModels[k]->setGeometry(rect);
    fraModels[k]->setVisible(k == selected);
  }
  fraModels[selected]->raise();
}

// ---- element grid ----

void frmExec::chkElemExec_Click(int i) {
  QCheckBox* box = chkElemExec[i];
  const bool checked = box->isChecked();
  // The count shows whether the row goes out; the board's count takes the row's colour.
  if (i != 0) {
    SetForeColor(lblElemCount[i], checked ? ExecColor::WindowText : ExecColor::GrayText);
  } else {
    SetBackColor(lblElemCount[0], checked ? BackColorOf(chkColor[0]) : BackColorOf(box));
  }
  // The colour box; for components only under the part actions.
  bool colorShown = checked;
  if (i == 15 || i == 16) {
    const int action = opt.WhatToDo.toInt();
    colorShown = colorShown && (action == 0 || action == 1);
  }
  chkColor[i]->setVisible(colorShown);
  // The extrusion place shows only for a row that goes out.
  if (lblExtrPlace[i]) lblExtrPlace[i]->setVisible(checked);
  // Rows with a thickness of their own show its button.
  if ((i >= 3 && i <= 14) || i >= 17) {
    cmdThick[i]->setVisible(checked);
    cmdThick[i]->setEnabled(checked);
  }
  if (i == 7 || i == 8) ShowClearance(i);
  // A click by the user updates the summary, the icons, the setting and the one-file boxes.
  if (DialogLoading) return;
  ExecSummary();
  IconModelDrawTempl();
  SetTabImage(tsModels, 1, IconPlateTab());
  SetTabImage(tsModels, 2, IconCompsTab());
  SetTabImage(tsModels, 3, IconAttrsTab());
  Load().ElemChecked[i] = checked;
  SaveSetting(Elements().ElemCheckedSettingKey[i],
              checked ? QStringLiteral("1") : QStringLiteral("0"));
  OneFileUpdating = true;
  UpdateOneFileBoxes();
  OneFileUpdating = false;
}

void frmExec::ShowClearance(int i) {
  // One rule at the load, a row click and a change of system: pours cut for the clearance only
  // where the source leaves it to the MCAD system.
  const bool shown = chkElemExec[i]->isChecked() && !Load().SourceAD &&
                     (Library().McadSelected[0] || Library().McadSelected[2]);
  cboClearance[i]->setVisible(shown);
  cboClearance[i]->setEnabled(shown);
}

void frmExec::chkColor_Click(int i) {
  QPushButton* box = chkColor[i];
  if (!box->isChecked()) return;
  int& color = Settings().ElemExtrudeColor[i];
  const int current = color;
  bool changed = false;
  // The box comes back unchecked; the click event that causes returns above.
  PickCheckBoxColor(box, i, color, current, changed);
  if (color >= 0) {
    SetForeColor(box, static_cast<quint32>(color));
  } else {
    SetBackColor(box, ExecColor::ButtonFace);
    SetForeColor(box, ExecColor::WindowText);
  }
  // The board's count takes the board's colour.
  if (i == 0 && color >= 0) SetBackColor(lblElemCount[0], static_cast<quint32>(color));
  // Every colour box and the substrate button show their colours again.
  for (int j = 0; j < kElementCount; ++j)
    if (Settings().ElemExtrudeColor[j] >= 0)
      SetBackColor(chkColor[j], static_cast<quint32>(Settings().ElemExtrudeColor[j]));
  SetBackColor(cmdCompSubstrate, static_cast<quint32>(Settings().ElemExtrudeColor[0]));
  // The colour is kept and the loaded view follows it.
  SaveSetting(Elements().ElemExtrudeColorSettingKey[i], QString::number(color));
  host_.ChangeElemLoad();
  FocusExecute();
}

void frmExec::PlaceRowControls(int i, int top) {
  if (cmdThick[i] && i <= 14) cmdThick[i]->move(cmdThick[i]->x(), top);
  chkColor[i]->move(chkColor[i]->x(), top);
}

void frmExec::SetExtrudePlace(int i, double y) {
  QLabel* label = lblExtrPlace[i];
  const int hPx = label->height();
  const ExtrudePlacement p =
      PlaceElement(i, Settings().ElemExtrudePlace[i], DialogLoading, y, Twips(hPx));
  if (!DialogLoading) {
    Settings().ElemExtrudePlace[i] = p.value;
    SaveSetting(Elements().ElemExtrudePlaceSettingKey[i], p.value);
  }
  PlaceRowControls(i, p.atTop ? label->y() : label->y() + hPx - chkColor[i]->height());
  label->setToolTip(p.toolTip);
}

void frmExec::lblExtrPlace_MouseUp(int i, double y) {
  if (!IsEnabled(lblExtrPlace[i])) return;
  SetExtrudePlace(i, y);
  OneFileUpdating = true;
  UpdateOneFileBoxes();
  OneFileUpdating = false;
}

void frmExec::cmdThick_Click(int i) {
  QPushButton* button = cmdThick[i];
  // The button's figure: micrometres for the layers, millimetres for the board and the dialog.
  QString number = NumberFromText(button->text());
  if (i != 0 && !number.isEmpty()) number = NumText(StrToDouble(number) * 0.001);
  // The dialog stands above the button; the opener knows its own size.
  ThicknessRequest r;
  r.RegSect = kSettingsSection;
  r.RegKey = QStringLiteral("Thicknesses") + QString::number(i);
  r.ThickIndex = i;
  r.txtThick = FormatNumberLocal(number, QStringLiteral("0.000"));
  r.caption = ThicknessDialogTitle(i);
  r.left =
      Twips(x() + fraExec[1]->x() + fraModels[1]->x() + button->x()) + Twips(button->width()) * 0.5;
  r.top = Twips(y() + fraExec[1]->y() + fraModels[1]->y() + button->y());
  // The dialog, then the captions and the summary with the new thickness.
  OpenThicknessDialog(r);
  ShowThickness();
  ExecSummary();
  FocusExecute();
}

void frmExec::txtPlateThick_Change() { CheckNumberTextBox(txtPlateThick); }

void frmExec::chkCopperOneFile_Click() {
  const bool on = chkCopperOneFile->isChecked();
  // The one-file mark and the board row's background show the choice.
  lblCopperOneFile->setVisible(on);
  SetBackColor(chkElemExec[0], on ? BackColorOf(lblCopperOneFile) : ExecColor::ButtonFace);
  // Copper layers in one file share one place; back apart, each takes its own again.
  for (int i = 1; i <= 10; ++i) {
    lblExtrPlace[i]->setEnabled(!on);
    if (on) {
      PlaceRowControls(i, lblExtrPlace[i]->y() + lblExtrPlace[i]->height() / 4);
    } else if (!DialogLoading) {
      DialogLoading = true;
      SetExtrudePlace(i, 0);
      DialogLoading = false;
    }
  }
  OneFileUpdating = true;
  UpdateOneFileBoxes();
  OneFileUpdating = false;
  // Kept only when the user chose it, not at the load.
  if (!DialogLoading) {
    opt.CopperOneFile = on;
    SaveSetting(QStringLiteral("CopperOneFile"), on ? QStringLiteral("1") : QStringLiteral("0"));
  }
}

void frmExec::UpdateOneFileBoxes() {
  const bool copperOne = CheckBoxIsOn(chkCopperOneFile);
  const OneFileCounts n = CountOneFileRows(Load(), Settings(), RowsOn(), copperOne);
  const int left =
      (copperOne ? cmdThick[11] : cmdThick[1])->x() - static_cast<int>(60 / kTwipsPerPixel);
  for (int s = 0; s < 2; ++s) {
    QLabel* label = lblElemOneFile[s];
    const int right = label->geometry().right();
    label->setGeometry(left, label->y(), right - left + 1, label->height());
    QCheckBox* box = chkElemOneFile[s];
    box->setEnabled((s == 0 ? n.top : n.bot) > 1);
    box->setChecked((s == 0 ? opt.ElemTopOneFile : opt.ElemBotOneFile) && IsEnabled(box));
    label->setVisible(CheckBoxIsOn(box));
  }
}

QString frmExec::IconPlateTab() const { return PlateTabKey(RowsOn()); }

QString frmExec::IconCompsTab() const {
  return CompsTabKey(CheckBoxIsOn(chkElemExec[15]), CheckBoxIsOn(chkElemExec[16]));
}

QString frmExec::IconAttrsTab() const { return AttrsTabKey(CheckBoxIsOn(chk3dAttrExec)); }

void frmExec::EnableElemRow(int i, bool enabled, int checkedCount, int totalCount,
                            QPushButton* colorBox) {
  chkElemExec[i]->setEnabled(enabled);
  chkElemExec[i]->setVisible(enabled);
  lblElemCount[i]->setVisible(enabled);
  // Cut to its middle ("000/150") when wider than its column, a count is broken after its "/".
  QString count = ElemCountCaption(checkedCount, totalCount);
  QLabel* countLabel = lblElemCount[i];
  if (countLabel->height() >= 2 * countLabel->fontMetrics().height() &&
      countLabel->fontMetrics().horizontalAdvance(count) > countLabel->contentsRect().width())
    count.replace(u'/', QStringLiteral("/\n"));
  countLabel->setText(count);
  if (i != 0 && i != 15 && i != 16) lblElemName[i]->setEnabled(enabled);
  if (!colorBox) return;
  colorBox->setVisible(chkElemExec[i]->isChecked() && enabled);
  const bool partAction =
      optAct[0]->isChecked() || optAct[1]->isChecked() || optAct[2]->isChecked();
  fraCopper->setEnabled(partAction);
  chkCopperOneFile->setEnabled(partAction);
  fraPlateHoles->setEnabled(partAction);
  lblCopperOneFile->setVisible(chkCopperOneFile->isChecked());
}

void frmExec::EnablePlateAndComps(bool bOnlyComps, bool bOnlyAttr, bool bOnlyMView) {
  const auto rows = PlateAndCompsRows(Board(), bOnlyComps, bOnlyAttr, bOnlyMView);
  const bool board = !(bOnlyComps || bOnlyAttr || bOnlyMView);
  EnableElemRow(0, rows[0].enabled, rows[0].checked, rows[0].total, nullptr);
  for (int s = 0; s < 2; ++s) {
    chkElemOneFile[s]->setEnabled(board);
    lblElemOneFile[s]->setEnabled(board);
  }
  for (int i = 1; i <= 4; ++i)
    EnableElemRow(i, rows[i].enabled, rows[i].checked, rows[i].total, nullptr);
  if (bOnlyComps)
    for (int i = 0; i <= 2; ++i) {
      cmdThick[i]->setVisible(true);
      cmdThick[i]->setEnabled(true);
    }
  for (int i = 5; i <= 14; ++i)
    EnableElemRow(i, rows[i].enabled, rows[i].checked, rows[i].total, nullptr);
  for (int i = 17; i <= 19; ++i)
    EnableElemRow(i, rows[i].enabled, rows[i].checked, rows[i].total, nullptr);
  for (int i : {15, 16})
    EnableElemRow(i, rows[i].enabled, rows[i].checked, rows[i].total, chkColor[i]);
  const bool comps = rows[15].enabled || rows[16].enabled;
  cmdCompSubstrate->setEnabled(comps);
  SetBackColor(cmdCompSubstrate, comps ? static_cast<quint32>(Settings().ElemExtrudeColor[0])
                                       : ExecColor::ButtonFace);
  // With the rows settled, the one-file boxes follow their count again: a side with fewer than
  // two elements in files of their own has nothing to gather.
  if (board) {
    OneFileUpdating = true;
    UpdateOneFileBoxes();
    OneFileUpdating = false;
  }
}

void frmExec::ShowThickness() {
  const ThicknessTable& t = Elements().ElemThickness;
  // The board's thickness on its button and in its box.
  const ThicknessTexts board = BoardThicknessTexts(t[1][0]);
  cmdThick[0]->setText(board.caption);
  cmdThick[0]->setToolTip(board.toolTip);
  txtPlateThick->setText(t[1][0]);
  // The main window shows the board's thickness too, except while the dialog loads.
  if (!DialogLoading) host_.ApplyPlateThick(t[1][0], board.toolTip);
  // Each layer's button shows its thickness.
  for (int i = 1; i < kElementCount; ++i) {
    if (!cmdThick[i] || t[1][i].isEmpty()) continue;
    const ThicknessTexts texts = LayerThicknessTexts(i, t[1][i]);
    cmdThick[i]->setText(texts.caption);
    cmdThick[i]->setToolTip(texts.toolTip);
  }
  // Copper buttons turn bold while all the enabled ones show the same thickness.
  std::array<QString, kElementCount> captions;
  std::array<bool, kElementCount> enabled{};
  for (int i = 1; i <= 10; ++i) {
    captions[i] = cmdThick[i]->text();
    enabled[i] = IsEnabled(cmdThick[i]);
  }
  const bool equal = CopperEqualThick(captions, enabled);
  for (int i = 1; i <= 10; ++i) SetBold(cmdThick[i], equal && enabled[i]);
  chkCopperEqualThick->setChecked(equal);
}

void frmExec::cmdDef_Click() {
  ThicknessTable& t = Elements().ElemThickness;
  // The board's thickness back to the default.
  t[1][0] = Settings().ElemThicknessDefault[0];
  FillThicknessUnitsRow(t, 0);
  // The main window shows it.
  const ThicknessTexts board = BoardThicknessTexts(t[1][0]);
  host_.ApplyPlateThick(t[1][0], board.toolTip);
  // The box shows the default, and so does the board's thickness button.
  txtPlateThick->setText(t[1][0]);
  cmdThick[0]->setText(board.caption);
  cmdThick[0]->setToolTip(board.toolTip);
  cmdDef->setEnabled(t[1][0] != Settings().ElemThicknessDefault[0]);
}
