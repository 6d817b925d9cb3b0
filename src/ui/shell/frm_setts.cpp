#include "ui/shell/frm_setts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "model/line_files.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/beep_signal.h"
#include "shell/load_state.h"
#include "shell/settings.h"
#include "ui/shell/control_helpers.h"
#include "ui/shell/pick_color.h"

namespace {

// The system colour code of the button face: a highlight button with no stored colour shows it.
constexpr int kButtonFaceCode = static_cast<int>(0x8000000F);
// Labels of attribute names that differ from their defaults.
const QColor kChangedNameColor(0, 0, 255);
const QColor kDuplicateNameColor(255, 0, 0);

struct ElementButton {
  int index;
  const char* caption;
  const char* toolTip;
};

// Top elements in one row, bottom elements in the row below, in the same order.
const ElementButton kTopButtons[] = {
    {1, "CPad", "Цвет КП компонентов Top"}, {3, "VPad", "Цвет КП перех. отв. Top"},
    {5, "Wire", "Цвет проводников Top"},    {7, "Pour", "Цвет заливки Top"},
    {9, "Poly", "Цвет полигонов Top"},      {11, "Mask", "Цвет масок Top"},
    {13, "Silk", "Цвет маркировки Top"},
};
const ElementButton kBottomButtons[] = {
    {2, "CPad", "Цвет КП компонентов Bottom"}, {4, "VPad", "Цвет КП перех. отв. Bottom"},
    {6, "Wire", "Цвет проводников Bottom"},    {8, "Pour", "Цвет заливки Bottom"},
    {10, "Poly", "Цвет полигонов Bottom"},     {12, "Mask", "Цвет масок Bottom"},
    {14, "Silk", "Цвет маркировки Bottom"},
};
const ElementButton kHoleButtons[] = {
    {17, "PHoles", "Цвет отверстий под выводы компонентов"},
    {18, "VHoles", "Цвет переходных отверстий"},
    {19, "MHoles", "Цвет монтажных и технологических отверстий"},
};

struct AttrRow {
  const char* caption;
  const char* labelTip;
  const char* boxTip;
};
const AttrRow kAttrRows[kAttributeNameCount] = {
    {"Общя в&ысота:", "Габаритная высота компонента", "Габаритная высота компонента"},
    {"&Цвет:", "Цвет компонента", "Цвет компонента"},
    {"&Смещение:", "Смещение компонента", "Смещение компонента"},
    {"П&лощадь:", "Площадь компонента", "Площадь компонента"},
    {"&Масса:", "Масса компонента", "Масса компонента"},
    {"&Имя модели:", "Имя файла 3D-модели без расширения", "Имя файла 3D-модели"},
    {"&ID модели:", "ID 3D-модели в базе данных", "ID 3D-модели в базе данных"},
    {"Наименование&:", "Запись элемента в графе \"Наименование\" перечня элементов",
     "Запись элемента в графе \"Наименование\" перечня элементов"},
};

struct LibraryRow {
  const char* buttonTip;
  const char* boxTip;
};
const LibraryRow kLibraryRows[4] = {
    {"Центральная библиотека моделей", "Путь к центральной библиотеке моделей"},
    {"Локальная библиотека моделей", "Путь к локальной библиотеке моделей"},
    {"Центральная библиотека чертежей", "Путь к центральной библиотеке чертежей"},
    {"Локальная библиотека чертежей", "Путь к локальной библиотеке чертежей"},
};

QString Utf8(const char* text) { return QString::fromUtf8(text); }

void SetFace(QWidget* w, int color) {
  QPalette p = w->palette();
  p.setColor(QPalette::Button, ColorFromValue(color));
  w->setPalette(p);
}

QColor WindowTextColor() { return QApplication::palette().color(QPalette::WindowText); }

// A small push-style button that stays pressed until its handler lets it spring back.
QPushButton* MakeToggleButton(const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setCheckable(true);
  b->setAutoDefault(false);
  b->setMinimumWidth(54);
  return b;
}

QFont FontOf(const BoardFont& f) {
  QFont font(f.name);
  font.setPointSizeF(f.size > 0 ? f.size : 8);
  font.setBold(f.bold);
  font.setItalic(f.italic);
  return font;
}

}  // namespace

frmSetts::frmSetts(QWidget* parent, SettingsViews* views)
    : QDialog(parent), views_(views ? views : &NoSettingsViews()) {
  setObjectName(QStringLiteral("frmSetts"));
  setWindowTitle(QStringLiteral("Настройки"));
  setModal(true);
  setAttribute(Qt::WA_DeleteOnClose, false);

  auto* root = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout();
  auto* left = new QVBoxLayout();
  BuildViewFrame();
  left->addWidget(fraView);
  left->addWidget(BuildLeftColumn());
  left->addStretch(1);
  columns->addLayout(left, 1);
  auto* right = new QVBoxLayout();
  right->addWidget(BuildRightColumn());
  right->addStretch(1);
  columns->addLayout(right, 1);
  root->addLayout(columns);

  auto* rule = new QFrame(this);
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Sunken);
  root->addWidget(rule);

  auto* buttons = new QHBoxLayout();
  Picture1 = new QFrame(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setFixedSize(8, 8);
  Picture1->setFocusPolicy(Qt::StrongFocus);
  buttons->addWidget(Picture1);
  buttons->addStretch(1);
  cmdOk = new QPushButton(QStringLiteral("&OK"), this);
  cmdApply = new QPushButton(QStringLiteral("П&рименить"), this);
  cmdExit = new QPushButton(QStringLiteral("Закр&ыть"), this);
  cmdOk->setDefault(true);
  for (QPushButton* b : {cmdOk, cmdApply, cmdExit}) {
    b->setMinimumWidth(88);
    buttons->addWidget(b);
  }
  root->addLayout(buttons);

  Connect();
  Form_Load();
}

void frmSetts::BuildViewFrame() {
  fraView = new QGroupBox(QStringLiteral("Графическое окно: "), this);
  auto* grid = new QGridLayout(fraView);
  grid->setHorizontalSpacing(4);

  auto* bg = new QHBoxLayout();
  lblBgColor = new QLabel(QStringLiteral("&Фон"), fraView);
  cmdBackColor = new QPushButton(fraView);
  cmdBackColor->setToolTip(QStringLiteral("Цвет фона графического окна"));
  cmdBackColor->setAutoDefault(false);
  cmdBackColor->setFixedWidth(32);
  lblBgColor->setBuddy(cmdBackColor);
  bg->addWidget(lblBgColor);
  bg->addWidget(cmdBackColor);
  grid->addLayout(bg, 0, 0);

  chkColor[0] = MakeToggleButton(QStringLiteral("Осн. ПП"), fraView);
  chkColor[0]->setToolTip(QStringLiteral("Цвет основания печтной платы"));
  grid->addWidget(chkColor[0], 0, 1);
  chkFont = MakeToggleButton(QStringLiteral("БПО"), fraView);
  chkFont->setToolTip(QStringLiteral("Шрифт позиционных обозначений"));
  grid->addWidget(chkFont, 0, 2);

  fraSelColor = new QGroupBox(QStringLiteral("Выделять элементы цветом: "), fraView);
  auto* sel = new QHBoxLayout(fraSelColor);
  sel->setContentsMargins(6, 2, 6, 2);
  chkSelColorDef = new QCheckBox(QStringLiteral("&элемента"), fraSelColor);
  cmdSelColor = new QPushButton(fraSelColor);
  cmdSelColor->setAutoDefault(false);
  cmdSelColor->setFixedWidth(32);
  cmdSelColor->setToolTip(
      QStringLiteral("Цвет, которым будут выделяться элементы в графическом окне"));
  sel->addWidget(chkSelColorDef);
  sel->addWidget(cmdSelColor);
  sel->addStretch(1);
  grid->addWidget(fraSelColor, 0, 3, 1, 4);

  auto place = [&](const ElementButton& e, int row, int column) {
    chkColor[e.index] = MakeToggleButton(Utf8(e.caption), fraView);
    chkColor[e.index]->setToolTip(Utf8(e.toolTip));
    grid->addWidget(chkColor[e.index], row, column);
  };
  for (int c = 0; c < 7; ++c) {
    place(kTopButtons[c], 1, c);
    place(kBottomButtons[c], 2, c);
  }
  // The hole buttons stand at the right, one above the other.
  for (int r = 0; r < 3; ++r) place(kHoleButtons[r], r, 8);
  grid->setColumnMinimumWidth(7, 10);
}

QWidget* frmSetts::BuildLeftColumn() {
  auto* column = new QWidget(this);
  auto* v = new QVBoxLayout(column);
  v->setContentsMargins(0, 0, 0, 0);

  fraRefDesType = new QGroupBox(QStringLiteral("Загружать компоненты: "), column);
  auto* refDesType = new QHBoxLayout(fraRefDesType);
  optRefDesByGOST = new QRadioButton(QStringLiteral("&Только с БПО по ЕСКД"), fraRefDesType);
  optRefDesByGOST->setToolTip(QStringLiteral("Только с позиционными обозначениями по ЕСКД"));
  optRefDesAll = new QRadioButton(QStringLiteral("&Все"), fraRefDesType);
  refDesType->addWidget(optRefDesByGOST);
  refDesType->addWidget(optRefDesAll);
  refDesType->addStretch(1);
  v->addWidget(fraRefDesType);

  chkFindWiresInsideWires = new QCheckBox(
      QStringLiteral("Искать и не считывать проводникки внутри проводников (дольше)"), column);
  v->addWidget(chkFindWiresInsideWires);

  fraAttrName = new QGroupBox(QStringLiteral("Имена атрибутов ECAD"), column);
  auto* attr = new QGridLayout(fraAttrName);
  attr->setVerticalSpacing(2);
  for (int i = 0; i < kAttributeNameCount; ++i) {
    lblAttrName[i] = new QLabel(Utf8(kAttrRows[i].caption), fraAttrName);
    lblAttrName[i]->setToolTip(Utf8(kAttrRows[i].labelTip));
    txtAttrName[i] = new QLineEdit(fraAttrName);
    txtAttrName[i]->setToolTip(Utf8(kAttrRows[i].boxTip));
    lblAttrName[i]->setBuddy(txtAttrName[i]);
    attr->addWidget(lblAttrName[i], i, 0);
    attr->addWidget(txtAttrName[i], i, 1);
  }
  chkAttrNameDef = new QCheckBox(QStringLiteral("По &умолчанию"), fraAttrName);
  attr->addWidget(chkAttrNameDef, kAttributeNameCount, 1);
  v->addWidget(fraAttrName);

  auto* row = new QHBoxLayout();
  fraIDF = new QGroupBox(QStringLiteral("Экспорт IDF"), column);
  auto* idf = new QHBoxLayout(fraIDF);
  optUnitIdfMM = new QRadioButton(QStringLiteral("&MM"), fraIDF);
  optUnitIdfTHOU = new QRadioButton(QStringLiteral("&THOU"), fraIDF);
  idf->addWidget(optUnitIdfMM);
  idf->addWidget(optUnitIdfTHOU);
  row->addWidget(fraIDF);

  fraRefDesKeys =
      new QGroupBox(QStringLiteral("Виды компонентов, выращиваемых программой с ключами"), column);
  auto* keys = new QHBoxLayout(fraRefDesKeys);
  lblRefDesForKey = new QLabel(QStringLiteral("Буквы БПО:"), fraRefDesKeys);
  txtRefDesKeys = new QLineEdit(fraRefDesKeys);
  lblRefDesForKey->setBuddy(txtRefDesKeys);
  keys->addWidget(lblRefDesForKey);
  keys->addWidget(txtRefDesKeys, 1);
  row->addWidget(fraRefDesKeys, 1);
  v->addLayout(row);

  auto* lists = new QGridLayout();
  lblRefDesDelim =
      new QLabel(QStringLiteral("Разделитель в группе БПО на видах установки"), column);
  cboRefDesDelim = new QComboBox(column);
  cboRefDesDelim->addItems(
      {QStringLiteral("дефис"), QStringLiteral("тире"), QStringLiteral("троеточие")});
  lblRefDesDelim->setBuddy(cboRefDesDelim);
  lists->addWidget(lblRefDesDelim, 0, 0);
  lists->addWidget(cboRefDesDelim, 0, 1);
  lblSignal = new QLabel(QStringLiteral("Гудок по завершению:"), column);
  lblSignal->setToolTip(
      QStringLiteral("Звуковой сигнал, подаваемый после завершения команды \"Выполнить\""));
  cboSignal = new QComboBox(column);
  cboSignal->addItems(
      {QStringLiteral("Нет"), QStringLiteral("Короткий"), QStringLiteral("Длинный")});
  lblSignal->setBuddy(cboSignal);
  lists->addWidget(lblSignal, 1, 0);
  lists->addWidget(cboSignal, 1, 1);
  lists->setColumnStretch(2, 1);
  v->addLayout(lists);

  chkLogFile = new QCheckBox(
      QStringLiteral("Создавать файл отчета о загрузке в папке с ECAD-файлом  (*.log)"), column);
  chkLogFile->setToolTip(QStringLiteral("Создавать файл отчета в папке с файлом ECAD"));
  v->addWidget(chkLogFile);
  return column;
}

QWidget* frmSetts::BuildRightColumn() {
  auto* column = new QWidget(this);
  auto* v = new QVBoxLayout(column);
  v->setContentsMargins(0, 0, 0, 0);

  auto libraryRow = [&](int i, QGroupBox* frame, QGridLayout* grid, int row) {
    chkLibrPath[i] = new QCheckBox(frame);
    chkLibrPath[i]->setEnabled(false);
    txtPath[i] = new QLineEdit(QStringLiteral("Не задан"), frame);
    txtPath[i]->setToolTip(Utf8(kLibraryRows[i].boxTip));
    chkPath[i] = MakeToggleButton(QString(), frame);
    chkPath[i]->setMinimumWidth(0);
    chkPath[i]->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    chkPath[i]->setToolTip(Utf8(kLibraryRows[i].buttonTip));
    grid->addWidget(chkLibrPath[i], row, 0);
    grid->addWidget(txtPath[i], row, 1);
    grid->addWidget(chkPath[i], row, 2);
  };

  fra3DLibr = new QGroupBox(QStringLiteral("Библиотеки 3D-моделей: "), column);
  auto* models = new QGridLayout(fra3DLibr);
  libraryRow(0, fra3DLibr, models, 0);
  libraryRow(1, fra3DLibr, models, 1);
  Label1 = new QLabel(QStringLiteral("Иск&ать только модели, имена которых"), fra3DLibr);
  models->addWidget(Label1, 2, 1, 1, 2);
  auto* affixes = new QGridLayout();
  lblPrefix = new QLabel(QStringLiteral("начинаются с:"), fra3DLibr);
  txtPrefix = new QLineEdit(fra3DLibr);
  Label1->setBuddy(txtPrefix);
  lblSuffix = new QLabel(QStringLiteral("оканчиваются на:"), fra3DLibr);
  txtSuffix = new QLineEdit(fra3DLibr);
  affixes->addWidget(lblPrefix, 0, 0);
  affixes->addWidget(txtPrefix, 0, 1);
  affixes->addWidget(lblSuffix, 1, 0);
  affixes->addWidget(txtSuffix, 1, 1);
  chkViewStep = new QCheckBox(QStringLiteral("STEP (CA)"), fra3DLibr);
  chkViewStep->setToolTip(QStringLiteral("Показывать STEP (только для CATIA)"));
  affixes->addWidget(chkViewStep, 0, 2);
  models->addLayout(affixes, 3, 1, 1, 2);
  chkCopyModels = new QCheckBox(
      QStringLiteral("К&опировать библиотечные модели в папку ComponentsPCB"), fra3DLibr);
  models->addWidget(chkCopyModels, 4, 0, 1, 3);
  chkClearCompsPCB = new QCheckBox(
      QStringLiteral("&Очищать папку ComponentsPCB перед копированием в нее моделей"), fra3DLibr);
  chkClearCompsPCB->setEnabled(false);
  models->addWidget(chkClearCompsPCB, 5, 0, 1, 3);
  v->addWidget(fra3DLibr);

  fra2DLibr = new QGroupBox(
      QStringLiteral("Пути к чертежам с видами установки компонентов (AI, SW):"), column);
  auto* drawings = new QGridLayout(fra2DLibr);
  libraryRow(2, fra2DLibr, drawings, 0);
  libraryRow(3, fra2DLibr, drawings, 1);
  v->addWidget(fra2DLibr);

  fraFindBy = new QGroupBox(QStringLiteral("Искать модели по атрибутам: "), column);
  auto* findBy = new QVBoxLayout(fraFindBy);
  findBy->setSpacing(2);
  const char* criteria[4] = {"", "Type", "Graphic Name", "Part Number"};
  for (int j = 0; j < 4; ++j) {
    chkFindBy[j] = new QCheckBox(Utf8(criteria[j]), fraFindBy);
    findBy->addWidget(chkFindBy[j]);
  }
  v->addWidget(fraFindBy);

  chkCompLocAsAD =
      new QCheckBox(QStringLiteral("Точка вставки 3D-модели компонента AD как в AD"), column);
  v->addWidget(chkCompLocAsAD);
  return column;
}

void frmSetts::Connect() {
  for (int i = 0; i < 4; ++i) {
    connect(txtPath[i], &QLineEdit::textChanged, this, [this, i] { txtPath_Change(i); });
    connect(chkPath[i], &QPushButton::clicked, this, [this, i] { chkPath_Click(i); });
    connect(chkFindBy[i], &QCheckBox::toggled, this, [this, i] { chkFindBy_Click(i); });
  }
  connect(txtPrefix, &QLineEdit::textChanged, this, [this] { txtPrefix_Change(); });
  connect(txtSuffix, &QLineEdit::textChanged, this, [this] { txtSuffix_Change(); });
  for (QCheckBox* box : {chkViewStep, chkCopyModels, chkClearCompsPCB, chkFindWiresInsideWires,
                         chkCompLocAsAD, chkLogFile})
    connect(box, &QCheckBox::toggled, this, [this, box] { CheckBox_Click(box); });
  connect(txtRefDesKeys, &QLineEdit::textChanged, this, [this] { txtRefDesKeys_Change(); });
  for (QRadioButton* o : {optRefDesAll, optRefDesByGOST})
    connect(o, &QRadioButton::toggled, this, [this](bool on) {
      if (on) optRefDes_Click();
    });
  for (QRadioButton* o : {optUnitIdfMM, optUnitIdfTHOU})
    connect(o, &QRadioButton::toggled, this, [this](bool on) {
      if (on) optUnitIdf_Click();
    });
  connect(cboRefDesDelim, &QComboBox::currentIndexChanged, this,
          [this] { cboRefDesDelim_Click(); });
  connect(cboSignal, &QComboBox::currentIndexChanged, this, [this] { cboSignal_Click(); });
  for (int i = 0; i < kAttributeNameCount; ++i) {
    connect(txtAttrName[i], &QLineEdit::textChanged, this, [this, i] { txtAttrName_Change(i); });
    txtAttrName[i]->installEventFilter(this);
  }
  txtPrefix->installEventFilter(this);
  txtSuffix->installEventFilter(this);
  connect(chkAttrNameDef, &QCheckBox::toggled, this, [this] { chkAttrNameDef_Click(); });
  for (int i = 0; i < 20; ++i)
    if (chkColor[i])
      connect(chkColor[i], &QPushButton::clicked, this, [this, i] { chkColor_Click(i); });
  connect(cmdBackColor, &QPushButton::clicked, this, [this] { cmdBackColor_Click(); });
  connect(chkFont, &QPushButton::clicked, this, [this] { chkFont_Click(); });
  connect(chkSelColorDef, &QCheckBox::toggled, this, [this] { chkSelColorDef_Click(); });
  connect(cmdSelColor, &QPushButton::clicked, this, [this] { cmdSelColor_Click(); });
  connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
  connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
  connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
}

void frmSetts::Form_Load() {
  const SettingsMirror& s = Settings();
  const AppState& app = App();
  const LoadState& load = Load();
  mLoading = true;

  chkCompLocAsAD->setVisible(load.SourceAD && !app.SitePresetA);
  chkCompLocAsAD->setEnabled(!app.SitePresetA);
  chkLogFile->setVisible(load.SourceAD || load.SourcePCAD);

  for (int i = 0; i < 4; ++i) {
    edit_.folders[i] = StoredFolder(i);
    txtPath[i]->setText(StoredFolder(i));
    txtPath_Change(i);
    txtPath[i]->setEnabled(!app.SitePresetA);
    chkPath[i]->setVisible(!app.SitePresetA);
  }

  txtPrefix->setText(s.ModelNamePrefix);
  txtPrefix_Change();
  txtSuffix->setText(s.ModelNameSuffix);
  txtSuffix_Change();

  chkCopyModels->setChecked(s.CopyModels);
  chkCopyModels->setEnabled(!app.SitePresetA);
  chkClearCompsPCB->setChecked(s.ClearComponentsPCB);
  CheckBox_Click(chkCopyModels);
  chkViewStep->setChecked(s.ViewSTEP);

  for (int j = 0; j < 4; ++j) {
    chkFindBy[j]->setChecked(s.ModelFindBy[j]);
    chkFindBy[j]->setEnabled(!app.SitePresetB);
  }

  chkFindWiresInsideWires->setChecked(s.FindWiresInsideWires);
  chkCompLocAsAD->setChecked(s.CompLocAsAD);
  chkLogFile->setChecked(s.CreateLogFile);
  edit_.viewStep = s.ViewSTEP;
  edit_.copyModels = s.CopyModels;
  edit_.clearComponentsPCB = s.ClearComponentsPCB;
  edit_.findBy = s.ModelFindBy;
  edit_.findWiresInsideWires = s.FindWiresInsideWires;
  edit_.compLocAsAD = s.CompLocAsAD;
  edit_.createLogFile = s.CreateLogFile;

  edit_.backColor = s.GraphicalWindowBackColor;
  SetFace(cmdBackColor, s.GraphicalWindowBackColor);
  edit_.font = StoredBoardFont();
  SetFace(chkFont, s.GraphicalWindowBackColor);
  SetTextColor(chkFont, ColorFromValue(edit_.font.color));
  chkFont->setFont(FontOf(edit_.font));

  for (int i = 0; i < 20; ++i) {
    edit_.elemColors[i] = s.ElemViewColor[i];
    if (!chkColor[i] || s.ElemViewColor[i] < 0) continue;
    SetTextColor(chkColor[i], ColorFromValue(s.ElemViewColor[i]));
    SetFace(chkColor[i], s.GraphicalWindowBackColor);
  }

  edit_.selColor = s.GraphicalWindowSelColor;
  if (s.GraphicalWindowSelColor == -1) chkSelColorDef->setChecked(true);
  chkSelColorDef_Click();

  optRefDesAll->setChecked(!s.LoadRefDesByGOST);
  optRefDesByGOST->setChecked(s.LoadRefDesByGOST);
  optRefDes_Click();

  cboRefDesDelim->setCurrentIndex(s.RefDesDelimiter.toInt());
  cboRefDesDelim_Click();
  cboSignal->setCurrentIndex(s.SignalDuration.toInt());
  cboSignal_Click();

  optUnitIdfMM->setChecked(s.ExportIdfUnit == QStringLiteral("MM"));
  optUnitIdfTHOU->setChecked(s.ExportIdfUnit == QStringLiteral("THOU"));
  optUnitIdf_Click();

  bool allDefault = true;
  for (int i = 0; i < kAttributeNameCount; ++i) {
    const QString name = AttributeNameMirror(i);
    txtAttrName[i]->setText(name);
    const bool isDefault = name == AttributeNameDefault(i);
    allDefault = allDefault && isDefault;
    SetTextColor(lblAttrName[i], isDefault ? WindowTextColor() : kChangedNameColor);
  }
  chkFindBy[0]->setText(s.AttributeNameModelName);
  chkAttrNameDef->setChecked(allDefault);
  chkAttrNameDef_Click();

  QString keys = s.RefDesWithKeys;
  txtRefDesKeys->setText(keys.replace(QStringLiteral(","), QStringLiteral(", ")));
  edit_.refDesKeys = s.RefDesWithKeys;

  ApplyEnabled();
  mLoading = false;
}

void frmSetts::ApplyEnabled() {
  cmdApply->setEnabled(edit_.AnyChanged());
  cmdOk->setEnabled(cmdApply->isEnabled());
}

// --- change handling -------------------------------------------------------------------------

void frmSetts::txtPath_Change(int i) {
  const QString text = txtPath[i]->text();
  SetTextColor(txtPath[i], FolderTextIsRed(text) ? QColor(255, 0, 0) : QColor(Qt::black));
  // Computed while loading too, so a stored folder that reads back changed counts.
  edit_.folderChanged[i] = FolderTextChanged(i, text);
  if (!mLoading) ApplyEnabled();
}

void frmSetts::chkPath_Click(int i) {
  if (!chkPath[i]->isChecked()) return;
  const QString folder = Platform().dialogs->BrowseFolder(QString(), txtPath[i]->text(), this);
  chkPath[i]->setChecked(false);
  if (!folder.isEmpty()) txtPath[i]->setText(QString(folder).replace('\\', '/'));
}

void frmSetts::txtPrefix_Change() {
  edit_.prefix = txtPrefix->text().trimmed();
  edit_.prefixChanged = edit_.prefix != Settings().ModelNamePrefix;
  if (!mLoading) ApplyEnabled();
}

void frmSetts::txtSuffix_Change() {
  edit_.suffix = txtSuffix->text().trimmed();
  edit_.suffixChanged = edit_.suffix != Settings().ModelNameSuffix;
  if (!mLoading) ApplyEnabled();
}

void frmSetts::CheckBox_Click(QCheckBox* box) {
  if (box == chkCopyModels) chkClearCompsPCB->setEnabled(chkCopyModels->isChecked());
  if (mLoading) return;
  const SettingsMirror& s = Settings();
  const bool on = box->isChecked();
  struct Target {
    QCheckBox* box;
    bool* pending;
    bool* flag;
    bool stored;
  };
  const Target targets[] = {
      {chkViewStep, &edit_.viewStep, &edit_.viewStepChanged, s.ViewSTEP},
      {chkCopyModels, &edit_.copyModels, &edit_.copyModelsChanged, s.CopyModels},
      {chkClearCompsPCB, &edit_.clearComponentsPCB, &edit_.clearComponentsPCBChanged,
       s.ClearComponentsPCB},
      {chkFindWiresInsideWires, &edit_.findWiresInsideWires, &edit_.findWiresInsideWiresChanged,
       s.FindWiresInsideWires},
      {chkCompLocAsAD, &edit_.compLocAsAD, &edit_.compLocAsADChanged, s.CompLocAsAD},
      {chkLogFile, &edit_.createLogFile, &edit_.createLogFileChanged, s.CreateLogFile},
  };
  for (const Target& t : targets) {
    if (t.box != box) continue;
    *t.pending = on;
    *t.flag = on != t.stored;
  }
  ApplyEnabled();
}

void frmSetts::chkFindBy_Click(int j) {
  if (mLoading) return;
  edit_.findBy[j] = chkFindBy[j]->isChecked();
  edit_.findByChanged[j] = edit_.findBy[j] != Settings().ModelFindBy[j];
  ApplyEnabled();
}

void frmSetts::txtRefDesKeys_Change() {
  if (mLoading) return;
  edit_.refDesKeys = txtRefDesKeys->text().remove(QLatin1Char(' '));
  edit_.refDesKeysChanged = edit_.refDesKeys != Settings().RefDesWithKeys;
  ApplyEnabled();
}

void frmSetts::optRefDes_Click() {
  edit_.loadRefDes = optRefDesByGOST->isChecked() ? QStringLiteral("LoadRefDesByGOST")
                                                  : QStringLiteral("LoadRefDesAll");
  edit_.loadRefDesChanged = edit_.loadRefDes != Settings().LoadRefDes;
  if (!mLoading) ApplyEnabled();
}

void frmSetts::cboRefDesDelim_Click() {
  const int index = cboRefDesDelim->currentIndex();
  cboRefDesDelim->setToolTip(DelimiterToolTip(index));
  if (mLoading) return;
  edit_.refDesDelimiter = QString::number(index);
  edit_.refDesDelimiterChanged = edit_.refDesDelimiter != Settings().RefDesDelimiter;
  ApplyEnabled();
}

void frmSetts::cboSignal_Click() {
  const int index = cboSignal->currentIndex();
  cboSignal->setToolTip(SignalToolTip(index));
  if (mLoading) return;
  edit_.signalDuration = QString::number(index);
  edit_.signalDurationChanged = edit_.signalDuration != Settings().SignalDuration;
  ApplyEnabled();
  // A preview of the chosen signal; "Нет" is silent.
  BeepSignal(index);
}

void frmSetts::optUnitIdf_Click() {
  edit_.exportIdfUnit = optUnitIdfTHOU->isChecked() ? QStringLiteral("THOU") : QStringLiteral("MM");
  edit_.exportIdfUnitChanged = edit_.exportIdfUnit != Settings().ExportIdfUnit;
  if (!mLoading) ApplyEnabled();
}

void frmSetts::RecolorAttrNames() {
  std::array<QString, 8> names;
  for (int i = 0; i < kAttributeNameCount; ++i) names[i] = txtAttrName[i]->text();
  edit_.attrDuplicate = DuplicateNames(names);
  for (int i = 0; i < kAttributeNameCount; ++i)
    SetTextColor(txtAttrName[i], edit_.attrDuplicate[i] ? kDuplicateNameColor : WindowTextColor());
}

void frmSetts::txtAttrName_Change(int i) {
  if (mLoading) return;
  RecolorAttrNames();
  if (chkAttrNameDef->isChecked()) {
    // Filling the defaults changes the boxes one by one; the names as a whole decide, so that
    // a last box that already held its stored name does not hide the others' changes.
    bool differs = false;
    for (int k = 0; k < kAttributeNameCount; ++k)
      differs = differs || txtAttrName[k]->text().trimmed() != AttributeNameMirror(k);
    edit_.attrNamesChanged = differs;
  } else if (!edit_.attrNamesChanged) {
    edit_.attrNamesChanged = txtAttrName[i]->text().trimmed() != AttributeNameMirror(i);
  }
  ApplyEnabled();
}

void frmSetts::chkAttrNameDef_Click() {
  const bool on = chkAttrNameDef->isChecked();
  if (on)
    for (int i = 0; i < kAttributeNameCount; ++i) txtAttrName[i]->setText(AttributeNameDefault(i));
  for (int i = 0; i < kAttributeNameCount; ++i) {
    txtAttrName[i]->setEnabled(!on);
    lblAttrName[i]->setEnabled(!on);
  }
}

void frmSetts::chkColor_Click(int i) {
  PickCheckBoxColor(chkColor[i], i, edit_.elemColors[i], Settings().ElemViewColor[i],
                    edit_.elemColorChanged[i]);
  ApplyEnabled();
  Picture1->setFocus();
}

void frmSetts::cmdBackColor_Click() {
  const int picked = PickColor(Settings().GraphicalWindowBackColor, this);
  if (picked == -1) return;
  edit_.backColor = picked;
  SetFace(cmdBackColor, picked);
  SetFace(chkFont, picked);
  for (int i = 0; i < 20; ++i)
    if (chkColor[i] && Settings().ElemViewColor[i] >= 0) SetFace(chkColor[i], picked);
  edit_.backColorChanged = picked != Settings().GraphicalWindowBackColor;
  ApplyEnabled();
}

void frmSetts::chkFont_Click() {
  if (!chkFont->isChecked()) return;
  // Always opens on the stored font, not on one chosen earlier in this dialog.
  const BoardFont stored = StoredBoardFont();
  const std::optional<FontChoice> chosen = Platform().dialogs->ChooseFont(
      FontChoice{stored.name, stored.size, stored.bold, stored.italic, stored.color}, this);
  chkFont->setChecked(false);
  if (!chosen) return;
  edit_.font.color = chosen->color;
  edit_.font.size = float(chosen->size);
  edit_.font.name = chosen->name;
  edit_.font.bold = chosen->bold;
  edit_.font.italic = chosen->italic;
  chkFont->setFont(FontOf(edit_.font));
  SetTextColor(chkFont, ColorFromValue(edit_.font.color));
  edit_.fontChanged = FontDiffersFromStored(edit_.font);
  ApplyEnabled();
  Picture1->setFocus();
}

void frmSetts::chkSelColorDef_Click() {
  if (chkSelColorDef->isChecked()) {
    cmdSelColor->setVisible(false);
    if (mLoading) return;
    edit_.selColor = -1;
    edit_.selColorChanged = true;
  } else {
    const int stored = Settings().GraphicalWindowSelColor;
    cmdSelColor->setVisible(true);
    if (stored >= 0)
      SetFace(cmdSelColor, stored);
    else
      cmdSelColor->setPalette(QApplication::palette(cmdSelColor));
    edit_.selColorChanged = false;
  }
  ApplyEnabled();
}

void frmSetts::cmdSelColor_Click() {
  const int stored = Settings().GraphicalWindowSelColor;
  const int picked = PickColor(stored >= 0 ? stored : kButtonFaceCode, this);
  if (picked == -1) return;
  edit_.selColor = picked;
  SetFace(cmdSelColor, picked);
  edit_.selColorChanged = picked != stored;
  ApplyEnabled();
}

bool frmSetts::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (box && event->type() == QEvent::FocusIn) {
    SelectAllText(box);
  } else if (box && event->type() == QEvent::FocusOut) {
    for (QLineEdit* name : txtAttrName)
      if (name == box && box->text() != box->text().trimmed()) box->setText(box->text().trimmed());
  }
  return QDialog::eventFilter(watched, event);
}

// --- buttons ---------------------------------------------------------------------------------

void frmSetts::cmdApply_Click() {
  for (int i = 0; i < 4; ++i) edit_.folders[i] = NormalizeFolder(txtPath[i]->text());
  for (int i = 0; i < kAttributeNameCount; ++i) edit_.attrNames[i] = txtAttrName[i]->text();

  ApplySettings(edit_, IsMainLoad_, *views_);

  // The boxes show the names as stored (twins and empty names took their defaults).
  mLoading = true;
  for (int i = 0; i < kAttributeNameCount; ++i) txtAttrName[i]->setText(AttributeNameMirror(i));
  mLoading = false;
  RecolorAttrNames();
  chkFindBy[0]->setText(Settings().AttributeNameModelName);
  bool allDefault = true;
  for (int i = 0; i < kAttributeNameCount; ++i)
    allDefault = allDefault && AttributeNameMirror(i) == AttributeNameDefault(i);
  chkAttrNameDef->setChecked(allDefault);

  ApplyEnabled();
  cmdExit->setFocus();
}

void frmSetts::cmdOk_Click() {
  cmdApply_Click();
  cmdExit_Click();
}

void frmSetts::cmdExit_Click() { reject(); }

// --- opener ----------------------------------------------------------------------------------

std::function<void(frmSetts&)>& SettingsDialogRunner() {
  static std::function<void(frmSetts&)> runner = [](frmSetts& dialog) { dialog.exec(); };
  return runner;
}

void ShowSettingsDialog(QWidget* owner, bool isMainLoad, SettingsViews* views) {
  frmSetts dialog(owner, views);
  dialog.setIsMainLoad(isMainLoad);
  SettingsDialogRunner()(dialog);
}
