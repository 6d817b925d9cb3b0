#include "library/crc.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "shell/text_codec.h"

clsCRC::clsCRC() { setAlgorithm(1); }

void clsCRC::setAlgorithm(qint32 New_Value) {
  crc32_ = New_Value != 0;
  if (crc32_ && !table32Built_) {
    for (quint32 i = 0; i < 256; ++i) {
      quint32 c = i;
      for (int bit = 0; bit < 8; ++bit) c = (c & 1u) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
      table32_[i] = c;
    }
    table32Built_ = true;
  } else if (!crc32_ && !table16Built_) {
    for (quint32 i = 0; i < 256; ++i) {
      quint32 c = i << 8;
      for (int bit = 0; bit < 8; ++bit) c = (c & 0x8000u) ? (c << 1) ^ 0x1021u : c << 1;
      table16_[i] = c & 0xFFFFu;
    }
    table16Built_ = true;
  }
  Clear();
}

void clsCRC::Clear() {
  register16_ = 0;
  register32_ = 0xFFFFFFFFu;
}

void clsCRC::Add(const char* data, qsizetype size) {
  const auto* p = reinterpret_cast<const unsigned char*>(data);
  const unsigned char* const end = p + size;
  if (crc32_) {
    quint32 r = register32_;
    const quint32* table = table32_.data();
    while (p != end) r = (r >> 8) ^ table[(r ^ *p++) & 0xFFu];
    register32_ = r;
  } else {
    quint32 r = register16_;
    const quint32* table = table16_.data();
    while (p != end) r = ((r << 8) ^ table[((r >> 8) ^ *p++) & 0xFFu]) & 0xFFFFu;
    register16_ = r;
  }
}

qint32 clsCRC::AddBytes(const QByteArray& ByteArray) {
  Add(ByteArray.constData(), ByteArray.size());
  return Value();
}

qint32 clsCRC::AddString(const QString& Text) { return AddBytes(EncodeWindows1251(Text)); }

qint32 clsCRC::CalculateBytes(const QByteArray& ByteArray) {
  Clear();
  return AddBytes(ByteArray);
}

qint32 clsCRC::CalculateString(const QString& Text) {
  return CalculateBytes(EncodeWindows1251(Text));
}

std::optional<qint32> clsCRC::CalculateFile(const QString& Filename) {
  QString path = Filename;
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const QFileInfo info(path);
  if (!info.exists())
    throw std::runtime_error(QStringLiteral("Файл %1 не найден").arg(Filename).toStdString());
  QFile file(path);
  if (info.isFile() && info.size() == 0) return std::nullopt;
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error(
        QStringLiteral("Не удалось прочитать файл %1").arg(Filename).toStdString());
  // Model files run to hundreds of megabytes: read in blocks instead of one array.
  constexpr qint64 kBlock = 1 << 20;
  QByteArray block(kBlock, Qt::Uninitialized);
  Clear();
  qint64 total = 0;
  for (;;) {
    const qint64 n = file.read(block.data(), kBlock);
    if (n < 0)
      throw std::runtime_error(
          QStringLiteral("Не удалось прочитать файл %1").arg(Filename).toStdString());
    if (n == 0) break;
    Add(block.constData(), n);
    total += n;
  }
  // A file emptied since its length was read is still an empty file.
  if (total == 0) return std::nullopt;
  return Value();
}

qint32 clsCRC::Value() const {
  return crc32_ ? static_cast<qint32>(~register32_) : static_cast<qint32>(register16_ & 0xFFFFu);
}

void clsCRC::setValue(qint32 New_Value) {
  if (crc32_)
    register32_ = static_cast<quint32>(New_Value);
  else
    register16_ = static_cast<quint32>(New_Value);
}

QString CrcHex(qint32 value) { return QString::number(static_cast<quint32>(value), 16).toUpper(); }
