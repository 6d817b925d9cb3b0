#pragma once
// The runs of equal holes the three links cut or plate as one feature each: the holes of a table
// sorted by diameter and taken a run of one diameter at a time, the feature name the holes of a
// run are numbered under, the drawing of a run hole by hole, and the plating of the board's hole
// classes in turn. Each link supplies its own calls: what a run becomes, how a hole is drawn.

#include <QString>
#include <functional>

#include "mcad/holes_per_element.h"
#include "shell/sinks.h"

// One run of equal holes (NextHoleGroup): its rows, half their diameter (mm), its upper index and
// its caption ("12 вывод. отв. диам. 0.8 мм").
struct HoleGroup {
  HoleTable rows;
  double radius = 0;
  int last = 0;
  QString caption;
};

// The runs of one hole table, smallest diameter first. A run holds at most groupLast + 1 holes,
// through holes only, or blind holes only with blind.
class HoleGroups {
 public:
  HoleGroups(const HoleTable& holes, int groupLast, bool blind);
  // The next run; false when no hole is left.
  bool Next(HoleGroup& group);
  // The feature name of a run of last + 1 holes: the name and the numbers of its holes, counted
  // on from the run before while the key (a link's text of the diameter) stays the same.
  QString Numbered(const QString& name, const QString& key, int last);

 private:
  HoleTable table_;
  int groupLast_;
  bool blind_;
  QString lastKey_;
  int counter_ = 0;
};

// The status while hole i (from 0) of a run of count holes is drawn.
QString HoleDrawingStatus(const QString& name, int i, int count);

// Draws the holes of a run in order, each after its status text. draw(row, i) returns false to
// end the run there (a stop); the result is false when it did.
bool DrawHoleGroup(const HoleTable& rows, const QString& name, StatusLabel* label,
                   const std::function<bool(const HoleRow& row, int i)>& draw);

// The caption of a plated run of holes of the radius (mm): where the plating (mm) is as thick as
// the radius it fills the holes ("Заливка " and the caption, inner 0), else the plating text and
// the caption, with inner the radius left open.
QString PlatedCaption(const QString& caption, const QString& plating, double radius,
                      double thickness, double& inner);

// The pin, via and mounting holes of the context's board plated in turn (PlatingClasses): each
// class whose plating is thicker than 0 in the context's table shows its status and is plated by
// plate(class, thickness in mm). A stop (the context's poll) after a class gives false at once;
// else the status is cleared and the result is true.
bool PlateHoleClasses(const ExportContext& context, StatusLabel* label,
                      const std::function<void(const PlatingClass& k, double thickness_mm)>& plate);
