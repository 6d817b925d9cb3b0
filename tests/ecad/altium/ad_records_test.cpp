#include "ecad/altium/ad_records.h"

#include <gtest/gtest.h>

#include "common/test_support.h"
#include "ecad/altium/ad_lookup.h"
#include "shell/angles.h"
#include "shell/app_state.h"

namespace {

class ADRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { App().DecimalSign = "."; }
  ADRecordsState R;
};

TEST_F(ADRecordsTest, FindsTheRecordKindByItsTextAndPrecedence) {
  const struct {
    const char* line;
    ADKind kind;
  } cases[] = {
      {"|RECORD=Net|ID=0|NAME=GND", ADKind::Net},
      {"|record=net|ID=0", ADKind::Net},
      {"|RECORD=ComponentBody|ID=1", ADKind::ComponentBody},
      {"|RECORD=Component|ID=1", ADKind::Component},
      {"|RECORD=Arc|LAYER=TOP", ADKind::Arc},
      {"|RECORD=Track|LAYER=TOP", ADKind::Track},
      {"|RECORD=Pad|LAYER=TOP", ADKind::Pad},
      {"|RECORD=Via|LAYER=TOP", ADKind::Via},
      {"|RECORD=Text|LAYER=TOP", ADKind::Text},
      {"|RECORD=Fill|LAYER=TOP", ADKind::Fill},
      {"|RECORD=Region|LAYER=TOP", ADKind::Region},
      {"|RECORD=Board|LAYER=TOP", ADKind::None},
      {"|RECORD=Net", ADKind::None},  // the kind must be followed by "|"
      // A Text record whose text mentions a Net record is still taken for a Net: the kinds are
      // tested in their order over the whole line.
      {"|RECORD=Text|TEXT=RECORD=Net|X=1", ADKind::Net},
  };
  for (const auto& c : cases) EXPECT_EQ(ADRecordKind(QString::fromUtf8(c.line)), c.kind) << c.line;
}

// A plain ASCII line is classified from its bytes by the pass and from its characters elsewhere:
// both find the same kinds, whatever the letter case, and take the first in the kinds' order.
TEST_F(ADRecordsTest, BytesAndCharactersOfALineNameTheSameKind) {
  const struct {
    const char* line;
    ADKind kind;
  } cases[] = {
      {"|RECORD=Net|ID=0", ADKind::Net},
      {"|Record=COMPONENT|ID=1", ADKind::Component},
      {"|record=componentbody|ID=1", ADKind::ComponentBody},
      {"|RECORD=Arc|", ADKind::Arc},
      {"|RECORD=tRACK|", ADKind::Track},
      {"|RECORD=Pad|", ADKind::Pad},
      {"|RECORD=Via|", ADKind::Via},
      {"|RECORD=Text|", ADKind::Text},
      {"|RECORD=Fill|", ADKind::Fill},
      {"|RECORD=Region|", ADKind::Region},
      {"|RECORD=Region|TEXT=RECORD=Fill|", ADKind::Fill},
      {"|RECORD=Board|", ADKind::None},
      {"|RECORD=Via", ADKind::None},
      {"|RECORDS=Via|", ADKind::None},
      {"|XRECORD=Via|", ADKind::Via},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ADRecordKind(QByteArrayView(c.line)), c.kind) << c.line;
    EXPECT_EQ(ADRecordKind(QString::fromLatin1(c.line)), c.kind) << c.line;
  }
  const unsigned both = ADRecordKinds("|RECORD=Text|X=RECORD=Pad|");
  EXPECT_EQ(both, (1u << int(ADKind::Pad)) | (1u << int(ADKind::Text)));
  EXPECT_EQ(FirstADKind(both), ADKind::Pad);
  EXPECT_EQ(FirstADKind(0), ADKind::None);
}

TEST_F(ADRecordsTest, ParsesComponentFieldsIntoTheirColumns) {
  int count = 0;
  ParseADComponent(
      R,
      "|RECORD=Component|ID=7|LAYER=TOP|X=1000mil|Y=2000mil|ROTATION=90|PATTERN=DIP\"14\"|"
      "SOURCELIBREFERENCE=LM358|HEIGHT=100mil|COMPONENTHEIGHTTOTAL=150mil|NAMEON=TRUE|"
      "COMMENTON=FALSE|COMPONENTMODELNAME=M1|DEFAULTPCB3DMODEL=D1|SOURCEDESIGNATOR=U1",
      count);
  EXPECT_EQ(count, 1);
  const ADRecordTable& t = R.ADComponentRecords;
  ASSERT_EQ(t.Rows(), 1);
  EXPECT_EQ(t.Text(0, ADCol::Id), "7");
  EXPECT_EQ(t.Text(0, ADCol::Layer), "TOP");
  EXPECT_DOUBLE_EQ(t.Num(0, ADCol::X), 25.4);
  EXPECT_DOUBLE_EQ(t.Num(0, ADCol::Y), 50.8);
  EXPECT_DOUBLE_EQ(t.Num(0, ADCol::Rotation), HalfPi);
  EXPECT_EQ(t.Text(0, ADCol::Pattern), "DIP''14''");
  EXPECT_EQ(t.Text(0, ADCol::SourceLibReference), "LM358");
  EXPECT_DOUBLE_EQ(t.Num(0, ADCol::Height), 2.54);
  EXPECT_DOUBLE_EQ(t.Num(0, ADCol::HeightTotal), 3.81);
  EXPECT_EQ(t.Text(0, ADCol::NameOn), "TRUE");
  EXPECT_EQ(t.Text(0, ADCol::CommentOn), "FALSE");
  EXPECT_EQ(t.Text(0, ADCol::ComponentModelName), "M1");
  EXPECT_EQ(t.Text(0, ADCol::DefaultPcb3DModel), "D1");
  EXPECT_EQ(t.Text(0, ADCol::SourceDesignator), "U1");
}

TEST_F(ADRecordsTest, HeightTotalKeyFollowsTheConfiguredAttributeName) {
  R.HeightTotalKey = "MYTOTAL=";
  int count = 0;
  ParseADComponent(R, "|RECORD=Component|ID=1|COMPONENTHEIGHTTOTAL=5mil|MYTOTAL=10mil", count);
  EXPECT_DOUBLE_EQ(R.ADComponentRecords.Num(0, ADCol::HeightTotal), 0.254);
}

TEST_F(ADRecordsTest, KeysAreExactAndTheLaterDuplicateWins) {
  int count = 0;
  ParseADPad(R, "|RECORD=Pad|X=100mil|x=5mil|X=200mil|Y=1mil|net=5|NET=3|NAME=1|NOEQUALS|", count);
  const ADRecordTable& t = R.ADPadRecords;
  EXPECT_DOUBLE_EQ(t.Num(0, ADCol::X), 5.08);
  EXPECT_EQ(t.Text(0, ADCol::Net), "3");
  EXPECT_FALSE(t.Has(0, ADCol::XSize));
  EXPECT_EQ(t.Text(0, ADCol::XSize), "");
  EXPECT_DOUBLE_EQ(t.Num(0, ADCol::XSize), 0);
}

TEST_F(ADRecordsTest, BareLengthsFollowTheUnitTheirRecordGivesElsewhere) {
  const struct {
    const char* line;
    int col;
    double expected;
  } cases[] = {
      // Read before the field in mil is seen, read again once it is.
      {"|RECORD=Via|HOLESIZE=12|X=2000mil|DIAMETER=24", ADCol::HoleSize, 0.3048},
      {"|RECORD=Via|HOLESIZE=12|X=2000mil|DIAMETER=24", ADCol::Diameter, 0.6096},
      // Every length bare: the internal unit.
      {"|RECORD=Via|HOLESIZE=120000|X=20000000|DIAMETER=240000", ADCol::HoleSize, 0.3048},
      {"|RECORD=Via|HOLESIZE=120000|X=20000000|DIAMETER=240000", ADCol::X, 50.8},
      // The later of two fields wins, whichever was bare.
      {"|RECORD=Via|HOLESIZE=12|HOLESIZE=10mil|X=1", ADCol::HoleSize, 0.254},
      {"|RECORD=Via|HOLESIZE=10mil|HOLESIZE=12|X=1", ADCol::HoleSize, 0.3048},
      {"|RECORD=Via|HOLESIZE=10mil|HOLESIZE=12|X=1", ADCol::X, 0.0254},
  };
  for (const auto& c : cases) {
    ADRecordsState fresh;
    int count = 0;
    ParseADVia(fresh, QString::fromUtf8(c.line), count);
    EXPECT_DOUBLE_EQ(fresh.ADViaRecords.Num(0, c.col), c.expected) << c.line << " column " << c.col;
  }
  // A text reading "5mil" gives no unit to the record's lengths.
  ADRecordsState text;
  int texts = 0;
  ParseADText(text, "|RECORD=Text|X=20000|TEXT=5mil|Y=10000", texts);
  EXPECT_DOUBLE_EQ(text.ADTextRecords.Num(0, ADCol::X), 0.0508);
  int count = 0;
  ParseADComponent(R, "|RECORD=Component|ID=1|COMPONENTHEIGHTTOTAL=100|X=1000mil|HEIGHT=50", count);
  EXPECT_DOUBLE_EQ(R.ADComponentRecords.Num(0, ADCol::HeightTotal), 2.54);
  EXPECT_DOUBLE_EQ(R.ADComponentRecords.Num(0, ADCol::Height), 1.27);
}

TEST_F(ADRecordsTest, ThePieceBeforeTheFirstBarIsNoField) {
  int count = 0;
  ParseADTrack(R, "X1=100mil|RECORD=Track|Y1=100mil", count);
  EXPECT_FALSE(R.ADTrackRecords.Has(0, ADCol::X1));
  EXPECT_DOUBLE_EQ(R.ADTrackRecords.Num(0, ADCol::Y1), 2.54);
}

TEST_F(ADRecordsTest, TextKeepsEqualSignsAndUpperCasesItsFlags) {
  int count = 0;
  ParseADText(R,
              "|RECORD=Text|COMPONENT=3|TEXT=a=b|MIRROR=true|USETTFONTS=False|DESIGNATOR=True|"
              "COMMENT=false|INVERTED=true|FONTNAME=Arial|HEIGHT=60mil|ROTATION=180|X=1mil|Y=2mil",
              count);
  const ADRecordTable& t = R.ADTextRecords;
  EXPECT_EQ(t.Text(0, ADCol::Text), "a=b");
  EXPECT_EQ(t.Text(0, ADCol::Mirror), "TRUE");
  EXPECT_EQ(t.Text(0, ADCol::UseTTFonts), "FALSE");
  EXPECT_EQ(t.Text(0, ADCol::Designator), "TRUE");
  EXPECT_EQ(t.Text(0, ADCol::Comment), "FALSE");
  EXPECT_EQ(t.Text(0, ADCol::Inverted), "true");
  EXPECT_EQ(t.Text(0, ADCol::FontName), "Arial");
  EXPECT_DOUBLE_EQ(t.Num(0, ADCol::Height), 1.524);
  EXPECT_DOUBLE_EQ(t.Num(0, ADCol::Rotation), Pi);
}

TEST_F(ADRecordsTest, RowsFollowTheRunningCountAndNumbersReadAsLocaleText) {
  int count = 0;
  ParseADVia(R, "|RECORD=Via|X=100mil|DIAMETER=24mil|INDEXFORSAVE=0", count);
  ParseADVia(R, "|RECORD=Via|X=200mil|HOLESIZE=12mil|INDEXFORSAVE=1", count);
  EXPECT_EQ(count, 2);
  const ADRecordTable& t = R.ADViaRecords;
  EXPECT_EQ(t.Rows(), 2);
  EXPECT_EQ(t.Text(0, ADCol::X), "2.54");
  App().DecimalSign = ",";
  EXPECT_EQ(t.Text(1, ADCol::X), "5,08");
  EXPECT_EQ(t.Text(1, ADCol::Id), "1");
  EXPECT_FALSE(t.Has(1, ADCol::Diameter));
}

// Texts are kept compactly (repeated ones once per table, record numbers as numbers): every
// cell still reads back exactly as its field gave it, present or absent, by value and by
// reference, and a repeated field still replaces the earlier one.
TEST_F(ADRecordsTest, TextCellsReadBackAsTheirFieldsGaveThem) {
  const struct {
    const char* fields;
    const char* id;  // nullptr: no INDEXFORSAVE field
    const char* net;
  } cases[] = {
      {"|INDEXFORSAVE=0|NET=5", "0", "5"},
      {"|INDEXFORSAVE=125|NET=5", "125", "5"},
      {"|INDEXFORSAVE=007|NET=05", "007", "05"},
      {"|INDEXFORSAVE=-3|NET=", "-3", ""},
      {"|INDEXFORSAVE=1234567890", "1234567890", nullptr},
      {"|INDEXFORSAVE=999999999|NET=5", "999999999", "5"},
      {"|INDEXFORSAVE=12A", "12A", nullptr},
      {"|INDEXFORSAVE=", "", nullptr},
      {"|NET=GND", nullptr, "GND"},
      {"|INDEXFORSAVE=4|INDEXFORSAVE=x7|NET=A|NET=GND", "x7", "GND"},
      {"|INDEXFORSAVE=x7|INDEXFORSAVE=8", "8", nullptr},
  };
  int count = 0;
  for (const auto& c : cases)
    ParseADTrack(R, QStringLiteral("|RECORD=Track|LAYER=TOP") + QString::fromUtf8(c.fields), count);
  const ADRecordTable& t = R.ADTrackRecords;
  ASSERT_EQ(t.Rows(), static_cast<int>(std::size(cases)));
  for (int r = 0; r < t.Rows(); ++r) {
    const auto& c = cases[r];
    SCOPED_TRACE(c.fields);
    EXPECT_EQ(t.Has(r, ADCol::Id), c.id != nullptr);
    EXPECT_EQ(t.Text(r, ADCol::Id), QString::fromUtf8(c.id ? c.id : ""));
    EXPECT_EQ(t.Str(r, ADCol::Id), QString::fromUtf8(c.id ? c.id : ""));
    EXPECT_EQ(t.Has(r, ADCol::Net), c.net != nullptr);
    EXPECT_EQ(t.Str(r, ADCol::Net), QString::fromUtf8(c.net ? c.net : ""));
    EXPECT_EQ(t.Text(r, ADCol::Layer), "TOP");
  }
  // A reference stays valid while other cells are asked for.
  const QString& first = t.Str(1, ADCol::Id);
  for (int r = 0; r < t.Rows(); ++r) (void)t.Str(r, ADCol::Id);
  EXPECT_EQ(first, "125");
}

TEST_F(ADRecordsTest, KeepsOnlySolidCopperRegionsThatAreNoKeepoutAndEveryComponentBody) {
  const struct {
    const char* line;
    bool kept;
  } cases[] = {
      {"|RECORD=Region|LAYER=TOP|KIND=0|NET=1", true},
      {"|RECORD=Region|layer=bottom|kind=0|NET=1", true},
      {"|RECORD=Region|LAYER=MECHANICAL1|KIND=0|", false},
      {"|RECORD=Region|LAYER=TOP|KIND=1|", false},
      // A field may end the line, as in every other record.
      {"|RECORD=Region|LAYER=TOP|KIND=0", true},
      {"|RECORD=Region|KIND=0|NET=1|LAYER=BOTTOM", true},
      {"|RECORD=Region|KIND=0|NET=1|LAYER=TOPOVERLAY", false},
      // No KIND field at all: the kind left out is 0 (KIND0 is a vertex's).
      {"|RECORD=Region|POLYGON=4|LAYER=TOP|KIND0=1|MVX0=1|HOLECOUNT=0", true},
      {"|RECORD=Region|POLYGON=4|LAYER=MECHANICAL1|MVX0=1|HOLECOUNT=0", false},
      // A keepout marks where copper is forbidden, whatever its kind.
      {"|RECORD=Region|LAYER=TOP|KEEPOUT=TRUE|KEEPOUTRESTRICTIONS=2|KIND0=0|VX0=1mil", false},
      {"|RECORD=Region|LAYER=BOTTOM|KIND=0|keepout=True", false},
      {"|RECORD=Region|LAYER=TOP|KEEPOUT=FALSE|KIND=0", true},
      // Letters beyond ASCII in the line.
      {"|RECORD=Region|NAME=Зона|KIND=0|LAYER=top", true},
      {"|RECORD=Region|NAME=Зона|LAYER=TOPOVERLAY|KIND=0", false},
      {"|RECORD=Region|NAME=Зона|LAYER=TOP|KEEPOUT=true", false},
  };
  int regions = 0, bodies = 0;
  QStringList kept;
  for (const auto& c : cases) {
    CollectADRegion(R, QString::fromUtf8(c.line), regions);
    if (c.kept) kept << QString::fromUtf8(c.line);
  }
  EXPECT_EQ(regions, kept.size());
  EXPECT_TRUE(R.ADRegionLines == kept);
  CollectADComponentBody(R, "|RECORD=ComponentBody|COMPONENT=1|", bodies);
  CollectADComponentBody(R, "|RECORD=ComponentBody|COMPONENT=2|", bodies);
  EXPECT_EQ(bodies, 2);
  EXPECT_EQ(R.ADComponentBodyLines.size(), 2);
}

// A body is its component's by the whole field "COMPONENT=", as every other record of a part and
// as a move carries it: a key that only ends so, a field with a blank before it or a key in
// another case names no component, and of two such fields the later counts.
TEST_F(ADRecordsTest, ABodyBelongsToTheComponentItsWholeFieldNames) {
  int bodies = 0;
  for (const char* line : {
           "|RECORD=ComponentBody|SOURCECOMPONENT=1|",           // 0: none
           "|RECORD=ComponentBody| COMPONENT=1|",                // 1: none
           "|RECORD=ComponentBody|component=1|",                 // 2: none
           "|RECORD=ComponentBody|COMPONENT=1|COMPONENT=2|",     // 3: part 2
           "|RECORD=ComponentBody|NAME=Тело|COMPONENT=3",        // 4: part 3, last field
           "|RECORD=ComponentBody|COMPONENT=1|MODEL.NAME=Тело",  // 5: part 1
       })
    CollectADComponentBody(R, QString::fromUtf8(line), bodies);
  EXPECT_EQ(ADComponentBodyLine(R, "1"), 5);
  EXPECT_EQ(ADComponentBodyLine(R, "2"), 3);
  EXPECT_EQ(ADComponentBodyLine(R, "3"), 4);
  EXPECT_EQ(ADComponentBodyLine(R, "4"), -1);
}

// A read lets go of the rows its remaining builders do not need: the rows kept stay whole and in
// file order, and the lookups by component answer for the rows as they are now.
TEST_F(ADRecordsTest, RowsLetGoKeepTheOthersWholeAndTheLookupsFollow) {
  int count = 0;
  for (int k = 0; k < 6; ++k)
    ParseADTrack(R,
                 QStringLiteral("|RECORD=Track|LAYER=TOP|COMPONENT=%1|X1=%2mil|NET=N%3|"
                                "INDEXFORSAVE=%4")
                     .arg(k % 2)
                     .arg(10 * k)
                     .arg(k)
                     .arg(100 + k),
                 count);
  ADRecordTable& t = R.ADTrackRecords;
  auto rowsOf = [&](const char* id) {
    const std::span<const int> rows = ADRowsOfComponent(R, R.ADTrackRecords, id);
    return std::vector<int>(rows.begin(), rows.end());
  };
  ASSERT_EQ(rowsOf("1"), (std::vector<int>{1, 3, 5}));
  t.KeepRows([](int r) { return r != 1 && r != 2; });
  ASSERT_EQ(t.Rows(), 4);
  const int kept[] = {0, 3, 4, 5};
  for (int r = 0; r < t.Rows(); ++r) {
    const int k = kept[r];
    EXPECT_DOUBLE_EQ(t.Num(r, ADCol::X1), 0.254 * k) << r;
    EXPECT_EQ(t.Str(r, ADCol::Net), QStringLiteral("N%1").arg(k)) << r;
    EXPECT_EQ(t.Text(r, ADCol::Id), QString::number(100 + k)) << r;
    EXPECT_EQ(t.Str(r, ADCol::Component), QString::number(k % 2)) << r;
    EXPECT_FALSE(t.Has(r, ADCol::Y1)) << r;
  }
  EXPECT_EQ(rowsOf("1"), (std::vector<int>{1, 3}));
  EXPECT_EQ(rowsOf("0"), (std::vector<int>{0, 2}));
  t.KeepRows([](int) { return false; });
  EXPECT_TRUE(t.IsEmpty());
  EXPECT_TRUE(rowsOf("1").empty());
}

// Rows sized ahead are not rows yet, and every row comes empty, also after rows were let go; a
// table of many rows (its cells in a block of their own) lets go of them as a small one does.
TEST_F(ADRecordsTest, RowsSizedAheadComeEmpty) {
  for (const int rows : {4, 100000}) {
    SCOPED_TRACE(rows);
    ADRecordTable& t = R.ADTrackRecords;
    t.Clear();
    t.Reserve(rows);
    EXPECT_TRUE(t.IsEmpty());
    for (int r = 0; r < rows; ++r) {
      t.EnsureRows(r + 1);
      ASSERT_FALSE(t.Has(r, ADCol::X1));
      ASSERT_FALSE(t.Has(r, ADCol::Net));
      t.SetNum(r, ADCol::X1, r);
      t.SetText(r, ADCol::Net, QStringLiteral("N"));
    }
    ASSERT_EQ(t.Rows(), rows);
    t.KeepRows([](int r) { return r == 2; });
    ASSERT_EQ(t.Rows(), 1);
    EXPECT_EQ(t.Num(0, ADCol::X1), 2);
    t.EnsureRows(3);
    for (int r = 1; r < 3; ++r) {
      EXPECT_FALSE(t.Has(r, ADCol::X1)) << r;
      EXPECT_FALSE(t.Has(r, ADCol::Net)) << r;
    }
  }
}

// Records in runs and out of them, a value too long to be noted, and a table emptied between
// two reads: every cell holds its own record's text.
TEST_F(ADRecordsTest, RepeatedTextsReadBackAsTheirRecordsGaveThem) {
  const QString longNet(40, u'L');
  const QStringList nets = {"N1", "N1", "N2", "", "N2", longNet, longNet, "N1"};
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    int count = 0;
    for (const QString& net : nets)
      ParseADTrack(R, QStringLiteral("|RECORD=Track|LAYER=TOP|NET=%1|X1=1mil").arg(net), count);
    const ADRecordTable& t = R.ADTrackRecords;
    ASSERT_EQ(t.Rows(), nets.size());
    for (int r = 0; r < t.Rows(); ++r) {
      EXPECT_EQ(t.Str(r, ADCol::Net), nets[r]) << r;
      EXPECT_EQ(t.Str(r, ADCol::Layer), QStringLiteral("TOP")) << r;
    }
    R.ADTrackRecords.Clear();
  }
}

// Pad names that are plain whole numbers are kept as the numbers: a part whose 200,000 pads are
// named 1 to 200,000 held as many texts of their own (and their place in the shared texts) while
// the file was read. They read back as given, alike names as one text; other names stay shared.
TEST_F(ADRecordsTest, PadNamesThatAreWholeNumbersAreKeptAsNumbers) {
  const QStringList names = {"1", "2", "1", "A1", "A1", "007", "123456789", "1234567890"};
  int count = 0;
  for (const QString& name : names)
    ParseADPad(R, QStringLiteral("|RECORD=Pad|COMPONENT=0|LAYER=TOP|NAME=%1|X=1mil").arg(name),
               count);
  const ADRecordTable& t = R.ADPadRecords;
  ASSERT_EQ(t.Rows(), names.size());
  for (int r = 0; r < t.Rows(); ++r) {
    EXPECT_TRUE(t.Has(r, ADCol::Name)) << r;
    EXPECT_EQ(t.Str(r, ADCol::Name), names[r]) << r;
    EXPECT_EQ(t.Text(r, ADCol::Name), names[r]) << r;
  }
  EXPECT_EQ(t.Str(0, ADCol::Name).constData(), t.Str(2, ADCol::Name).constData());
  EXPECT_EQ(t.Str(3, ADCol::Name).constData(), t.Str(4, ADCol::Name).constData());
  // The empty text, the layer, the component, "A1", "007" (a leading zero) and "1234567890"
  // (over nine digits).
  EXPECT_EQ(t.TextsHeld(), 6);
}

// Kept record lines read back as the texts and bytes they were given, also when one is given
// again in its place or beyond the end.
TEST_F(ADRecordsTest, RecordLinesKeepTheirTexts) {
  ADRecordLines lines;
  lines.Set(0, QStringLiteral("|RECORD=Region|NET=Сеть").toUtf8());
  lines.Set(2, "|RECORD=Region|NET=2");
  lines.Set(0, "|RECORD=Region|NET=0");
  EXPECT_EQ(lines, (QStringList{"|RECORD=Region|NET=0", "", "|RECORD=Region|NET=2"}));
  EXPECT_EQ(lines.Bytes(2), QByteArrayView("|RECORD=Region|NET=2"));
  lines.Set(1, QStringLiteral("|NET=Земля").toUtf8());
  EXPECT_EQ(lines[1], QStringLiteral("|NET=Земля"));
  EXPECT_EQ(lines[2], QStringLiteral("|RECORD=Region|NET=2"));
  lines.clear();
  EXPECT_TRUE(lines.isEmpty());
}

TEST_F(ADRecordsTest, ResetEmptiesEveryTable) {
  int n = 0, a = 0, r = 0;
  ParseADNet(R, "|RECORD=Net|ID=1|NAME=GND", n);
  ParseADArc(R, "|RECORD=Arc|RADIUS=10mil", a);
  CollectADRegion(R, "|RECORD=Region|LAYER=TOP|KIND=0|", r);
  R.reset();
  EXPECT_TRUE(R.ADNetRecords.IsEmpty());
  EXPECT_TRUE(R.ADArcRecords.IsEmpty());
  EXPECT_TRUE(R.ADRegionLines.isEmpty());
}

}  // namespace
