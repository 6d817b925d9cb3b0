#include "model/entity.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "model/geometry.h"
#include "platform/program_state.h"
#include "shell/angles.h"
#include "shell/text_helpers.h"
#include "shell/vb.h"

namespace {

double R6(double v) { return Round(v, 6); }

// Largest number of decimals tried when looking for the first one that does not round a length
// to 0: 1e-10 mm is far below anything a board holds, and values smaller than that (but not 0)
// are shown as zeros with this many decimals instead of searching without end.
constexpr int kMaxDecimals = 10;

}  // namespace

QString MinimalDecimalsText(const QString& letter, double value, int firstDecimals) {
  int n = firstDecimals;
  while (n < kMaxDecimals && Round(value, n) == 0) ++n;
  const double shown = Round(value, n);
  return "  " + letter + " = " + FormatFixed(shown, n) + " мм";
}

void AppendMinimalDecimalsText(QString& out, QChar letter, double value, int firstDecimals) {
  int n = firstDecimals;
  while (n < kMaxDecimals && Round(value, n) == 0) ++n;
  out += u"  ";
  out += letter;
  out += u" = ";
  AppendFormatFixed(out, Round(value, n), n);
  out += u" мм";
}

bool IsEmptyEntityArray(const EntityArray& a) { return a.empty() || !a.front(); }

ObjectIdState& ObjectIds() { return ProgramState<ObjectIdState>("ObjectIds()"); }

ObjectId NextObjectNumber() {
  int& counter = ObjectIds().ObjectIdCounter;
  if (counter == INT_MAX) throw std::overflow_error("переполнение счётчика объектов");
  return ObjectId::FromNumber(counter++);
}

QString NextObjectID() { return NextObjectNumber().toString(); }

void SkipObjectIDs(int count) {
  int& counter = ObjectIds().ObjectIdCounter;
  if (count <= 0) return;
  if (count > INT_MAX - counter) {
    counter = INT_MAX;
    throw std::overflow_error("переполнение счётчика объектов");
  }
  counter += count;
}

int ObjectIdCounterNow() { return ObjectIds().ObjectIdCounter; }

void RewindObjectIDs(int counter) { ObjectIds().ObjectIdCounter = counter; }

void ResetObjectIDs() { ObjectIds().reset(); }

clsEntity::clsEntity() : ItemId(NextObjectNumber()) {}

EntityPtr NewLineEntity(double side, double xs, double ys, double xe, double ye) {
  auto e = std::make_shared<clsEntity>();
  e->SignSide = side;
  e->Xs = xs;
  e->Ys = ys;
  e->Xe = xe;
  e->Ye = ye;
  return e;
}

EntityPtr NewCircleEntity(double side, double xc, double yc, double r) {
  auto e = std::make_shared<clsEntity>();
  e->SignSide = side;
  e->Xc = xc;
  e->Yc = yc;
  e->Rc = r;
  return e;
}

QString clsEntity::DiamStr() const {
  if (Rc <= 0) return QString();
  return MinimalDecimalsText("D", 2 * Rc, 1);
}

QString clsEntity::LenghtStr() const {
  const double length = LenghtDbl();
  if (length == 0) return QString();
  return MinimalDecimalsText("L", length, 2);
}

void clsEntity::AppendLenghtStr(QString& out) const { AppendLenghtStr(out, LenghtDbl()); }

void clsEntity::AppendLenghtStr(QString& out, double length) {
  if (length != 0) AppendMinimalDecimalsText(out, u'L', length, 2);
}

QString clsEntity::TextForExtrName() const {
  // Every line break a blank, whichever way a source wrote it: a name holds one line.
  QString t = TextOnOneLine(Text);
  while (t.contains("  ")) t.replace("  ", " ");
  while (t.startsWith(' ')) t.remove(0, 1);
  while (t.endsWith(' ')) t.chop(1);
  return "\"" + t + "\" id " + ItemId;
}

double clsEntity::LenghtDbl() const {
  if (IsLine()) return DistBetweenEnds();
  if (IsArc()) {
    // The arc is the counter-clockwise run from As_rad to Ae_rad, whichever way its end points
    // are listed; its sweep is taken within one turn so that an arc passing angle 0 (stored
    // with As_rad above Ae_rad) gets its true length.
    double sweep = std::fmod(Ae_rad - As_rad, TwoPi);
    if (sweep <= 0) sweep += TwoPi;
    return std::fabs(sweep * Rc);
  }
  if (IsCircle()) return (Pi + Pi) * Rc;
  return 0;
}

double clsEntity::Ac_rad() const { return DirectionArc() > 0 ? Ae_rad - As_rad : As_rad - Ae_rad; }

double clsEntity::DistBetweenEnds() const {
  if (!IsLine() && !IsArc()) return 0;
  return std::sqrt((Xe - Xs) * (Xe - Xs) + (Ye - Ys) * (Ye - Ys));
}

double clsEntity::CoefA() const { return Ys - Ye; }
double clsEntity::CoefB() const { return Xe - Xs; }
double clsEntity::CoefC() const { return Ye * Xs - Xe * Ys; }

void clsEntity::SetNetName(const QString& newNetName) { mNetName = newNetName; }

QString clsEntity::NetName() const {
  if (!mNetName.isEmpty()) return mNetName;
  return IsText() ? QStringLiteral("Текст") : QStringLiteral("No net");
}

void clsEntity::SetLineWidth(double newLineWidth) { mLineWidth = newLineWidth; }

double clsEntity::LineWidth() const {
  if (Rc > 0 && mLineWidth * 0.5 >= Rc) return 1.8 * Rc;
  return mLineWidth;
}

static bool EndsDiffer(const clsEntity& e) { return R6(e.Xs) != R6(e.Xe) || R6(e.Ys) != R6(e.Ye); }

bool clsEntity::IsText() const { return !Text.isEmpty(); }
bool clsEntity::IsLine() const { return Rc == 0 && Text.isEmpty() && EndsDiffer(*this); }
bool clsEntity::IsArc() const { return Rc != 0 && EndsDiffer(*this); }
bool clsEntity::IsCircle() const { return Rc != 0 && !EndsDiffer(*this); }

double clsEntity::Am_rad() const {
  double s = As_rad + Ae_rad;
  if (As_rad > Ae_rad) s = s >= TwoPi ? s - TwoPi : s + TwoPi;
  return s * 0.5;
}

double clsEntity::DirectionArc() const {
  if (!IsArc()) return 0;
  return PointsOrientation(Xs, Ys, Xe, Ye, Xm, Ym);
}

int clsEntity::AngleQuadrant(double angle) {
  const double a = R6(angle);
  if (a >= 0 && a <= HalfPi) return 1;
  if (a >= HalfPi && a <= Pi) return 2;
  if (a >= Pi && a <= OneAndHalfPi) return 3;
  if (a >= OneAndHalfPi && a <= TwoPi) return 4;
  return 0;
}

void clsEntity::BoundRect(double& MinX, double& MinY, double& MaxX, double& MaxY) const {
  BoundRectOf(Xs, Ys, Xe, Ye, Xc, Yc, Rc, As_rad, Ae_rad, MinX, MinY, MaxX, MaxY);
}

void clsEntity::BoundRectOf(double Xs, double Ys, double Xe, double Ye, double Xc, double Yc,
                            double Rc, double As_rad, double Ae_rad, double& MinX, double& MinY,
                            double& MaxX, double& MaxY) {
  MinX = std::min(Xs, Xe);
  MaxX = std::max(Xs, Xe);
  MinY = std::min(Ys, Ye);
  MaxY = std::max(Ys, Ye);
  if (!(Rc > 0)) return;
  const double L = Xc - Rc, B = Yc - Rc, R = Xc + Rc, T = Yc + Rc;
  auto whole = [&] {
    MinX = L;
    MinY = B;
    MaxX = R;
    MaxY = T;
  };
  // A whole turn, whichever angles it is stored with (0 and 2Pi, past a turn): its ends agree to
  // the 6 decimals of the circle test.
  if (As_rad == Ae_rad || (R6(Xs) == R6(Xe) && R6(Ys) == R6(Ye))) {
    whole();
    return;
  }
  const int qs = AngleQuadrant(As_rad);
  const int qe = AngleQuadrant(Ae_rad);
  if (qs == 0 || qe == 0) return;
  if (qs == qe) {
    if (As_rad > Ae_rad) whole();
    return;
  }
  // Extremes passed going counter-clockwise from quadrant qs to quadrant qe: leaving quadrant 1
  // passes the top, 2 the left, 3 the bottom, 4 the right.
  for (int q = qs; q != qe; q = q % 4 + 1) {
    switch (q) {
      case 1:
        MaxY = T;
        break;
      case 2:
        MinX = L;
        break;
      case 3:
        MinY = B;
        break;
      case 4:
        MaxX = R;
        break;
    }
  }
}
