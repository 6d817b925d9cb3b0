#include "platform/ini_text.h"

#include <QStringDecoder>
#include <QStringList>

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int OctValue(char c) { return c >= '0' && c <= '7' ? c - '0' : -1; }

bool IsHexDigit(char32_t c) { return c < 128 && HexValue(static_cast<char>(c)) >= 0; }

// One logical line from pos: blanks and empty lines before it are passed over, and so are comment
// lines (";" first). The line ends at a line end or a ";" outside double quotes; a backslash keeps
// the character after it, so a backslash before a line end continues the line. `equals` is the
// first "=" outside quotes, -1 when there is none. False when the text is over.
bool NextLine(const QByteArray& d, qsizetype& pos, qsizetype& start, qsizetype& length,
              qsizetype& equals) {
  const qsizetype n = d.size();
  bool quoted = false;
  equals = -1;
  start = pos;
  while (start < n && IsBlank(d[start])) ++start;
  qsizetype i = start;
  while (i < n) {
    const char c = d[i++];
    if (c == '=') {
      if (!quoted && equals < 0) equals = i - 1;
    } else if (c == '\n' || c == '\r') {
      if (i == start + 1) {
        ++start;
      } else if (!quoted) {
        --i;
        break;
      }
    } else if (c == '\\') {
      if (i < n) {
        const char next = d[i++];
        if (i < n && ((next == '\n' && d[i] == '\r') || (next == '\r' && d[i] == '\n'))) ++i;
      }
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ';') {
      if (i == start + 1) {
        while (i < n && d[i] != '\n' && d[i] != '\r') ++i;
        while (i < n && IsBlank(d[i])) ++i;
        start = i;
      } else if (!quoted) {
        --i;
        break;
      }
    }
  }
  pos = i;
  length = i - start;
  return length > 0;
}

// A key as written: "\" separates groups ("/"), "%XX" and "%UXXXX" are characters by their code.
QString UnescapedKey(const QByteArray& bytes) {
  const QString key = QString::fromUtf8(bytes);
  QString out;
  qsizetype i = 0;
  while (i < key.size()) {
    const QChar c = key[i];
    if (c == u'\\') {
      out += u'/';
      ++i;
      continue;
    }
    if (c != u'%' || i == key.size() - 1) {
      out += c;
      ++i;
      continue;
    }
    qsizetype first = i + 1;
    int digits = 2;
    if (key[i + 1] == u'U') {
      ++first;
      digits = 4;
    }
    bool ok = false;
    const ushort code =
        first + digits <= key.size() ? QStringView(key).mid(first, digits).toUShort(&ok, 16) : 0;
    if (!ok) {
      out += u'%';
      ++i;
      continue;
    }
    out += QChar(code);
    i = first + digits;
  }
  return out;
}

void ChopTrailingBlanks(QString& s, qsizetype limit) {
  qsizetype n = s.size();
  while (n > limit && (s[n - 1] == u' ' || s[n - 1] == u'\t')) --n;
  s.truncate(n);
}

// The text of one value written as an escaped string, or as a list of them (joined by ",").
QString UnescapedValue(const QByteArray& v) {
  static const char kEscapes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                     {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                     {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
  QStringDecoder fromUtf8(QStringDecoder::Utf8);
  QStringList items;
  bool isList = false;
  bool inQuotes = false;
  bool valueQuoted = false;
  QString current;
  qsizetype chopLimit = 0;
  const qsizetype n = v.size();
  qsizetype i = 0;
  auto skipBlanks = [&] {
    while (i < n && (v[i] == ' ' || v[i] == '\t')) ++i;
    chopLimit = current.size();
  };
  skipBlanks();
  while (i < n) {
    const char c = v[i];
    if (c == '\\') {
      if (++i >= n) break;
      const char e = v[i++];
      bool known = false;
      for (const auto& pair : kEscapes)
        if (e == pair[0]) {
          current += QLatin1Char(pair[1]);
          known = true;
          break;
        }
      if (!known) {
        // A number escape takes every digit that follows it.
        char16_t code = 0;
        if (e == 'x' && i < n && HexValue(v[i]) >= 0) {
          while (i < n && HexValue(v[i]) >= 0)
            code = static_cast<char16_t>(code * 16 + HexValue(v[i++]));
          current += QChar(code);
        } else if (OctValue(e) >= 0) {
          code = static_cast<char16_t>(OctValue(e));
          while (i < n && OctValue(v[i]) >= 0)
            code = static_cast<char16_t>(code * 8 + OctValue(v[i++]));
          current += QChar(code);
        } else if (e == '\n' || e == '\r') {
          // A continued line: the line end and its partner go.
          if (i < n && (v[i] == '\n' || v[i] == '\r') && v[i] != e) ++i;
        }
        // any other escaped character is dropped
      }
      chopLimit = current.size();
    } else if (c == '"') {
      ++i;
      valueQuoted = true;
      inQuotes = !inQuotes;
      if (!inQuotes) skipBlanks();
    } else if (c == ',' && !inQuotes) {
      if (!valueQuoted) ChopTrailingBlanks(current, chopLimit);
      isList = true;
      items << current;
      current.clear();
      valueQuoted = false;
      ++i;
      skipBlanks();
    } else {
      qsizetype j = i + 1;
      while (j < n && v[j] != '\\' && v[j] != '"' && v[j] != ',') ++j;
      current += fromUtf8(QByteArrayView(v).sliced(i, j - i));
      i = j;
    }
  }
  if (!valueQuoted) ChopTrailingBlanks(current, chopLimit);
  auto plain = [](const QString& s) {
    if (s == QLatin1String("@Invalid()")) return QString();
    if (s.startsWith(QLatin1String("@@"))) return s.mid(1);
    if (s.endsWith(u')') && s.startsWith(QLatin1String("@String("))) return s.mid(8).chopped(1);
    if (s.endsWith(u')') && s.startsWith(QLatin1String("@ByteArray("))) return s.mid(11).chopped(1);
    return s;
  };
  if (!isList) return plain(current);
  items << current;
  for (QString& item : items) item = plain(item);
  return items.join(u',');
}

void AppendHex(QByteArray& out, uint value, int digits) {
  static const char kHex[] = "0123456789ABCDEF";
  for (int k = digits - 1; k >= 0; --k) out += kHex[(value >> (4 * k)) & 0xF];
}

void AppendEscapedKey(const QString& key, QByteArray& out) {
  for (const QChar qc : key) {
    const char16_t c = qc.unicode();
    if (c == u'/') {
      out += '\\';
    } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
               c == u'_' || c == u'-' || c == u'.') {
      out += static_cast<char>(c);
    } else if (c <= 0xFF) {
      out += '%';
      AppendHex(out, c, 2);
    } else {
      out += "%U";
      AppendHex(out, c, 4);
    }
  }
}

// A value as QSettings writes a string: "@" doubled at the start, control characters as escapes,
// the rest in UTF-8, the whole in double quotes when it holds ";", "," or "=" or begins or ends
// with a blank.
void AppendEscapedValue(const QString& value, QByteArray& out) {
  const QString text = value.startsWith(u'@') ? u'@' + value : value;
  const qsizetype from = out.size();
  bool quotes = false;
  bool escapeHexDigit = false;  // a hex digit after a number escape would join the number
  const QList<uint> codes = text.toUcs4();
  for (const uint c : codes) {
    if (c == ';' || c == ',' || c == '=') quotes = true;
    if (escapeHexDigit && IsHexDigit(c)) {
      out += "\\x" + QByteArray::number(c, 16);
      continue;
    }
    escapeHexDigit = false;
    switch (c) {
      case '\0':
        out += "\\0";
        escapeHexDigit = true;
        break;
      case '\a':
        out += "\\a";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\v':
        out += "\\v";
        break;
      case '"':
      case '\\':
        out += '\\';
        out += static_cast<char>(c);
        break;
      default:
        if (c <= 0x1F) {
          out += "\\x" + QByteArray::number(c, 16);
          escapeHexDigit = true;
        } else {
          const char32_t one = c;
          out += QString::fromUcs4(&one, 1).toUtf8();
        }
    }
  }
  if (quotes || (from < out.size() && (out[from] == ' ' || out.back() == ' '))) {
    out.insert(from, '"');
    out += '"';
  }
}

}  // namespace

IniEntries ParseIniText(const QByteArray& text) {
  const QByteArray d = text.startsWith("\xEF\xBB\xBF") ? text.mid(3) : text;
  IniEntries entries;
  QString section;  // "" or the section's name and "/"
  qsizetype pos = 0, start = 0, length = 0, equals = -1;
  while (NextLine(d, pos, start, length, equals)) {
    if (d[start] == '[') {
      const QByteArray line = d.mid(start, length);
      const qsizetype close = line.indexOf(']');
      const QByteArray name = (close < 0 ? line : line.left(close)).mid(1).trimmed();
      if (name.compare("general", Qt::CaseInsensitive) == 0) {
        section.clear();
      } else {
        section = name.compare("%general", Qt::CaseInsensitive) == 0
                      ? QString::fromUtf8(name.mid(1))
                      : UnescapedKey(name);
        section += u'/';
      }
      continue;
    }
    if (equals < 0) continue;  // neither a section nor a key
    const QString key = section + UnescapedKey(d.mid(start, equals - start).trimmed());
    const QString value = UnescapedValue(d.mid(equals + 1, start + length - equals - 1));
    bool replaced = false;
    for (IniEntry& e : entries)
      if (e.key == key) {
        e.value = value;
        replaced = true;
        break;
      }
    if (!replaced) entries.append({key, value});
  }
  return entries;
}

QByteArray IniText(const IniEntries& entries) {
  QStringList sections;  // in the order of their first entry; "" is [General]
  auto sectionOf = [](const QString& key) {
    const qsizetype slash = key.indexOf(u'/');
    return slash < 0 ? QString() : key.left(slash);
  };
  for (const IniEntry& e : entries)
    if (!sections.contains(sectionOf(e.key))) sections << sectionOf(e.key);
  QByteArray out;
  for (const QString& section : sections) {
    if (!out.isEmpty()) out += '\n';
    QByteArray name;
    AppendEscapedKey(section, name);
    if (name.isEmpty())
      out += "[General]";
    else if (name.compare("general", Qt::CaseInsensitive) == 0)
      out += "[%General]";
    else
      out += '[' + name + ']';
    out += '\n';
    for (const IniEntry& e : entries) {
      if (sectionOf(e.key) != section) continue;
      AppendEscapedKey(section.isEmpty() ? e.key : e.key.mid(section.size() + 1), out);
      out += '=';
      AppendEscapedValue(e.value, out);
      out += '\n';
    }
  }
  return out;
}
