// The main window's attribute editors: the board page's thickness and density and the type's
// area and mass boxes. The boxes' handlers read and write the controls; what an edit does lives
// in editor/attribute_editors.

#include <QEvent>
#include <QLineEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "editor/attribute_editors.h"
#include "model/tree_checks.h"
#include "ui/main/frm_main.h"
#include "ui/shell/control_helpers.h"
#include "ui/view/element_tree.h"

namespace {

// The remembered node, its list rows and the window's commands as the editors reach them.
class MainEditorWindow : public AttributeEditorWindow {
 public:
  MainEditorWindow(frmMain& w, int& slot) : w_(w), slot_(slot) {}
  QTreeWidgetItem* Node() const { return w_.Tree() ? w_.Tree()->mCompNode : nullptr; }
  bool HasNode() const override { return Node() != nullptr; }
  QString NodeText() const override { return Node() ? Node()->text(0) : QString(); }
  QString NodeKey() const override { return ElementTree::NodeKey(Node()); }
  QString NodeFullPath() const override { return ElementTree::FullPath(Node()); }
  int NodeTag() const override {
    bool ok = false;
    const int tag = ElementTree::NodeTag(Node()).toInt(&ok);
    return ok ? tag : -1;
  }
  bool NodeHasChildren() const override { return Node() && Node()->childCount() > 0; }
  QString NodeParentText() const override {
    return Node() && Node()->parent() ? Node()->parent()->text(0) : QString();
  }
  void SetNodeBold(bool bold) override {
    QTreeWidgetItem* node = Node();
    if (!node) return;
    auto setBold = [bold](QTreeWidgetItem* item) {
      QFont f = item->font(0);
      f.setBold(bold);
      item->setFont(0, f);
    };
    if (node->childCount() == 0) setBold(node);
    for (int i = 0; i < node->childCount(); ++i) setBold(node->child(i));
  }
  void RenameNodes(const QString& oldText, const QString& newText) override {
    for (QTreeWidgetItemIterator it(w_.tvPCB); *it; ++it)
      if ((*it)->text(0) == oldText) (*it)->setText(0, newText);
  }
  void RemarkPrintedNodes() override {
    if (w_.Tree()) w_.Tree()->UncheckPrintedNodes();
  }
  int TreeCheck(const ComponentArray& components) override {
    return w_.Tree() ? GetTreeCheck(components, *w_.Tree(), false) : 0;
  }
  void SetListCell(const QString& refDes, int column, const QString& text) override {
    if (QTreeWidgetItem* row = Row(refDes)) row->setText(column, text);
  }
  void SetListRowColor(const QString& refDes, int color) override {
    QTreeWidgetItem* row = Row(refDes);
    if (!row) return;
    const QColor c = color == kSystemWindowTextColor ? w_.lvComps->palette().text().color()
                                                     : ColorFromValue(color);
    for (int i = 0; i < row->columnCount(); ++i) row->setForeground(i, c);
  }
  BoardStatisticsSink& Statistics() override { return w_.Statistics(); }
  void EnableSave() override {
    w_.mnuFileSave->setEnabled(true);
    if (QAction* save = w_.Button(QStringLiteral("save"))) save->setEnabled(true);
  }
  void DrawPCB() override { w_.DrawPCB(0, 0); }
  void FocusTree() override { w_.tvPCB->setFocus(); }
  // The model page shows no found-model label yet.
  void SetFoundModelLabel(const QString&) override {}
  void NodeClickAgain() override {
    if (w_.Tree() && w_.Tree()->NodeClick && Node()) w_.Tree()->NodeClick(Node());
  }
  int AltiumSlot() const override { return slot_; }

 private:
  QTreeWidgetItem* Row(const QString& refDes) const {
    return w_.Tree() ? w_.Tree()->ComponentRow(QStringLiteral("Key_") + refDes) : nullptr;
  }
  frmMain& w_;
  int& slot_;
};

// A box's text and its colour as the editors take them, and the text they give back.
EditorBox BoxOf(const QLineEdit* box) {
  return {box->text(), box->palette().text().color() == QColor(255, 0, 0)};
}

}  // namespace

AttributeEditorWindow& frmMain::Editors() {
  if (!editors_) editors_ = std::make_unique<MainEditorWindow>(*this, mAltiumSlot);
  return *editors_;
}

void frmMain::WireEditorBoxes() {
  for (QLineEdit* box : {txtPlateThick, txtDens, txtArea, txtMass}) {
    connect(box, &QLineEdit::textEdited, this, [box] { CheckNumberTextBox(box); });
    box->installEventFilter(this);
  }
  connect(txtPlateThick, &QLineEdit::returnPressed, this, [this] {
    int key = 13;
    txtPlateThick_KeyPress(key);
  });
  connect(txtDens, &QLineEdit::returnPressed, this, [this] {
    int key = 13;
    txtDens_KeyPress(key);
  });
  connect(txtArea, &QLineEdit::returnPressed, this, [this] { ApplyTypeAreaMass(13, txtArea); });
  connect(txtMass, &QLineEdit::returnPressed, this, [this] { ApplyTypeAreaMass(13, txtMass); });
}

bool frmMain::EditorBoxFocused(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::FocusIn) return false;
  for (QLineEdit* box : {txtPlateThick, txtDens, txtArea, txtMass})
    if (watched == box) {
      TextBoxGotFocus(box);
      return true;
    }
  return false;
}

void frmMain::txtPlateThick_KeyPress(int& KeyAscii) {
  if (KeyAscii != 13) return;
  CheckNumberTextBox(txtPlateThick);
  EditorBox box = BoxOf(txtPlateThick);
  ApplyPlateThickness(box);
  txtPlateThick->setText(box.text);
}

void frmMain::txtDens_KeyPress(int& KeyAscii) {
  if (KeyAscii != 13) return;
  CheckNumberTextBox(txtDens);
  EditorBox box = BoxOf(txtDens);
  ApplyPlateDensity(box);
  txtDens->setText(box.text);
}

void frmMain::ApplyTypeAreaMass(int KeyAscii, QLineEdit* box) {
  EditorBox value = BoxOf(box);
  ::ApplyTypeAreaMass(Editors(), KeyAscii, value,
                      box == txtArea ? AreaOrMass::Area : AreaOrMass::Mass);
  box->setText(value.text);
  CheckNumberTextBox(box);
}
