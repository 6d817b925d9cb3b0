#include "platform/text_excerpt.h"

#include <gtest/gtest.h>

namespace {

TEST(TextExcerptTest, QuotesALinesWorthAtMostAndNeverHalfACharacter) {
  const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two halves
  const struct {
    const char* what;
    QString text, excerpt;
  } cases[] = {
      {"empty", "", ""},
      {"a line's worth", QString(80, 'a'), QString(80, 'a')},
      {"one more", QString(81, 'a'), QString(79, 'a') + QChar(0x2026)},
      {"a megabyte", QString(1 << 20, 'a'), QString(79, 'a') + QChar(0x2026)},
      {"a character cut in two", QString(78, 'a') + smile + "bb", QString(78, 'a') + QChar(0x2026)},
      {"a character just fitting", QString(77, 'a') + smile + "bb",
       QString(77, 'a') + smile + QChar(0x2026)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TextExcerpt(c.text), c.excerpt);
    EXPECT_EQ(QuotedText(c.text), QChar(0x00AB) + c.excerpt + QChar(0x00BB));
  }
}

}  // namespace
