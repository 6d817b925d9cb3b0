#include "shell/recent_entries.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

#include "common/test_support.h"
#include "platform/file_write.h"
#include "shell/messages.h"
#include "shell/settings.h"

namespace {

const QString kApp = QStringLiteral("tavrix");
const QString kSect = QStringLiteral("Settings");

class RecentEntriesTest : public ::testing::Test {
 protected:
  QString& Stored(const QString& key) {
    return Doubles().settings->values[QStringLiteral("tavrix/Settings/") + key];
  }
  // The stored one-value-per-entry history of a key, gaps included.
  QStringList StoredEntries(const QString& key) {
    QStringList out;
    for (int n = 0; n < kRecentEntryCount; ++n) out << Stored(key + QString::number(n));
    return out;
  }
  static QStringList Numbered(int from, int to) {
    QStringList out;
    for (int i = from; i >= to; --i) out << QStringLiteral("e%1").arg(i);
    return out;
  }
  RecentHistories h;
};

TEST_F(RecentEntriesTest, NewestFirstWithoutRepeatsAndAtMostFifty) {
  h.Load(kApp, kSect, QStringLiteral("K"), false, false);
  for (int i = 1; i <= 51; ++i)
    h.Change(QStringLiteral("e%1").arg(i), false, kApp, kSect, QStringLiteral("K"), false);
  EXPECT_EQ(StoredEntries(QStringLiteral("K")), Numbered(51, 2));  // e1 fell off
  // An entry chosen again moves to the top, dropping nothing; one of another letter case
  // replaces it.
  const QStringList listed =
      h.Change(QStringLiteral("E30"), false, kApp, kSect, QStringLiteral("K"), false);
  ASSERT_EQ(listed.size(), 50);
  EXPECT_EQ(listed[0], QStringLiteral("E30"));
  EXPECT_FALSE(listed.mid(1).contains(QStringLiteral("e30"), Qt::CaseInsensitive));
  EXPECT_EQ(listed[1], QStringLiteral("e51"));
  EXPECT_EQ(listed.last(), QStringLiteral("e2"));
}

// An empty entry (a cleared text confirmed, a path that names no file) neither adds nor drops:
// a full history keeps all fifty through openings and empty confirmations.
TEST_F(RecentEntriesTest, AnEmptyEntryKeepsAFullHistory) {
  for (int n = 0; n < 50; ++n)
    Stored(QStringLiteral("K%1").arg(n)) = QStringLiteral("e%1").arg(50 - n);
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(h.Load(kApp, kSect, QStringLiteral("K"), false, false), Numbered(50, 1));
    EXPECT_EQ(h.Change(QString(), false, kApp, kSect, QStringLiteral("K"), false), Numbered(50, 1));
  }
  EXPECT_EQ(StoredEntries(QStringLiteral("K")), Numbered(50, 1));
}

TEST_F(RecentEntriesTest, PathHistoriesListOnlyPlainExistingFiles) {
  QTemporaryDir dir;
  const QString kept = dir.filePath(QStringLiteral("kept.PcbDoc"));
  const QString hidden = dir.filePath(QStringLiteral(".hidden.PcbDoc"));
  for (const QString& p : {kept, hidden}) {
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  Stored(QStringLiteral("P0")) = dir.filePath(QStringLiteral("deleted.PcbDoc"));
  Stored(QStringLiteral("P1")) = dir.path();  // a folder
  Stored(QStringLiteral("P2")) = hidden;
  Stored(QStringLiteral("P5")) = kept;
  EXPECT_EQ(h.Load(kApp, kSect, QStringLiteral("P"), true, false), QStringList{kept});
  EXPECT_TRUE(Doubles().settings->writes.isEmpty());  // the opening stores nothing
  // The next change stores the history without the missing entries.
  h.Change(QString(), false, kApp, kSect, QStringLiteral("P"), false);
  QStringList expected{kept};
  while (expected.size() < kRecentEntryCount) expected << QString();
  EXPECT_EQ(StoredEntries(QStringLiteral("P")), expected);
}

TEST_F(RecentEntriesTest, OneValueHistoriesSplitAndJoinAtBlanks) {
  Stored(QStringLiteral("LastThickness3")) = QStringLiteral(" 1,5 0,035  2 ");
  EXPECT_EQ(h.Load(kApp, kSect, QStringLiteral("LastThickness3"), false, true),
            (QStringList{"1,5", "0,035", "2"}));
  h.Change(QStringLiteral("2"), false, kApp, kSect, QStringLiteral("LastThickness3"), true);
  EXPECT_EQ(Stored(QStringLiteral("LastThickness3")), QStringLiteral("2 1,5 0,035"));
  // During a form's start-up nothing is stored.
  h.Change(QStringLiteral("7"), true, kApp, kSect, QStringLiteral("LastThickness3"), true);
  EXPECT_EQ(Stored(QStringLiteral("LastThickness3")), QStringLiteral("2 1,5 0,035"));
}

TEST_F(RecentEntriesTest, KeysKeepSeparateHistories) {
  h.Load(kApp, kSect, QStringLiteral("A"), false, false);
  h.Load(kApp, kSect, QStringLiteral("B"), false, false);
  h.Change(QStringLiteral("a1"), false, kApp, kSect, QStringLiteral("A"), false);
  EXPECT_EQ(h.Change(QStringLiteral("b1"), false, kApp, kSect, QStringLiteral("B"), false),
            QStringList{"b1"});
  EXPECT_EQ(h.Change(QStringLiteral("a2"), false, kApp, kSect, QStringLiteral("A"), false),
            (QStringList{"a2", "a1"}));
}

TEST_F(RecentEntriesTest, AStoreThatRefusesTheHistoryIsReportedOnce) {
  Doubles().settings->refuseWrites = true;
  EXPECT_EQ(h.Change(QStringLiteral("a"), false, kApp, kSect, QStringLiteral("K"), false),
            QStringList{"a"});
  EXPECT_EQ(ShownMessages(), QStringList{MessageText(SettingsNotWrittenMessage(
                                 QStringLiteral("/settings/tavrix"), SystemReason(ENOSPC)))});
}

}  // namespace
