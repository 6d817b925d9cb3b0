#pragma once
// A number's text as NumText gives it (the locale's decimal sign), made in place without a text
// of its own: a load writes three for every hole, and moving a board writes two again.

#include <QString>
#include <QStringView>

#include "shell/vb.h"

class HoleNumberText {
 public:
  HoleNumberText(double value, const QString& sign) {
    char digits[kNumTextChars];
    const int n = NumTextDotChars(value, digits);
    if (sign.size() != 1) {
      text_ = NumText(value);
      view_ = text_;
      return;
    }
    const char16_t mark = sign.front().unicode();
    for (int i = 0; i < n; ++i)
      chars_[i] = digits[i] == '.' ? mark : static_cast<char16_t>(static_cast<uchar>(digits[i]));
    view_ = QStringView(chars_, n);
  }
  HoleNumberText(const HoleNumberText&) = delete;
  HoleNumberText& operator=(const HoleNumberText&) = delete;
  QStringView view() const { return view_; }

 private:
  char16_t chars_[kNumTextChars];
  QString text_;
  QStringView view_;
};
