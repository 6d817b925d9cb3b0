#include "model/hole_row.h"

#include <algorithm>

HoleRow::HoleRow(const HoleRow& other)
    : text_(other.text_),
      end_(other.end_),
      wide_(other.wide_ ? std::make_unique<Wide>(*other.wide_) : nullptr) {}

HoleRow& HoleRow::operator=(const HoleRow& other) {
  if (this != &other) {
    text_ = other.text_;
    end_ = other.end_;
    wide_ = other.wide_ ? std::make_unique<Wide>(*other.wide_) : nullptr;
  }
  return *this;
}

QString HoleRow::at(std::size_t field) const {
  if (wide_) return (*wide_)[field];
  const qsizetype start = field == 0 ? 0 : end_[field - 1];
  const qsizetype end = end_[field];
  if (start == end) return QString();
  // A text over the field's characters in the row's own block: it holds the block as any copy
  // of a text does, and copies the characters only if it is changed while the row still holds
  // them too.
  QString::DataPointer slice = text_.data_ptr();
  slice.ptr += start;
  slice.size = end - start - 1;
  return QString(std::move(slice));
}

QStringView HoleRow::view(std::size_t field) const {
  if (wide_) return (*wide_)[field];
  const qsizetype start = field == 0 ? 0 : end_[field - 1];
  const qsizetype end = end_[field];
  if (start == end) return QStringView();
  return QStringView(text_.constData() + start, end - start - 1);
}

QString& HoleRow::operator[](std::size_t field) {
  widen();
  return (*wide_)[field];
}

void HoleRow::widen() {
  if (wide_) return;
  auto wide = std::make_unique<Wide>();
  for (int f = 0; f < kFields; ++f) (*wide)[f] = at(f);
  wide_ = std::move(wide);
  text_ = QString();
  end_ = {};
}

std::array<QStringView, HoleRow::kFields> HoleRow::views() const {
  std::array<QStringView, kFields> fields;
  for (int f = 0; f < kFields; ++f) fields[f] = view(f);
  return fields;
}

void HoleRow::set(std::size_t field, QStringView text) {
  if (wide_) {
    (*wide_)[field] = text.toString();
    return;
  }
  std::array<QStringView, kFields> fields = views();
  fields[field] = text;
  // The new block is made before the old one goes: the views above read the old one.
  assign(fields);
}

void HoleRow::assign(const std::array<QStringView, kFields>& fields) {
  qsizetype total = 0;
  for (const QStringView& f : fields)
    if (!f.isEmpty()) total += f.size() + 1;
  if (total > kMaxText) {
    auto wide = std::make_unique<Wide>();
    for (int f = 0; f < kFields; ++f)
      if (!fields[f].isEmpty()) (*wide)[f] = fields[f].toString();
    wide_ = std::move(wide);
    text_ = QString();
    end_ = {};
    return;
  }
  QString text;
  if (total > 0) {
    text = QString(total, Qt::Uninitialized);
    QChar* out = text.data();
    qsizetype at = 0;
    for (int f = 0; f < kFields; ++f) {
      const QStringView v = fields[f];
      if (!v.isEmpty()) {
        std::copy(v.begin(), v.end(), out + at);
        at += v.size();
        out[at++] = QChar(u'\0');
      }
      end_[f] = static_cast<std::uint8_t>(at);
    }
  } else {
    end_ = {};
  }
  text_ = std::move(text);
  wide_.reset();
}

bool operator==(const HoleRow& a, const HoleRow& b) {
  for (int f = 0; f < HoleRow::kFields; ++f)
    if (a.view(f) != b.view(f)) return false;
  return true;
}
