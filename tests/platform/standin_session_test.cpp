// The session file that says which stand-in ECAD programs run and with which designs.

#include "platform/standin_session.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

void WriteSession(const QTemporaryDir& dir, const QByteArray& text) {
  QFile f(StandinSessionPath(dir.path()));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
}

TEST(StandinSession, LinesGiveKindVersionAndAPathWithBlanks) {
  QTemporaryDir dir;
  WriteSession(dir,
               "# running designs\r\n"
               "pcad 2006 /boards/Плата управления/board 1.pcb\r\n"
               "\n"
               "  EXPEDITION   /boards/exp/board.pcb  \n"
               "pcad 2002\n"
               "sketch /x\n");
  const QVector<StandinLine> lines = ReadStandinSession(StandinSessionPath(dir.path()));
  const QVector<StandinLine> expected{
      {"pcad", {"2006", "/boards/Плата управления/board 1.pcb"}},
      {"expedition", {"/boards/exp/board.pcb"}},
      {"pcad", {"2002"}},
      {"sketch", {"/x"}},
  };
  EXPECT_EQ(lines, expected);
}

TEST(StandinSession, EveryLineGoesToTheStarterOfItsKindOthersAreSkipped) {
  QTemporaryDir dir;
  WriteSession(dir, "pcad 2004 /a.pcb\nexpedition /b.pcb\npcad 2001 /c d.pcb\nother /e\n");
  QList<QStringList> pcad, expedition;
  RegisterStandinStarter("PCAD", [&](const QStringList& a) { pcad.push_back(a); });
  RegisterStandinStarter("expedition", [&](const QStringList& a) { expedition.push_back(a); });
  EXPECT_EQ(StartStandinsFromSession(dir.path()), 3);
  EXPECT_EQ(pcad, (QList<QStringList>{{"2004", "/a.pcb"}, {"2001", "/c d.pcb"}}));
  EXPECT_EQ(expedition, (QList<QStringList>{{"/b.pcb"}}));

  // Without a session file, or with the starters removed, nothing starts.
  RegisterStandinStarter("pcad", {});
  RegisterStandinStarter("expedition", {});
  EXPECT_EQ(StartStandinsFromSession(dir.path()), 0);
  QTemporaryDir empty;
  EXPECT_EQ(StartStandinsFromSession(empty.path()), 0);
  EXPECT_EQ(pcad.size(), 2);
}

}  // namespace
