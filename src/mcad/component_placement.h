#pragma once
// Where the MCAD links put a component's library model in the board assembly, how they turn
// it and name its occurrence; how a position read back from the assembly is told from the
// board's; and the outline of a simple component body when no model is inserted.
//
// Board values are millimetres and radians; the links work in their own length unit, which is
// the board's millimetres times the link's factor (SolidWorks metres, Inventor centimetres,
// CATIA millimetres).

#include <QString>
#include <array>

#include "mcad/export_context.h"
#include "model/component_pcb.h"
#include "shell/load_state.h"
#include "shell/settings.h"
#include "shell/sinks.h"

// Length factor and file extensions of one link.
struct McadLinkUnits {
  double factor = 1;  // millimetres to the link's length unit
  QString asmExt;     // ".sldasm", ".iam", ".CATProduct"
  QString partExt;    // ".sldprt", ".ipt", ".CATPart"
  QString drawExt;    // mounting-view drawings: ".slddrw", ".idw"; CATIA does not group
};
// The units of MCAD index 0 Autodesk Inventor, 1 CATIA, 2 SolidWorks; factor 1 and no
// extensions for any other index.
McadLinkUnits LinkUnits(int mcadIndex);

// The model file of a checked component with the link's extensions, or "". Fills the
// designator, the position and offset (board values times the link's factor), the rotation
// (radians) and, when a model is found, the occurrence name (ModelDisplayName by the settings;
// with OccurenceName "3" it holds the part number stored in the model, asked of the link of the
// chosen system only). An unchecked component returns "" and touches nothing; a label shows
// "Поиск..." first. A failure (a link that cannot read the part number) is reported as
// "ComponentModelPath:" and the path found so far is returned.
QString ComponentModelPath(const SettingsMirror& settings, const clsComponentPCB& comp,
                           const QString& layerWord, QString& refDes, double& x, double& y,
                           double& rotation, double& offset, const McadLinkUnits& units,
                           QString& occurrenceName, StatusLabel* label);

// Where a link puts a model: its origin and the directions its three axes take in the
// assembly. Lengths in the link's unit.
struct ComponentPlacement {
  double X = 0, Y = 0, Z = 0;
  double Offset = 0;  // after the pad-thickness rule
  std::array<double, 3> AxisX{}, AxisY{}, AxisZ{};
};

// The one placement rule of the three links, from ComponentModelPath's outputs (x, y, offset
// already in the link's unit, the rotation in radians). A zero offset becomes the thickness of
// the component pads of the component's side (the context's table) when ComponentsPlaceOn is
// not "0". A top component stands at Z = board thickness + offset. The bottom rows of the axis
// table depend on the board's source (the context's load): an Altium file or Expedition turn
// the model over about its X axis, P-CAD, IDF and CAM about its Y axis; the model is turned by
// ModelTurn of the rotation. For a bottom component Z is -offset (the board's bottom face at
// Z = 0); a link whose board lies elsewhere moves it by its own rule.
ComponentPlacement PlaceComponentModel(const ExportContext& context, double signSide, double x,
                                       double y, double rotation, double offset, double factor,
                                       double plateThick_mm);

// The turn about the board's normal that a link gives a component's model within its side's
// rule: the component's rotation, except on the bottom of an Expedition board (the source's
// SourceEPCB). Expedition counts a bottom component's rotation from below, so that the part
// stands turned the other way round as seen from the top (as its outline and pads are read); its
// model is turned by the negative rotation.
double ModelTurn(const LoadState& source, double rotation, double signSide);
// The component's rotation, in [0, 2π), of a model found turned by the angle (in [0, 2π)) within
// its side's rule: the inverse of ModelTurn.
double RotationOfModelTurn(const LoadState& source, double turn, double signSide);

// Whether a position read back from the assembly (mm, radians) is the component's board place:
// X and Y at 4 decimals (halves to even), and the turn between the board's rotation and the one
// read back at 5, both taken within one turn (a negative rotation and a whole turn are angles
// like any other).
bool StandsAtBoardPlace(const clsComponentPCB& comp, double x, double y, double rotation);

// Compares a position read back from the assembly with the board's (StandsAtBoardPlace). A
// moved component gets MoveX, MoveY, Rotate (TurnBetween the board's rotation and the one read
// back, from the unrounded angles) and ModelDisplacement, its designator and " перемещать..."
// are shown, and 1 is returned; otherwise ModelDisplacement is cleared, the moves keep their
// values and 0 is returned.
int DetectMovedComponent(clsComponentPCB& comp, double x, double y, double rotation,
                         StatusLabel* label);

// The outline of a simple component body, lengths times the factor.
struct ComponentExtrudeOutline {
  double P1x = 0, P1y = 0, P2x = 0, P2y = 0, P3x = 0, P3y = 0, P4x = 0, P4y = 0;
  double Xc = 0, Yc = 0, Radius = 0;  // a round outline
  double Rotation = 0;                // radians, board coordinates only
  bool IsRound = false;
  double HoleRadius = 0;  // a blind pad hole, else 0
};

// Mode -1: footprint coordinates (the footprint box, or the round outline's own centre); mode 0:
// board coordinates (the placed box when the component is not turned and its corners form an
// axis-parallel rectangle, else the four placed corners; the round outline's centre on the
// board). Any other mode gives only IsRound and HoleRadius.
ComponentExtrudeOutline ComponentExtrudeGeometry(clsComponentPCB& comp, int mode, double factor);
// The same as the links that pass a flag call it: true (footprint) is mode -1, false mode 0.
ComponentExtrudeOutline ComponentExtrudeGeometry(clsComponentPCB& comp, bool footprint,
                                                 double factor);
