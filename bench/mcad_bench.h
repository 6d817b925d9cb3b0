#pragma once
// Pieces the MCAD link benchmarks share: the clock, a status label that keeps its text, every
// hole checked as after a load of the whole tree, and the board assembly's board, components,
// making, read-back and move-back.

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <cstdio>

#include "generated_board_load.h"
#include "mcad/mcad_link.h"
#include "model/board_model.h"
#include "shell/element_layers.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/sinks.h"

// Seconds since the timer was started.
inline double Elapsed(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

// A label that keeps only the last text, as the progress window's does.
class LastTextLabel : public StatusLabel {
 public:
  void SetText(const QString& t) override { text = t; }
  QString Text() const override { return text; }
  void SetBold(bool) override {}
  bool Bold() const override { return false; }
  void SetForeColor(int) override {}
  int ForeColor() const override { return 0; }
  QString WindowCaption() const override { return QString(); }
  QString text;
};

// Every pin, via and mounting hole checked.
inline void CheckEveryHole(BoardModel& b) {
  b.PinHolesChecked = b.PinHoles;
  b.ViaHolesChecked = b.ViaHoles;
  b.MountHolesChecked = b.MountHoles;
}

// The generated board read for a board assembly, with the components of both sides chosen.
inline bool LoadAssemblyBoard(const QString& folder, int argc, char** argv) {
  if (!LoadGeneratedAltiumBoard(folder, AltiumBoardParamsFrom(argc, argv))) return false;
  Load().EcadFileName = QStringLiteral("bench.PcbDoc");
  Load().ElemChecked[15] = Load().ElemChecked[16] = true;
  return true;
}

// The component types of both sides, each once in the order first met; `components` gets the
// number of components.
inline QStringList ComponentTypes(const BoardModel& b, int& components) {
  QStringList types;
  components = 0;
  for (const ComponentArray* side : {&b.CompsTop, &b.CompsBot})
    for (const ComponentPtr& c : *side)
      if (c) {
        ++components;
        if (!types.contains(c->CompType)) types << c->CompType;
      }
  return types;
}

// The generated board read for a board part with every hole checked (a tenth of the other
// benchmarks' board unless the arguments name one), the element tables filled, the thicknesses
// not set taken from the built-in ones and the pin and via holes plated 0.025 mm thick. False
// when the board file could not be written.
inline bool LoadBoardPartBoard(const QString& folder, int argc, char** argv) {
  const AltiumBoardParams params = argc > 1 ? AltiumBoardParamsFrom(argc, argv)
                                            : AltiumBoardParams{200, 2000, 1000, 15000, 2, 800};
  if (!LoadGeneratedAltiumBoard(folder, params)) return false;
  CheckEveryHole(Board());
  FillingArrays();
  auto& mm = Elements().ElemThickness[1];
  for (int i = 0; i < kElementCount; ++i)
    if (mm[size_t(i)].isEmpty()) mm[size_t(i)] = Elements().ElemThicknessBuiltIn[size_t(i)];
  mm[Elem::PinHoles] = mm[Elem::ViaHoles] = QStringLiteral("0.025");
  FillLayerBodyNames();
  return true;
}

// The board assembly made by the link with a 1.5 mm board; gives the seconds it took.
template <typename Link>
double MakeAssembly(Link& link) {
  AssemblyArgs a;
  a.dPlateThick_mm = 1.5;
  QElapsedTimer t;
  t.start();
  link.CreateUpdateAssembly(a);
  return Elapsed(t);
}

// The assembly's placed components read back against the board, then moved back to it; prints
// both times and counts. `placed` names what the assembly holds ("instances", "components").
template <typename Link>
void ReadBackAndMoveBack(Link& link, const char* placed) {
  QElapsedTimer t;
  OccurrencesArgs read;
  t.start();
  const int moved = link.OccurrencesQueryOrModify(read);
  const double readSeconds = Elapsed(t);
  std::printf("read back: %.3f s, %d found moved\n", readSeconds, moved);
  OccurrencesArgs modify;
  modify.bModify = true;
  t.restart();
  const int put = link.OccurrencesQueryOrModify(modify);
  const double moveSeconds = Elapsed(t);
  std::printf("moved back: %.3f s, %d %s moved\n", moveSeconds, put, placed);
}
