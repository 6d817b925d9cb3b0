#pragma once
// How a message quotes the content of a file: a field or a record of any size (a damaged or
// hostile file may hold a line of many megabytes) is shown as at most a line's worth of its text.
// A message box that quoted it whole would take minutes to come up, and every copy made of the
// message on the way would hold the whole field again.

#include <QString>
#include <QStringView>

// The most characters of file content a message quotes, "…" included.
inline constexpr qsizetype kExcerptChars = 80;

// The text as a message quotes it: whole when it has at most kExcerptChars characters, else its
// beginning and "…" (a character written as two halves is never cut).
QString TextExcerpt(QStringView text);

// The same in the quotation marks of the Russian messages: «text».
QString QuotedText(QStringView text);
