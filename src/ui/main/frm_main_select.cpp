// The main window's selecting and viewing: the node click with its attribute panel, the list
// clicks, the view switches, the colour schemes, the view mode, zoom and pan, the tree's popup
// commands, the find box and the node highlight.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTreeWidget>
#include <QWheelEvent>
#include <optional>

#include "editor/attribute_editors.h"
#include "library/model_library.h"
#include "library/model_search.h"
#include "model/board_model.h"
#include "model/refdes.h"
#include "model/tree_checks.h"
#include "platform/platform.h"
#include "shell/color_by_height.h"
#include "shell/elements.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/scope_exit.h"
#include "shell/settings.h"
#include "shell/vb.h"
#include "ui/library/model_preview.h"
#include "ui/main/frm_main.h"
#include "ui/shell/control_helpers.h"
#include "ui/view/element_tree.h"
#include "ui/view/picture_box.h"

namespace {

int TabOfKey(const QTabBar* bar, const QString& key) {
  for (int i = 0; i < bar->count(); ++i)
    if (bar->tabData(i).toString() == key) return i;
  return -1;
}

QString TabKey(const QTabBar* bar) { return bar->tabData(bar->currentIndex()).toString(); }

void SelectTab(QTabBar* bar, const QString& key) {
  const int i = TabOfKey(bar, key);
  if (i >= 0) bar->setCurrentIndex(i);
}

// The component a component or component-type node stands for (a type node: its first
// component), by the key and tag of that component node.
struct NodeComponentRef {
  const ComponentArray* comps = nullptr;
  int index = -1;
  bool top = false;
  const clsComponentPCB* component() const {
    return comps ? (*comps)[static_cast<size_t>(index)].get() : nullptr;
  }
};

NodeComponentRef NodeComponent(const QTreeWidgetItem* node) {
  const QTreeWidgetItem* n = node->childCount() > 0 ? node->child(0) : node;
  const QString key = ElementTree::NodeKey(n);
  bool ok = false;
  const int index = ElementTree::NodeTag(n).toInt(&ok);
  NodeComponentRef ref;
  if (!ok) return ref;
  if (key.contains(QStringLiteral("Top компоненты"))) {
    ref.comps = &Board().CompsTop;
    ref.top = true;
  } else if (key.contains(QStringLiteral("Bottom компоненты"))) {
    ref.comps = &Board().CompsBot;
  }
  if (!ref.comps || index < 0 || index >= static_cast<int>(ref.comps->size()) ||
      !(*ref.comps)[static_cast<size_t>(index)])
    return NodeComponentRef();
  ref.index = index;
  return ref;
}

void SetBold(QWidget* w, bool bold) {
  QFont f = w->font();
  f.setBold(bold);
  w->setFont(f);
}

void PaintLabel(QLabel* label, int value) {
  label->setAutoFillBackground(true);
  QPalette p = label->palette();
  p.setColor(QPalette::Window, ColorFromValue(value));
  label->setPalette(p);
}

}  // namespace

void frmMain::ConnectSelection() {
  connect(tvPCB, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* node) { tvPCB_NodeClick(node); });
  tree_->NodeClick = [this](QTreeWidgetItem* node) { tvPCB_NodeClick(node); };
  tree_->WatchNode(&view_.mClickedNode);
  tree_->WatchNode(&view_.mCompNode);
  connect(tbsAttr, &QTabBar::tabBarClicked, this, [this](int i) {
    tbsAttr->setCurrentIndex(i);
    tbsAttr_Click();
  });
  connect(lvComps, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* row) { lvComps_ItemClick(row); });
  // Moving through the tree or the list with the keys shows what a click on it shows.
  connect(tvPCB, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
    if (keyMoving_ != tvPCB || !node) return;
    keyMoving_ = nullptr;
    tvPCB_NodeClick(node);
  });
  connect(lvComps, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* row) {
    if (keyMoving_ != lvComps || !row) return;
    keyMoving_ = nullptr;
    lvComps_ItemClick(row);
  });
  for (QTreeWidget* keyed : {tvPCB, lvComps}) keyed->installEventFilter(this);
  connect(lvLoaded, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* row) { lvLoaded_ItemClick(row); });
  connect(icbPCB, &QComboBox::activated, this, [this] { icbPCB_Click(); });
  connect(tsLayer, &QTabBar::currentChanged, this, [this] { tsLayer_Click(); });
  connect(cboZoom, &QComboBox::currentIndexChanged, this, [this] { cboZoom_Click(); });
  connect(txtFind, &QLineEdit::textChanged, this, [this] { txtFind_Change(); });
  txtFind->setToolTip(QStringLiteral("Поиск компонента по его позиционному обозначению"));
  txtFind->installEventFilter(this);
  cboZoom->installEventFilter(this);
  for (int n = 1; n <= 6; ++n)
    connect(mnuColorItem[n], &QAction::triggered, this,
            [this, n] { SetColorSchema(mnuColorItem[n], n); });

  mnuCompFind = mnuComp->addAction(QStringLiteral("&Найти"));
  mnuCompFind->setObjectName(QStringLiteral("mnuCompFind"));
  mnuCompFind->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
  addAction(mnuCompFind);
  connect(mnuCompFind, &QAction::triggered, this, [this] { mnuCompFind_Click(); });

  const ElementTreeWidgets& parts = tree_->Widgets();
  connect(parts.mnuPopupAddElems, &QAction::triggered, this,
          [this] { CheckAllElementsOfComponent(true); });
  connect(parts.mnuPopupDelElems, &QAction::triggered, this,
          [this] { CheckAllElementsOfComponent(false); });
  mnuPopup->addSeparator()->setObjectName(QStringLiteral("mnuPopupSepa0"));
  mnuPopupDeselect = mnuPopup->addAction(QStringLiteral("С&нять выделение в графическом окне"));
  mnuPopupDeselect->setObjectName(QStringLiteral("mnuPopupDeselect"));
  mnuPopup->addSeparator()->setObjectName(QStringLiteral("mnuPopupSepa"));
  mnuExpandAll = mnuPopup->addAction(QStringLiteral("&Развернуть все"));
  mnuExpandAll->setObjectName(QStringLiteral("mnuExpandAll"));
  mnuCollapseAll = mnuPopup->addAction(QStringLiteral("&Свернуть все"));
  mnuCollapseAll->setObjectName(QStringLiteral("mnuCollapseAll"));
  connect(mnuPopupDeselect, &QAction::triggered, this, [this] { DeselectInGraphicWindow(); });
  connect(mnuExpandAll, &QAction::triggered, this, [this] { ExpandAllNodes(true); });
  connect(mnuCollapseAll, &QAction::triggered, this, [this] { ExpandAllNodes(false); });
  mnuNodePopup->addAction(QStringLiteral("Развернуть узел"));
  mnuNodePopup->addAction(QStringLiteral("Свернуть узел"));

  for (int i = 0; i < 2; ++i) {
    picPCB[i]->installEventFilter(this);
    picPCB[i]->setMouseTracking(true);
  }
}

// ---------------------------------------------------------------------------------------------
// Node click and the attribute panel.

void frmMain::tvPCB_NodeClick(QTreeWidgetItem* node) {
  if (!node) return;
  const QString key = ElementTree::NodeKey(node);
  mInNodeClick = true;
  IEventPump& events = *Platform().events;
  const bool ownHourglass = !events.IsHourglass();
  if (ownHourglass) {
    events.SetHourglass(true);
    events.ProcessEvents();
    events.LockWindowUpdate(this);
    tvPCB->setUpdatesEnabled(false);
  }
  // Every way out of the click gives the cursor and the tree's drawing back.
  const ScopeExit finish([&] {
    if (ownHourglass) {
      events.SetHourglass(false);
      tvPCB->setUpdatesEnabled(true);
      events.ProcessEvents();
      events.LockWindowUpdate(nullptr);
    }
    mInNodeClick = false;
  });
  // Window events let run here may rebuild the tree: the node is then gone.
  auto alive = [&] { return !key.isEmpty() && tree_->Node(key) == node; };
  try {
    if (!alive()) return;
    if (tree_->mCompNode) HighlightNode();
    txtHeight->clear();
    // Side tab (one-side views only).
    const QString side = SideTabForNode(key, LayerTabKey());
    if (!side.isEmpty()) SelectTab(tsLayer, side);
    view_.mClickedNode = node;
    for (int layer : LayersOfNodeKey(key))
      if (!Settings().ElemVisible[layer]) mnuViewElem_Click(layer);
    events.ProcessEvents();
    if (!alive()) {
      view_.mClickedNode = nullptr;
      return;
    }
    DrawHighlight();
    const QString path = ElementTree::FullPath(node);
    if (!IsComponentBranchNode(path)) {
      SelectTab(tbsAttr, QStringLiteral("stat"));
      tbsAttr_Click();
      fraAttr->hide();
      fraModel->hide();
      lvComps->clearSelection();
      return;
    }
    tree_->mCompNode = node;
    view_.mCompNode = node;
    const QString tab = TabKey(tbsAttr);
    if (tab != QStringLiteral("attr") && tab != QStringLiteral("model")) {
      SelectTab(tbsAttr, QStringLiteral("attr"));
      tbsAttr_Click();
    }
    fraAttr->setVisible(TabKey(tbsAttr) == QStringLiteral("attr"));
    fraModel->setVisible(TabKey(tbsAttr) == QStringLiteral("model"));
    const NodeComponentRef ref = NodeComponent(node);
    const clsComponentPCB* c = ref.component();
    if (!c) return;
    const PanelTexts texts = PanelTextsOf(*c);
    const QString& height = texts.height;
    const QString& total = texts.total;
    const QString& offset = texts.offset;
    const QString& area = texts.area;
    const QString& mass = texts.mass;
    const QString colorText = c->Color;
    // The texts the model search and the rows use, copied: window events below may change the
    // model.
    const QString modelName = c->ModelName, compType = c->CompType, graphicName = c->GraphicName,
                  partNumber = c->PartNumber;
    if (QTreeWidgetItem* row = tree_->ComponentRow(QStringLiteral("Key_") + c->RefDes)) {
      lvComps->setCurrentItem(row);
      row->setSelected(true);
      lvComps->scrollToItem(row);
    }
    BoardView().DrawComp(view_, *ref.comps, ref.index, ref.top);
    // A type's values are edited; one component's are shown read-only.
    const bool typeNode = node->childCount() > 0;
    for (QWidget* w : std::initializer_list<QWidget*>{fraHeight, lblHeight, txtHeight,
                                                      txtHeightTotal, lblHeightTotal, fraArea,
                                                      txtArea, fraMass, txtMass, fraColor})
      w->setEnabled(typeNode);

    txtHeight->setText(height);
    SetForeColor(txtHeightTotal,
                 TotalHeightIsRed(StrToDouble(height), StrToDouble(total)) ? 0xFF : 0);
    txtHeightTotal->setText(total);
    if (txtOffset->text() != offset)
      txtOffset->setText(offset);
    else
      txtOffset_Change();
    QPalette offsetPalette = txtOffset->palette();
    offsetPalette.setColor(QPalette::Base, QApplication::palette().color(QPalette::Base));
    txtOffset->setPalette(offsetPalette);
    txtArea->setText(area);
    txtMass->setText(mass);
    quint8 r = 0, g = 0, b = 0;
    const int scheme = ColorByHeight(StrToDouble(height), r, g, b);
    const int colour = colorText.isEmpty() ? scheme : static_cast<int>(colorText.toLongLong());
    for (QLabel* l : {lblColor, lblComp}) PaintLabel(l, colour);
    PaintLabel(lblColorDef, scheme);

    // From here on a failure ends the click without a message.
    const ModelMatch found = FindModel(modelName, compType, graphicName, partNumber);
    ShowModelRows(MainWindowModelRows(found, modelName, compType, graphicName, partNumber));
    // The preview the library's MCAD system gives.
    ModelLibrary& library = Library();
    if (library.McadSelected[2])
      ViewPictureBySW(imgModel, found.path, library.Crc());
    else
      ShowModelPreview(imgModel, found.path);
    library.ShowFoundRows(
        LibraryWindowModelRows(found, modelName, compType, graphicName, partNumber));
    if (library.ModelListVisible()) {
      struct PreviewFromTree {
        ModelLibrary& library;
        explicit PreviewFromTree(ModelLibrary& l) : library(l) { library.PreviewFromTree = true; }
        ~PreviewFromTree() { library.PreviewFromTree = false; }
      } fromTree(library);
      const int row = found.row < 0 ? 0 : found.row;
      if (library.ModelListIndex() == row)
        library.lstModelName_Click();
      else
        library.SelectModelRow(row);
    }
  } catch (...) {
    // Nothing is lost: past this point the click only shows the component's model rows and
    // preview, and changes no value of the board or of the library; the next click shows them
    // again.
  }
}

void frmMain::ShowModelRows(const FoundModelRows& rows) {
  for (int i = 0; i < 4; ++i) {
    lblFildBy[i]->setEnabled(rows.findByEnabled[i]);
    SetBold(lblFildBy[i], rows.bold[i]);
    lblFound[i]->setText(rows.captions[i]);
    lblFound[i]->setToolTip(rows.captions[i]);
    lblFound[i]->setEnabled(rows.foundEnabled[i]);
    SetBold(lblFound[i], rows.bold[i]);
    // The window-text colour; a disabled row keeps the system's grey.
    QPalette p = lblFound[i]->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
      p.setColor(g, QPalette::WindowText, QApplication::palette().color(g, QPalette::WindowText));
    lblFound[i]->setPalette(p);
  }
}

void frmMain::tbsAttr_Click() {
  const QString tab = TabKey(tbsAttr);
  fraStat->setVisible(tab == QStringLiteral("stat"));
  fraPCB->setVisible(tab == QStringLiteral("pcb"));
  const QList<QTreeWidgetItem*> selected = tvPCB->selectedItems();
  if (selected.isEmpty()) return;
  const bool comp = IsBelowComponentGroup(ElementTree::FullPath(selected.first()));
  fraAttr->setVisible(comp && tab == QStringLiteral("attr"));
  fraModel->setVisible(comp && tab == QStringLiteral("model"));
}

void frmMain::lvComps_ItemClick(QTreeWidgetItem* row) {
  if (!row) return;
  lvComps->setSelectionMode(QAbstractItemView::SingleSelection);
  QTreeWidgetItem* node = tree_->ListItemToNode(row);
  if (!node) return;
  tvPCB->clearSelection();
  IEventPump& events = *Platform().events;
  events.SetHourglass(true);
  events.ProcessEvents();
  events.LockWindowUpdate(this);
  const QString key = ElementTree::NodeKey(node);
  if (tree_->Node(key) == node) {
    tvPCB_NodeClick(node);
    if (tree_->Node(key) == node) {
      tvPCB->setCurrentItem(node);
      node->setSelected(true);
      tvPCB->scrollToItem(node);
    }
  }
  if (QTreeWidgetItem* loaded = tree_->LoadedRow(oRefDes().Char(row->text(0)))) {
    lvLoaded->setCurrentItem(loaded);
    lvLoaded->scrollToItem(loaded);
  }
  events.LockWindowUpdate(nullptr);
  events.SetHourglass(false);
}

void frmMain::lvComps_ColumnClick(int column) {
  lvComps->setSelectionMode(QAbstractItemView::SingleSelection);
  ColumnClick(lvComps, column - 1);
}

void frmMain::lvLoaded_ItemClick(QTreeWidgetItem* row) {
  if (!row) return;
  const QString letters = row->text(0);
  lvComps->setSelectionMode(QAbstractItemView::MultiSelection);
  for (int i = 0; i < lvComps->topLevelItemCount(); ++i) {
    QTreeWidgetItem* r = lvComps->topLevelItem(i);
    const bool match = oRefDes().Char(r->text(0)) == letters;
    r->setSelected(match);
    if (match) lvComps->scrollToItem(r);
  }
}

void frmMain::lblHelpUnmounted_Click() {
  MsgInformation(
      QStringLiteral("Не выращиваются и устанавливаются на плату\r\n"
                     "3D-модели компонетнтов высота которых\r\n"
                     "в атрибуте PCB-файла равна 0,001 мм"));
}

// ---------------------------------------------------------------------------------------------
// View switches.

void frmMain::ComponentsView(const QString& sViewPattAs) {
  SaveSetting(QStringLiteral("ViewPatternAs"), sViewPattAs);
  SettingsMirror& s = Settings();
  s.ViewPatternAs = GetSetting(QStringLiteral("ViewPatternAs"));
  s.PattAssy = s.ViewPatternAs == QStringLiteral("0");
  s.PattSilk = s.ViewPatternAs == QStringLiteral("1");
  s.PattOut = s.ViewPatternAs == QStringLiteral("2");
  SetButtonPressed(QStringLiteral("ViewPattAssy"), s.PattAssy);
  SetButtonPressed(QStringLiteral("ViewPattSilk"), s.PattSilk);
  SetButtonPressed(QStringLiteral("ViewPattOut"), s.PattOut);
  SetButtonPressed(QStringLiteral("ViewPattContour"), !s.PattAssy && !s.PattSilk && !s.PattOut);
  DrawPCB(0, 0);
}

namespace {
// The pattern items are one radio group: the checked one stays checked.
void CheckOnly(QAction* chosen, std::initializer_list<QAction*> group) {
  for (QAction* a : group) a->setChecked(a == chosen);
}
}  // namespace

void frmMain::mnuViewPattAssy_Click() {
  mnuViewPattAssy->setChecked(true);
  if (Settings().PattAssy) return;
  CheckOnly(mnuViewPattAssy,
            {mnuViewPattAssy, mnuViewPattSilk, mnuViewPattContour, mnuViewPattOut});
  ComponentsView(QStringLiteral("0"));
}

void frmMain::mnuViewPattSilk_Click() {
  mnuViewPattSilk->setChecked(true);
  if (Settings().PattSilk) return;
  CheckOnly(mnuViewPattSilk,
            {mnuViewPattAssy, mnuViewPattSilk, mnuViewPattContour, mnuViewPattOut});
  ComponentsView(QStringLiteral("1"));
}

void frmMain::mnuViewPattOut_Click() {
  mnuViewPattOut->setChecked(true);
  if (Settings().PattOut) return;
  CheckOnly(mnuViewPattOut, {mnuViewPattAssy, mnuViewPattSilk, mnuViewPattContour, mnuViewPattOut});
  ComponentsView(QStringLiteral("2"));
}

void frmMain::mnuViewPattContour_Click() {
  SettingsMirror& s = Settings();
  mnuViewPattContour->setChecked(true);
  if (!s.PattAssy && !s.PattSilk && !s.PattOut) return;
  s.PattAssy = s.PattSilk = s.PattOut = false;
  CheckOnly(mnuViewPattContour,
            {mnuViewPattAssy, mnuViewPattSilk, mnuViewPattContour, mnuViewPattOut});
  ComponentsView(QString());
}

void frmMain::ToggleViewElement(QAction* item, bool& flag, const QString& buttonKey,
                                const QString& imageOn, const QString& imageOff,
                                const QString& settingsKey) {
  // The flag is what the view shows; the menu's own toggling is overruled by it.
  flag = !flag;
  item->setChecked(flag);
  if (QAction* b = Button(buttonKey)) {
    QSignalBlocker quiet(b);
    b->setChecked(flag);
    ShowButtonImage(b, flag ? imageOn : imageOff);
  }
  SaveSetting(settingsKey, flag ? QStringLiteral("1") : QStringLiteral("0"));
  DrawPCB(0, 0);
}

void frmMain::mnuViewElem_Click(int index) {
  if (index < 1 || index > 19) return;
  const ElementTables& e = Elements();
  ToggleViewElement(mnuViewElem[index], Settings().ElemVisible[index], e.ElemViewKey[index],
                    e.ElemImageOn[index], e.ElemImageOff[index], e.ElemViewSettingKey[index]);
}

void frmMain::mnuViewRefDes_Click() {
  ToggleViewElement(mnuViewRefDes, Settings().ShowRefDes, QStringLiteral("ViewRefDes"),
                    QStringLiteral("ViewRefDes1"), QStringLiteral("ViewRefDes0"),
                    QStringLiteral("GraphicalWindowRefDes"));
}

void frmMain::mnuViewTexts_Click() {
  ToggleViewElement(mnuViewTexts, Settings().ShowTexts, QStringLiteral("ViewTexts"),
                    QStringLiteral("ViewTexts1"), QStringLiteral("ViewTexts0"),
                    QStringLiteral("GraphicalWindowTexts"));
}

void frmMain::SetColorSchema(QAction* item, int n) {
  SettingsMirror& s = Settings();
  if (n == s.ColorSchema) {
    item->setChecked(true);
    return;
  }
  for (int k = 1; k <= 6; ++k) mnuColorItem[k]->setChecked(k == n);
  s.ColorSchema = n;
  SaveSetting(QStringLiteral("ColorSchema"), QString::number(n));
  DrawPCB(0, 0);
  tvPCB->setFocus();
}

void frmMain::tsLayer_Click() {
  chkSinc->setVisible(tsLayer->currentIndex() + 1 > 2);
  if (!isVisible()) return;
  const QString tab = LayerTabKey();
  struct Mode {
    const char* key;
    const char* layout;
    int front;
  };
  static const Mode modes[] = {
      {"Top", "1", 0}, {"Bottom", "2", 1}, {"TopBottomVer", "3", -1}, {"TopBottomHor", "4", -1}};
  SettingsMirror& s = Settings();
  for (const Mode& m : modes) {
    if (tab != QLatin1String(m.key)) continue;
    if (m.front >= 0) picPCB[m.front]->raise();
    const bool relaid = s.GraphicWindowLayout != QLatin1String(m.layout);
    // The layout is the new one before anything is drawn: laying the controls out draws the
    // board in their new size already, so the side turned is drawn once.
    s.GraphicWindowLayout = QString::fromLatin1(m.layout);
    if (relaid) {
      double y = SplitterTop();
      SizeControls(y);
    } else if (!mInNodeClick) {
      DrawPCB(0, 0);
    }
    break;
  }
  SaveSetting(QStringLiteral("GrahpicalWinView"), s.GraphicWindowLayout);
}

// ---------------------------------------------------------------------------------------------
// Zoom and pan.

void frmMain::cboZoom_Click() {
  const QString text = cboZoom->currentText();
  view_.mZoom = text.isEmpty() ? 1 : StrToDouble(text);
  DrawPCB(0, 0);
}

void frmMain::ResetView() {
  view_.mDeltaX = 0;
  view_.mDeltaY = 0;
  const QString start = FormatNumberLocal(QStringLiteral("0.9"));
  if (cboZoom->currentText() != start)
    cboZoom->setCurrentIndex(cboZoom->findText(start));
  else
    DrawPCB(0, 0);
}

void frmMain::cboZoom_KeyUp(int keyCode) {
  if (keyCode == Qt::Key_Z) ResetView();
}

void frmMain::picPCB_Click(int) { DeselectInGraphicWindow(); }

void frmMain::picPCB_DblClick(int) { ResetView(); }

void frmMain::picPCB_MouseDown(int index, Qt::MouseButtons buttons, double x, double y) {
  if (buttons != Qt::MiddleButton) {
    picPCB[index]->unsetCursor();
    return;
  }
  picPCB[index]->setCursor(Qt::ClosedHandCursor);
  mPan.Start(index, Settings().GraphicWindowLayout, x, y, view_.mDeltaX, view_.mDeltaY);
}

void frmMain::picPCB_MouseMove(int index, Qt::MouseButtons buttons, double x, double y) {
  if (buttons != Qt::MiddleButton) {
    cboZoom->setFocus();
    return;
  }
  ClampToPicture(Twips(picPCB[index]->width()), Twips(picPCB[index]->height()), x, y);
  mPan.Move(index, Settings().GraphicWindowLayout, x, y, view_.mDeltaX, view_.mDeltaY);
  view_.mPanning = true;
  DrawPCB(0, 0);
}

void frmMain::picPCB_MouseUp(int index) {
  picPCB[index]->unsetCursor();
  cboZoom->setFocus();
  view_.mPanning = false;
  DrawPCB(0, 0);
}

// ---------------------------------------------------------------------------------------------
// Popup commands, find box, highlight.

void frmMain::CheckAllElementsOfComponent(bool state) {
  const QList<QTreeWidgetItem*> selected = tvPCB->selectedItems();
  if (selected.isEmpty()) return;
  QTreeWidgetItem* node = selected.first();
  const QString search = node->text(0) + QLatin1Char(' ');
  tree_->SetNodeChecked(node, state);
  tree_->tvPCB_NodeCheck(node);
  // Only the component's own nodes: their text is the designator and one blank (R1's, not VR1's).
  std::vector<QTreeWidgetItem*> matches;
  std::vector<QTreeWidgetItem*> stack;
  for (int i = tvPCB->topLevelItemCount() - 1; i >= 0; --i) stack.push_back(tvPCB->topLevelItem(i));
  while (!stack.empty()) {
    QTreeWidgetItem* n = stack.back();
    stack.pop_back();
    if (n->text(0) == search) matches.push_back(n);
    for (int i = n->childCount() - 1; i >= 0; --i) stack.push_back(n->child(i));
  }
  for (QTreeWidgetItem* n : matches) {
    tree_->SetNodeChecked(n, state);
    tree_->tvPCB_NodeCheck(n);
  }
}

void frmMain::DeselectInGraphicWindow() {
  if (!view_.mClickedNode) return;
  view_.mClickedNode->setSelected(false);
  view_.mClickedNode = nullptr;
  tvPCB->viewport()->update();
  DrawHighlight();
}

void frmMain::ExpandAllNodes(bool expand) {
  IEventPump& events = *Platform().events;
  events.SetHourglass(true);
  events.ProcessEvents();
  events.LockWindowUpdate(this);
  tvPCB->setUpdatesEnabled(false);
  std::vector<QTreeWidgetItem*> stack;
  for (int i = 0; i < tvPCB->topLevelItemCount(); ++i) stack.push_back(tvPCB->topLevelItem(i));
  while (!stack.empty()) {
    QTreeWidgetItem* n = stack.back();
    stack.pop_back();
    if (n->childCount() == 0) continue;
    n->setExpanded(expand);
    for (int i = 0; i < n->childCount(); ++i) stack.push_back(n->child(i));
  }
  if (QTreeWidgetItem* root = tvPCB->topLevelItem(0)) {
    tvPCB->setCurrentItem(root);
    root->setExpanded(true);
    tvPCB->scrollToItem(root);
  }
  tvPCB->setUpdatesEnabled(true);
  events.SetHourglass(false);
  events.LockWindowUpdate(nullptr);
  tvPCB->setFocus();
}

namespace {
void PaintBox(QLineEdit* box, const QColor& text, const QColor& back) {
  QPalette p = box->palette();
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Base, back);
  box->setPalette(p);
}
}  // namespace

int frmMain::PaintFindBox() {
  const QString typed = txtFind->text().trimmed();
  if (typed.isEmpty()) return -1;
  QList<QString> texts;
  texts.reserve(lvComps->topLevelItemCount());
  for (int i = 0; i < lvComps->topLevelItemCount(); ++i) texts << lvComps->topLevelItem(i)->text(0);
  const int row = FindDesignatorRow(texts, typed);
  if (row < 0)
    PaintBox(txtFind, QColor(255, 0, 0), QColor(255, 192, 192));
  else
    PaintBox(txtFind, QApplication::palette().color(QPalette::WindowText), QColor(192, 255, 192));
  return row;
}

// Every keystroke is answered by the colour of the whole text typed. Showing a found component
// lets window events run, and with them the keys typed meanwhile: those only colour the box, and
// the component of the text as it stands then is shown next, so that the box and the selection
// end with the last text typed, never with a shorter one found on the way.
void frmMain::txtFind_Change() {
  // An empty box (also the one emptied as the focus leaves it) changes nothing.
  if (txtFind->text().trimmed().isEmpty()) return;
  const int row = PaintFindBox();
  if (findShowing_) {
    findAgain_ = true;
    return;
  }
  if (row >= 0) {
    findShowing_ = true;
    const ScopeExit done([this] { findShowing_ = false; });
    // Keys typed ahead are taken first: a burst of them shows the component of its last text.
    Platform().events->ProcessEvents();
    QString shown;
    do {
      findAgain_ = false;
      const QString typed = txtFind->text().trimmed();
      const int found = PaintFindBox();
      if (found < 0 || typed == shown) break;
      shown = typed;
      lvComps_ItemClick(lvComps->topLevelItem(found));
    } while (findAgain_);
  }
  txtFind->setFocus();
}

void frmMain::txtFind_GotFocus() {
  QPalette p = txtFind->palette();
  p.setColor(QPalette::Base, QColor(255, 255, 192));
  txtFind->setPalette(p);
}

void frmMain::txtFind_LostFocus() {
  txtFind->clear();
  txtFind->setPalette(QApplication::palette());
}

void frmMain::mnuCompFind_Click() { txtFind->setFocus(); }

void frmMain::HighlightNode() {
  const QPalette& pal = QApplication::palette();
  const QList<QTreeWidgetItem*> selected = tvPCB->selectedItems();
  const QTreeWidgetItem* current = selected.isEmpty() ? nullptr : selected.first();
  // Only a changed colour touches a node, and the tree is repainted once.
  tree_->PaintHighlight(current, pal.color(QPalette::Highlight),
                        pal.color(QPalette::HighlightedText), pal.color(QPalette::Base),
                        ElementTree::GreyTextColor());
}

// ---------------------------------------------------------------------------------------------
// Mouse and focus of the pictures, the zoom list and the find box.

bool frmMain::IsWindowShortcut(QKeyCombination key) const {
  const QKeySequence pressed(
      QKeyCombination(key.keyboardModifiers() & ~Qt::KeypadModifier, key.key()));
  for (const QAction* a : actions())
    if (a->isEnabled() && a->shortcuts().contains(pressed)) return true;
  return false;
}

bool frmMain::SelectionEvent(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == tvPCB || watched == lvComps) {
    // The widget handles the key after this: a change of its current item in between is the
    // key's doing.
    if (type == QEvent::KeyPress)
      keyMoving_ = watched;
    else if (type == QEvent::KeyRelease || type == QEvent::FocusOut)
      keyMoving_ = nullptr;
    return false;
  }
  if (watched == txtFind) {
    if (type == QEvent::FocusIn) txtFind_GotFocus();
    if (type == QEvent::FocusOut) txtFind_LostFocus();
    // A line field takes some control keys for its own editing (Ctrl+E to the line's end, Ctrl+A
    // to select it all): the window's commands on those keys go first. The field does not see
    // the key as its own, and the window's shortcut runs.
    if (type == QEvent::ShortcutOverride)
      return IsWindowShortcut(static_cast<QKeyEvent*>(event)->keyCombination());
    return false;
  }
  if (watched == lblHelpUnmounted) {
    if (type == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
      lblHelpUnmounted_Click();
    return false;
  }
  if (watched == cboZoom) {
    if (type == QEvent::KeyRelease) cboZoom_KeyUp(static_cast<QKeyEvent*>(event)->key());
    return false;
  }
  for (int i = 0; i < 2; ++i) {
    if (watched != picPCB[i]) continue;
    if (type == QEvent::Wheel) {
      // The wheel steps the zoom list: away from the user a smaller factor.
      const int step = static_cast<QWheelEvent*>(event)->angleDelta().y() > 0 ? -1 : 1;
      const int next = cboZoom->currentIndex() + step;
      if (next >= 0 && next < cboZoom->count()) cboZoom->setCurrentIndex(next);
      return true;
    }
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse) return false;
    const double x = Twips(qRound(mouse->position().x()));
    const double y = Twips(qRound(mouse->position().y()));
    switch (type) {
      case QEvent::MouseButtonPress:
        picPCB_MouseDown(i, mouse->buttons(), x, y);
        if (mouse->button() == Qt::LeftButton) mPressedLeft = true;
        break;
      case QEvent::MouseMove:
        picPCB_MouseMove(i, mouse->buttons(), x, y);
        break;
      case QEvent::MouseButtonRelease:
        picPCB_MouseUp(i);
        if (mouse->button() == Qt::LeftButton && mPressedLeft) picPCB_Click(i);
        mPressedLeft = false;
        break;
      case QEvent::MouseButtonDblClick:
        picPCB_DblClick(i);
        break;
      default:
        break;
    }
    return false;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Element class selector.

void frmMain::icbPCB_Click() {
  IEventPump& events = *Platform().events;
  events.SetHourglass(true);
  events.ProcessEvents();
  ModelLibrary& library = Library();
  library.ClearModelTree();
  library.lblLayer.clear();
  view_.mClickedNode = nullptr;
  view_.mCompNode = nullptr;
  tree_->mCompNode = nullptr;
  const QString key = icbPCB->currentData().toString();
  BoardModel& b = Board();
  ElementTree& t = *tree_;
  // The rebuilt nodes and their restored marks reach the view as one change.
  std::optional<ElementTree::QuietChanges> quiet(std::in_place, t);
  // The components' own silkscreen comes back from its entities' flags too.
  auto ownSilk = [&t](const ComponentArray& comps) {
    for (const ComponentPtr& c : comps) SetTreeCheck(c->SilkLAC(), t);
  };
  // The components' marks, and their rows' check boxes with them: a fill makes the rows
  // unchecked.
  auto comps = [&t](const ComponentArray& components) {
    SetTreeCheck(components, t);
    for (const ComponentPtr& c : components)
      if (c) t.SetComponentRowChecked(*c, c->Checked);
  };
  QString side;
  struct Pads {
    const char* key;
    ComponentArray* pads;
    const char* caption;
    const char* prefix;
    const char* image;
    const char* side;
  };
  const Pads pads[] = {{"CPADS_TOP", &b.CPadsTop, "Top КПК", "CPAD_TOP", "CPads", "Top"},
                       {"CPADS_BOT", &b.CPadsBot, "Bottom КПК", "CPAD_BOT", "CPads", "Bottom"},
                       {"VPADS_TOP", &b.VPadsTop, "Top КППО", "VPAD_TOP", "VPads", "Top"},
                       {"VPADS_BOT", &b.VPadsBot, "Bottom КППО", "VPAD_BOT", "VPads", "Bottom"}};
  struct Polys {
    const char* key;
    PolygonArray* polys;
    const char* caption;
    const char* prefix;
    const char* image;
    const char* side;
  };
  const Polys polys[] = {{"POUR_TOP", &b.PoursTop, "Top заливки", "POU_TOP", "Pours", "Top"},
                         {"POUR_BOT", &b.PoursBot, "Bottom заливки", "POU_BOT", "Pours", "Bottom"},
                         {"POLY_TOP", &b.PolysTop, "Top полигоны", "POL_TOP", "Poly", "Top"},
                         {"POLY_BOT", &b.PolysBot, "Bottom полигоны", "POL_BOT", "Poly", "Bottom"},
                         {"MASK_TOP", &b.MasksTop, "Top маска", "MSK_TOP", "Mask", "Top"},
                         {"MASK_BOT", &b.MasksBot, "Bottom маска", "MSK_BOT", "Mask", "Bottom"}};
  struct Holes {
    const char* key;
    HoleTable* holes;
    HoleTable* checked;
    const char* image;
  };
  const Holes holes[] = {{"Выводн. отверстия", &b.PinHoles, &b.PinHolesChecked, "PHoles"},
                         {"Переходн. отверстия", &b.ViaHoles, &b.ViaHolesChecked, "VHoles"},
                         {"Монтажн. отверстия", &b.MountHoles, &b.MountHolesChecked, "MHoles"}};
  auto u = [](const char* text) { return QString::fromUtf8(text); };
  if (key == QStringLiteral("PCB")) {
    events.ProcessEvents();
    t.FillingTree(false);
    for (const EntityArray* a : {&b.BoardLAC}) SetTreeCheck(*a, t);
    for (const ComponentArray* a : {&b.CPadsTop, &b.CPadsBot, &b.VPadsTop, &b.VPadsBot})
      SetTreeCheck(*a, t);
    for (const EntityArray* a : {&b.WiresTop, &b.WiresBot}) SetTreeCheck(*a, t);
    for (const PolygonArray* a :
         {&b.PoursTop, &b.PoursBot, &b.PolysTop, &b.PolysBot, &b.MasksTop, &b.MasksBot})
      SetPolyCheck(*a, t);
    SetTreeCheck(b.SilkTop, t);
    SetTreeCheck(b.SilkBot, t);
    ownSilk(b.CompsTop);
    ownSilk(b.CompsBot);
    comps(b.CompsTop);
    comps(b.CompsBot);
    for (const Holes& h : holes) SetHolesTreeCheck(*h.checked, t);
    side = QStringLiteral("Top");
  } else if (key == QStringLiteral("FIRST_KEY_SUBSTRATE")) {
    t.FillTreeSubstrate(b.BoardLAC, QStringLiteral("Основание платы"), key,
                        QStringLiteral("MIDDLE_KEY_SUBSTRATE"), QStringLiteral("BrdSubstrate"),
                        false);
    SetTreeCheck(b.BoardLAC, t);
  } else if (key == QStringLiteral("WIRE_TOP") || key == QStringLiteral("WIRE_BOT")) {
    const bool top = key == QStringLiteral("WIRE_TOP");
    EntityArray& wires = top ? b.WiresTop : b.WiresBot;
    t.FillTreeWire(wires, top ? u("Top проводники") : u("Bottom проводники"), key,
                   top ? QStringLiteral("WIR_TOP") : QStringLiteral("WIR_BOT"),
                   QStringLiteral("Wire"), false);
    SetTreeCheck(wires, t);
    side = top ? QStringLiteral("Top") : QStringLiteral("Bottom");
  } else if (key == QStringLiteral("SILK_TOP") || key == QStringLiteral("SILK_BOT")) {
    const bool top = key == QStringLiteral("SILK_TOP");
    EntityArray& silk = top ? b.SilkTop : b.SilkBot;
    const ComponentArray& comps = top ? b.CompsTop : b.CompsBot;
    t.FillTreeSilks(silk, top ? u("Top маркировка") : u("Bottom маркировка"), key,
                    top ? QStringLiteral("SIL_TOP") : QStringLiteral("SIL_BOT"), false, comps);
    SetTreeCheck(silk, t);
    ownSilk(comps);
    side = top ? QStringLiteral("Top") : QStringLiteral("Bottom");
  } else if (key == QStringLiteral("COMPS_TOP") || key == QStringLiteral("COMPS_BOT")) {
    const bool top = key == QStringLiteral("COMPS_TOP");
    ComponentArray& shown = top ? b.CompsTop : b.CompsBot;
    library.lblLayer = top ? QStringLiteral("Top") : QStringLiteral("Bottom");
    t.FillTreeComp(shown, top ? u("Top компоненты") : u("Bottom компоненты"), key,
                   top ? QStringLiteral("TOP") : QStringLiteral("BOT"),
                   top ? QStringLiteral("TopComp") : QStringLiteral("BotComp"), false);
    comps(shown);
    side = top ? QStringLiteral("Top") : QStringLiteral("Bottom");
  } else {
    for (const Pads& p : pads)
      if (key == QLatin1String(p.key)) {
        t.FillTreePads(*p.pads, u(p.caption), key, u(p.prefix), u(p.image), false);
        SetTreeCheck(*p.pads, t);
        side = u(p.side);
      }
    for (const Polys& p : polys)
      if (key == QLatin1String(p.key)) {
        t.FillTreePoly(*p.polys, u(p.caption), key, u(p.prefix), u(p.image), false);
        SetPolyCheck(*p.polys, t);
        side = u(p.side);
      }
    for (const Holes& h : holes)
      if (key == u(h.key)) {
        t.FillTreeHoles(*h.holes, key, key, key, u(h.image), false);
        SetHolesTreeCheck(*h.checked, t);
      }
  }
  quiet.reset();
  // The rows made again with their marks, or the board's components when no class of them is
  // shown: the count left from the class before would not be this one's.
  t.ShowCheckedCount();
  if (!side.isEmpty()) SelectTab(tsLayer, side);
  events.SetHourglass(false);
  tvPCB->setFocus();
}
