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
#include <utility>
#include <vector>

#include "model/board_model.h"
#include "ui/view/drawing_view.h"

class BoardPainter {
 public:
  // Resolves the highlighted node once; the view must outlive the painter.
  explicit BoardPainter(const DrawingView& view);

  // Redraws both pictures from scratch and stores BoardWidth ... BoardCenterY into the board.
  // Reports its errors as "DrawPCB:" and the description; a board whose extents are all zero
  // ends silently before anything is cleared.
  void DrawPCB(BoardModel& board);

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
};

// The whole board into the view's pictures (frmMain.DrawPCB); nothing while the main window
// is loading.
void DrawPCB(const DrawingView& view, BoardModel& board);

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
