#include "platform/bitmap_bytes.h"

#include <QtEndian>

namespace {

void Put16(QByteArray& out, int at, quint16 v) {
  qToLittleEndian(v, reinterpret_cast<uchar*>(out.data()) + at);
}
void Put32(QByteArray& out, int at, quint32 v) {
  qToLittleEndian(v, reinterpret_cast<uchar*>(out.data()) + at);
}

}  // namespace

QByteArray WindowsBitmap(int width, int height, quint32 rgb) {
  width = qMax(width, 0);
  height = qMax(height, 0);
  const int rowBytes = (width * 3 + 3) / 4 * 4;  // rows are padded to four bytes
  const int headerBytes = 14 + 40;
  const int size = headerBytes + rowBytes * height;
  QByteArray out(size, '\0');
  out[0] = 'B';
  out[1] = 'M';
  Put32(out, 2, static_cast<quint32>(size));
  Put32(out, 10, headerBytes);
  Put32(out, 14, 40);
  Put32(out, 18, static_cast<quint32>(width));
  Put32(out, 22, static_cast<quint32>(height));  // positive: rows from the bottom up
  Put16(out, 26, 1);
  Put16(out, 28, 24);
  Put32(out, 34, static_cast<quint32>(rowBytes * height));
  Put32(out, 38, 3780);  // 96 pixels per inch
  Put32(out, 42, 3780);
  for (int y = 0; y < height; ++y) {
    char* row = out.data() + headerBytes + y * rowBytes;
    for (int x = 0; x < width; ++x) {
      row[x * 3] = static_cast<char>(rgb & 0xFF);
      row[x * 3 + 1] = static_cast<char>((rgb >> 8) & 0xFF);
      row[x * 3 + 2] = static_cast<char>((rgb >> 16) & 0xFF);
    }
  }
  return out;
}
