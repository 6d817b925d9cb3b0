// The board assembly compared with the board: the positions and turns of its components read
// back into the board model's moves, or the components moved to their board places.

#include <exception>
#include <vector>

#include "mcad/automation_calls.h"
#include "mcad/component_placement.h"
#include "mcad/mcad_names.h"
#include "mcad/occurrence_match.h"
#include "mcad/solidworks/sw_interface_of.h"
#include "mcad/solidworks/sw_link.h"
#include "model/board_model.h"
#include "shell/angles.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/show_status.h"
#include "shell/vb.h"

namespace {

// Whether a board component bears the designator exactly, or the one the reference names with
// its side text: designators without a capital Latin letter before a digit ("100nF") name
// components too.
bool NamesBoardComponent(const BoardModel& board, const QString& reference) {
  if (reference.isEmpty()) return false;
  const QString named = DesignatorOfReference(reference);
  for (const ComponentArray* side : {&board.CompsTop, &board.CompsBot})
    for (const ComponentPtr& c : *side)
      if (c && (c->RefDes == reference || c->RefDes == named)) return true;
  return false;
}

bool SameTransform(const QVector<double>& v, const std::array<double, 16>& w) {
  if (v.size() != 16) return false;
  for (int k = 0; k < 16; ++k)
    if (Round(v[k], 6) != Round(w[size_t(k)], 6)) return false;
  return true;
}

}  // namespace

void cls_SW::ReadBackTransform(const LoadState& src, const QVector<double>& t, double side,
                               double& x_mm, double& y_mm, double& angle) {
  x_mm = t.value(9) * 1000;
  y_mm = t.value(10) * 1000;
  double c = Round(t.value(0), 6);
  const double s = Round(t.value(1), 6);
  // A P-CAD, IDF or CAM board turns a bottom model over about its Y axis, which mirrors the
  // cosine; an Altium or Expedition board turns it about its X axis, which keeps it.
  if (side < 0 && (src.SourcePCAD || src.SourceIDF || src.SourceCAM)) c = -c;
  angle = RotationOfModelTurn(src, LineAngle(c, s, 0, 0), side);
}

int cls_SW::OccurrencesQueryOrModify(const OccurrencesArgs& a) {
  const LinkContext::Scope scope(Ctx, a.context);
  return OccurrencesQueryOrModify(a.bModify, a.pbAll, a.lblStatus1, a.lblStatus2, a.pnStatus);
}

int cls_SW::OccurrencesQueryOrModify(bool bModify, ProgressBarSink* pbAll, StatusLabel* lblStatus1,
                                     StatusLabel* lblStatus2, StatusSink* pnStatus) {
  BoardModel& board = Ctx().board;
  // A board component missing from the assembly must not carry a move of an earlier read-back
  // into the write-back.
  if (!bModify)
    for (ComponentArray* comps : {&board.CompsTop, &board.CompsBot})
      for (auto& c : *comps)
        if (c) c->ModelDisplacement = false;
  int count = 0;
  if (!IsSWOpen(pnStatus, false)) return 0;
  AsmDoc = nullptr;
  IgnoreError([&] {
    ISwModelDoc* active = Sw().ActiveDoc();
    if (active && active->GetType() == SwDocType::Assembly) AsmDoc = active;
  });
  if (!AsmDoc) {
    MsgExclamation(QStringLiteral("Сборка не доступна"));
    return 0;
  }
  QVector<ISwComponent*> list;
  IgnoreError([&] { list = InterfaceOf<ISwAssemblyDoc>(AsmDoc).GetComponents(true); });
  bool boardFound = false;
  for (ISwComponent* c : list)
    if (IsBoardDocName(GetComponentReference(c), Ctx().load.EcadFileName)) {
      boardFound = true;
      break;
    }
  if (!boardFound) {
    MsgExclamation(QStringLiteral("Внести изменения можно только в сборку, созданную по файлу ") +
                   Ctx().load.EcadFileName);
    return 0;
  }
  const double T = Ctx().Thickness(3, Elem::Board);
  const bool onPads = Ctx().settings.ComponentsPlaceOn == QLatin1String("1");
  const double padLiftTop = onPads ? Ctx().Thickness(3, Elem::PadsTop) : 0;
  const double padLiftBot = onPads ? Ctx().Thickness(3, Elem::PadsBot) : 0;
  ISwMathUtility* math = nullptr;
  IgnoreError([&] { math = InterfaceOf<ISwApplicationMore>(&Sw()).GetMathUtility(); });
  if (pbAll) {
    pbAll->SetMaximum(int(list.size()));
    pbAll->SetValue(0);
  }
  ShowStatus(lblStatus1, QStringLiteral("Считывание расположения компонентов сборки"));

  // Each component's placement values (16, metres), read once, when first asked for; empty when
  // SolidWorks gives none.
  QVector<QVector<double>> values(list.size());
  std::vector<bool> read(size_t(list.size()), false);
  const auto placement = [&](int k) -> const QVector<double>& {
    if (!read[size_t(k)]) {
      read[size_t(k)] = true;
      IgnoreError([&] {
        if (ISwMathTransform* t = InterfaceOf<ISwComponentPlacement>(list[k]).Transform2())
          values[k] = t->ArrayData();
      });
    }
    return values[k];
  };
  // The placement of a board component's place.
  const auto target = [&](const clsComponentPCB& comp, double side) {
    double lift = comp.Offset * 0.001;
    if (lift == 0) lift = side > 0 ? padLiftTop : padLiftBot;
    const double z = side > 0 ? T + lift : -lift;
    return ComponentTransform(Ctx().load, comp.Pad1X * 0.001, comp.Pad1Y * 0.001, z,
                              comp.RotationAng, side);
  };
  // Every component's designator first: namesakes (several board components of one designator)
  // are told apart by where their components stand, so that none is compared with another's
  // place. A component whose reference SolidWorks did not give is known by its name only where
  // that names a board component; any other may be one of the board's and is said at the end.
  QStringList designators, unreferenced;
  const QString& ecadFile = Ctx().load.EcadFileName;
  for (int k = 0; k < list.size(); ++k) {
    bool referenced = false;
    const QString r = GetComponentReference(list[k], &referenced);
    if (!referenced && !NamesBoardComponent(board, r)) {
      unreferenced << (r.isEmpty() ? UnreadComponentName(k + 1) : r);
      designators << QString();
      continue;
    }
    const bool named = IsComponentOccurrenceName(r, ecadFile) ||
                       (!IsBoardDocName(r, ecadFile) && NamesBoardComponent(board, r));
    designators << (named ? r : QString());
  }
  const OccurrenceMatches matches =
      MatchOccurrences(board, true, designators, [&](int k, const SideComponent& s) {
        const QVector<double>& v = placement(k);
        if (v.size() != 16) return false;
        if (bModify) return SameTransform(v, target(*s.comp, s.sign));
        double x = 0, y = 0, angle = 0;
        ReadBackTransform(Ctx().load, v, s.sign, x, y, angle);
        return StandsAtBoardPlace(*s.comp, x, y, angle);
      });
  ReportUntoldNamesakes(matches.untold);

  // The components of the board whose place SolidWorks did not give: neither compared nor
  // moved, and said at the end; so are those SolidWorks did not move.
  QStringList unread = unreferenced, notMoved;
  for (int k = 0; k < list.size(); ++k) {
    if (pbAll) pbAll->SetValue(std::min(pbAll->Value() + 1, pbAll->Maximum()));
    const QString& r = designators[k];
    if (r.isEmpty()) {
      ShowStatus(lblStatus2, QStringLiteral("Поиск..."));
      continue;
    }
    ShowStatus(lblStatus2, r);
    const SideComponent found = matches.of[size_t(k)];
    if ((found.comp || NamesBoardComponent(board, r)) && placement(k).size() != 16) unread << r;
    if (found.comp && placement(k).size() == 16) {
      const QVector<double>& v = placement(k);
      clsComponentPCB& comp = *found.comp;
      if (bModify) {
        const std::array<double, 16> w = target(comp, found.sign);
        if (!SameTransform(v, w)) {
          ShowStatus(lblStatus2, r + " " + QStringLiteral("перемещение..."));
          if (MoveComponent(list[k], math, w))
            ++count;
          else
            notMoved << r;
        }
      } else {
        double x = 0, y = 0, angle = 0;
        ReadBackTransform(Ctx().load, v, found.sign, x, y, angle);
        count += DetectMovedComponent(comp, x, y, angle, lblStatus2);
      }
    }
    // One stop poll per assembly component.
    if (Ctx().IsStopProcess()) break;
  }
  ReportUnreadPlaces(unread);
  ReportNotMoved(notMoved);
  return count;
}

bool cls_SW::MoveComponent(ISwComponent* component, ISwMathUtility* math,
                           const std::array<double, 16>& w) {
  ISwComponentPlacement& placement = InterfaceOf<ISwComponentPlacement>(component);
  bool taken = false;
  IgnoreError([&] {
    ISwMathTransform* t = Must(math).CreateTransform(QVector<double>(w.cbegin(), w.cend()));
    if (t) taken = placement.SetTransform2(t);
  });
  if (!taken) return false;
  IgnoreError([&] { InterfaceOf<ISwModelDocConfigurations>(AsmDoc).EditRebuild3(); });
  // A transform SolidWorks took may still not hold (the rebuild puts a mated component back):
  // where the component's place can be read again, it is moved only when it stands there, so
  // the count never reports what did not happen.
  QVector<double> now;
  IgnoreError([&] {
    if (ISwMathTransform* t = placement.Transform2()) now = t->ArrayData();
  });
  return now.size() != 16 || SameTransform(now, w);
}
