#include "platform/dbx.h"

#include <QtEndian>
#include <cstring>

#include "platform/code_page.h"

QString TrimAtNull(const QString& text) {
  const qsizetype nul = text.indexOf(QChar(0));
  return (nul < 0 ? text : text.left(nul)).trimmed();
}

qint32 DbxRecord::Long(int offset) const {
  if (offset < 0 || offset + 4 > Size()) return 0;
  return qFromLittleEndian<qint32>(bytes_.constData() + offset);
}

void DbxRecord::SetLong(int offset, qint32 value) {
  if (offset < 0 || offset + 4 > Size()) return;
  qToLittleEndian<qint32>(value, bytes_.data() + offset);
}

QString DbxRecord::Text(int offset, int length) const {
  if (offset < 0 || length <= 0 || offset + length > Size()) return {};
  QByteArray field = bytes_.mid(offset, length);
  const qsizetype nul = field.indexOf('\0');
  if (nul >= 0) field.truncate(nul);
  return DecodeWindows1251(field).trimmed();
}

void DbxRecord::SetText(int offset, int length, const QString& text) {
  if (offset < 0 || length <= 0 || offset + length > Size()) return;
  QByteArray field = EncodeWindows1251(text).left(length);
  field.append(QByteArray(length - field.size(), ' '));
  std::memcpy(bytes_.data() + offset, field.constData(), static_cast<size_t>(length));
}

void DbxRecord::SetCText(int offset, int length, const QString& text) {
  if (offset < 0 || length <= 0 || offset + length > Size()) return;
  QByteArray field = EncodeWindows1251(text).left(length - 1);
  field.append(QByteArray(length - field.size(), '\0'));
  std::memcpy(bytes_.data() + offset, field.constData(), static_cast<size_t>(length));
}

void DbxRecord::CopyFrom(int offset, const DbxRecord& other, int otherOffset, int length) {
  if (offset < 0 || otherOffset < 0 || length <= 0 || offset + length > Size() ||
      otherOffset + length > other.Size())
    return;
  std::memcpy(bytes_.data() + offset, other.bytes_.constData() + otherOffset,
              static_cast<size_t>(length));
}

int DbxItemRecord::SubOffset(Sub sub, qint32 version) {
  int offset16 = 0;
  switch (sub) {
    case Sub::Kind:
      offset16 = 0;
      break;
    case Sub::Arc:
      offset16 = 4;
      break;
    case Sub::Line:
      offset16 = 5704;
      break;
    case Sub::Pad:
      offset16 = 6020;
      break;
    case Sub::Polygon:
      offset16 = 7616;
      break;
    case Sub::Pour:
      offset16 = 7700;
      break;
    case Sub::Text:
      offset16 = 8956;
      break;
    case Sub::Via:
      offset16 = 9492;
      break;
  }
  return version != kDbxVersion16 && offset16 >= kInsertAt ? offset16 + kInserted : offset16;
}
