#pragma once
// The board drawing: the whole board model into the main window's two pictures, one component
// into the library window's previews, and the highlight fills of the branch selected in the
// element tree.
//
// The view transform: k is millimetres per twip; a model point (x, y) lands at
// px = X0 + x / k, py = Hp - y / k - Y0 on a picture of inner height Hp. On the bottom picture
// (Index 1) the point is then mirrored: top to bottom (py = Hp - py) in layout "4", left to right
// (px = Wp - px) in the others, and arc angles are mirrored (ReverseAngle in layout "4",
// MirrorAngle otherwise) and exchanged.

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "model/board_model.h"
#include "ui/view/drawing_view.h"

// The layers of the board drawing in the order they are drawn, each into the top picture, the
// bottom one or both (the holes).
enum BoardStep {
  kOutlineTop,
  kOutlineBottom,
  kPinHoles,
  kViaHoles,
  kMountHoles,
  kCPadsTop,
  kCPadsBot,
  kVPadsTop,
  kVPadsBot,
  kWiresTop,
  kWiresBot,
  kPoursTop,
  kPoursBot,
  kPolysTop,
  kPolysBot,
  kMasksTop,
  kMasksBot,
  kSilkTop,
  kSilkBot,
  kCompsTop,
  kCompsBot,
  kBoardSteps
};

// What the last whole drawing of a window's pictures leaves for the next: each picture as it
// stood before its components were drawn and as it stood at the end, while no highlighted item
// had been drawn into it; what the drawing read (view, pictures, the board's arrays); and, per
// layer, the tree nodes of its elements. A change of the highlight alone then puts a picture
// back and draws only the layers from the first the highlight reaches: the result is what a
// whole drawing gives, pixel for pixel. Every whole drawing forgets the pictures first (it is
// called after every change of the board and the view); the nodes are found again when the
// tree or the board's arrays have changed.
class KeptBoard {
 public:
  KeptBoard();
  ~KeptBoard();
  // Lives as long as this: what is queued for the view it belongs to goes with it.
  QObject* Life() { return &life_; }

 private:
  friend class BoardPainter;
  struct Inputs;
  struct StepNodes {
    std::shared_ptr<const IViewTree::NodeSet> nodes;     // the layer's elements
    std::shared_ptr<const IViewTree::NodeSet> patterns;  // components' silkscreen patterns
    std::vector<size_t> ids;                             // the items' ItemIds hashed, sorted
    QStringList groups;                                  // the texts of the items' groups
    std::vector<QString> holeKeys;                       // holes: the keys the nodes are of
    bool found = false;
  };
  void Forget();

  QObject life_;
  std::unique_ptr<Inputs> inputs_;  // none: nothing kept
  float k_ = 0, X0_ = 0, Y0_ = 0;
  std::array<std::shared_ptr<const IDrawingSurface::Kept>, 2> beforeComps_, final_;
  // The arrays the nodes were found for, and the nodes.
  std::vector<std::pair<const void*, size_t>> indexed_;
  std::array<StepNodes, kBoardSteps> steps_;
};

class BoardPainter {
 public:
  // Resolves the highlighted node once; the view must outlive the painter.
  explicit BoardPainter(const DrawingView& view);

  // Redraws both pictures from scratch and stores BoardWidth ... BoardCenterY into the board.
  // Reports its errors as "DrawPCB:" and the description; a board whose extents are all zero
  // ends silently before anything is cleared. What it draws is kept in the view's KeptBoard.
  void DrawPCB(BoardModel& board);
  // The same after a change of the highlighted node alone, from what the view's KeptBoard
  // holds; false (nothing drawn) when that does not stand for the view and board as they are.
  bool DrawHighlight(BoardModel& board);
  // Finds the tree nodes of every layer's elements for the redraws of the highlight to come,
  // where the view's KeptBoard keeps a drawing and has not found them for this tree and board.
  void FindNodesAhead(const BoardModel& board);

  // Draws components or pads into one picture: every item (j = -1; unchecked ones only when
  // highlighted) or the one item j (drawn even when unchecked, never highlighted).
  void DrawCompsOrPads(const ComponentArray& items, float k, IDrawingSurface& pic, float X0,
                       float Y0, bool bDrawSilk, int j);
  // Draws lines, arcs and circles (never texts) into one picture. A non-empty caption turns the
  // highlight test on. Items that fail are skipped.
  void DrawEntities(const EntityArray& entities, float k, int color, IDrawingSurface& pic,
                    const QString& caption, float X0, float Y0);
  // Draws one table of checked holes into both pictures, each hole by its side.
  void DrawHoles(const HoleTable& table, float k, int color, float X0, float Y0);
  // Draws an outline straight into the top and/or the bottom picture, without check marks or
  // highlight. Reports its errors as "DrawBoardLineAndArcs:".
  void DrawBoardLineAndArcs(const EntityArray& oLinArc, float k, int nColor, bool bTop, bool bBot,
                            float OffsetX, float OffsetY);

  // Highlight fills, 15 twips apart, in the highlight colour (the given colour when the
  // highlight colour is negative). Coordinates are twips of the picture, except for DrawSlot and
  // HighlightCircleEntity, which transform model coordinates themselves.
  void DrawSlot(IDrawingSurface& pic, const EntityArray& slot, int color, double Hp, double Wp,
                float k, float X0, float Y0, bool bLine, bool bArc, bool bCircle);
  // The same on an outline measured without making it (clsEntity::SlotShapeLAC).
  void DrawSlot(IDrawingSurface& pic, const SlotShape& slot, int color, double Hp, double Wp,
                float k, float X0, float Y0, bool bLine, bool bArc, bool bCircle);
  void HighlightCircleEntity(IDrawingSurface& pic, const clsEntity& entity, int color, float k,
                             float X0, float Y0);
  // HighlightCircleEntity of a circle with that centre and radius.
  void HighlightCircle(IDrawingSurface& pic, double xc, double yc, double rc, int color, float k,
                       float X0, float Y0);
  void FillCircle(IDrawingSurface& pic, int color, float x, float y, float r);
  void FillArc(IDrawingSurface& pic, int color, float x, float y, float rInner, float rOuter,
               double start, double end);
  void HatchRect(IDrawingSurface& pic, int color, bool bBox, float X1, float Y1, float X2, float Y2,
                 float X3, float Y3, float X4, float Y4);

 private:
  struct Transform;
  // The view transform of a whole drawing: millimetres per twip and the offsets.
  struct Frame {
    float k, X0, Y0;
  };
  // Stores BoardWidth ... BoardCenterY and fits the board into the top picture.
  Frame FitBoard(BoardModel& b) const;
  std::unique_ptr<KeptBoard::Inputs> InputsOf(const BoardModel& b) const;
  // Draws the layers from `from` on into the pictures of the mask (1 top, 2 bottom), keeping
  // the pictures in the view's KeptBoard where no highlight has been drawn into them.
  void DrawSteps(BoardModel& b, const Frame& f, int from, unsigned pictures);
  void DrawStep(BoardModel& b, int step, const Frame& f);
  // The first layer of each picture that the highlight reaches (kBoardSteps: none).
  std::array<int, 2> FirstHighlighted(const BoardModel& b);
  // Whether the highlight reaches an element of the layer (true when it may).
  bool MayHighlight(const BoardModel& b, int step);
  const KeptBoard::StepNodes& NodesOf(const BoardModel& b, int step);
  // The nodes found hold for the board's arrays as kept (they are forgotten when those change).
  void MatchArrays();
  void MarkHighlighted(const IDrawingSurface& pic);
  void Report(const QString& procedure, const std::exception& e);

  void HighlightCircle(IDrawingSurface& pic, const Transform& t, double xc, double yc, double rc,
                       int color);
  void DrawStrip(IDrawingSurface& pic, const Transform& t, const SlotStrip& strip, int color);
  bool IsHighlightedEntity(const clsEntity& e) const;
  bool IsHighlightedItem(const clsComponentPCB& item) const;
  int FillColor(int color) const;
  bool FlipsVertically() const;
  void MirrorArc(double& start, double& end) const;

  // The key of a pad's or component's node under its group (the group's text, a blank and the
  // ItemId), the item's own key when it holds that text.
  QString ItemNodeKey(const clsComponentPCB& item, const QString& group) const;
  // The selected node's key with the group's text taken out, as a leaf item compares it.
  const QString& SelectedKeyWithout(const QString& group) const;
  bool WithKey(const clsComponentPCB& item) const;

  const DrawingView& view_;
  const BoardViewOptions& options_;
  // The highlighted node; its path is empty when nothing is highlighted.
  QString selectedPath_;
  bool selectedHasChildren_ = false;
  // SelectedKeyWithout per group text (a handful of groups a redraw).
  mutable std::vector<std::pair<QString, QString>> keyWithout_;
  // The designator patterns of the keyed prefixes, two per prefix, made once.
  QStringList keyPatterns_;
  // The pictures the holes go into (1 top, 2 bottom).
  unsigned pictures_ = 3;
  // A highlighted item was drawn into the picture; an error was reported.
  std::array<bool, 2> highlighted_{};
  bool failed_ = false;
};

// The whole board into the view's pictures (frmMain.DrawPCB); nothing while the main window
// is loading.
void DrawPCB(const DrawingView& view, BoardModel& board);
// The board with another node highlighted and nothing else changed since the last drawing:
// from what the view keeps where it stands for the view and the board, else whole.
void DrawHighlight(const DrawingView& view, BoardModel& board);

// One component, enlarged to 90 % of the preview, into the top preview (bTop) or the bottom
// one, the other preview cleared and hidden. The library window's redraw is frozen meanwhile.
// A component whose corners coincide is shown at 1 mm for 90 % of the preview.
void DrawComp(const DrawingView& view, const ComponentArray& oArrComp, int i, bool bTop,
              IDrawingSurface& picComp0, IDrawingSurface& picComp1, QObject* libraryWindow);

// Reorders four points in place: P1 the one with the smallest X, P2 the largest Y, P3 the
// corner opposite P1 for an axis-parallel rectangle, P4 the smallest Y (ties as the hatching
// relies on them).
void RectExtrimity(float& X1, float& Y1, float& X2, float& Y2, float& X3, float& Y3, float& X4,
                   float& Y4);
