// Moves and heights written back into a copy of a real board that another tool wrote (read from
// ../shared/realdata when it is there): three of its components are named 100nF, two 12pF and two
// 5.1kΩ, five are named only in UTF-8 or by code points, and its places lie between the steps the
// comparison sees. Each component must get its own move and height, once, and the next load must
// find it where it was sent.

#include <gtest/gtest.h>

#include <QDir>
#include <QMap>
#include <QPointF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <random>

#include "common/test_support.h"
#include "common/written_files.h"
#include "ecad/altium/ad_moves.h"
#include "ecad/altium/ad_test_support.h"
#include "ecad/altium/ad_writeback.h"
#include "library/model_library.h"
#include "mcad/altium_places.h"
#include "mcad/component_placement.h"
#include "mcad/export_road_host.h"
#include "mcad/job_runner.h"
#include "mcad/mcad_link.h"
#include "mcad/recording_mcad_link.h"
#include "platform/platform.h"
#include "shell/messages.h"

namespace {

constexpr double kMilPerMm = 39.37007874015748;

// The file's lines, whatever ends them.
QList<QByteArray> Lines(const QByteArray& bytes) {
  static const QRegularExpression ends(QStringLiteral("\r\n|\r|\n"));
  QList<QByteArray> lines;
  for (const QString& line : QString::fromUtf8(bytes).split(ends)) lines.push_back(line.toUtf8());
  return lines;
}

// The component a record belongs to: its own identifier, or the owner it names; empty for none.
QString Owner(const QByteArray& line) {
  static const QRegularExpression own(QStringLiteral("^\\|RECORD=Component\\|ID=([^|]*)\\|"));
  static const QRegularExpression owner(QStringLiteral("\\|COMPONENT=([^|]*)\\|"));
  const QString text = QString::fromUtf8(line);
  QRegularExpressionMatch m = own.match(text);
  if (!m.hasMatch()) m = owner.match(text);
  return m.hasMatch() ? m.captured(1) : QString();
}

// A coordinate item's value in mil; none for an item that is no number in mil.
std::optional<double> Mil(const QString& item) {
  static const QRegularExpression mil(QStringLiteral("^[A-Z0-9.]+=(-?[0-9.]+)mil$"));
  const QRegularExpressionMatch m = mil.match(item);
  if (!m.hasMatch()) return std::nullopt;
  return m.captured(1).toDouble();
}

class RealBoardWriteBack : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    const QString real = RealDataDir();
    if (real.isEmpty()) GTEST_SKIP() << "../shared/realdata is not beside the project";
    ASSERT_TRUE(dir_.isValid());
    original_ = ReadBytes(real + QStringLiteral("/PCB1.pcbdoc"));
    ASSERT_FALSE(original_.isEmpty());
    path_ = dir_.filePath(QStringLiteral("PCB1.pcbdoc"));
    WriteBytes(path_, original_);
  }
  void Read() {
    FreshLoadState();
    Settings().CompLocAsAD = GetParam();
    ReadFixture(path_);
  }

  QTemporaryDir dir_;
  QByteArray original_;
  QString path_;
};

// Each component moves by a move of its own (no two alike, so that a move made twice or given to
// a namesake shows): every coordinate of its records by that move, within the 0.1 um the
// comparison sees, and every line that is no component's stays as it was.
TEST_P(RealBoardWriteBack, EveryComponentMovesByItsOwnMoveOnceAndNothingElseChanges) {
  Read();
  QMap<QString, QPointF> moves;  // mm, by identifier
  int i = 0;
  for (clsComponentPCB* c : ComponentsById()) {
    ++i;
    const QPointF move(0.1 * i, -0.05 * i);
    moves.insert(c->CompID, move);
    ASSERT_EQ(
        DetectMovedComponent(*c, c->Pad1X + move.x(), c->Pad1Y + move.y(), c->RotationAng, nullptr),
        1);
  }
  ASSERT_EQ(moves.size(), 51);
  EXPECT_EQ(ModifyAD(51, nullptr, 0, nullptr, nullptr), 51);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('\n').toStdString();

  const QList<QByteArray> before = Lines(original_), after = Lines(ReadBytes(path_));
  ASSERT_EQ(after.size(), before.size());
  QMap<QString, int> movedRecords;
  for (qsizetype n = 0; n < before.size(); ++n) {
    const QString owner = Owner(before[n]);
    if (!moves.contains(owner)) {
      EXPECT_EQ(after[n], before[n]) << "line " << n;
      continue;
    }
    const QPointF mil = moves[owner] * kMilPerMm;
    const QStringList was = QString::fromUtf8(before[n]).split(u'|');
    const QStringList is = QString::fromUtf8(after[n]).split(u'|');
    ASSERT_EQ(is.size(), was.size()) << "line " << n;
    for (qsizetype k = 0; k < was.size(); ++k) {
      if (is[k] == was[k]) continue;
      const std::optional<double> from = Mil(was[k]), to = Mil(is[k]);
      ASSERT_TRUE(from && to) << is[k].toStdString() << " line " << n;
      const double by = *to - *from;
      EXPECT_TRUE(std::abs(by - mil.x()) < 0.003 || std::abs(by - mil.y()) < 0.003)
          << was[k].toStdString() << " -> " << is[k].toStdString() << " of component "
          << owner.toStdString();
    }
    if (before[n].startsWith("|RECORD=Component|")) {
      ++movedRecords[owner];
      EXPECT_NE(after[n], before[n]) << "component " << owner.toStdString();
    }
  }
  EXPECT_EQ(movedRecords.size(), 51);
}

// Moved and given a new height each, twice over, every component is found again where it was
// sent, with its height, once, and the comparison finds nothing left to move.
TEST_P(RealBoardWriteBack, EveryComponentMovedAndReheightedIsFoundWhereItWasSent) {
  std::mt19937 random(GetParam() ? 74u : 47u);
  Read();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const QMap<QString, QPointF> places = RandomPlaces(random, 2);
    QMap<QString, double> heights;
    for (const QString& id : places.keys()) heights.insert(id, 0.5 + 0.01 * heights.size() + round);
    ASSERT_EQ(CompareWithPlaces(places), 51);
    EXPECT_EQ(ModifyAD(51, nullptr, 0, nullptr, nullptr), 51);
    for (auto it = heights.cbegin(); it != heights.cend(); ++it)
      EXPECT_EQ(ModifyADHeight(QString::number(it.value()), ADComponentSet{{}, {it.key()}}, 0), 1)
          << it.key().toStdString();
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('\n').toStdString();

    Read();
    EXPECT_EQ(CompareWithPlaces(places), 0);
    for (clsComponentPCB* c : ComponentsById()) {
      EXPECT_NEAR(c->Pad1X, places[c->CompID].x(), 5e-5) << c->RefDes.toStdString();
      EXPECT_NEAR(c->Pad1Y, places[c->CompID].y(), 5e-5) << c->RefDes.toStdString();
      EXPECT_NEAR(c->Height(), heights[c->CompID], 2e-6) << c->RefDes.toStdString();
    }
  }
}

// The comparison job on the real board, where the designator text of U5-7D (component 0) holds
// a place that is no number in mil, so that the component cannot be shifted: the write-back
// names U5-7D, the field, the file and the line of that text, leaves U5-7D where it was, moves
// U5-6D (component 1), names the move not written, and the job ends with errors.
TEST_P(RealBoardWriteBack, AComponentThatCannotBeShiftedEndsTheJobWithErrors) {
  QByteArray bytes = original_;
  const QByteArray text = "|TEXT=U5-7D|MIRROR=FALSE|ROTATION=0|INVERTED=FALSE|X=4055mil|";
  ASSERT_EQ(bytes.count(text), 1);
  bytes.replace(text, "|TEXT=U5-7D|MIRROR=FALSE|ROTATION=0|INVERTED=FALSE|X=none|");
  WriteBytes(path_, bytes);
  Read();
  Doubles().messages->shown.clear();
  // The assembly has both a millimetre to the right.
  const QMap<QString, clsComponentPCB*> byId = ComponentsById();
  for (const char* id : {"0", "1"}) {
    clsComponentPCB* c = byId.value(QString::fromLatin1(id));
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(DetectMovedComponent(*c, c->Pad1X + 1, c->Pad1Y, c->RotationAng, nullptr), 1);
  }
  RecordingMcadLink link;
  link.counts = {2};
  InstallMcadLinks([&](int i) -> IMcadLink* { return i == kMcadSolidWorks ? &link : nullptr; });
  Library().McadSelected = {false, false, true};
  Doubles().messages->answers = {MsgAnswer::Yes};
  ExportRoadHost host;
  ProcessJob job(host, host, {nullptr, nullptr, nullptr, nullptr});
  job.Load();
  job.TypeOfWork = ProcessJob::ModifyECAD;
  job.ProcStart();

  const QStringList shown = ShownMessages();
  ASSERT_EQ(shown.size(), 4) << shown.join(u'|').toStdString();
  EXPECT_TRUE(shown[0].startsWith(QStringLiteral("В сборке обнаружено смещенных компонентов — 2")));
  qsizetype textLine = -1;
  const QList<QByteArray> lines = Lines(bytes);
  for (qsizetype n = 0; n < lines.size() && textLine < 0; ++n)
    if (lines[n].contains("|TEXT=U5-7D|") && lines[n].contains("|X=none|")) textLine = n;
  ASSERT_GE(textLine, 0);
  const QString file = QDir::toNativeSeparators(path_);
  EXPECT_EQ(shown[1], MessageText("ReplaceComponent:Компонент U5-7D оставлен на месте. Значение "
                                  "поля X записано не в mil.\r\n" +
                                  file + ", строка " + QString::number(textLine + 1)));
  EXPECT_EQ(shown[2], MessageText(QString::fromUtf16(kADMovesNotWrittenMessage) + "\r\n" + file +
                                  "\r\nU5-7D"));
  EXPECT_EQ(shown[3], MessageText("\r\nЗавершено с ошибками.\r\n\r\nВыполнялось: 0 с"));
  EXPECT_EQ(host.refreshed, 1);
  // U5-7D's lines are as they were, U5-6D's component record moved.
  const QList<QByteArray> before = Lines(bytes), after = Lines(ReadBytes(path_));
  ASSERT_EQ(after.size(), before.size());
  int moved = 0;
  for (qsizetype n = 0; n < before.size(); ++n) {
    const QString owner = Owner(before[n]);
    if (owner == QLatin1String("0")) {
      EXPECT_EQ(after[n], before[n]) << "line " << n;
    }
    if (owner == QLatin1String("1") && after[n] != before[n]) ++moved;
  }
  EXPECT_GT(moved, 0);
}

INSTANTIATE_TEST_SUITE_P(InsertionPointAsInAltium, RealBoardWriteBack, ::testing::Bool());

}  // namespace
