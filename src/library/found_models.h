#pragma once
// The model file found for each row of the main window's component list.

#include <QString>

struct BoardModel;
struct LibraryRules;

// The component list as the model refresh sees it: one row per component, its tag the index of
// the component in CompsTop or CompsBot, its cells by column (1 side "Top" or "Bottom", 2 type,
// 3 graphic name, 9 model file, 11 part number).
class ComponentListRows {
 public:
  virtual ~ComponentListRows() = default;
  virtual int RowCount() const = 0;
  virtual QString Tag(int row) const = 0;
  virtual QString Cell(int row, int column) const = 0;
  virtual void SetCell(int row, int column, const QString& text) = 0;
};

namespace ComponentListColumn {
constexpr int Side = 1;
constexpr int Type = 2;
constexpr int GraphicName = 3;
constexpr int ModelFile = 9;
constexpr int PartNumber = 11;
}  // namespace ComponentListColumn

// Writes the file name of each row's model (FindComponentModelFile; "" when none) into column 9
// and into the component's FoundModelFileName. Rows whose component has the same model name,
// type, graphic name and part number share one search. The tags index the board's components;
// the search follows the rules.
void UpdateFoundModels(ComponentListRows& rows, BoardModel& board, const LibraryRules& rules);
// The same for Board() with the program's library and settings.
void UpdateFoundModels(ComponentListRows& rows);
