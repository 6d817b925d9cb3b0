#include "ecad/altium/ad_lines.h"

#include <QDir>
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "shell/text_codec.h"
#include "shell/text_helpers.h"

namespace {

bool StartsWithBom(QByteArrayView bytes) { return bytes.startsWith("\xEF\xBB\xBF"); }

}  // namespace

ADFileStream::ADFileStream(const QString& path, qsizetype block) : file_(path) {
  if (!file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
    throw std::runtime_error(QStringLiteral("Не удалось открыть файл %1")
                                 .arg(QDir::toNativeSeparators(path))
                                 .toStdString());
  buffer_.resize(std::max<qsizetype>(block, 1));
}

bool ADFileStream::Fill(qsizetype& have) {
  const qint64 got = file_.read(buffer_.data() + have, buffer_.size() - have);
  if (got < 0)
    throw std::runtime_error(QStringLiteral("Не удалось прочитать файл %1")
                                 .arg(QDir::toNativeSeparators(file_.fileName()))
                                 .toStdString());
  have += got;
  return got > 0;
}

void ADTextRule::Look(qsizetype i, QByteArrayView bytes) {
  if (i == 0) bom_ = StartsWithBom(bytes);
  // A line end is never part of a UTF-8 sequence: the file is valid UTF-8 exactly when each of
  // its lines is.
  if (valid_ && !IsAsciiBytes(bytes))
    valid_ = IsValidUtf8(QByteArray::fromRawData(bytes.data(), bytes.size()));
}

QByteArrayView ADTextRule::Own(qsizetype i, QByteArrayView bytes) const {
  return i == 0 && dropsBom() && StartsWithBom(bytes) ? bytes.sliced(3) : bytes;
}

QString ADTextRule::Text(qsizetype i, QByteArrayView bytes) const {
  const QByteArrayView own = Own(i, bytes);
  QString text;
  if (valid_ || IsAsciiBytes(own))
    text = QString::fromUtf8(own);
  else
    text = DecodeWindows1251(QByteArray::fromRawData(own.data(), own.size()));
  return CollapseSpaces(text);
}

QByteArrayView ADTextRule::Utf8(qsizetype i, QByteArrayView bytes, QByteArray& scratch) const {
  const QByteArrayView own = Own(i, bytes);
  const std::string_view chars(own.data(), static_cast<size_t>(own.size()));
  if ((valid_ || IsAsciiBytes(own)) && chars.find("  ") == std::string_view::npos) {
    const qsizetype from = !own.isEmpty() && own[0] == ' ' ? 1 : 0;
    const qsizetype to =
        own.size() > from && own[own.size() - 1] == ' ' ? own.size() - 1 : own.size();
    return own.sliced(from, to - from);
  }
  scratch = Text(i, bytes).toUtf8();
  return scratch;
}
