#include "mcad/drawing_notes.h"

#include <cmath>

#include "library/model_library.h"
#include "shell/angles.h"
#include "shell/text_helpers.h"
#include "shell/vb.h"

void DrawingNoteText(const clsComponentPCB& comp, const QString& positionMode, DrawingNote& note,
                     bool showRefDes, bool showValue, double xSign, double factor, double originX,
                     double originY, double fontFactor) {
  const auto& mcad = Library().McadSelected;
  const bool inventor = mcad[0], catia = mcad[1], solidWorks = mcad[2];
  const QString description =
      comp.CompType + QStringLiteral(" (") + comp.GraphicName + QStringLiteral(")");
  // A note takes its lines as CR LF, whatever a source wrote between them, and no other
  // control character: no MCAD program takes one.
  note.refDes = TextLinesCrLf(comp.RefDes);
  note.value = TextLinesCrLf(comp.Value);
  if (positionMode == QLatin1String("0") || positionMode == QLatin1String("1")) {
    note.x = comp.Xc;
    note.y = comp.Yc;
    note.angle = 0;
    const double turn = Round(std::fabs(comp.RotationAng), 4);
    if (positionMode == QLatin1String("1") &&
        (turn == Round(HalfPi, 4) || turn == Round(OneAndHalfPi, 4)))
      note.angle = HalfPi;
  } else if (positionMode == QLatin1String("2")) {
    note.x = comp.RefDesX();
    note.y = comp.RefDesY();
    note.angle = inventor ? SnapAngleToRightAngle(comp.RefDesA) : comp.RefDesA;
    note.fontName = comp.RefDesFontName;
    note.fontHeight = comp.RefDesFontSize * factor * fontFactor;
    note.fontSizeText = NumText(note.fontHeight);
  }
  note.x = (note.x - originX) * factor * xSign;
  note.y = (note.y - originY) * factor;

  // A component without a value (an empty or absent comment) shows its designator alone: a value
  // part of nothing would leave a bare separator or an empty line, and a note of the value alone
  // would be empty.
  showValue = showValue && !TrimBlanks(note.value).isEmpty();
  const bool origin = originX != 0 || originY != 0;
  const QString crlf = QStringLiteral("\r\n");
  QString suffix;
  if (showRefDes && showValue) {
    if (inventor)
      note.note = note.refDes;
    else if (solidWorks)
      note.note = origin ? QStringLiteral("<FONT effect=U>") + note.refDes +
                               QStringLiteral("<FONT effect=RU>") + crlf + note.value
                         : note.refDes + '/' + note.value;
    else
      note.note = note.refDes + crlf + note.value;
    suffix = '/' + note.value;
  } else if (showRefDes) {
    note.note = note.refDes;
  } else if (showValue) {
    note.note = note.value;
    suffix = QStringLiteral(":  ") + note.value;
  }
  note.statusText = origin || catia ? note.refDes + suffix
                                    : description + QStringLiteral("... ") + note.refDes + suffix;
  note.note = TrimBlanks(note.note);
}
