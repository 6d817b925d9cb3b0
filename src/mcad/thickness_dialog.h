#pragma once
// What the layer-thickness dialog decides without a window: the predefined values of each
// element class, which texts it keeps in the history box while the user types, and the number
// its OK takes.

#include <QString>
#include <QStringList>
#include <optional>

// The predefined thicknesses of an element in mm, with a decimal comma, in the order offered;
// none for the components (15, 16) or an index outside 0..19.
QStringList ThicknessPresets(int element);

// The plating rows of the three hole classes (17..19): their thickness may be 0.
bool IsPlatingElement(int element);

// A typed thickness as the text box shows it: the text with the locale's decimal sign and
// whether it is valid (a number above 0); red when not.
struct ThicknessTextState {
  QString text;
  bool valid = false;
};
ThicknessTextState CheckThicknessText(const QString& text);

// The text the history box takes while the user types, or nothing: the text formatted "0.000"
// when it is valid, and always for a plating row.
std::optional<QString> ThicknessHistoryText(int element, const QString& text);

// The mm thickness OK stores (formatted "0.000" with the locale's decimal sign), or nothing,
// and the dialog stays: a red text of rows 0..16, a text without a number, or a plating
// thickness below zero (a wall thickness cannot be negative). A plating row takes the first
// number of its text, so "0,02 мм" gives 0,020.
std::optional<QString> ThicknessToStore(int element, const QString& text);
