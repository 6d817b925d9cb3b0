#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "common/component_numbers.h"
#include "common/test_support.h"
#include "ecad/altium/ad_read.h"
#include "ecad/altium/ad_reader.h"
#include "ecad/idf/idf_load.h"
#include "ecad/idf/idf_test_state.h"
#include "ecad/idf/idf_writer.h"
#include "model/board_model.h"
#include "model/entity.h"
#include "shell/load_context.h"
#include "shell/sinks.h"

// The whole observable result of an IDF load (every field of the model it builds, the hole
// tables' texts, the statistics rows, the messages and the load report) and of an export (the
// written files, byte for byte), held against digests taken from the reader and writer as they
// were before their speed work. A digest that moves means a user sees something else.

namespace {

QString Num(double v) { return QString::number(v, 'g', 17); }

void DumpEntity(QStringList& out, const QString& tag, const clsEntity& e) {
  QStringList f{tag, e.RefDes, e.ItemId, e.mNetName, e.Text, e.TextFontName, e.TreeNodeKey};
  for (double v : {e.Xs,      e.Ys,       e.Xe,   e.Ye,       e.Xm,           e.Ym,
                   e.Xc,      e.Yc,       e.Rc,   e.HoleDiam, e.As_rad,       e.Ae_rad,
                   e.mAm_rad, e.SignSide, e.Xpic, e.Ypic,     e.Xul,          e.Yul,
                   e.Xlr,     e.Ylr,      e.Xt,   e.Yt,       e.TextRotation, e.TextFontSize})
    f << Num(v);
  for (int v : {e.Color, e.EndStyle, e.LoopNumber, e.TextVerAlign, e.TextHorAlign, e.TagLong,
                int(e.IsCrcleOutline), int(e.TextIsTrueType), int(e.TextIsFlipped), int(e.Checked),
                int(e.Selected)})
    f << QString::number(v);
  out << f.join(u'|');
}

void DumpComponent(QStringList& out, const QString& tag, clsComponentPCB& c) {
  QStringList f{tag,         c.RefDes,       c.RefDesFontName,  c.CompID, c.ItemId,
                c.CompType,  c.GraphicName,  c.patternName,     c.Color,  c.ModelName,
                c.ModelID,   c.Naimenovanie, c.PartNumber,      c.Value,  c.NetName,
                c.PinNumber, c.TreeNodeKey,  c.NodeParentText()};
  for (double v : ComponentNumbers(c)) f << Num(v);
  for (int v : {c.CompIndex, int(c.IsDeadHole), int(c.IsFreePad), int(c.IsCircle), int(c.IsSlot),
                int(c.IsOctagonal), int(c.Checked), int(c.Selected), int(c.IsComp()),
                int(c.IsCompPad()), int(c.IsViaPad()), int(c.FromIDF())})
    f << QString::number(v);
  out << f.join(u'|');
  for (const EntityPtr& e : c.ContourLib())
    if (e) DumpEntity(out, "lib", *e);
  for (const EntityPtr& e : c.ContourPcb())
    if (e) DumpEntity(out, "pcb", *e);
}

// Everything the load put into the model, in model order.
QStringList DumpModel(const BoardModel& b) {
  QStringList out;
  out << Num(b.BoardMinX) + ' ' + Num(b.BoardMinY) + ' ' + Num(b.BoardMaxX) + ' ' +
             Num(b.BoardMaxY) + ' ' + Num(b.OutlineGap);
  out << QString("counts %1 %2").arg(b.PadCount).arg(b.HoleCount);
  for (const EntityPtr& e : b.BoardLAC)
    if (e) DumpEntity(out, "outline", *e);
  for (const ComponentArray* side : {&b.CompsTop, &b.CompsBot})
    for (const ComponentPtr& c : *side)
      if (c) DumpComponent(out, "comp", *c);
  for (const ComponentPtr& c : b.IdfLibComps)
    if (c) DumpComponent(out, "record", *c);
  for (const HoleTable* table : {&b.PinHoles, &b.ViaHoles, &b.MountHoles}) {
    out << QString("table %1").arg(table->size());
    for (const HoleRow& row : *table) out << QStringList(row.begin(), row.end()).join(u'|');
  }
  return out;
}

std::string Sha1(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().toStdString();
}

QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A pair that reaches every branch of the board file's reader at a size where the tables are
// long: an outline away from the origin with cut-outs, holes of every kind (digit-only owners
// too), tabs and comment lines, records that are skipped, unnamed placements, both sides,
// placements without a library record, and a library of rectangles, circles and arcs. At the
// origin the board needs no shift, and holes at coordinates written with an exponent are added.
void WriteGeneratedPair(const QString& folder, const QString& unit, int placements, int holes,
                        bool atOrigin = false) {
  const bool thou = unit == QLatin1String("THOU");
  const double k = thou ? 1000.0 / 25.4 : 1.0;
  auto n = [k](double mm) { return QString::number(mm * k, 'f', 4); };
  QStringList b;
  b << ".HEADER"
    << "BOARD_FILE 3.0 \"Gen\" 2024/01/01.00:00:00 1"
    << "\"GEN\" " + unit << ".END_HEADER"
    << ".BOARD_OUTLINE UNOWNED" << n(1.6);
  const double x0 = atOrigin ? 0 : 12.5, y0 = atOrigin ? 0 : -7.25, w = 160, h = 110;
  b << "0 " + n(x0) + ' ' + n(y0) + " 0.0"
    << "0 " + n(x0 + w) + ' ' + n(y0) + " 0.0"
    << "0 " + n(x0 + w) + ' ' + n(y0 + h) + " 90.0"
    << "0 " + n(x0) + ' ' + n(y0 + h) + " 0.0"
    << "0 " + n(x0) + ' ' + n(y0) + " 0.0";
  b << "1 " + n(x0 + 20) + ' ' + n(y0 + 20) + " 0.0"
    << "1 " + n(x0 + 23) + ' ' + n(y0 + 20) + " 360.0";
  b << "# a comment line"
    << ".END_BOARD_OUTLINE"
    << ".DRILLED_HOLES";
  for (int i = 0; i < holes; ++i) {
    const double x = x0 + std::fmod(i * 0.7311, w), y = y0 + std::fmod(i * 0.3779, h);
    const QString xy = n(0.2 + (i % 7) * 0.1) + ' ' + n(x) + ' ' + n(y);
    switch (i % 9) {
      case 0:
        b << xy + " NPTH BOARD MTG UNOWNED";
        break;
      case 1:
        b << xy + "\tPTH  BOARD VIA ECAD";
        break;
      case 2:
        b << xy + " PTH BOARD TOOL MCAD";
        break;
      case 3:
        b << xy + " PTH BOARD Other ECAD";
        break;
      case 4:
        b << xy + " PTH " + QString::number(100 + i % 13) + " PIN ECAD";
        break;
      case 5:
        b << xy + " PTH BOARD SLOT ECAD";
        break;
      default:
        b << xy + " PTH U" + QString::number(1 + i % placements) + " PIN ECAD";
    }
    if (i % 211 == 5) b << "0.3 x1 2.0 PTH BOARD VIA ECAD";  // skipped: not a number
    if (i % 307 == 6) b << "0.3 1.0 2.0 PTH";                // skipped: too few fields
  }
  if (atOrigin)
    b << "0.3 0.00000000001 2.5 PTH BOARD VIA ECAD"
      << "0.3 3.5 -1e-12 PTH BOARD VIA ECAD"
      << "0.3 1E-11 0.000001234567891 PTH BOARD VIA ECAD";
  b << ".END_DRILLED_HOLES"
    << ".NOTES"
    << "0.0 0.0 3.5 10.0 \"COLOR_T_CPAD 255\""
    << "1.0 1.0 3.5 10.0 \"free text\""
    << ".END_NOTES"
    << ".PLACEMENT";
  for (int c = 0; c < placements; ++c) {
    const int p = c % 23;
    const QString ref = c % 97 == 3 ? QStringLiteral("NOREFDES") : "U" + QString::number(c + 1);
    b << "PKG" + QString::number(p) + " \"PART " + QString::number(p) + "\" " + ref;
    b << n(x0 + 5 + std::fmod(c * 1.37, w - 10)) + ' ' + n(y0 + 5 + std::fmod(c * 0.91, h - 10)) +
             ' ' + n(c % 5 == 0 ? 0.25 : 0) + ' ' + QString::number((c % 8) * 45 - 90) + ".0 " +
             (c % 3 ? "TOP" : "BOTTOM") + (c % 11 == 4 ? " MCAD" : " PLACED");
    if (c % 131 == 7) b << "PKG1 P1 U" + QString::number(c + 1) << "1.0 y 0.0 0.0 TOP PLACED";
  }
  b << ".END_PLACEMENT";
  QFile board(folder + "/gen.emn");
  board.open(QIODevice::WriteOnly);
  board.write((b.join("\r\n") + "\r\n").toLatin1());

  QStringList l;
  l << ".HEADER"
    << "LIBRARY_FILE 3.0 \"Gen\" 2024/01/01.00:00:00 1"
    << ".END_HEADER";
  for (int p = 0; p < 22; ++p) {  // PKG22 has no record
    l << (p % 6 == 5 ? ".MECHANICAL" : ".ELECTRICAL");
    l << "PKG" + QString::number(p) + " \"PART " + QString::number(p) + "\" " + unit + ' ' +
             n(0.5 + p % 4);
    const double sx = 0.5 + p % 5, sy = 0.3 + p % 3;
    if (p % 4 == 0) {
      l << "0 0.0 0.0 0.0"
        << "0 " + n(-sx) + " 0.0 360.0";
    } else if (p % 4 == 1) {
      l << "0 " + n(-sx) + ' ' + n(-sy) + " 0.0"
        << "0 " + n(sx) + ' ' + n(-sy) + " 0.0"
        << "0 " + n(sx) + ' ' + n(sy) + " 180.0"
        << "0 " + n(-sx) + ' ' + n(sy) + " 0.0"
        << "0 " + n(-sx) + ' ' + n(-sy) + " 0.0";
    } else {
      l << "0 " + n(-sx) + ' ' + n(-sy) + " 0.0"
        << "0 " + n(sx) + ' ' + n(-sy) + " 0.0"
        << "0 " + n(sx) + ' ' + n(sy) + " 0.0"
        << "0 " + n(-sx) + ' ' + n(sy) + " 0.0"
        << "0 " + n(-sx) + ' ' + n(-sy) + " 0.0";
    }
    l << "PROP VALUE \"" + QString::number(p) + '"';
    l << (p % 6 == 5 ? ".END_MECHANICAL" : ".END_ELECTRICAL");
  }
  QFile library(folder + "/gen.emp");
  library.open(QIODevice::WriteOnly);
  library.write((l.join("\n") + "\n").toLatin1());
}

struct GoldenCase {
  const char* name;
  const char* decimalSign;
  const char* load;   // digest of the load's whole result
  const char* board;  // digests of the files written from the loaded board
  const char* library;
};
void PrintTo(const GoldenCase& g, std::ostream* os) { *os << g.name << ' ' << g.decimalSign; }

class IdfGolden : public ::testing::TestWithParam<GoldenCase> {
 protected:
  void SetUp() override {
    ResetIdfTestState();
    FillingArrays();
    App().DecimalSign = QString::fromLatin1(GetParam().decimalSign);
  }
  void TearDown() override { ResetIdfTestState(); }

  // Copies or makes the pair named by the case into the folder; gives the board and library
  // paths (the library empty when the case has none).
  static std::pair<QString, QString> PairOf(const QString& name, const QString& folder) {
    auto copy = [&](const QString& from, const QString& to) {
      QFile::copy(from, folder + '/' + to);
      return folder + '/' + to;
    };
    const QString data = TestDataDir() + "/idf/";
    if (name == "generated") {
      WriteGeneratedPair(folder, "MM", 400, 2000);
      return {folder + "/gen.emn", folder + "/gen.emp"};
    }
    if (name == "generated_origin") {
      WriteGeneratedPair(folder, "MM", 300, 1500, true);
      return {folder + "/gen.emn", folder + "/gen.emp"};
    }
    if (name == "generated_thou") {
      WriteGeneratedPair(folder, "THOU", 150, 700);
      return {folder + "/gen.emn", folder + "/gen.emp"};
    }
    if (name == "hand")
      return {copy(data + "hand.emn", "hand.emn"), copy(data + "hand.emp", "hand.emp")};
    if (name == "mechanical")
      return {copy(data + "mechanical.emn", "m.emn"), copy(data + "mechanical.emp", "m.emp")};
    if (name == "layers") return {copy(data + "layers.emn", "layers.emn"), QString()};
    if (name == "demo")
      return {copy(QStringLiteral(VELMORA_EXAMPLES "/demo_board_idf.emn"), "demo.emn"),
              copy(QStringLiteral(VELMORA_EXAMPLES "/demo_board_idf.emp"), "demo.emp")};
    const QString real = RealDataDir();
    if (real.isEmpty()) return {};
    return {copy(real + '/' + name + ".emn", name + ".emn"),
            copy(real + '/' + name + ".emp", name + ".emp")};
  }
};

TEST_P(IdfGolden, LoadAndExportStayAsTheyWere) {
  const GoldenCase& g = GetParam();
  QTemporaryDir dir;
  const auto [boardPath, libraryPath] = PairOf(QString::fromLatin1(g.name), dir.path());
  if (boardPath.isEmpty()) GTEST_SKIP() << "no real boards beside the project";
  ElementSwitches all;
  all.fill(true);
  RecordingStatistics stats;
  LoadContext ctx;
  ctx.statistics = &stats;
  ctx.designPath = boardPath;
  ctx.designName = QFileInfo(boardPath).fileName();
  ctx.report = {true, [] { return Doubles().clock->now; }, App().AppVersion};
  BoardModel b;
  ReadIdfPair(boardPath, libraryPath, all, b, ctx);

  QStringList dump = DumpModel(b);
  for (const auto& [key, value] : stats.writes) dump << "stat " + key + ' ' + value;
  for (const QString& m : ShownMessages()) dump << "message " + m;
  for (int e = 0; e < 20; ++e) dump << "colour " + QString::number(Settings().ElemExtrudeColor[e]);
  const QStringList inputs{QFileInfo(boardPath).fileName(), QFileInfo(libraryPath).fileName()};
  for (const QString& f : QDir(dir.path()).entryList(QDir::Files, QDir::Name))
    if (!inputs.contains(f)) dump << "report " + f << QString::fromUtf8(FileBytes(dir.filePath(f)));
  EXPECT_EQ(Sha1(dump.join(u'\n').toUtf8()), std::string(g.load)) << dump.size() << " lines";

  // Every row and component checked, as the tree leaves them, then written back.
  b.PinHolesChecked = b.PinHoles;
  b.ViaHolesChecked = b.ViaHoles;
  b.MountHolesChecked = b.MountHoles;
  Doubles().clock->now = QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7));
  QTemporaryDir out;
  IdfWriteOptions options;
  options.exported.fill(true);
  ASSERT_TRUE(WriteIdfPair(b, out.path(), "golden", "golden.emn", "golden.emp", options));
  EXPECT_EQ(Sha1(FileBytes(out.filePath("golden.emn"))), std::string(g.board));
  EXPECT_EQ(Sha1(FileBytes(out.filePath("golden.emp"))), std::string(g.library));
}

INSTANTIATE_TEST_SUITE_P(
    Boards, IdfGolden,
    ::testing::Values(GoldenCase{"generated", ".", "064ac421dfb14cd0ff6ed2dfb5618f8112f1c43e",
                                 "03b3dd9d757bd12d7db1dee4e9a633ca3f1b083a",
                                 "f30fc6b94feab4a37cad9a71c6769874874259cd"},
                      GoldenCase{"generated", ",", "8eb45617cdff152761ecf9c42ecfbd331f2eac2d",
                                 "03b3dd9d757bd12d7db1dee4e9a633ca3f1b083a",
                                 "f30fc6b94feab4a37cad9a71c6769874874259cd"},
                      GoldenCase{"generated_origin", ".",
                                 "0e3c5ab5186ef23561e30f151febb06cb575db5c",
                                 "c32d068156409044a7ffc5947c913be40e3939c6",
                                 "b6bb5570f200499087ea2d6e5e248d50a04c4db2"},
                      GoldenCase{"generated_origin", ",",
                                 "d92aaf30717de8ddde666140bdbdb10b58aff15e",
                                 "c32d068156409044a7ffc5947c913be40e3939c6",
                                 "b6bb5570f200499087ea2d6e5e248d50a04c4db2"},
                      GoldenCase{"generated_thou", ".", "22e9ea8ec22943cb968945b44889cd71f9395214",
                                 "700a32da02ec07b3f789ec11810d838f368499b8",
                                 "bda205a5eb3d909b650b672f44051ce5dfc6253b"},
                      GoldenCase{"hand", ",", "6ee36c57800c2c53c20391c4218efe2a13f298e7",
                                 "026ad7146f41908f6dc4023cfc97a8c37b45ea18",
                                 "8a074b9fc1915f63dbd7b2ef2ff56636465d569a"},
                      GoldenCase{"mechanical", ".", "9915a9aef07b3fc47862d7811053509da44b331d",
                                 "47ee1057bb5bcaa86f4b27424456026bcc5479f2",
                                 "3d8a65c9ace2b820a63753c5c5923460ffc626bb"},
                      GoldenCase{"layers", ".", "dd01eb2c88f68b3d4d70636649fe3cc61177a614",
                                 "006d2e0cb03bb000cc3adc0b7a7e652aaa83988e",
                                 "dd6a914edfddefc5d6ba5232225941f11d78bf3e"},
                      GoldenCase{"demo", ",", "c217ecb358633c6b1d7e673b82e0707e5ef3b677",
                                 "6f1772d45a61e9061f095ef3319ed23b83892235",
                                 "57c52e668c3a66f9df7b0da4a7e74efdb4329e69"},
                      GoldenCase{"beaglebone", ".", "6d7740d7da8c576a69eacc6224e7b8f3ac40a42e",
                                 "0d56b5897a7b067d8090d388bbc8ab44edf1a121",
                                 "0156d3c11b110ff7c53e376a124d12b88c920aae"},
                      GoldenCase{"esp", ",", "0a8b8a3a3cf383d1685bb05c8a677dcd6bb05355",
                                 "1c4c0c0e2a8304596850cec1181365854122477e",
                                 "9f09adfbf3a3f33ab436231b173f51eb0efe9aae"}),
    [](const auto& info) {
      return std::string(info.param.name) + (info.param.decimalSign[0] == ',' ? "_comma" : "");
    });

// The export of a board read from another source: pads, vias, conductors, pours and the plating
// rings of the holes go into the board file as layer outlines; both units, both decimal signs and
// the two naming rules of an Altium board.
struct AltiumExportCase {
  const char* unit;
  const char* decimalSign;
  int pairIndex;
  const char* board;
  const char* library;
};
void PrintTo(const AltiumExportCase& g, std::ostream* os) {
  *os << g.unit << ' ' << g.decimalSign << ' ' << g.pairIndex;
}

class IdfGoldenExport : public ::testing::TestWithParam<AltiumExportCase> {
 protected:
  void SetUp() override {
    ResetIdfTestState();
    FillingArrays();
    App().DecimalSign = QString::fromLatin1(GetParam().decimalSign);
    Settings().ExportIdfUnit = QString::fromLatin1(GetParam().unit);
  }
  void TearDown() override { ResetIdfTestState(); }
};

TEST_P(IdfGoldenExport, WrittenFilesStayAsTheyWere) {
  const AltiumExportCase& g = GetParam();
  ElementSwitches all;
  all.fill(true);
  BoardModel b;
  ReadADFile(QStringLiteral(VELMORA_EXAMPLES "/demo_board.PcbDoc"), ADFileLayers{}, all, b,
             LoadContext(), Settings());
  ASSERT_FALSE(b.CompsTop.empty());
  b.PinHolesChecked = b.PinHoles;
  b.ViaHolesChecked = b.ViaHoles;
  b.MountHolesChecked = b.MountHoles;
  Doubles().clock->now = QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7));
  QTemporaryDir out;
  IdfWriteOptions options;
  options.fromAltium = true;
  options.pairIndex = g.pairIndex;
  options.exported.fill(true);
  ASSERT_TRUE(WriteIdfPair(b, out.path(), "demo", "demo.emn", "demo.emp", options));
  EXPECT_EQ(Sha1(FileBytes(out.filePath("demo.emn"))), std::string(g.board));
  EXPECT_EQ(Sha1(FileBytes(out.filePath("demo.emp"))), std::string(g.library));
}

INSTANTIATE_TEST_SUITE_P(
    Altium, IdfGoldenExport,
    ::testing::Values(AltiumExportCase{"MM", ".", 0, "ba3f61f79c58a3a2ade5e2b7b2841a4dee58d442",
                                       "eb7f635a0fcd55f1904effa5d0c601f5f93b1e26"},
                      AltiumExportCase{"THOU", ",", 5, "e83ce90015bdc511a6ec0be30aa14de9c748151a",
                                       "ac4ea651308b37538d0defffa782ca3dd8ef5b8d"},
                      AltiumExportCase{"MM", ",", 5, "dd9835cf4acc86011b36e751711b7407d9eaf286",
                                       "4df6711b3b44408395d6c3c6796011709880da36"}),
    [](const auto& info) {
      return std::string(info.param.unit) + "_pair" + std::to_string(info.param.pairIndex) +
             (info.param.decimalSign[0] == ',' ? "_comma" : "");
    });

}  // namespace
