#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <iterator>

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
    // "parent=" stays empty: the record's parent caption, never set, is gone.
    out << QStringLiteral("  net=%1 pin=%2 parent=%3 key=%4 index=%5")
               .arg(c.NetName, c.PinNumber, QString(), c.TreeNodeKey)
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
  // A message that names the file names it wherever the fixtures lie.
  for (const RecordedMessage& m : Doubles().messages->shown)
    out << QStringLiteral("  ") + QString(m.text).replace(path, QStringLiteral("<file>"));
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
// program gave before its reading path was made leaner, but for the window events, which now
// run once every 64 KiB of lines read and every 64th pad or hole counted.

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
      {"bare_mil_lengths.PcbDoc", "4311418e7bfdfce74c072f3358722376c7f30ab6"},
      {"clockwise_board.PcbDoc", "eed30ddfdc1dcb81de422397e5f6a37e87d63ebe"},
      // Five components without pads at their own points (reference point and body frame). Here,
      // in designator_by_id and in pads the outline of a component without one is measured on
      // the board's own pads: the pad count is the board's (not its pads and theirs again), and
      // the objects made after them take the identifiers that follow.
      {"comps.PcbDoc", "9d6abd955ac3fbc5e4def4b73da7408c5df6c743"},
      {"designator_by_id.PcbDoc", "99a3eb1405a81b0ddc02725f8f1c5bcf845f9ed7"},
      {"field_rules.PcbDoc", "4ce7c8e6cc670c66d0c0586b1442e01eedf29fc7"},
      {"gating.PcbDoc", "b2b4027d422c17670a18199bdc71143038632aac"},
      {"generated_board.PcbDoc", "6d6702b6009520ecb4906535b8d2d7e34b9ef48f"},
      // Refused: the refusal names the file.
      {"header_v6.PcbDoc", "73e3556b454b434b414b0b319ae9a6e3c3389f34"},
      {"outline_cutouts.PcbDoc", "0821128f2b701eb256d794612381e17d4f4537f3"},
      {"outline_layer.PcbDoc", "5cf273387145a3644ded13e1d4319458e98798e5"},
      {"pads.PcbDoc", "5a7c3d86d35b8eddc407f0f1cc54b5d48700d5b4"},
      {"pours.PcbDoc", "cb5822d92a10290366e2fc2e0f6dde14be468913"},
      {"region_arcs.PcbDoc", "1dec1de598305e5240addc8dfdd183aa6367f6c1"},
      {"tracks_silk.PcbDoc", "5e2d85b9cb15836146498f6c75a23ba2ada1d3c1"},
      {"unitless_lengths.PcbDoc", "a824423736339944c9c45414b4868299eac01a6d"},
      {"via_span.PcbDoc", "e7222de40257dff7dc21b936b8caa06f22801134"},
      {"vias.PcbDoc", "2ccbf8da5d4341090ec6713c1dcfb6627f03112b"},
      {"widestring.PcbDoc", "79d6d655cdf18837ab70cb183472b23dbfaa882d"},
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
  EXPECT_EQ(Sha1(dump).toStdString(), "9412c3ac8b2177c49cbc62df473098c07bcb2b5a")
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
       "1fe4beb8295d0b763902c29cabac02a0b869fa28"},
      {{"CR line ends", Same, cr, TextEncoding::Utf8, false, {}, {}},
       "63d9648720201dae88917546d485c96febc6a182"},
      {{"blanks", WithBlanks, kCrLf, TextEncoding::Utf8, false, {}, {}},
       "1e23f7d84048293f1a6f3b336a8b41fe5a37d1bc"},
      {{"Cyrillic, UTF-8", WithCyrillic, kCrLf, TextEncoding::Utf8, false, {}, {}},
       "f2451dccc838d1255192b7d83ad4d15865450bbc"},
      {{"Cyrillic, UTF-8 with its mark", WithCyrillic, lf, TextEncoding::Utf8, true, {}, {}},
       "be8c5ea65d537a20194a83a67ad26dd30d2cda28"},
      {{"Cyrillic, Windows-1251", WithCyrillic, kCrLf, TextEncoding::Windows1251, false, {}, {}},
       "7b6a5f3fdb9627698764d654ae89034e8d2aff2f"},
      {{"Cyrillic and blanks, Windows-1251",
        cyrillicBlanks,
        cr,
        TextEncoding::Windows1251,
        false,
        {},
        {}},
       "60a589e69c381195889e184eef44aff16227a286"},
      {{"Cyrillic and blanks, UTF-8", cyrillicBlanks, kCrLf, TextEncoding::Utf8, false, {}, {}},
       "faaf05f0c13f2fba22754ce868157688b5315d88"},
      {{"numbers spelled otherwise", WithSpelledNumbers, kCrLf, TextEncoding::Utf8, false, {}, {}},
       "c7c1487d58385e24b70567a768d1ee89a0343c52"},
      {{"total height under a key with blanks",
        totalKey,
        kCrLf,
        TextEncoding::Utf8,
        false,
        total,
        {}},
       "c8eb3ebed45496c880cc63bd75994883b60e6201"},
      {{"total height under a Cyrillic key, UTF-8",
        cyrTotalKey,
        kCrLf,
        TextEncoding::Utf8,
        false,
        cyrTotal,
        {}},
       "7f362c4cca12d06c1b96847aaf0283f60b4ff23e"},
      {{"total height under a Cyrillic key, Windows-1251",
        cyrTotalKey,
        kCrLf,
        TextEncoding::Windows1251,
        false,
        cyrTotal,
        {}},
       "cf6ab0a007cbe62de69cb65b8677e9116f01f40d"},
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
  EXPECT_EQ(Sha1(dump).toStdString(), "4af10cf1d551415661b5dec5ae8add4b2a5c33df");
}

TEST_F(ADModelDumpTest, RealBoardLoadsAsBefore) {
  const QString real = RealDataDir();
  if (real.isEmpty()) GTEST_SKIP() << "../shared/realdata is not beside the project";
  QTemporaryDir dir;
  const QString dump =
      LoadDumpAndReport(real + QStringLiteral("/PCB1.pcbdoc"), ADFileLayers{}, dir.path());
  // One overlay arc, from 181.4325 to 361.4325 degrees, ends at 1.4325 degrees.
  EXPECT_EQ(Sha1(dump).toStdString(), "0867b829078471d38313f025399341afc77eac92");
}

// ---------------------------------------------------------------------------------------------
// What a user sees first of every board the project holds, told in figures: the outline, the
// pours of each side and the components of each side, each as a count and the extents of its
// pieces (mm, three decimals). A change to how lengths are read must leave them as they are.

// Extents of the lines and arcs' end points, as "[minX minY maxX maxY]".
struct Extents {
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  void Add(double x, double y) {
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
  }
  void Add(const EntityArray& items) {
    for (const EntityPtr& e : items) {
      if (!e) continue;
      Add(e->Xs, e->Ys);
      Add(e->Xe, e->Ye);
    }
  }
  QString Text() const {
    if (minX > maxX) return QStringLiteral("[]");
    return QStringLiteral("[%1 %2 %3 %4]")
        .arg(minX, 0, 'f', 3)
        .arg(minY, 0, 'f', 3)
        .arg(maxX, 0, 'f', 3)
        .arg(maxY, 0, 'f', 3);
  }
};

QString PourFigures(const PolygonArray& pours) {
  Extents at;
  for (const PolygonPtr& p : pours)
    if (p) at.Add(p->PolyLAC());
  return QStringLiteral("%1 %2").arg(pours.size()).arg(at.Text());
}

QString ComponentFigures(const ComponentArray& comps) {
  Extents places, contours;
  for (const ComponentPtr& c : comps) {
    if (!c) continue;
    places.Add(c->Pad1X, c->Pad1Y);
    contours.Add(c->ContourPcb());
  }
  return QStringLiteral("%1 %2 %3").arg(comps.size()).arg(places.Text(), contours.Text());
}

QString BoardFigures(const QString& path) {
  ElementSwitches elements;
  elements.fill(true);
  BoardModel board;
  LoadContext ctx = ProgramLoadContext(nullptr);
  ReadADFile(path, ADFileLayers{}, elements, board, ctx, Settings());
  Extents outline;
  outline.Add(board.BoardLAC);
  return QStringLiteral("outline %1 %2; pours %3 | %4; comps %5 | %6")
      .arg(board.BoardLAC.size())
      .arg(outline.Text(), PourFigures(board.PoursTop), PourFigures(board.PoursBot),
           ComponentFigures(board.CompsTop), ComponentFigures(board.CompsBot));
}

TEST_F(ADModelDumpTest, EveryBoardKeepsItsOutlinePoursAndComponentsWhereTheyWere) {
  const struct {
    const char* file;
    const char* figures;
  } cases[] = {
      {"arcs_past_a_turn.PcbDoc",
       "outline 4 [0.000 0.000 50.800 50.800]; pours 1 [12.700 21.808 28.992 28.992] | 0 []; "
       "comps 0 [] [] | 1 [38.100 12.700 38.100 12.700] []"},
      {"bare_mil_lengths.PcbDoc",
       "outline 8 [0.000 0.000 50.800 25.400]; pours 1 [5.080 5.080 10.160 10.160] | 0 []; comps 0 "
       "[] [] | 0 [] []"},
      {"chosen_alone.PcbDoc",
       "outline 4 [0.000 0.000 25.400 25.400]; pours 1 [2.540 7.620 7.620 10.160] | 0 []; comps 0 "
       "[] [] | 0 [] []"},
      {"clockwise_board.PcbDoc",
       "outline 8 [0.000 0.000 76.200 50.800]; pours 0 [] | 0 []; comps 0 [] [] | 0 [] []"},
      // The components without pads stand at their own points, no longer at the file's zero point.
      {"comps.PcbDoc",
       "outline 4 [0.000 0.000 101.600 76.200]; pours 0 [] | 0 []; comps 8 [12.700 12.700 88.900 "
       "63.500] [22.860 12.700 91.440 26.670] | 1 [50.038 25.400 50.038 25.400] []"},
      {"designator_by_id.PcbDoc",
       "outline 4 [0.000 0.000 50.800 50.800]; pours 0 [] | 0 []; comps 1 [24.130 25.400 24.130 "
       "25.400] [] | 0 [] []"},
      {"field_rules.PcbDoc",
       "outline 4 [0.000 0.000 25.400 25.400]; pours 0 [] | 0 []; comps 0 [] [] | 0 [] []"},
      {"full_circle_cap.PcbDoc",
       "outline 4 [0.000 0.000 57.150 31.750]; pours 0 [] | 0 []; comps 1 [27.940 12.192 27.940 "
       "12.192] [] | 0 [] []"},
      {"gating.PcbDoc",
       "outline 4 [0.000 0.000 25.400 25.400]; pours 1 [2.540 7.620 7.620 10.160] | 0 []; comps 1 "
       "[12.700 12.700 12.700 12.700] [10.160 10.160 15.240 15.240] | 0 [] []"},
      {"generated_board.PcbDoc",
       "outline 4 [0.000 0.000 518.160 25.400]; pours 1 [1.270 1.270 516.890 10.414] | 1 [1.270 "
       "12.700 516.890 21.844]; comps 18 [7.112 11.176 230.632 11.176] [6.350 10.668 237.490 "
       "14.732] | 6 [37.592 11.176 240.792 11.176] [36.830 10.668 247.650 14.732]"},
      {"header_v6.PcbDoc", "outline 0 []; pours 0 [] | 0 []; comps 0 [] [] | 0 [] []"},
      {"keepouts.PcbDoc",
       "outline 4 [0.000 0.000 101.600 76.200]; pours 1 [2.540 2.540 12.700 12.700] | 1 [76.200 "
       "50.800 88.900 63.500]; comps 0 [] [] | 0 [] []"},
      {"multiline_texts.PcbDoc",
       "outline 4 [0.000 0.000 50.800 50.800]; pours 0 [] | 0 []; comps 1 [24.130 25.400 24.130 "
       "25.400] [] | 0 [] []"},
      {"off_axis_lqfp.PcbDoc",
       "outline 4 [0.000 0.000 101.600 76.200]; pours 0 [] | 0 []; comps 1 [48.637 32.320 48.637 "
       "32.320] [] | 1 [86.737 32.320 86.737 32.320] []"},
      {"namesakes.PcbDoc",
       "outline 4 [0.000 0.000 50.800 50.800]; pours 0 [] | 0 []; comps 3 [11.430 11.430 38.100 "
       "38.100] [] | 1 [24.130 38.100 24.130 38.100] []"},
      {"outline_cutouts.PcbDoc",
       "outline 13 [0.000 0.000 101.600 76.200]; pours 1 [76.200 5.080 81.280 10.160] | 0 []; "
       "comps 0 [] [] | 0 [] []"},
      {"outline_layer.PcbDoc", "outline 0 []; pours 0 [] | 0 []; comps 0 [] [] | 0 [] []"},
      // Regions as Altium's own save writes them, on the board since they are read in the
      // file's internal unit.
      {"own_save_regions.PcbDoc",
       "outline 8 [0.000 0.000 50.800 58.420]; pours 2 [5.543 3.010 25.400 15.710] | 1 [16.236 "
       "40.640 35.300 54.069]; comps 0 [] [] | 0 [] []"},
      {"pads.PcbDoc",
       "outline 4 [0.000 0.000 101.600 76.200]; pours 0 [] | 0 []; comps 1 [25.400 25.400 25.400 "
       "25.400] [] | 0 [] []"},
      // The read stops at the pour that cannot be made, which is not left half made.
      {"pour_far_vertex.PcbDoc",
       "outline 4 [0.000 0.000 101.600 76.200]; pours 1 [0.000 0.000 25.400 25.400] | 0 []; comps "
       "0 [] [] | 0 [] []"},
      {"pours.PcbDoc",
       "outline 4 [0.000 0.000 101.600 76.200]; pours 1 [0.000 0.000 50.800 25.400] | 1 [63.500 "
       "50.800 88.900 71.120]; comps 0 [] [] | 0 [] []"},
      {"region_arcs.PcbDoc",
       "outline 12 [0.000 0.000 50.800 25.400]; pours 1 [25.908 12.192 26.416 13.208] | 1 [5.080 "
       "5.080 20.320 10.160]; comps 0 [] [] | 0 [] []"},
      {"region_layer_last.PcbDoc",
       "outline 4 [0.000 0.000 101.600 76.200]; pours 1 [2.540 2.540 12.700 12.700] | 1 [27.940 "
       "2.540 38.100 12.700]; comps 0 [] [] | 0 [] []"},
      {"tracks_silk.PcbDoc",
       "outline 4 [0.000 0.000 101.600 76.200]; pours 0 [] | 0 []; comps 0 [] [] | 0 [] []"},
      {"unitless_lengths.PcbDoc",
       "outline 8 [0.000 0.000 76.200 25.400]; pours 0 [] | 0 []; comps 0 [] [] | 0 [] []"},
      {"values_missing.PcbDoc",
       "outline 4 [0.000 0.000 50.800 25.400]; pours 0 [] | 0 []; comps 4 [6.604 12.700 37.084 "
       "12.700] [] | 2 [11.684 12.700 32.004 12.700] []"},
      {"via_span.PcbDoc",
       "outline 4 [0.000 0.000 101.600 76.200]; pours 0 [] | 0 []; comps 0 [] [] | 0 [] []"},
      {"vias.PcbDoc",
       "outline 4 [0.000 0.000 101.600 76.200]; pours 0 [] | 0 []; comps 0 [] [] | 0 [] []"},
      {"widestring.PcbDoc",
       "outline 4 [0.000 0.000 50.800 50.800]; pours 0 [] | 0 []; comps 1 [24.130 25.400 24.130 "
       "25.400] [] | 0 [] []"},
      {"demo_board.PcbDoc",
       "outline 9 [0.000 0.000 60.960 40.640]; pours 1 [49.530 2.540 59.690 15.240] | 1 [2.540 "
       "17.780 11.430 27.940]; comps 3 [13.335 17.526 45.720 20.320] [12.700 18.288 46.990 26.670] "
       "| 2 [16.764 7.620 26.924 10.160] [13.716 6.858 28.956 10.795]"},
      {"PCB1.pcbdoc",
       "outline 4 [0.000 0.000 61.368 86.887]; pours 0 [] | 0 []; comps 51 [8.255 21.764 52.417 "
       "66.005] [] | 0 [] []"},
  };
  const QString real = RealDataDir();
  for (const auto& c : cases) {
    const QString name = QString::fromUtf8(c.file);
    QString path = AltiumFixture(name);
    if (name == u"demo_board.PcbDoc") path = QStringLiteral(VELMORA_EXAMPLES "/demo_board.PcbDoc");
    if (name == u"PCB1.pcbdoc") {
      if (real.isEmpty()) continue;  // ../shared/realdata is not beside the project
      path = real + QStringLiteral("/PCB1.pcbdoc");
    }
    FreshLoadState();
    EXPECT_EQ(BoardFigures(path).toStdString(), c.figures) << c.file;
  }
  // Every fixture is in the table.
  for (const QString& name : QDir(AltiumFixture(QString()))
                                 .entryList({QStringLiteral("*.PcbDoc")}, QDir::Files, QDir::Name))
    EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases), [&name](const auto& c) {
      return name == QString::fromUtf8(c.file);
    })) << name.toStdString();
}

}  // namespace
