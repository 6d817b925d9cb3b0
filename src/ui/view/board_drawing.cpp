#include "ui/view/board_drawing.h"

#include <QPointF>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "mcad/status_texts.h"
#include "platform/platform.h"
#include "platform/prefetch.h"
#include "shell/angles.h"
#include "shell/color_by_height.h"
#include "shell/element_defaults.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/text_helpers.h"
#include "shell/vb.h"

namespace {

// Zero divided by zero, or a result too large: the drawing ends without a message (a board
// without an outline has all extents zero).
struct Overflow : std::runtime_error {
  Overflow() : std::runtime_error("Overflow") {}
};

double Divide(double a, double b) {
  if (b == 0) {
    if (a == 0) throw Overflow();
    throw std::runtime_error("Деление на ноль");
  }
  const double q = a / b;
  if (!std::isfinite(q)) throw Overflow();
  return q;
}

enum class Shape { None, Line, Arc, Circle };

// The kind of an entity as IsLine, IsArc and IsCircle tell it, with the end points compared
// once: ends further apart than the 6-decimal rounding can join differ without rounding.
Shape ShapeOf(const clsEntity& e) {
  const bool apart = std::abs(e.Xs - e.Xe) > 2e-6 || std::abs(e.Ys - e.Ye) > 2e-6;
  if (e.Rc == 0) return (apart ? e.Text.isEmpty() : e.IsLine()) ? Shape::Line : Shape::None;
  return apart || e.IsArc() ? Shape::Arc : Shape::Circle;
}

// The entities and items of a board lie scattered over the heap, a few hundred bytes each, so
// the loops ask for those a few places ahead while they draw the current one. The helpers are
// always inlined: the compiler takes a function that only asks the memory for something for one
// without effect and drops the call.
constexpr size_t kAhead = 8;

[[gnu::always_inline]] inline void PrefetchEntity(const EntityArray& a, size_t n) {
  if (n >= a.size()) return;
  if (const clsEntity* e = a[n].get()) {
    // What the loop reads, from the mark and the key to the kind and the points.
    Prefetch(&e->Xs);
    Prefetch(&e->Rc);
    Prefetch(&e->Text);
    Prefetch(&e->TreeNodeKey);
    Prefetch(&e->Checked);
  }
}

[[gnu::always_inline]] inline void PrefetchItem(const ComponentArray& a, size_t n) {
  if (n >= a.size()) return;
  if (const clsComponentPCB* c = a[n].get()) {
    Prefetch(&c->ItemId);
    Prefetch(&c->X1);
    Prefetch(&c->MinX0);
    Prefetch(&c->Checked);
  }
}

// The texts a highlight test of an item reads, once the item itself has come.
[[gnu::always_inline]] inline void PrefetchItemKey(const ComponentArray& a, size_t n) {
  if (n >= a.size()) return;
  if (const clsComponentPCB* c = a[n].get()) {
    Prefetch(c->TreeNodeKey.constData());
  }
}

// Spacing of the highlight fills, twips.
constexpr float kFillStep = 15;

const QString kTopSilkCaption = QStringLiteral("Top маркировка");
const QString kBottomSilkCaption = QStringLiteral("Bottom маркировка");

}  // namespace

BoardViewOptions::BoardViewOptions() {
  ElemVisible.fill(true);
  std::copy(std::begin(kElemDefaultColor), std::end(kElemDefaultColor), ElemViewColor.begin());
  KeyedRefDesPrefixes = SettingsMirror().KeyedRefDesPrefixes;
}

BoardViewOptions BoardViewOptions::FromSettings() {
  const SettingsMirror& s = Settings();
  BoardViewOptions o;
  o.ElemVisible = s.ElemVisible;
  o.ElemViewColor = s.ElemViewColor;
  o.GraphicWindowLayout = s.GraphicWindowLayout;
  o.PattAssy = s.PattAssy;
  o.PattSilk = s.PattSilk;
  o.PattOut = s.PattOut;
  o.ShowRefDes = s.ShowRefDes;
  o.KeyedRefDesPrefixes = s.KeyedRefDesPrefixes;
  o.GraphicalWindowSelColor = s.GraphicalWindowSelColor;
  return o;
}

// Model millimetres to twips of one picture, mirrored on the bottom picture.
struct BoardPainter::Transform {
  double k, X0, Y0, Hp, Wp;
  bool mirror, flipVertically;

  QPointF Flat(double x, double y) const { return {X0 + x / k, Hp - y / k - Y0}; }
  QPointF Mirrored(QPointF p) const {
    if (!mirror) return p;
    if (flipVertically) return {p.x(), Hp - p.y()};
    return {Wp - p.x(), p.y()};
  }
  QPointF Map(double x, double y) const { return Mirrored(Flat(x, y)); }
};

BoardPainter::BoardPainter(const DrawingView& view) : view_(view), options_(view.options) {
  for (const QString& prefix : options_.KeyedRefDesPrefixes)
    if (!prefix.isEmpty())
      keyPatterns_ << prefix + QStringLiteral("#*")
                   << QStringLiteral("*#") + prefix + QStringLiteral("#*");
  if (view.selectedNodeKey.isEmpty() || !view.tree) return;
  if (const auto node = view.tree->NodeByKey(view.selectedNodeKey)) {
    selectedPath_ = node->fullPath;
    selectedHasChildren_ = node->hasChildren;
  }
}

bool BoardPainter::FlipsVertically() const {
  return options_.GraphicWindowLayout == QStringLiteral("4");
}

int BoardPainter::FillColor(int color) const {
  return options_.GraphicalWindowSelColor >= 0 ? options_.GraphicalWindowSelColor : color;
}

void BoardPainter::MirrorArc(double& start, double& end) const {
  const double s = FlipsVertically() ? ReverseAngle(start) : MirrorAngle(start);
  const double e = FlipsVertically() ? ReverseAngle(end) : MirrorAngle(end);
  start = e;
  end = s;
}

bool BoardPainter::IsHighlightedEntity(const clsEntity& e) const {
  return view_.tree->IsOnBranch(e.TreeNodeKey, selectedPath_);
}

bool BoardPainter::WithKey(const clsComponentPCB& item) const {
  for (qsizetype n = 0; n + 1 < keyPatterns_.size(); n += 2)
    if (Like(item.RefDes, keyPatterns_[n]) || Like(item.RefDes, keyPatterns_[n + 1])) return true;
  return false;
}

const QString& BoardPainter::SelectedKeyWithout(const QString& group) const {
  for (const auto& [text, key] : keyWithout_)
    if (text == group) return key;
  QString key = view_.selectedNodeKey;
  if (!group.isEmpty()) key.remove(group);
  keyWithout_.emplace_back(group, TrimBlanks(key));
  return keyWithout_.back().second;
}

QString BoardPainter::ItemNodeKey(const clsComponentPCB& item, const QString& group) const {
  // The tree gives an item the key of its node: looked up by that very text, the node is found
  // without the key being made and hashed again.
  const QString& own = item.TreeNodeKey;
  const qsizetype g = group.size();
  if (own.size() > g && own.at(g) == QLatin1Char(' ') && QStringView(own).first(g) == group &&
      QStringView(own).sliced(g + 1) == item.ItemId)
    return own;
  return group + QLatin1Char(' ') + item.ItemId;
}

bool BoardPainter::IsHighlightedItem(const clsComponentPCB& item) const {
  const QString group = item.NodeParentText();
  if (!selectedHasChildren_) return SelectedKeyWithout(group) == item.ItemId;
  return view_.tree->PathContains(ItemNodeKey(item, group), selectedPath_, true);
}

// What a drawing reads besides the highlight and the board's items: the view, the height colour
// scheme, the pictures, the board's extents and which arrays it holds. Equal inputs and an
// unchanged board give equal pictures.
struct KeptBoard::Inputs {
  float mZoom, mDeltaX, mDeltaY;
  BoardViewOptions options;
  int colorSchema;  // the colours of components by height (read from the settings)
  struct Picture {
    const IDrawingSurface* surface;
    int index;
    double width, height, scaleWidth, scaleHeight;
    int backColor, foreColor;
    FontChoice font;
    bool operator==(const Picture&) const = default;
  };
  std::array<Picture, 2> pictures;
  std::array<double, 4> extents;
  std::vector<std::pair<const void*, size_t>> arrays;
  bool operator==(const Inputs&) const = default;
};

KeptBoard::KeptBoard() = default;
KeptBoard::~KeptBoard() = default;

void KeptBoard::Forget() {
  inputs_.reset();
  beforeComps_ = {};
  final_ = {};
}

namespace {

// The arrays a drawing reads, each by where its items lie and how many they are, with the
// outlines of the polygons and the components' silkscreen patterns: a board read anew or an
// array made again shows in them.
std::vector<std::pair<const void*, size_t>> ArraysOf(const BoardModel& b) {
  std::vector<std::pair<const void*, size_t>> out;
  auto add = [&out](const auto& a) { out.emplace_back(a.data(), a.size()); };
  for (const EntityArray* a : {&b.BoardLAC, &b.WiresTop, &b.WiresBot, &b.SilkTop, &b.SilkBot})
    add(*a);
  for (const ComponentArray* a :
       {&b.CPadsTop, &b.CPadsBot, &b.VPadsTop, &b.VPadsBot, &b.CompsTop, &b.CompsBot})
    add(*a);
  for (const ComponentArray* a : {&b.CompsTop, &b.CompsBot})
    for (const ComponentPtr& c : *a)
      if (c) add(c->SilkLAC());
  for (const PolygonArray* a :
       {&b.PoursTop, &b.PoursBot, &b.PolysTop, &b.PolysBot, &b.MasksTop, &b.MasksBot}) {
    add(*a);
    for (const PolygonPtr& p : *a)
      if (p) add(p->PolyLAC());
  }
  for (const HoleTable* t : {&b.PinHolesChecked, &b.ViaHolesChecked, &b.MountHolesChecked}) add(*t);
  return out;
}

// The picture of a layer (0 top, 1 bottom, -1 both) and the element layer that shows or hides
// it (-1: always drawn).
struct StepPlace {
  int picture;
  int layer;
};

StepPlace PlaceOf(int step) {
  switch (step) {
    case kOutlineTop:
      return {0, -1};
    case kOutlineBottom:
      return {1, -1};
    case kPinHoles:
      return {-1, 17};
    case kViaHoles:
      return {-1, 18};
    case kMountHoles:
      return {-1, 19};
    default:
      // From the pads on, top and bottom take turns, layers 1 to 16.
      return {(step - kCPadsTop) % 2, step - kCPadsTop + 1};
  }
}

unsigned PicturesOf(int step) {
  const int p = PlaceOf(step).picture;
  return p < 0 ? 3u : 1u << p;
}

const QString& CaptionOf(int step) {
  static const std::array<QString, kBoardSteps> captions = [] {
    std::array<QString, kBoardSteps> c;
    c[kOutlineTop] = c[kOutlineBottom] = QStringLiteral("Основание платы");
    c[kWiresTop] = QStringLiteral("Top проводники");
    c[kWiresBot] = QStringLiteral("Bottom проводники");
    c[kPoursTop] = QStringLiteral("Top заливки");
    c[kPoursBot] = QStringLiteral("Bottom заливки");
    c[kPolysTop] = QStringLiteral("Top полигоны");
    c[kPolysBot] = QStringLiteral("Bottom полигоны");
    c[kMasksTop] = QStringLiteral("Top маска");
    c[kMasksBot] = QStringLiteral("Bottom маска");
    c[kSilkTop] = kTopSilkCaption;
    c[kSilkBot] = kBottomSilkCaption;
    return c;
  }();
  return captions[static_cast<size_t>(step)];
}

const EntityArray* EntitiesOf(const BoardModel& b, int step) {
  switch (step) {
    case kOutlineTop:
    case kOutlineBottom:
      return &b.BoardLAC;
    case kWiresTop:
      return &b.WiresTop;
    case kWiresBot:
      return &b.WiresBot;
    case kSilkTop:
      return &b.SilkTop;
    case kSilkBot:
      return &b.SilkBot;
    default:
      return nullptr;
  }
}

const PolygonArray* PolygonsOf(const BoardModel& b, int step) {
  const PolygonArray* areas[] = {&b.PoursTop, &b.PoursBot, &b.PolysTop,
                                 &b.PolysBot, &b.MasksTop, &b.MasksBot};
  return step >= kPoursTop && step <= kMasksBot ? areas[step - kPoursTop] : nullptr;
}

const ComponentArray* ItemsOf(const BoardModel& b, int step) {
  const ComponentArray* items[] = {&b.CPadsTop, &b.CPadsBot, &b.VPadsTop, &b.VPadsBot};
  if (step >= kCPadsTop && step <= kVPadsBot) return items[step - kCPadsTop];
  if (step == kCompsTop) return &b.CompsTop;
  if (step == kCompsBot) return &b.CompsBot;
  return nullptr;
}

const HoleTable* HolesOf(const BoardModel& b, int step) {
  if (step == kPinHoles) return &b.PinHolesChecked;
  if (step == kViaHoles) return &b.ViaHolesChecked;
  if (step == kMountHoles) return &b.MountHolesChecked;
  return nullptr;
}

}  // namespace

void BoardPainter::Report(const QString& procedure, const std::exception& e) {
  failed_ = true;
  ReportError(procedure, e);
}

void BoardPainter::MarkHighlighted(const IDrawingSurface& pic) {
  for (int p = 0; p < 2; ++p)
    if (view_.picPCB[p] == &pic) highlighted_[p] = true;
}

BoardPainter::Frame BoardPainter::FitBoard(BoardModel& b) const {
  b.BoardWidth = b.BoardMaxX - b.BoardMinX;
  b.BoardHeight = b.BoardMaxY - b.BoardMinY;
  b.BoardCenterX = (b.BoardMinX + b.BoardMaxX) * 0.5 - b.BoardMinX;
  b.BoardCenterY = (b.BoardMinY + b.BoardMaxY) * 0.5 - b.BoardMinY;

  // Fit by the limiting side of the top picture, then centre and pan.
  const IDrawingSurface* top = view_.picPCB[0];
  const double W = top->Width(), H = top->Height();
  const float pictureRatio = static_cast<float>(Divide(W, H));
  const float boardRatio = static_cast<float>(Divide(b.BoardWidth, b.BoardHeight));
  const float k = pictureRatio < boardRatio
                      ? static_cast<float>(Divide(Divide(b.BoardWidth, W), view_.mZoom))
                      : static_cast<float>(Divide(Divide(b.BoardHeight, H), view_.mZoom));
  const double offX = (W - Divide(b.BoardWidth, k)) * 0.5;
  const double offY = (H - Divide(b.BoardHeight, k)) * 0.5;
  return {k, static_cast<float>(offX + view_.mDeltaX), static_cast<float>(offY - view_.mDeltaY)};
}

std::unique_ptr<KeptBoard::Inputs> BoardPainter::InputsOf(const BoardModel& b) const {
  auto in = std::make_unique<KeptBoard::Inputs>();
  in->mZoom = view_.mZoom;
  in->mDeltaX = view_.mDeltaX;
  in->mDeltaY = view_.mDeltaY;
  in->options = options_;
  // The layout turns the bottom picture upside down in "4", and is read for nothing else: a
  // side turned in a view of one side leaves the pictures as drawn.
  in->options.GraphicWindowLayout = FlipsVertically() ? QStringLiteral("4") : QString();
  for (int p = 0; p < 2; ++p) {
    const IDrawingSurface& s = *view_.picPCB[p];
    in->pictures[p] = {&s,
                       s.Index(),
                       s.Width(),
                       s.Height(),
                       s.ScaleWidth(),
                       s.ScaleHeight(),
                       s.BackColor(),
                       s.ForeColor(),
                       s.Font()};
  }
  in->colorSchema = Settings().ColorSchema;
  in->extents = {b.BoardMinX, b.BoardMinY, b.BoardMaxX, b.BoardMaxY};
  in->arrays = ArraysOf(b);
  return in;
}

void BoardPainter::DrawPCB(BoardModel& b) {
  KeptBoard* kept = view_.kept;
  // The board or the view may have changed: nothing kept holds any more.
  if (kept) kept->Forget();
  if (view_.MainLoading) return;
  IDrawingSurface* top = view_.picPCB[0];
  IDrawingSurface* bottom = view_.picPCB[1];
  if (!top || !bottom) return;
  try {
    const Frame f = FitBoard(b);
    top->Clear();
    bottom->Clear();
    top->SetVisible(true);
    DrawSteps(b, f, 0, 3);
    // While the user drags the drawing only the outline and the holes are drawn: kept is
    // only a whole drawing.
    if (kept && !view_.mPanning && !failed_) {
      kept->inputs_ = InputsOf(b);
      kept->k_ = f.k, kept->X0_ = f.X0, kept->Y0_ = f.Y0;
    }
  } catch (const Overflow&) {
  } catch (const std::exception& e) {
    Report(QStringLiteral("DrawPCB"), e);
  }
  if (kept && (failed_ || !kept->inputs_)) kept->Forget();
}

bool BoardPainter::DrawHighlight(BoardModel& b) {
  KeptBoard* kept = view_.kept;
  if (!kept || !kept->inputs_ || view_.MainLoading || view_.mPanning) return false;
  if (!view_.picPCB[0] || !view_.picPCB[1] || !(*kept->inputs_ == *InputsOf(b))) return false;
  MatchArrays();
  try {
    const Frame f = FitBoard(b);
    if (f.k != kept->k_ || f.X0 != kept->X0_ || f.Y0 != kept->Y0_) return false;
    view_.picPCB[0]->SetVisible(true);
    const std::array<int, 2> first = FirstHighlighted(b);
    for (int p = 0; p < 2; ++p) {
      IDrawingSurface& pic = *view_.picPCB[p];
      const auto& whole = kept->final_[p];
      const auto& beforeComps = kept->beforeComps_[p];
      if (first[p] == kBoardSteps && whole && pic.PutBack(*whole)) continue;
      int from = 0;
      if (first[p] >= kCompsTop && beforeComps && pic.PutBack(*beforeComps)) {
        from = kCompsTop;
      } else {
        pic.Clear();
      }
      DrawSteps(b, f, from, 1u << p);
    }
  } catch (const Overflow&) {
    return false;
  } catch (const std::exception& e) {
    Report(QStringLiteral("DrawPCB"), e);
  }
  if (failed_) kept->Forget();
  return true;
}

void BoardPainter::MatchArrays() {
  KeptBoard& kept = *view_.kept;
  if (kept.indexed_ == kept.inputs_->arrays) return;
  kept.indexed_ = kept.inputs_->arrays;
  kept.steps_ = {};
}

void BoardPainter::FindNodesAhead(const BoardModel& b) {
  KeptBoard* kept = view_.kept;
  // Only for the board as drawn (one being read anew waits for its own drawing).
  if (!kept || !kept->inputs_ || !view_.tree || ArraysOf(b) != kept->inputs_->arrays) return;
  MatchArrays();
  for (int step = 0; step < kBoardSteps; ++step) NodesOf(b, step);
}

std::array<int, 2> BoardPainter::FirstHighlighted(const BoardModel& b) {
  std::array<int, 2> first{kBoardSteps, kBoardSteps};
  if (selectedPath_.isEmpty()) return first;
  for (int step = 0; step < kBoardSteps; ++step) {
    const unsigned open = (first[0] == kBoardSteps ? 1u : 0u) | (first[1] == kBoardSteps ? 2u : 0u);
    if (!open) break;
    const StepPlace place = PlaceOf(step);
    if (!(PicturesOf(step) & open) || (place.layer >= 0 && !options_.ElemVisible[place.layer]))
      continue;
    if (!MayHighlight(b, step)) continue;
    for (int p = 0; p < 2; ++p)
      if (PicturesOf(step) & (1u << p)) first[p] = std::min(first[p], step);
  }
  return first;
}

void BoardPainter::DrawSteps(BoardModel& b, const Frame& f, int from, unsigned pictures) {
  KeptBoard* kept = view_.kept;
  for (int step = from; step < kBoardSteps; ++step) {
    // While the user drags the drawing only the outline and the holes follow the mouse.
    if (view_.mPanning && step >= kCPadsTop) return;
    if (step == kCompsTop && kept)
      for (int p = 0; p < 2; ++p)
        if ((pictures & (1u << p)) && !highlighted_[p] && !failed_ && !kept->beforeComps_[p])
          kept->beforeComps_[p] = view_.picPCB[p]->Keep();
    if (!(PicturesOf(step) & pictures)) continue;
    pictures_ = pictures;
    DrawStep(b, step, f);
    pictures_ = 3;
  }
  if (kept)
    for (int p = 0; p < 2; ++p)
      if ((pictures & (1u << p)) && !highlighted_[p] && !failed_)
        kept->final_[p] = view_.picPCB[p]->Keep();
}

void BoardPainter::DrawStep(BoardModel& b, int step, const Frame& f) {
  const auto& o = options_;
  const StepPlace place = PlaceOf(step);
  if (place.layer >= 0 && !o.ElemVisible[place.layer]) return;
  IDrawingSurface* pic = place.picture < 0 ? nullptr : view_.picPCB[place.picture];
  const int color = o.ElemViewColor[place.layer < 0 ? 0 : place.layer];
  if (const EntityArray* lines = EntitiesOf(b, step)) {
    DrawEntities(*lines, f.k, color, *pic, CaptionOf(step), f.X0, f.Y0);
  } else if (const PolygonArray* areas = PolygonsOf(b, step)) {
    // Pours and polygons go by their entities' marks; mask windows by their own.
    const bool ownMark = step == kMasksTop || step == kMasksBot;
    for (const PolygonPtr& p : *areas) {
      if (!p || (ownMark && !p->Checked)) continue;
      DrawEntities(p->PolyLAC(), f.k, color, *pic, CaptionOf(step), f.X0, f.Y0);
    }
  } else if (const ComponentArray* items = ItemsOf(b, step)) {
    // Components with their silkscreen pattern while the side's silkscreen is shown.
    const bool silk =
        step == kCompsTop ? o.ElemVisible[13] : step == kCompsBot && o.ElemVisible[14];
    DrawCompsOrPads(*items, f.k, *pic, f.X0, f.Y0, silk, -1);
  } else if (const HoleTable* holes = HolesOf(b, step)) {
    DrawHoles(*holes, f.k, color, f.X0, f.Y0);
  }
}

namespace {

// The keys of the holes drawn: a table of checked holes is made anew with every change of the
// marks, so the nodes found hold while the table holds the same keys.
template <typename Each>
void ForEachHoleKey(const HoleTable& table, Each each) {
  for (const HoleRow& row : table)
    if (!row.isEmpty(HoleField::Diameter)) each(row.view(HoleField::NodeKey));
}

bool SameHoleKeys(const HoleTable& table, const std::vector<QString>& keys) {
  size_t n = 0;
  bool same = true;
  ForEachHoleKey(table, [&](QStringView key) {
    same = same && n < keys.size() && keys[n] == key;
    ++n;
  });
  return same && n == keys.size();
}

}  // namespace

const KeptBoard::StepNodes& BoardPainter::NodesOf(const BoardModel& b, int step) {
  KeptBoard::StepNodes& n = view_.kept->steps_[static_cast<size_t>(step)];
  const IViewTree& tree = *view_.tree;
  const HoleTable* holes = HolesOf(b, step);
  if (n.found && (!n.nodes || tree.StillHolds(*n.nodes)) &&
      (!n.patterns || tree.StillHolds(*n.patterns)) && (!holes || SameHoleKeys(*holes, n.holeKeys)))
    return n;
  n = {};
  n.found = true;
  // The keys as the drawing looks the nodes up; an item's own key where it has its node's.
  std::vector<const QString*> keys;
  std::vector<QString> made;
  auto addEntities = [&keys](const EntityArray& a) {
    for (const EntityPtr& e : a)
      if (e) keys.push_back(&e->TreeNodeKey);
  };
  if (const EntityArray* lines = EntitiesOf(b, step)) {
    keys.reserve(lines->size());
    addEntities(*lines);
  } else if (const PolygonArray* areas = PolygonsOf(b, step)) {
    for (const PolygonPtr& p : *areas)
      if (p) addEntities(p->PolyLAC());
  } else if (const ComponentArray* items = ItemsOf(b, step)) {
    made.reserve(items->size());
    n.ids.reserve(items->size());
    std::vector<const QString*> patterns;
    for (size_t i = 0; i < items->size(); ++i) {
      PrefetchItem(*items, i + kAhead);
      const clsComponentPCB* c = (*items)[i].get();
      if (!c) continue;
      const QString group = c->NodeParentText();
      made.push_back(ItemNodeKey(*c, group));
      n.ids.push_back(qHash(c->ItemId));
      if (!n.groups.contains(group)) n.groups << group;
      for (const EntityPtr& e : c->SilkLAC())
        if (e) patterns.push_back(&e->TreeNodeKey);
    }
    std::sort(n.ids.begin(), n.ids.end());
    n.patterns = tree.FindNodes(patterns);
    keys.reserve(made.size());
    for (const QString& key : made) keys.push_back(&key);
  } else if (holes) {
    ForEachHoleKey(*holes, [&](QStringView key) { n.holeKeys.push_back(key.toString()); });
    keys.reserve(n.holeKeys.size());
    for (const QString& key : n.holeKeys) keys.push_back(&key);
  } else {
    return n;
  }
  n.nodes = tree.FindNodes(keys);
  return n;
}

// As the drawing of the layer tests its elements, for them all at once.
bool BoardPainter::MayHighlight(const BoardModel& b, int step) {
  const KeptBoard::StepNodes& n = NodesOf(b, step);
  if (!n.nodes) return false;
  const IViewTree& tree = *view_.tree;
  if (const HoleTable* holes = HolesOf(b, step)) {
    if (holes->empty() || (*holes)[0][HoleField::Diameter].isEmpty()) return false;
    return tree.AnyPathContains(*n.nodes, selectedPath_, false);
  }
  if (!ItemsOf(b, step)) return tree.AnyOnBranch(*n.nodes, selectedPath_);
  // Components with their silkscreen pattern: its entities have the silkscreen's caption.
  const bool silk = (step == kCompsTop && options_.ElemVisible[13]) ||
                    (step == kCompsBot && options_.ElemVisible[14]);
  if (silk && options_.PattSilk && n.patterns && tree.AnyOnBranch(*n.patterns, selectedPath_))
    return true;
  if (selectedHasChildren_) return tree.AnyPathContains(*n.nodes, selectedPath_, true);
  // An item whose ItemId is the selected key without the text of some item's group (or one
  // whose ItemId only hashes alike).
  for (const QString& group : n.groups)
    if (std::binary_search(n.ids.begin(), n.ids.end(), qHash(SelectedKeyWithout(group))))
      return true;
  return false;
}

void BoardPainter::DrawCompsOrPads(const ComponentArray& items, float k, IDrawingSurface& pic,
                                   float X0, float Y0, bool bDrawSilk, int j) {
  if (items.empty() || !items[0]) return;
  const int count = static_cast<int>(items.size());
  if (j < -1 || j >= count) return;
  const Transform t{
      k, X0, Y0, pic.ScaleHeight(), pic.ScaleWidth(), pic.Index() == 1, FlipsVertically()};
  const auto& o = options_;
  const bool anyPattern = o.PattAssy || o.PattSilk || o.PattOut;
  const bool testHighlight = j == -1 && !selectedPath_.isEmpty();
  const bool bottom = pic.Index() != 0;
  try {
    for (int n = (j == -1 ? 0 : j); n <= (j == -1 ? count - 1 : j); ++n) {
      if (j == -1) {
        PrefetchItem(items, n + kAhead);
        if (testHighlight) PrefetchItemKey(items, n + kAhead / 2);
      }
      clsComponentPCB* item = items[n].get();
      if (!item) continue;
      const bool highlighted = testHighlight && IsHighlightedItem(*item);
      if (!item->Checked && j == -1 && !highlighted) continue;
      if (highlighted) MarkHighlighted(pic);

      // A colour text that is no number counts as no colour of its own.
      const std::optional<int> own =
          item->Color.isEmpty() ? std::nullopt : LocaleToInt32(item->Color);
      int color;
      if (own) {
        color = *own;
      } else if (item->IsCompPad()) {
        color = o.ElemViewColor[bottom ? 2 : 1];
      } else if (item->IsViaPad()) {
        color = o.ElemViewColor[bottom ? 4 : 3];
      } else {
        quint8 r = 0, g = 0, bl = 0;
        color = ColorByHeight(item->Height(), r, g, bl);
      }

      if (item->IsComp()) {
        if (o.PattAssy) {
          DrawEntities(item->AssyLAC(), k, color, pic, QString(), X0, Y0);
        } else if (o.PattSilk) {
          if (bDrawSilk)
            DrawEntities(item->SilkLAC(), k, color, pic,
                         bottom ? kBottomSilkCaption : kTopSilkCaption, X0, Y0);
        } else if (o.PattOut) {
          DrawEntities(item->ContourPcb(), k, color, pic, QString(), X0, Y0);
        } else if (WithKey(*item)) {
          DrawEntities(item->KeyLAC(), k, color, pic, QString(), X0, Y0);
        }
        // A component without a row (a designator the list holds twice) keeps no colour.
        if (view_.lvComps) view_.lvComps->SetRowColor(QStringLiteral("Key_") + item->RefDes, color);
      }

      const bool round = item->IsCircle;
      const bool rect = !round && item->IsRect();
      QPointF c, P1, P2, P3, P4;
      double radius = 0;
      if (round) {
        c = t.Map(item->Xc, item->Yc);
        radius = item->Radius / k;
        P1 = c - QPointF(radius, radius);
        P3 = c + QPointF(radius, radius);
      } else {
        if (rect) {
          P1 = t.Map(item->MinX0, item->MinY0);
          P2 = t.Map(item->MaxX0, item->MinY0);
          P3 = t.Map(item->MaxX0, item->MaxY0);
          P4 = t.Map(item->MinX0, item->MaxY0);
        } else {
          P1 = t.Map(item->X1, item->Y1);
          P2 = t.Map(item->X2, item->Y2);
          P3 = t.Map(item->X3, item->Y3);
          P4 = t.Map(item->X4, item->Y4);
        }
        c = (P1 + P3) * 0.5;
      }

      int shapeColor = color;
      if (!round && highlighted && o.GraphicalWindowSelColor >= 0)
        shapeColor = o.GraphicalWindowSelColor;
      if (!item->IsComp() || !anyPattern) {
        if (round) {
          pic.Circle(c.x(), c.y(), radius, color);
        } else if (rect) {
          pic.Line(P1.x(), P1.y(), P3.x(), P3.y(), shapeColor, IDrawingSurface::LineKind::Box);
        } else {
          pic.Line(P1.x(), P1.y(), P2.x(), P2.y(), shapeColor);
          pic.Line(P2.x(), P2.y(), P3.x(), P3.y(), shapeColor);
          pic.Line(P3.x(), P3.y(), P4.x(), P4.y(), shapeColor);
          pic.Line(P4.x(), P4.y(), P1.x(), P1.y(), shapeColor);
        }
      }

      if (highlighted) {
        if (round)
          FillCircle(pic, color, c.x(), c.y(), radius);
        else
          HatchRect(pic, color, rect, P1.x(), P1.y(), P2.x(), P2.y(), P3.x(), P3.y(), P4.x(),
                    P4.y());
      }

      if (item->IsViaPad() && item->IsDeadHole && item->PadHoleDiam > 0)
        pic.Circle(c.x(), c.y(), item->PadHoleDiam / 2 / k, shapeColor);

      // The designator reads normally on both pictures; only its place is mirrored.
      if (item->IsComp() && o.ShowRefDes) {
        pic.SetCurrentX(c.x() - pic.TextWidth(item->RefDes) * 0.5);
        pic.SetCurrentY(c.y() - pic.TextHeight(item->RefDes) * 0.5);
        pic.Print(item->RefDes);
      }
    }
  } catch (const std::exception& e) {
    Report(QStringLiteral("DrawCompsOrPads"), e);
  }
}

void BoardPainter::DrawEntities(const EntityArray& entities, float k, int color,
                                IDrawingSurface& pic, const QString& caption, float X0, float Y0) {
  const double Hp = pic.ScaleHeight(), Wp = pic.ScaleWidth();
  const bool bottom = pic.Index() == 1;
  const Transform t{k, X0, Y0, Hp, Wp, bottom, FlipsVertically()};
  const bool testHighlight = !caption.isEmpty() && !selectedPath_.isEmpty();
  for (size_t n = 0; n < entities.size(); ++n) {
    PrefetchEntity(entities, n + kAhead);
    const EntityPtr& e = entities[n];
    if (!e) continue;
    try {
      const bool highlighted = testHighlight && IsHighlightedEntity(*e);
      if (!e->Checked && !highlighted) continue;
      if (highlighted) MarkHighlighted(pic);
      const Shape shape = ShapeOf(*e);
      if (shape == Shape::Line) {
        if (highlighted) {
          SlotStrip strip;
          if (e->SlotStripLAC(strip))
            DrawStrip(pic, t, strip, color);
          else
            DrawSlot(pic, e->SlotShapeLAC(), color, Hp, Wp, k, X0, Y0, true, false, false);
        } else {
          const QPointF s = t.Map(e->Xs, e->Ys), f = t.Map(e->Xe, e->Ye);
          pic.Line(s.x(), s.y(), f.x(), f.y(), color);
        }
      } else if (shape == Shape::Arc) {
        if (highlighted) {
          DrawSlot(pic, e->SlotShapeLAC(), color, Hp, Wp, k, X0, Y0, false, true, false);
          continue;
        }
        const QPointF c = t.Map(e->Xc, e->Yc);
        double start = e->As_rad, end = e->Ae_rad;
        if (bottom) {
          if (start != end)
            MirrorArc(start, end);
          else
            std::swap(start, end);
          start = Round(start, 6);
          end = Round(end, 6);
        }
        pic.Circle(c.x(), c.y(), e->Rc / k, color, start, end);
      } else if (shape == Shape::Circle) {
        if (highlighted) {
          DrawSlot(pic, e->SlotShapeLAC(), color, Hp, Wp, k, X0, Y0, false, false, true);
        } else {
          const QPointF c = t.Map(e->Xc, e->Yc);
          pic.Circle(c.x(), c.y(), e->Rc / k, color);
        }
      }
      // Texts are not drawn.
    } catch (...) {
      // The drawing goes on with the next entity.
    }
  }
}

void BoardPainter::DrawHoles(const HoleTable& table, float k, int color, float X0, float Y0) {
  if (table.empty() || table[0][HoleField::Diameter].isEmpty()) return;
  IDrawingSurface& top = *view_.picPCB[0];
  IDrawingSurface& bottom = *view_.picPCB[1];
  const double H0 = top.ScaleHeight();
  const Transform t{k, X0, Y0, bottom.ScaleHeight(), bottom.ScaleWidth(), true, FlipsVertically()};
  for (const HoleRow& row : table) {
    try {
      if (row[HoleField::Diameter].isEmpty()) continue;  // a row not in use
      const bool highlighted =
          !selectedPath_.isEmpty() && view_.tree &&
          view_.tree->PathContains(row[HoleField::NodeKey], selectedPath_, false);
      const double x = X0 + StrToDouble(row[HoleField::X]) / k;
      const double y = H0 - StrToDouble(row[HoleField::Y]) / k - Y0;
      const double r = StrToDouble(row[HoleField::Diameter]) / k * 0.5;
      const QString& side = row[HoleField::Side];
      if ((pictures_ & 1) && (side.isEmpty() || IsTopText(side))) {
        top.Circle(x, y, r, color);
        if (highlighted) {
          FillCircle(top, color, x, y, r);
          highlighted_[0] = true;
        }
      }
      const QPointF m = t.Mirrored({x, y});
      if ((pictures_ & 2) && (side.isEmpty() || IsBottomText(side))) {
        bottom.Circle(m.x(), m.y(), r, color);
        if (highlighted) {
          FillCircle(bottom, color, m.x(), m.y(), r);
          highlighted_[1] = true;
        }
      }
    } catch (...) {
      // The drawing goes on with the next hole.
    }
  }
}

void BoardPainter::DrawBoardLineAndArcs(const EntityArray& oLinArc, float k, int nColor, bool bTop,
                                        bool bBot, float OffsetX, float OffsetY) {
  if (oLinArc.empty() || !oLinArc[0]) return;
  try {
    IDrawingSurface& top = *view_.picPCB[0];
    IDrawingSurface& bottom = *view_.picPCB[1];
    // Both pictures are taken as large as the top one.
    const Transform t{k,    OffsetX,          OffsetY, top.ScaleHeight(), top.ScaleWidth(),
                      true, FlipsVertically()};
    top.SetVisible(true);
    for (const EntityPtr& e : oLinArc) {
      if (!e || e->IsText()) continue;
      if (e->IsLine()) {
        const QPointF s = t.Flat(e->Xs, e->Ys), f = t.Flat(e->Xe, e->Ye);
        if (bTop) top.Line(s.x(), s.y(), f.x(), f.y(), nColor);
        if (bBot) {
          const QPointF ms = t.Mirrored(s), mf = t.Mirrored(f);
          bottom.Line(ms.x(), ms.y(), mf.x(), mf.y(), nColor);
        }
        continue;
      }
      const QPointF c = t.Flat(e->Xc, e->Yc);
      const double r = e->Rc / k;
      const float as = static_cast<float>(e->As_rad), ae = static_cast<float>(e->Ae_rad);
      const bool full = (as == 0 && ae == static_cast<float>(TwoPi)) || as == ae;
      if (bTop) {
        if (full)
          top.Circle(c.x(), c.y(), r, nColor);
        else
          top.Circle(c.x(), c.y(), r, nColor, as, ae);
      }
      if (bBot) {
        const QPointF m = t.Mirrored(c);
        if (full) {
          bottom.Circle(m.x(), m.y(), r, nColor);
        } else {
          double start = as, end = ae;
          MirrorArc(start, end);
          bottom.Circle(m.x(), m.y(), r, nColor, Round(start, 6), Round(end, 6));
        }
      }
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("DrawBoardLineAndArcs"), e);
  }
}

void BoardPainter::DrawSlot(IDrawingSurface& pic, const EntityArray& slot, int color, double Hp,
                            double Wp, float k, float X0, float Y0, bool bLine, bool bArc,
                            bool bCircle) {
  const Transform t{k, X0, Y0, Hp, Wp, pic.Index() == 1, FlipsVertically()};
  if (bLine) {
    if (slot.size() != 4 || !slot[0] || !slot[2]) return;
    const QPointF a = t.Map(slot[0]->Xs, slot[0]->Ys), b = t.Map(slot[0]->Xe, slot[0]->Ye);
    const QPointF c = t.Map(slot[2]->Xs, slot[2]->Ys), d = t.Map(slot[2]->Xe, slot[2]->Ye);
    HatchRect(pic, color, false, a.x(), a.y(), b.x(), b.y(), c.x(), c.y(), d.x(), d.y());
    if (slot[1]) HighlightCircleEntity(pic, *slot[1], color, k, X0, Y0);
    if (slot[3]) HighlightCircleEntity(pic, *slot[3], color, k, X0, Y0);
  } else if (bArc) {
    if (slot.size() < 3 || !slot[0] || !slot[2]) return;
    const QPointF c = t.Map(slot[0]->Xc, slot[0]->Yc);
    double start = slot[0]->As_rad, end = slot[0]->Ae_rad;
    if (t.mirror) MirrorArc(start, end);
    FillArc(pic, color, c.x(), c.y(), slot[0]->Rc / k, slot[2]->Rc / k, start, end);
    for (size_t n : {size_t(1), size_t(3)})
      if (n < slot.size() && slot[n]) HighlightCircleEntity(pic, *slot[n], color, k, X0, Y0);
  } else if (bCircle) {
    if (slot.empty() || !slot[0]) return;
    const QPointF c = t.Map(slot[0]->Xc, slot[0]->Yc);
    const double inner = slot.size() > 1 && slot[1] ? slot[1]->Rc / k : 0;
    FillArc(pic, color, c.x(), c.y(), inner, slot[0]->Rc / k, static_cast<float>(TwoPi), 0);
  }
}

void BoardPainter::HighlightCircleEntity(IDrawingSurface& pic, const clsEntity& entity, int color,
                                         float k, float X0, float Y0) {
  HighlightCircle(pic, entity.Xc, entity.Yc, entity.Rc, color, k, X0, Y0);
}

void BoardPainter::HighlightCircle(IDrawingSurface& pic, double xc, double yc, double rc, int color,
                                   float k, float X0, float Y0) {
  const Transform t{
      k, X0, Y0, pic.ScaleHeight(), pic.ScaleWidth(), pic.Index() == 1, FlipsVertically()};
  HighlightCircle(pic, t, xc, yc, rc, color);
}

void BoardPainter::HighlightCircle(IDrawingSurface& pic, const Transform& t, double xc, double yc,
                                   double rc, int color) {
  const QPointF c = t.Map(static_cast<float>(xc), static_cast<float>(yc));
  FillCircle(pic, color, c.x(), c.y(), static_cast<float>(rc) / static_cast<float>(t.k));
}

// DrawSlot of a line's outline: the strip between its sides hatched, then each end filled as a
// circle, the far end first; a straight end has no centre or radius and fills the circle of
// radius 0 at the origin, as the outline's edge would.
void BoardPainter::DrawStrip(IDrawingSurface& pic, const Transform& t, const SlotStrip& strip,
                             int color) {
  if (strip.size != 4) return;
  const QPointF a = t.Map(strip.p1x, strip.p1y), b = t.Map(strip.p3x, strip.p3y);
  const QPointF c = t.Map(strip.p4x, strip.p4y), d = t.Map(strip.p2x, strip.p2y);
  HatchRect(pic, color, false, a.x(), a.y(), b.x(), b.y(), c.x(), c.y(), d.x(), d.y());
  if (strip.roundEnds) {
    HighlightCircle(pic, t, strip.x2, strip.y2, strip.hw, color);
    HighlightCircle(pic, t, strip.x1, strip.y1, strip.hw, color);
  } else {
    HighlightCircle(pic, t, 0, 0, 0, color);
    HighlightCircle(pic, t, 0, 0, 0, color);
  }
}

void BoardPainter::DrawSlot(IDrawingSurface& pic, const SlotShape& slot, int color, double Hp,
                            double Wp, float k, float X0, float Y0, bool bLine, bool bArc,
                            bool bCircle) {
  const Transform t{k, X0, Y0, Hp, Wp, pic.Index() == 1, FlipsVertically()};
  const SlotPiece* p = slot.pieces;
  auto has = [&](int n) { return n < slot.size && p[n].kind != SlotPiece::None; };
  if (bLine) {
    if (slot.size != 4 || !has(0) || !has(2)) return;
    const QPointF a = t.Map(p[0].xs, p[0].ys), b = t.Map(p[0].xe, p[0].ye);
    const QPointF c = t.Map(p[2].xs, p[2].ys), d = t.Map(p[2].xe, p[2].ye);
    HatchRect(pic, color, false, a.x(), a.y(), b.x(), b.y(), c.x(), c.y(), d.x(), d.y());
    for (int n : {1, 3})
      if (has(n)) HighlightCircle(pic, p[n].xc, p[n].yc, p[n].r, color, k, X0, Y0);
  } else if (bArc) {
    if (slot.size < 3 || !has(0) || !has(2)) return;
    const QPointF c = t.Map(p[0].xc, p[0].yc);
    double start = p[0].as, end = p[0].ae;
    if (t.mirror) MirrorArc(start, end);
    FillArc(pic, color, c.x(), c.y(), p[0].r / k, p[2].r / k, start, end);
    for (int n : {1, 3})
      if (has(n)) HighlightCircle(pic, p[n].xc, p[n].yc, p[n].r, color, k, X0, Y0);
  } else if (bCircle) {
    if (slot.size == 0 || !has(0)) return;
    const QPointF c = t.Map(p[0].xc, p[0].yc);
    const double inner = has(1) ? p[1].r / k : 0;
    FillArc(pic, color, c.x(), c.y(), inner, p[0].r / k, static_cast<float>(TwoPi), 0);
  }
}

void BoardPainter::FillCircle(IDrawingSurface& pic, int color, float x, float y, float r) {
  const int fill = FillColor(color);
  do {
    pic.Circle(x, y, r, fill);
    r -= kFillStep;
  } while (r >= kFillStep);
}

void BoardPainter::FillArc(IDrawingSurface& pic, int color, float x, float y, float rInner,
                           float rOuter, double start, double end) {
  const int fill = FillColor(color);
  start = Round(start, 6);
  end = Round(end, 6);
  float r = rOuter;
  do {
    pic.Circle(x, y, r, fill, start, end);
    r -= kFillStep;
  } while (r >= rInner);
}

void BoardPainter::HatchRect(IDrawingSurface& pic, int color, bool bBox, float X1, float Y1,
                             float X2, float Y2, float X3, float Y3, float X4, float Y4) {
  const int fill = FillColor(color);
  if (bBox) {
    pic.Line(X1, Y1, X3, Y3, fill, IDrawingSurface::LineKind::FilledBox);
    return;
  }
  RectExtrimity(X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  if (X1 == X4 || X1 == X2 || Y1 == Y4 || Y1 == Y2) {
    pic.Line(X1, Y1, X3, Y3, fill, IDrawingSurface::LineKind::FilledBox);
    return;
  }
  // Lines parallel to the edge P1-P2, 15 twips apart in X, as P1 walks along the edge P1-P4,
  // handed to the picture a batch at a time.
  const float m = (Y1 - Y4) / (X4 - X1);
  constexpr int kBatch = 64;
  double ends[4 * kBatch];
  int count = 0;
  bool drawn = false;
  while (std::abs(X1 - X4) > kFillStep) {
    X1 += kFillStep;
    X2 += kFillStep;
    Y1 -= m * kFillStep;
    Y2 -= m * kFillStep;
    double* e = ends + 4 * count;
    e[0] = X1, e[1] = Y1, e[2] = X2, e[3] = Y2;
    if (++count == kBatch) {
      pic.Lines(ends, count, fill);
      count = 0;
    }
    drawn = true;
  }
  if (count > 0) pic.Lines(ends, count, fill);
  if (!drawn) pic.Line(X1, Y1, X3, Y3, fill);
}

void RectExtrimity(float& X1, float& Y1, float& X2, float& Y2, float& X3, float& Y3, float& X4,
                   float& Y4) {
  struct P {
    float x, y;
  };
  const P p1{X1, Y1}, p2{X2, Y2}, p3{X3, Y3}, p4{X4, Y4};
  // Each rule picks within the pairs (1, 2) and (3, 4), the second point of a pair on a tie,
  // then between the two winners.
  const P minX12 = p1.x < p2.x ? p1 : p2, minX34 = p3.x < p4.x ? p3 : p4;
  const P maxX12 = p1.x > p2.x ? p1 : p2, maxX34 = p3.x > p4.x ? p3 : p4;
  const P maxY12 = p1.y > p2.y ? p1 : p2, maxY34 = p3.y > p4.y ? p3 : p4;
  const P minY12 = p1.y < p2.y ? p1 : p2, minY34 = p3.y < p4.y ? p3 : p4;
  const P q1 = minX12.x < minX34.x ? minX12 : minX34;
  const P q2 = maxY12.y > maxY34.y ? maxY12 : maxY34;
  const P q4 = minY12.y < minY34.y ? minY12 : minY34;
  // Compared with the smaller X of points 3 and 4: this gives the corner opposite P1 for an
  // axis-parallel rectangle given in order around it.
  const P q3 = maxX12.x > minX34.x ? maxX12 : maxX34;
  X1 = q1.x, Y1 = q1.y;
  X2 = q2.x, Y2 = q2.y;
  X3 = q3.x, Y3 = q3.y;
  X4 = q4.x, Y4 = q4.y;
}

void DrawPCB(const DrawingView& view, BoardModel& board) { BoardPainter(view).DrawPCB(board); }

void DrawHighlight(const DrawingView& view, BoardModel& board) {
  if (!BoardPainter(view).DrawHighlight(board)) BoardPainter(view).DrawPCB(board);
}

void DrawComp(const DrawingView& view, const ComponentArray& oArrComp, int i, bool bTop,
              IDrawingSurface& picComp0, IDrawingSurface& picComp1, QObject* libraryWindow) {
  if (view.MainLoading) return;
  if (i < 0 || i >= static_cast<int>(oArrComp.size()) || !oArrComp[i]) return;
  const clsComponentPCB& c = *oArrComp[i];
  double minX = std::min({c.X1, c.X2, c.X3, c.X4}), maxX = std::max({c.X1, c.X2, c.X3, c.X4});
  double minY = std::min({c.Y1, c.Y2, c.Y3, c.Y4}), maxY = std::max({c.Y1, c.Y2, c.Y3, c.Y4});
  if (maxX - minX == 0 && maxY - minY == 0) {
    // Corners that coincide give no size to fit: show 1 mm around them instead.
    minX -= 0.5, maxX += 0.5, minY -= 0.5, maxY += 0.5;
  }
  const double Wd = maxX - minX, Ht = maxY - minY;
  const double SW = picComp0.ScaleWidth(), SH = picComp0.ScaleHeight();
  const double s = Wd > Ht ? Wd / SW : Ht / SH;
  const float scale = static_cast<float>(s / 0.9);
  if (!std::isfinite(scale) || scale <= 0) return;  // a preview without size
  const float X0 = static_cast<float>((SW - Wd / scale) * 0.5 - minX / scale);
  const float Y0 = static_cast<float>((SH - Ht / scale) * 0.5 - minY / scale);

  IEventPump& events = *Platform().events;
  const bool busy = !events.IsHourglass();
  if (busy) {
    events.SetHourglass(true);
    events.ProcessEvents();
    events.LockWindowUpdate(libraryWindow);
  }
  picComp0.Clear();
  picComp1.Clear();
  picComp0.SetVisible(bTop);
  picComp1.SetVisible(!bTop);
  const bool silk = view.options.ElemVisible[bTop ? 13 : 14];
  BoardPainter(view).DrawCompsOrPads(oArrComp, scale, bTop ? picComp0 : picComp1, X0, Y0, silk, i);
  if (busy) {
    events.SetHourglass(false);
    events.LockWindowUpdate(nullptr);
  }
}
