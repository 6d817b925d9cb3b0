// ReadEPData on a generated Expedition design held by the stand-in: 2,000 components of 8
// pins (16,000 component pads, 2,000 with pin holes), 5,000 vias, 10,000 traces with arcs,
// 40 areas, texts and mounting holes. Prints the wall and processor time of the read and of its
// parts; never fails on time.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "ecad/live/live_designs.h"
#include "model/board_model.h"
#include "platform/platform.h"
#include "shell/elements.h"
#include "shell/load_context.h"
#include "shell/load_state.h"

namespace {

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

QString N(double v) { return EpNumberText(std::round(v * 1e4) / 1e4); }

QString Rect(double cx, double cy, double w, double h) {
  return N(cx - w / 2) + ' ' + N(cy - h / 2) + ' ' + N(cx + w / 2) + ' ' + N(cy + h / 2);
}

QString Generate(int components, int vias, int traces) {
  QString s;
  s.reserve(32 << 20);
  const double W = 400, H = 300;
  s += "design units=mm layers=4\n";
  s += "board-outline width=0.2 points=\"0 0 0; " + N(W) + " 0 0; " + N(W) + ' ' + N(H) + " 0; 0 " +
       N(H) + " 0; 0 0 0\"\n";
  for (int i = 0; i < 8; ++i) s += "cutout kind=0 circle=\"" + N(20 + i * 45) + " 290 3\"\n";
  for (int i = 0; i < vias; ++i) {
    const double x = 5 + std::fmod(i * 0.8, W - 10), y = 5 + (i * 0.8 / (W - 10)) * 3;
    s += "via x=" + N(x) + " y=" + N(y) + " net=V" + QString::number(i % 300) + "\n";
    s += "  hole diameter=0.3\n";
    for (int layer : {1, 2, 3, 4})
      s += "  pad layer=" + QString::number(layer) + " rotation=0 circle=\"" + N(x) + ' ' + N(y) +
           " 0.3\"\n";
  }
  for (int i = 0; i < traces; ++i) {
    const double x = 5 + std::fmod(i * 1.7, W - 20), y = 20 + std::fmod(i * 0.37, H - 40);
    s += "trace layer=" + QString::number(1 + i % 2) + " net=T" + QString::number(i % 500) +
         " width=0.2 points=\"" + N(x) + ' ' + N(y) + " 0; " + N(x + 5) + ' ' + N(y) + " 0; " +
         N(x + 5) + ' ' + N(y + 2) + " -2; " + N(x + 7) + ' ' + N(y + 2) + " 0\"\n";
  }
  for (int i = 0; i < 40; ++i) {
    const double x = 10 + (i % 10) * 38, y = 10 + (i / 10) * 70;
    s += "area layer=" + QString::number(1 + i % 2) + " net=GND width=0.2 points=\"" + N(x) + ' ' +
         N(y) + " 0; " + N(x + 30) + ' ' + N(y) + " 0; " + N(x + 30) + ' ' + N(y + 20) + " 0; " +
         N(x) + ' ' + N(y + 20) + " 0; " + N(x) + ' ' + N(y) + " 0\"\n";
  }
  for (int i = 0; i < 200; ++i)
    s += "silk-text side=" + QString(i % 2 ? "512" : "1") + " x=" + N(5 + i) + " y=295 string=T" +
         QString::number(i) + " font=Arial size=1 angle=0 halign=0 valign=0 flipped=0\n";
  for (int i = 0; i < 4; ++i)
    s += "mounting-hole kind=8 x=" + N(5 + (i % 2) * (W - 10)) + " y=" + N(5 + (i / 2) * (H - 10)) +
         "\n  hole diameter=3.2\n";
  for (int i = 0; i < components; ++i) {
    const double x = 10 + (i % 50) * 7.6, y = 20 + (i / 50) * 6.5;
    const bool bottom = i % 4 == 3;
    const bool tht = i % 8 == 0;
    const QString side = bottom ? "512" : "1";
    s += "component refdes=" + QString(tht ? "J" : "U") + QString::number(i + 1) + " part=P" +
         QString::number(i % 37) + " cell=SO8 id=" + QString::number(i) + " side=" + side +
         " x=" + N(x) + " y=" + N(y) + " rotation=" + (i % 3 ? "0" : "1.5708") + "\n";
    s += "  text kind=1 x=" + N(x) + " y=" + N(y + 2.5) +
         " string=U font=Tahoma size=1 angle=0 halign=0 valign=0 flipped=0\n";
    s += "  placement height=1.75 under=0 rect=\"" + Rect(x, y, 4, 5) + "\"\n";
    s += "  assembly side=" + side + " width=0.1 rect=\"" + Rect(x, y, 4, 5) + "\"\n";
    s += "  silkscreen side=" + side + " width=0.15 rect=\"" + Rect(x, y, 4.6, 5.6) + "\"\n";
    for (int p = 0; p < 8; ++p) {
      const double px = x - 1.905 + 1.27 * (p % 4), py = y + (p < 4 ? -2.7 : 2.7);
      s += "  pin name=" + QString::number(p + 1) + " x=" + N(px) + " y=" + N(py) + " net=N" +
           QString::number((i * 8 + p) % 900) + "\n";
      if (tht) {
        s += "    hole diameter=0.8\n";
        for (int layer : {1, 2, 3, 4})
          s += "    pad layer=" + QString::number(layer) + " rotation=0 circle=\"" + N(px) + ' ' +
               N(py) + " 0.6\"\n";
      } else {
        s += "    pad layer=" + QString(bottom ? "4" : "1") + " rotation=0 rect=\"" +
             Rect(px, py, 0.6, 1.5) + "\"\n";
      }
    }
    s += "  property name=Value value=V" + QString::number(i % 50) + "\n";
    s += "  property name=ComponentMass value=0.1\n";
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int components = 2000, vias = 5000, traces = 10000;
  QElapsedTimer t;
  t.start();
  const QString text = Generate(components, vias, traces);
  const qint64 generated = t.restart();
  auto server = std::make_unique<StandInExpedition>();
  StandInExpedition& ep = *server;
  ep.Run();
  ep.AddDocument(QStringLiteral("/tmp/generated.pcb"), ParseEpDesign(text));
  const qint64 parsed = t.restart();
  Platform().expedition = std::move(server);
  std::printf("design: %d components (8 pins), %d vias, %d traces; %lld kB of text\n", components,
              vias, traces, static_cast<long long>(text.size() / 1024));
  std::printf("generated in %lld ms, parsed by the stand-in in %lld ms\n",
              static_cast<long long>(generated), static_cast<long long>(parsed));

  FillingArrays();
  Load().ElemLoaded.fill(true);
  for (int run = 1; run <= 3; ++run) {
    ClearBoardModel(Board());
    ep.State().journal.clear();
    LiveDesigns link;
    LoadContext ctx;
    t.restart();
    const double cpu = CpuMs();
    link.ep.ReadEPData(Board(), ctx, Load().ElemLoaded);
    const qint64 wall = t.elapsed();
    const BoardModel& b = Board();
    std::printf(
        "run %d: ReadEPData %lld ms wall, %.0f ms cpu; %zu+%zu components, %zu+%zu pads, "
        "%zu+%zu via pads, %zu+%zu conductors, %zu pin holes, %zu via holes; %lld requests "
        "(%.2f us each)\n",
        run, static_cast<long long>(wall), CpuMs() - cpu, b.CompsTop.size(), b.CompsBot.size(),
        b.CPadsTop.size(), b.CPadsBot.size(), b.VPadsTop.size(), b.VPadsBot.size(),
        b.WiresTop.size(), b.WiresBot.size(), b.PinHoles.size(), b.ViaHoles.size(),
        static_cast<long long>(ep.State().journal.size()),
        1000.0 * wall / std::max<qsizetype>(1, ep.State().journal.size()));
  }
  return 0;
}
