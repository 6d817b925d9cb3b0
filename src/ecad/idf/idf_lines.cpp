#include "ecad/idf/idf_lines.h"

#include <QFileInfo>
#include <stdexcept>

#include "shell/text_codec.h"

int IdfLines::FileLineOf(int i) const {
  if (i >= 0 && i < fileLine.size()) return fileLine[i];
  return fileLine.isEmpty() ? 1 : fileLine.back() + 1;
}

namespace {

// One physical line to a record: outside double quotes tabs count as blanks and runs of blanks
// become one; the record is trimmed. A quoted name keeps its inner blanks as written. A line that
// needs none of this refers to the text it was read from (see IdfLines).
QString NormalizeLine(QStringView raw) {
  // Most lines are written as they should be: taken whole, without the walk below.
  bool plain = !raw.isEmpty() && raw.front() != u' ' && raw.back() != u' ';
  for (qsizetype k = 0; plain && k < raw.size(); ++k) {
    const QChar c = raw[k];
    plain = c != u'\t' && (c != u' ' || raw[k + 1] != u' ');
  }
  if (plain) return QString::fromRawData(raw.data(), raw.size());
  QString out;
  out.reserve(raw.size());
  bool blank = false;
  bool quoted = false;
  for (QChar c : raw) {
    if (c == '"') quoted = !quoted;
    if (!quoted && (c == '\t' || c == ' ')) {
      blank = true;
      continue;
    }
    if (blank && !out.isEmpty()) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

}  // namespace

IdfLines SplitIdfText(const QString& source) {
  IdfLines lines;
  // The entries refer to the lines' own share of the text, which lives as long as they do.
  lines.source = source;
  const QString& text = lines.source;
  const qsizetype n = text.size();
  qsizetype ends = 1;
  for (QChar c : text)
    if (c == u'\n' || c == u'\r') ++ends;
  lines.text.reserve(ends);
  lines.fileLine.reserve(ends);
  qsizetype start = 0;
  int number = 1;
  auto take = [&](qsizetype end) {
    const QString rec = NormalizeLine(QStringView(text).mid(start, end - start));
    if (!rec.isEmpty() && !rec.startsWith('#')) {
      lines.text.append(rec);
      lines.fileLine.append(number);
    }
  };
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c != '\r' && c != '\n') continue;
    take(i);
    if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;  // CR LF is one line end
    start = i + 1;
    ++number;
  }
  if (start < n) take(n);
  return lines;
}

IdfLines ReadIdfLines(const QString& path) {
  const std::optional<DecodedText> decoded = ReadTextFile(path);
  if (!decoded)
    throw std::runtime_error(
        QStringLiteral("Не удалось прочитать файл %1").arg(path).toStdString());
  IdfLines lines = SplitIdfText(decoded->text);
  lines.fileName = QFileInfo(path).fileName();
  return lines;
}
