#pragma once
// Three-way comparison of reference designators used by the designator-order sorts of the model
// arrays and of hole-table rows. A designator is ordered by its leading number (2 in 2C1), then
// by its first run of capital Latin letters, then by its number. Only capital Latin letters and
// ASCII digits count: small letters, Cyrillic letters, blanks and "*" marks are ignored except as
// the boundaries of runs.

#include <QString>
#include <QStringView>

#include "shell/text_helpers.h"  // TrimBlanks

// -1 when a comes before b, 0 when they are equal, 1 when a comes after b. Numbers of any length
// are compared by value (leading zeros ignored), so a long digit run never overflows.
int CompareRefDes(const QString& a, const QString& b);

// The parts CompareRefDes orders by, as written in the text (digit strings keep their zeros).
// The first run of capital letters A..Z, empty when there is none.
QString RefDesLetters(const QString& s);
// The digits directly before the first capital letter at the second position or later, when the
// text holds a digit directly followed by a capital letter; else empty.
QString RefDesLeadingNumber(const QString& s);
// The digits directly after the last capital letter found from the second-to-last character
// backwards, when the text holds a capital letter directly followed by a digit; else the whole
// text when it is all digits; else empty.
QString RefDesNumber(const QString& s);

// Compares two unsigned decimal digit strings by value; an empty string counts as 0.
int CompareDigitStrings(const QString& a, const QString& b);

// The three parts of one designator, taken apart once so that a sort of many designators does
// not extract them at every comparison. Compare(Of(a), Of(b)) equals CompareRefDes(a, b).
struct RefDesSortParts {
  QString leading;
  QString letters;
  QString number;
  static RefDesSortParts Of(const QString& refDes);
  static int Compare(const RefDesSortParts& a, const RefDesSortParts& b);
};

// The same three parts as views into the designator's own characters, made without a text of
// their own; valid while those characters are. Compare(Of(a), Of(b)) equals CompareRefDes(a, b).
struct RefDesSortViews {
  QStringView leading;
  QStringView letters;
  QStringView number;
  static RefDesSortViews Of(QStringView refDes);
  static int Compare(const RefDesSortViews& a, const RefDesSortViews& b);
};
