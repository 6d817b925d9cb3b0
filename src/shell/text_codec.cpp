#include "shell/text_codec.h"

#include <QFile>
#include <cstdint>
#include <cstring>

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);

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
    d.text = QString::fromUtf8(d.hasBom ? bytes.mid(3) : bytes);
  } else {
    d.encoding = TextEncoding::Windows1251;
    d.text = DecodeWindows1251(bytes);
  }
  return d;
}

QByteArray EncodeText(const QString& text, TextEncoding encoding, bool hasBom, bool* lossless) {
  if (encoding == TextEncoding::Windows1251) return EncodeWindows1251(text, lossless);
  if (lossless) *lossless = true;
  QByteArray out = text.toUtf8();
  if (hasBom) out.prepend(kUtf8Bom);
  return out;
}

std::optional<DecodedText> ReadTextFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  return DecodeText(f.readAll());
}
