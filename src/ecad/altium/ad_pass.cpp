#include "ecad/altium/ad_pass.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "ecad/altium/ad_read.h"
#include "ecad/altium/ad_records.h"
#include "model/line_files.h"
#include "shell/element_layers.h"
#include "shell/load_context.h"
#include "shell/sinks.h"
#include "shell/vb.h"

namespace {

// Which element layers make a record kind worth parsing.
bool AnyLoaded(const ElementSwitches& E, std::initializer_list<int> elements) {
  for (int e : elements)
    if (E[e]) return true;
  return false;
}

struct Gates {
  explicit Gates(const ElementSwitches& e) : E(e) {}
  const ElementSwitches& E;
  bool net =
      AnyLoaded(E, {Elem::ViasTop, Elem::ViasBot, Elem::WiresTop, Elem::WiresBot, Elem::PoursTop,
                    Elem::PoursBot, Elem::SilkTop, Elem::SilkBot, Elem::ViaHoles});
  bool component = AnyLoaded(E, {Elem::PadsTop, Elem::PadsBot, Elem::WiresTop, Elem::WiresBot,
                                 Elem::SilkTop, Elem::SilkBot, Elem::CompsTop, Elem::CompsBot});
  bool body = AnyLoaded(E, {Elem::CompsTop, Elem::CompsBot});
  bool arc = AnyLoaded(E, {Elem::WiresTop, Elem::WiresBot, Elem::SilkTop, Elem::SilkBot,
                           Elem::CompsTop, Elem::CompsBot});
  bool track = AnyLoaded(E, {Elem::WiresTop, Elem::WiresBot, Elem::SilkTop, Elem::SilkBot,
                             Elem::CompsTop, Elem::CompsBot});
  bool pad =
      AnyLoaded(E, {Elem::PadsTop, Elem::PadsBot, Elem::CompsTop, Elem::CompsBot, Elem::PinHoles});
  bool via = AnyLoaded(E, {Elem::ViasTop, Elem::ViasBot, Elem::PinHoles, Elem::ViaHoles});
  bool text = AnyLoaded(E, {Elem::PadsTop, Elem::PadsBot, Elem::WiresTop, Elem::WiresBot,
                            Elem::SilkTop, Elem::SilkBot, Elem::CompsTop, Elem::CompsBot});
  bool fill = AnyLoaded(E, {Elem::PolysTop, Elem::PolysBot});
  bool region = AnyLoaded(E, {Elem::PoursTop, Elem::PoursBot});
};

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

// Line i as the reader reads it (ReadFileLines' rule: runs of blanks collapsed, the ends
// trimmed) in UTF-8 bytes: the file's own bytes wherever they already are that, which is nearly
// always; else the line decoded, collapsed and encoded again into `scratch`.
QByteArrayView LineBytes(const FileLines& lines, qsizetype i, QString& buffer,
                         QByteArray& scratch) {
  const QByteArrayView b = lines.Bytes(i);
  const std::string_view text(b.data(), static_cast<size_t>(b.size()));
  if ((lines.encoding() == TextEncoding::Utf8 || lines.IsAscii(i)) &&
      text.find("  ") == std::string_view::npos) {
    const qsizetype from = !b.isEmpty() && b[0] == ' ' ? 1 : 0;
    const qsizetype to = b.size() > from && b[b.size() - 1] == ' ' ? b.size() - 1 : b.size();
    return b.sliced(from, to - from);
  }
  scratch = lines.Text(i, buffer).toUtf8();
  return scratch;
}

}  // namespace

void ReadADRecords(ADRead& read, const FileLines& lines) {
  const Gates g(read.loaded);
  const bool allowed[] = {g.net, g.component, g.body, g.arc,  g.track,
                          g.pad, g.via,       g.text, g.fill, g.region};
  // The kind of every line first, so that each table is sized once for its records. A plain
  // ASCII line is classified from its bytes; only the lines of a kind wanted are decoded.
  QString buffer;
  std::vector<ADKind> kinds(static_cast<size_t>(lines.size()), ADKind::None);
  int perKind[10] = {};
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const ADKind kind =
        lines.IsAscii(i) ? ADRecordKind(lines.Bytes(i)) : ADRecordKind(lines.Text(i, buffer));
    if (kind == ADKind::None || !allowed[static_cast<int>(kind)]) continue;
    kinds[i] = kind;
    ++perKind[static_cast<int>(kind)];
  }
  ADRecordsState& R = read.records;
  R.ADNetRecords.Reserve(perKind[static_cast<int>(ADKind::Net)]);
  R.ADComponentRecords.Reserve(perKind[static_cast<int>(ADKind::Component)]);
  R.ADArcRecords.Reserve(perKind[static_cast<int>(ADKind::Arc)]);
  R.ADTrackRecords.Reserve(perKind[static_cast<int>(ADKind::Track)]);
  R.ADPadRecords.Reserve(perKind[static_cast<int>(ADKind::Pad)]);
  R.ADViaRecords.Reserve(perKind[static_cast<int>(ADKind::Via)]);
  R.ADTextRecords.Reserve(perKind[static_cast<int>(ADKind::Text)]);
  R.ADFillRecords.Reserve(perKind[static_cast<int>(ADKind::Fill)]);

  int nets = 0, comps = 0, bodies = 0, arcs = 0, tracks = 0, pads = 0, vias = 0, texts = 0,
      fills = 0, regions = 0;
  PassProgress progress(read.ctx.status, lines.size() - 1);
  // Window events run after every line; a long line counts for the text it holds, so that a
  // file of a few huge lines is as responsive as one of many short ones.
  qsizetype sincePump = 0;
  int* counts[] = {&nets, &comps, &bodies, &arcs, &tracks, &pads, &vias, &texts, &fills, &regions};
  QByteArray scratch;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    progress.At(i);
    const ADKind kind = kinds[i];
    if (kind != ADKind::None)
      ParseADRecord(R, kind, LineBytes(lines, i, buffer, scratch), *counts[static_cast<int>(kind)]);
    sincePump += lines.Bytes(i).size() + 1;
    if (sincePump >= 4096 || i + 1 == lines.size()) {
      read.ctx.PumpEvents();
      sincePump = 0;
    }
  }
}
