#pragma once
// The reader's two passes over the lines of an Altium file: the first learns the file's text
// rule, the kind of every plain line and the lines the outline may be read from; the second puts
// every record of a kind that the chosen element layers need into its record table, with the
// progress shown in the panel.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "ecad/altium/ad_lines.h"
#include "ecad/altium/ad_records.h"

struct ADRead;

// What the first pass learns of a file.
struct ADFileSurvey {
  qsizetype lines = 0;
  ADTextRule text;
  // The kind of every line to be parsed (ADKind; None for the others), or kLater for a line
  // beyond ASCII, whose kind is read from its text once the encoding is known.
  static constexpr std::uint8_t kLater = 0xff;
  std::vector<std::uint8_t> kinds;
  ADPerKind<int> perKind{};
  // The first line, and the lines after it that may hold the outline, decoded.
  QString header;
  QStringList outlineLines;
};

// The first pass. A record kind is parsed only when one of the element layers that need it is
// chosen for loading.
void SurveyADFile(const ADRead& read, ADFileStream& file, ADFileSurvey& survey);

// The second pass: fills the read's record tables (expected empty). Window events run through
// the read's context.
void ReadADRecords(ADRead& read, ADFileStream& file, const ADFileSurvey& survey);
