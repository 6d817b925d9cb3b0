#include "ecad/idf/idf_lines.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include "ecad/idf/idf_format.h"
#include "platform/code_page.h"
#include "platform/large_block.h"
#include "shell/text_codec.h"

int IdfLines::FileLineOf(int i) const {
  if (i >= 0 && i < fileLine.size()) return fileLine[i];
  return fileLine.isEmpty() ? 1 : fileLine.back() + 1;
}

namespace {

// A UTF-8 file with letters beyond ASCII (its characters fewer than its bytes) is decoded in
// pieces of about this many bytes, each ending at a line end, each small enough to come from the
// program's ordinary heap. Other files are decoded in one block (ReadIdfLinesInBlock).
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

// The records of `text`, whose characters stay where they are while the lines are kept (the
// entries refer to them); `number` is the file line the text begins on and is left on the line
// after it. A text other than the file's last piece ends at a line end.
void AppendRecords(IdfLines& lines, QStringView text, int& number) {
  const qsizetype n = text.size();
  qsizetype start = 0;
  auto take = [&](qsizetype end) {
    const QString rec = NormalizeLine(text.mid(start, end - start));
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

// The records of one piece of the text, which the lines keep.
void AppendPiece(IdfLines& lines, QString piece, int& number) {
  lines.sources.append(std::move(piece));
  AppendRecords(lines, lines.sources.back(), number);
}

qsizetype CountByte(QByteArrayView bytes, char byte) {
  // An empty file's bytes may have no address at all, which memchr must not be given.
  if (bytes.isEmpty()) return 0;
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
// byte-order mark dropped) when the bytes are valid UTF-8 and the file is not the program's own,
// else Windows-1251.
IdfLines SplitIdfBytes(QByteArrayView bytes, bool own) {
  IdfLines lines;
  lines.ownFile = own;
  const QByteArray whole = QByteArray::fromRawData(bytes.data(), bytes.size());
  const bool utf8 = !own && IsValidUtf8(whole);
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
    AppendPiece(lines, std::move(text), number);
    from = to;
  }
  return lines;
}

// Room for a file's text as characters, in one block taken from the system
// (platform/large_block.h): a large file's text is megabytes, and in pieces from the heap each of
// its small pages cost a fault of its own when first written, as did the whole file's bytes read
// before it. A block of half a large page or more is rounded up to whole large pages, so that its
// end takes no small pages (the text is let go before the board's records are made: the room
// adds nothing to the load's peak).
std::shared_ptr<char16_t> TextBlock(qsizetype chars) {
  std::size_t bytes = static_cast<std::size_t>(chars) * sizeof(char16_t);
  if (bytes >= kLargeBlockAlignment / 2)
    bytes = (bytes + kLargeBlockAlignment - 1) & ~(kLargeBlockAlignment - 1);
  void* block = AllocateLargeBlock(bytes);
  if (!block) return nullptr;
  return std::shared_ptr<char16_t>(static_cast<char16_t*>(block),
                                   [bytes](char16_t* p) { FreeLargeBlock(p, bytes); });
}

// Reads up to `size` bytes; the count read (short when the file ended sooner or failed).
qint64 ReadInto(QFile& file, char* to, qint64 size) {
  qint64 got = 0;
  while (got < size) {
    const qint64 n = file.read(to + got, size - got);
    if (n <= 0) break;
    got += n;
  }
  return got;
}

// Bytes below 0x80 as the characters they are, a group at a time. Each character is written at
// or before the byte it comes from when the bytes lie in the upper half of the characters' room
// (`from` = `to` + n bytes), and each group is copied aside before its characters are written, so
// the bytes may be widened in place; the copy is what lets the compiler widen a group at once.
void WidenAscii(const char* from, char16_t* to, qsizetype n) {
  constexpr qsizetype kGroup = 64;
  unsigned char group[kGroup];
  qsizetype i = 0;
  for (; i + kGroup <= n; i += kGroup) {
    std::memcpy(group, from + i, kGroup);
    for (qsizetype k = 0; k < kGroup; ++k) to[i + k] = group[k];
  }
  for (; i < n; ++i) to[i] = static_cast<unsigned char>(from[i]);
}

// The lines of a file that decodes one byte to one character (every byte ASCII, or not UTF-8 and
// so Windows-1251), decoded in place in one block that the lines keep; a file of another
// encoding is split from the bytes read. Nothing when the file's size is unknown or changed while
// it was read: the caller reads it whole.
std::optional<IdfLines> ReadIdfLinesInBlock(QFile& file, bool boardIsOwn) {
  const qint64 size = file.size();
  if (size <= 0 || size > std::numeric_limits<qsizetype>::max() / 4) return std::nullopt;
  const qsizetype n = static_cast<qsizetype>(size);
  std::shared_ptr<char16_t> block = TextBlock(n);
  if (!block) return std::nullopt;
  // The bytes go into the block's upper half, where decoding them reads each before the
  // characters written from the front reach it.
  char* const bytes = reinterpret_cast<char*>(block.get()) + n;
  if (ReadInto(file, bytes, size) != size || !file.atEnd()) return std::nullopt;
  const QByteArrayView view(bytes, n);
  const qsizetype ends = CountLines(view);  // before the bytes are decoded over
  const bool own = IsOwnIdfFile(view, boardIsOwn);
  if (IsAsciiBytes(view)) {
    WidenAscii(bytes, block.get(), n);
  } else if (own || !IsValidUtf8(QByteArray::fromRawData(bytes, n))) {
    DecodeWindows1251Into(view, reinterpret_cast<QChar*>(block.get()));
  } else {
    return SplitIdfBytes(view, false);
  }
  IdfLines lines;
  lines.ownFile = own;
  lines.text.reserve(ends);
  lines.fileLine.reserve(ends);
  int number = 1;
  AppendRecords(lines, QStringView(block.get(), n), number);
  lines.block = std::move(block);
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
  AppendPiece(lines, source, number);
  return lines;
}

bool IsOwnIdfFile(QByteArrayView bytes, bool boardIsOwn) {
  // The first two records: ".HEADER" and the file record. Neither is long; a header beyond the
  // first few kilobytes is none of the program's.
  bytes = bytes.first(std::min<qsizetype>(bytes.size(), 4096));
  QStringList records;
  for (qsizetype from = 0; from < bytes.size() && records.size() < 2;) {
    qsizetype to = from;
    while (to < bytes.size() && bytes[to] != '\r' && bytes[to] != '\n') ++to;
    const QString record = NormalizeLine(QString::fromLatin1(bytes.sliced(from, to - from)));
    if (!record.isEmpty() && !record.startsWith(u'#')) records << record;
    from = to + 1;
  }
  if (records.size() < 2 || records[0] != QLatin1String(".HEADER")) return false;
  const QStringList f = IdfSplitFields(records[1]);
  if (f.size() < 3) return false;
  if (f[0] == QLatin1String("BOARD_FILE")) return f[2].startsWith(QLatin1String("Velmora V"));
  if (f[0] != QLatin1String("LIBRARY_FILE") || !boardIsOwn) return false;
  const QStringList version = f[2].split(u'.');
  if (version.size() != 3) return false;
  for (const QString& part : version) {
    bool number = false;
    part.toUInt(&number);
    if (!number) return false;
  }
  return true;
}

IdfLines ReadIdfLines(const QString& path, bool boardIsOwn) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
    throw std::runtime_error(
        QStringLiteral("Не удалось прочитать файл %1").arg(path).toStdString());
  std::optional<IdfLines> read = ReadIdfLinesInBlock(file, boardIsOwn);
  if (!read) {
    // Read whole rather than mapped: a mapped file that another program shortens while it is
    // read would end the process instead of giving a short read.
    file.seek(0);
    const QByteArray bytes = file.readAll();
    read = SplitIdfBytes(QByteArrayView(bytes), IsOwnIdfFile(bytes, boardIsOwn));
  }
  read->fileName = QFileInfo(path).fileName();
  return std::move(*read);
}
