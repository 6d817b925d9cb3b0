#pragma once
// Large synthetic designs for the stand-in P-CAD PCB, with the counts of the Altium benchmark
// board (altium_board_generator.h): a grid of components with pads, an assembly and a
// silkscreen frame and their attributes, free conductors, vias, pours with long point lists and a
// copper cut-out each, and mounting holes. Lengths in DBX units (1/100000 mm), all inside the
// workspace (no negative coordinates), as P-CAD keeps them.

#include <QFileInfo>
#include <QString>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "altium_board_generator.h"
#include "platform/cad_standin/pcad_standin.h"

namespace pcad_bench {

constexpr qint32 kMm = 100000;

inline qint32 Dbx(double mm) { return static_cast<qint32>(std::lround(mm * kMm)); }

inline PcadItem LineItem(qint32 layer, double xs, double ys, double xe, double ye, double width,
                         qint32 net = 0) {
  PcadItem i;
  i.kind = DbxItem::Line;
  i.layer = layer;
  i.netId = net;
  i.width = Dbx(width);
  i.startX = Dbx(xs);
  i.startY = Dbx(ys);
  i.endX = Dbx(xe);
  i.endY = Dbx(ye);
  return i;
}

}  // namespace pcad_bench

// The design in memory. Pad styles: 1 surface pad on the top layer only, 2 through pad with a
// 0.8 mm hole, 3 mounting hole; via style 4 with pads on both sides.
inline PcadDesign MakePcadBenchDesign(const AltiumBoardParams& params, const QString& path) {
  using namespace pcad_bench;
  PcadDesign d;
  d.path = path;
  const int columns = 50;
  const int rows = (params.components + columns - 1) / columns;
  const double pitchX = 10, pitchY = 15;  // mm between component centres
  const double x0 = 10, y0 = 10;          // lower-left corner of the board in the workspace
  const double width = columns * pitchX + 10, height = rows * pitchY + 10;
  const int nets = 2000;

  for (int n = 1; n <= nets; ++n) d.nets.push_back({n, QStringLiteral("NET%1").arg(n)});
  d.textStyles = {{1, Dbx(1.5), Dbx(1.5), 0, QStringLiteral("Quality")}};
  PcadStyle smd{1, 0, 0, QStringLiteral("SMD"), {}};
  smd.shapes.insert(1, {2, Dbx(0.6), Dbx(1.0), 0});
  PcadStyle through{2, 0, Dbx(0.8), QStringLiteral("PTH"), {}};
  through.shapes.insert(1, {0, Dbx(1.4), Dbx(1.4), Dbx(0.8)});
  through.shapes.insert(2, {0, Dbx(1.4), Dbx(1.4), Dbx(0.8)});
  PcadStyle mounting{3, 24, Dbx(3.2), QStringLiteral("MTG"), {}};
  mounting.shapes.insert(1, {0, Dbx(6), Dbx(6), Dbx(3.2)});
  mounting.shapes.insert(2, {0, Dbx(6), Dbx(6), Dbx(3.2)});
  d.padStyles = {smd, through, mounting};
  PcadStyle via{4, 25, Dbx(0.3), QStringLiteral("VIA"), {}};
  via.shapes.insert(1, {0, Dbx(0.6), Dbx(0.6), Dbx(0.3)});
  via.shapes.insert(2, {0, Dbx(0.6), Dbx(0.6), Dbx(0.3)});
  d.viaStyles = {via};

  qint32 id = 1;
  const auto add = [&](PcadItem item) {
    item.id = id++;
    d.items.push_back(std::move(item));
  };
  // The outline.
  const double xs[4] = {x0, x0 + width, x0 + width, x0};
  const double ys[4] = {y0, y0, y0 + height, y0 + height};
  for (int k = 0; k < 4; ++k)
    add(LineItem(DbxLayer::BoardOutline, xs[k], ys[k], xs[(k + 1) % 4], ys[(k + 1) % 4], 0.2));

  // Components: a body of 7 x (2 + pads) mm around the centre, pads in two rows, turned by a
  // quarter turn more for each column of four; every fourth one on the bottom side.
  const int padsPerComp = std::max(1, params.pads / std::max(1, params.components));
  int padsMade = 0;
  for (int c = 0; c < params.components; ++c) {
    PcadComponent comp;
    comp.refDes = QStringLiteral("U%1").arg(c + 1);
    comp.compType = QStringLiteral("PART%1").arg(c % 37);
    comp.patternName = QStringLiteral("SOIC%1").arg(padsPerComp);
    comp.graphicName = comp.patternName;
    const bool bottom = c % 4 == 3;
    comp.flip = bottom ? 1 : 0;
    comp.rotation = (c % 4) * 900;
    comp.highlighted = c % 50 == 0 ? 1 : 0;
    const double cx = x0 + 5 + (c % columns) * pitchX + pitchX / 2;
    const double cy = y0 + 5 + (c / columns) * pitchY + pitchY / 2;
    const int pads = c + 1 == params.components ? std::max(1, params.pads - padsMade) : padsPerComp;
    const int perSide = (pads + 1) / 2;
    const double hw = 3.5, hh = 1 + 0.5 * std::min(perSide, 16) / 2.0;
    // Local points to the board: mirrored on the bottom side, then turned about the centre.
    const double a = comp.rotation * M_PI / 1800.0;
    const auto place = [&](double lx, double ly, double& x, double& y) {
      if (bottom) lx = -lx;
      x = cx + lx * std::cos(a) - ly * std::sin(a);
      y = cy + lx * std::sin(a) + ly * std::cos(a);
    };
    double px = 0, py = 0;
    for (int p = 0; p < pads; ++p) {
      const double lx = -hw + 0.5 + (p % perSide) * (2 * hw - 1) / std::max(1, perSide - 1);
      const double ly = p < perSide ? -hh + 0.5 : hh - 0.5;
      place(lx, ly, px, py);
      comp.pads.push_back({c % 10 == 0 ? 2 : 1, Dbx(px), Dbx(py), comp.flip, comp.rotation, p + 1});
    }
    place(-hw + 0.5, -hh + 0.5, px, py);
    comp.refX = Dbx(px);
    comp.refY = Dbx(py);
    double bx1 = 1e9, by1 = 1e9, bx2 = -1e9, by2 = -1e9;
    const auto frame = [&](qint32 layer, double grow) {
      const double lx[4] = {-hw - grow, hw + grow, hw + grow, -hw - grow};
      const double ly[4] = {-hh - grow, -hh - grow, hh + grow, hh + grow};
      for (int k = 0; k < 4; ++k) {
        double ax = 0, ay = 0, bx = 0, by = 0;
        place(lx[k], ly[k], ax, ay);
        place(lx[(k + 1) % 4], ly[(k + 1) % 4], bx, by);
        bx1 = std::min({bx1, ax, bx});
        by1 = std::min({by1, ay, by});
        bx2 = std::max({bx2, ax, bx});
        by2 = std::max({by2, ay, by});
        PcadItem item = LineItem(layer, ax, ay, bx, by, 0.15);
        item.id = id++;
        comp.items.push_back(item);
      }
    };
    frame(bottom ? 11 : 10, 0);
    frame(bottom ? DbxLayer::BottomSilk : DbxLayer::TopSilk, 0.2);
    comp.x1 = Dbx(bx1);
    comp.y1 = Dbx(by1);
    comp.x2 = Dbx(bx2);
    comp.y2 = Dbx(by2);
    PcadAttribute refDes{QStringLiteral("RefDes"),
                         comp.refDes,
                         1,
                         Dbx(cx - 2),
                         Dbx(cy + hh + 0.5),
                         Dbx(cx + 2),
                         Dbx(cy + hh + 2),
                         0};
    comp.attributes = {refDes,
                       {QStringLiteral("Value"), QStringLiteral("PART%1").arg(c % 37)},
                       {QStringLiteral("ComponentHeight"), QStringLiteral("1.5/1.75")},
                       {QStringLiteral("Part Number"), QStringLiteral("PN-%1").arg(c % 37)}};
    padsMade += pads;
    d.components.push_back(std::move(comp));
  }

  // Vias on their own grid below the components' rows.
  for (int v = 0; v < params.vias; ++v) {
    PcadItem i;
    i.kind = DbxItem::Via;
    i.layer = DbxLayer::FreePadsAndVias;
    i.styleId = 4;
    i.netId = v % nets + 1;
    i.x = Dbx(x0 + 2.5 + (v % 200) * (width - 5) / 200.0);
    i.y = Dbx(y0 + 1.5 + (v / 200) * 0.94);
    add(i);
  }
  // Mounting holes in the corners.
  for (int k = 0; k < 4; ++k) {
    PcadItem i;
    i.kind = DbxItem::Pad;
    i.layer = DbxLayer::FreePadsAndVias;
    i.styleId = 3;
    i.x = Dbx(k % 3 == 0 ? x0 + 4 : x0 + width - 4);
    i.y = Dbx(k < 2 ? y0 + 4 : y0 + height - 4);
    add(i);
  }

  // Free conductors: zig-zag runs, half on each side; the components' silkscreen frames count
  // among the track segments, as the Altium board's overlay frames do.
  const int free = std::max(0, params.tracks - 4 * params.components);
  for (int t = 0; t < free; ++t) {
    const int run = t / 100, step = t % 100;
    const double y = y0 + 3.5 + (run % 400) * (height - 7) / 400.0;
    const double xa = x0 + 2.5 + step * (width - 5) / 100.0;
    const double xb = x0 + 2.5 + (step + 1) * (width - 5) / 100.0;
    const double ya = y + (step % 2) * 0.125, yb = y + ((step + 1) % 2) * 0.125;
    add(LineItem(run % 2 ? DbxLayer::BottomCopper : DbxLayer::TopCopper, xa, ya, xb, yb, 0.2,
                 run % nets + 1));
  }

  // Pours: bands across the board whose upper edge is a fine staircase, so the point list is
  // long, each with a rectangular copper cut-out in its middle.
  for (int r = 0; r < params.regions; ++r) {
    const qint32 layer = r % 2 ? DbxLayer::BottomCopper : DbxLayer::TopCopper;
    const double band = (height - 2.5) / std::max(1, params.regions);
    const double by0 = y0 + 1.25 + r * band, by1 = by0 + band * 0.8;
    PcadItem pour;
    pour.kind = DbxItem::Pour;
    pour.layer = layer;
    pour.netId = 1;
    pour.width = Dbx(0.25);
    const int n = std::max(4, params.verticesPerRegion);
    const int steps = n - 2;
    pour.points.reserve(n);
    for (int k = 0; k < steps; ++k)
      pour.points.push_back(
          {Dbx(x0 + 1.25 + k * (width - 2.5) / steps), Dbx(by1 - (k % 2) * 0.05)});
    pour.points.push_back({Dbx(x0 + width - 1.25), Dbx(by0)});
    pour.points.push_back({Dbx(x0 + 1.25), Dbx(by0)});
    add(pour);
    PcadItem cut;
    cut.kind = DbxItem::Cutout;
    cut.layer = layer;
    const double hx = x0 + width / 2 - 2.5, hy = (by0 + by1) / 2 - 1.25;
    cut.points = {{Dbx(hx), Dbx(hy)},
                  {Dbx(hx + 5), Dbx(hy)},
                  {Dbx(hx + 5), Dbx(hy + 2.5)},
                  {Dbx(hx), Dbx(hy + 2.5)}};
    add(cut);
  }
  return d;
}

// Writes the design as bench_board.pcb into the folder and prints its size; the path, or empty
// after telling why.
inline QString WritePcadBenchDesign(const QString& folder, const AltiumBoardParams& params) {
  const QString path = folder + QStringLiteral("/bench_board.pcb");
  if (!WritePcadDesignFile(MakePcadBenchDesign(params, path), path)) {
    std::fprintf(stderr, "cannot write the design\n");
    return QString();
  }
  std::printf(
      "design: %.1f MB, %d components, %d pads, %d vias, %d track segments, %d pours of "
      "%d points\n",
      QFileInfo(path).size() / 1e6, params.components, params.pads, params.vias, params.tracks,
      params.regions, params.verticesPerRegion);
  return path;
}
