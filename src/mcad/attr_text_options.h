#pragma once
// The texts of the export dialog's attribute options: the coefficient slider of relative 3D
// text heights and the caption the notes action takes from the chosen kind of note.

#include <QString>
#include <optional>

// The coefficient of slider position 1..15: (16 - position) / 10, 1.5 down to 0.1; none for
// another position.
std::optional<double> SliderCoefficient(int position);
// The slider's text: "x&" and the coefficient with one decimal and a comma whatever the locale
// ("x&1,5", "x&0,1").
QString CoefficientCaption(double coefficient);
// The coefficient as stored: the number in the locale's format ("1,5", "1", "0,1").
QString CoefficientSettingText(double coefficient);

// Two text heights are one height when they read alike with one decimal: a copy read from the
// settings keeps its own digits ("5,00") while the lists write "5,0".
bool SameHeight(const QString& a, const QString& b);

// The caption of the notes action (optAct(5)): its first two lines and the chosen kind of
// note as the third ("Нанести", "на вид чертежа", "Value").
QString NotesActionCaption(const QString& kind);
