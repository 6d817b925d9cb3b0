// The text fields most records leave empty: they read and write as QStrings, keep their texts
// apart from one another, and a text read from a field stays good while the field lives.

#include "model/rare_text.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <vector>

namespace {

TEST(RareTextTest, ReadsAndWritesAsAText) {
  RareText t;
  EXPECT_TRUE(t.isEmpty());
  EXPECT_TRUE(t.Text().isNull());
  t = QStringLiteral("R0805");
  EXPECT_EQ(t, QStringLiteral("R0805"));
  EXPECT_EQ(t + QStringLiteral("_1"), QStringLiteral("R0805_1"));
  EXPECT_EQ(QStringLiteral("_") + t, QStringLiteral("_R0805"));
  EXPECT_EQ(t.size(), 5);
  const QString read = t;
  EXPECT_EQ(read, QStringLiteral("R0805"));
  const bool empty = false;
  EXPECT_EQ(empty ? t : QStringLiteral("none"), QStringLiteral("none"));
  t = QString();
  EXPECT_TRUE(t.isEmpty());
  t = QStringLiteral(" x ");
  EXPECT_EQ(t.trimmed(), QStringLiteral("x"));
  t.clear();
  EXPECT_EQ(t, QString());
}

TEST(RareTextTest, CopiesAndMovesKeepTheirOwnTexts) {
  RareText a(QStringLiteral("C0805"));
  RareText b = a;
  a = QStringLiteral("HDR1X3");
  EXPECT_EQ(b, QStringLiteral("C0805"));
  RareText c = std::move(a);
  EXPECT_EQ(c, QStringLiteral("HDR1X3"));
  EXPECT_TRUE(a.isEmpty());  // NOLINT: moved from, empty
  b = c;
  c = QStringLiteral("SOIC8");
  EXPECT_EQ(b, QStringLiteral("HDR1X3"));
  b = b;  // NOLINT: assigned to itself
  EXPECT_EQ(b, QStringLiteral("HDR1X3"));
  EXPECT_TRUE(b < c);
  EXPECT_EQ(b + c, QStringLiteral("HDR1X3SOIC8"));
}

// A reference read from a field shows its text while thousands of other fields are given texts
// and give them back, and each of those keeps its own.
TEST(RareTextTest, ATextReadStaysGoodWhileOtherFieldsComeAndGo) {
  RareText kept(QStringLiteral("kept"));
  const QString& read = kept;
  std::vector<std::unique_ptr<RareText>> others;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 5000; ++i)
      others.push_back(std::make_unique<RareText>(QString::number(round * 5000 + i)));
    for (size_t i = 0; i < others.size(); i += 2) others[i].reset();
    EXPECT_EQ(read, QStringLiteral("kept"));
  }
  int checked = 0;
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < 5000; ++i) {
      const std::unique_ptr<RareText>& t = others[static_cast<size_t>(round * 5000 + i)];
      if (!t) continue;
      EXPECT_EQ(*t, QString::number(round * 5000 + i));
      ++checked;
    }
  EXPECT_EQ(checked, 7500);
}

}  // namespace
