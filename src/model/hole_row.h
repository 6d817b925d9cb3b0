#pragma once
// One row of the hole tables: fourteen texts. A board holds tens of thousands of holes, so a row
// keeps its texts in one block of its own: every non-empty field followed by a terminating
// u'\0', and where each field ends. Reading a field gives a text that shares that block (no
// copy, no allocation); a view reads it without even that.
//
// Writing through the non-const operator[] (how rows are built field by field, mostly in tests)
// turns the row into fourteen separate texts, held until the row is assigned anew; set() keeps
// the row compact and is what the program's own code uses.

#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>

class HoleRow {
 public:
  static constexpr int kFields = 14;

  HoleRow() = default;
  HoleRow(const HoleRow& other);
  // A row moved from is left empty.
  HoleRow(HoleRow&& other) noexcept
      : text_(std::move(other.text_)),
        end_(std::exchange(other.end_, {})),
        wide_(std::move(other.wide_)) {}
  HoleRow& operator=(const HoleRow& other);
  HoleRow& operator=(HoleRow&& other) noexcept {
    if (this == &other) return *this;
    text_ = std::move(other.text_);
    other.text_ = QString();
    end_ = std::exchange(other.end_, {});
    wide_ = std::move(other.wide_);
    return *this;
  }
  ~HoleRow() = default;

  // The row's fields, each given as the text it was written as (null when empty).
  QString operator[](std::size_t field) const { return at(field); }
  QString at(std::size_t field) const;
  // The field's characters without a text of their own; valid while the row is unchanged.
  QStringView view(std::size_t field) const;
  bool isEmpty(std::size_t field) const { return view(field).isEmpty(); }
  // A field to assign to or change in place: the row keeps separate texts from here on.
  QString& operator[](std::size_t field);

  // Replaces one field, the row staying compact.
  void set(std::size_t field, QStringView text);
  // Every field at once from a list of fourteen views, the row staying compact.
  void assign(const std::array<QStringView, kFields>& fields);
  // The fields as views, to change a few and assign them back at once.
  std::array<QStringView, kFields> views() const;

  static constexpr std::size_t size() { return kFields; }

  // The fields in order, each as operator[] const gives it.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = QString;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = QString;

    const_iterator() = default;
    const_iterator(const HoleRow* row, std::size_t field) : row_(row), field_(field) {}
    QString operator*() const { return row_->at(field_); }
    const_iterator& operator++() {
      ++field_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++field_;
      return before;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) {
      return a.field_ == b.field_ && a.row_ == b.row_;
    }
    friend bool operator!=(const const_iterator& a, const const_iterator& b) { return !(a == b); }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
      return static_cast<difference_type>(a.field_) - static_cast<difference_type>(b.field_);
    }

   private:
    const HoleRow* row_ = nullptr;
    std::size_t field_ = 0;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, kFields}; }

  friend bool operator==(const HoleRow& a, const HoleRow& b);
  friend bool operator!=(const HoleRow& a, const HoleRow& b) { return !(a == b); }

 private:
  using Wide = std::array<QString, kFields>;
  // The block's longest: each field's end is kept in a byte.
  static constexpr qsizetype kMaxText = 255;

  void widen();

  QString text_;                             // every non-empty field, each followed by u'\0'
  std::array<std::uint8_t, kFields> end_{};  // where each field ends in text_, past its u'\0'
  std::unique_ptr<Wide> wide_;               // the fields as separate texts, once written in place
};
