#include "ecad/altium/ad_pass.h"

#include <cmath>
#include <vector>

#include "ecad/altium/ad_board.h"
#include "ecad/altium/ad_read.h"
#include "ecad/altium/ad_records.h"
#include "shell/element_layers.h"
#include "shell/load_context.h"
#include "shell/sinks.h"
#include "shell/text_codec.h"
#include "shell/vb.h"

namespace {

// Progress of the pass: "Чтение...  37 %". The panel is written only when the percentage changes.
class PassProgress {
 public:
  PassProgress(StatusSink* panel, qsizetype last) : panel_(panel), last_(last) {}
  void At(qsizetype i) {
    if (!panel_) return;
    // A file of one line is read whole at its first line (no division by zero).
    const double pct = last_ <= 0 ? 100.0 : static_cast<double>(i) / (last_ / 100.0);
    // The whole percentage can only change where pct crosses a half, or sits on one: the text
    // is formatted again only then.
    const double halves = std::floor(pct * 2);
    const double step = halves * 2 + (halves == pct * 2 ? 0 : 1);
    if (step == step_) return;
    step_ = step;
    const QString text = Format(pct, QStringLiteral("0"));
    if (text == shown_) return;
    shown_ = text;
    panel_->SetText(QStringLiteral("Чтение...  ") + text + QStringLiteral(" %"));
  }

 private:
  StatusSink* panel_;
  qsizetype last_;
  double step_ = -1;
  QString shown_;
};

}  // namespace

void SurveyADFile(const ADRead& read, ADFileStream& file, ADFileSurvey& survey) {
  const ADPerKind<bool> allowed = ADKindsToRead(read.loaded);
  const ADOutlineLines outline(read.layers.board);
  QByteArray header;
  std::vector<std::pair<qsizetype, QByteArray>> outlineBytes;
  survey.kinds.clear();
  survey.lines = file.ForEachLine([&](qsizetype i, QByteArrayView bytes) {
    survey.text.Look(i, bytes);
    if (i == 0) header = bytes.toByteArray();
    // A plain ASCII line is classified from its bytes; the others once the encoding is known.
    if (!IsAsciiBytes(bytes)) {
      survey.kinds.push_back(ADFileSurvey::kLater);
      if (i > 0) outlineBytes.emplace_back(i, bytes.toByteArray());
      return;
    }
    const unsigned named = ADRecordKinds(bytes);
    ADKind kind = FirstADKind(named);
    if (kind != ADKind::None && !allowed[static_cast<size_t>(kind)]) kind = ADKind::None;
    survey.kinds.push_back(static_cast<std::uint8_t>(kind));
    if (kind != ADKind::None) ++survey.perKind[static_cast<size_t>(kind)];
    if (i > 0 && outline.MayHold(bytes, named)) outlineBytes.emplace_back(i, bytes.toByteArray());
  });
  survey.header = survey.lines > 0 ? survey.text.Text(0, header) : QString();
  survey.outlineLines.reserve(static_cast<qsizetype>(outlineBytes.size()));
  for (const auto& [i, bytes] : outlineBytes)
    survey.outlineLines.push_back(survey.text.Text(i, bytes));
}

void ReadADRecords(ADRead& read, ADFileStream& file, const ADFileSurvey& survey) {
  const ADPerKind<bool> allowed = ADKindsToRead(read.loaded);
  ADRecordsState& R = read.records;
  R.Reserve(survey.perKind);

  ADPerKind<int> counts{};
  const qsizetype lines = survey.lines;
  PassProgress progress(read.ctx.status, lines - 1);
  // Window events run after every 64 KiB of lines (a long line counting for the text it holds,
  // so that a file of a few huge lines is as responsive as one of many short ones): about a
  // millisecond of reading between two runs, where every 4 KiB they ran ten thousand times in a
  // large board's read and took a tenth of it.
  constexpr qsizetype kBytesPerPump = 65536;
  qsizetype sincePump = 0;
  QByteArray scratch;
  file.ForEachLine([&](qsizetype i, QByteArrayView bytes) {
    // A file that grew since the first pass is read as far as it was then.
    if (i >= lines) return;
    progress.At(i);
    ADKind kind = static_cast<ADKind>(survey.kinds[i]);
    if (survey.kinds[i] == ADFileSurvey::kLater) {
      const QString text = survey.text.Text(i, bytes);
      kind = ADRecordKind(text);
      if (kind != ADKind::None && allowed[static_cast<size_t>(kind)])
        ParseADRecord(R, kind, QStringView(text), counts[static_cast<size_t>(kind)]);
    } else if (kind != ADKind::None) {
      ParseADRecord(R, kind, survey.text.Utf8(i, bytes, scratch),
                    counts[static_cast<size_t>(kind)]);
    }
    sincePump += survey.text.Own(i, bytes).size() + 1;
    if (sincePump >= kBytesPerPump || i + 1 == lines) {
      read.ctx.PumpEvents();
      sincePump = 0;
    }
  });
}
