#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "ad_test_support.h"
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
    for (double v : {c.RefDesA,
                     c.RefDesFontSize,
                     c.HeightTotal,
                     c.Area,
                     c.AreaDef,
                     c.Mass,
                     c.Offset,
                     c.SignSide,
                     c.X1,
                     c.Y1,
                     c.X2,
                     c.Y2,
                     c.X3,
                     c.Y3,
                     c.X4,
                     c.Y4,
                     c.Pad1X,
                     c.Pad1Y,
                     c.PadHoleDiam,
                     c.PadLenX0,
                     c.PadLenY0,
                     c.Xc,
                     c.Yc,
                     c.RotationAng,
                     c.CylinderXc,
                     c.CylinderYc,
                     c.LibrMinX0,
                     c.LibrMinY0,
                     c.LibrMaxX0,
                     c.LibrMaxY0,
                     c.LibrMinX0ByPads,
                     c.LibrMinY0ByPads,
                     c.LibrMaxX0ByPads,
                     c.LibrMaxY0ByPads,
                     c.Radius,
                     c.MinX0,
                     c.MinY0,
                     c.MaxX0,
                     c.MaxY0,
                     c.MoveX,
                     c.MoveY,
                     c.Rotate,
                     c.Height(),
                     c.RefDesX(),
                     c.RefDesY()})
      n << Num(v);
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
  ReadADFile(path, layers, elements, board, ctx);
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
    ReadADFile(file, ADFileLayers{}, elements, board, ctx);
    return DumpModel(board);
  };
  const QStringList plain = modelOf(demo);
  ASSERT_GT(plain.size(), 100);
  EXPECT_TRUE(modelOf(path) == plain);
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
}

}  // namespace
