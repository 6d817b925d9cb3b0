#pragma once
// Inventor's formatted text, as the link writes it into text boxes of sketches and drawings.

#include <QString>

// "<StyleOverride FontSize='size' Font='font'>text</StyleOverride>": the size in centimetres with
// the locale's decimal sign (with a point when decimalPoint is set), no Font attribute for an
// empty font name; "&", "<" and ">" of the text and of the font name, and "'" of the font name,
// written as entities; each line break of the text as "<Br/>".
QString StyledTextMarkup(const QString& text, double fontSize_cm, const QString& fontName,
                         bool decimalPoint);

// Text as it stands between markup tags: "&", "<" and ">" written as entities, each line break
// (CR LF, or a lone CR or LF) as "<Br/>", and no other character below 32, which Inventor's
// markup does not take.
QString MarkupLines(const QString& text);
