#pragma once
// In-place sorts of hole-table rows (board_model.h), on the quicksort scheme of the model's other
// sorts: by diameter for the MCAD hole groups, by owner in designator order for the readers.
// Bounds are inclusive row indices of any size; nothing happens when low is not below high, and
// a range outside the table throws std::out_of_range.

#include "model/board_model.h"

// Rows by the number in the diameter field (either decimal sign; 0 when not a number), ascending;
// rows are exchanged whole.
void SortHolesByDiameter(HoleTable& table, int low, int high);

// Rows by the owner field in CompareRefDes order; fields 0 to 12 are exchanged, the node key of a
// checked copy stays with its place.
void SortHolesTableByKey(HoleTable& table, int low, int high);
