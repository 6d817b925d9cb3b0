#pragma once
// Large synthetic Altium PCB ASCII boards for load benchmarks. The board is a grid of
// components, each with a body, designator and comment texts, an overlay frame and its pads,
// plus free conductors, vias and copper regions whose vertex lists make lines of a megabyte and
// more, as big pours do in real files. Records carry the extra fields Altium writes, so sizes
// per record are realistic. Everything is written straight to the file (no board in memory).

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>

struct AltiumBoardParams {
  int components = 2000;
  int pads = 20000;  // spread over the components (at least one each)
  int vias = 10000;
  int tracks = 150000;           // track segments, the components' overlay frames included
  int regions = 4;               // copper pours
  int verticesPerRegion = 8000;  // each vertex is one KIND/VX/VY/CX/CY/SA/EA/R group
};

namespace altium_bench {

class Writer {
 public:
  explicit Writer(const QString& path) : file_(path) { ok_ = file_.open(QIODevice::WriteOnly); }
  bool ok() const { return ok_; }
  void Line(const std::string& s) {
    buffer_ += s;
    buffer_ += "\r\n";
    if (buffer_.size() > (1u << 20)) Flush();
  }
  void Flush() {
    file_.write(buffer_.data(), static_cast<qint64>(buffer_.size()));
    buffer_.clear();
  }
  qint64 Size() { return file_.size() + static_cast<qint64>(buffer_.size()); }

 private:
  QFile file_;
  bool ok_ = false;
  std::string buffer_;
};

inline std::string Mil(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.4fmil", v);
  return b;
}

inline std::string Vertex(int n, double x, double y) {
  const std::string k = std::to_string(n);
  return "|KIND" + k + "=0|VX" + k + "=" + Mil(x) + "|VY" + k + "=" + Mil(y) + "|CX" + k +
         "=0mil|CY" + k + "=0mil|SA" + k + "=0|EA" + k + "=0|R" + k + "=0mil";
}

}  // namespace altium_bench

// The board's sizes from a benchmark's command line, in the order of the fields; the ones not
// given keep their defaults.
inline AltiumBoardParams AltiumBoardParamsFrom(int argc, char** argv) {
  AltiumBoardParams params;
  int* fields[] = {&params.components, &params.pads,    &params.vias,
                   &params.tracks,     &params.regions, &params.verticesPerRegion};
  for (int i = 1; i < argc && i - 1 < 6; ++i) *fields[i - 1] = std::atoi(argv[i]);
  return params;
}

// Writes the board; returns the file size in bytes, or -1 when the file cannot be written.
inline qint64 WriteAltiumBoard(const QString& path, const AltiumBoardParams& params) {
  using namespace altium_bench;
  Writer w(path);
  if (!w.ok()) return -1;
  const int columns = 50;
  const int rows = (params.components + columns - 1) / columns;
  const double pitchX = 400, pitchY = 600;  // mil between component centres
  const double x0 = 10000, y0 = 10000;      // lower-left corner of the board
  const double width = columns * pitchX + 400, height = rows * pitchY + 400;
  const int nets = 2000;

  w.Line("|RECORD=Board|KIND=Protel_Advanced_PCB|VERSION=5.00|LAYER=UNKNOWN|KIND=0" +
         Vertex(0, x0, y0) + Vertex(1, x0 + width, y0) + Vertex(2, x0 + width, y0 + height) +
         Vertex(3, x0, y0 + height) +
         "|POLYGONOUTLINE=FALSE|ISSHAPEBASED=TRUE|MAINCONTOURVERTEXCOUNT=4");
  for (int n = 0; n < nets; ++n)
    w.Line("|RECORD=Net|ID=" + std::to_string(n) + "|NAME=NET" + std::to_string(n) +
           "|VISIBLE=FALSE|JUMPERSVISIBLE=FALSE|COLOR=65280|LOOPREMOVAL=TRUE");

  int trackIndex = 0, padIndex = 0, textIndex = 0;
  const int padsPerComp = std::max(1, params.pads / std::max(1, params.components));
  for (int c = 0; c < params.components; ++c) {
    const std::string id = std::to_string(c);
    const bool top = c % 4 != 3;
    const std::string layer = top ? "TOP" : "BOTTOM";
    const std::string overlay = top ? "TOPOVERLAY" : "BOTTOMOVERLAY";
    const double cx = x0 + 200 + (c % columns) * pitchX + pitchX / 2;
    const double cy = y0 + 200 + (c / columns) * pitchY + pitchY / 2;
    const double hw = 150, hh = 60 + 10 * (padsPerComp / 2);
    w.Line("|RECORD=Component|ID=" + id + "|LAYER=" + layer + "|X=" + Mil(cx) + "|Y=" + Mil(cy) +
           "|ROTATION=" + std::to_string((c % 4) * 90) +
           "|LOCKED=FALSE|PRIMITIVELOCK=TRUE|PATTERN=SOIC" + std::to_string(padsPerComp) +
           "|SOURCEDESIGNATOR=U" + id + "|SOURCELIBREFERENCE=PART" + std::to_string(c % 37) +
           "|SOURCECOMPONENTLIBRARY=Bench.IntLib|NAMEON=TRUE|COMMENTON=TRUE|HEIGHT=60mil"
           "|COMPONENTHEIGHTTOTAL=62mil|CHANNELOFFSET=-1|SOURCEUNIQUEID=ABCDEFGH|"
           "DEFAULTPCB3DMODEL=SOIC.step|ENABLEPINSWAPPING=TRUE|ENABLEPARTSWAPPING=TRUE");
    w.Line(
        "|RECORD=ComponentBody|COMPONENT=" + id + "|LAYER=MECHANICAL13|KIND=0|SUBPOLYINDEX=-1|" +
        "UNIONINDEX=0|ARCRESOLUTION=0.5mil|ISSHAPEBASED=FALSE|STANDOFFHEIGHT=0mil|"
        "OVERALLHEIGHT=60mil|BODYPROJECTION=" +
        std::string(top ? "0" : "1") +
        "|BODYCOLOR3D=8421504|BODYOPACITY3D=1.000|IDENTIFIER=|TEXTURE=|MAINCONTOURVERTEXCOUNT=4" +
        Vertex(0, cx - hw, cy - hh) + Vertex(1, cx + hw, cy - hh) + Vertex(2, cx + hw, cy + hh) +
        Vertex(3, cx - hw, cy + hh));
    const std::string mirror = top ? "FALSE" : "TRUE";
    w.Line("|RECORD=Text|COMPONENT=" + id + "|LAYER=" + overlay + "|TEXT=U" + id + "|MIRROR=" +
           mirror + "|ROTATION=0|INVERTED=FALSE|X=" + Mil(cx - hw) + "|Y=" + Mil(cy + hh + 20) +
           "|FONTNAME=Arial|HEIGHT=40mil|WIDTH=6mil|ITALIC=FALSE|BOLD=FALSE|"
           "TEXTKIND=0|USETTFONTS=FALSE|DESIGNATOR=TRUE|INDEXFORSAVE=" +
           std::to_string(textIndex++));
    w.Line("|RECORD=Text|COMPONENT=" + id + "|LAYER=" + overlay + "|TEXT=PART" +
           std::to_string(c % 37) + "|MIRROR=" + mirror +
           "|ROTATION=0|INVERTED=FALSE|X=" + Mil(cx - hw) + "|Y=" + Mil(cy - hh - 60) +
           "|FONTNAME=Arial|HEIGHT=30mil|WIDTH=5mil|ITALIC=FALSE|BOLD=FALSE|TEXTKIND=0|"
           "USETTFONTS=FALSE|COMMENT=TRUE|INDEXFORSAVE=" +
           std::to_string(textIndex++));
    const double fx[4] = {cx - hw - 10, cx + hw + 10, cx + hw + 10, cx - hw - 10};
    const double fy[4] = {cy - hh - 10, cy - hh - 10, cy + hh + 10, cy + hh + 10};
    for (int k = 0; k < 4; ++k)
      w.Line("|RECORD=Track|LAYER=" + overlay + "|COMPONENT=" + id + "|X1=" + Mil(fx[k]) +
             "|Y1=" + Mil(fy[k]) + "|X2=" + Mil(fx[(k + 1) % 4]) + "|Y2=" + Mil(fy[(k + 1) % 4]) +
             "|WIDTH=6mil|SUBPOLYINDEX=0|KEEPOUT=FALSE|UNIONINDEX=0|POLYGONOUTLINE=FALSE|"
             "INDEXFORSAVE=" +
             std::to_string(trackIndex++));
    const int pads = c + 1 == params.components ? std::max(1, params.pads - padIndex) : padsPerComp;
    for (int p = 0; p < pads; ++p) {
      const int perSide = (pads + 1) / 2;
      const double px = cx - hw + 30 + (p % perSide) * (2 * hw - 60) / std::max(1, perSide - 1);
      const double py = p < perSide ? cy - hh + 20 : cy + hh - 20;
      const bool through = c % 10 == 0;
      w.Line("|RECORD=Pad|COMPONENT=" + id + "|NET=" + std::to_string((c * 7 + p) % nets) +
             "|LAYER=" + (through ? std::string("MULTILAYER") : layer) +
             "|NAME=" + std::to_string(p + 1) + "|HOLESIZE=" + (through ? "20mil" : "0mil") +
             "|PLATED=TRUE|LOCKED=FALSE|ROTATION=0|HOLETYPE=0|HOLEWIDTH=0mil|HOLEROTATION=0|"
             "PADXOFFSET0=0mil|PADYOFFSET0=0mil|X=" +
             Mil(px) + "|Y=" + Mil(py) +
             "|XSIZE=24mil|YSIZE=40mil|SHAPE=ROUNDEDRECTANGLE|PADMODE=0|"
             "PASTEMASKEXPANSIONMODE=Rule|PASTEMASKEXPANSION_MANUAL=0mil|CPE=0mil|"
             "SOLDERMASKEXPANSIONMODE=Rule|SOLDERMASKEXPANSION_MANUAL=4mil|TENTINGTOP=FALSE|"
             "CSE=4mil|CUSE=TRUE|TENTINGBOTTOM=FALSE|CSB=4mil|CCSV=0|CPLV=0|CPEV=1|CCWV=1|"
             "CENV=1|CAGV=1|CSEV=1|CPCV=1|CPRV=1|INDEXFORSAVE=" +
             std::to_string(padIndex++));
    }
  }

  // Vias on their own grid between the components' rows.
  for (int v = 0; v < params.vias; ++v) {
    const double x = x0 + 100 + (v % 200) * (width - 200) / 200.0;
    const double y = y0 + 60 + (v / 200) * 37.0;
    w.Line("|RECORD=Via|NET=" + std::to_string(v % nets) + "|X=" + Mil(x) + "|Y=" + Mil(y) +
           "|DIAMETER=24mil|HOLESIZE=12mil|STARTLAYER=TOP|ENDLAYER=BOTTOM|LAYER=MULTILAYER|"
           "TOPLAYERSIZE=24mil|MIDLAYER1SIZE=24mil|BOTTOMLAYERSIZE=24mil|"
           "PASTEMASKEXPANSIONMODE=Manual|CPE=0mil|SOLDERMASKEXPANSIONMODE=Rule|"
           "SOLDERMASKEXPANSION_MANUAL=0mil|TENTINGTOP=TRUE|CSE=0mil|CUSE=TRUE|TENTINGBOTTOM=TRUE|"
           "CSB=0mil|LOCKED=FALSE|INDEXFORSAVE=" +
           std::to_string(v));
  }

  // Free conductors: zig-zag runs, half on each side.
  const int free = std::max(0, params.tracks - 4 * params.components);
  for (int t = 0; t < free; ++t) {
    const int run = t / 100, step = t % 100;
    const double y = y0 + 150 + (run % 400) * (height - 300) / 400.0;
    const double xa = x0 + 100 + step * (width - 200) / 100.0;
    const double xb = x0 + 100 + (step + 1) * (width - 200) / 100.0;
    const double ya = y + (step % 2) * 5, yb = y + ((step + 1) % 2) * 5;
    w.Line("|RECORD=Track|LAYER=" + std::string(run % 2 ? "BOTTOM" : "TOP") + "|NET=" +
           std::to_string(run % nets) + "|X1=" + Mil(xa) + "|Y1=" + Mil(ya) + "|X2=" + Mil(xb) +
           "|Y2=" + Mil(yb) + "|WIDTH=8mil|POLYGONOUTLINE=FALSE|LOCKED=FALSE|INDEXFORSAVE=" +
           std::to_string(trackIndex++));
  }

  // Pours: bands across the board whose upper edge is a fine staircase, so the vertex list is
  // long, with one rectangular hole each.
  for (int r = 0; r < params.regions; ++r) {
    const double by0 = y0 + 50 + r * (height - 100) / std::max(1, params.regions);
    const double by1 = by0 + (height - 100) / std::max(1, params.regions) * 0.8;
    std::string line = "|RECORD=Region|LAYER=" + std::string(r % 2 ? "BOTTOM" : "TOP") +
                       "|NET=0|KIND=0|POLYGON=" + std::to_string(r) +
                       "|ISSHAPEBASED=FALSE|SUBPOLYINDEX=0|UNIONINDEX=0|ARCRESOLUTION=0.5mil|"
                       "MAINCONTOURVERTEXCOUNT=" +
                       std::to_string(params.verticesPerRegion);
    line.reserve(static_cast<size_t>(params.verticesPerRegion) * 110 + 1024);
    const int n = std::max(4, params.verticesPerRegion);
    const int steps = n - 2;
    for (int k = 0; k < steps; ++k) {
      const double x = x0 + 50 + k * (width - 100) / steps;
      line += Vertex(k, x, by1 - (k % 2) * 2);
    }
    line += Vertex(steps, x0 + width - 50, by0);
    line += Vertex(steps + 1, x0 + 50, by0);
    line += "|HOLECOUNT=1|HOLE0VERTEXCOUNT=4";
    const double hx0 = x0 + width / 2 - 100, hy0 = (by0 + by1) / 2 - 50;
    const double hx[4] = {hx0, hx0 + 200, hx0 + 200, hx0};
    const double hy[4] = {hy0, hy0, hy0 + 100, hy0 + 100};
    for (int k = 0; k < 4; ++k)
      line += "|H0VX" + std::to_string(k) + "=" + Mil(hx[k]) + "|H0VY" + std::to_string(k) + "=" +
              Mil(hy[k]);
    w.Line(line);
  }
  w.Flush();
  return w.Size();
}

// Writes the board as bench_board.PcbDoc into the folder and prints its size; the path, or empty
// after telling why.
inline QString WriteBenchBoard(const QString& folder, const AltiumBoardParams& params) {
  const QString path = folder + QStringLiteral("/bench_board.PcbDoc");
  const qint64 size = WriteAltiumBoard(path, params);
  if (size < 0) {
    std::fprintf(stderr, "cannot write the board\n");
    return QString();
  }
  std::printf(
      "board: %.1f MB, %d components, %d pads, %d vias, %d track segments, %d regions of "
      "%d vertices\n",
      size / 1e6, params.components, params.pads, params.vias, params.tracks, params.regions,
      params.verticesPerRegion);
  return path;
}

// Wall-clock seconds a call takes.
template <typename F>
double Seconds(F&& f) {
  QElapsedTimer t;
  t.start();
  f();
  return t.nsecsElapsed() / 1e9;
}
