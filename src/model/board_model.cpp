#include "model/board_model.h"

#include "shell/load_state.h"
#include "shell/sinks.h"

void BoardModel::reset() { *this = BoardModel(); }

BoardModel& Board() {
  static BoardModel model;
  return model;
}

void ClearBoardModel() {
  BoardModel& b = Board();
  for (HoleTable* table : {&b.PinHoles, &b.PinHolesChecked, &b.ViaHoles, &b.ViaHolesChecked,
                           &b.MountHoles, &b.MountHolesChecked}) {
    table->clear();
  }
  for (EntityArray* items : {&b.BoardLAC, &b.WiresTop, &b.WiresBot, &b.SilkTop, &b.SilkBot}) {
    items->clear();
  }
  for (ComponentArray* items :
       {&b.CompsTop, &b.CompsBot, &b.CPadsTop, &b.CPadsBot, &b.VPadsTop, &b.VPadsBot}) {
    items->clear();
  }
  for (PolygonArray* items :
       {&b.PoursTop, &b.PoursBot, &b.PolysTop, &b.PolysBot, &b.MasksTop, &b.MasksBot}) {
    items->clear();
  }
  for (QString& layer : Load().ADBoardLayer) layer.clear();
  b.PadCount = 0;
  b.HoleCount = 0;
  b.BoardMinX = 0;
  b.BoardMinY = 0;
  b.BoardMaxX = 0;
  b.BoardMaxY = 0;
}

int UBoundComps(const ComponentArray& items) { return static_cast<int>(items.size()) - 1; }
int UBoundPolys(const PolygonArray& items) { return static_cast<int>(items.size()) - 1; }
int UBoundEntities(const EntityArray& items) { return static_cast<int>(items.size()) - 1; }
int UBoundTableRows(const HoleTable& table) { return static_cast<int>(table.size()) - 1; }

bool IsOdd(int n) { return n % 2 != 0; }
bool IsEven(int n) { return n % 2 == 0; }

void ShowLoadProgress(StatusSink* panel, const QString& text, int n, int m, const QString& suffix) {
  if (!panel) return;
  QString counter;
  if (n > 0) counter = " " + QString::number(n);
  if (m > 0) {
    counter =
        n > 0 ? "  " + QString::number(n) + "/" + QString::number(m) : "  " + QString::number(m);
  }
  panel->SetText(text + counter + (suffix.isEmpty() ? QString() : " " + suffix));
}
