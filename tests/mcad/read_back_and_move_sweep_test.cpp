// Every call of the read-back and the move given as nothing and failing in turn, once and for
// good, in each link, on the P-CAD and Expedition demos and on a real Altium board: the user has
// dragged components in the assembly (and turned some on the live designs), and the job window
// either moves the assembly's components back to their board places or compares the assembly
// with the board and, on Yes, writes the moves into the design. No run leaves a component
// displaced, or loses one of the user's moves, while its job says "Готово!", and no run ever
// moves a component of the assembly or the design to a place that was not read.

#include <gtest/gtest.h>

#include <QMap>
#include <QMultiMap>
#include <QTemporaryDir>
#include <cmath>
#include <iostream>
#include <memory>

#include "common/nothing_sweep.h"
#include "demo_round_trip.h"
#include "shell/angles.h"

namespace {

// What the user did to one component in the assembly: dragged it by (dx, dy) mm and turned it
// about its own origin by `turn` radians.
struct UserMove {
  double dx = 0, dy = 0, turn = 0;
};

// A component's place in the design: pad 1 (mm) and rotation (radians).
struct DesignPlace {
  double x = 0, y = 0, rotation = 0;
};

bool SameAngle(double a, double b) {
  const double d = std::remainder(a - b, TwoPi);
  return std::abs(d) < 1e-3;
}

bool At(const DesignPlace& p, const DesignPlace& q) {
  return std::abs(p.x - q.x) < 1e-3 && std::abs(p.y - q.y) < 1e-3 &&
         SameAngle(p.rotation, q.rotation);
}

class ReadBackSweep : public DemoRoundTrip {
 protected:
  // The board open, a new assembly of it, and the user's moves made in the assembly: each
  // component whose designator is the board's only one (namesakes moved could not be told
  // apart) is dragged by a move of its own, and every other top one of a live design, whose
  // write-back takes rotations, is turned a quarter turn too.
  void Scene(const LinkCase& link, Source source) {
    ResetMcadState();
    root_ = std::make_unique<QTemporaryDir>();
    Open(source, root_->path());
    rig_ = NewAssembly(link, root_->path());
    moves_.clear();
    board_.clear();
    original_.clear();
    scene_.clear();
    QMap<QString, int> named;
    for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
      for (const ComponentPtr& c : *side) ++named[c->RefDes];
    int i = 0;
    for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
      for (const ComponentPtr& c : *side) {
        board_.insert(c->RefDes, {c->Pad1X, c->Pad1Y, c->RotationAng});
        original_.insert(c->RefDes, rig_->Placement(c->RefDes, 0));
        if (named[c->RefDes] != 1) continue;
        ++i;
        UserMove m{0.5 + 0.05 * i, 0.25 - 0.03 * i, 0};
        if (source != Source::RealAltium && side == &Board().CompsTop && i % 2 == 0)
          m.turn = HalfPi;
        rig_->Turn(c->RefDes, 0, m.turn);
        rig_->Drag(c->RefDes, 0, m.dx, m.dy);
        moves_.insert(c->RefDes, m);
      }
    for (auto it = original_.cbegin(); it != original_.cend(); ++it)
      scene_.insert(it.key(), rig_->Placement(it.key(), 0));
    ASSERT_FALSE(moves_.isEmpty());
  }
  // The assembly as the user left it.
  void PutBackTheScene() {
    for (auto it = scene_.cbegin(); it != scene_.cend(); ++it)
      rig_->SetPlacement(it.key(), 0, it.value());
  }
  // The components standing at their board places in the assembly; one that stands neither there
  // nor where the user put it was moved to a place that was not read.
  QStringList InPlace() {
    QStringList in;
    for (auto it = original_.cbegin(); it != original_.cend(); ++it) {
      const QVector<double> now = rig_->Placement(it.key(), 0);
      if (SamePlacement(now, it.value()))
        in << it.key();
      else
        EXPECT_TRUE(SamePlacement(now, scene_.value(it.key())))
            << it.key().toStdString() << " moved to a place that was not read";
    }
    return in;
  }
  // The components whose move the design holds, read again; one that stands neither where it
  // stood nor where the user put it was written from a place that was not read.
  QStringList Written() {
    Read();
    QStringList written;
    for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
      for (const ComponentPtr& c : *side) {
        const DesignPlace now{c->Pad1X, c->Pad1Y, c->RotationAng};
        const DesignPlace was = board_.value(c->RefDes);
        if (!moves_.contains(c->RefDes)) {
          bool stays = false;
          for (const DesignPlace& p : board_.values(c->RefDes)) stays = stays || At(now, p);
          EXPECT_TRUE(stays) << c->RefDes.toStdString() << " moved, not moved by the user";
          continue;
        }
        const UserMove m = moves_.value(c->RefDes);
        const DesignPlace sent{was.x + m.dx, was.y + m.dy, was.rotation + m.turn};
        if (At(now, sent))
          written << c->RefDes;
        else
          EXPECT_TRUE(At(now, was))
              << c->RefDes.toStdString() << " written to (" << now.x << ", " << now.y << "), "
              << now.rotation << " rad, where the assembly has it at (" << sent.x << ", " << sent.y
              << "), " << sent.rotation << " rad";
      }
    written.sort();
    return written;
  }
  // The sweep of the job on the scene: the move of the assembly's components, or the comparison
  // with the write-back. The runs it made.
  int Sweep(int typeOfWork) {
    NothingSweep sweep;
    sweep.failing = true;
    sweep.jobs = true;
    const bool move = typeOfWork == ProcessJob::ModifyMCAD;
    sweep.prepare = [&] {
      // The design as it was before any write-back.
      if (!move) Open(source_, root_->path());
      PutBackTheScene();
      Doubles().messages->answers.clear();
    };
    sweep.act = [&] { Job(typeOfWork); };
    sweep.work = [&] { return move ? InPlace() : Written(); };
    rig_->SweepCalls(sweep);
    return sweep.runs;
  }

  std::unique_ptr<QTemporaryDir> root_;
  std::unique_ptr<LinkRig> rig_;
  QMap<QString, UserMove> moves_;
  // Where the design had each component before the user's moves; namesakes under one designator.
  QMultiMap<QString, DesignPlace> board_;
  QMap<QString, QVector<double>> original_, scene_;
};

class ReadBackSweepOfLink : public ReadBackSweep, public ::testing::WithParamInterface<int> {};

TEST_P(ReadBackSweepOfLink, NoJobSaysDoneWithAComponentDisplacedOrLost) {
  const LinkCase& link = kLinkCases[GetParam()];
  int runs = 0;
  for (const Source source : {Source::Pcad, Source::Expedition, Source::RealAltium}) {
    if (DemoText(source).isEmpty()) {
      std::cout << SourceName(source) << ": not found, left out\n";
      continue;
    }
    for (const int job : {ProcessJob::ModifyMCAD, ProcessJob::ModifyECAD}) {
      SCOPED_TRACE(std::string(SourceName(source)) +
                   (job == ProcessJob::ModifyMCAD ? ", move" : ", write-back"));
      Scene(link, source);
      if (HasFatalFailure()) return;
      const int made = Sweep(job);
      std::cout << link.name << ", " << SourceName(source)
                << (job == ProcessJob::ModifyMCAD ? ", move: " : ", write-back: ") << made
                << " runs\n";
      runs += made;
      rig_->End();
      rig_.reset();
    }
  }
  std::cout << link.name << ": " << runs << " runs in all\n";
}

INSTANTIATE_TEST_SUITE_P(EachLink, ReadBackSweepOfLink, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(kLinkCases[info.param].name);
                         });

}  // namespace
