#include "platform/settings_file.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QVector>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>

#include "platform/code_page.h"
#include "platform/file_write.h"
#include "platform/text_codec.h"

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsBlankChar(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

QByteArrayView Trimmed(QByteArrayView v) {
  while (!v.isEmpty() && IsBlank(v.front())) v = v.sliced(1);
  while (!v.isEmpty() && IsBlank(v.back())) v.chop(1);
  return v;
}

// The file's bytes with what the reader needs to know about them.
struct IniBytes {
  QByteArrayView all;
  bool utf8 = true;
  qsizetype bodyStart = 0;  // after a byte-order mark

  // A mark is the file's, not text, whatever the rest is read in: an editor that put it there may
  // have saved a Windows-1251 byte after it, and read as Windows-1251 the mark would be letters
  // in front of the first section header.
  explicit IniBytes(const QByteArray& bytes) : all(bytes) {
    utf8 = IsValidUtf8(bytes);
    if (bytes.startsWith(kUtf8Bom)) bodyStart = kUtf8Bom.size();
  }

  QByteArrayView Mark() const { return all.first(bodyStart); }

  QString Decode(QByteArrayView v) const {
    if (!utf8) {
      QString out(v.size(), Qt::Uninitialized);
      DecodeWindows1251Into(v, out.data());
      return out;
    }
    // A U+FEFF inside the file is text, not a mark to drop.
    QStringDecoder d(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return d(v);
  }
};

enum class LineKind { Other, Section, Entry };

// One line of the file: its bytes without the line end, and where the next line starts.
struct IniLine {
  qsizetype start = 0;
  qsizetype contentEnd = 0;  // the line end (or the end of the file)
  qsizetype next = 0;        // after the line end
  LineKind kind = LineKind::Other;
  QByteArrayView name;       // the section name or the key, trimmed, still escaped
  qsizetype valueStart = 0;  // an entry's value: after "=" and the blanks that follow it
};

IniLine LineAt(QByteArrayView all, qsizetype start) {
  IniLine l;
  l.start = start;
  qsizetype i = start;
  const qsizetype n = all.size();
  while (i < n && all[i] != '\n' && all[i] != '\r') ++i;
  l.contentEnd = i;
  if (i < n) i += (all[i] == '\r' && i + 1 < n && all[i + 1] == '\n') ? 2 : 1;
  l.next = i;
  const QByteArrayView text = Trimmed(all.sliced(start, l.contentEnd - start));
  if (text.isEmpty() || text.front() == ';' || text.front() == '#') return l;
  if (text.front() == '[') {
    const qsizetype close = text.indexOf(']');
    if (close > 0) {
      l.kind = LineKind::Section;
      l.name = Trimmed(text.sliced(1, close - 1));
    }
    return l;
  }
  const qsizetype eq = text.indexOf('=');
  if (eq < 0) return l;
  l.kind = LineKind::Entry;
  l.name = Trimmed(text.first(eq));
  const qsizetype textStart = text.data() - all.data();
  qsizetype v = textStart + eq + 1;
  while (v < l.contentEnd && IsBlank(all[v])) ++v;
  l.valueStart = v;
  return l;
}

int HexValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  return -1;
}

// QSettings' escapes of keys and section names: "%XX" a Latin-1 character, "%UXXXX" any
// character, "\" the group separator "/".
QString UnescapeKey(const QString& raw) {
  if (!raw.contains(QLatin1Char('%')) && !raw.contains(QLatin1Char('\\'))) return raw;
  QString out;
  out.reserve(raw.size());
  for (qsizetype i = 0; i < raw.size(); ++i) {
    const QChar c = raw[i];
    if (c == QLatin1Char('\\')) {
      out += QLatin1Char('/');
      continue;
    }
    if (c == QLatin1Char('%')) {
      int digits = 2, from = i + 1;
      if (from < raw.size() && raw[from] == QLatin1Char('U')) {
        digits = 4;
        ++from;
      }
      int code = 0;
      bool ok = from + digits <= raw.size();
      for (int k = 0; ok && k < digits; ++k) {
        const int h = HexValue(raw[from + k]);
        ok = h >= 0;
        code = code * 16 + h;
      }
      if (ok) {
        out += QChar(char16_t(code));
        i = from + digits - 1;
        continue;
      }
    }
    out += c;
  }
  return out;
}

QByteArray EscapeKey(const QString& key) {
  QByteArray out;
  for (const QChar c : key) {
    const char16_t u = c.unicode();
    if (u == '/') {
      out += '\\';
    } else if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
               u == '_' || u == '-' || u == '.') {
      out += char(u);
    } else if (u <= 0xFF) {
      out += '%' + QByteArray::number(u, 16).toUpper().rightJustified(2, '0');
    } else {
      out += "%U" + QByteArray::number(u, 16).toUpper().rightJustified(4, '0');
    }
  }
  return out;
}

// QSettings keeps the keys outside any section in "[General]" and writes a section of that name
// as "[%General]".
QString SectionName(const QString& raw) {
  if (raw.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) return QString();
  if (raw.compare(QLatin1String("%General"), Qt::CaseInsensitive) == 0) return raw.mid(1);
  return UnescapeKey(raw);
}

QByteArray SectionHeader(const QString& section) {
  if (section.isEmpty()) return "[General]";
  if (section == QLatin1String("General")) return "[%General]";
  return '[' + EscapeKey(section) + ']';
}

// True when every backslash of the text stands in a pair "\\" or "\"": the text is then in
// QSettings' written form.
bool OnlyPairedEscapes(QStringView t) {
  for (qsizetype i = 0; i < t.size(); ++i) {
    if (t[i] != QLatin1Char('\\')) continue;
    if (i + 1 >= t.size() || (t[i + 1] != QLatin1Char('\\') && t[i + 1] != QLatin1Char('"')))
      return false;
    ++i;
  }
  return true;
}

// A value wholly in double quotes: no quote inside that a backslash does not escape.
bool WhollyQuoted(QStringView t) {
  if (t.size() < 2 || t.front() != QLatin1Char('"') || t.back() != QLatin1Char('"')) return false;
  for (qsizetype i = 1; i + 1 < t.size(); ++i) {
    if (t[i] == QLatin1Char('\\')) {
      if (i + 2 >= t.size()) return false;  // the closing quote itself escaped
      ++i;
    } else if (t[i] == QLatin1Char('"')) {
      return false;
    }
  }
  return true;
}

bool IsOctDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('7'); }

// Undoes QSettings' escapes ("\\", "\"", "\t", "\n", "\x1f", "\0" ...) in place when every
// backslash of the text begins one; false (the text untouched) when one does not, as in a
// hand-written "C:\Program Files".
bool UndoQSettingsEscapes(QString& t) {
  static const char kSingle[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                    {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                    {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
  for (qsizetype i = 0; i < t.size(); ++i) {
    if (t[i] != QLatin1Char('\\')) continue;
    if (i + 1 >= t.size()) return false;
    const QChar e = t[i + 1];
    bool known =
        IsOctDigit(e) || (e == QLatin1Char('x') && i + 2 < t.size() && HexValue(t[i + 2]) >= 0);
    for (const auto& pair : kSingle) known = known || e == QLatin1Char(pair[0]);
    if (!known) return false;
    ++i;
  }
  QChar* d = t.data();
  qsizetype to = 0;
  for (qsizetype from = 0; from < t.size();) {
    if (d[from] != QLatin1Char('\\')) {
      d[to++] = d[from++];
      continue;
    }
    const QChar e = d[from + 1];
    from += 2;
    // A number escape takes every digit that follows it, as QSettings reads it.
    if (e == QLatin1Char('x')) {
      char16_t code = 0;
      while (from < t.size() && HexValue(d[from]) >= 0)
        code = static_cast<char16_t>(code * 16 + HexValue(d[from++]));
      d[to++] = QChar(code);
    } else if (IsOctDigit(e)) {
      char16_t code = static_cast<char16_t>(e.unicode() - '0');
      while (from < t.size() && IsOctDigit(d[from]))
        code = static_cast<char16_t>(code * 8 + (d[from++].unicode() - '0'));
      d[to++] = QChar(code);
    } else {
      for (const auto& pair : kSingle)
        if (e == QLatin1Char(pair[0])) d[to] = QLatin1Char(pair[1]);
      ++to;
    }
  }
  t.truncate(to);
  return true;
}

// The value's text from what stands after "=" (trimmed). Works in place, so that a long value
// takes no second copy.
QString ValueText(QString raw) {
  if (WhollyQuoted(raw)) {
    // Only QSettings writes a value wholly in quotes with escapes in it; a quoted hand-written
    // path keeps its backslashes.
    raw.chop(1);
    raw.remove(0, 1);
    if (raw.contains(QLatin1Char('\\'))) UndoQSettingsEscapes(raw);
  } else if (raw.contains(QLatin1Char('\\')) && OnlyPairedEscapes(raw)) {
    QChar* d = raw.data();
    qsizetype to = 0;
    for (qsizetype from = 0; from < raw.size(); ++from, ++to) {
      if (d[from] == QLatin1Char('\\')) ++from;
      d[to] = d[from];
    }
    raw.truncate(to);
  }
  if (raw.startsWith(QLatin1Char('@'))) {
    // QSettings' forms of values: "@@" a leading "@", and the forms of a value of another type.
    if (raw.startsWith(QLatin1String("@@")))
      raw.remove(0, 1);
    else if (raw == QLatin1String("@Invalid()"))
      raw.clear();
    else if (raw.endsWith(QLatin1Char(')')) && raw.startsWith(QLatin1String("@String(")))
      raw = raw.mid(8).chopped(1);
    else if (raw.endsWith(QLatin1Char(')')) && raw.startsWith(QLatin1String("@ByteArray(")))
      raw = raw.mid(11).chopped(1);
  }
  return raw;
}

// How a value is written after "=": in the form QSettings writes, which the earlier versions of
// the program read, and in double quotes whenever QSettings would not read it back unquoted or
// it holds an escape other than "\\" and "\"" (which this reader takes as written when it stands
// unquoted, as in "C:\new").
QString ValueForm(const QString& value) {
  const QString text = value.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + value : value;
  QString out;
  out.reserve(text.size() + 8);
  bool quotes = false;
  bool escapeHexDigit = false;  // a hex digit after a number escape would join the number
  auto hex = [](char16_t c) { return QString::number(c, 16); };
  for (const QChar qc : text) {
    const char16_t c = qc.unicode();
    if (c == ';' || c == ',' || c == '=') quotes = true;
    if (escapeHexDigit && HexValue(qc) >= 0) {
      out += QLatin1String("\\x") + hex(c);
      continue;
    }
    escapeHexDigit = false;
    const char* single = nullptr;
    switch (c) {
      case '\a':
        single = "\\a";
        break;
      case '\b':
        single = "\\b";
        break;
      case '\f':
        single = "\\f";
        break;
      case '\n':
        single = "\\n";
        break;
      case '\r':
        single = "\\r";
        break;
      case '\t':
        single = "\\t";
        break;
      case '\v':
        single = "\\v";
        break;
      default:
        break;
    }
    if (single) {
      out += QLatin1String(single);
      quotes = true;
    } else if (c <= 0x1F) {
      out += c == 0 ? QStringLiteral("\\0") : QLatin1String("\\x") + hex(c);
      escapeHexDigit = true;
      quotes = true;
    } else {
      if (c == '\\' || c == '"') out += QLatin1Char('\\');
      out += qc;
    }
  }
  if (!out.isEmpty() && (IsBlankChar(out.front()) || IsBlankChar(out.back()))) quotes = true;
  if (quotes) {
    out.prepend(QLatin1Char('"'));
    out += QLatin1Char('"');
  }
  return out;
}

struct Found {
  bool lastLineBlank = true;  // the file's last line holds nothing but blanks
  bool sectionSeen = false;
  // The section's last entry line, else its last header: the line a new key follows.
  std::optional<IniLine> neighbour;
  IniLine last;  // the key's last line
  bool keySeen = false;
};

// Walks the lines and calls f(line, section) for each; section is the decoded current section.
template <typename F>
void ForEachLine(const IniBytes& b, F&& f) {
  QString section;
  for (qsizetype at = b.bodyStart; at < b.all.size();) {
    const IniLine line = LineAt(b.all, at);
    if (line.kind == LineKind::Section) section = SectionName(b.Decode(line.name));
    f(line, section);
    at = line.next;
  }
}

bool KeyIs(const IniBytes& b, const IniLine& line, const QString& key) {
  return UnescapeKey(b.Decode(line.name)) == key;
}

Found Find(const IniBytes& b, const QString& section, const QString& key) {
  Found found;
  // Lines before any header belong to the section without a name.
  found.sectionSeen = section.isEmpty();
  ForEachLine(b, [&](const IniLine& line, const QString& current) {
    found.lastLineBlank = Trimmed(b.all.sliced(line.start, line.contentEnd - line.start)).isEmpty();
    if (current != section) return;
    if (line.kind == LineKind::Section) {
      found.sectionSeen = true;
      found.neighbour = line;
    } else if (line.kind == LineKind::Entry) {
      found.neighbour = line;
      if (KeyIs(b, line, key)) {
        found.last = line;
        found.keySeen = true;
      }
    }
  });
  return found;
}

// The line end the file uses most at its first line break; LF for a file without one.
QByteArray LineEndOf(QByteArrayView all) {
  const qsizetype i = all.indexOf('\n');
  const qsizetype r = all.indexOf('\r');
  if (r >= 0 && (i < 0 || r < i)) return r + 1 == i ? "\r\n" : "\r";
  return "\n";
}

bool HasHighBytes(QByteArrayView v) {
  for (const char c : v)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

// Whether the file is UTF-8 apart from the bytes [from, to) about to be replaced: read as
// Windows-1251 only for bytes of the line being changed (a value written by another program),
// while the rest holds letters in UTF-8, which Russian text in Windows-1251 never forms. Those
// other lines keep their bytes and the file stays UTF-8; reading them as Windows-1251 and writing
// that out would garble every one of them for good.
bool Utf8Around(const IniBytes& b, qsizetype from, qsizetype to) {
  if (b.utf8) return true;
  // The mark itself counts as UTF-8 text around the line: it says what the file was meant to be.
  const QByteArrayView before = b.all.first(from), after = b.all.sliced(to);
  return (HasHighBytes(before) || HasHighBytes(after)) && IsValidUtf8(before.toByteArray()) &&
         IsValidUtf8(after.toByteArray());
}

// A Windows-1251 file whose other lines are ASCII and whose new bytes happen to read as UTF-8
// would be read as UTF-8 next time and the new letters would change: it turns to UTF-8 with every
// character kept (the other lines' bytes stay as they are).
QByteArray KeepingTheText(const IniBytes& b, QByteArray out) {
  if (b.utf8 || !IsValidUtf8(out)) return out;
  const QByteArrayView body = QByteArrayView(out).sliced(b.bodyStart);
  if (HasHighBytes(body))
    return b.Mark().toByteArray() + DecodeWindows1251(body.toByteArray()).toUtf8();
  return out;
}

QString ValueOf(const IniBytes& b, const IniLine& line) {
  const QByteArrayView raw = b.all.sliced(line.valueStart, line.contentEnd - line.valueStart);
  return ValueText(b.Decode(Trimmed(raw)));
}

// A file saved in UTF-16 or UTF-32 with its byte-order mark (an editor's "Unicode"): the reader
// and the writer work on its text as UTF-8, and the file is written back in its own encoding.
std::optional<QStringConverter::Encoding> WideEncodingOf(QByteArrayView bytes) {
  // The marks hold NUL bytes: each is given with its length.
  if (bytes.startsWith(QByteArrayView("\xFF\xFE\0\0", 4))) return QStringConverter::Utf32LE;
  if (bytes.startsWith(QByteArrayView("\0\0\xFE\xFF", 4))) return QStringConverter::Utf32BE;
  if (bytes.startsWith(QByteArrayView("\xFF\xFE", 2))) return QStringConverter::Utf16LE;
  if (bytes.startsWith(QByteArrayView("\xFE\xFF", 2))) return QStringConverter::Utf16BE;
  return std::nullopt;
}

QByteArray WideOfUtf8(const QByteArray& utf8, QStringConverter::Encoding encoding) {
  QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
  return encoder(QString::fromUtf8(utf8));
}

}  // namespace

std::optional<QByteArray> IniFileText(const QByteArray& bytes, IniFileEncoding* encoding,
                                      QString* reason) {
  const std::optional<QStringConverter::Encoding> wide = WideEncodingOf(bytes);
  if (encoding)
    *encoding = IniFileEncoding{wide.has_value(), wide.value_or(QStringConverter::Utf8)};
  if (!wide) {
    // A text of 8-bit characters holds no NUL: one is a file in an encoding without its mark
    // (UTF-16 saved without one), which a line written in 8 bits would break.
    if (!bytes.contains('\0')) return bytes;
    if (reason) *reason = QStringLiteral("файл записан в кодировке, которую программа не читает");
    return std::nullopt;
  }
  QStringDecoder decoder(*wide, QStringConverter::Flag::Stateless);
  const QByteArray utf8 = QString(decoder(bytes)).toUtf8();
  // What does not come back byte for byte (a unit cut off at the end, a lone half of a pair)
  // cannot be written back unchanged.
  if (decoder.hasError() || WideOfUtf8(utf8, *wide) != bytes) {
    if (reason) *reason = QStringLiteral("файл в кодировке Unicode поврежден");
    return std::nullopt;
  }
  return utf8;
}

QByteArray IniFileBytes(const QByteArray& text, const IniFileEncoding& encoding) {
  return encoding.wide ? WideOfUtf8(text, encoding.encoding) : text;
}

std::optional<QString> ReadIniValue(const QByteArray& bytes, const QString& section,
                                    const QString& key) {
  const IniBytes b(bytes);
  const Found found = Find(b, section, key);
  if (!found.keySeen) return std::nullopt;
  return ValueOf(b, found.last);
}

QVector<IniEntry> ReadIniEntries(const QByteArray& bytes) {
  const IniBytes b(bytes);
  QVector<IniEntry> entries;
  ForEachLine(b, [&](const IniLine& line, const QString& section) {
    if (line.kind != LineKind::Entry) return;
    entries.push_back({section, UnescapeKey(b.Decode(line.name)), ValueOf(b, line)});
  });
  return entries;
}

QByteArray WriteIniValue(const QByteArray& bytes, const QString& section, const QString& key,
                         const QString& value) {
  const IniBytes b(bytes);
  const Found found = Find(b, section, key);
  // A line that already reads as the value stays as written.
  if (found.keySeen && ValueOf(b, found.last) == value) return bytes;
  const QString form = ValueForm(value);
  const QByteArray eol = LineEndOf(b.all);
  // The new text and where it goes: [from, to) of the file is replaced.
  QString text;
  qsizetype from, to;
  if (found.keySeen) {
    // What stands before the value (indent, key, blanks, "=") stays as written.
    from = found.last.valueStart;
    to = found.last.contentEnd;
    text = form;
  } else {
    const QString line = QString::fromLatin1(EscapeKey(key)) + QLatin1Char('=') + form;
    const std::optional<IniLine>& after = found.neighbour;
    if (after && after->next > after->contentEnd) {
      // After the section's last key (or its header), with that line's own line end: in a file
      // of mixed line ends the line before keeps its bytes.
      from = to = after->next;
      text = line +
             QString::fromLatin1(b.all.sliced(after->contentEnd, after->next - after->contentEnd));
    } else if (after) {
      // That line ends the file without a line end: the new line ends it so.
      from = to = after->contentEnd;
      text = QString::fromLatin1(eol) + line;
    } else if (found.sectionSeen && section.isEmpty()) {
      from = to = b.bodyStart;
      text = line + QString::fromLatin1(eol);
    } else {
      // A new section at the end, a blank line apart from what stands before it.
      from = to = b.all.size();
      QString head;
      if (from > b.bodyStart) {
        if (!b.all.endsWith('\n') && !b.all.endsWith('\r')) head += QString::fromLatin1(eol);
        if (!found.lastLineBlank) head += QString::fromLatin1(eol);
      }
      text = head + QString::fromLatin1(SectionHeader(section)) + QString::fromLatin1(eol) + line +
             QString::fromLatin1(eol);
    }
  }
  QByteArray encoded;
  // A section or key with letters beyond ASCII would read otherwise in UTF-8: the value saved
  // under it would be lost.
  auto ascii = [](const QString& t) {
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c.unicode() < 0x80; });
  };
  const bool utf8 = Utf8Around(b, from, to) && (b.utf8 || (ascii(section) && ascii(key)));
  if (utf8) {
    encoded = text.toUtf8();
  } else {
    bool lossless = true;
    encoded = EncodeWindows1251(text, &lossless);
    if (!lossless) {
      // The value needs more than Windows-1251 holds: the whole file turns to UTF-8.
      const QString whole = b.Decode(b.all.sliced(b.bodyStart, from - b.bodyStart)) + text +
                            b.Decode(b.all.sliced(to));
      return b.Mark().toByteArray() + whole.toUtf8();
    }
  }
  QByteArray out;
  out.reserve(bytes.size() - (to - from) + encoded.size());
  out.append(b.all.first(from));
  out.append(encoded);
  out.append(b.all.sliced(to));
  return utf8 ? out : KeepingTheText(b, std::move(out));
}

QByteArray RemoveIniKey(const QByteArray& bytes, const QString& section, const QString& key) {
  const IniBytes b(bytes);
  QByteArray out;
  out.reserve(bytes.size());
  out.append(b.all.first(b.bodyStart));
  // When the lines dropped at the head of a file without a byte-order mark bring up a line that
  // begins with those bytes, an empty line stays in front: else the next read would take them
  // for the file's mark and read that line as something else.
  QByteArray headEnd;
  ForEachLine(b, [&](const IniLine& line, const QString& current) {
    if (line.kind == LineKind::Entry && current == section && KeyIs(b, line, key)) {
      if (out.size() == b.bodyStart && headEnd.isEmpty())
        headEnd = b.all.sliced(line.contentEnd, line.next - line.contentEnd).toByteArray();
      return;
    }
    if (out.size() == b.bodyStart && b.bodyStart == 0 && !headEnd.isEmpty() &&
        b.all.sliced(line.start).startsWith(kUtf8Bom))
      out.append(headEnd);
    out.append(b.all.sliced(line.start, line.next - line.start));
  });
  // What is left is the file's own bytes: read as UTF-8 next time only when they are UTF-8, and
  // then the lines were UTF-8 around the stray bytes of the key taken out.
  return out;
}

// --- The store --------------------------------------------------------------------------------

IniSettingsStore::IniSettingsStore(QString configFolder) : folder_(std::move(configFolder)) {
  if (folder_.isEmpty())
    folder_ = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString IniSettingsStore::Location(const QString& app) {
  return QDir(folder_).filePath(app + QLatin1Char('/') + app + QStringLiteral(".ini"));
}

std::optional<QByteArray> IniSettingsStore::ReadText(const QString& path, IniFileEncoding* encoding,
                                                     QString* reason) {
  const std::optional<QByteArray> bytes = ReadFile(path, reason);
  if (!bytes) return std::nullopt;
  return IniFileText(*bytes, encoding, reason);
}

std::optional<QByteArray> IniSettingsStore::ReadFile(const QString& path, QString* reason) {
  QFile f(path);
  if (!f.exists()) return QByteArray();
  QByteArray bytes;
  if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
  if (f.isOpen() && f.error() == QFileDevice::NoError) return bytes;
  if (reason) *reason = f.errorString();
  return std::nullopt;
}

void IniSettingsStore::Hold(const QByteArray& bytes) {
  auto& keys = held_->keys.emplace();
  // The last line of a key counts, as for a single key.
  for (IniEntry& e : ReadIniEntries(bytes)) keys[e.section][e.key] = std::move(e.value);
}

// Reads the file, changes its bytes and replaces it, under the lock file QSettings takes too, so
// that two running programs never write over each other's change. A file that cannot be read is
// not written over.
FileWriteResult IniSettingsStore::Change(
    const QString& path, const std::function<QByteArray(const QByteArray&)>& change) {
  // Neither the folder nor the lock file says why it was not made; the system does, at once.
  errno = 0;
  if (!QDir().mkpath(QFileInfo(path).path())) return {false, SystemReason(errno ? errno : EIO)};
  QLockFile lock(path + QStringLiteral(".lock"));
  errno = 0;
  if (!lock.lock()) return {false, SystemReason(errno ? errno : EACCES)};
  QString unread;
  IniFileEncoding encoding;
  const std::optional<QByteArray> before = ReadText(path, &encoding, &unread);
  if (!before) return {false, unread};
  const QByteArray after = change(*before);
  FileWriteResult written{true, QString()};
  if (after != *before || !QFileInfo::exists(path))
    written = ReplaceFileContent(path, IniFileBytes(after, encoding));
  // What is held follows the file: its bytes as they now are, read a moment ago or just written.
  if (held_ && Location(held_->app) == path) Hold(written ? after : *before);
  return written;
}

void IniSettingsStore::BeginReading(const QString& app) {
  if (reading_++ == 0) held_ = Held{app, std::nullopt};
}

void IniSettingsStore::EndReading() {
  if (reading_ > 0 && --reading_ == 0) held_.reset();
}

std::optional<QString> IniSettingsStore::Get(const QString& app, const QString& section,
                                             const QString& key) {
  if (held_ && held_->app == app) {
    if (!held_->keys) {
      const std::optional<QByteArray> bytes = ReadText(Location(app), nullptr, nullptr);
      // A file that cannot be read has no keys; the next read tries again.
      if (!bytes) return std::nullopt;
      Hold(*bytes);
    }
    const auto inSection = held_->keys->constFind(section);
    if (inSection == held_->keys->cend()) return std::nullopt;
    const auto value = inSection->constFind(key);
    if (value == inSection->cend()) return std::nullopt;
    return *value;
  }
  const std::optional<QByteArray> bytes = ReadText(Location(app), nullptr, nullptr);
  if (!bytes) return std::nullopt;
  return ReadIniValue(*bytes, section, key);
}

QString IniSettingsStore::WhyUnreadable(const QString& app) {
  const bool held = held_ && held_->app == app;
  if (held && held_->keys) return QString();
  QString reason;
  const std::optional<QByteArray> bytes = ReadText(Location(app), nullptr, &reason);
  if (!bytes) return reason.isEmpty() ? QStringLiteral("файл не читается") : reason;
  // Read once for the keys that follow.
  if (held) Hold(*bytes);
  return QString();
}

FileWriteResult IniSettingsStore::Save(const QString& app, const QString& section,
                                       const QString& key, const QString& value) {
  return Change(Location(app),
                [&](const QByteArray& bytes) { return WriteIniValue(bytes, section, key, value); });
}

FileWriteResult IniSettingsStore::DeleteKey(const QString& app, const QString& section,
                                            const QString& key) {
  const QString path = Location(app);
  if (!QFileInfo::exists(path)) return {true, QString()};
  return Change(path, [&](const QByteArray& bytes) { return RemoveIniKey(bytes, section, key); });
}

FileWriteResult IniSettingsStore::DeleteAll(const QString& app) {
  const QString path = Location(app);
  // The system's reason when it refuses, which Qt would give untranslated.
  errno = 0;
  const bool removed = ::unlink(QFile::encodeName(path).constData()) == 0;
  const int error = errno;
  if (held_ && held_->app == app) held_->keys.reset();
  if (removed || !QFileInfo::exists(path)) return {true, QString()};
  return {false, SystemReason(error ? error : EACCES)};
}
