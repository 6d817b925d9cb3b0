#include "shell/text_codec.h"

#include <QFile>
#include <QSaveFile>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

// Unicode code points of bytes 0x80..0xFF in Windows-1251. 0x98 is unassigned in the code page;
// it maps to U+0098 so that every byte survives a round trip.
constexpr std::array<char16_t, 128> kHigh1251 = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
};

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

void DecodeWindows1251Into(QByteArrayView bytes, QChar* out) {
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    *out++ = b < 0x80 ? QChar(b) : QChar(kHigh1251[b - 0x80]);
  }
}

QString DecodeWindows1251(const QByteArray& bytes) {
  QString out(bytes.size(), Qt::Uninitialized);
  DecodeWindows1251Into(bytes, out.data());
  return out;
}

QByteArray EncodeWindows1251(const QString& text, bool* lossless) {
  QByteArray out;
  out.reserve(text.size());
  bool ok = true;
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 0x80) {
      out.append(static_cast<char>(u));
      continue;
    }
    int found = -1;
    if (u >= 0x0410 && u <= 0x044F) {
      found = 0xC0 + (u - 0x0410);
    } else {
      for (int k = 0; k < 128; ++k) {
        if (kHigh1251[k] == u) {
          found = 0x80 + k;
          break;
        }
      }
    }
    if (found < 0) {
      ok = false;
      out.append('?');
    } else {
      out.append(static_cast<char>(found));
    }
  }
  if (lossless) *lossless = ok;
  return out;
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

bool ReplaceFileContent(const QString& path, const QByteArray& bytes) {
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (f.write(bytes) != bytes.size()) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}
