#pragma once
// The main window's board load: the steps from emptying the last board to drawing the new one,
// in their order. The core decides what is emptied, which thickness values are filled in, when
// the load ends and what the status bar and the statistics say; the window only empties, fills
// and shows its controls when asked (BoardLoadWindow).

#include <QString>
#include <array>

#include "shell/elements.h"

struct BoardModel;
class BoardStatisticsSink;
class IEventPump;
class QObject;
class StatusSink;
struct LoadState;

// What the board load reaches outside the model: the settings store, the reader of the chosen
// source, the stop flag and the main window's controls. The main window implements it; tests
// pass a recorder.
class BoardLoadWindow {
 public:
  virtual ~BoardLoadWindow() = default;
  // Reads the settings store into the program's settings; returns the default thickness (mm) of
  // every element layer as the settings give it.
  virtual std::array<QString, kElementCount> ReadSettings() = 0;
  // Forgets the last board's nodes: the element tree, the model tree's pictures, the clicked
  // node and the component node.
  virtual void ClearTrees() = 0;
  // Shows the board density and the board thickness (texts laid out as "0.000").
  virtual void ShowThickness(const QString& density, const QString& plateThick) = 0;
  // Runs the reader of the chosen source on the emptied model; false when nothing was read.
  virtual bool ReadBoard() = 0;
  // Fills the element tree, the component list and the loaded-elements frame hidden meanwhile,
  // and counts the checked elements.
  virtual void FillTree() = 0;
  // Whether the user asked the load to stop.
  virtual bool StopAsked() = 0;
  // Shows the component list and the loaded-elements frame again and draws the board.
  virtual void DrawBoard() = 0;
};

// What one board load works on. The references are the program's state in the main window and
// values of the test's own in tests.
struct BoardLoad {
  BoardModel& board;
  // The chosen source's values: the board density (the Altium outline-layer names the reader
  // takes stay as the load dialog chose them).
  LoadState& load;
  // The element thickness table (ElemThickness).
  ThicknessTable& thickness;
  // The model library's folder of the last board's components, forgotten with the board.
  QString& componentsFolder;
  StatusSink& status;
  BoardStatisticsSink& statistics;
  IEventPump& events;
  // The window whose drawing is held while the board is drawn.
  QObject* window = nullptr;
  // The busy cursor shows already (the refresh command set it): the load leaves it as it is.
  bool hourglassShown = false;
};

// Runs the board load's steps; true when the board was read, its tree filled and drawn. False
// when no reader ran or the user stopped the load while the tree was filled: what was read stays
// in the model and the window is not drawn.
bool RunBoardLoad(BoardLoad& job, BoardLoadWindow& window);
