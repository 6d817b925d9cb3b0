// Attributes, moves and rotations written into the loaded Expedition document.

#include <gtest/gtest.h>

#include <QPointF>

#include "ecad/live/ep_fixture.h"
#include "platform/cad_standin/failure_plan.h"
#include "platform/platform.h"
#include "shell/messages.h"

namespace {

const char* kDesign = R"EP(design
board-outline width=0.1 points="100 100 0; 200 100 0; 200 200 0; 100 200 0; 100 100 0"
component refdes=R1 part=P cell=R id=1 side=1 x=120 y=120 rotation=0
  placement height=1 under=0 rect="119 119 121 121"
  pin name=2 x=121 y=120 net=N
    pad layer=1 rotation=0 circle="121 120 0.4"
  pin name=1 x=119 y=120 net=N
    pad layer=1 rotation=0 circle="119 120 0.4"
component refdes=R2 part=P cell=R id=2 side=1 x=140 y=120 rotation=0
  placement height=1 under=0 rect="139 119 141 121"
  pin name=1 x=139 y=120 net=N
    pad layer=1 rotation=0 circle="139 120 0.4"
component refdes=U1 part=P cell=U id=3 side=512 x=160 y=150 rotation=1
  placement height=2 under=0 rect="155 145 165 155"
  pin name=1 x=157 y=150 net=N
    pad layer=1 rotation=0 circle="157 150 0.4"
component refdes=TP1 part=P cell=TP id=4 side=1 x=180 y=180 rotation=0
  pin name=1 x=180 y=180 net=N
    pad layer=1 rotation=0 circle="180 180 0.4"
)EP";

QString Property(EpFixture& f, const QString& refDes, const QString& name) {
  for (const EpItemPtr& p : f.ep.ComponentItem(0, refDes)->Children("property"))
    if (p->Value("name") == name) return p->Value("value");
  return "<none>";
}

}  // namespace

TEST(ExpeditionAttributes, EachNameGoesToItsPropertyOrToThePlacementHeights) {
  struct Case {
    QString name, value;
    int count;
    QString stored;  // the property's text afterwards; empty: not a property
  } cases[] = {
      {"ComponentHeight", "2.5/4", 2, ""},       {"ComponentHeightTotal", "4", 2, "4"},
      {"ComponentColor", "255", 2, "255"},       {"ComponentOffset", "2.5", 2, "2.5 (mm)"},
      {"ComponentMass", "1,5", 2, "1,5"},        {"ComponentModelName", "RES 0805", 2, "RES 0805"},
      {"ComponentModelID", "{42}", 2, "{42}"},   {"ComponentArea", "12", 0, "<none>"},
      {"НАИМЕНОВАНИЕ", "Резистор", 0, "<none>"},
  };
  for (const Case& c : cases) {
    EpFixture f;
    f.Open(kDesign);
    f.Read();
    QString value = c.value;
    EXPECT_EQ(f.link.ep.CompAttrSet(c.name, value, {"R1", "U1"}), c.count) << qPrintable(c.name);
    EXPECT_TRUE(f.link.DesignModified) << qPrintable(c.name);  // also for the names not written
    EXPECT_TRUE(ShownMessages().isEmpty()) << qPrintable(c.name);
    if (c.name == u"ComponentOffset") {
      EXPECT_EQ(value, "2.5 (mm)");
    }
    if (!c.stored.isEmpty()) {
      EXPECT_EQ(Property(f, "R1", c.name), c.stored) << qPrintable(c.name);
      EXPECT_EQ(Property(f, "U1", c.name), c.stored) << qPrintable(c.name);
      EXPECT_EQ(Property(f, "R2", c.name), "<none>") << qPrintable(c.name);
    }
    EXPECT_EQ(f.ep.Document(0).saved, c.count == 0) << qPrintable(c.name);
  }
  EpFixture f;
  f.Open(kDesign);
  f.Read();
  QString h = "2.5/4";
  f.link.ep.CompAttrSet("ComponentHeight", h, {"R1"});
  const EpItemPtr placement = f.ep.ComponentItem(0, "R1")->Children("placement")[0];
  EXPECT_EQ(placement->Number("height"), 2.5);
  EXPECT_EQ(placement->Number("under"), 1.5);
}

// The designators the document lacks (and, for the height, components without placement
// outline) are named in one message; the others are written and the design is marked modified.
TEST(ExpeditionAttributes, MissingComponentsArePassedOverAndNamedOnce) {
  EpFixture f;
  f.Open(kDesign);
  f.Read();
  QString value = "3";
  EXPECT_EQ(f.link.ep.CompAttrSet("ComponentHeight", value, {"R1", "R9", "TP1", "R2"}), 2);
  EXPECT_TRUE(f.link.DesignModified);
  ASSERT_EQ(ShownMessages().size(), 1);
  EXPECT_TRUE(ShownMessages()[0].startsWith("CompAttrSet:\r\r"));
  EXPECT_TRUE(ShownMessages()[0].endsWith("R9, TP1"));
  EXPECT_EQ(f.ep.ComponentItem(0, "R2")->Children("placement")[0]->Number("height"), 3);
  // The components not written are kept for the caller, which keeps their old values; so is one
  // whose value did not take (it reads back as it was).
  EXPECT_EQ(f.link.NotWritten, (QStringList{"R9", "TP1"}));
  QString first = "1";
  EXPECT_EQ(f.link.ep.CompAttrSet("ComponentMass", first, {"R1", "R2", "U1"}), 3);
  FailurePlan plan;
  plan.FailAt("Component.PutProperty", 2, PlannedFailure::Nothing);
  f.ep.State().planned = [&plan](const QString& request) { return plan.Fails(request); };
  QString mass = "2";
  EXPECT_EQ(f.link.ep.CompAttrSet("ComponentMass", mass, {"R1", "R2", "U1"}), 2);
  EXPECT_EQ(f.link.NotWritten, QStringList{"R2"});
  EXPECT_EQ(Property(f, "R2", "ComponentMass"), "1");
  // One whose check gives nothing took the value as far as the program can tell: it counts, and
  // the user learns its value could not be checked.
  Doubles().messages->shown.clear();
  FailurePlan check;
  check.FailAt("Component.FindProperty", 3, PlannedFailure::Nothing);
  f.ep.State().planned = [&check](const QString& request) { return check.Fails(request); };
  QString third = "3";
  EXPECT_EQ(f.link.ep.CompAttrSet("ComponentMass", third, {"R1", "R2", "U1"}), 3);
  EXPECT_TRUE(f.link.NotWritten.isEmpty());
  EXPECT_EQ(Property(f, "U1", "ComponentMass"), "3");
  EXPECT_EQ(ShownMessages(),
            QStringList{"CompAttrSet:\r\rЗаписанное значение \"3\" атрибута ComponentMass не "
                        "удалось проверить у компонентов - U1"});
  f.ep.State().planned = nullptr;

  EpFixture g;
  g.Open(kDesign);
  g.Read();
  QString color = "1";
  EXPECT_EQ(g.link.ep.CompAttrSet("ComponentColor", color, {"X1"}), 0);
  EXPECT_FALSE(g.link.DesignModified);  // nothing was written
  // No document loaded: nothing, no message.
  LiveDesigns fresh;
  EXPECT_EQ(fresh.CompAttrSet("ComponentColor", "1", {"R1"}), 0);
}

namespace {

struct MoveRun {
  RecordingProgressBar bar;
  RecordingStatusLabel label1, label2;
  int Run(EpFixture& f, int count) {
    return f.link.ep.ModifyEPCB(f.board, count, &bar, &label1, &label2);
  }
};

void Displace(const ComponentPtr& c, double dx, double dy, double da) {
  c->MoveX = dx, c->MoveY = dy, c->Rotate = da;
  c->ModelDisplacement = true;
}

}  // namespace

// The displacement and the turn are pad 1's, as the MCAD program moved and turned the component
// about it: pad 1 lands where it was sent, however far it lies from the component's own point.
TEST(ExpeditionMoves, DisplacedComponentsPutPadOneAtTheRoundedOffsetAndTurnToTheTarget) {
  EpFixture f;
  f.Open(kDesign);
  f.Read();
  Displace(f.Comp("R1"), 1.23456, -0.5, 0.1);
  Displace(f.Comp("U1"), 2, 3, -0.25);
  MoveRun run;
  EXPECT_EQ(run.Run(f, 2), 2);
  const auto pad1 = [&](const QString& refDes) {
    for (const EpItemPtr& pin : f.ep.ComponentItem(0, refDes)->Children("pin"))
      if (pin->Value("name") == "1") return QPointF(pin->Number("x"), pin->Number("y"));
    return QPointF(-1, -1);
  };
  EXPECT_NEAR(pad1("R1").x(), 119 + 1.235, 1e-9);
  EXPECT_NEAR(pad1("R1").y(), 119.5, 1e-9);
  EXPECT_EQ(f.ep.ComponentItem(0, "R1")->Number("rotation"), 0.1);
  EXPECT_NEAR(pad1("U1").x(), 159, 1e-9);  // bottom: moved in the board frame
  EXPECT_NEAR(pad1("U1").y(), 153, 1e-9);
  EXPECT_EQ(f.ep.ComponentItem(0, "U1")->Number("rotation"), 1 - 0.25);
  EXPECT_FALSE(f.Comp("R1")->ModelDisplacement);
  EXPECT_FALSE(f.Comp("U1")->ModelDisplacement);
  EXPECT_EQ(run.bar.maximum, 2);
  EXPECT_EQ(run.bar.value, 2);
  EXPECT_EQ(run.label1.history,
            (QList<QString>{"Перемещение/поворот компонента  со слоя Top...",
                            "Перемещение/поворот компонента  со слоя Bottom..."}));
  EXPECT_TRUE(run.label2.history.contains("R1"));
  EXPECT_TRUE(run.label2.history.contains("Поиск компонентов..."));  // R2 and TP1 stay
  EXPECT_TRUE(f.Journaled("Component.SetRotation(1,0.1)"));
  EXPECT_FALSE(f.ep.Document(0).saved);
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST(ExpeditionMoves, RefusalsMissingComponentsStopAndTheBarCap) {
  {  // A refused move keeps the record displaced and says so.
    EpFixture f;
    f.Open(kDesign);
    f.Read();
    f.ep.State().refuseMove.insert("R1");
    Displace(f.Comp("R1"), 1, 0, 0.2);
    MoveRun run;
    EXPECT_EQ(run.Run(f, 1), 1);
    EXPECT_EQ(ShownMessages(), QStringList{"Компонент R1 не переразмещен"});
    EXPECT_TRUE(f.Comp("R1")->ModelDisplacement);
    EXPECT_EQ(f.ep.ComponentItem(0, "R1")->Number("rotation"), 0.2);  // the turn still went
  }
  for (const int answer : {MsgAnswer::Yes, MsgAnswer::No}) {
    EpFixture f;
    f.Open(kDesign);
    f.Read();
    f.Comp("R1")->RefDes = "R77";  // not in the document
    Displace(f.Comp("R77"), 1, 0, 0);
    Displace(f.Comp("R2"), 1, 0, 0);
    Doubles().messages->answers.push_back(answer);
    MoveRun run;
    const int handled = run.Run(f, 1);
    EXPECT_EQ(ShownMessages().value(0), "Компонент R77 не найден. Продолжаем?");
    // Yes: the walk goes on to R2; No: it ends at the next poll.
    EXPECT_EQ(f.ep.ComponentItem(0, "R2")->Number("x"), answer == MsgAnswer::Yes ? 141 : 140);
    EXPECT_EQ(handled, answer == MsgAnswer::Yes ? 2 : 1);
    EXPECT_LE(run.bar.value, run.bar.maximum);  // the bar never passes the count given
    EXPECT_EQ(App().bStopProcess, answer == MsgAnswer::No);
  }
  {  // Stop set before the walk: nothing moves.
    EpFixture f;
    f.Open(kDesign);
    f.Read();
    Displace(f.Comp("R1"), 1, 0, 0);
    App().bStopProcess = true;
    MoveRun run;
    EXPECT_EQ(run.Run(f, 1), 0);
    EXPECT_EQ(f.ep.ComponentItem(0, "R1")->Number("x"), 120);
  }
  {  // No Expedition running: its message, nothing handled.
    EpFixture f;
    f.Open(kDesign);
    f.Read();
    f.ep.Quit();
    MoveRun run;
    EXPECT_EQ(run.Run(f, 1), 0);
    EXPECT_EQ(ShownMessages(), QStringList{"Нет доступа к Expedition PCB"});
  }
}

// A request that gives nothing, without an error, at the nth of its calls in the write-back: the
// first read of pad 1 and of the pin names finds where pad 1 stands, the second where the turn
// left it, the third whether it arrived.
TEST(ExpeditionMoves, AMoveThatDidNotHappenIsSaidAndAReadThatGaveNothingMovesNothing) {
  struct Case {
    const char* request;
    int nth;
    bool moved;   // the move was made (by reads that gave something)
    bool turned;  // the turn was made
  };
  const Case cases[] = {
      {"Component.Pins", 1, false, false},
      {"Pin.Name", 1, false, false},
      {"Pin.Name", 2, false, false},
      {"Pin.X", 1, false, false},
      {"Pin.Y", 1, false, false},
      {"Component.Pins", 2, false, true},
      {"Pin.X", 2, false, true},
      {"Pin.Y", 2, false, true},
      {"Pin.X", 3, true, true},
      {"Component.Rotation", 1, true, true},
      {"Component.Move", 1, false, true},
      {"Component.SetRotation", 1, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.request) + " " + std::to_string(k.nth));
    EpFixture f;
    f.Open(kDesign);
    f.Read();
    const auto pad1 = [&] {
      for (const EpItemPtr& pin : f.ep.ComponentItem(0, "R1")->Children("pin"))
        if (pin->Value("name") == "1") return QPointF(pin->Number("x"), pin->Number("y"));
      return QPointF(-1, -1);
    };
    Displace(f.Comp("R1"), 1.5, -0.5, 0.3);
    FailurePlan plan;
    plan.FailAt(QString::fromLatin1(k.request), k.nth, PlannedFailure::Nothing);
    f.ep.State().planned = [&plan](const QString& request) { return plan.Fails(request); };
    f.ep.State().journal.clear();
    App().bStepFailed = false;
    MoveRun run;
    {
      const StepFailureWatch watch(&App());
      EXPECT_EQ(run.Run(f, 1), 1);
    }
    f.ep.State().planned = nullptr;
    EXPECT_EQ(ShownMessages(), QStringList{"Компонент R1 не переразмещен"});
    EXPECT_TRUE(App().bStepFailed);
    EXPECT_TRUE(f.Comp("R1")->ModelDisplacement);
    // Pad 1 at (119, 120) is sent to (120.5, 119.5); nothing moves it by a read of nothing.
    if (k.moved) {
      EXPECT_NEAR(pad1().x(), 120.5, 1e-9);
      EXPECT_NEAR(pad1().y(), 119.5, 1e-9);
    } else {
      bool moveAsked = false;
      for (const QString& line : f.ep.State().journal)
        if (line.startsWith("Component.Move(")) moveAsked = true;
      EXPECT_EQ(moveAsked, std::string(k.request) == "Component.Move");
    }
    EXPECT_EQ(f.ep.ComponentItem(0, "R1")->Number("rotation"), k.turned ? 0.3 : 0);
  }
}

TEST(ExpeditionRoundTrip, HeightsOffsetAndADisplacementWrittenSavedAndReloadedComeBack) {
  EpFixture f;
  const QString path = f.Open(kDesign);
  f.Read();
  EXPECT_EQ(f.link.CompAttrSet("ComponentHeight", "2.5/4", {"R1"}), 1);
  EXPECT_EQ(f.link.CompAttrSet(Settings().AttributeNameOffset, "0.7", {"R1"}), 1);
  Displace(f.Comp("U1"), 1.5, -2, 0.5);
  MoveRun run;
  EXPECT_EQ(run.Run(f, 1), 1);
  EXPECT_TRUE(f.link.EpFileIsSaved());

  // Another Expedition opens the saved file; the program reads it again.
  Doubles() = InstallPlatformDoubles();
  EpFixture again;
  again.ep.OpenDocument(path);
  again.Read();
  const ComponentPtr r1 = again.Comp("R1");
  ASSERT_TRUE(r1);
  EXPECT_EQ(r1->Height(), 2.5);
  EXPECT_EQ(r1->HeightTotal, 4);
  EXPECT_EQ(r1->Offset, 0.7);
  const ComponentPtr u1 = again.Comp("U1");
  ASSERT_TRUE(u1);
  EXPECT_EQ(u1->RotationAng, 1.5);
  EXPECT_NEAR(u1->Pad1X - f.Comp("U1")->Pad1X, 1.5, 1e-6);
  EXPECT_NEAR(u1->Pad1Y - f.Comp("U1")->Pad1Y, -2, 1e-6);
}
