#include "ui/view/element_tree.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>

#include "library/model_library.h"
#include "library/model_search.h"
#include "model/component_list_columns.h"
#include "model/element_tree_scheme.h"
#include "model/refdes.h"
#include "platform/platform.h"
#include "platform/prefetch.h"
#include "shell/element_layers.h"
#include "shell/messages.h"
#include "shell/scope_exit.h"
#include "shell/text_helpers.h"
#include "shell/vb.h"
#include "ui/shell/fit_to_text.h"
#include "ui/view/node_memory.h"
#include "ui/view/size_keeping_delegate.h"
#include "ui/view/tree_images.h"
#include "ui/view/view_layout_pause.h"

namespace {

constexpr int kRowTagRole = Qt::UserRole;         // lvComps: index in the side's array
constexpr int kRowItemIdRole = Qt::UserRole + 1;  // lvComps: ItemId of the row's component

// Counts every mark a node of the tree is given through the view (the user's toggling): a node
// shown half checked is given the mark it already has, which its shown mark alone would not tell.
unsigned markSets = 0;

// Tells the user's toggling of a check box (mouse or key) from marks set by code: only the
// view's editor event toggles through here. The component list keeps the sizes of its cells: its
// columns are fitted to the texts of the same rows each time the list is made again.
class CheckToggleDelegate : public SizeKeepingDelegate {
 public:
  CheckToggleDelegate(QObject* parent, std::function<void(const QModelIndex&)> toggled,
                      bool keepSizes = false)
      : SizeKeepingDelegate(parent, keepSizes), toggled_(std::move(toggled)) {}

  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
    const QVariant before = index.data(Qt::CheckStateRole);
    const unsigned sets = markSets;
    const bool handled = SizeKeepingDelegate::editorEvent(event, model, option, index);
    if (handled && index.column() == 0 && before.isValid() &&
        (index.data(Qt::CheckStateRole) != before || markSets != sets))
      toggled_(index);
    return handled;
  }

  // While a list's columns are measured, a cell's size is kept by everything it is measured
  // from: a component list's columns repeat a few texts over a thousand rows, and each measure
  // lays its text out anew (and makes the cell's style option first, a palette of its own among
  // it). A text cell, with or without an icon, is kept by the view's option and the cell's text,
  // font, alignment, check mark and icon; any other is measured every time. What is not kept here
  // goes to the sizes the list keeps between fills.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (!measuring_) return SizeKeepingDelegate::sizeHint(option, index);
    const QVariant text = index.data(Qt::DisplayRole);
    const QVariant decoration = index.data(Qt::DecorationRole);
    if (text.typeId() != QMetaType::QString || index.data(Qt::SizeHintRole).isValid() ||
        (decoration.isValid() && decoration.typeId() != QMetaType::QIcon))
      return SizeKeepingDelegate::sizeHint(option, index);
    const Cell cell{
        index.data(Qt::FontRole), index.data(Qt::TextAlignmentRole), index.data(Qt::CheckStateRole),
        decoration.isValid() ? decoration.value<QIcon>().cacheKey() : 0, decoration.isValid()};
    std::vector<Measured>& same = measured_[text.toString()];
    for (const Measured& m : same)
      if (m.cell.Matches(cell) && SameView(m.option, option)) return m.size;
    const QSize size = SizeKeepingDelegate::sizeHint(option, index);
    same.push_back(Measured{option, cell, size});
    return size;
  }

  // Sizes are kept between these two.
  void BeginMeasuring() { measuring_ = true; }
  void EndMeasuring() {
    measuring_ = false;
    measured_.clear();
  }

 private:
  struct Cell {
    QVariant font, alignment, check;
    qint64 icon = 0;
    bool hasIcon = false;
    bool Matches(const Cell& o) const {
      return SameFont(font, o.font) && alignment == o.alignment && check == o.check &&
             icon == o.icon && hasIcon == o.hasIcon;
    }
    static bool SameFont(const QVariant& a, const QVariant& b) {
      if (a.isValid() != b.isValid()) return false;
      if (!a.isValid()) return true;
      const QFont fa = a.value<QFont>(), fb = b.value<QFont>();
      return fa == fb && fa.resolveMask() == fb.resolveMask();
    }
  };
  struct Measured {
    QStyleOptionViewItem option;  // the view's
    Cell cell;
    QSize size;
  };
  static bool SameView(const QStyleOptionViewItem& a, const QStyleOptionViewItem& b) {
    return a.font == b.font && a.font.resolveMask() == b.font.resolveMask() &&
           a.features == b.features && a.decorationSize == b.decorationSize &&
           a.decorationPosition == b.decorationPosition &&
           a.decorationAlignment == b.decorationAlignment &&
           a.displayAlignment == b.displayAlignment && a.textElideMode == b.textElideMode &&
           a.direction == b.direction && a.checkState == b.checkState && a.rect == b.rect &&
           a.state == b.state && a.widget == b.widget && a.viewItemPosition == b.viewItemPosition &&
           a.showDecorationSelected == b.showDecorationSelected;
  }
  std::function<void(const QModelIndex&)> toggled_;
  mutable bool measuring_ = false;
  mutable QHash<QString, std::vector<Measured>> measured_;
};

// The cell sizes of a list's own delegate kept while it lives (none with another delegate).
class MeasuringCells {
 public:
  explicit MeasuringCells(QAbstractItemView* view)
      : delegate_(dynamic_cast<CheckToggleDelegate*>(view->itemDelegate())) {
    if (delegate_) delegate_->BeginMeasuring();
  }
  ~MeasuringCells() {
    if (delegate_) delegate_->EndMeasuring();
  }
  MeasuringCells(const MeasuringCells&) = delete;
  MeasuringCells& operator=(const MeasuringCells&) = delete;

 private:
  CheckToggleDelegate* delegate_;
};

void SortChildrenByText(QTreeWidgetItem* node) {
  const auto less = [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
    return QString::compare(ElementTree::NodeText(a), ElementTree::NodeText(b),
                            Qt::CaseInsensitive) < 0;
  };
  // Children made in their order already (a component's pads by their pins, mostly) stay as
  // they are: taking them out and putting them back walks every node below each of them twice.
  bool sorted = true;
  for (int i = 1, n = node->childCount(); sorted && i < n; ++i)
    sorted = !less(node->child(i), node->child(i - 1));
  if (sorted) return;
  QList<QTreeWidgetItem*> children = node->takeChildren();
  std::stable_sort(children.begin(), children.end(), less);
  node->addChildren(children);
}

// The children looked at while parents are brought in line (ElementTree::ChildrenWeighed).
unsigned long long childrenWeighed = 0;

bool AnyChildChecked(const QTreeWidgetItem* node) {
  for (int i = 0, n = node->childCount(); i < n; ++i) {
    ++childrenWeighed;
    if (ElementTree::NodeChecked(node->child(i))) return true;
  }
  return false;
}

int Depth(const QTreeWidgetItem* node) {
  int d = 0;
  for (const QTreeWidgetItem* p = node->parent(); p; p = p->parent()) ++d;
  return d;
}

QColor FromColorValue(qint32 value) {
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The brush and the font of a styled row's cells, made once and shared by the cells: a
// component list has fourteen cells to a row and a row to each component, and a brush or a font
// made per cell is an allocation each. What was made is handed out again while the colour and
// the cell's own font are those it was made from.
struct RowStyle {
  QColor color;
  QBrush brush;
  QFont from, to;
  bool bold = false;
  bool hasBrush = false, hasFont = false;
};

void SetRowStyle(QTreeWidgetItem* row, const QColor& color, bool bold, RowStyle& made) {
  if (!made.hasBrush || made.color != color) {
    made.color = color;
    made.brush = QBrush(color);
    made.hasBrush = true;
  }
  for (int c = 0; c < row->columnCount(); ++c) {
    row->setForeground(c, made.brush);
    const QFont f = row->font(c);
    if (!made.hasFont || made.bold != bold || !(f == made.from) ||
        f.resolveMask() != made.from.resolveMask()) {
      made.from = f;
      made.to = f;
      made.to.setBold(bold);
      made.bold = bold;
      made.hasFont = true;
    }
    row->setFont(c, made.to);
  }
}

void SetRowStyle(QTreeWidgetItem* row, const QColor& color, bool bold) {
  RowStyle made;
  SetRowStyle(row, color, bold, made);
}

void SetRedBold(QWidget* w) {
  if (!w) return;
  QPalette p = w->palette();
  p.setColor(QPalette::Text, QColor(255, 0, 0));
  p.setColor(QPalette::WindowText, QColor(255, 0, 0));
  w->setPalette(p);
  QFont f = w->font();
  f.setBold(true);
  w->setFont(f);
}

// A count cell: the number, or a single blank while it is zero.
int CellCount(const QString& text) { return text.trimmed().toInt(); }

void SetCounter(QLineEdit* box, const QString& text) {
  if (box) box->setText(text);
}

void AddToCounter(QLineEdit* box) {
  if (box) box->setText(QString::number(box->text().trimmed().toInt() + 1));
}

// The key of an object's node: the group caption, a blank and the object's identifier, made as
// one text.
QString ObjectKey(const QString& caption, QStringView id) {
  QString key;
  key.reserve(caption.size() + 1 + id.size());
  key += caption;
  key += u' ';
  key += id;
  return key;
}

QString ObjectKey(const QString& caption, const ObjectId& id) {
  QString key;
  key.reserve(caption.size() + 12);
  key += caption;
  key += u' ';
  id.AppendTo(key);
  return key;
}

// TrimBlanks without a text made: the view of the text within its leading and trailing blanks.
QStringView BlanksTrimmed(QStringView s) {
  while (!s.isEmpty() && s.front() == u' ') s = s.sliced(1);
  while (!s.isEmpty() && s.back() == u' ') s.chop(1);
  return s;
}

// A node's key and text made over one piece of memory, each a text of its own over its part: a
// fill makes a quarter of a million of each, and two pieces take about half again the room of
// one (a head and the allocator's own bytes each, and the room a key was made with). A text
// changed later is made apart, as any text; the piece goes with the last text over it.
void ShareOnePiece(QString& key, QString& text) {
  const qsizetype k = key.size(), t = text.size();
  if (k == 0 || t == 0) return;
  auto [piece, chars] = QTypedArrayData<char16_t>::allocate(k + 1 + t + 1);
  if (!piece) return;
  std::memcpy(chars, key.constData(), k * sizeof(char16_t));
  chars[k] = u'\0';
  std::memcpy(chars + k + 1, text.constData(), t * sizeof(char16_t));
  chars[k + 1 + t] = u'\0';
  piece->ref();  // held by the two texts
  key = QString(QString::DataPointer(piece, chars, k));
  text = QString(QString::DataPointer(piece, chars + k + 1, t));
}

// About the number of keyed nodes a board makes, so the key index is sized once.
qsizetype EstimatedNodeCount(const BoardModel& b) {
  qsizetype n =
      64 + static_cast<qsizetype>(b.BoardLAC.size() + b.WiresTop.size() + b.WiresBot.size() +
                                  b.SilkTop.size() + b.SilkBot.size() + b.PinHoles.size() +
                                  b.ViaHoles.size() + b.MountHoles.size());
  for (const ComponentArray* a : {&b.CPadsTop, &b.CPadsBot, &b.VPadsTop, &b.VPadsBot})
    n += static_cast<qsizetype>(a->size());
  for (const ComponentArray* a : {&b.CompsTop, &b.CompsBot})
    n += 3 * static_cast<qsizetype>(a->size());
  for (const PolygonArray* a :
       {&b.PoursTop, &b.PoursBot, &b.PolysTop, &b.PolysBot, &b.MasksTop, &b.MasksBot})
    for (const PolygonPtr& p : *a)
      if (p) n += 1 + static_cast<qsizetype>(p->PolyLAC().size());
  return n;
}

}  // namespace

// Above zero while many nodes change at once (QuietChanges): a node then does not tell the view
// of each change; the view is repainted once at the end.
int quietChanges = 0;

// Above zero while a filler makes nodes. Outside of that, a node's text, picture or font changed
// or a node added counts as an edit of the tree: a whole tree set aside with another edit count
// than the tree's has not stayed what a new fill would make.
namespace {

int fillingNodes = 0;
unsigned nodeEdits = 0;
// Counts every node made or deleted, every text changed and every tree set aside or taken back:
// what was found of the nodes' places and paths holds while it stays (ShapeEdits).
unsigned shapeEdits = 0;
// Counts every change of a node's own mark and every node made or deleted: the marks shown for
// the nodes with children (below) hold while it stays.
unsigned markEdits = 0;
// Above zero while FillingTree makes the whole tree.
int fillingWholeTree = 0;

struct FillingWholeTree {
  FillingWholeTree() { ++fillingWholeTree; }
  ~FillingWholeTree() { --fillingWholeTree; }
  FillingWholeTree(const FillingWholeTree&) = delete;
  FillingWholeTree& operator=(const FillingWholeTree&) = delete;
};

struct FillingNodes {
  FillingNodes() { ++fillingNodes; }
  ~FillingNodes() { --fillingNodes; }
  FillingNodes(const FillingNodes&) = delete;
  FillingNodes& operator=(const FillingNodes&) = delete;
};

void CountEdit() {
  if (fillingNodes == 0) ++nodeEdits;
}

// The objects a fill makes nodes of, each by its address, and the sizes of the hole tables: a
// set-aside tree is taken back only for the very objects it was made from.
std::vector<const void*> ObjectsOf(const BoardModel& b) {
  std::vector<const void*> out;
  out.reserve(static_cast<size_t>(EstimatedNodeCount(b)));
  auto add = [&out](const auto& array) {
    out.push_back(reinterpret_cast<const void*>(array.size()));
    for (const auto& o : array) out.push_back(o.get());
  };
  add(b.BoardLAC);
  for (const ComponentArray* a :
       {&b.CPadsTop, &b.CPadsBot, &b.VPadsTop, &b.VPadsBot, &b.CompsTop, &b.CompsBot})
    add(*a);
  for (const EntityArray* a : {&b.WiresTop, &b.WiresBot, &b.SilkTop, &b.SilkBot}) add(*a);
  for (const PolygonArray* a :
       {&b.PoursTop, &b.PoursBot, &b.PolysTop, &b.PolysBot, &b.MasksTop, &b.MasksBot}) {
    add(*a);
    for (const PolygonPtr& p : *a)
      if (p) add(p->PolyLAC());
  }
  for (const HoleTable* t : {&b.PinHoles, &b.ViaHoles, &b.MountHoles})
    out.push_back(reinterpret_cast<const void*>(t->size()));
  return out;
}

}  // namespace

// A node of tvPCB: its key and tag live beside the Qt item, so neither costs a model event.
// Text, picture and check mark of column 0 are plain members too: a board makes a quarter of a
// million nodes and recounts them after every change, and the item's own role list costs a
// search and an allocation per value.
class ElementTree::Node_ final : public QTreeWidgetItem, public CheckNode {
 public:
  static constexpr int Type = QTreeWidgetItem::UserType + 19;
  Node_(const QString& k, const QString& t, const QIcon& i, Qt::CheckState c)
      : QTreeWidgetItem(Type), key(k), text_(t), icon_(i), check_(static_cast<quint8>(c)) {
    ShareOnePiece(key, text_);
    ++markEdits;
    ++shapeEdits;
  }
  // An element's node whose text is made when it is first asked for: of the conductors' hundred
  // and fifty thousand nodes a user sees a few screens, and their texts took a fifth of the fill.
  Node_(const QString& k, const EntityText& text, const QIcon& i, Qt::CheckState c)
      : QTreeWidgetItem(Type),
        key(k),
        recipe_(text),
        icon_(i),
        check_(static_cast<quint8>(c)),
        textMade_(false) {
    ++markEdits;
    ++shapeEdits;
  }
  ~Node_() override {
    if (textMade_) text_.~QString();
    ++markEdits;
    ++shapeEdits;
  }
  // The nodes of a whole tree are laid side by side in blocks of their own (NodeMemory); those
  // of a group shown alone come from the heap, where memory the last group left is at hand. The
  // view deletes them through the item's virtual destructor, which comes back here.
  static void* operator new(size_t size) {
    return fillingWholeTree > 0 ? Memory().Allocate() : ::operator new(size);
  }
  static void operator delete(void* node) {
    if (Memory().Owns(node))
      Memory().Release(node);
    else
      ::operator delete(node);
  }
  QString key;
  const QString& Text() const {
    if (!textMade_) const_cast<Node_*>(this)->MakeText();
    return text_;
  }
  bool TextMade() const { return textMade_; }
  // The tag: few nodes have one (components, the conductors' groups), so it is kept with the
  // colours, apart from the node.
  const QString& Tag() const { return extras_ ? extras_->tag : Empty(); }
  void SetTag(const QString& tag) {
    if (extras_ || !tag.isEmpty()) Extras().tag = tag;
  }

  bool Checked() const { return check_ == Qt::Checked; }
  // The mark the view shows: a checked node with an element below it unchecked shows half
  // checked, so that a group's mark tells whether all of it or only part goes to MCAD. The node
  // itself stays checked (one checked element keeps its group checked).
  Qt::CheckState ShownMark() const {
    // While a fill makes nodes the view is repainted between groups, each time with new nodes:
    // the marks below are those the fill gives every node, and the half marks wait for its end.
    if (check_ != Qt::Checked || childCount() == 0 || fillingNodes > 0)
      return static_cast<Qt::CheckState>(check_);
    return ShownMarkOfParent(this);
  }
  // Back to how a fill makes it: the given mark, no colour or font of its own (the tag stays).
  // Tells no view.
  void Renew(Qt::CheckState check) {
    ++markEdits;
    check_ = static_cast<quint8>(check);
    grey = false;
    if (!extras_) return;
    if (extras_->tag.isEmpty()) {
      extras_.reset();
      return;
    }
    QString tag = std::move(extras_->tag);
    *extras_ = Colours();
    extras_->tag = std::move(tag);
  }
  void SetChecked(bool checked) {
    const quint8 state = checked ? Qt::Checked : Qt::Unchecked;
    if (check_ == state) return;
    check_ = state;
    ++markEdits;
    // The marks shown above it may change with it.
    ChangedWithParents();
  }
  // The colours of column 0 as set (none: the view's own).
  const QVariant& Foreground() const { return extras_ ? extras_->foreground.value : None(); }
  const QVariant& Background() const { return extras_ ? extras_->background.value : None(); }
  // Sets a colour of column 0 unless it is that solid colour already.
  void SetForeground(const QColor& color) { SetSolid(Extras().foreground, color); }
  void SetBackground(const QColor& color) { SetSolid(Extras().background, color); }

  QVariant data(int column, int role) const override {
    if (column == 0) {
      switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
          return Text();
        case Qt::DecorationRole:
          return icon_;
        case Qt::CheckStateRole:
          return static_cast<int>(ShownMark());
        case Qt::ForegroundRole:
          return Foreground();
        case Qt::BackgroundRole:
          return Background();
        case Qt::FontRole:
          return extras_ ? extras_->font : None();
        default:
          break;
      }
    }
    return QTreeWidgetItem::data(column, role);
  }
  void setData(int column, int role, const QVariant& value) override {
    if (column == 0) {
      switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
          if (!textMade_) MakeText();
          text_ = value.toString();
          ++shapeEdits;
          CountEdit();
          Changed();
          return;
        case Qt::DecorationRole:
          icon_ = value.value<QIcon>();
          CountEdit();
          Changed();
          return;
        case Qt::CheckStateRole:
          // The view toggles a half-checked node to checked; anything but unchecked checks.
          check_ =
              static_cast<quint8>(value.toInt() == Qt::Unchecked ? Qt::Unchecked : Qt::Checked);
          ++markEdits;
          ++markSets;
          ChangedWithParents();
          return;
        case Qt::ForegroundRole:
          Extras().foreground.Set(value);
          MarkRepaint();
          Changed();
          return;
        case Qt::BackgroundRole:
          Extras().background.Set(value);
          MarkRepaint();
          Changed();
          return;
        case Qt::FontRole:
          Extras().font = value;
          CountEdit();
          Changed();
          return;
        default:
          break;
      }
    } else if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::DecorationRole ||
               role == Qt::FontRole) {
      if (role == Qt::DisplayRole || role == Qt::EditRole) ++shapeEdits;
      CountEdit();
    }
    QTreeWidgetItem::setData(column, role, value);
  }

 private:
  // A node hung in the tree tells its view; one still being built has nothing to tell, and
  // while many change at once the view is repainted at the end instead.
  void Changed() {
    if (quietChanges == 0 && treeWidget()) emitDataChanged();
  }
  void ChangedWithParents() {
    if (quietChanges != 0 || !treeWidget()) return;
    emitDataChanged();
    for (QTreeWidgetItem* p = parent(); p; p = p->parent())
      if (p->type() == Type) static_cast<Node_*>(p)->emitDataChanged();
  }
  static Qt::CheckState ShownMarkOfParent(const Node_* node);
  void MakeText() {
    const EntityText recipe = recipe_;
    QString text;
    AppendEntityNodeText(text, recipe.number, recipe.length);
    new (&text_) QString(std::move(text));
    textMade_ = true;
  }
  // Colours and font: most nodes never get one until a node is highlighted, so they are kept
  // apart and made on the first.
  // A colour as set, with the colour of its brush when that is solid: the highlight compares
  // every node's two colours after each click, and the brush made from the value costs more
  // than the comparison.
  struct Paint {
    QVariant value;
    QColor solid;
    bool isSolid = false;
    void Set(const QVariant& v) {
      value = v;
      isSolid = false;
      if (!v.isValid()) return;
      const QBrush b = v.value<QBrush>();
      isSolid = b.style() == Qt::SolidPattern;
      solid = b.color();
    }
  };
  struct Colours {
    Paint foreground, background;
    QVariant font;
    QString tag;
  };
  Colours& Extras() {
    if (!extras_) extras_ = std::make_unique<Colours>();
    return *extras_;
  }
  static const QVariant& None() {
    static const QVariant none;
    return none;
  }
  static const QString& Empty() {
    static const QString empty;
    return empty;
  }
  void SetSolid(Paint& role, const QColor& color) {
    if (role.value.isValid() && role.isSolid && role.solid == color) return;
    role.Set(QBrush(color));
    MarkRepaint();
    Changed();
  }

 public:
  // The node's colours are no longer those the highlight gave it: it and the nodes above it
  // are marked, so that the next highlight finds it. The highlight's own painting marks nothing.
  void MarkRepaint() {
    if (paintingHighlight > 0) return;
    for (QTreeWidgetItem* n = this; n && n->type() == Type; n = n->parent()) {
      auto* node = static_cast<Node_*>(n);
      if (node->repaintBelow) return;
      node->repaintBelow = true;
    }
  }
  static int paintingHighlight;

 private:
  // Never destroyed: a node may outlive every other static.
  static NodeMemory& Memory() {
    static NodeMemory* const memory = new NodeMemory(sizeof(Node_));
    return *memory;
  }

  // Members laid out so that a node takes no more room than it needs: a quarter of a million of
  // them are made anew by every fill, and each page of memory touched anew costs.
  union {
    QString text_;       // while textMade_
    EntityText recipe_;  // until then
  };
  QIcon icon_;
  std::unique_ptr<Colours> extras_;
  quint8 check_;  // Qt::CheckState
  bool textMade_ = true;

 public:
  bool grey = false;  // drawn in the grey-text colour
  // The node or one below it was given colours since the last highlight painted it
  // (MarkRepaint).
  bool repaintBelow = false;
  quint32 order = 0;  // place in the keyed nodes in the order they were made
};

int ElementTree::Node_::paintingHighlight = 0;

// The marks shown for the checked nodes with children, worked out once while no mark changes:
// the root's needs every node below it, and the view asks for it at every repaint.
Qt::CheckState ElementTree::Node_::ShownMarkOfParent(const Node_* node) {
  static QHash<const Node_*, Qt::CheckState> shown;
  static unsigned shownAt = 0;
  if (shownAt != markEdits) {
    shown.clear();
    shownAt = markEdits;
  }
  const auto known = shown.constFind(node);
  if (known != shown.constEnd()) return *known;
  Qt::CheckState mark = Qt::Checked;
  for (int i = 0, n = node->childCount(); i < n && mark == Qt::Checked; ++i) {
    const QTreeWidgetItem* child = node->child(i);
    const Qt::CheckState c = child->type() == Type ? static_cast<const Node_*>(child)->ShownMark()
                                                   : child->checkState(0);
    if (c != Qt::Checked) mark = Qt::PartiallyChecked;
  }
  shown.insert(node, mark);
  return mark;
}

ElementTree::QuietChanges::QuietChanges(ElementTree& tree) : tree_(tree) { ++quietChanges; }

ElementTree::QuietChanges::~QuietChanges() {
  if (--quietChanges == 0) tree_.w_.tvPCB->viewport()->update();
}

// Drawing of the main window locked, the tree hidden and its layout paused while many nodes
// change. Inside another freeze (the whole tree's fill around each group's) the tree stays hidden
// and the window locked until the outer one ends: unlocked after every group, the whole window
// was repainted twenty times over while the tree was made.
class ElementTree::Freeze {
 public:
  Freeze(ElementTree& t, bool pumpBetween = false, bool hourglass = false)
      : t_(t), hourglass_(hourglass), inner_(t.freezes_++ > 0), quiet_(t) {
    if (hourglass_) Platform().events->SetHourglass(true);
    QWidget* window = t.w_.window ? t.w_.window : t.w_.tvPCB->window();
    if (!inner_) Platform().events->LockWindowUpdate(window);
    if (pumpBetween) Platform().events->ProcessEvents();
    wasHidden_ = t.w_.tvPCB->isHidden();
    t.w_.tvPCB->hide();
    layout_.emplace(t.w_.tvPCB);
  }
  // Shows the tree, laid out once, and unlocks drawing now (before a message).
  void Release() {
    if (released_) return;
    released_ = true;
    --t_.freezes_;
    // Shown before its column is sized again, which showing it sized to its contents would
    // measure once more.
    t_.w_.tvPCB->setHidden(wasHidden_);
    layout_.reset();
    if (!inner_) Platform().events->LockWindowUpdate(nullptr);
    if (hourglass_) Platform().events->SetHourglass(false);
  }
  ~Freeze() {
    Release();
    Platform().events->ProcessEvents();
    t_.w_.tvPCB->update();
  }

 private:
  ElementTree& t_;
  bool hourglass_;
  bool inner_;
  QuietChanges quiet_;
  std::optional<ViewLayoutPause> layout_;
  bool wasHidden_ = false;
  bool released_ = false;
};

// A group being filled: built away from the tree and hung in when its filler ends, so the view
// sees one insertion per group instead of one per node.
struct ElementTree::GroupBuild {
  Node_* group = nullptr;
  QTreeWidgetItem* parent = nullptr;  // none: the group is the only root
  QString caption;
  QString key;
};

// The whole tree while one class is shown: a quarter of a million nodes are made again in about
// a second, but taken back in a few milliseconds when nothing they show has changed.
struct ElementTree::WholeTree {
  std::unique_ptr<Node_> root;
  NodeIndex<Node_> nodes;
  std::vector<Node_*> made;
  int nodeCount = 0;
  unsigned edits = 0;                // nodeEdits when the tree was filled
  std::vector<const void*> objects;  // ObjectsOf the board it was filled from
  struct SelectorItem {
    QIcon icon;
    QString text;
    QVariant data;
  };
  std::vector<SelectorItem> selector;  // the element selector as the fill left it
  // The component list's rows and their index, set aside with the tree; the rows are the
  // list's again when the components' groups are taken back too.
  QList<QTreeWidgetItem*> rows;
  QHash<QString, QTreeWidgetItem*> rowKeys;
  bool compsKept = false;  // the components' groups taken back with the tree
  int rowsOfTop = 0;       // the rows the top side's components made, first in the list
  WholeTree() = default;
  WholeTree(const WholeTree&) = delete;
  WholeTree& operator=(const WholeTree&) = delete;
  ~WholeTree() { qDeleteAll(rows); }
};

void SetupComponentListColumns(QTreeWidget* lvComps) {
  lvComps->setColumnCount(CompCol::Count);
  QStringList captions;
  for (const ComponentListColumn& column : kComponentListColumns)
    captions << QString::fromUtf8(column.caption);
  lvComps->setHeaderLabels(captions);
  lvComps->setRootIsDecorated(false);
}

void SetupLoadedListColumns(QTreeWidget* lvLoaded) {
  lvLoaded->setColumnCount(4);
  lvLoaded->setHeaderLabels({QStringLiteral("БО"), QStringLiteral("Всего"),
                             QStringLiteral("Устан."), QStringLiteral("Не уст.")});
  lvLoaded->setRootIsDecorated(false);
}

ElementTree::ElementTree(const ElementTreeWidgets& widgets, QObject* parent)
    : QObject(parent), w_(widgets) {
  QTreeWidget* tv = w_.tvPCB;
  tv->setItemDelegate(new CheckToggleDelegate(this, [this](const QModelIndex& index) {
    if (QTreeWidgetItem* node = w_.tvPCB->itemFromIndex(index)) tvPCB_NodeCheck(node);
  }));
  tv->setContextMenuPolicy(Qt::PreventContextMenu);
  // Every row is one icon and one line: a changed mark then needs no new measuring of the row,
  // which a recount of thousands of marks would otherwise pay for each of them.
  tv->setUniformRowHeights(true);
  tv->installEventFilter(this);
  tv->viewport()->installEventFilter(this);
  connect(tv, &QTreeWidget::itemClicked, this, [this] { tvPCB_Click(); });

  if (w_.lvComps) {
    if (w_.lvComps->columnCount() < CompCol::Count) SetupComponentListColumns(w_.lvComps);
    w_.lvComps->setUniformRowHeights(true);
    w_.lvComps->setItemDelegate(new CheckToggleDelegate(
        this,
        [this](const QModelIndex& index) {
          if (QTreeWidgetItem* row = w_.lvComps->itemFromIndex(index)) lvComps_ItemCheck(row);
        },
        true));
  }
  if (w_.lvLoaded && w_.lvLoaded->columnCount() < 4) SetupLoadedListColumns(w_.lvLoaded);
  if (!w_.mnuPopUp) w_.mnuPopUp = new QMenu(QStringLiteral("tvPopup"), tv);
  if (!w_.mnuPopupAddElems)
    w_.mnuPopupAddElems =
        w_.mnuPopUp->addAction(QStringLiteral("&Установить метки всем элементам компонента"));
  if (!w_.mnuPopupDelElems)
    w_.mnuPopupDelElems =
        w_.mnuPopUp->addAction(QStringLiteral("&Удалить метки у всех элементов компонента"));
}

ElementTree::~ElementTree() = default;

// --- Nodes ----------------------------------------------------------------------------------

const QIcon& ElementTree::IconOf(const QString& imageKey) {
  // The fillers ask for a few pictures over and over, mostly by one literal text.
  if (imageKey.constData() != lastIconKey_.constData() || imageKey.size() != lastIconKey_.size()) {
    if (imageKey != lastIconKey_ || lastIconKey_.isNull()) lastIcon_ = imlPCB().Icon(imageKey);
    lastIconKey_ = imageKey;
  }
  return lastIcon_;
}

template <typename Text>
ElementTree::Node_* ElementTree::NewNode(const QString& key, const Text& text,
                                         const QString& imageKey) {
  const QIcon& icon = IconOf(imageKey);
  if (icon.isNull()) return nullptr;  // a key the image list lacks
  Node_* n = nullptr;
  if (key.isEmpty()) {
    n = new Node_(key, text, icon, newNodeCheck_);
  } else {
    n = nodes_.AddUnlessTaken(key, NodeIndex<Node_>::Hash(key),
                              [&] { return new Node_(key, text, icon, newNodeCheck_); });
    if (!n) return nullptr;  // the key is taken
    n->order = static_cast<quint32>(made_.size());
    made_.push_back(n);
  }
  ++treeNodeCount_;
  lastNode_ = n;
  return n;
}

QTreeWidgetItem* ElementTree::AddTreeNode(QTreeWidgetItem* relative, const QString& key,
                                          const QString& text, const QString& imageKey) {
  if (!relative) return nullptr;
  CountEdit();
  Node_* n = NewNode(key, text, imageKey);
  if (n) relative->addChild(n);
  return n;
}

QTreeWidgetItem* ElementTree::AddEntityNode(QTreeWidgetItem* relative, const QString& key,
                                            const EntityText& text, const QString& imageKey) {
  if (!relative) return nullptr;
  CountEdit();
  Node_* n = NewNode(key, text, imageKey);
  if (n) relative->addChild(n);
  return n;
}

int ElementTree::ForgetSubtree(QTreeWidgetItem* node) {
  int count = 0;
  std::vector<QTreeWidgetItem*> stack{node};
  while (!stack.empty()) {
    QTreeWidgetItem* n = stack.back();
    stack.pop_back();
    ++count;
    const QString key = NodeKey(n);
    if (n->type() == Node_::Type && !key.isEmpty()) {
      nodes_.Remove(static_cast<Node_*>(n));
      made_[static_cast<Node_*>(n)->order] = nullptr;
    }
    if (n == lastNode_) lastNode_ = nullptr;
    if (n == mCompNode) mCompNode = nullptr;
    for (QTreeWidgetItem** ref : watched_)
      if (*ref == n) *ref = nullptr;
    for (int i = 0; i < n->childCount(); ++i) stack.push_back(n->child(i));
  }
  return count;
}

void ElementTree::ClearTree() {
  whole_.reset();
  aside_.reset();
  EmptyTree();
}

void ElementTree::EmptyTree() {
  ++shapeEdits;
  whole_.reset();
  w_.tvPCB->clear();
  nodes_.Clear();
  made_.clear();
  lastNode_ = nullptr;
  mCompNode = nullptr;
  listMarked_.clear();
  for (QTreeWidgetItem** ref : watched_) *ref = nullptr;
  treeNodeCount_ = 0;
}

void ElementTree::ClearComponentList() {
  if (w_.lvComps) w_.lvComps->clear();
  componentRows_.clear();
}

QTreeWidgetItem* ElementTree::AddGroupNode(const QString& groupKey, const QString& text,
                                           bool fullBuild, const QString& imageKey) {
  CountEdit();
  if (imageKey.isEmpty()) {
    if (QTreeWidgetItem* node = Node(groupKey)) {
      ForgetSubtree(node);
      delete node;
      --treeNodeCount_;
    }
    if (w_.icbPCB) {
      const int item = w_.icbPCB->findData(groupKey);
      if (item >= 0) w_.icbPCB->removeItem(item);
    }
    return nullptr;
  }
  GroupBuild g = BeginGroup(groupKey, text, fullBuild, imageKey);
  if (!g.group) return nullptr;
  if (g.parent)
    g.parent->addChild(g.group);
  else {
    w_.tvPCB->addTopLevelItem(g.group);
    g.group->setExpanded(true);
  }
  return g.group;
}

ElementTree::GroupBuild ElementTree::BeginGroup(const QString& groupKey, const QString& caption,
                                                bool fullBuild, const QString& imageKey) {
  GroupBuild g;
  g.caption = caption;
  g.key = groupKey;
  sortPending_.clear();
  if (fullBuild) {
    g.parent = Node(QStringLiteral("PCB"));
    if (!g.parent) return g;
    g.group = NewNode(groupKey, caption, imageKey);
    if (g.group && w_.icbPCB) w_.icbPCB->addItem(imlPCB().Icon(imageKey), caption, groupKey);
  } else {
    SetWholeTreeAside();
    EmptyTree();
    ClearComponentList();
    // Sized once for the group: grown node by node, the index would be made anew a dozen times,
    // every key read again each time.
    nodes_.Reserve(groupNodes_);
    g.group = NewNode(groupKey, caption, imageKey);
    treeNodeCount_ = 1;
  }
  return g;
}

void ElementTree::EndGroup(GroupBuild& g, int count, bool completed) {
  if (!g.group) return;
  for (QTreeWidgetItem* node : sortPending_) SortChildrenByText(node);
  sortPending_.clear();
  if (completed && count == 0) {
    ForgetSubtree(g.group);
    delete g.group;
    --treeNodeCount_;
    if (w_.icbPCB) {
      const int item = w_.icbPCB->findData(g.key);
      if (item >= 0) w_.icbPCB->removeItem(item);
    }
    g.group = nullptr;
    return;
  }
  if (completed) g.group->setText(0, GroupCaptionWithCount(g.caption, count));
  // Hung in as a list of one: a single node hung into the tree gets every node below it a list of
  // column values of its own, which these nodes never use (48 bytes of memory made anew for each
  // of a quarter of a million nodes); a list is hung in without.
  if (g.parent && groupPlace_ >= 0) {
    g.parent->insertChildren(std::min(groupPlace_, g.parent->childCount()), {g.group});
  } else if (g.parent) {
    g.parent->insertChildren(g.parent->childCount(), {g.group});
  } else {
    w_.tvPCB->addTopLevelItems({g.group});
    g.group->setExpanded(true);
  }
}

void ElementTree::MarkSorted(QTreeWidgetItem* node) { sortPending_.push_back(node); }

QTreeWidgetItem* ElementTree::SubGroup(QTreeWidgetItem* group, const QString& key,
                                       const QString& text, const QString& imageKey, bool sorted) {
  if (QTreeWidgetItem* existing = Node(key)) return existing;
  QTreeWidgetItem* n = AddTreeNode(group, key, text, imageKey);
  if (n && sorted) MarkSorted(n);
  return n;
}

int ElementTree::FillGroup(const QString& label, const QString& groupKey, const QString& caption,
                           bool fullBuild, const QString& imageKey, bool pumpFirst,
                           const std::function<void(QTreeWidgetItem*, int&)>& walk) {
  const FillingNodes filling;
  Freeze freeze(*this, pumpFirst);
  GroupBuild g = BeginGroup(groupKey, caption, fullBuild, imageKey);
  groupNodes_ = 0;
  int count = 0;
  try {
    walk(g.group, count);
  } catch (const std::exception& ex) {
    // What was made stays; the group keeps its bare caption.
    EndGroup(g, count, false);
    freeze.Release();
    ReportError(label, ex);
    return count;
  }
  EndGroup(g, count, true);
  return count;
}

QTreeWidgetItem* ElementTree::Node(const QString& key) const { return nodes_.Find(key); }

QTreeWidgetItem* ElementTree::NodeAfter(const QString& key, const QTreeWidgetItem* previous) const {
  if (previous && previous->type() == Node_::Type && !key.isEmpty()) {
    // Keys are unique among the nodes, so a node made just after with this key is its node.
    const size_t order = static_cast<const Node_*>(previous)->order;
    for (size_t next = order + 1; next <= order + 2 && next < made_.size(); ++next) {
      const Node_* n = made_[next];
      if (n && ((n->key.constData() == key.constData() && n->key.size() == key.size()) ||
                n->key == key)) {
        PrefetchMadeAfter(next);
        return const_cast<Node_*>(n);
      }
    }
  }
  return nodes_.Find(key);
}

void ElementTree::PrefetchMadeAfter(size_t order) const {
#if defined(__GNUC__)
  // A redraw asks for the nodes one after another in the order they were made, each a few
  // hundred bytes somewhere on the heap: the nodes a few places on, and the texts of the nearer
  // ones, are fetched while this one is answered.
  constexpr size_t kAhead = 8;
  if (order + kAhead < made_.size())
    if (const Node_* ahead = made_[order + kAhead]) {
      Prefetch(ahead);
      Prefetch(&ahead->key);
    }
  // A text not yet made is not made for it: a look-up that needs no texts makes none.
  if (order + kAhead / 2 < made_.size())
    if (const Node_* near = made_[order + kAhead / 2]; near && near->TextMade())
      Prefetch(near->Text().constData());
#else
  (void)order;
#endif
}

QString ElementTree::NodeText(const QTreeWidgetItem* node) {
  return node->type() == Node_::Type ? static_cast<const Node_*>(node)->Text() : node->text(0);
}

bool ElementTree::TextHoldsBackslash(const QTreeWidgetItem* node) {
  // An element's text not yet made is its number and length: it holds none, and is not made for
  // the asking.
  if (node->type() == Node_::Type) {
    const auto* n = static_cast<const Node_*>(node);
    return n->TextMade() && n->Text().contains(u'\\');
  }
  return node->text(0).contains(u'\\');
}

unsigned ElementTree::ShapeEdits() { return shapeEdits; }

unsigned long long ElementTree::ChildrenWeighed() { return childrenWeighed; }

QString ElementTree::NodeKey(const QTreeWidgetItem* node) {
  return node && node->type() == Node_::Type ? static_cast<const Node_*>(node)->key : QString();
}

QString ElementTree::NodeTag(const QTreeWidgetItem* node) {
  return node && node->type() == Node_::Type ? static_cast<const Node_*>(node)->Tag() : QString();
}

QString ElementTree::FullPath(const QTreeWidgetItem* node) {
  QStringList parts;
  for (const QTreeWidgetItem* n = node; n; n = n->parent()) parts.prepend(n->text(0));
  return parts.join(u'\\');
}

QTreeWidgetItem* ElementTree::ComponentRow(const QString& rowKey) const {
  return componentRows_.value(rowKey);
}

QTreeWidgetItem* ElementTree::LoadedRow(const QString& letters) const {
  return loadedRows_.value(letters);
}

QColor ElementTree::GreyTextColor() {
  return QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text);
}

// --- The tree builder -------------------------------------------------------------------------

void ElementTree::FillingTree(bool bInitialChecks) {
  bool failed = false;
  auto step = [&failed](const std::function<void()>& f) {
    try {
      f();
    } catch (const std::exception& e) {
      failed = true;
      ReportError(QStringLiteral("FillingTree"), e);
    }
  };
  newNodeCheck_ = bInitialChecks ? Qt::Checked : Qt::Unchecked;
  QuietChanges quiet(*this);
  const FillingNodes filling;
  const FillingWholeTree whole;
  BoardModel& b = Board();
  const auto& g = ElementGroups();
  // The whole tree set aside by a class shown alone comes back without its marks when nothing
  // it shows can have changed: the same objects, no node edited since. Only the components'
  // groups are made again, as what they show (found models, the list) may have changed meanwhile.
  std::unique_ptr<WholeTree> aside = std::move(aside_);
  std::vector<const void*> objects = ObjectsOf(b);
  const bool reuse = !bInitialChecks && aside && aside->root && aside->edits == nodeEdits &&
                     aside->objects == objects;
  if (!reuse) aside.reset();
  // Where the components' groups stood among the groups of the set-aside tree.
  int compsPlace[2] = {-1, -1};
  step([&] {
    Library().ClearModelTree();
    Library().lblLayer = QStringLiteral("Top && Bottom");
  });
  step([&] { Library().FillingModels(); });
  step([&] {
    if (!w_.icbPCB) return;
    const QSignalBlocker quiet(w_.icbPCB);
    w_.icbPCB->clear();
    w_.icbPCB->addItem(imlPCB().Icon(QStringLiteral("sorvek")), QStringLiteral("PCB"),
                       QStringLiteral("PCB"));
  });
  step([&] {
    ClearTree();
    Node_* root = nullptr;
    if (reuse) {
      root = aside->root.release();
      TakeBack(*aside, compsPlace);
    } else {
      const auto estimate = static_cast<size_t>(EstimatedNodeCount(b));
      nodes_.Reserve(estimate);
      // The estimate leaves out the sub-groups; room never used is never touched.
      made_.reserve(2 * estimate);
      root = NewNode(QStringLiteral("PCB"), QStringLiteral("PCB"), QStringLiteral("sorvek"));
      treeNodeCount_ = 1;
    }
    w_.tvPCB->addTopLevelItems({root});  // as EndGroup hangs a group in
    root->setExpanded(true);
    w_.tvPCB->update();
    Platform().events->ProcessEvents();
  });
  if (!reuse) treeNodeCount_ = 1;
  step([&] {
    ClearComponentList();
    if (w_.lvLoaded) w_.lvLoaded->clear();
    loadedRows_.clear();
    SetCounter(w_.txtLoaded, QStringLiteral("0"));
    SetCounter(w_.txtMounted, QStringLiteral("0"));
    SetCounter(w_.txtUnmounted, QStringLiteral("0"));
  });
  // The groups are made with the tree hidden and the window locked, and shown at once after.
  std::optional<Freeze> groups(std::in_place, *this);
  auto fill = [&](int i, auto filler) {
    if (reuse && i != Elem::CompsTop && i != Elem::CompsBot) return;
    if (reuse && aside->compsKept) {
      // The side's rows come back where a fill makes them, and the columns are fitted as then.
      if (!w_.lvComps) return;
      const qsizetype rows = i == Elem::CompsTop ? aside->rowsOfTop : aside->rows.size();
      // The list owns the rows from here on.
      const QList<QTreeWidgetItem*> side = aside->rows.first(rows);
      aside->rows.remove(0, rows);
      aside->rowsOfTop = 0;
      w_.lvComps->addTopLevelItems(side);
      if (i == Elem::CompsBot) std::swap(componentRows_, aside->rowKeys);
      FitComponentColumns();
      return;
    }
    groupPlace_ = !reuse ? -1 : compsPlace[i == Elem::CompsTop ? 0 : 1];
    step([&] { filler(g[i].caption, g[i].groupKey, g[i].keyPrefix, g[i].image); });
    groupPlace_ = -1;
  };
  using S = const QString&;
  fill(0, [&](S c, S k, S p, S im) { FillTreeSubstrate(b.BoardLAC, c, k, p, im, true); });
  const ComponentArray* pads[4] = {&b.CPadsTop, &b.CPadsBot, &b.VPadsTop, &b.VPadsBot};
  for (int i = 1; i <= 4; ++i)
    fill(i, [&](S c, S k, S p, S im) { FillTreePads(*pads[i - 1], c, k, p, im, true); });
  fill(5, [&](S c, S k, S p, S im) { FillTreeWire(b.WiresTop, c, k, p, im, true); });
  fill(6, [&](S c, S k, S p, S im) { FillTreeWire(b.WiresBot, c, k, p, im, true); });
  const PolygonArray* polys[6] = {&b.PoursTop, &b.PoursBot, &b.PolysTop,
                                  &b.PolysBot, &b.MasksTop, &b.MasksBot};
  for (int i = 7; i <= 12; ++i)
    fill(i, [&](S c, S k, S p, S im) { FillTreePoly(*polys[i - 7], c, k, p, im, true); });
  fill(13, [&](S c, S k, S p, S) { FillTreeSilks(b.SilkTop, c, k, p, true, b.CompsTop); });
  fill(14, [&](S c, S k, S p, S) { FillTreeSilks(b.SilkBot, c, k, p, true, b.CompsBot); });
  fill(15, [&](S c, S k, S p, S im) { FillTreeComp(b.CompsTop, c, k, p, im, true); });
  fill(16, [&](S c, S k, S p, S im) { FillTreeComp(b.CompsBot, c, k, p, im, true); });
  step([&] { FillLoadedStatistics(b.CompsTop, b.CompsBot); });
  fill(17, [&](S c, S k, S p, S im) { FillTreeHoles(b.PinHoles, c, k, p, im, true); });
  fill(18, [&](S c, S k, S p, S im) { FillTreeHoles(b.ViaHoles, c, k, p, im, true); });
  fill(19, [&](S c, S k, S p, S im) { FillTreeHoles(b.MountHoles, c, k, p, im, true); });
  step([&] {
    if (!w_.icbPCB) return;
    const QSignalBlocker quiet(w_.icbPCB);
    if (reuse) {
      // The components' groups made again put their items last: the fill's order comes back.
      w_.icbPCB->clear();
      for (const WholeTree::SelectorItem& item : aside->selector)
        w_.icbPCB->addItem(item.icon, item.text, item.data);
    }
    w_.icbPCB->setCurrentIndex(0);
  });
  step([&] {
    Freeze freeze(*this, true);
    // Every node was made checked; only the printed components are taken back.
    if (bInitialChecks) UncheckPrintedNodes();
  });
  groups.reset();
  newNodeCheck_ = Qt::Unchecked;
  if (failed || w_.tvPCB->topLevelItemCount() != 1) return;
  // This tree may be set aside when a class is shown alone.
  whole_ = std::make_unique<WholeTree>();
  whole_->edits = nodeEdits;
  whole_->objects = std::move(objects);
  if (reuse) {
    whole_->selector = std::move(aside->selector);
  } else if (w_.icbPCB) {
    for (int i = 0; i < w_.icbPCB->count(); ++i)
      whole_->selector.push_back(
          {w_.icbPCB->itemIcon(i), w_.icbPCB->itemText(i), w_.icbPCB->itemData(i)});
  }
}

void ElementTree::SetWholeTreeAside() {
  // A class shown over a class: the whole tree set aside stays so.
  if (!whole_) return;
  if (whole_->edits != nodeEdits || w_.tvPCB->topLevelItemCount() != 1) return;
  ++shapeEdits;
  auto* root = static_cast<Node_*>(w_.tvPCB->takeTopLevelItem(0));
  std::unique_ptr<WholeTree> aside = std::move(whole_);
  aside->root.reset(root);
  std::swap(aside->nodes, nodes_);
  std::swap(aside->made, made_);
  aside->nodeCount = treeNodeCount_;
  // The component list goes with it: taken back when what its rows show has not changed.
  if (w_.lvComps) aside->rows = w_.lvComps->invisibleRootItem()->takeChildren();
  std::swap(aside->rowKeys, componentRows_);
  componentRows_.clear();
  aside_ = std::move(aside);
}

void ElementTree::TakeBack(WholeTree& aside, int compsPlace[2]) {
  ++shapeEdits;
  std::swap(nodes_, aside.nodes);
  std::swap(made_, aside.made);
  treeNodeCount_ = aside.nodeCount;
  QTreeWidgetItem* root = nodes_.Find(QStringLiteral("PCB"));
  const auto& g = ElementGroups();
  Node_* comps[2] = {nodes_.Find(g[Elem::CompsTop].groupKey),
                     nodes_.Find(g[Elem::CompsBot].groupKey)};
  // The fonts the components' groups were made with (a component with a model found is bold).
  std::vector<std::pair<Node_*, QVariant>> fonts;
  // A failure while comparing makes the groups anew, where the fill reports it.
  try {
    aside.compsKept = ComponentsStillShown(aside, comps);
  } catch (const std::exception&) {
    aside.compsKept = false;
  }
  if (aside.compsKept) {
    for (Node_* group : comps)
      for (std::vector<QTreeWidgetItem*> stack{group}; group && !stack.empty();) {
        auto* n = static_cast<Node_*>(stack.back());
        stack.pop_back();
        const QVariant font = n->data(0, Qt::FontRole);
        if (font.isValid()) fonts.emplace_back(n, font);
        for (int i = 0, count = n->childCount(); i < count; ++i) stack.push_back(n->child(i));
      }
  }
  // Marks and colours as a fill without marks makes them; the caller gives the marks back.
  std::vector<QTreeWidgetItem*> stack{root};
  while (!stack.empty()) {
    QTreeWidgetItem* n = stack.back();
    stack.pop_back();
    if (n->type() == Node_::Type) static_cast<Node_*>(n)->Renew(Qt::Unchecked);
    for (int i = 0, count = n->childCount(); i < count; ++i) stack.push_back(n->child(i));
  }
  for (int side = 0; side < 2; ++side)
    compsPlace[side] = comps[side] && root ? root->indexOfChild(comps[side]) : -1;
  if (aside.compsKept) {
    const FillingNodes filling;
    for (const auto& [node, font] : fonts) node->setData(0, Qt::FontRole, font);
    return;
  }
  for (Node_* group : comps) {
    if (!group) continue;
    treeNodeCount_ -= ForgetSubtree(group);
    delete group;
  }
}

bool ElementTree::ComponentsStillShown(WholeTree& aside, Node_* const groups[2]) {
  // What FillTreeComp makes of each component now, compared with the groups and rows set aside:
  // the designator, tag and font of its node, the text and font of its type's node (as the last
  // component of the type leaves them), the group's caption with its count, and the cells of
  // its row. Anything else (a key or designator twice, a node elsewhere) makes them anew.
  const BoardModel& b = Board();
  const auto& g = ElementGroups();
  const ComponentArray* sides[2] = {&b.CompsTop, &b.CompsBot};
  QSet<QString> rowKeys;
  qsizetype rows = 0;
  aside.rowsOfTop = 0;
  for (int side = 0; side < 2; ++side) {
    const ElementGroup& group = g[side == 0 ? Elem::CompsTop : Elem::CompsBot];
    const QString sideWord = group.caption.section(u' ', 0, 0);
    const ComponentArray& components = *sides[side];
    // The type nodes in the order their first components come, each with its last component.
    std::vector<Node_*> types;
    QHash<Node_*, std::pair<int, const clsComponentPCB*>> seen;  // children so far, last one
    int count = 0;
    for (size_t i = 0; i < components.size(); ++i) {
      const ComponentPtr& c = components[i];
      if (!c) continue;
      const QString path = FindComponentModelFile(c->ModelName, c->CompType, c->GraphicName,
                                                  c->PartNumber, QString(), QString());
      QString modelFile;
      if (!path.isEmpty()) {
        modelFile = path.section(QRegularExpression(QStringLiteral("[\\\\/]")), -1);
        c->SetFoundModelFileName(modelFile);
      }
      const QString rowKey = QStringLiteral("Key_") + c->RefDes;
      if (!rowKeys.contains(rowKey)) {
        rowKeys.insert(rowKey);
        if (rows >= aside.rows.size()) return false;
        QTreeWidgetItem* row = aside.rows[rows++];
        const QStringList cells = ComponentListCells(*c, sideWord, modelFile);
        if (aside.rowKeys.value(rowKey) != row || row->text(CompCol::RefDes) != c->RefDes ||
            row->data(0, kRowTagRole) != QVariant(static_cast<int>(i)) ||
            row->data(0, kRowItemIdRole) != QVariant(c->ItemId.toString()) ||
            row->columnCount() != CompCol::Side + cells.size())
          return false;
        for (int k = 0; k < cells.size(); ++k)
          if (row->text(CompCol::Side + k) != cells[k]) return false;
        // The row as a fill makes it: unmarked, in its component's colours.
        row->setCheckState(0, Qt::Unchecked);
        SetRowStyle(row, FromColorValue(ComponentRowColor(*c)), true);
      }
      Node_* node = nodes_.Find(ObjectKey(group.caption, c->ItemId));
      QTreeWidgetItem* parent = node ? node->parent() : nullptr;
      if (!node || !parent || parent->type() != Node_::Type || parent->parent() != groups[side] ||
          node->Text() != c->RefDes || node->Tag() != QString::number(i))
        return false;
      // The component's key shares its text with its node's again, as after a fill.
      c->TreeNodeKey = node->key;
      auto* type = static_cast<Node_*>(parent);
      auto place = seen.find(type);
      if (place == seen.end()) {
        if (type->key != group.keyPrefix + c->CompType) return false;
        types.push_back(type);
        place = seen.insert(type, {0, nullptr});
      }
      if (type->child(place->first) != node) return false;
      ++place->first;
      place->second = c.get();
      QFont font;
      font.setBold(!modelFile.isEmpty());
      if (node->data(0, Qt::FontRole) != QVariant(font)) return false;
      ++count;
    }
    if (side == 0) aside.rowsOfTop = static_cast<int>(rows);
    Node_* top = groups[side];
    if (count == 0) {
      if (top) return false;
      continue;
    }
    if (!top || top->Text() != GroupCaptionWithCount(group.caption, count) ||
        top->childCount() != static_cast<int>(types.size()))
      return false;
    for (size_t t = 0; t < types.size(); ++t) {
      Node_* type = types[t];
      const auto& [children, last] = seen.value(type);
      if (top->child(static_cast<int>(t)) != type || type->childCount() != children ||
          type->Text() != ComponentTypeNodeText(*last) ||
          type->data(0, Qt::FontRole) !=
              nodes_.Find(ObjectKey(group.caption, last->ItemId))->data(0, Qt::FontRole))
        return false;
    }
  }
  return rows == aside.rows.size();
}

// --- Fillers ----------------------------------------------------------------------------------

int ElementTree::FillTreeSubstrate(const EntityArray& elements, const QString& caption,
                                   const QString& groupKey, const QString& keyPrefix,
                                   const QString& groupImage, bool fullBuild) {
  if (IsEmptyEntityArray(elements)) return 0;
  const QString image = elements[0]->IsCircle() ? QStringLiteral("BrdSubstrateCirc") : groupImage;
  groupNodes_ = elements.size() + 16;
  return FillGroup(
      QStringLiteral("FillTreeSubstrate"), groupKey, caption, fullBuild, image, true,
      [&](QTreeWidgetItem* group, int& count) {
        int number = 1;
        const clsEntity* previous = nullptr;
        for (const EntityPtr& e : elements) {
          if (!e) continue;
          const int loop = e->LoopNumber;
          if (loop != 0 && (!previous || previous->LoopNumber != loop)) number = 1;
          previous = e.get();
          const QString contourKey = keyPrefix + u'_' + QString::number(loop);
          QTreeWidgetItem* contour = Node(contourKey);
          if (!contour) {
            const bool circle = e->IsCircle();
            if (loop == 0)
              contour =
                  AddTreeNode(group, contourKey, QStringLiteral("Контур"),
                              circle ? QStringLiteral("BrdCirc") : QStringLiteral("BrdContour"));
            else
              contour = AddTreeNode(
                  group, contourKey, CutoutContourText(loop),
                  circle ? QStringLiteral("BrdCutoutCirc") : QStringLiteral("BrdCutout"));
          }
          QString image;
          if (!EntityNodeImage(*e, image, QStringLiteral("BrdArc"), QStringLiteral("BrdLine"),
                               QStringLiteral("BrdCirc"), QStringLiteral("BrdCircCutout")))
            continue;
          const QString key = ObjectKey(caption, e->ItemId);
          if (const QTreeWidgetItem* made =
                  AddEntityNode(contour, key, EntityText{e->LenghtDbl(), number}, image)) {
            e->TreeNodeKey = NodeKey(made);
            ++count;
            ++number;
          }
        }
      });
}

int ElementTree::FillTreePads(const ComponentArray& elements, const QString& caption,
                              const QString& groupKey, const QString& keyPrefix,
                              const QString& groupImage, bool fullBuild) {
  const bool viaPads = Like(groupKey, QStringLiteral("*VPADS*"));
  groupNodes_ = 2 * elements.size();
  return FillGroup(
      QStringLiteral("FillTreePads"), groupKey, caption, fullBuild, groupImage, true,
      [&](QTreeWidgetItem* group, int& count) {
        int freeNumber = 0, netNumber = 0;
        const clsComponentPCB* previous = nullptr;
        // The sub-group of the pad before: pads come by the run of one net or one component.
        QTreeWidgetItem* lastSub = nullptr;
        QString lastSubName;
        bool lastSubFree = false;
        // The pad's sizes as the picture is chosen by them, written into the same two texts.
        QString lenX, lenY;
        for (size_t i = 0; i < elements.size(); ++i) {
          const ComponentPtr& pad = elements[i];
          if (!pad) {
            previous = nullptr;
            continue;
          }
          QTreeWidgetItem* sub;
          QString label;
          const bool free = !viaPads && pad->RefDes.isEmpty();
          const QString& name = viaPads ? pad->NetName : pad->RefDes;
          const bool sameSub = lastSub && free == lastSubFree && name == lastSubName;
          if (viaPads) {
            netNumber = previous && previous->NetName == pad->NetName ? netNumber + 1 : 1;
            label = QString::number(netNumber);
            sub = sameSub ? lastSub
                          : SubGroup(group, keyPrefix + pad->NetName, pad->NetName,
                                     QStringLiteral("VPads"), true);
          } else if (free) {
            label = QString::number(++freeNumber);
            sub = sameSub ? lastSub
                          : SubGroup(group, keyPrefix, QStringLiteral("Free Pads"),
                                     IconByRefDes(QString()), true);
          } else {
            label = pad->PinNumber;
            if (label.isEmpty() && previous && previous->PinNumber.isEmpty())
              label = u'?' + QString::number(i + 1);
            sub = sameSub ? lastSub
                          : SubGroup(group, keyPrefix + pad->RefDes, pad->RefDes + u' ',
                                     IconByRefDes(pad->RefDes), true);
          }
          lastSub = sub;
          lastSubName = name;
          lastSubFree = free;
          previous = pad.get();
          lenX.resize(0);
          lenY.resize(0);
          AppendFormatFixed(lenX, pad->PadLenX0, 3);
          AppendFormatFixed(lenY, pad->PadLenY0, 3);
          const QString image =
              PadIconKey(lenX, lenY, pad->IsCircle, pad->IsViaPad(), pad->PadHoleDiam > 0);
          const QString key = ObjectKey(caption, pad->ItemId);
          if (const QTreeWidgetItem* made =
                  AddTreeNode(sub, key, PadNodeText(label, *pad), image)) {
            pad->TreeNodeKey = NodeKey(made);
            ++count;
          }
        }
        if (viaPads && group) MarkSorted(group);
      });
}

int ElementTree::FillTreeWire(const EntityArray& elements, const QString& caption,
                              const QString& groupKey, const QString& keyPrefix,
                              const QString& groupImage, bool fullBuild) {
  groupNodes_ = elements.size() + elements.size() / 4;
  return FillGroup(
      QStringLiteral("FillTreeWire"), groupKey, caption, fullBuild, groupImage, false,
      [&](QTreeWidgetItem* group, int& count) {
        const QString arc = QStringLiteral("WireArc"), line = QStringLiteral("WireLine"),
                      circle = QStringLiteral("WireCirc");
        // The sub-groups last found: conductors come by the run of one net.
        QTreeWidgetItem* textsSub = nullptr;
        QTreeWidgetItem* netSub = nullptr;
        QString netOfSub;
        for (size_t i = 0; i < elements.size(); ++i) {
          const EntityPtr& e = elements[i];
          if (!e) continue;
          // The records lie about in memory: the one a few places on is fetched meanwhile.
          if (i + 8 < elements.size()) Prefetch(elements[i + 8].get());
          QString image;
          const QTreeWidgetItem* made = nullptr;
          if (e->IsText()) {
            QString text = QuotedText(e->Text);
            e->AppendLenghtStr(text);
            image = QStringLiteral("WireText");
            if (!textsSub)
              textsSub = SubGroup(group, keyPrefix + QStringLiteral("_Text"),
                                  QStringLiteral(" Тексты"), QStringLiteral("WireTexts"), false);
            made = AddTreeNode(textsSub, ObjectKey(caption, e->ItemId), text, image);
          } else {
            if (!EntityNodeImage(*e, image, arc, line, circle)) continue;
            const QString net = e->NetName();
            if (!netSub || net != netOfSub) {
              netSub =
                  SubGroup(group, keyPrefix + u'_' + net, net, QStringLiteral("WireNet"), false);
              netOfSub = net;
            }
            made = AddEntityNode(netSub, ObjectKey(caption, e->ItemId),
                                 EntityText{e->LenghtDbl(), static_cast<int>(i) + 1}, image);
          }
          if (made) {
            e->TreeNodeKey = NodeKey(made);
            ++count;
          }
        }
        // Tags: the group's node count and each sub-group's number of children, as they stand
        // after the last node (set once here rather than after every node).
        if (!group) return;
        static_cast<Node_*>(group)->SetTag(QString::number(count));
        for (int k = 0; k < group->childCount(); ++k)
          static_cast<Node_*>(group->child(k))
              ->SetTag(QString::number(group->child(k)->childCount()));
      });
}

int ElementTree::FillTreePoly(const PolygonArray& elements, const QString& caption,
                              const QString& groupKey, const QString& keyPrefix,
                              const QString& groupImage, bool fullBuild) {
  const bool pours = caption.contains(QStringLiteral("заливки"));
  const bool mask = caption.contains(QStringLiteral("маска"));
  groupNodes_ = elements.size();
  for (const PolygonPtr& p : elements)
    if (p) groupNodes_ += p->PolyLAC().size();
  return FillGroup(QStringLiteral("FillTreePoly"), groupKey, caption, fullBuild, groupImage, false,
                   [&](QTreeWidgetItem* group, int& count) {
                     const QString arc = QStringLiteral("PolyArc"),
                                   line = QStringLiteral("PolyLine"),
                                   circle = QStringLiteral("PolyCirc");
                     int cutouts = 0;
                     for (size_t i = 0; i < elements.size(); ++i) {
                       const PolygonPtr& p = elements[i];
                       if (!p) continue;
                       QString text, image;
                       if (!mask && p->IsCoutout) {
                         text = QStringLiteral("Вырез ") + QString::number(++cutouts);
                         image = pours ? QStringLiteral("PourCut") : QStringLiteral("PolyCut");
                       } else {
                         const QString position = QString::number(i + 1);
                         if (mask) {
                           text = QStringLiteral("Окно ") + position;
                           image = QStringLiteral("MaskWind");
                         } else if (pours) {
                           text = QStringLiteral("Заливка ") + position;
                           image = QStringLiteral("Pour");
                         } else {
                           text = QStringLiteral("Полигон ") + position;
                           image = QStringLiteral("Poly");
                         }
                       }
                       const QString key = keyPrefix + u'_' + p->ItemId;
                       QTreeWidgetItem* node = Node(key);
                       if (!node) node = AddTreeNode(group, key, text, image);
                       if (!node) continue;
                       p->TreeNodeKey = NodeKey(node);
                       ++count;
                       int number = 1;
                       for (const EntityPtr& e : p->PolyLAC()) {
                         if (!e) continue;
                         QString edgeImage;
                         if (!EntityNodeImage(*e, edgeImage, arc, line, circle)) continue;
                         const QString edgeKey = ObjectKey(caption, e->ItemId);
                         if (const QTreeWidgetItem* made = AddEntityNode(
                                 node, edgeKey, EntityText{e->LenghtDbl(), number}, edgeImage)) {
                           e->TreeNodeKey = NodeKey(made);
                           ++number;
                         }
                       }
                     }
                   });
}

int ElementTree::FillTreeSilks(const EntityArray& freeSilk, const QString& caption,
                               const QString& groupKey, const QString& keyPrefix, bool fullBuild,
                               const ComponentArray& components) {
  groupNodes_ = 2 * freeSilk.size() + 8 * components.size();
  const int total =
      FillGroup(QStringLiteral("FillTreeSilks"), groupKey, caption, fullBuild,
                QStringLiteral("Silk"), false, [&](QTreeWidgetItem* group, int& count) {
                  silkGroup_ = group;
                  count += FillTreeSilkItems(freeSilk, caption, groupKey, keyPrefix);
                  for (const ComponentPtr& c : components) {
                    if (!c) continue;
                    const EntityArray own = c->SilkLAC();
                    if (!IsEmptyEntityArray(own))
                      count += FillTreeSilkItems(own, caption, groupKey, keyPrefix);
                  }
                });
  silkGroup_ = nullptr;
  return total;
}

int ElementTree::FillTreeSilkItems(const EntityArray& entities, const QString& caption,
                                   const QString& groupKey, const QString& keyPrefix) {
  if (IsEmptyEntityArray(entities)) return 0;
  // The group is the one being filled, or the one already in the tree.
  QTreeWidgetItem* group = silkGroup_ ? silkGroup_ : Node(groupKey);
  int count = 0;
  try {
    int number = 1;
    const clsEntity* previous = nullptr;
    const QString arc = QStringLiteral("SilkArc"), line = QStringLiteral("SilkLine"),
                  circle = QStringLiteral("SilkCirc");
    // The sub-group last found: a component's silkscreen comes as one run.
    QTreeWidgetItem* lastSub = nullptr;
    QString lastRefDes;
    for (const EntityPtr& e : entities) {
      if (!e) continue;
      if (previous && previous->RefDes != e->RefDes) number = 1;
      previous = e.get();
      QString text, image;
      QTreeWidgetItem* sub;
      if (e->IsText()) {
        text = QuotedText(e->Text);
        e->AppendLenghtStr(text);
        image = QStringLiteral("SilkText");
        sub = SubGroup(group, keyPrefix + QStringLiteral("_Text"), QStringLiteral(" Тексты"),
                       QStringLiteral("SilkTexts"), false);
      } else {
        if (!EntityNodeImage(*e, image, arc, line, circle)) continue;
        if (lastSub && e->RefDes == lastRefDes) {
          sub = lastSub;
        } else {
          const QString subKey = keyPrefix + u'_' + e->RefDes;
          if (e->RefDes.trimmed().isEmpty())
            sub = SubGroup(group, subKey, QStringLiteral("Free Silk Screen"),
                           QStringLiteral("SilkFree"), false);
          else
            sub = SubGroup(group, subKey, e->RefDes, IconByRefDes(e->RefDes), false);
          lastSub = sub;
          lastRefDes = e->RefDes;
        }
      }
      const QString key = ObjectKey(caption, e->ItemId);
      const QTreeWidgetItem* made =
          e->IsText() ? AddTreeNode(sub, key, text, image)
                      : AddEntityNode(sub, key, EntityText{e->LenghtDbl(), number}, image);
      if (made) {
        e->TreeNodeKey = NodeKey(made);
        ++count;
        ++number;
      }
    }
  } catch (const std::exception& ex) {
    ReportError(QStringLiteral("FillTreeSilks"), ex);
  }
  return count;
}

void ElementTree::FillTreeComp(const ComponentArray& components, const QString& caption,
                               const QString& groupKey, const QString& keyPrefix,
                               const QString& groupImage, bool fullBuild) {
  const QString sideWord = caption.section(u' ', 0, 0);
  groupNodes_ = 3 * components.size();
  FillGroup(QStringLiteral("FillTreeComp"), groupKey, caption, fullBuild, groupImage, false,
            [&](QTreeWidgetItem* group, int& count) {
              RowStyle rowStyle;
              for (size_t i = 0; i < components.size(); ++i) {
                const ComponentPtr& c = components[i];
                if (!c) continue;
                const QString path = FindComponentModelFile(
                    c->ModelName, c->CompType, c->GraphicName, c->PartNumber, QString(), QString());
                QString modelFile;
                if (!path.isEmpty()) {
                  modelFile = path.section(QRegularExpression(QStringLiteral("[\\\\/]")), -1);
                  c->SetFoundModelFileName(modelFile);
                }
                const QString icon = IconByRefDes(c->RefDes);
                const QString rowKey = QStringLiteral("Key_") + c->RefDes;
                if (w_.lvComps && !componentRows_.contains(rowKey)) {
                  auto* row = new QTreeWidgetItem;
                  row->setText(CompCol::RefDes, c->RefDes);
                  row->setIcon(0, imlPCB().Icon(icon));
                  row->setData(0, kRowTagRole, static_cast<int>(i));
                  row->setData(0, kRowItemIdRole, c->ItemId.toString());
                  const QStringList cells = ComponentListCells(*c, sideWord, modelFile);
                  for (int k = 0; k < cells.size(); ++k) row->setText(CompCol::Side + k, cells[k]);
                  row->setCheckState(0, Qt::Unchecked);
                  SetRowStyle(row, FromColorValue(ComponentRowColor(*c)), true, rowStyle);
                  w_.lvComps->addTopLevelItem(row);
                  componentRows_.insert(rowKey, row);
                }
                QTreeWidgetItem* type =
                    SubGroup(group, keyPrefix + c->CompType, c->CompType, icon, false);
                auto* node = static_cast<Node_*>(
                    AddTreeNode(type, ObjectKey(caption, c->ItemId), c->RefDes, icon));
                if (!node) continue;
                node->SetTag(QString::number(i));
                c->TreeNodeKey = node->key;
                ++count;
                const bool found = !modelFile.isEmpty();
                QFont f = node->font(0);
                f.setBold(found);
                node->setFont(0, f);
                type->setFont(0, f);
                type->setText(0, ComponentTypeNodeText(*c));
              }
            });
  // Designators, types and model names are shown whole, however long.
  if (w_.lvComps) FitComponentColumns();
}

void ElementTree::FillTreeHoles(const HoleTable& holes, const QString& caption,
                                const QString& groupKey, const QString& keyPrefix,
                                const QString& groupImage, bool fullBuild) {
  Q_UNUSED(keyPrefix);
  groupNodes_ = 2 * holes.size();
  FillGroup(QStringLiteral("FillTreeHoles"), groupKey, caption, fullBuild, groupImage, false,
            [&](QTreeWidgetItem* group, int& count) {
              for (const HoleRow& row : holes) {
                // The row's fields read in place: a text made of each is an allocation.
                if (row.isEmpty(HoleField::Diameter)) continue;
                const QStringView kind = row.view(HoleField::Kind);
                QString owner = row.at(HoleField::Owner), prefix, ownerImage, holeImage;
                if (kind == u"PIN") {
                  if (owner.startsWith(u'@')) owner = owner.mid(1);
                  prefix = QStringLiteral("PHOLE");
                  ownerImage = IconByRefDes(owner);
                  holeImage = QStringLiteral("PHole");
                } else if (kind == u"VIA") {
                  prefix = QStringLiteral("VHOLE");
                  ownerImage = QStringLiteral("VHoles");
                  holeImage = QStringLiteral("VHole");
                } else {
                  owner = ElementGroups()[Elem::MountHoles].caption;
                  ownerImage = QStringLiteral("MHoles");
                  holeImage = QStringLiteral("MHole");
                }
                const QString ownerKey = prefix + owner;
                // A new owner unless the previous row's hole hangs under an owner of this text.
                const QTreeWidgetItem* lastParent = lastNode_ ? lastNode_->parent() : nullptr;
                if (treeNodeCount_ == 1 || !lastParent ||
                    BlanksTrimmed(owner) != BlanksTrimmed(NodeText(lastParent)))
                  AddTreeNode(group, ownerKey, owner + u' ', ownerImage);
                AddTreeNode(Node(ownerKey), ObjectKey(groupKey, row.view(HoleField::ItemId)),
                            HoleNodeText(row), holeImage);
                ++count;
              }
              if (group) MarkSorted(group);
            });
}

void ElementTree::FitComponentColumns() {
  // FitColumnsToTexts, column by column: a column is measured on up to a thousand rows, each
  // laid out as text, which costs about as much as making the rows. What a column measured is
  // kept for the rows, fonts and view it was measured on; "PCB" after a class, or the class of
  // one side, makes the very rows again.
  QTreeWidget* list = w_.lvComps;
  QHeaderView* header = list->header();
  size_t h = 0;
  const auto mix = [&h](size_t v) { h ^= v + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2); };
  mix(qHash(list->font()));
  mix(qHash(header->font()));
  mix(header->isHidden());
  mix(list->isVisible());
  mix(static_cast<size_t>(list->viewport()->width()));
  mix(static_cast<size_t>(list->viewport()->height()));
  mix(static_cast<size_t>(list->verticalScrollBar()->value()));
  const int columns = header->count();
  mix(static_cast<size_t>(columns));
  // A row's picture counts by the size it is drawn at: each row has a picture object of its own.
  const int small = list->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, list);
  const QSize iconBox = list->iconSize().isValid() ? list->iconSize() : QSize(small, small);
  mix(static_cast<size_t>(iconBox.width()) << 16 ^ static_cast<size_t>(iconBox.height()));
  if (const QTreeWidgetItem* head = list->headerItem())
    for (int c = 0; c < columns; ++c) mix(qHash(head->text(c)) ^ header->isSectionHidden(c));
  for (int r = 0, rows = list->topLevelItemCount(); r < rows; ++r) {
    const QTreeWidgetItem* row = list->topLevelItem(r);
    for (int c = 0; c < columns; ++c) {
      mix(qHash(row->text(c)));
      const QVariant font = row->data(c, Qt::FontRole);
      mix(font.isValid() ? qHash(font.value<QFont>()) : 1);
      const QVariant icon = row->data(c, Qt::DecorationRole);
      if (icon.isValid()) {
        const QSize size = icon.value<QIcon>().actualSize(iconBox);
        mix(static_cast<size_t>(size.width()) << 16 ^ static_cast<size_t>(size.height()));
      } else {
        mix(2);
      }
      mix(row->data(c, Qt::CheckStateRole).isValid());
    }
  }
  auto kept = std::find_if(columnNeeds_.begin(), columnNeeds_.end(),
                           [h](const ColumnNeeds& n) { return n.signature == h; });
  const bool measured = kept != columnNeeds_.end();
  std::vector<int> needs = measured ? kept->needs : std::vector<int>(columns, 0);
  const QAbstractItemView* view = list;
  std::optional<MeasuringCells> measuring;
  if (!measured) measuring.emplace(list);
  for (int c = 0; c < columns; ++c) {
    if (header->isSectionHidden(c)) continue;
    if (!measured)
      needs[c] =
          std::max(header->isHidden() ? 0 : header->sectionSizeHint(c), view->sizeHintForColumn(c));
    if (needs[c] > header->sectionSize(c)) header->resizeSection(c, needs[c]);
  }
  if (measured) return;
  // The list holds one side's rows or both sides': a few measures are kept.
  if (columnNeeds_.size() >= 4) columnNeeds_.erase(columnNeeds_.begin());
  columnNeeds_.push_back({h, std::move(needs)});
}

void ElementTree::FillLoadedStatistics(const ComponentArray& top, const ComponentArray& bottom) {
  SetCounter(w_.txtLoaded, QStringLiteral("0"));
  SetCounter(w_.txtMounted, QStringLiteral("0"));
  SetCounter(w_.txtUnmounted, QStringLiteral("0"));
  if (w_.lvLoaded) w_.lvLoaded->clear();
  loadedRows_.clear();
  for (const ComponentArray* side : {&top, &bottom})
    for (const ComponentPtr& c : *side)
      if (c) CountLoadedComponent(*c);
  // The four columns share the list's width: the counts stay in sight beside a scroll bar.
  if (w_.lvLoaded) FitColumnsToWidth(w_.lvLoaded);
}

void ElementTree::CountLoadedComponent(const clsComponentPCB& component) {
  const bool notMounted = component.IsPrintedComponent();
  const QString letters = oRefDes().Char(component.RefDes);
  const QString blank = QStringLiteral(" ");
  if (w_.lvLoaded) {
    QTreeWidgetItem* row = loadedRows_.value(letters);
    if (!row) {
      row = new QTreeWidgetItem;
      row->setText(0, letters);
      row->setIcon(0, imlPCB().Icon(IconByRefDes(component.RefDes)));
      row->setText(1, QStringLiteral("1"));
      row->setText(2, notMounted ? blank : QStringLiteral("1"));
      row->setText(3, notMounted ? QStringLiteral("1") : blank);
      w_.lvLoaded->addTopLevelItem(row);
      loadedRows_.insert(letters, row);
    } else {
      row->setText(1, QString::number(CellCount(row->text(1)) + 1));
      const int column = notMounted ? 3 : 2;
      row->setText(column, QString::number(CellCount(row->text(column)) + 1));
    }
    if (notMounted) SetRowStyle(row, QColor(255, 0, 0), true);
  }
  AddToCounter(w_.txtLoaded);
  if (notMounted) {
    AddToCounter(w_.txtUnmounted);
    SetRedBold(w_.txtUnmounted);
    SetRedBold(w_.lblUnmounted);
  } else {
    AddToCounter(w_.txtMounted);
  }
}

// --- Check marks ------------------------------------------------------------------------------

bool ElementTree::NodeChecked(const QTreeWidgetItem* node) {
  if (node->type() == Node_::Type) return static_cast<const Node_*>(node)->Checked();
  return node->checkState(0) == Qt::Checked;
}

void ElementTree::SetNodeChecked(QTreeWidgetItem* node, bool checked) {
  if (node->type() == Node_::Type) return static_cast<Node_*>(node)->SetChecked(checked);
  const Qt::CheckState state = checked ? Qt::Checked : Qt::Unchecked;
  if (node->checkState(0) != state) node->setCheckState(0, state);
}

bool ElementTree::IsPrintedComponentNode(const QTreeWidgetItem* node) const {
  if (!node) return false;
  const QTreeWidgetItem* deciding = node->childCount() > 0 ? node->child(0) : node;
  const QString tag = NodeTag(deciding);
  return !tag.isEmpty() && IsPrintedComponentRef(NodeKey(deciding), tag, Board());
}

void ElementTree::RemarkNodes() {
  std::vector<QTreeWidgetItem*> stack;
  for (int i = 0; i < w_.tvPCB->topLevelItemCount(); ++i)
    stack.push_back(w_.tvPCB->topLevelItem(i));
  while (!stack.empty()) {
    QTreeWidgetItem* n = stack.back();
    stack.pop_back();
    const bool printed = IsPrintedComponentNode(n);
    if (printed) SetNodeChecked(n, false);
    if (n->type() == Node_::Type)
      PaintNode(static_cast<Node_*>(n), printed);
    else
      n->setForeground(0, printed ? GreyTextColor() : QColor(Qt::black));
    for (int i = 0; i < n->childCount(); ++i) stack.push_back(n->child(i));
  }
}

void ElementTree::tvPCB_NodeCheck(QTreeWidgetItem* node) {
  if (!node) return;
  if (IsPrintedComponentNode(node)) SetNodeChecked(node, false);
  Freeze freeze(*this, false, true);
  CheckChildren(node);
  CheckNodeParent(node);
  CountCheckedElements(FullPath(node));
  if (DrawPCB) DrawPCB();
  ShowCheckedCount();
}

void ElementTree::CheckChildren(QTreeWidgetItem* node) {
  const bool checked = NodeChecked(node);
  std::vector<QTreeWidgetItem*> stack;
  for (int i = 0; i < node->childCount(); ++i) stack.push_back(node->child(i));
  while (!stack.empty()) {
    QTreeWidgetItem* n = stack.back();
    stack.pop_back();
    SetNodeChecked(n, checked);
    for (int i = 0; i < n->childCount(); ++i) stack.push_back(n->child(i));
  }
}

void ElementTree::CheckNodeParent(QTreeWidgetItem* node) {
  // Up to the node without a parent: the root, or the group of a single-group view.
  for (QTreeWidgetItem* p = node ? node->parent() : nullptr; p; p = p->parent())
    SetNodeChecked(p, AnyChildChecked(p));
}

void ElementTree::UncheckPrintedNodes() {
  // Only the component groups hold nodes that stand for components.
  for (int side : {Elem::CompsTop, Elem::CompsBot}) {
    QTreeWidgetItem* group = Node(ElementGroups()[side].groupKey);
    if (!group) continue;
    std::vector<QTreeWidgetItem*> stack{group};
    while (!stack.empty()) {
      QTreeWidgetItem* n = stack.back();
      stack.pop_back();
      if (IsPrintedComponentNode(n)) {
        SetNodeChecked(n, false);
        PaintNode(static_cast<Node_*>(n), true);
      }
      for (int i = 0; i < n->childCount(); ++i) stack.push_back(n->child(i));
    }
  }
}

void ElementTree::CountCheckedElements(const QString& path) {
  QuietChanges quiet(*this);
  ::CountCheckedElements(path, *this, Board());
}

QTreeWidgetItem* ElementTree::ListItemToNode(QTreeWidgetItem* row) const {
  if (!row) return nullptr;
  bool ok = false;
  const int index = row->data(0, kRowTagRole).toInt(&ok);
  const QString side = row->text(CompCol::Side);
  const ComponentArray* comps = side == QStringLiteral("Top")      ? &Board().CompsTop
                                : side == QStringLiteral("Bottom") ? &Board().CompsBot
                                                                   : nullptr;
  if (!ok || !comps || index < 0 || index >= static_cast<int>(comps->size())) return nullptr;
  const ComponentPtr& c = (*comps)[index];
  return c ? Node(c->TreeNodeKey) : nullptr;
}

void ElementTree::lvComps_ItemCheck(QTreeWidgetItem* row) {
  QTreeWidgetItem* node = ListItemToNode(row);
  if (!node) return;
  SetNodeChecked(node, row->checkState(0) == Qt::Checked && !IsPrintedComponentNode(node));
  if (mMarkingByList) {
    // The ancestors and the node's place in view follow once, for all the rows (EndListMarks):
    // one by one, every row weighed its siblings again and laid the tree out anew.
    listMarked_.push_back(node);
    return;
  }
  tvPCB_NodeCheck(node);
  ShowCheckedCount();
}

void ElementTree::ShowCheckedCount() {
  if (!w_.lvComps || !w_.checkedCountPanel) return;
  int rows = w_.lvComps->topLevelItemCount();
  int checked = 0;
  for (int i = 0; i < rows; ++i)
    if (w_.lvComps->topLevelItem(i)->checkState(0) == Qt::Checked) ++checked;
  // A class without components leaves the list empty: the board's components are counted then.
  if (rows == 0)
    for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
      for (const ComponentPtr& c : *side)
        if (c) {
          ++rows;
          if (c->Checked) ++checked;
        }
  w_.checkedCountPanel->setText(QString::number(checked) + QStringLiteral(" / ") +
                                QString::number(rows));
}

void ElementTree::tvPCB_Click() {
  try {
    UncheckPrintedNodes();
  } catch (...) {
    // Nothing is lost: the count of checked elements that every export reads unchecks and greys
    // the printed components again, so none of them is ever exported.
  }
}

void ElementTree::tvPCB_GotFocus() {
  if (mCompNode) return;
  const QList<QTreeWidgetItem*> selected = w_.tvPCB->selectedItems();
  if (selected.isEmpty()) return;
  mCompNode = selected.first();
  if (NodeClick) NodeClick(mCompNode);
}

void ElementTree::tvPCB_MouseDown(Qt::MouseButton button, const QPoint& pos) {
  if (button != Qt::RightButton) return;
  w_.mnuPopupAddElems->setEnabled(false);
  w_.mnuPopupDelElems->setEnabled(false);
  const QList<QTreeWidgetItem*> selected = w_.tvPCB->selectedItems();
  if (!selected.isEmpty()) {
    const QTreeWidgetItem* node = selected.first();
    const QString key = NodeKey(node);
    if (node->childCount() == 0 && (key.contains(ElementGroups()[Elem::CompsTop].caption) ||
                                    key.contains(ElementGroups()[Elem::CompsBot].caption))) {
      w_.mnuPopupAddElems->setEnabled(!NodeChecked(node));
      w_.mnuPopupDelElems->setEnabled(NodeChecked(node));
    }
  }
  w_.mnuPopUp->popup(w_.tvPCB->viewport()->mapToGlobal(pos));
}

bool ElementTree::eventFilter(QObject* watched, QEvent* event) {
  if (watched == w_.tvPCB && event->type() == QEvent::FocusIn) {
    tvPCB_GotFocus();
  } else if (watched == w_.tvPCB->viewport() && event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton) {
      // The selection stays where it was; the menu acts on the selected node.
      tvPCB_MouseDown(mouse->button(), mouse->position().toPoint());
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

// --- CheckMarkTree ----------------------------------------------------------------------------

CheckNode* ElementTree::FindNode(const QString& key) const {
  // A recount asks for the nodes of a layer's objects in the order the fill made them, each
  // object's key the very text of its node's key: the two places after the last node found are
  // looked at first, which reads neither the index nor a key's text.
  for (size_t next = foundAt_ + 1; next <= foundAt_ + 2 && next < made_.size(); ++next) {
    Node_* n = made_[next];
    if (n && n->key.constData() == key.constData() && n->key.size() == key.size() &&
        !key.isEmpty()) {
      foundAt_ = next;
      return n;
    }
  }
  Node_* n = nodes_.Find(key);
  if (n) foundAt_ = n->order;
  return n;
}

bool ElementTree::IsChecked(const CheckNode* node) const {
  return NodeChecked(static_cast<const Node_*>(node));
}

void ElementTree::SetChecked(CheckNode* node, bool checked) {
  SetNodeChecked(static_cast<Node_*>(node), checked);
}

bool ElementTree::IsPrintedComponentNode(const CheckNode* node) const {
  return IsPrintedComponentNode(
      static_cast<const QTreeWidgetItem*>(static_cast<const Node_*>(node)));
}

void ElementTree::PaintNode(CheckNode* node, bool grey) {
  auto* n = static_cast<Node_*>(node);
  if (grey) {
    n->setForeground(0, GreyTextColor());
    n->grey = true;
  } else if (n->grey || n->Foreground().isValid()) {
    // A node without a colour of its own is drawn black already.
    if (n->Foreground().value<QBrush>().color() != QColor(Qt::black))
      n->setForeground(0, QColor(Qt::black));
    n->grey = false;
  }
}

void ElementTree::PaintHighlight(const QTreeWidgetItem* current, const QColor& highlight,
                                 const QColor& highlightText, const QColor& base,
                                 const QColor& grey) {
  QuietChanges quiet(*this);
  const QColor black(Qt::black);
  auto paint = [&](QTreeWidgetItem* n) {
    const bool highlighted = n == current;
    const QColor& back = highlighted ? highlight : base;
    const QColor& text = highlighted ? highlightText : IsPrintedComponentNode(n) ? grey : black;
    if (n->type() == Node_::Type) {
      auto* node = static_cast<Node_*>(n);
      node->SetBackground(back);
      node->SetForeground(text);
    } else {
      if (n->background(0).color() != back || n->background(0).style() != Qt::SolidPattern)
        n->setBackground(0, back);
      if (n->foreground(0).color() != text || n->foreground(0).style() != Qt::SolidPattern)
        n->setForeground(0, text);
    }
  };
  // After a walk every node is plain (on `base`, grey or black) but the highlighted one. While
  // no node has been made, deleted or re-marked since and the colours are the same, a node
  // differs from that only where a colour was set on it since (its branch is marked), or in a
  // component group, where a component may have become printed: the walk visits those and the
  // highlighted node, and passes by the rest (hundreds of thousands of conductors, pads and
  // holes on a large board), leaving every node as the walk through all of them leaves it.
  const std::array<QColor, 4> colours{highlight, highlightText, base, grey};
  const bool onlyChanged =
      highlightWalked_ && highlightMarks_ == markEdits && highlightColours_ == colours;
  const QString& topComps = ElementGroups()[Elem::CompsTop].groupKey;
  const QString& bottomComps = ElementGroups()[Elem::CompsBot].groupKey;
  {
    ++Node_::paintingHighlight;
    const ScopeExit painted([] { --Node_::paintingHighlight; });
    if (current && current->treeWidget() == w_.tvPCB) paint(const_cast<QTreeWidgetItem*>(current));
    struct Place {
      QTreeWidgetItem* node;
      bool whole;  // every node below is visited
    };
    std::vector<Place> stack;
    for (int i = 0; i < w_.tvPCB->topLevelItemCount(); ++i)
      stack.push_back({w_.tvPCB->topLevelItem(i), !onlyChanged});
    while (!stack.empty()) {
      const Place place = stack.back();
      stack.pop_back();
      QTreeWidgetItem* n = place.node;
      paint(n);
      bool whole = place.whole;
      bool below = true;
      if (n->type() == Node_::Type) {
        auto* node = static_cast<Node_*>(n);
        whole = whole || node->key == topComps || node->key == bottomComps;
        below = whole || !n->parent() || node->repaintBelow;
        node->repaintBelow = false;
      }
      if (!below) continue;
      for (int i = n->childCount() - 1; i >= 0; --i) stack.push_back({n->child(i), whole});
    }
  }
  // The highlighted node is not plain: the next walk looks at it again.
  if (current && current->type() == Node_::Type && current->treeWidget() == w_.tvPCB)
    static_cast<Node_*>(const_cast<QTreeWidgetItem*>(current))->MarkRepaint();
  highlightWalked_ = true;
  highlightMarks_ = markEdits;
  highlightColours_ = colours;
}

void ElementTree::EndListMarks(bool reveal) {
  std::vector<QTreeWidgetItem*> marked;
  marked.swap(listMarked_);
  BringParentsInLine(marked);
  if (!reveal || marked.empty()) return;
  // Each node in view, as a row's check leaves it: its ancestors expanded, the last one scrolled
  // to.
  {
    ViewLayoutPause pause(w_.tvPCB);
    QSet<QTreeWidgetItem*> opened;
    for (QTreeWidgetItem* node : marked)
      for (QTreeWidgetItem* p = node->parent(); p && !opened.contains(p); p = p->parent()) {
        opened.insert(p);
        p->setExpanded(true);
      }
  }
  w_.tvPCB->scrollToItem(marked.back());
}

void ElementTree::CheckNodeParents(const std::vector<CheckNode*>& nodes) {
  std::vector<QTreeWidgetItem*> items;
  items.reserve(nodes.size());
  for (CheckNode* cn : nodes) items.push_back(static_cast<Node_*>(cn));
  BringParentsInLine(items);
}

void ElementTree::BringParentsInLine(const std::vector<QTreeWidgetItem*>& nodes) {
  // Each parent once, deepest first, so a parent is judged after all its children were: the
  // same marks as bringing the ancestors in line after every single node.
  std::vector<std::vector<QTreeWidgetItem*>> byDepth;
  QSet<QTreeWidgetItem*> seen;
  for (QTreeWidgetItem* node : nodes) {
    QTreeWidgetItem* p = node->parent();
    if (!p || seen.contains(p)) continue;
    seen.insert(p);
    const size_t d = static_cast<size_t>(Depth(p));
    if (byDepth.size() <= d) byDepth.resize(d + 1);
    byDepth[d].push_back(p);
  }
  for (size_t d = byDepth.size(); d-- > 0;) {
    for (QTreeWidgetItem* p : byDepth[d]) {
      SetNodeChecked(p, AnyChildChecked(p));
      QTreeWidgetItem* up = p->parent();
      if (up && !seen.contains(up)) {
        seen.insert(up);
        byDepth[d - 1].push_back(up);
      }
    }
  }
}

void ElementTree::SetComponentRowChecked(const clsComponentPCB& component, bool checked) {
  QTreeWidgetItem* row = componentRows_.value(QStringLiteral("Key_") + component.RefDes);
  if (!row || row->data(0, kRowItemIdRole).toString() != component.ItemId) return;
  const Qt::CheckState state = checked ? Qt::Checked : Qt::Unchecked;
  if (row->checkState(0) != state) row->setCheckState(0, state);
}
