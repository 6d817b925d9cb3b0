// The CATIA link's read-back and move: the instances of the board assembly compared with the
// board's components, or moved to their places.

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "mcad/automation_calls.h"
#include "mcad/body_batches.h"
#include "mcad/catia/ca_calls.h"
#include "mcad/catia/ca_link.h"
#include "mcad/component_placement.h"
#include "mcad/occurrence_match.h"
#include "model/board_model.h"
#include "shell/angles.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/show_status.h"
#include "shell/vb.h"

namespace {

// The rotation of a model placed by the axes: the direction of its X axis, seen from above on
// the top; on the bottom the inverse of the turn-over the board's source uses. The axis is taken
// as it is (LineAngle rounds to 6 decimals): rounded to 3 decimals first, every component not
// turned by a right angle would read back turned by up to 0.0007 rad.
double PlacedRotation(const LoadState& source, const CaPosition& p, double sign) {
  const double angle = LineAngle(p[0], p[1], 0, 0);
  if (sign > 0 || source.SourceAD || source.SourceEPCB)
    return RotationOfModelTurn(source, angle, sign);
  const double turned = Pi - angle;
  return turned < 0 ? turned + TwoPi : turned;
}

// The part number the link gives the board's instance.
const QString kBoardPartNumber = QStringLiteral("Плата печатная");

// An instance as the user finds it in CATIA's tree: its name, or its number in the product when
// CATIA does not give that either.
QString InstanceName(ICaProduct* product, int number) {
  QString name;
  if (product) IgnoreError([&] { name = product->Name(); });
  return name.isEmpty() ? UnreadComponentName(number) : name;
}

// One instance of the product as CATIA gives it: the product (none when CATIA gave none) and its
// description, `described` false when CATIA refused it.
struct InstanceRead {
  ICaProduct* product = nullptr;
  QString description;
  bool described = false;
};

InstanceRead ReadInstance(ICaProducts* items, int number) {
  InstanceRead r;
  IgnoreError([&] { r.product = Must(Must(items)->Item(number)); });
  if (r.product)
    IgnoreError([&] {
      r.description = r.product->DescriptionInst();
      r.described = true;
    });
  return r;
}

// An instance CATIA did not give, or whose description it refused, goes to `unread`; one given
// without a description (the board's aside) to `undescribed`.
void NoteUnreadInstance(const InstanceRead& r, const QString& refDes, int number,
                        QStringList& unread, QStringList& undescribed) {
  if (refDes.isEmpty() && (!r.product || !r.described)) {
    unread << InstanceName(r.product, number);
  } else if (r.description.isEmpty()) {
    QString partNumber;
    IgnoreError([&] { partNumber = r.product->PartNumber(); });
    if (partNumber != kBoardPartNumber) undescribed << InstanceName(r.product, number);
  }
}

// Whether CATIA filled the position it was asked for: nine numbers of three unit axes at right
// angles and an origin, all of them numbers. A call that returns without filling its array
// leaves what was there before it (the link puts no numbers there), or zeros.
bool IsFilledPosition(const CaPosition& p) {
  for (const double v : p)
    if (!std::isfinite(v)) return false;
  const auto dot = [&](int a, int b) {
    return p[size_t(a)] * p[size_t(b)] + p[size_t(a + 1)] * p[size_t(b + 1)] +
           p[size_t(a + 2)] * p[size_t(b + 2)];
  };
  constexpr double kTolerance = 1e-6;
  for (int a = 0; a < 9; a += 3)
    for (int b = a; b < 9; b += 3)
      if (std::abs(dot(a, b) - (a == b ? 1 : 0)) > kTolerance) return false;
  return true;
}

// The instance's position as CATIA gives it, by name "GetComponents"; none when the call failed
// or left the array unfilled.
std::optional<CaPosition> PositionOf(ICaMove& move) {
  CaPosition p;
  p.fill(std::numeric_limits<double>::quiet_NaN());
  move.GetComponents(p);
  if (!IsFilledPosition(p)) return std::nullopt;
  return p;
}

bool SamePosition(const CaPosition& a, const CaPosition& b) {
  for (size_t i = 0; i < a.size(); ++i)
    if (Round(a[i], 3) != Round(b[i], 3)) return false;
  return true;
}

// Puts the instance at the position. A move CATIA refused is none, and where the instance's
// place can be read again, neither is one it passed over: the instance must stand there.
bool MoveInstance(ICaMove* move, const CaPosition& place) {
  bool moved = false;
  IgnoreError([&] {
    Must(move)->SetComponents(place);
    moved = true;
  });
  if (moved)
    IgnoreError([&] {
      if (const std::optional<CaPosition> now = PositionOf(*move))
        moved = SamePosition(place, *now);
    });
  return moved;
}

}  // namespace

int cls_CA::OccurrencesQueryOrModify(const OccurrencesArgs& a) {
  const LinkContext::Scope scope(Ctx, a.context);
  int count = 0;
  if (!IsOpen(a.pnStatus, false)) return 0;
  AsmDoc = nullptr;
  ICaDocument* active = nullptr;
  IgnoreError([&] { active = Ca().ActiveDocument(); });
  AsmDoc = dynamic_cast<ICaProductDocument*>(active);
  if (!AsmDoc) {
    MsgExclamation(QStringLiteral("Сборка не доступна"));
    return 0;
  }
  const QString ecadFile = Ctx().load.EcadFileName;
  ICaProduct* root = nullptr;
  IgnoreError([&] { root = AsmDoc->Product(); });
  bool tied = false;
  IgnoreError([&] {
    ICaParameter* p = Must(Must(root)->Parameters())->Item(QStringLiteral("ECAD_FILE_NAME"));
    tied = p && p->ValueAsString().compare(ecadFile, Qt::CaseInsensitive) == 0;
  });
  if (!tied) {
    MsgExclamation(QStringLiteral("Внести изменения можно только в сборку, созданную по файлу ") +
                   ecadFile);
    return 0;
  }
  const double plateThick = Ctx().ThicknessMm(0);
  // A component without an instance in this product keeps no move from an earlier read.
  if (!a.bModify)
    for (const ComponentArray* comps : {&Ctx().board.CompsTop, &Ctx().board.CompsBot})
      for (const ComponentPtr& c : *comps)
        if (c) c->ModelDisplacement = false;
  ICaProducts* items = nullptr;
  int n = 0;
  bool listed = false;
  IgnoreError([&] {
    items = Must(Must(root)->Products());
    n = items->Count();
    listed = true;
  });
  if (!listed) {
    ReportUnreadComponentList();
    return 0;
  }
  // Every instance with its designator first: namesakes are told apart by where they stand. An
  // instance's position is read once, when it is first asked for.
  struct Instance {
    ICaProduct* product = nullptr;
    ICaMove* move = nullptr;
    bool read = false, tried = false;
    CaPosition p{};
  };
  std::vector<Instance> instances(size_t(std::max(n, 0)));
  QStringList designators;
  // The instances that could not be read, or whose place could not: said at the end. Those
  // without a description (the board's, a part the user added, or one whose description CATIA did
  // not give) are named only when a board component found no instance.
  QStringList unread, undescribed, notMoved;
  for (int i = 1; i <= n; ++i) {
    const InstanceRead read = ReadInstance(items, i);
    instances[size_t(i - 1)].product = read.product;
    const QString refDes = RefDesFromDescription(read.description);
    NoteUnreadInstance(read, refDes, i, unread, undescribed);
    designators << refDes;
  }
  // A place CATIA did not give, or gave unfilled, is not read: the instance is neither compared
  // nor moved.
  const auto position = [](Instance& inst) {
    if (!inst.tried) {
      inst.tried = true;
      IgnoreError([&] {
        inst.move = Must(Must(inst.product)->Move());
        if (const std::optional<CaPosition> p = PositionOf(*inst.move)) {
          inst.p = *p;
          inst.read = true;
        }
      });
    }
    return inst.read;
  };
  // The 12 values of a component's board place.
  const auto target = [&](const clsComponentPCB& comp, double sign) {
    const ComponentPlacement place = PlaceComponentModel(
        Ctx(), sign, comp.Pad1X, comp.Pad1Y, comp.RotationAng, comp.Offset, 1, plateThick);
    return ComponentTransform(comp.Pad1X, comp.Pad1Y, place.Z, comp.RotationAng, sign);
  };
  const OccurrenceMatches matches =
      MatchOccurrences(Ctx().board, false, designators, [&](int k, const SideComponent& c) {
        Instance& inst = instances[size_t(k)];
        if (!position(inst)) return false;
        if (a.bModify) return SamePosition(target(*c.comp, c.sign), inst.p);
        return StandsAtBoardPlace(*c.comp, inst.p[9], inst.p[10],
                                  PlacedRotation(Ctx().load, inst.p, c.sign));
      });
  ReportUntoldNamesakes(matches.untold);

  if (a.pbAll) a.pbAll->SetMaximum(n);
  ShowStatus(a.lblStatus1, QStringLiteral("Считывание расположения компонентов сборки"));
  bool stopped = false;
  for (int i = 0; i < n; ++i) {
    if (a.pbAll) a.pbAll->SetValue(a.pbAll->Value() + 1);
    const QString& refDes = designators[i];
    if (Ctx().IsStopProcess()) {
      stopped = true;
      break;
    }
    if (refDes.isEmpty()) {
      ShowStatus(a.lblStatus2, QStringLiteral("Поиск..."));
      continue;
    }
    ShowStatus(a.lblStatus2, refDes);
    const SideComponent found = matches.of[size_t(i)];
    Instance& inst = instances[size_t(i)];
    if (!found.comp) continue;
    if (!position(inst)) {
      unread << refDes;
      continue;
    }
    clsComponentPCB& comp = *found.comp;
    const CaPosition& p = inst.p;
    if (!a.bModify) {
      count += DetectMovedComponent(comp, p[9], p[10], PlacedRotation(Ctx().load, p, found.sign),
                                    a.lblStatus2);
      continue;
    }
    const CaPosition place = target(comp, found.sign);
    if (!SamePosition(place, p)) {
      ShowStatus(a.lblStatus2, refDes + QStringLiteral(" перемещение..."));
      if (MoveInstance(inst.move, place))
        ++count;
      else
        notMoved << refDes;
    }
    if (Ctx().IsStopProcess()) {
      stopped = true;
      break;
    }
  }
  if (!stopped && !undescribed.isEmpty() && BoardComponentLeftOut(Ctx().board, matches))
    unread += undescribed;
  ReportUnreadPlaces(unread);
  ReportNotMoved(notMoved);
  return count;
}
