#include "ui/main/frm_load.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/platform.h"
#include "shell/ecad_windows.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "ui/shell/combo_drop.h"
#include "ui/shell/program_end.h"

namespace {

// 8760 twips at 15 twips a pixel.
constexpr int kDialogWidth = 584;

// A path list that reports its drop-down before the list opens.
class DropDownCombo : public QComboBox {
 public:
  using QComboBox::QComboBox;
  std::function<void()> onDropDown;
  void showPopup() override {
    if (onDropDown) onDropDown();
    QComboBox::showPopup();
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

}  // namespace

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

  fraStack = new QStackedWidget(this);
  fraStack->addWidget(new QWidget(fraStack));  // index 0: no source
  for (int k = 1; k <= 5; ++k) {
    fraLoad[k] = new QGroupBox(fraStack);
    fraLoad[k]->setFlat(true);
    fraLoad[k]->setObjectName(QStringLiteral("fraLoad%1").arg(k));
    new QVBoxLayout(fraLoad[k]);
    fraStack->addWidget(fraLoad[k]);
  }
  root->addWidget(fraStack, 1);

  // Path lists of the Altium slots (frame 1) and the IDF board file (frame 4).
  for (int slot : {0, 1, 4}) {
    auto* combo = new DropDownCombo(fraLoad[slot == 4 ? 4 : 1]);
    combo->setEditable(true);
    combo->setObjectName(QStringLiteral("cbPath%1").arg(slot));
    combo->onDropDown = [this, slot] { cbPath_DropDown(slot); };
    fraLoad[slot == 4 ? 4 : 1]->layout()->addWidget(combo);
    cbPath[slot] = combo;
    tmrLoad[slot] = new QTimer(this);
    connect(tmrLoad[slot], &QTimer::timeout, this, [this, slot] { tmrLoad_Timer(slot); });
  }

  auto* lblFiles = new QLabel(QStringLiteral("&Выберите файл из числа доступных:"), fraLoad[3]);
  fraLoad[3]->layout()->addWidget(lblFiles);
  lstFiles = new QListWidget(fraLoad[3]);
  lblFiles->setBuddy(lstFiles);  // the "&" marks the list's access key
  fraLoad[3]->layout()->addWidget(lstFiles);
  chkMoveOnly =
      new QCheckBox(QStringLiteral("&Перемещение подсвеченных компонентов P-CAD"), fraLoad[3]);
  fraLoad[3]->layout()->addWidget(chkMoveOnly);

  fraLoad[5]->layout()->addWidget(
      new QLabel(QStringLiteral("Заготовка. В текущей версии не используется."), fraLoad[5]));

  fraLoadElem = new QGroupBox(QStringLiteral("&Загрузить:"), this);
  root->addWidget(fraLoadElem);

  lblWarning =
      new QLabel(QStringLiteral("Внимание! Не забудьте сделать резервную копию файла."), this);
  lblWarning->setToolTip(QStringLiteral("Не забудьте сделать резервную копию файла."));
  root->addWidget(lblWarning);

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

  connect(tsLoad, &QTabBar::currentChanged, this, [this] { tsLoad_Click(); });
  connect(cmdUpdate, &QPushButton::clicked, this, &frmLoad::cmdUpdate_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmLoad::cmdCancel_Click);

  resize(kDialogWidth, 420);
  Form_Load();
}

void frmLoad::Form_Load() {
  mFormLoading = true;
  setFixedWidth(kDialogWidth);
  const QString status = QStringLiteral("Текущая конфигурация:");
  sbLoad->showMessage(status);
  sbLoad->setToolTip(status);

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

  // With no P-CAD running the table holds one empty row, so the list holds one empty line.
  lstFiles->clear();
  for (const auto& row : EcadWin().EcadWindows) lstFiles->addItem(row[0]);

  mFormLoading = false;
}

void frmLoad::tsLoad_Click() {
  const int k = SelectedTab();
  fraStack->setCurrentIndex(k >= 1 && k <= 5 ? k : 0);
  chkMoveOnly->setEnabled(k == 3);
  Platform().events->ProcessEvents();
  if (mFormLoading) return;
  Settings().SourceKind = QString::number(k);
  SaveSetting(QStringLiteral("LastLoadECAD"), Settings().SourceKind);
  cmdUpdate_Click();
}

void frmLoad::cmdUpdate_Click() {
  Platform().events->SetHourglass(true);
  Main();
  Form_Load();
  Platform().events->SetHourglass(false);
  cmdLoad->setFocus();
}

int frmLoad::SelectedTab() const { return tsLoad->currentIndex() + 1; }

void frmLoad::cmdCancel_Click() { Form_QueryUnload(0); }

void frmLoad::reject() { cmdCancel_Click(); }

void frmLoad::Form_QueryUnload(int unloadMode) {
  if (unloadMode != 0 || closing_) return;
  closing_ = true;
  hide();
  EndProgramFrom(this);
}

void frmLoad::closeEvent(QCloseEvent* event) {
  // Unloading by code (the end window) is not the user's closing.
  Form_QueryUnload(IsUnloadByCode(this) ? 1 : 0);
  // Not the dialog's own close handling: that would take the closing for the cancel button.
  event->accept();
}

void frmLoad::cbPath_DropDown(int slot) {
  AutoSizeComboDropWidth(this, cbPath[slot], tmrLoad[slot], 0);
}

void frmLoad::tmrLoad_Timer(int slot) {
  FitComboDropHeight(this, cbPath[slot], fraLoad[slot == 4 ? 4 : 1]);
  tmrLoad[slot]->stop();
}
