// The joining tolerance a load finds from the outline of each real board and fixture: the values
// found before its search went linear on ends that coincide, and on the chained outline the
// value of the rule taken pair by pair.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <cstdio>

#include "common/profile_tolerance_by_pairs.h"
#include "common/test_support.h"
#include "ecad/altium/ad_test_support.h"
#include "ecad/idf/idf_load.h"
#include "ecad/idf/idf_test_state.h"
#include "model/outline_chaining.h"

namespace {

struct BoardCase {
  const char* name;
  const char* board;    // below the folder; an IDF board file, or an Altium file
  const char* library;  // IDF only
  const char* layer;    // Altium only: the outline's layer
  double tolerance;     // mm
};

// The folders the cases name their files in.
QString Folder(const char* name) {
  const QString n = QString::fromLatin1(name);
  if (n == u"real") return RealDataDir();
  if (n == u"examples") return QStringLiteral(VELMORA_EXAMPLES);
  return TestDataDir() + u'/' + n;
}

void LoadIdf(const QString& board, const QString& library) {
  ResetIdfTestState();
  Load().ElemLoaded.fill(true);
  Load().SourceIDF = true;
  Settings().CreateLogFile = false;
  Load().IdfFiles = {QFileInfo(board).fileName(), board,
                     library.isEmpty() ? QString() : QFileInfo(library).fileName(), library};
  ReadIdfData(nullptr);
}

void LoadAltium(const QString& board, const QString& layer) {
  FreshLoadState();
  ReadFixture(board, nullptr, layer);
}

void ExpectTolerance(const char* folder, const BoardCase& c) {
  SCOPED_TRACE(c.name);
  const QString dir = Folder(folder);
  if (dir.isEmpty()) return;  // the real boards are not beside the project
  if (c.layer)
    LoadAltium(dir + u'/' + QLatin1String(c.board), QLatin1String(c.layer));
  else
    LoadIdf(dir + u'/' + QLatin1String(c.board),
            c.library ? dir + u'/' + QLatin1String(c.library) : QString());
  EXPECT_EQ(Board().OutlineGap, c.tolerance);
  ASSERT_FALSE(Board().BoardLAC.empty());
  EXPECT_EQ(ProfileTolerance(Board().BoardLAC), ProfileToleranceByPairs(Board().BoardLAC));
}

}  // namespace

TEST(OutlineToleranceTest, RealBoardsAndFixturesKeepTheirTolerance) {
  const struct {
    const char* folder;
    BoardCase c;
  } cases[] = {
      {"real", {"beaglebone", "beaglebone.emn", "beaglebone.emp", nullptr, 8.89045356}},
      {"real", {"esp", "esp.emn", "esp.emp", nullptr, 57.42}},
      {"real", {"PCB1 keep-out", "PCB1.pcbdoc", nullptr, "KEEPOUT", 0.00421294}},
      {"examples", {"demo IDF", "demo_board_idf.emn", "demo_board_idf.emp", nullptr, 5.0292}},
      {"idf", {"hand", "hand.emn", "hand.emp", nullptr, 9.9}},
      {"idf", {"mechanical", "mechanical.emn", "mechanical.emp", nullptr, 39.6}},
      {"idf", {"layers", "layers.emn", nullptr, nullptr, 39.6}},
      {"altium", {"outline layer", "outline_layer.PcbDoc", nullptr, "MECHANICAL1", 1.77809071}},
  };
  if (RealDataDir().isEmpty())
    std::printf("../shared/realdata is absent: its boards are skipped\n");
  for (const auto& [folder, c] : cases) ExpectTolerance(folder, c);
}
