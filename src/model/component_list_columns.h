#pragma once
// The columns of the main window's component list, one row each in their order. The list's
// header, its column count, the cells of a component's row and the editors that rewrite a cell
// all take their columns from here.

#include <QtCore/qnamespace.h>

#include <iterator>

// Column numbers of the component list.
namespace CompCol {
enum : int {
  RefDes,  // the designator; the row's check box
  Side,    // "Top" or "Bottom"
  Type,
  GraphicName,
  Height,
  HeightTotal,
  Offset,
  Area,
  Mass,
  ModelFile,
  Value,
  PartNumber,
  Naim,
  ModelID,
  Count
};
}  // namespace CompCol

struct ComponentListColumn {
  int column;
  const char* key;      // the header's key of the column (its image's key too); may be empty
  const char* caption;  // UTF-8
  Qt::Alignment align;
  bool icon;  // the header shows the key's image
  int widthTwips;
};

inline constexpr ComponentListColumn kComponentListColumns[] = {
    {CompCol::RefDes, "refdes", "БПО", Qt::AlignLeft, false, 900},
    {CompCol::Side, "", "Сторона", Qt::AlignLeft, false, 900},
    {CompCol::Type, "type", "Тип", Qt::AlignLeft, false, 1500},
    {CompCol::GraphicName, "graphic", "Graphic Name", Qt::AlignLeft, false, 1500},
    {CompCol::Height, "height", "мм", Qt::AlignHCenter, true, 750},
    {CompCol::HeightTotal, "heightmax", "мм", Qt::AlignHCenter, true, 750},
    {CompCol::Offset, "offset", "мм", Qt::AlignHCenter, true, 750},
    {CompCol::Area, "area", "мм2", Qt::AlignHCenter, true, 750},
    {CompCol::Mass, "mass", "г", Qt::AlignHCenter, true, 750},
    {CompCol::ModelFile, "model", "Модель", Qt::AlignLeft, true, 1500},
    {CompCol::Value, "value", "Value", Qt::AlignLeft, false, 1200},
    {CompCol::PartNumber, "partnumber", "Part Number", Qt::AlignLeft, false, 1500},
    {CompCol::Naim, "naim", "НАИМЕНОВАНИЕ", Qt::AlignLeft, false, 1800},
    {CompCol::ModelID, "modelID", "ID модели", Qt::AlignLeft, false, 1500},
};

namespace CompCol {
constexpr bool RowsFollowTheColumns() {
  if (std::size(kComponentListColumns) != Count) return false;
  for (int c = 0; c < Count; ++c)
    if (kComponentListColumns[c].column != c) return false;
  return true;
}
static_assert(RowsFollowTheColumns(), "one row per column, in the columns' order");
}  // namespace CompCol
