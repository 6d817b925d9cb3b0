#include "model/component_pcb.h"

#include <algorithm>

#include "shell/vb.h"

namespace {

// Sets one value of a group of flags of which at most one is set: true sets it (clearing the
// others), false clears it and leaves the others.
template <class Value>
void SetExclusive(bool v, Value& group, Value value) {
  if (v)
    group = value;
  else if (group == value)
    group = Value::None;
}

}  // namespace

clsComponentPCB::clsComponentPCB() : ItemId(NextObjectNumber()) { Checked = !IsPrintedComponent(); }

const clsComponentPCB::Drawings& clsComponentPCB::DrawingsHolder::None() {
  static const Drawings none;
  return none;
}

void clsComponentPCB::CenterOfComp(double& dXcen, double& dYcen) const {
  if (Radius > 0) {
    dXcen = Xc;
    dYcen = Yc;
  } else {
    dXcen = (X1 + X3) / 2;
    dYcen = (Y1 + Y3) / 2;
  }
}

void clsComponentPCB::BoundRect(double& dMinX, double& dMinY, double& dMaxX, double& dMaxY) const {
  if (Radius > 0) {
    dMinX = Xc - Radius;
    dMinY = Yc - Radius;
    dMaxX = Xc + Radius;
    dMaxY = Yc + Radius;
    return;
  }
  dMinX = std::min({X1, X2, X3, X4});
  dMaxX = std::max({X1, X2, X3, X4});
  dMinY = std::min({Y1, Y2, Y3, Y4});
  dMaxY = std::max({Y1, Y2, Y3, Y4});
}

QString clsComponentPCB::DiamStr() const {
  if (Radius <= 0) return QString();
  return MinimalDecimalsText("D", 2 * Radius, 1);
}

bool clsComponentPCB::WithKey(const QStringList& arrRefDesKeys) const {
  for (const QString& k : arrRefDesKeys) {
    // An empty key would take every designator with two digits in a row (R10) or a leading one.
    if (k.isEmpty()) continue;
    if (Like(RefDes, k + "#*") || Like(RefDes, "*#" + k + "#*")) return true;
  }
  return false;
}

double clsComponentPCB::LibrCylinderXc() const { return Round((LibrMaxX0 + LibrMinX0) * 0.5, 4); }
double clsComponentPCB::LibrCylinderYc() const { return Round((LibrMaxY0 + LibrMinY0) * 0.5, 4); }
double clsComponentPCB::LenX0() const { return LibrMaxX0 - LibrMinX0; }
double clsComponentPCB::LenY0() const { return LibrMaxY0 - LibrMinY0; }
double clsComponentPCB::BoundRectArea() const { return Round(LenX0() * LenY0(), 6); }
double clsComponentPCB::HeightDown() const { return HeightTotal - Height(); }

double clsComponentPCB::HeightForExtrude() const {
  if (Height() != 0 || HeightDown() != 0) return Height();
  return 0.6 * std::min(LenX0(), LenY0());
}

double clsComponentPCB::RefDesX() const {
  const Drawings& d = mDrawings.Read();
  return d.refDesX != 0 || d.refDesY != 0 ? d.refDesX : Xc;
}
double clsComponentPCB::RefDesY() const {
  const Drawings& d = mDrawings.Read();
  return d.refDesX != 0 || d.refDesY != 0 ? d.refDesY : Yc;
}

QString clsComponentPCB::NodeParentText() const {
  // Asked for every pad and component of every highlighted redraw: the texts are made once.
  static const QString kTop[3] = {QStringLiteral("Top компоненты"), QStringLiteral("Top КПК"),
                                  QStringLiteral("Top КППО")};
  static const QString kBottom[3] = {QStringLiteral("Bottom компоненты"),
                                     QStringLiteral("Bottom КПК"), QStringLiteral("Bottom КППО")};
  const QString* side;
  if (SignSide == 1)
    side = kTop;
  else if (SignSide == -1)
    side = kBottom;
  else
    return QString();
  if (IsComp()) return side[0];
  if (IsCompPad()) return side[1];
  if (IsViaPad()) return side[2];
  return QString();
}

QString clsComponentPCB::FoundModelName() const {
  const QString& file = mFoundModelFileName;
  const int dot = file.lastIndexOf('.');
  if (dot <= 0) return QString();
  return file.left(dot);
}

bool clsComponentPCB::IsPrintedComponent() const {
  return Round(Height(), 4) == 0.001 && IsComp() && Round(HeightTotal, 4) == 0.001;
}

void clsComponentPCB::SetIsPrintedComponent(bool /*newIsPrintedComponent*/) {
  // The value is not examined: the main window only ever marks components as not mounted.
  if (!IsComp()) return;
  SetHeight(0.001);
  HeightTotal = 0.001;
}

void clsComponentPCB::SetIsComp(bool v) { SetExclusive(v, mKind, Kind::Comp); }
void clsComponentPCB::SetIsCompPad(bool v) { SetExclusive(v, mKind, Kind::CompPad); }
void clsComponentPCB::SetIsViaPad(bool v) { SetExclusive(v, mKind, Kind::ViaPad); }
void clsComponentPCB::SetIsKey(bool v) { SetExclusive(v, mKind, Kind::Key); }
void clsComponentPCB::SetFromAD(bool v) { SetExclusive(v, mSource, Source::AD); }
void clsComponentPCB::SetFromEPCB(bool v) { SetExclusive(v, mSource, Source::EPCB); }
void clsComponentPCB::SetFromIDF(bool v) { SetExclusive(v, mSource, Source::IDF); }
void clsComponentPCB::SetFromPCAD(bool v) { SetExclusive(v, mSource, Source::PCAD); }
