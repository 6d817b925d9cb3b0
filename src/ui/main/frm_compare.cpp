#include "ui/main/frm_compare.h"

#include <QCloseEvent>
#include <QCursor>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <exception>

#include "platform/platform.h"
#include "shell/clipboard.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/sinks.h"
#include "ui/main/frm_load.h"
#include "ui/main/program_forms.h"

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int Px(int twips) { return twips / kTwipsPerPixel; }

// A status-bar panel as the reader's progress sink.
class PanelStatus : public StatusSink {
 public:
  explicit PanelStatus(QLabel* panel) : panel_(panel) {}
  void SetText(const QString& text) override { panel_->setText(text); }
  QString Text() const override { return panel_->text(); }

 private:
  QLabel* panel_;
};

struct ColumnSpec {
  QString header;
  int widthTwips;
  Qt::Alignment alignment;
};

const std::array<ColumnSpec, frmCompare::kColumnCount>& Columns() {
  static const std::array<ColumnSpec, frmCompare::kColumnCount> columns{{
      {QStringLiteral("БПО"), 1764, Qt::AlignLeft},
      {QStringLiteral("PCB 1"), 8819, Qt::AlignLeft},
      {QStringLiteral("PCB 2"), 8819, Qt::AlignLeft},
      {QStringLiteral("Различие"), 4410, Qt::AlignHCenter},
      {QStringLiteral("Sort"), 0, Qt::AlignRight},
      {QStringLiteral("Type"), 2540, Qt::AlignHCenter},
      {QStringLiteral("Layer"), 2540, Qt::AlignHCenter},
      {QStringLiteral("Xc, мм"), 2540, Qt::AlignHCenter},
      {QStringLiteral("Yc, мм"), 2540, Qt::AlignHCenter},
      {QStringLiteral("A, град"), 2540, Qt::AlignHCenter},
  }};
  return columns;
}

const QColor kRed(255, 0, 0);

// A menu caption shows "&" as itself, not as an access key.
QString MenuText(const QString& text) {
  QString t = text;
  return t.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void SetLabelLook(QLabel* label, const QColor& color, bool bold) {
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, color);
  label->setPalette(p);
  QFont f = label->font();
  f.setBold(bold);
  label->setFont(f);
}

// Layout in pixels (the window's rules are kept in twips where they are given).
constexpr int kLeft = 8;
constexpr int kLabelTop[3] = {6, 24, 42};
constexpr int kListTop = 64;
constexpr int kButtonWidth = 110;
constexpr int kButtonHeight = 26;
constexpr int kStripPad = 4;

}  // namespace

frmCompare::frmCompare(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Сравнение"));
  setAttribute(Qt::WA_DeleteOnClose, false);

  mnuFile = menuBar()->addMenu(QStringLiteral("&Файл"));
  mnuFileUpdate = mnuFile->addAction(QStringLiteral("&Обновить"));
  mnuFileSepa = mnuFile->addSeparator();
  mnuFileExit = mnuFile->addAction(QStringLiteral("&Закрыть"));
  connect(mnuFileUpdate, &QAction::triggered, this, [this] { UpdateCompare(); });
  connect(mnuFileExit, &QAction::triggered, this, [this] { mnuFileExit_Click(); });

  mnuPopUp = new QMenu(QStringLiteral("PopUp"), this);
  mnuCopyRefDes = mnuPopUp->addAction(QStringLiteral("Копировать 'БПО'"));
  mnuCopy1 = mnuPopUp->addAction(QStringLiteral("Копировать 1"));
  mnuCopy2 = mnuPopUp->addAction(QStringLiteral("Копировать 2"));
  connect(mnuCopyRefDes, &QAction::triggered, this, [this] { mnuCopyRefDes_Click(); });
  connect(mnuCopy1, &QAction::triggered, this, [this] { mnuCopy1_Click(); });
  connect(mnuCopy2, &QAction::triggered, this, [this] { mnuCopy2_Click(); });

  auto* central = new QWidget(this);
  setCentralWidget(central);
  for (int i = 0; i < 2; ++i) {
    lblPcbName[static_cast<size_t>(i)] = new QLabel(QStringLiteral("PCB %1").arg(i + 1), central);
    lblPcbName[static_cast<size_t>(i)]->setObjectName(QStringLiteral("lblPcbName%1").arg(i));
  }
  lblDifferencesCount = new QLabel(kDifferencesCaptionEmpty, central);
  lblDifferencesCount->setObjectName(QStringLiteral("lblDifferencesCount"));

  lvCompare = new QTreeWidget(central);
  lvCompare->setObjectName(QStringLiteral("lvCompare"));
  lvCompare->setRootIsDecorated(false);
  lvCompare->setUniformRowHeights(true);
  lvCompare->setSelectionMode(QAbstractItemView::SingleSelection);
  lvCompare->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvCompare->setAllColumnsShowFocus(true);
  lvCompare->setColumnCount(kColumnCount);
  auto* header = new QTreeWidgetItem();
  for (int c = 0; c < kColumnCount; ++c) {
    const ColumnSpec& column = Columns()[static_cast<size_t>(c)];
    header->setText(c, column.header);
    header->setTextAlignment(c, column.alignment | Qt::AlignVCenter);
  }
  lvCompare->setHeaderItem(header);
  for (int c = 0; c < kColumnCount; ++c)
    lvCompare->setColumnWidth(c, Px(Columns()[static_cast<size_t>(c)].widthTwips));
  // The sort column holds the natural sort key; it is never shown.
  lvCompare->setColumnHidden(colSort, true);
  lvCompare->viewport()->installEventFilter(this);

  txtLegend =
      new QLineEdit(QStringLiteral("Тип • Слой • X центра • Y центра • Угол поворота"), central);
  txtLegend->setReadOnly(true);
  txtLegend->setFrame(false);

  picButtons = new QWidget(central);
  cmdUpdate = new QPushButton(QStringLiteral("&Обновить"), picButtons);
  cmdExit = new QPushButton(QStringLiteral("&Закрыть"), picButtons);
  cmdUpdate->setGeometry(0, kStripPad, kButtonWidth, kButtonHeight);
  cmdExit->setGeometry(kButtonWidth + kStripPad * 2, kStripPad, kButtonWidth, kButtonHeight);
  picButtons->resize(kButtonWidth * 2 + kStripPad * 2, kButtonHeight + kStripPad * 2);
  connect(cmdUpdate, &QPushButton::clicked, this, [this] { UpdateCompare(); });
  connect(cmdExit, &QPushButton::clicked, this, [this] { mnuFileExit_Click(); });

  stBar = statusBar();
  for (int i = 0; i < 2; ++i) {
    stPanel[static_cast<size_t>(i)] = new QLabel(stBar);
    stBar->addWidget(stPanel[static_cast<size_t>(i)], i);
    panels_[static_cast<size_t>(i)] =
        std::make_unique<PanelStatus>(stPanel[static_cast<size_t>(i)]);
  }

  setMinimumSize(Px(kMinWidthTwips), Px(kMinHeightTwips));
  resize(1100, 660);
  Form_Resize();
}

frmCompare::~frmCompare() = default;

QString frmCompare::ColumnKey(int column) const {
  if (column < colFirstField || column >= kColumnCount) return QString();
  return CompareFields()[static_cast<size_t>(column - colFirstField)].columnKey;
}

QString frmCompare::ColumnTag(int column) const {
  if (column < colFirstField || column >= kColumnCount) return QString();
  return CompareFields()[static_cast<size_t>(column - colFirstField)].tag;
}

void frmCompare::Form_Load() {
  picButtons->setAutoFillBackground(true);
  QPalette p = picButtons->palette();
  p.setColor(QPalette::Window, p.color(QPalette::Button));
  picButtons->setPalette(p);
  mnuPopUp->hide();
  show();
  Platform().events->ProcessEvents();
  UpdateCompare();
}

void frmCompare::UpdateCompare() {
  if (running_) {
    // The reader lets window events run; a refresh asked for meanwhile follows this one.
    refreshPending_ = true;
    return;
  }
  do {
    refreshPending_ = false;
    RunComparison();
  } while (refreshPending_ && !closePending_);
  if (closePending_) {
    closePending_ = false;
    LeaveToLoadDialog();
  }
}

void frmCompare::RunComparison() {
  running_ = true;
  IEventPump& events = *Platform().events;
  const LoadState& load = Load();
  QTreeWidgetItem* header = lvCompare->headerItem();
  try {
    for (int i = 0; i < 2; ++i) {
      const QString& path = load.AdFilePaths[static_cast<size_t>(i)];
      header->setText(colPcb1 + i, CompareFileHeader(path));
      lblPcbName[static_cast<size_t>(i)]->setText(CompareFileLabel(path));
    }
    SetLabelsState(false);
    lblDifferencesCount->setText(kDifferencesCaptionEmpty);
    lblDifferencesCount->setToolTip(QString());
    lvCompare->clear();
    comparison_.Clear();
    header->setText(colDiff, QStringLiteral("Различия"));

    events.SetHourglass(true);
    events.ProcessEvents();
    events.LockWindowUpdate(lvCompare);
    const ComparisonResult result =
        RunBoardComparison(comparison_, {lblPcbName[0]->text(), lblPcbName[1]->text()},
                           panels_[0].get(), panels_[1].get());
    ShowRows();
    ShowResult(result);
    events.SetHourglass(false);
    events.LockWindowUpdate(nullptr);
  } catch (const std::exception& e) {
    events.SetHourglass(false);
    events.LockWindowUpdate(nullptr);
    ShowRows();
    running_ = false;
    ReportError(QStringLiteral("UpdateCompare"), e);
    return;
  }
  running_ = false;
}

void frmCompare::ShowRows() {
  lvCompare->clear();
  QList<QTreeWidgetItem*> items;
  for (const CompareRow& row : comparison_.Rows()) {
    auto* item = new QTreeWidgetItem();
    item->setText(colRefDes, row.refDes);
    item->setText(colPcb1, row.records[0]);
    item->setText(colPcb2, row.records[1]);
    item->setText(colDiff, row.letters);
    item->setText(colSort, row.sortKey);
    for (int f = 0; f < kCompareFieldCount; ++f)
      item->setText(colFirstField + f, row.fieldCells[static_cast<size_t>(f)]);
    QFont font = lvCompare->font();
    font.setBold(row.differs);
    for (int c = 0; c < kColumnCount; ++c) {
      item->setTextAlignment(c, Columns()[static_cast<size_t>(c)].alignment | Qt::AlignVCenter);
      item->setFont(c, font);
      if (row.differs)
        item->setForeground(c, kRed);
      else
        item->setForeground(c, palette().color(QPalette::WindowText));
    }
    items << item;
  }
  lvCompare->addTopLevelItems(items);
}

void frmCompare::ShowResult(const ComparisonResult& result) {
  QTreeWidgetItem* header = lvCompare->headerItem();
  for (int f = 0; f < kCompareFieldCount; ++f)
    header->setText(colFirstField + f,
                    FieldHeader(ColumnTag(colFirstField + f),
                                comparison_.FieldCounts()[static_cast<size_t>(f)]));
  SetLabelsState(result.d > 0);
  lblDifferencesCount->setText(DifferencesCaption(result.d, result.differences));
  lblDifferencesCount->setToolTip(result.differences);
  header->setText(colPcb1, CountedHeader(header->text(colPcb1), result.count1));
  header->setText(colPcb2, CountedHeader(header->text(colPcb2), result.count2));
  header->setText(colDiff, CountedHeader(header->text(colDiff), result.d));
}

void frmCompare::SetLabelsState(bool differs) {
  const QColor color = differs ? kRed : palette().color(QPalette::WindowText);
  for (QLabel* label : {lblPcbName[0], lblPcbName[1], lblDifferencesCount})
    SetLabelLook(label, color, differs);
}

void frmCompare::mnuFileExit_Click() {
  if (running_) {
    closePending_ = true;
    return;
  }
  LeaveToLoadDialog();
}

void frmCompare::LeaveToLoadDialog() {
  if (leaving_) return;
  leaving_ = true;
  hide();
  if (frmLoad* dlg = Forms().LoadDialog()) dlg->show();
  deleteLater();
}

void frmCompare::closeEvent(QCloseEvent* event) {
  if (leaving_) {
    event->accept();
    return;
  }
  if (running_) {
    // The comparison ends first; the window then closes.
    closePending_ = true;
    event->ignore();
    return;
  }
  LeaveToLoadDialog();
  event->accept();
}

QTreeWidgetItem* frmCompare::SelectedRow() const {
  if (lvCompare->topLevelItemCount() == 0) return nullptr;
  const QList<QTreeWidgetItem*> selected = lvCompare->selectedItems();
  return selected.isEmpty() ? nullptr : selected.first();
}

bool frmCompare::IsCompareItemSelected() const { return SelectedRow() != nullptr; }

void frmCompare::lvCompare_MouseUp(Qt::MouseButton button) {
  if (button != Qt::RightButton || !IsCompareItemSelected()) return;
  const QTreeWidgetItem* row = SelectedRow();
  auto caption = [](const QString& text) {
    return MenuText(QStringLiteral("Копировать  '") + text + QStringLiteral("'"));
  };
  mnuCopyRefDes->setText(caption(row->text(colRefDes)));
  mnuCopy1->setVisible(!row->text(colPcb1).isEmpty());
  mnuCopy1->setText(caption(row->text(colPcb1)));
  mnuCopy2->setVisible(!row->text(colPcb2).isEmpty());
  mnuCopy2->setText(caption(row->text(colPcb2)));
  mnuPopUp->popup(QCursor::pos());
}

void frmCompare::mnuCopyRefDes_Click() {
  if (const QTreeWidgetItem* row = SelectedRow()) CopyToClipboard(row->text(colRefDes));
}

void frmCompare::mnuCopy1_Click() {
  if (const QTreeWidgetItem* row = SelectedRow()) CopyToClipboard(row->text(colPcb1));
}

void frmCompare::mnuCopy2_Click() {
  if (const QTreeWidgetItem* row = SelectedRow()) CopyToClipboard(row->text(colPcb2));
}

bool frmCompare::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lvCompare->viewport() && event->type() == QEvent::MouseButtonRelease)
    lvCompare_MouseUp(static_cast<QMouseEvent*>(event)->button());
  return QMainWindow::eventFilter(watched, event);
}

void frmCompare::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  Form_Resize();
}

void frmCompare::Form_Resize() {
  QWidget* central = centralWidget();
  if (!central) return;
  const int width = central->width();
  const int height = central->height();
  for (int i = 0; i < 2; ++i)
    lblPcbName[static_cast<size_t>(i)]->setGeometry(kLeft, kLabelTop[i], width - 2 * kLeft, 18);
  lblDifferencesCount->setGeometry(kLeft, kLabelTop[2], width - 2 * kLeft, 18);
  if (isMinimized()) return;
  const int listWidth = width - (kLeft * 5) / 2;
  const int listHeight = std::max(0, height - kListTop - picButtons->height());
  lvCompare->setGeometry(kLeft, kListTop, listWidth, listHeight);
  const int stripTop = kListTop + listHeight;
  picButtons->move(kLeft + listWidth - picButtons->width(), stripTop);
  txtLegend->setGeometry(kLeft, stripTop + cmdUpdate->y(),
                         std::max(0, listWidth - picButtons->width() - kLeft), kButtonHeight);
}
