#include "platform/text_codec.h"

#include <QFile>
#include <QStringDecoder>
#include <cstdint>
#include <cstring>

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);

bool HasLoneSurrogate(const QString& text) {
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
      ++i;
      continue;
    }
    if (c.isSurrogate()) return true;
  }
  return false;
}

}  // namespace

bool IsValidUtf8(const QByteArray& bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype n = bytes.size();
  qsizetype i = 0;
  while (i < n) {
    // Board files are mostly ASCII: skip plain runs eight bytes at a time.
    while (i + 8 <= n) {
      std::uint64_t word;
      std::memcpy(&word, p + i, 8);
      if (word & 0x8080808080808080ULL) break;
      i += 8;
    }
    if (i >= n) break;
    const unsigned char c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    int extra;
    char32_t cp;
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + extra >= n) return false;  // sequence cut off at the end
    for (int k = 1; k <= extra; ++k) {
      const unsigned char cc = p[i + k];
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += extra + 1;
  }
  return true;
}

DecodedText DecodeText(const QByteArray& bytes) {
  DecodedText d;
  if (IsValidUtf8(bytes)) {
    d.encoding = TextEncoding::Utf8;
    d.hasBom = bytes.startsWith(kUtf8Bom);
    // Only the one mark remembered in hasBom is dropped: a second one is text (U+FEFF), or a
    // text beginning with two marks would come back with one.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    d.text = utf8(QByteArrayView(bytes).sliced(d.hasBom ? 3 : 0));
  } else {
    d.encoding = TextEncoding::Windows1251;
    d.text = DecodeWindows1251(bytes);
  }
  return d;
}

QByteArray EncodeText(const QString& text, TextEncoding encoding, bool hasBom, bool* lossless) {
  if (encoding == TextEncoding::Windows1251) return EncodeWindows1251(text, lossless);
  // UTF-8 holds every character; only a lone surrogate half (never in a decoded text, but an
  // edit may cut a pair) has no UTF-8 form and becomes "?".
  if (lossless) *lossless = !HasLoneSurrogate(text);
  QByteArray out = text.toUtf8();
  if (hasBom) out.prepend(kUtf8Bom);
  return out;
}

std::optional<DecodedText> ReadTextFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  return DecodeText(f.readAll());
}

bool IsAsciiBytes(QByteArrayView bytes) {
  const char* p = bytes.data();
  const qsizetype n = bytes.size();
  qsizetype i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + i, 8);
    if (word & 0x8080808080808080ULL) return false;
  }
  for (; i < n; ++i)
    if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
  return true;
}
