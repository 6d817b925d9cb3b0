#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

#include "ad_test_support.h"
#include "altium_board_generator.h"
#include "common/component_numbers.h"
#include "model/component_pcb.h"
#include "model/line_files.h"
#include "model/polygon.h"

// The whole model a load builds, every record and field in load order, with the progress texts,
// statistics rows and messages the load gave, written as text and compared with a dump kept
// beside the fixtures. Any change to the reader that is meant to change nothing a user sees must
// leave these dumps as they are. A changed dump is written next to the test program
// (<name>.dump.new) for a look with diff.

namespace {

QString Num(double v) { return QString::number(v, 'g', 17); }
QString Flag(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

void DumpEntity(QStringList& out, const QString& at, const EntityPtr& e) {
  if (!e) {
    out << at + QStringLiteral(" null");
    return;
  }
  const clsEntity& x = *e;
  out << at + QStringLiteral(" id=%1 ref=%2 net=%3 text=%4 font=%5 key=%6")
                  .arg(x.ItemId, x.RefDes, x.mNetName, x.Text, x.TextFontName, x.TreeNodeKey);
  QStringList n;
  for (double v :
       {x.Xs,   x.Ys,           x.Xe,           x.Ye,         x.Xm,     x.Ym,      x.Xc,
        x.Yc,   x.Rc,           x.HoleDiam,     x.As_rad,     x.Ae_rad, x.mAm_rad, x.SignSide,
        x.Xpic, x.Ypic,         x.Xul,          x.Yul,        x.Xlr,    x.Ylr,     x.Xt,
        x.Yt,   x.TextRotation, x.TextFontSize, x.LineWidth()})
    n << Num(v);
  for (int v : {x.Color, x.EndStyle, x.LoopNumber, x.TextVerAlign, x.TextHorAlign, x.TagLong})
    n << QString::number(v);
  for (bool v : {x.IsCrcleOutline, x.TextIsTrueType, x.TextIsFlipped, x.Checked, x.Selected})
    n << Flag(v);
  out << QStringLiteral("  ") + n.join(u' ');
}

void DumpEntities(QStringList& out, const QString& name, const EntityArray& items) {
  out << QStringLiteral("%1 [%2]").arg(name).arg(items.size());
  for (size_t i = 0; i < items.size(); ++i)
    DumpEntity(out, name + u'.' + QString::number(i), items[i]);
}

void DumpComponents(QStringList& out, const QString& name, const ComponentArray& items) {
  out << QStringLiteral("%1 [%2]").arg(name).arg(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const QString at = name + u'.' + QString::number(i);
    if (!items[i]) {
      out << at + QStringLiteral(" null");
      continue;
    }
    const clsComponentPCB& c = *items[i];
    out << at + QStringLiteral(" ref=%1 font=%2 comp=%3 id=%4 type=%5 graphic=%6 pattern=%7")
                    .arg(c.RefDes, c.RefDesFontName, c.CompID, c.ItemId, c.CompType, c.GraphicName,
                         c.patternName);
    out << QStringLiteral("  color=%1 model=%2 modelid=%3 name=%4 part=%5 value=%6 found=%7")
               .arg(c.Color, c.ModelName, c.ModelID, c.Naimenovanie, c.PartNumber, c.Value,
                    c.mFoundModelFileName);
    out << QStringLiteral("  net=%1 pin=%2 parent=%3 key=%4 index=%5")
               .arg(c.NetName, c.PinNumber, c.mNodeParentText, c.TreeNodeKey)
               .arg(c.CompIndex);
    QStringList n;
    for (double v : ComponentNumbers(c)) n << Num(v);
    for (bool v :
         {c.IsDeadHole, c.IsFreePad, c.IsCircle, c.IsSlot, c.IsOctagonal, c.Checked, c.Selected,
          c.ExtrudeByLayer, c.ExtrudeByPiece, c.ModelDisplacement, c.IsComp(), c.IsCompPad(),
          c.IsViaPad(), c.IsKey(), c.FromAD(), c.FromEPCB(), c.FromIDF(), c.FromPCAD()})
      n << Flag(v);
    out << QStringLiteral("  ") + n.join(u' ');
    DumpEntities(out, at + QStringLiteral(".contour"), c.ContourPcb());
    DumpEntities(out, at + QStringLiteral(".assy"), c.AssyLAC());
    DumpEntities(out, at + QStringLiteral(".silk"), c.SilkLAC());
    DumpEntities(out, at + QStringLiteral(".key"), c.KeyLAC());
  }
}

void DumpPolygons(QStringList& out, const QString& name, const PolygonArray& items) {
  out << QStringLiteral("%1 [%2]").arg(name).arg(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const QString at = name + u'.' + QString::number(i);
    if (!items[i]) {
      out << at + QStringLiteral(" null");
      continue;
    }
    const clsPolygon& p = *items[i];
    out << at + QStringLiteral(" id=%1 net=%2 key=%3 width=%4 side=%5 flags=%6%7%8%9")
                    .arg(p.ItemId, p.NetName, p.TreeNodeKey, Num(p.LineWidth), Num(p.SignSide),
                         Flag(p.Checked), Flag(p.Selected), Flag(p.Flooded), Flag(p.IsCoutout));
    DumpEntities(out, at + QStringLiteral(".outline"), p.PolyLAC());
  }
}

void DumpHoles(QStringList& out, const QString& name, const HoleTable& table) {
  out << QStringLiteral("%1 [%2]").arg(name).arg(table.size());
  for (const HoleRow& row : table)
    out << QStringLiteral("  ") + QStringList(row.begin(), row.end()).join(u'|');
}

QStringList DumpModel(const BoardModel& B) {
  QStringList out;
  DumpEntities(out, QStringLiteral("BoardLAC"), B.BoardLAC);
  DumpComponents(out, QStringLiteral("CPadsTop"), B.CPadsTop);
  DumpComponents(out, QStringLiteral("CPadsBot"), B.CPadsBot);
  DumpComponents(out, QStringLiteral("VPadsTop"), B.VPadsTop);
  DumpComponents(out, QStringLiteral("VPadsBot"), B.VPadsBot);
  DumpEntities(out, QStringLiteral("WiresTop"), B.WiresTop);
  DumpEntities(out, QStringLiteral("WiresBot"), B.WiresBot);
  DumpPolygons(out, QStringLiteral("PoursTop"), B.PoursTop);
  DumpPolygons(out, QStringLiteral("PoursBot"), B.PoursBot);
  DumpPolygons(out, QStringLiteral("PolysTop"), B.PolysTop);
  DumpPolygons(out, QStringLiteral("PolysBot"), B.PolysBot);
  DumpPolygons(out, QStringLiteral("MasksTop"), B.MasksTop);
  DumpPolygons(out, QStringLiteral("MasksBot"), B.MasksBot);
  DumpEntities(out, QStringLiteral("SilkTop"), B.SilkTop);
  DumpEntities(out, QStringLiteral("SilkBot"), B.SilkBot);
  DumpComponents(out, QStringLiteral("CompsTop"), B.CompsTop);
  DumpComponents(out, QStringLiteral("CompsBot"), B.CompsBot);
  DumpHoles(out, QStringLiteral("PinHoles"), B.PinHoles);
  DumpHoles(out, QStringLiteral("ViaHoles"), B.ViaHoles);
  DumpHoles(out, QStringLiteral("MountHoles"), B.MountHoles);
  out << QStringLiteral("extents %1 %2 %3 %4 pads=%5 holes=%6 gap=%7")
             .arg(Num(B.BoardMinX), Num(B.BoardMinY), Num(B.BoardMaxX), Num(B.BoardMaxY))
             .arg(B.PadCount)
             .arg(B.HoleCount)
             .arg(Num(B.OutlineGap));
  return out;
}

// Loads the file with every element layer into a fresh model and dumps the model and what the
// load showed on the way.
QString LoadAndDump(const QString& path, const ADFileLayers& layers) {
  Doubles().messages->shown.clear();
  ElementSwitches elements;
  elements.fill(true);
  BoardModel board;
  RecordingStatistics stats;
  RecordingStatus status;
  LoadContext ctx = ProgramLoadContext(&status);
  ctx.statistics = &stats;
  ReadADFile(path, layers, elements, board, ctx, Settings());
  QStringList out = DumpModel(board);
  out << QStringLiteral("status [%1]").arg(status.history.size());
  for (const QString& t : status.history) out << QStringLiteral("  ") + t;
  out << QStringLiteral("statistics [%1]").arg(stats.writes.size());
  for (const auto& [key, value] : stats.writes) out << QStringLiteral("  %1=%2").arg(key, value);
  out << QStringLiteral("messages [%1]").arg(Doubles().messages->shown.size());
  for (const RecordedMessage& m : Doubles().messages->shown) out << QStringLiteral("  ") + m.text;
  return out.join(u'\n') + u'\n';
}

QString ReadText(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(f.readAll());
}

class ADModelDumpTest : public ::testing::Test {
 protected:
  void SetUp() override { FreshLoadState(); }
  void TearDown() override { FreshLoadState(); }

  static void ExpectDump(const QString& file, const ADFileLayers& layers, const QString& dump) {
    const QString got = LoadAndDump(file, layers);
    const QString want = ReadText(dump);
    if (got != want) {
      const QString name = FileNameFromPath(dump) + QStringLiteral(".new");
      QFile f(name);
      if (f.open(QIODevice::WriteOnly)) f.write(got.toUtf8());
    }
    EXPECT_FALSE(want.isEmpty()) << dump.toStdString();
    EXPECT_TRUE(got == want) << "the model differs from " << dump.toStdString();
  }
};

TEST_F(ADModelDumpTest, LoadsBuildTheSameModelAsBefore) {
  ExpectDump(QStringLiteral(VELMORA_EXAMPLES "/demo_board.PcbDoc"), ADFileLayers{},
             AltiumFixture(QStringLiteral("demo_board.dump")));
  ExpectDump(
      AltiumFixture(QStringLiteral("generated_board.PcbDoc")),
      ADFileLayers{QString(), QStringLiteral("MECHANICAL13"), QStringLiteral("MECHANICAL14")},
      AltiumFixture(QStringLiteral("generated_board.dump")));
}

// A line of megabytes of blanks after the first one, as big pours leave in real files: the load
// goes through and builds the same model as without it.
TEST_F(ADModelDumpTest, LineOfMegabytesOfBlanksChangesNothing) {
  const QString demo = QStringLiteral(VELMORA_EXAMPLES "/demo_board.PcbDoc");
  QFile in(demo);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  QByteArray bytes = in.readAll();
  const qsizetype firstEnd = bytes.indexOf('\n');
  ASSERT_GT(firstEnd, 0);
  bytes.insert(firstEnd + 1, QByteArray(8 << 20, ' ') + "\r\n");
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("blank_line.PcbDoc"));
  QFile out(path);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(bytes);
  out.close();

  auto modelOf = [](const QString& file) {
    ElementSwitches elements;
    elements.fill(true);
    BoardModel board;
    LoadContext ctx = ProgramLoadContext(nullptr);
    ReadADFile(file, ADFileLayers{}, elements, board, ctx, Settings());
    return DumpModel(board);
  };
  const QStringList plain = modelOf(demo);
  ASSERT_GT(plain.size(), 100);
  EXPECT_TRUE(modelOf(path) == plain);
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
}

// ---------------------------------------------------------------------------------------------
// The same loads taken whole by the SHA-1 of their dump, for boards whose dump is too large to
// keep beside the fixtures or that are made here from the demo board: every fixture, the demo
// board written with other line ends, blanks, encodings, Cyrillic texts and spellings of numbers,
// the benchmark's large generated board and the real board. Each dump also holds the number of
// times window events ran and the load report file the load wrote. The hashes are those the
// program gave before its reading path was made leaner.

QString Sha1(const QString& text) {
  return QString::fromLatin1(
      QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// LoadAndDump with a load report beside a design file in `dir`, the report and the count of
// window-event runs appended.
QString LoadDumpAndReport(const QString& path, const ADFileLayers& layers, const QString& dir) {
  Settings().CreateLogFile = true;
  Load().EcadFilePath = dir + QStringLiteral("/design.PcbDoc");
  Load().EcadFileName = QStringLiteral("design.PcbDoc");
  QString dump = LoadAndDump(path, layers);
  dump += QStringLiteral("events %1\n").arg(Doubles().events->pumped);
  const QStringList reports =
      QDir(dir).entryList({QStringLiteral("design*")}, QDir::Files, QDir::Name);
  for (const QString& name : reports) {
    dump += QStringLiteral("report %1\n").arg(name);
    dump += ReadText(dir + u'/' + name);
  }
  return dump;
}

// The demo board's lines (its line ends taken off).
QStringList DemoLines() {
  QStringList lines = ReadText(QStringLiteral(VELMORA_EXAMPLES "/demo_board.PcbDoc"))
                          .split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  return lines;
}

QString Replaced(QString text, const char* pattern, const QString& by) {
  return text.replace(QRegularExpression(QString::fromUtf8(pattern)), by);
}

// Text values spread with blanks (leading, inside, trailing), numbers with blanks inside, and
// blanks before and after every line.
QString WithBlanks(QString line) {
  static const QRegularExpression text(QStringLiteral(
      "\\|(NAME|TEXT|FONTNAME|PATTERN|SOURCELIBREFERENCE|SOURCEDESIGNATOR|NET|LAYER)=([^|]*)"));
  QString out;
  qsizetype from = 0;
  for (auto it = text.globalMatch(line); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const QString value = m.captured(2);
    out += line.mid(from, m.capturedStart() - from);
    // Layers and nets keep their text (so that they still name a side and a net); the others
    // get runs of blanks that the reader makes one.
    if (m.captured(1) == u"LAYER" || m.captured(1) == u"NET")
      out += QStringLiteral("|%1=%2  ").arg(m.captured(1), value);
    else
      out += QStringLiteral("|%1=  %2   %3  ").arg(m.captured(1), value.left(1), value.mid(1));
    from = m.capturedEnd();
  }
  out += line.mid(from);
  out = Replaced(out, "\\|(X|Y|X1|Y2)=(\\d)(\\d*)mil", QStringLiteral("|\\1= \\2 \\3  mil "));
  return QStringLiteral("  ") + out + QStringLiteral("   ");
}

// Cyrillic names, a pattern with double quotes, a mechanical layer of Cyrillic letters and a
// Cyrillic letter in a length.
QString WithCyrillic(QString line) {
  line.replace(QStringLiteral("NAME=GND"), QStringLiteral("NAME=ЗЕМЛЯ"));
  line.replace(QStringLiteral("NAME=VCC"), QStringLiteral("NAME=Питание  5В"));
  line.replace(QStringLiteral("TEXT=LM358"), QStringLiteral("TEXT=Усилитель 358"));
  line.replace(QStringLiteral("TEXT=R1"), QStringLiteral("TEXT=Р1"));
  line.replace(QStringLiteral("FONTNAME=Arial"), QStringLiteral("FONTNAME=Шрифт"));
  line.replace(QStringLiteral("PATTERN=SOIC-8"), QStringLiteral("PATTERN=КОРПУС\"8\""));
  line.replace(QStringLiteral("SOURCELIBREFERENCE=RES"),
               QStringLiteral("SOURCELIBREFERENCE=Резистор"));
  line.replace(QStringLiteral("MECHANICAL13"), QStringLiteral("МЕХАНИКА13"));
  line.replace(QStringLiteral("X=10300mil"), QStringLiteral("X=10300мил"));
  return line;
}

// Lengths spelled with a decimal comma, an exponent and the unit in mixed case.
QString WithSpelledNumbers(QString line) {
  return Replaced(line, "=(\\d+)mil", QStringLiteral("=\\1,0E0 MiL"));
}

struct DemoVariant {
  const char* name;
  std::function<QString(QString)> line;
  QString lineEnd;
  TextEncoding encoding;
  bool bom;
  QString heightTotalName;  // the total-height attribute; empty: the default
  QString heightTotalKey;   // the key the file gives it under
};

const QString kCrLf = QStringLiteral("\r\n");
QString Same(QString line) { return line; }

struct HashCase {
  const char* name;
  const char* sha1;
};

TEST_F(ADModelDumpTest, FixturesLoadAsBefore) {
  const HashCase cases[] = {
      {"bare_mil_lengths.PcbDoc", "64dc26250622552dea4f137cf468ce356cd12e98"},
      {"clockwise_board.PcbDoc", "da2ae2dd9c7b9fed1d8d129f7e2109dc0103df39"},
      {"comps.PcbDoc", "cbe0b2eba1bc4e577ba42010a602a2a902a20412"},
      {"designator_by_id.PcbDoc", "4c20d8ffc612f80fa7ce804ec29d886672b8c908"},
      {"field_rules.PcbDoc", "902c884cb3867cc680d1fc89259f1e8ac9d60b23"},
      {"gating.PcbDoc", "efd8c220744f2c1abcfd0420e4c60c65071d62ae"},
      {"generated_board.PcbDoc", "a4879b1b5dff2172c29261f3e96c9bb0347af42b"},
      {"header_v6.PcbDoc", "9d40afbff3bf39e1ceb64ae78fb8014b8c8289d3"},
      {"outline_cutouts.PcbDoc", "3fa48acf0eef52757f702142207acf4c0c18121e"},
      {"outline_layer.PcbDoc", "66a1811ed5b728095aaa7d68818beed06c011c8c"},
      {"pads.PcbDoc", "23d6ae5990142faf4b2e822de5946e2f1a9f78a5"},
      {"pours.PcbDoc", "4b8c43fc243f7bbdff0c405ac84a2216ac2904b3"},
      {"region_arcs.PcbDoc", "123e4ac8a1d661122e81cd7eef6e3252c93af404"},
      {"tracks_silk.PcbDoc", "72f4dbda9bbc4602ad87fb76c870b22da87dadca"},
      {"unitless_lengths.PcbDoc", "7efe2589680c60b8681c784b6fb4f7d621723997"},
      {"via_span.PcbDoc", "4381c64c09e827242c5b5c68516297687946c51e"},
      {"vias.PcbDoc", "923f8fc72b3e36587e196e33babca5c0eac21b2d"},
      {"widestring.PcbDoc", "3ade24b22c49ea03d23104119f09ec812c3d76ba"},
  };
  for (const HashCase& c : cases) {
    FreshLoadState();
    QTemporaryDir dir;
    const QString dump =
        LoadDumpAndReport(AltiumFixture(QString::fromUtf8(c.name)), ADFileLayers{}, dir.path());
    EXPECT_EQ(Sha1(dump).toStdString(), c.sha1) << c.name;
  }
  // An outline from a mechanical layer, and assembly layers for the components' outlines.
  FreshLoadState();
  QTemporaryDir dir;
  const QString dump =
      LoadDumpAndReport(AltiumFixture(QStringLiteral("outline_layer.PcbDoc")),
                        ADFileLayers{QStringLiteral("MECHANICAL1"), QStringLiteral("MECHANICAL13"),
                                     QStringLiteral("MECHANICAL14")},
                        dir.path());
  EXPECT_EQ(Sha1(dump).toStdString(), "1153c3e9aa02f76a203c3df7fd79e24c06f9ad94")
      << "outline layer";
}

TEST_F(ADModelDumpTest, DemoBoardWrittenOtherwiseLoadsAsBefore) {
  const QString lf = QStringLiteral("\n"), cr = QStringLiteral("\r");
  const QString total = QStringLiteral("Total Height"), cyrTotal = QStringLiteral("Высота всего");
  const std::function<QString(QString)> cyrillicBlanks = [](QString l) {
    return WithBlanks(WithCyrillic(l));
  };
  const std::function<QString(QString)> totalKey = [](QString l) {
    return l.replace(QStringLiteral("COMPONENTHEIGHTTOTAL=69"),
                     QStringLiteral("TOTAL   HEIGHT=71"));
  };
  const std::function<QString(QString)> cyrTotalKey = [](QString l) {
    return l.replace(QStringLiteral("COMPONENTHEIGHTTOTAL=330"),
                     QStringLiteral("ВЫСОТА  ВСЕГО=333"));
  };
  const struct {
    DemoVariant v;
    const char* sha1;
  } cases[] = {
      {{"LF line ends", Same, lf, TextEncoding::Utf8, false, {}, {}},
       "7646e41b260614a5cddc283407b502c91f70a532"},
      {{"CR line ends", Same, cr, TextEncoding::Utf8, false, {}, {}},
       "07b71033cb4fc4a52b0a62037028c63c782f3f8d"},
      {{"blanks", WithBlanks, kCrLf, TextEncoding::Utf8, false, {}, {}},
       "68a37962c8bc709b1dc94e173996c274fbd259ff"},
      {{"Cyrillic, UTF-8", WithCyrillic, kCrLf, TextEncoding::Utf8, false, {}, {}},
       "0ac12750511f3dbbe3363f7328a73035849258df"},
      {{"Cyrillic, UTF-8 with its mark", WithCyrillic, lf, TextEncoding::Utf8, true, {}, {}},
       "9c4701bfb8428d87c8b0ed0728cc6a1c4311c4bd"},
      {{"Cyrillic, Windows-1251", WithCyrillic, kCrLf, TextEncoding::Windows1251, false, {}, {}},
       "9407189665943fe34b3548cf8fb031553173f046"},
      {{"Cyrillic and blanks, Windows-1251",
        cyrillicBlanks,
        cr,
        TextEncoding::Windows1251,
        false,
        {},
        {}},
       "1581a9a1c9b940982db404b4d3fb5862b78671ba"},
      {{"Cyrillic and blanks, UTF-8", cyrillicBlanks, kCrLf, TextEncoding::Utf8, false, {}, {}},
       "9877f2d4524ebb086c8af937e78634b0f5d3e5ca"},
      {{"numbers spelled otherwise", WithSpelledNumbers, kCrLf, TextEncoding::Utf8, false, {}, {}},
       "d2140b0d4fe34cd713443fcbf018bd5d29524b9d"},
      {{"total height under a key with blanks",
        totalKey,
        kCrLf,
        TextEncoding::Utf8,
        false,
        total,
        {}},
       "422229c5f90665a666addebaead98984058a5195"},
      {{"total height under a Cyrillic key, UTF-8",
        cyrTotalKey,
        kCrLf,
        TextEncoding::Utf8,
        false,
        cyrTotal,
        {}},
       "88e11db1df0fd0bbcb36cb8b91c23dff5ecc2324"},
      {{"total height under a Cyrillic key, Windows-1251",
        cyrTotalKey,
        kCrLf,
        TextEncoding::Windows1251,
        false,
        cyrTotal,
        {}},
       "3e763abe4e15a622821eee843a0b6c3b008aa12d"},
  };
  const QStringList demo = DemoLines();
  ASSERT_GT(demo.size(), 80);
  for (const auto& c : cases) {
    FreshLoadState();
    if (!c.v.heightTotalName.isEmpty()) Settings().AttributeNameHeightTotal = c.v.heightTotalName;
    QStringList lines;
    for (const QString& line : demo) lines << c.v.line(line);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("board.PcbDoc"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(EncodeText(lines.join(c.v.lineEnd) + c.v.lineEnd, c.v.encoding, c.v.bom));
    out.close();
    const QString dump = LoadDumpAndReport(path, ADFileLayers{}, dir.path());
    EXPECT_EQ(Sha1(dump).toStdString(), c.sha1) << c.v.name;
  }
}

// The board of the load benchmark (about 47 MB: 2,000 components, 20,000 pads, 10,000 vias,
// 150,000 track segments, four pours with lines of about a megabyte).
TEST_F(ADModelDumpTest, BenchmarkBoardLoadsAsBefore) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("bench_board.PcbDoc"));
  ASSERT_GT(WriteAltiumBoard(path, AltiumBoardParams{}), 40'000'000);
  const QString dump = LoadDumpAndReport(path, ADFileLayers{}, dir.path());
  for (const char* count : {"\nCompsTop [1500]\n", "\nCPadsTop [15000]\n", "\nVPadsBot [10000]\n",
                            "\nWiresBot [71000]\n", "\nPoursTop [2]\n", "\nViaHoles [10000]\n"})
    EXPECT_TRUE(dump.contains(QString::fromUtf8(count))) << count;
  EXPECT_EQ(Sha1(dump).toStdString(), "afb5bbac75cd0feec35921d6ce6afbdd839f4a9c");
}

TEST_F(ADModelDumpTest, RealBoardLoadsAsBefore) {
  const QString real = RealDataDir();
  if (real.isEmpty()) GTEST_SKIP() << "../shared/realdata is not beside the project";
  QTemporaryDir dir;
  const QString dump =
      LoadDumpAndReport(real + QStringLiteral("/PCB1.pcbdoc"), ADFileLayers{}, dir.path());
  EXPECT_EQ(Sha1(dump).toStdString(), "554bfe1011c19bad8c6c97beacab0dfaff9773be");
}

}  // namespace
