// The shipped Expedition and P-CAD demos carried into each MCAD program and back, with R1 given a
// negative rotation (-90 degrees): a new assembly is found where the design has it, and a move
// and a turn made in the MCAD program, written back into the design, leave nothing to find the
// next time. The Expedition demo's R2 and VT1 hold rotations with more decimals than the
// comparison keeps (1.570796 and 3.141593 rad).

#include "demo_round_trip.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QPointF>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

#include "common/nothing_sweep.h"
#include "mcad/occurrence_match.h"
#include "shell/app_state.h"

namespace {

TEST_F(DemoRoundTrip, ANewAssemblyIsInPlaceAndAMoveAndATurnWrittenBackSettle) {
  for (const Source source : {Source::Expedition, Source::Pcad}) {
    for (const LinkCase& link : kLinkCases) {
      SCOPED_TRACE(std::string(source == Source::Expedition ? "Expedition " : "P-CAD ") +
                   link.name);
      ResetMcadState();
      Doubles().messages->shown.clear();
      Settings().CreateLogFile = false;
      QTemporaryDir root;
      Open(source, root.path());
      EXPECT_NEAR(Comp(QStringLiteral("R1")).RotationAng, -M_PI / 2, 1e-12);
      std::unique_ptr<LinkRig> rig = NewAssembly(link, root.path());
      EXPECT_EQ(Compare(*rig), 0) << DisplacedComponents().toStdString();

      // R1 turned back to 0 and dragged aside, R2 given a quarter turn where it stands.
      rig->Turn(QStringLiteral("R1"), 0, M_PI / 2);
      rig->Drag(QStringLiteral("R1"), 0, 2, -1.5);
      rig->Turn(QStringLiteral("R2"), 0, M_PI / 2);
      EXPECT_EQ(Compare(*rig), 2) << DisplacedComponents().toStdString();
      // The shorter way round: R1 is turned by a quarter turn, not by three back.
      EXPECT_NEAR(Comp(QStringLiteral("R1")).Rotate, M_PI / 2, 1e-5);
      EXPECT_NEAR(Comp(QStringLiteral("R2")).Rotate, M_PI / 2, 1e-5);
      EXPECT_EQ(WriteBack(2), 2);
      EXPECT_EQ(DisplacedComponents(), QString());

      Read();
      EXPECT_EQ(Compare(*rig), 0) << DisplacedComponents().toStdString();
      EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
      rig->End();
      Doubles().expedition->Quit();
      StandinPcad::StopAll();
      live_->ReleaseDbx();
    }
  }
}

// A call that gives a component's place failing once, planned over the calls made so far: the
// nth of this run (the board's own occurrence or instance comes first in the list).
struct UnreadCase {
  int link;  // index into kLinkCases
  const char* operation;
  int nth;
  PlannedFailure how;
  bool wholeList;  // the list of components itself is lost: nothing compared
};

TEST_F(DemoRoundTrip, AComponentWhosePlaceCannotBeReadIsNamedAndTheOthersAreCompared) {
  const UnreadCase cases[] = {
      {0, "Component.Transform2", 1, PlannedFailure::Nothing, false},
      {0, "Component.Transform2", 3, PlannedFailure::AutomationError, false},
      {1, "Occurrence.Transformation", 1, PlannedFailure::AutomationError, false},
      {1, "Occurrences.Item", 2, PlannedFailure::Nothing, false},
      {1, "Occurrences.Item", 4, PlannedFailure::AutomationError, false},
      {1, "Occurrences.Count", 1, PlannedFailure::Nothing, true},
      {1, "Document.ComponentDefinition", 2, PlannedFailure::Nothing, true},
      {2, "Products", 1, PlannedFailure::Nothing, true},
      {2, "Products.Item", 2, PlannedFailure::Nothing, false},
      {2, "DescriptionInst", 3, PlannedFailure::Nothing, false},
      {2, "DescriptionInst", 2, PlannedFailure::AutomationError, false},
      {2, "Move", 1, PlannedFailure::Nothing, false},
      {2, "Move", 2, PlannedFailure::AutomationError, false},
  };
  for (int l = 0; l < 3; ++l) {
    const LinkCase& link = kLinkCases[l];
    SCOPED_TRACE(link.name);
    ResetMcadState();
    Doubles().messages->shown.clear();
    Settings().CreateLogFile = false;
    QTemporaryDir root;
    Open(Source::Expedition, root.path());
    std::unique_ptr<LinkRig> rig = NewAssembly(link, root.path());
    // Every component dragged aside: each one compared is found.
    int all = 0;
    for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
      for (const ComponentPtr& c : *side) {
        rig->Drag(c->RefDes, 0, 1, 0);
        ++all;
      }
    ASSERT_EQ(Compare(*rig), all);
    ASSERT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();

    for (const UnreadCase& k : cases) {
      if (k.link != l) continue;
      SCOPED_TRACE(std::string(k.operation) + " " + std::to_string(k.nth));
      Doubles().messages->shown.clear();
      App().bStepFailed = false;
      FailurePlan& plan = rig->Failures();
      const QString op = QString::fromLatin1(k.operation);
      plan.FailAt(op, plan.Calls(op) + k.nth, k.how);
      int found = 0;
      {
        const StepFailureWatch watch(&App());
        found = Compare(*rig);
      }
      plan.Clear();
      // The step fails: the job does not end "Готово!".
      EXPECT_TRUE(App().bStepFailed);
      if (k.wholeList) {
        EXPECT_EQ(found, 0);
        EXPECT_EQ(ShownMessages(),
                  QStringList{MessageText(QString::fromUtf16(kUnreadComponentListMessage))});
        continue;
      }
      // One component passed over and named, every other one compared and found.
      EXPECT_EQ(found, all - 1);
      QStringList left;
      for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
        for (const ComponentPtr& c : *side)
          if (!c->ModelDisplacement) left << c->RefDes;
      EXPECT_EQ(left.size(), 1);
      EXPECT_EQ(ShownMessages().size(), 1) << ShownMessages().join('|').toStdString();
      if (left.size() != 1 || ShownMessages().size() != 1) continue;
      const QString prefix = MessageText(QString::fromUtf16(kUnreadPlacesMessage) + "\r\n");
      EXPECT_TRUE(ShownMessages()[0].startsWith(prefix)) << ShownMessages()[0].toStdString();
      const QString named = ShownMessages()[0].mid(prefix.size());
      // Named by its designator when that was read, else as CATIA or the list shows it.
      if (op == "Component.Transform2" || op == "Occurrence.Transformation" || op == "Move")
        EXPECT_EQ(named, left[0]);
      else
        EXPECT_FALSE(named.isEmpty());
      EXPECT_FALSE(named.contains(',')) << named.toStdString();
    }
    rig->End();
    Doubles().expedition->Quit();
  }
}

// The closing lines of a job, and the names a failure message gives after its text.
bool EndedWithErrors(const QString& shown) {
  return shown.startsWith(nothing_sweep::kEndedWithErrors);
}

bool EndedDone(const QString& shown) { return shown.startsWith(nothing_sweep::kDone); }

QStringList NamedAfter(const char16_t* message, const QString& shown) {
  const QString prefix = MessageText(QString::fromUtf16(message) + "\r\n");
  if (!shown.startsWith(prefix)) return {};
  QStringList names = shown.mid(prefix.size()).split(QStringLiteral(", "));
  names.sort();
  return names;
}

// A move call of the link's move failing: every call of it, then the next one.
struct RefusedMove {
  int link;  // index into kLinkCases
  const char* operation;
  PlannedFailure how;
};

// The job that moves the assembly's components to their board places, where the MCAD program
// refuses a move or passes it over: each component it did not move is named and stays where the
// user put it, the others are moved and counted, and the job neither says that nothing was to be
// moved nor ends "Готово!". Run again, it moves what is left.
TEST_F(DemoRoundTrip, AMoveTheProgramDoesNotMakeIsNamedAndTheJobEndsWithErrors) {
  const RefusedMove cases[] = {
      {0, "Component.SetTransform2", PlannedFailure::Nothing},
      {0, "Component.SetTransform2", PlannedFailure::AutomationError},
      {0, "MathUtility.CreateTransform", PlannedFailure::Nothing},
      {0, "MathUtility.CreateTransform", PlannedFailure::AutomationError},
      {1, "Occurrence.SetTransformation", PlannedFailure::Nothing},
      {1, "Occurrence.SetTransformation", PlannedFailure::AutomationError},
      {2, "SetComponents", PlannedFailure::Nothing},
      {2, "SetComponents", PlannedFailure::AutomationError},
  };
  for (int l = 0; l < 3; ++l) {
    const LinkCase& link = kLinkCases[l];
    SCOPED_TRACE(link.name);
    ResetMcadState();
    QTemporaryDir root;
    Open(Source::Pcad, root.path());
    std::unique_ptr<LinkRig> rig = NewAssembly(link, root.path());
    const QVector<double> r1 = rig->Placement("R1", 0), r2 = rig->Placement("R2", 0);
    ASSERT_FALSE(r1.isEmpty());
    for (const RefusedMove& k : cases) {
      if (k.link != l) continue;
      SCOPED_TRACE(std::string(k.operation) +
                   (k.how == PlannedFailure::Nothing ? " gives nothing" : " fails"));
      FailurePlan& plan = rig->Failures();
      const QString op = QString::fromLatin1(k.operation);

      // R1 alone displaced, and every move refused.
      rig->Drag("R1", 0, 2, -1);
      const QVector<double> dragged = rig->Placement("R1", 0);
      Doubles().messages->shown.clear();
      plan.FailAlways(op, k.how);
      Job(ProcessJob::ModifyMCAD);
      plan.Clear();
      QStringList shown = ShownMessages();
      ASSERT_EQ(shown.size(), 2) << shown.join('|').toStdString();
      EXPECT_EQ(NamedAfter(kNotMovedMessage, shown[0]), QStringList{"R1"})
          << shown[0].toStdString();
      EXPECT_TRUE(EndedWithErrors(shown[1])) << shown[1].toStdString();
      EXPECT_TRUE(SamePlacement(rig->Placement("R1", 0), dragged));

      // R2 displaced too, and only the next move refused: one of them is named and stays.
      rig->Drag("R2", 0, -1, 1.5);
      Doubles().messages->shown.clear();
      plan.FailAt(op, plan.Calls(op) + 1, k.how);
      Job(ProcessJob::ModifyMCAD);
      plan.Clear();
      shown = ShownMessages();
      ASSERT_EQ(shown.size(), 3) << shown.join('|').toStdString();
      const QStringList named = NamedAfter(kNotMovedMessage, shown[0]);
      ASSERT_EQ(named.size(), 1) << shown[0].toStdString();
      EXPECT_EQ(shown[1], "Переразмещено компонентов сборки — 1");
      EXPECT_TRUE(EndedWithErrors(shown[2])) << shown[2].toStdString();
      const QString moved = named[0] == "R1" ? "R2" : "R1";
      EXPECT_TRUE(SamePlacement(rig->Placement(moved, 0), moved == "R1" ? r1 : r2));
      EXPECT_FALSE(SamePlacement(rig->Placement(named[0], 0), named[0] == "R1" ? r1 : r2));

      // Nothing refused: what was left is moved.
      Doubles().messages->shown.clear();
      Job(ProcessJob::ModifyMCAD);
      shown = ShownMessages();
      ASSERT_EQ(shown.size(), 2) << shown.join('|').toStdString();
      EXPECT_EQ(shown[0], "Переразмещено компонентов сборки — 1");
      EXPECT_TRUE(EndedDone(shown[1])) << shown[1].toStdString();
      EXPECT_TRUE(SamePlacement(rig->Placement("R1", 0), r1));
      EXPECT_TRUE(SamePlacement(rig->Placement("R2", 0), r2));
    }
    rig->End();
  }
}

// Inventor does not move a grounded occurrence: in an assembly whose components were fixed (the
// export's "fixed components"), the move job names every displaced one and moves none.
TEST_F(DemoRoundTrip, TheGroundedOccurrencesInventorDoesNotMoveAreNamed) {
  QTemporaryDir root;
  Open(Source::Pcad, root.path());
  std::unique_ptr<LinkRig> rig = NewAssembly(kLinkCases[1], root.path(), true);
  rig->Drag("R1", 0, 2, -1);
  rig->Drag("C1", 0, 1, 1);
  const QVector<double> r1 = rig->Placement("R1", 0), c1 = rig->Placement("C1", 0);
  Doubles().messages->shown.clear();
  Job(ProcessJob::ModifyMCAD);
  const QStringList shown = ShownMessages();
  ASSERT_EQ(shown.size(), 2) << shown.join('|').toStdString();
  EXPECT_EQ(NamedAfter(kNotMovedMessage, shown[0]), (QStringList{"C1", "R1"}))
      << shown[0].toStdString();
  EXPECT_TRUE(EndedWithErrors(shown[1])) << shown[1].toStdString();
  EXPECT_TRUE(SamePlacement(rig->Placement("R1", 0), r1));
  EXPECT_TRUE(SamePlacement(rig->Placement("C1", 0), c1));
  rig->End();
}

// The comparison job with a Yes to writing the moves into the P-CAD design, every component
// displaced in the assembly, where the MCAD program gives no place for one instance (CATIA's
// GetComponents returning without filling its array, or failing) or does not give what names one
// occurrence's component (Inventor's attribute sets given as nothing, or failing; SolidWorks'
// component reference failing):
// that component is named as unread and written nowhere, in particular not to the board's
// origin; every other one is written where the assembly has it; the job ends with errors.
TEST_F(DemoRoundTrip, AComponentWhosePlaceOrNameIsNotGivenIsNamedAndNotWrittenBack) {
  const UnreadCase cases[] = {
      // SolidWorks' reference of the first component after the board's, read twice.
      {0, "Component.GetProperty", 3, PlannedFailure::AutomationError, false},
      {2, "GetComponents", 1, PlannedFailure::Nothing, false},
      {2, "GetComponents", 2, PlannedFailure::AutomationError, false},
      // The board's occurrence comes first.
      {1, "Occurrence.AttributeSets", 2, PlannedFailure::Nothing, false},
      {1, "Occurrence.AttributeSets", 3, PlannedFailure::AutomationError, false},
  };
  for (const UnreadCase& k : cases) {
    const LinkCase& link = kLinkCases[k.link];
    SCOPED_TRACE(std::string(link.name) + " " + k.operation +
                 (k.how == PlannedFailure::Nothing ? " gives nothing" : " fails"));
    ResetMcadState();
    QTemporaryDir root;
    Open(Source::Pcad, root.path());
    std::unique_ptr<LinkRig> rig = NewAssembly(link, root.path());
    QMap<QString, QPointF> was;
    for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
      for (const ComponentPtr& c : *side) {
        was.insert(c->RefDes, QPointF(c->Pad1X, c->Pad1Y));
        rig->Drag(c->RefDes, 0, 1, 0.5);
      }
    Doubles().messages->shown.clear();
    FailurePlan& plan = rig->Failures();
    const QString op = QString::fromLatin1(k.operation);
    plan.FailAt(op, plan.Calls(op) + k.nth, k.how);
    Job(ProcessJob::ModifyECAD);
    plan.Clear();

    const QStringList shown = ShownMessages();
    ASSERT_EQ(shown.size(), 3) << shown.join('|').toStdString();
    const QStringList named = NamedAfter(kUnreadPlacesMessage, shown[0]);
    ASSERT_EQ(named.size(), 1) << shown[0].toStdString();
    EXPECT_EQ(shown[1], "В сборке обнаружено смещенных компонентов — " +
                            QString::number(was.size() - 1) +
                            "\r\n\r\nВнести изменения в board.pcb?");
    EXPECT_TRUE(EndedWithErrors(shown[2])) << shown[2].toStdString();
    // The design read again: one component where it was, every other one moved by the drag.
    QStringList stayed;
    for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
      for (const ComponentPtr& c : *side) {
        const QPointF at(c->Pad1X, c->Pad1Y), before = was.value(c->RefDes);
        if ((at - before).manhattanLength() < 1e-4) {
          stayed << c->RefDes;
        } else {
          EXPECT_NEAR(at.x(), before.x() + 1, 1e-4) << c->RefDes.toStdString();
          EXPECT_NEAR(at.y(), before.y() + 0.5, 1e-4) << c->RefDes.toStdString();
        }
      }
    ASSERT_EQ(stayed.size(), 1) << stayed.join(' ').toStdString();
    // CATIA's instance is named by its designator; an occurrence or component whose designator
    // was not given, by its name in the assembly.
    if (k.link == 2) {
      EXPECT_EQ(named, stayed);
    }
    rig->End();
  }
}

}  // namespace
