#include "ecad/altium/ad_reader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "ad_test_support.h"
#include "model/component_pcb.h"
#include "model/polygon.h"
#include "shell/angles.h"
#include "shell/text_codec.h"

namespace {

class ADReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { FreshLoadState(); }

  QString WriteFile(const QByteArray& bytes) {
    const QString path = dir_.filePath(QStringLiteral("file%1.PcbDoc").arg(++files_));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
  }

  static QStringList Messages() {
    QStringList texts;
    for (const auto& m : Doubles().messages->shown) texts << m.text;
    return texts;
  }

  static bool ModelEmpty() {
    const BoardModel& B = Board();
    return B.BoardLAC.empty() && B.CompsTop.empty() && B.CompsBot.empty() && B.CPadsTop.empty() &&
           B.VPadsTop.empty() && B.WiresTop.empty() && B.SilkTop.empty() && B.PoursTop.empty() &&
           B.PolysTop.empty() && B.PinHoles.empty() && B.ViaHoles.empty() && B.MountHoles.empty();
  }

  QTemporaryDir dir_;
  int files_ = 0;
};

// The refusal names the file it refused on a line of its own.
QString Refusal(const QString& path) {
  return QStringLiteral("Это не файл 'Protel Advanced PCB ASCII Version 5.0'\r\n") + path;
}

TEST_F(ADReaderTest, RefusedEmptyAndBinaryFilesLeaveTheModelEmpty) {
  QByteArray binary;
  QRandomGenerator gen(7);
  for (int i = 0; i < 4096; ++i) binary.append(char(gen.bounded(256)));
  const struct {
    const char* what;
    QString path;
  } cases[] = {
      {"version 6.00", AltiumFixture("header_v6.PcbDoc")},
      {"empty", WriteFile(QByteArray())},
      {"binary", WriteFile(binary)},
      {"IDF text",
       WriteFile(".HEADER\r\nBOARD_FILE 3.0 \"x\" 2026/01/01.12:00:00 1\r\n.END_HEADER\r\n")},
  };
  for (const auto& c : cases) {
    FreshLoadState();
    Doubles().messages->shown.clear();
    RecordingStatus status;
    ReadFixture(c.path, &status);
    EXPECT_EQ(Messages(), (QStringList{Refusal(c.path), kADOutlineMessage})) << c.what;
    EXPECT_TRUE(ModelEmpty()) << c.what;
    EXPECT_TRUE(LastRead()->records.ADNetRecords.IsEmpty()) << c.what;
    EXPECT_EQ(status.Text(), QString()) << c.what;
  }
}

TEST_F(ADReaderTest, MissingFileIsReportedUnderTheReadersName) {
  ReadFixture(dir_.filePath("missing.PcbDoc"));
  ASSERT_EQ(Messages().size(), 1);
  EXPECT_TRUE(Messages()[0].startsWith(QStringLiteral("ReadADData:\r\r")));
  EXPECT_TRUE(ModelEmpty());
}

TEST_F(ADReaderTest, ElementSwitchesDecideWhichRecordKindsAreParsed) {
  struct Counts {
    int net, comp, body, arc, track, pad, via, text, fill, region;
  };
  const struct {
    std::initializer_list<int> elements;
    Counts counts;
  } cases[] = {
      {{15}, {0, 1, 1, 1, 1, 1, 0, 1, 0, 0}}, {{1}, {0, 1, 0, 0, 0, 1, 0, 1, 0, 0}},
      {{3}, {1, 0, 0, 0, 0, 0, 1, 0, 0, 0}},  {{7}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {{9}, {1, 0, 0, 0, 0, 0, 0, 0, 1, 0}},  {{13}, {1, 1, 0, 1, 1, 0, 0, 1, 0, 0}},
      {{17}, {0, 0, 0, 0, 0, 1, 1, 0, 0, 0}}, {{19}, {0, 0, 0, 0, 0, 1, 1, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    FreshLoadState();
    ChooseElements(c.elements);
    ReadFixture(AltiumFixture("gating.PcbDoc"));
    const ADRecordsState& R = LastRead()->records;
    const Counts got{R.ADNetRecords.Rows(),
                     R.ADComponentRecords.Rows(),
                     static_cast<int>(R.ADComponentBodyLines.size()),
                     R.ADArcRecords.Rows(),
                     R.ADTrackRecords.Rows(),
                     R.ADPadRecords.Rows(),
                     R.ADViaRecords.Rows(),
                     R.ADTextRecords.Rows(),
                     R.ADFillRecords.Rows(),
                     static_cast<int>(R.ADRegionLines.size())};
    const std::string label = "element " + std::to_string(*c.elements.begin());
    EXPECT_EQ(got.net, c.counts.net) << label;
    EXPECT_EQ(got.comp, c.counts.comp) << label;
    EXPECT_EQ(got.body, c.counts.body) << label;
    EXPECT_EQ(got.arc, c.counts.arc) << label;
    EXPECT_EQ(got.track, c.counts.track) << label;
    EXPECT_EQ(got.pad, c.counts.pad) << label;
    EXPECT_EQ(got.via, c.counts.via) << label;
    EXPECT_EQ(got.text, c.counts.text) << label;
    EXPECT_EQ(got.fill, c.counts.fill) << label;
    EXPECT_EQ(got.region, c.counts.region) << label;
    // The outline is always read.
    EXPECT_EQ(Board().BoardLAC.size(), 4u) << label;
  }
}

TEST_F(ADReaderTest, OnlyTheChosenBuildersRun) {
  ChooseElements({15});
  ReadFixture(AltiumFixture("gating.PcbDoc"));
  const BoardModel& B = Board();
  EXPECT_EQ(B.CompsTop.size(), 1u);
  // The pin holes are a layer of their own, with its own switch.
  EXPECT_TRUE(B.PinHoles.empty());
  EXPECT_TRUE(B.CPadsTop.empty());
  EXPECT_TRUE(B.VPadsTop.empty());
  EXPECT_TRUE(B.WiresTop.empty());
  EXPECT_TRUE(B.SilkTop.empty());
  EXPECT_TRUE(B.PoursTop.empty());
  EXPECT_TRUE(B.PolysTop.empty());
  EXPECT_TRUE(B.ViaHoles.empty());
  EXPECT_TRUE(B.MountHoles.empty());

  // With their switch on they come with the components; they exist only when the components
  // are read as well.
  FreshLoadState();
  ChooseElements({15, 17});
  ReadFixture(AltiumFixture("gating.PcbDoc"));
  EXPECT_EQ(Board().CompsTop.size(), 1u);
  EXPECT_EQ(Board().PinHoles.size(), 1u);
  FreshLoadState();
  ChooseElements({17});
  ReadFixture(AltiumFixture("gating.PcbDoc"));
  EXPECT_EQ(LastRead()->records.ADPadRecords.Rows(), 1);
  EXPECT_TRUE(Board().PinHoles.empty());
}

// A layer chosen alone, or with the outline, is built as it is in a whole load: the free
// through-hole pad and the via that is a plain hole are mounting holes, and every copper area
// carries its net.
TEST_F(ADReaderTest, AnElementChosenAloneIsBuiltFromEveryRecordItsBuilderReads) {
  const struct {
    std::initializer_list<int> elements;
    int mountHoles;
    QString pourNet, topFillNet, bottomFillNet;
  } cases[] = {
      {{19}, 2, {}, {}, {}},        {{0, 19}, 2, {}, {}, {}}, {{7}, 0, "VCC", {}, {}},
      {{9}, 0, {}, "GND", {}},      {{10}, 0, {}, {}, "VCC"}, {{0, 9, 10}, 0, {}, "GND", "VCC"},
      {{}, 2, "VCC", "GND", "VCC"},  // everything
  };
  for (const auto& c : cases) {
    FreshLoadState();
    ChooseElements(c.elements);
    ClearBoardModel();
    Load().AdFilePaths[0] = AltiumFixture("chosen_alone.PcbDoc");
    ReadADData(0, nullptr);
    const BoardModel& B = Board();
    std::string label = "elements";
    for (int e : c.elements) label += " " + std::to_string(e);
    EXPECT_TRUE(Doubles().messages->shown.isEmpty()) << label;
    EXPECT_EQ(static_cast<int>(B.MountHoles.size()), c.mountHoles) << label;
    for (const HoleRow& row : B.MountHoles) EXPECT_EQ(row[HoleField::Kind], "MTG") << label;
    auto netOf = [](const PolygonArray& a) {
      return a.empty() ? std::string() : a[0]->NetName.toStdString();
    };
    EXPECT_EQ(netOf(B.PoursTop), c.pourNet.toStdString()) << label;
    EXPECT_EQ(netOf(B.PolysTop), c.topFillNet.toStdString()) << label;
    EXPECT_EQ(netOf(B.PolysBot), c.bottomFillNet.toStdString()) << label;
  }
}

TEST_F(ADReaderTest, ProgressRunsFromZeroToHundredPercent) {
  RecordingStatus status;
  ReadFixture(AltiumFixture("gating.PcbDoc"), &status);
  ASSERT_GE(status.history.size(), 3);
  EXPECT_EQ(status.history[0], QStringLiteral("Чтение..."));
  EXPECT_TRUE(status.history.contains(QStringLiteral("Чтение...  0 %")));
  EXPECT_TRUE(status.history.contains(QStringLiteral("Чтение...  50 %")));
  EXPECT_TRUE(status.history.contains(QStringLiteral("Чтение...  100 %")));
}

TEST_F(ADReaderTest, OneLineFileShowsItsProgressWithoutDividingByZero) {
  RecordingStatus status;
  ReadFixture(WriteFile("|RECORD=Board|KIND=Protel_Advanced_PCB|VERSION=5.00|"
                        "KIND0=0|VX0=0mil|VY0=0mil|CX0=0|CY0=0|SA0=0|EA0=0|R0=0|"
                        "KIND1=0|VX1=100mil|VY1=0mil|CX1=0|CY1=0|SA1=0|EA1=0|R1=0|"
                        "KIND2=0|VX2=100mil|VY2=100mil|CX2=0|CY2=0|SA2=0|EA2=0|R2=0|"
                        "MAINCONTOURVERTEXCOUNT=3"),
              &status);
  EXPECT_TRUE(status.history.contains(QStringLiteral("Чтение...  100 %")));
  EXPECT_EQ(Board().BoardLAC.size(), 3u);
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
}

TEST_F(ADReaderTest, IdentifiersCountFromZeroOnEveryRead) {
  QStringList first;
  for (int run = 0; run < 2; ++run) {
    ReadFixture(AltiumFixture("gating.PcbDoc"));
    QStringList ids;
    for (const EntityPtr& e : Board().BoardLAC) ids << e->ItemId;
    for (const auto& c : Board().CompsTop) ids << c->ItemId;
    if (run == 0) {
      first = ids;
      ASSERT_FALSE(ids.isEmpty());
      EXPECT_EQ(ids[0], "0");
    } else {
      EXPECT_EQ(ids, first);
    }
  }
}

TEST_F(ADReaderTest, ReadsTheFieldRulesOfAFile) {
  ReadFixture(AltiumFixture("field_rules.PcbDoc"));
  const ADRecordsState& R = LastRead()->records;
  // The header writes VERSION=5,01.
  ASSERT_EQ(R.ADComponentRecords.Rows(), 1);
  const ADRecordTable& c = R.ADComponentRecords;
  EXPECT_DOUBLE_EQ(c.Num(0, ADCol::X), 127);  // 5000mil; the lower-case x=7mil is not read
  // A bare length in a record whose other lengths carry "mil" is in mil too.
  EXPECT_DOUBLE_EQ(c.Num(0, ADCol::Y), 254);
  EXPECT_DOUBLE_EQ(c.Num(0, ADCol::Rotation), -HalfPi);
  EXPECT_DOUBLE_EQ(c.Num(0, ADCol::Height), 3.81);  // 1.5E+02mil
  EXPECT_EQ(c.Text(0, ADCol::Pattern), "DIP''14''");
  EXPECT_EQ(c.Text(0, ADCol::SourceLibReference), "B");  // the later field wins

  const ADRecordTable& t = R.ADTextRecords;
  EXPECT_EQ(t.Text(0, ADCol::Text), "a=b");
  EXPECT_DOUBLE_EQ(t.Num(0, ADCol::X), 0.0254);  // beside HEIGHT= 10 mil, in mil
  EXPECT_DOUBLE_EQ(t.Num(0, ADCol::Y), 0.0508);
  EXPECT_DOUBLE_EQ(t.Num(0, ADCol::Height), 0.254);
  EXPECT_EQ(t.Text(0, ADCol::Mirror), "TRUE");

  const ADRecordTable& k = R.ADTrackRecords;
  EXPECT_DOUBLE_EQ(k.Num(0, ADCol::X1), -0.254);
  EXPECT_DOUBLE_EQ(k.Num(0, ADCol::Y1), 0.0889);
  EXPECT_DOUBLE_EQ(k.Num(0, ADCol::Y2), 5.08);
  EXPECT_TRUE(k.Has(0, ADCol::Width));
  EXPECT_DOUBLE_EQ(k.Num(0, ADCol::Width), 0);
  // A record whose lengths are all bare: whole numbers in 1/10000 mil, the bare value "1" the
  // number 1, rounded to 6 decimals.
  EXPECT_DOUBLE_EQ(k.Num(1, ADCol::X1), 0.0254);
  EXPECT_DOUBLE_EQ(k.Num(1, ADCol::Y1), 1);
  EXPECT_DOUBLE_EQ(k.Num(1, ADCol::X2), 0.000005);
  EXPECT_DOUBLE_EQ(k.Num(1, ADCol::Y2), 0.0508);
  EXPECT_DOUBLE_EQ(k.Num(1, ADCol::Width), 0.000254);

  // ENDANGLE=-360 keeps its sign in the table and closes a full circle in the model.
  EXPECT_DOUBLE_EQ(R.ADArcRecords.Num(0, ADCol::EndAngle), -TwoPi);
  const auto arc = std::find_if(Board().WiresTop.begin(), Board().WiresTop.end(),
                                [](const EntityPtr& e) { return e->Rc > 0; });
  ASSERT_NE(arc, Board().WiresTop.end());
  EXPECT_NEAR(std::fabs((*arc)->Ae_rad - (*arc)->As_rad), TwoPi, 1e-9);
  EXPECT_NEAR((*arc)->LineWidth(), 0.254, 1e-12);
}

TEST_F(ADReaderTest, ListsTheDistinctLayersInTheirOrder) {
  Load().AdFilePaths[0] = AltiumFixture("gating.PcbDoc");
  EXPECT_EQ(ReadADLayers(0), (QStringList{"TOP", "MECHANICAL1", "TOPOVERLAY", "MULTILAYER"}));

  QByteArray many = "|RECORD=Board|KIND=Protel_Advanced_PCB|VERSION=5.00|\r\n";
  for (int i = 0; i < 90; ++i)
    many += "|RECORD=Track|LAYER=MECHANICAL" + QByteArray::number(i) + "|X1=1\r\n";
  Load().AdFilePaths[1] = WriteFile(many);
  const QStringList layers = ReadADLayers(1);
  ASSERT_EQ(layers.size(), 83);
  EXPECT_EQ(layers.last(), "MECHANICAL82");

  Load().AdFilePaths[0] = AltiumFixture("header_v6.PcbDoc");
  EXPECT_TRUE(ReadADLayers(0).isEmpty());
  EXPECT_EQ(Messages().last(), Refusal(Load().AdFilePaths[0]));

  Load().AdFilePaths[0] = dir_.filePath("missing.PcbDoc");
  EXPECT_TRUE(ReadADLayers(0).isEmpty());
  EXPECT_TRUE(Messages().last().startsWith(QStringLiteral("ReadADLayers:")));
}

TEST_F(ADReaderTest, LayerNamesFollowTheLineRulesAndTheFileEncoding) {
  // The header's own LAYER is not listed; lone CR and LF end lines; a name ends at its bar or
  // at the end of its line, whose blanks the line takes off (the file's last line too, without a
  // line end); runs of blanks collapse; the name is read in Windows-1251 here.
  const QByteArray bytes =
      "|RECORD=Board|KIND=Protel_Advanced_PCB|VERSION=5.00|LAYER=HEADER|\r"
      "|RECORD=Track|LAYER=TOP|X1=1\n"
      "|RECORD=Track|LAYER=OPEN\r\n"
      "|RECORD=Text|LAYER=MECH  \xD1\xEB\xEE\xE9|X1=1\r\n"
      "|RECORD=Track|LAYER=|X1=1\r\n"
      "|RECORD=Track|X1=1|LAYER=   \r\n"
      "|RECORD=Track|LAYER=TOP|X1=2\r\n"
      "|RECORD=Track|X1=2|LAYER=OPEN  \r"
      "|RECORD=Track|X1=3|LAYER=LAST";
  Load().AdFilePaths[0] = WriteFile(bytes);
  EXPECT_EQ(ReadADLayers(0), (QStringList{"TOP", "OPEN", QStringLiteral("MECH Слой"), "LAST"}));
}

TEST_F(ADReaderTest, AFileChangedOnDiskIsReadAgain) {
  const QString path = WriteFile(
      "|RECORD=Board|KIND=Protel_Advanced_PCB|VERSION=5.00|\r\n"
      "|RECORD=Track|LAYER=TOP|X1=1\r\n");
  Load().AdFilePaths[0] = path;
  Load().AdFilePaths[1] = path;
  EXPECT_EQ(ReadADLayers(0), QStringList{"TOP"});
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("|RECORD=Track|LAYER=BOTTOM|X1=1\r\n");
  }
  EXPECT_EQ(ReadADLayers(1), (QStringList{"TOP", "BOTTOM"}));
}

// Cut and mangled copies of a real fixture: the reader always returns, either with a message or
// with a model, and never crashes.
TEST_F(ADReaderTest, TruncatedAndMangledFilesNeverCrashTheReader) {
  QFile f(AltiumFixture("comps.PcbDoc"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray original = f.readAll();
  QRandomGenerator gen(20261212);
  QList<QByteArray> variants;
  for (int cut = 1; cut < original.size(); cut += 97) variants << original.left(cut);
  const char noise[] = {'|', '=', '-', 'E', ',', '.', '\r', '\n', '0', '9', 'm', '\0', '\xff'};
  for (int n = 0; n < 120; ++n) {
    QByteArray v = original;
    const int edits = 1 + gen.bounded(12);
    for (int e = 0; e < edits; ++e) {
      const int at = gen.bounded(static_cast<int>(v.size()));
      switch (gen.bounded(4)) {
        case 0:
          v[at] = noise[gen.bounded(int(sizeof noise))];
          break;
        case 1:
          v.remove(at, gen.bounded(40));
          break;
        case 2:
          v.insert(at, QByteArray(gen.bounded(8), noise[gen.bounded(int(sizeof noise))]));
          break;
        default:
          v.insert(at, "|X=1E308mil|ROTATION=-1E400|KIND0=1|HOLE0VERTEXCOUNT=");
          break;
      }
    }
    variants << v;
  }
  for (const QByteArray& v : variants) {
    FreshLoadState();
    Doubles().messages->shown.clear();
    ReadFixture(WriteFile(v));
    EXPECT_TRUE(!Doubles().messages->shown.isEmpty() || !Board().BoardLAC.empty());
  }
}

// The record tables hold the file's text as a line of it reads (runs of blanks collapsed, ends
// trimmed, letters of any script), numbers with blanks and decimal commas, flags upper-cased and
// repeated texts once, whichever encoding the file is in.
TEST_F(ADReaderTest, RecordTablesHoldTheFileTextInEveryEncoding) {
  QFile fixture(AltiumFixture("gating.PcbDoc"));
  ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
  const QString header = QString::fromUtf8(fixture.readLine()).trimmed();
  const QStringList lines{
      header,
      QStringLiteral("|RECORD=Net|ID=0|NAME=Земля  1 "),
      QStringLiteral("|RECORD=Net|ID=1|NAME=gnd|NAME=VCC"),
      QStringLiteral("|RECORD=Component|ID=7|LAYER=TOP|X=1 000mil|Y=2,5mil|"
                     "PATTERN=Корпус\"1\"|SOURCELIBREFERENCE=Резистор"),
      QStringLiteral("|RECORD=Text|COMPONENT=7|LAYER=TOPOVERLAY|TEXT=Привет   мир |MIRROR=true|"
                     "COMMENT=ложь|DESIGNATOR=True|FONTNAME=Шрифт|X=100mil"),
      QStringLiteral("|RECORD=Track|LAYER=TOP|NET=0|X1=100mil|Y1=100mil|X2=300mil|Y2=100mil|"
                     "WIDTH=10mil|COMPONENT=Ком|INDEXFORSAVE=012"),
      QStringLiteral("|RECORD=Pad|LAYER=TOP|NAME=Я1|X=500|Y=1mil|SHAPE=round|COMPONENT=Ком"),
      QStringLiteral("|RECORD=ComponentBody|COMPONENT=7|NAME=Тело  2"),
      QStringLiteral("|RECORD=Region|layer=top|kind=0|NET=Сеть|KIND0=0|VX0=1mil|VY0=1mil"),
  };
  for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Windows1251}) {
    FreshLoadState();
    const std::string label = encoding == TextEncoding::Utf8 ? "UTF-8" : "Windows-1251";
    const ADRecordsState& R =
        ReadFixture(WriteFile(EncodeText(lines.join(QStringLiteral("\r\n")), encoding))).records;
    const ADRecordTable& nets = R.ADNetRecords;
    ASSERT_EQ(nets.Rows(), 2) << label;
    EXPECT_EQ(nets.Str(0, ADCol::Name), QStringLiteral("Земля 1")) << label;
    EXPECT_EQ(nets.Str(1, ADCol::Name), QStringLiteral("VCC")) << label;
    const ADRecordTable& comps = R.ADComponentRecords;
    ASSERT_EQ(comps.Rows(), 1) << label;
    EXPECT_EQ(comps.Text(0, ADCol::Id), QStringLiteral("7")) << label;
    EXPECT_DOUBLE_EQ(comps.Num(0, ADCol::X), 25.4) << label;
    EXPECT_DOUBLE_EQ(comps.Num(0, ADCol::Y), 0.0635) << label;
    EXPECT_EQ(comps.Str(0, ADCol::Pattern), QStringLiteral("Корпус''1''")) << label;
    EXPECT_EQ(comps.Str(0, ADCol::SourceLibReference), QStringLiteral("Резистор")) << label;
    const ADRecordTable& texts = R.ADTextRecords;
    ASSERT_EQ(texts.Rows(), 1) << label;
    EXPECT_EQ(texts.Str(0, ADCol::Text), QStringLiteral("Привет мир ")) << label;
    EXPECT_EQ(texts.Str(0, ADCol::Mirror), QStringLiteral("TRUE")) << label;
    EXPECT_EQ(texts.Str(0, ADCol::Comment), QStringLiteral("ЛОЖЬ")) << label;
    EXPECT_EQ(texts.Str(0, ADCol::Designator), QStringLiteral("TRUE")) << label;
    EXPECT_EQ(texts.Str(0, ADCol::FontName), QStringLiteral("Шрифт")) << label;
    EXPECT_DOUBLE_EQ(texts.Num(0, ADCol::X), 2.54) << label;
    const ADRecordTable& tracks = R.ADTrackRecords;
    ASSERT_EQ(tracks.Rows(), 1) << label;
    EXPECT_EQ(tracks.Str(0, ADCol::Component), QStringLiteral("Ком")) << label;
    EXPECT_EQ(tracks.Str(0, ADCol::Id), QStringLiteral("012")) << label;
    EXPECT_DOUBLE_EQ(tracks.Num(0, ADCol::Width), 0.254) << label;
    const ADRecordTable& pads = R.ADPadRecords;
    ASSERT_EQ(pads.Rows(), 1) << label;
    EXPECT_EQ(pads.Str(0, ADCol::Name), QStringLiteral("Я1")) << label;
    EXPECT_EQ(pads.Str(0, ADCol::Shape), QStringLiteral("round")) << label;
    // A bare whole length beside a length in mil is in mil.
    EXPECT_DOUBLE_EQ(pads.Num(0, ADCol::X), 12.7) << label;
    // The pad and the track name the same component: the text is kept once.
    EXPECT_EQ(pads.Str(0, ADCol::Component).constData(),
              tracks.Str(0, ADCol::Component).constData())
        << label;
    EXPECT_EQ(R.ADComponentBodyLines,
              QStringList{QStringLiteral("|RECORD=ComponentBody|COMPONENT=7|NAME=Тело 2")})
        << label;
    ASSERT_EQ(R.ADRegionLines.size(), 1) << label;
    EXPECT_TRUE(R.ADRegionLines[0].contains(QStringLiteral("NET=Сеть"))) << label;
  }
}

}  // namespace
