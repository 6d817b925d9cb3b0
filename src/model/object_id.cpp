#include "model/object_id.h"

#include <QHash>
#include <climits>
#include <mutex>
#include <ostream>
#include <vector>

namespace {

// Identifiers that are not a counter's number (only ever assigned by hand): kept once each, so
// that equal texts get the same place and identifiers compare by their fields.
struct OtherTexts {
  std::mutex lock;
  std::vector<QString> texts;
  QHash<QString, std::int32_t> places;
};

OtherTexts& Others() {
  static OtherTexts others;
  return others;
}

// The number whose decimal text is exactly `text`, as QString::number writes it; false for any
// other text (a plus sign, leading zeros, "-0", blanks, out of range).
bool CanonicalNumber(QStringView text, std::int32_t& n) {
  qsizetype i = 0;
  const bool negative = !text.isEmpty() && text[0] == u'-';
  if (negative) ++i;
  const qsizetype digits = text.size() - i;
  if (digits < 1 || digits > 10) return false;
  if (text[i] == u'0' && (digits > 1 || negative)) return false;
  std::int64_t v = 0;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c < u'0' || c > u'9') return false;
    v = v * 10 + (c - u'0');
  }
  if (negative) v = -v;
  if (v < INT_MIN || v > INT_MAX) return false;
  n = static_cast<std::int32_t>(v);
  return true;
}

}  // namespace

ObjectId::ObjectId(const QString& text) { Assign(text); }

ObjectId::ObjectId(const char* text) { Assign(QString::fromUtf8(text)); }

void ObjectId::Assign(QStringView text) {
  if (text.isEmpty()) {
    mValue = 0;
    mKind = kEmpty;
    return;
  }
  if (CanonicalNumber(text, mValue)) {
    mKind = kNumber;
    return;
  }
  OtherTexts& others = Others();
  const std::lock_guard<std::mutex> guard(others.lock);
  const QString owned = text.toString();
  const auto found = others.places.constFind(owned);
  if (found != others.places.constEnd()) {
    mValue = *found;
  } else {
    mValue = static_cast<std::int32_t>(others.texts.size());
    others.texts.push_back(owned);
    others.places.insert(owned, mValue);
  }
  mKind = kText;
}

char16_t* ObjectId::NumberDigits(std::int32_t n, char16_t* end) {
  // Written directly: every node key and name of a board reads one.
  std::uint32_t v = n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
  char16_t* p = end;
  do {
    *--p = static_cast<char16_t>(u'0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (n < 0) *--p = u'-';
  return p;
}

QString ObjectId::toString() const {
  switch (mKind) {
    case kNumber: {
      char16_t buffer[kMaxDigits];
      const char16_t* first = NumberDigits(mValue, buffer + kMaxDigits);
      return QString(reinterpret_cast<const QChar*>(first), buffer + kMaxDigits - first);
    }
    case kText: {
      OtherTexts& others = Others();
      const std::lock_guard<std::mutex> guard(others.lock);
      return others.texts[static_cast<size_t>(mValue)];
    }
    case kEmpty:
      break;
  }
  return QString();
}

void ObjectId::AppendTo(QString& out) const {
  if (mKind == kNumber) {
    char16_t buffer[kMaxDigits];
    const char16_t* first = NumberDigits(mValue, buffer + kMaxDigits);
    out.append(reinterpret_cast<const QChar*>(first), buffer + kMaxDigits - first);
  } else if (mKind == kText) {
    out += toString();
  }
}

bool ObjectId::EqualsText(QStringView text) const {
  if (mKind == kNumber) {
    char16_t buffer[kMaxDigits];
    const char16_t* first = NumberDigits(mValue, buffer + kMaxDigits);
    return text == QStringView(first, buffer + kMaxDigits);
  }
  if (mKind == kEmpty) return text.isEmpty();
  return text == toString();
}

void PrintTo(const ObjectId& id, std::ostream* os) { *os << id.toString().toStdString(); }
