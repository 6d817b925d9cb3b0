#pragma once
// The identifier of an entity, component, pad or polygon (its ItemId). Almost every identifier is
// a number the object counter handed out, so it is kept as that number and its decimal text is
// made only where it is read: a board holds hundreds of thousands of them, and a text of its own
// for each was a heap block per object. It reads and compares as the text it stands for, so a
// caller may treat it as a QString. Any other text assigned to it is kept as it was given.

#include <QString>
#include <cstdint>
#include <iosfwd>
#include <utility>

class ObjectId {
 public:
  // The empty text.
  constexpr ObjectId() = default;
  // The identifier whose text is `text`; implicit, so texts assign as they did.
  ObjectId(const QString& text);  // NOLINT(google-explicit-constructor)
  ObjectId(const char* text);     // NOLINT(google-explicit-constructor)
  // The identifier with the decimal text of `n` (as QString::number writes it).
  static constexpr ObjectId FromNumber(std::int32_t n) { return ObjectId(n, kNumber); }

  bool isEmpty() const { return mKind == kEmpty; }
  // Whether the text is the decimal number Number() (no sign but a minus, no leading zero).
  bool IsNumber() const { return mKind == kNumber; }
  std::int32_t Number() const { return mKind == kNumber ? mValue : 0; }

  QString toString() const;
  operator QString() const { return toString(); }  // NOLINT(google-explicit-constructor)
  // Appends the text, without making a text of its own for a number.
  void AppendTo(QString& out) const;

  friend bool operator==(const ObjectId& a, const ObjectId& b) {
    return a.mKind == b.mKind && a.mValue == b.mValue;
  }
  friend bool operator==(const ObjectId& a, const QString& b) { return a.EqualsText(b); }
  friend bool operator==(const ObjectId& a, const char* b) { return a == QString::fromUtf8(b); }
  friend bool operator==(QStringView a, const ObjectId& b) { return b.EqualsText(a); }

  // Texts joined with an identifier: the text with the identifier's appended.
  friend QString operator+(const QString& a, const ObjectId& b) {
    QString out;
    out.reserve(a.size() + kMaxDigits);
    out += a;
    b.AppendTo(out);
    return out;
  }
  friend QString operator+(QString&& a, const ObjectId& b) {
    b.AppendTo(a);
    return std::move(a);
  }
  friend QString operator+(const char* a, const ObjectId& b) { return QString::fromUtf8(a) + b; }
  friend QString operator+(QChar a, const ObjectId& b) { return QString(a) + b; }
  friend QString operator+(char16_t a, const ObjectId& b) { return QString(QChar(a)) + b; }
  friend QString operator+(const ObjectId& a, const QString& b) { return a.toString() + b; }
  friend QString operator+(const ObjectId& a, const char* b) { return a.toString() + b; }
  friend QString operator+(const ObjectId& a, QChar b) { return a.toString() + b; }
  friend QString operator+(const ObjectId& a, char16_t b) { return a.toString() + QChar(b); }

  // For test failure messages.
  friend void PrintTo(const ObjectId& id, std::ostream* os);

 private:
  enum Kind : std::int32_t { kEmpty = 0, kNumber = 1, kText = 2 };
  // "-2147483648" is the longest text of a number.
  static constexpr int kMaxDigits = 11;

  constexpr ObjectId(std::int32_t value, Kind kind) : mValue(value), mKind(kind) {}
  void Assign(QStringView text);
  bool EqualsText(QStringView text) const;
  // The digits of a number written backwards from the end of `buffer`; returns the first.
  static char16_t* NumberDigits(std::int32_t n, char16_t* end);

  // The number, or for any other text its place in the program-wide table of such texts.
  std::int32_t mValue = 0;
  Kind mKind = kEmpty;
};
