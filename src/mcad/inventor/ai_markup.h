#pragma once
// Inventor's formatted text, as the link writes it into text boxes of sketches and drawings.

#include <QString>

// "<StyleOverride FontSize='size' Font='font'>text</StyleOverride>": the size in centimetres with
// the locale's decimal sign (with a point when decimalPoint is set), no Font attribute for an
// empty font name; "&", "<" and ">" of the text and of the font name, and "'" of the font name,
// written as entities; each CR LF of the text as "<Br/>".
QString StyledTextMarkup(const QString& text, double fontSize_cm, const QString& fontName,
                         bool decimalPoint);
