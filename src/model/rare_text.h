#pragma once
// A text field that most records leave empty: a pad or a via has no type, value, colour or model,
// and a large board holds hundreds of thousands of them. It takes four bytes (a QString takes
// twenty-four): the number of its text in one store of the texts of all such fields, or none
// while it is empty. It reads as a const QString& wherever one is taken, and is written by
// assigning a QString; an empty text given is not kept (it reads back as the null text). A
// reference read from the field shows what the field holds while the field lives, as one to a
// QString member does.

#include <QString>
#include <QtGlobal>
#include <type_traits>
#include <utility>

class RareText {
 public:
  RareText() = default;
  // Explicit, so that a choice between a field and a QString ("a ? c->Value : text") is a QString.
  explicit RareText(const QString& text) { Set(text); }
  RareText(const RareText& o) { Set(o.Text()); }
  RareText(RareText&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
  ~RareText() { Release(); }
  RareText& operator=(const RareText& o) {
    if (this != &o) Set(o.Text());
    return *this;
  }
  RareText& operator=(RareText&& o) noexcept {
    if (this != &o) {
      Release();
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  RareText& operator=(const QString& text) {
    Set(text);
    return *this;
  }

  const QString& Text() const;
  operator const QString&() const { return Text(); }  // NOLINT: reads as a QString

  // What the code asks of these fields as it asks a QString.
  bool isEmpty() const { return id_ == 0; }
  qsizetype size() const { return Text().size(); }
  void clear() { Release(); }
  QString trimmed() const { return Text().trimmed(); }
  const QChar* constData() const { return Text().constData(); }
  int compare(const QString& o, Qt::CaseSensitivity cs = Qt::CaseSensitive) const {
    return Text().compare(o, cs);
  }

  template <class T>
      friend bool operator==(const RareText& a,
                             const T& b) requires(!std::is_same_v<T, RareText>) &&
      requires(const QString& s) {
    s == b;
  }
  { return a.Text() == b; }
  friend bool operator==(const RareText& a, const RareText& b) { return a.Text() == b.Text(); }
  friend bool operator<(const RareText& a, const RareText& b) { return a.Text() < b.Text(); }
  friend QString operator+(const RareText& a, const RareText& b) { return a.Text() + b.Text(); }
  template <class T>
      friend QString operator+(const RareText& a,
                               const T& b) requires(!std::is_same_v<T, RareText>) &&
      requires(const QString& s) {
    s + b;
  }
  { return a.Text() + b; }
  template <class T>
      friend QString operator+(const T& a,
                               const RareText& b) requires(!std::is_same_v<T, RareText>) &&
      requires(const QString& s) {
    a + s;
  }
  { return a + b.Text(); }

 private:
  // The text given kept in the store (in this field's place there when it has one).
  void Set(QString text);
  // The field's place in the store given back.
  void Release();
  // The number of the text in the store, counted from 1; 0 while empty.
  quint32 id_ = 0;
};
