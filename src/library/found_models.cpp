#include "library/found_models.h"

#include <QHash>

#include "library/model_search.h"
#include "model/board_model.h"
#include "model/line_files.h"

namespace {

ComponentPtr ComponentOfRow(const ComponentListRows& rows, int row, BoardModel& board) {
  bool ok = false;
  const int index = rows.Tag(row).toInt(&ok);
  const QString side = rows.Cell(row, ComponentListColumn::Side);
  const ComponentArray* comps = side == QStringLiteral("Top")      ? &board.CompsTop
                                : side == QStringLiteral("Bottom") ? &board.CompsBot
                                                                   : nullptr;
  if (!ok || !comps || index < 0 || index >= static_cast<int>(comps->size())) return nullptr;
  return (*comps)[static_cast<size_t>(index)];
}

}  // namespace

void UpdateFoundModels(ComponentListRows& rows) {
  UpdateFoundModels(rows, Board(), ProgramLibraryRules());
}

void UpdateFoundModels(ComponentListRows& rows, BoardModel& board, const LibraryRules& rules) {
  // One search per distinct key, however many keys the list has.
  QHash<QString, QString> found;
  const int count = rows.RowCount();
  for (int row = 0; row < count; ++row) {
    const ComponentPtr comp = ComponentOfRow(rows, row, board);
    const QString modelName = comp ? comp->ModelName : QString();
    const QString type = rows.Cell(row, ComponentListColumn::Type);
    const QString graphic = rows.Cell(row, ComponentListColumn::GraphicName);
    const QString number = rows.Cell(row, ComponentListColumn::PartNumber);
    // Separated, so that "AB" + "C" and "A" + "BC" are two keys.
    const QChar sep(0);
    const QString key = modelName + sep + type + sep + graphic + sep + number;
    auto it = found.constFind(key);
    if (it == found.constEnd()) {
      const QString path = FindComponentModelFile(rules, modelName, type, graphic, number);
      it = found.insert(key, path.isEmpty() ? QString() : FileNameFromPath(path));
    }
    rows.SetCell(row, ComponentListColumn::ModelFile, it.value());
    if (comp) comp->SetFoundModelFileName(it.value());
  }
}
