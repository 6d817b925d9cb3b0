#include "model/func.h"

#include "platform/platform.h"
#include "platform/text_excerpt.h"
#include "shell/plain_box.h"

namespace {

// Digits of one number are collected in a fixed buffer of this many characters.
constexpr qsizetype kNumberBufferLength = 512;
// Every number of a natural sort key is padded to this many digits.
constexpr qsizetype kKeyDigits = 16;

bool IsAsciiDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

struct HeldKeyError {
  int depth = 0;
  bool held = false;
  QString text;
};

HeldKeyError& KeyErrors() {
  static HeldKeyError state;
  return state;
}

// A plain box of this class, not the message routine: no line breaks after the colon, and the
// application's own name (tavrix) as title instead of the product title.
void ShowPlainExclamation(const QString& text) { ShowAppNameBox(text, MsgStyle::Exclamation); }

void ReportKeyError(const QString& description) {
  const QString text = QStringLiteral("StringForNumericSort:") + description;
  HeldKeyError& state = KeyErrors();
  if (state.depth == 0) {
    ShowPlainExclamation(text);
  } else if (!state.held) {
    state.held = true;
    state.text = text;
  }
}

}  // namespace

clsFunc& oFunc() {
  static clsFunc instance;
  return instance;
}

NumericKeyErrorScope::NumericKeyErrorScope() { ++KeyErrors().depth; }

NumericKeyErrorScope::~NumericKeyErrorScope() {
  HeldKeyError& state = KeyErrors();
  if (--state.depth > 0 || !state.held) return;
  const QString text = state.text;
  state.held = false;
  state.text.clear();
  try {
    ShowPlainExclamation(text);
  } catch (...) {
    // A failing message sink must not end the program from a destructor.
  }
}

void clsFunc::ShowSortError(const QString& member, const QString& description) {
  ShowPlainExclamation(member + QLatin1Char(':') + description);
}

QString clsFunc::ExtractNaturalNumber(const QString& sStr, QString* sPrefix,
                                      QString* sSuffix) const {
  QString prefix;
  QString suffix;
  qsizetype start = 0;
  while (start < sStr.size() && sStr[start] == '0') {
    ++start;
    prefix += QLatin1Char('0');
  }
  const QString rest = sStr.mid(start);
  QString number;
  if (!rest.isEmpty()) {
    qsizetype p = 0;
    while (p < rest.size() && !IsAsciiDigit(rest[p])) ++p;
    if (p == rest.size()) {
      prefix = rest;
      suffix = rest;
    } else {
      qsizetype q = p;
      while (q < rest.size() && IsAsciiDigit(rest[q])) ++q;
      number = rest.mid(p, qMin(q - p, kNumberBufferLength));
      if (p > 0) prefix = rest.left(p);
      if (q < rest.size()) suffix = rest.mid(q);
    }
  }
  if (sPrefix) *sPrefix = prefix;
  if (sSuffix) *sSuffix = suffix;
  return number;
}

QString clsFunc::StringForNumericSort(const QString& sStr) const {
  if (sStr.isEmpty()) return QString(kKeyDigits, QChar(0x044F));  // я
  QString key;
  QString prefix;
  QString suffix;
  QString number = ExtractNaturalNumber(sStr, &prefix, &suffix);
  while (!number.isEmpty()) {
    if (number.size() > kKeyDigits) {
      ReportKeyError(QStringLiteral("число %1 в тексте %2 длиннее %3 цифр")
                         .arg(TextExcerpt(number), QuotedText(sStr))
                         .arg(kKeyDigits));
      return key;
    }
    key += prefix;
    key += QString(kKeyDigits - number.size(), QLatin1Char('0'));
    key += number;
    if (suffix.isEmpty()) break;
    const QString rest = suffix;
    number = ExtractNaturalNumber(rest, &prefix, &suffix);
  }
  if (!suffix.isEmpty()) {
    key += suffix;
  } else if (key.isEmpty() && !prefix.isEmpty()) {
    key = prefix;
  }
  return key;
}
