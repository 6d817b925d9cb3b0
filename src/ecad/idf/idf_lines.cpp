#include "ecad/idf/idf_lines.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "shell/text_codec.h"

int IdfLines::FileLineOf(int i) const {
  if (i >= 0 && i < fileLine.size()) return fileLine[i];
  return fileLine.isEmpty() ? 1 : fileLine.back() + 1;
}

namespace {

// A file is decoded in pieces of about this many bytes, each ending at a line end. Each piece's
// text is small enough to come from the program's ordinary heap, so that once the file has been
// read its memory serves the board model built next; one text of the whole file would be handed
// back to the system and the model's memory taken anew, and on a large board fresh memory is
// what a load spends most of its time on.
constexpr qsizetype kPieceBytes = 32 * 1024;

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

// The records of one piece of the text, kept in the lines; `number` is the file line the piece
// begins on and is left on the line after it. A piece other than the last ends at a line end.
void AppendRecords(IdfLines& lines, QString piece, int& number) {
  lines.sources.append(std::move(piece));
  // The entries refer to the piece's characters, which stay where they are while it is kept.
  const QString& text = lines.sources.back();
  const qsizetype n = text.size();
  qsizetype start = 0;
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
}

qsizetype CountByte(QByteArrayView bytes, char byte) {
  qsizetype count = 0;
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while ((p = static_cast<const char*>(std::memchr(p, byte, end - p)))) {
    ++count;
    ++p;
  }
  return count;
}

// About as many lines as the bytes have (the room for the records made once): the LF line
// ends, or the CR ones in a file without LF.
qsizetype CountLines(QByteArrayView bytes) {
  const qsizetype lf = CountByte(bytes, '\n');
  return (lf > 0 ? lf : CountByte(bytes, '\r')) + 1;
}

// The end of the piece that begins at `from`: the first line end at or after from + kPieceBytes
// taken whole (CR LF included), or the end of the bytes. Line-end bytes never occur inside a
// UTF-8 sequence, so each piece decodes as it would within the whole file.
qsizetype PieceEnd(QByteArrayView bytes, qsizetype from) {
  const qsizetype n = bytes.size();
  if (n - from <= kPieceBytes) return n;
  const char* p = bytes.data();
  for (qsizetype i = from + kPieceBytes; i < n; ++i) {
    if (p[i] == '\n') return i + 1;
    if (p[i] == '\r') return i + 1 < n && p[i + 1] == '\n' ? i + 2 : i + 1;
  }
  return n;
}

// The records of a file's bytes, decoded as DecodeText decodes the whole file: UTF-8 (one leading
// byte-order mark dropped) when the bytes are valid UTF-8, else Windows-1251.
IdfLines SplitIdfBytes(QByteArrayView bytes) {
  IdfLines lines;
  const QByteArray whole = QByteArray::fromRawData(bytes.data(), bytes.size());
  const bool utf8 = IsValidUtf8(whole);
  qsizetype from = utf8 && whole.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  const qsizetype ends = CountLines(bytes);
  lines.text.reserve(ends);
  lines.fileLine.reserve(ends);
  int number = 1;
  while (from < bytes.size()) {
    const qsizetype to = PieceEnd(bytes, from);
    const QByteArrayView piece = bytes.sliced(from, to - from);
    QString text;
    if (!utf8) {
      text = DecodeWindows1251(QByteArray::fromRawData(piece.data(), piece.size()));
    } else if (IsAsciiBytes(piece)) {
      text = QString::fromLatin1(piece);
    } else {
      // A mark after the first one is text (U+FEFF), as in DecodeText.
      QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
      text = decode(piece);
    }
    AppendRecords(lines, std::move(text), number);
    from = to;
  }
  return lines;
}

}  // namespace

IdfLines SplitIdfText(const QString& source) {
  IdfLines lines;
  qsizetype ends = 1;
  for (QChar c : source)
    if (c == u'\n' || c == u'\r') ++ends;
  lines.text.reserve(ends);
  lines.fileLine.reserve(ends);
  int number = 1;
  AppendRecords(lines, source, number);
  return lines;
}

IdfLines ReadIdfLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error(
        QStringLiteral("Не удалось прочитать файл %1").arg(path).toStdString());
  // Read whole rather than mapped: a mapped file that another program shortens while it is read
  // would end the process instead of giving a short read.
  const QByteArray read = file.readAll();
  const QByteArrayView bytes(read);
  IdfLines lines = SplitIdfBytes(bytes);
  lines.fileName = QFileInfo(path).fileName();
  return lines;
}
