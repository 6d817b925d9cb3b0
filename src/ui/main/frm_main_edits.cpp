// The main window's attribute editors: the board page's thickness and density and the type's
// area and mass boxes. The boxes' handlers read and write the controls; what an edit does lives
// in editor/attribute_editors.

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "editor/attribute_editors.h"
#include "library/model_library.h"
#include "model/tree_checks.h"
#include "platform/platform.h"
#include "shell/numbers.h"
#include "ui/main/frm_main.h"
#include "ui/shell/control_helpers.h"
#include "ui/view/element_tree.h"
#include "ui/view/node_selection.h"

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
  void SetNodeBold(bool bold, const QStringList& passedOver) override {
    QTreeWidgetItem* node = Node();
    if (!node) return;
    auto setBold = [bold](QTreeWidgetItem* item) {
      QFont f = item->font(0);
      f.setBold(bold);
      item->setFont(0, f);
    };
    if (node->childCount() == 0) setBold(node);
    for (int i = 0; i < node->childCount(); ++i)
      if (!passedOver.contains(node->child(i)->text(0))) setBold(node->child(i));
  }
  void RenameNodes(const QString& oldText, const QString& newText) override {
    for (QTreeWidgetItemIterator it(w_.tvPCB); *it; ++it)
      if ((*it)->text(0) == oldText) (*it)->setText(0, newText);
  }
  void RemarkPrintedNodes() override {
    if (w_.Tree()) w_.Tree()->RemarkNodes();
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
  void EnableSave() override { w_.EnableSave(); }
  void DrawPCB() override { w_.DrawPCB(0, 0); }
  void FocusTree() override { w_.tvPCB->setFocus(); }
  void SetFoundModelLabel(const QString& text) override {
    w_.lblFound[0]->setText(text);
    w_.lblFound[0]->setToolTip(text);
  }
  void NodeClickAgain() override {
    if (w_.Tree() && w_.Tree()->NodeClick && Node()) w_.Tree()->NodeClick(Node());
  }
  int AltiumSlot() const override { return slot_; }
  // The component the node click shows: a type node's first component node's, by its key and
  // tag.
  const clsComponentPCB* PanelComponent(const BoardModel& board) const override {
    const QTreeWidgetItem* node = Node();
    if (!node) return nullptr;
    const QTreeWidgetItem* n = node->childCount() > 0 ? node->child(0) : node;
    const QString key = ElementTree::NodeKey(n);
    const ComponentArray* side = key.contains(QStringLiteral("Top компоненты")) ? &board.CompsTop
                                 : key.contains(QStringLiteral("Bottom компоненты"))
                                     ? &board.CompsBot
                                     : nullptr;
    bool ok = false;
    const int tag = ElementTree::NodeTag(n).toInt(&ok);
    if (!side || !ok || tag < 0 || tag >= static_cast<int>(side->size())) return nullptr;
    return (*side)[static_cast<size_t>(tag)].get();
  }

 private:
  QTreeWidgetItem* Row(const QString& refDes) const {
    return w_.Tree() ? w_.Tree()->ComponentRow(QStringLiteral("Key_") + refDes) : nullptr;
  }
  frmMain& w_;
  int& slot_;
};

// A box's text and its colour as the editors take them, and the text they give back.
EditorBox BoxOf(const QLineEdit* box) { return {box->text(), IsRedNumberBox(box)}; }

int ColorValue(const QColor& c) { return c.red() + 256 * c.green() + 65536 * c.blue(); }

void SetBackColor(QLabel* label, int value) {
  label->setAutoFillBackground(true);
  QPalette p = label->palette();
  p.setColor(QPalette::Window, ColorFromValue(value));
  label->setPalette(p);
}

int BackColor(const QLabel* label) { return ColorValue(label->palette().color(QPalette::Window)); }

// Twips to pixels, 15 a pixel.
int Px(double twips) { return qRound(twips / 15.0); }

}  // namespace

AttributeEditorWindow& frmMain::Editors() {
  if (!editors_) editors_ = std::make_unique<MainEditorWindow>(*this, mAltiumSlot);
  return *editors_;
}

void frmMain::WireEditorBoxes() {
  // The attribute page: heights on the left with the offset and its side picture below them,
  // area, mass and colour on the right. Values are edited on a type's node only; the node click
  // enables the frames.
  auto frame = [](QWidget* parent, const char* name, const QString& title, int x, int y, int width,
                  int height) {
    auto* f = new QGroupBox(title, parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(Px(x), Px(y), Px(width), Px(height));
    return f;
  };
  fraHeight = frame(fraAttr, "fraHeight", QStringLiteral("Высота, мм"), 60, 0, 2055, 1035);
  // The right column reaches the page's edge so that "Площадь, мм2" shows whole.
  fraArea = frame(fraAttr, "fraArea", QStringLiteral("&Площадь, мм2"), 2130, 0, 1545, 615);
  fraMass = frame(fraAttr, "fraMass", QStringLiteral("&Масса, г"), 2130, 660, 1545, 615);
  fraColor = frame(fraAttr, "fraColor", QStringLiteral("&Цвет"), 2130, 1320, 1545, 615);
  auto box = [](QWidget* parent, const char* name, int x, int y, int width, const QString& tip) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(Px(x), Px(y), Px(width), Px(315));
    b->setToolTip(tip);
    return b;
  };
  auto label = [](QWidget* parent, const char* name, int x, int y, int width, int height) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(Px(x), Px(y), Px(width), Px(height));
    return l;
  };
  txtHeight =
      box(fraHeight, "txtHeight", 1215, 255, 780, QStringLiteral("Высота элемента над платой"));
  txtHeightTotal = box(fraHeight, "txtHeightTotal", 1215, 615, 780,
                       QStringLiteral("Общая (габаритная) высота элемента"));
  lblHeight = label(fraHeight, "lblHeight", 75, 285, 1125, 255);
  lblHeight->setText(QStringLiteral("&Над платой:"));
  lblHeight->setBuddy(txtHeight);
  lblHeightTotal = label(fraHeight, "lblHeightTotal", 75, 645, 1125, 255);
  lblHeightTotal->setText(QStringLiteral("&Общая:"));
  lblHeightTotal->setBuddy(txtHeightTotal);
  for (QLabel* l : {lblHeight, lblHeightTotal}) FitLabelFont(l);
  txtArea = box(fraArea, "txtArea", 90, 240, 1275, QStringLiteral("Площадь компонента, мм2"));
  txtMass = box(fraMass, "txtMass", 90, 240, 1275, QStringLiteral("Масса компонента, г"));
  lblColor = label(fraColor, "lblColor", 90, 255, 600, 285);
  lblColor->setToolTip(QStringLiteral("Цвет элемента"));
  lblColorDef = label(fraColor, "lblColorDef", 765, 255, 600, 285);
  lblColorDef->setToolTip(QStringLiteral("Цвет элемента в соответствии с цветовой схемой"));
  txtOffset = box(fraAttr, "txtOffset", 60, 1320, 900, QString());
  // The offset's side picture: the component (lblComp) above or below the board (lblPCB), its
  // place set by txtOffset_Change.
  lblPCB = label(fraAttr, "lblPCB", 1080, 1470, 900, 90);
  lblComp = label(fraAttr, "lblComp", 1230, 1230, 600, 240);
  lblPCB->setAutoFillBackground(true);
  for (QLabel* l : {lblColor, lblColorDef}) l->installEventFilter(this);

  for (QLineEdit* b : {txtPlateThick, txtDens, txtArea, txtMass, txtHeight, txtHeightTotal}) {
    connect(b, &QLineEdit::textEdited, this, [b] { CheckNumberTextBox(b); });
    b->installEventFilter(this);
  }
  txtOffset->installEventFilter(this);
  connect(txtOffset, &QLineEdit::textEdited, this, [this] { txtOffset_Change(); });
  connect(txtOffset, &QLineEdit::returnPressed, this, [this] {
    int key = 13;
    txtOffset_KeyPress(key);
  });
  connect(txtHeight, &QLineEdit::returnPressed, this, [this] { ApplyComponentHeight(txtHeight); });
  connect(txtHeightTotal, &QLineEdit::returnPressed, this,
          [this] { ApplyComponentHeight(txtHeightTotal); });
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
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == lblColor) lblColor_Click();
    if (watched == lblColorDef) lblColorDef_Click();
    return false;
  }
  // Leaving the height box shows its node highlighted again: the height's Enter puts the
  // focus on the tree after painting every node in its plain colour.
  if (event->type() == QEvent::FocusOut && watched == txtHeight) {
    if (Tree()) HighlightNode();
    return false;
  }
  if (event->type() != QEvent::FocusIn) return false;
  for (QLineEdit* box :
       {txtPlateThick, txtDens, txtArea, txtMass, txtHeight, txtHeightTotal, txtOffset})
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
  ApplyPlateThickness(ProgramAttributeEditing(), box);
  txtPlateThick->setText(box.text);
}

void frmMain::txtDens_KeyPress(int& KeyAscii) {
  if (KeyAscii != 13) return;
  CheckNumberTextBox(txtDens);
  EditorBox box = BoxOf(txtDens);
  ApplyPlateDensity(ProgramAttributeEditing(), box);
  txtDens->setText(box.text);
}

void frmMain::ApplyTypeAreaMass(int KeyAscii, QLineEdit* box) {
  EditorBox value = BoxOf(box);
  ::ApplyTypeAreaMass(ProgramAttributeEditing(), Editors(), KeyAscii, value,
                      box == txtArea ? AreaOrMass::Area : AreaOrMass::Mass);
  box->setText(value.text);
  CheckNumberTextBox(box);
}

void frmMain::ApplyComponentHeight(QLineEdit* box) {
  EditorBox height = BoxOf(txtHeight), total = BoxOf(txtHeightTotal);
  ::ApplyComponentHeight(ProgramAttributeEditing(), Editors(), height, total,
                         box == txtHeightTotal);
  txtHeight->setText(height.text);
  txtHeightTotal->setText(total.text);
  // Coloured as the node click colours it: red for a total of 0 or below the height. The colour
  // is the one the next Enter reads, so it is set as the box's own, not only painted.
  SetForeColor(txtHeightTotal,
               TotalHeightIsRed(StrToDouble(height.text), StrToDouble(total.text)) ? 0xFF : 0);
}

void frmMain::txtOffset_KeyPress(int& KeyAscii) {
  if (KeyAscii != 13) return;
  EditorBox box = BoxOf(txtOffset);
  ApplyComponentOffset(ProgramAttributeEditing(), Editors(), box);
  txtOffset->setText(box.text);
}

void frmMain::txtOffset_Change() {
  CheckNumberTextBox(txtOffset);
  if (!Editors().HasNode()) return;
  const double top =
      OffsetPictureTop(Editors().NodeKey(), BoxOf(txtOffset), Twips(lblComp->height()),
                       Twips(lblPCB->height()), Twips(lblPCB->y()));
  lblComp->move(lblComp->x(), qRound(top / 15.0));
}

void frmMain::lblColor_Click() {
  const std::optional<int> chosen =
      PickComponentColor(*Platform().dialogs, BackColor(lblColor), this);
  if (!chosen) return;
  SetBackColor(lblColor, *chosen);
  SetBackColor(lblComp, *chosen);
  ApplyComponentColor(QString::number(*chosen));
}

void frmMain::lblColorDef_Click() {
  SetBackColor(lblColor, BackColor(lblColorDef));
  SetBackColor(lblComp, BackColor(lblColorDef));
  ApplyComponentColor(QString());
}

void frmMain::ApplyComponentColor(const QString& colorText) {
  ::ApplyComponentColor(ProgramAttributeEditing(), Editors(), colorText);
}

void frmMain::UpdateComponentModelName(const QString& sModelName, int Index) {
  ::UpdateComponentModelName(ProgramAttributeEditing(), Editors(), Library().ModelsSink(),
                             sModelName, Index);
}
