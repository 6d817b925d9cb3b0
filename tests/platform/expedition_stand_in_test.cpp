#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <numbers>

#include "common/test_support.h"
#include "platform/automation_error.h"
#include "platform/expedition.h"
#include "platform/window_table.h"

namespace {

const char* kDesign = R"EP(design units=mil layers=4
board-outline width=0.2 points="0 0 0; 100 0 0; 100 50 0; 0 50 0; 0 0 0"
cutout kind=0 circle="50 25 5"
component refdes=U1 part="74 HC00" cell=SO14 id=17 side=512 x=10 y=20 rotation=0
  text kind=1 x=10 y=22 string=U1 font=Tahoma size=1.27 angle=0
  placement height=2 under=0.5 rect="8 18 12 22"
  pin name=1 x=9 y=20 net=N1
    pad layer=4 rotation=0 circle="9 20 0.4"
    hole diameter=0.8
    pad layer=1 rotation=0 circle="9 20 0.4"
  property name=Value value="10 k"
)EP";

struct Server {
  QTemporaryDir dir;
  StandInExpedition ep;
  QString path;
  explicit Server(const char* text = kDesign) {
    path = dir.filePath("board.pcb");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    f.close();
    ep.Run();
    ep.OpenDocument(path);
  }
  std::shared_ptr<EpDocument> Doc() { return ep.Attach(kExpeditionProgId)->ActiveDocument(); }
};

}  // namespace

TEST(ExpeditionStandIn, DesignFileReadsBackAsWrittenAndSavingWritesIt) {
  Server s;
  const EpItemPtr root = ParseEpDesign(QString::fromUtf8(kDesign));
  EXPECT_EQ(EpDesignText(*ParseEpDesign(EpDesignText(*root))), EpDesignText(*root));
  auto doc = s.Doc();
  EXPECT_TRUE(doc->Saved());
  auto u1 = doc->FindComponent("U1");
  ASSERT_TRUE(u1);
  EXPECT_EQ(u1->PartNumber(), "74 HC00");
  EXPECT_EQ(u1->Identifier(), QVariant(17));
  u1->PutProperty("ComponentColor", "255");
  EXPECT_FALSE(doc->Saved());
  doc->Save();
  EXPECT_TRUE(doc->Saved());
  EXPECT_EQ(s.ep.Document(0).saves, 1);
  // The saved file holds the write; a fresh server reads it back.
  StandInExpedition again;
  again.Run();
  again.OpenDocument(s.path);
  auto color = again.Attach(kExpeditionProgId)
                   ->ActiveDocument()
                   ->FindComponent("U1")
                   ->FindProperty("ComponentColor");
  ASSERT_TRUE(color);
  EXPECT_EQ(color->Value(), "255");
  // A refused save leaves the document unsaved and the file as it was.
  s.ep.State().refuseSave = true;
  u1->PutProperty("ComponentColor", "0");
  doc->Save();
  EXPECT_FALSE(doc->Saved());
  EXPECT_EQ(s.ep.Document(0).saves, 1);
}

TEST(ExpeditionStandIn, RequestsTakeOnlyTheLinksArgumentValuesAndAreJournaled) {
  Server s;
  auto doc = s.Doc();
  auto u1 = doc->FindComponent("U1");
  struct Case {
    const char* what;
    std::function<void()> call;
  } refused[] = {
      {"components first argument", [&] { doc->Components(1, true, 4, "*"); }},
      {"components unit", [&] { doc->Components(0, true, 3, "*"); }},
      {"traces layer 5 of 4", [&] { doc->Traces(0, 5); }},
      {"areas kind", [&] { doc->ConductiveAreas(0, 1); }},
      {"silkscreen side 2", [&] { doc->SilkscreenOutlines(2, 0, 2, 0); }},
      {"unit code 2", [&] { u1->X(2); }},
      {"angle code 0", [&] { u1->Rotation(0); }},
      {"outline kind 3", [&] { u1->Outlines(3, 0, 0); }},
      {"pads arguments", [&] { u1->Pins("*").Item(1)->Pads(1, 0); }},
      {"item 0 of a 1-based collection", [&] { u1->Pins("*").Item(0); }},
      {"item past the end", [&] { u1->Pins("*").Item(2); }},
  };
  for (const Case& c : refused) EXPECT_THROW(c.call(), ExpeditionError) << c.what;
  EXPECT_EQ(doc->FindComponent("U99"), nullptr);
  // Lengths in mm (code 4) or the design's unit (code 0, mil here).
  EXPECT_DOUBLE_EQ(u1->Texts(true, 0, 0).Item(1)->Format()->Size(0), 50);
  EXPECT_DOUBLE_EQ(u1->Texts(true, 0, 0).Item(1)->Format()->Size(4), 1.27);
  EXPECT_TRUE(s.ep.State().journal.contains("Document.Components(1,True,4,*)"));
  EXPECT_TRUE(s.ep.State().journal.contains("Document.FindComponent(U99)"));
  EXPECT_TRUE(s.ep.State().journal.contains("TextFormat.Size(0)"));
  // Pads come in layer order; a hole lies at its pin.
  auto pin = u1->Pins("*").Item(1);
  auto pads = pin->Pads(0, 0);
  EXPECT_EQ(pads.Item(1)->Layer(), 1);
  EXPECT_EQ(pads.Item(2)->Layer(), 4);
  EXPECT_DOUBLE_EQ(pin->Holes().Item(1)->X(4), 9);
  // A server that quit answers nothing.
  s.ep.Quit();
  EXPECT_THROW(u1->RefDes(), ExpeditionError);
  EXPECT_EQ(s.ep.Attach(kExpeditionProgId), nullptr);
}

TEST(ExpeditionStandIn, MovesAndTurnsCarryEverythingOfTheComponentAndCanBeRefused) {
  Server s;
  auto doc = s.Doc();
  auto u1 = doc->FindComponent("U1");
  u1->Move(1.5, -2, 4);
  EXPECT_DOUBLE_EQ(u1->X(4), 11.5);
  EXPECT_DOUBLE_EQ(u1->Y(4), 18);
  auto pin = u1->Pins("1").Item(1);
  EXPECT_DOUBLE_EQ(pin->X(4), 10.5);
  EXPECT_DOUBLE_EQ(pin->Pads(0, 0).Item(1)->Shapes().Item(1)->CircleX(4), 10.5);
  EXPECT_DOUBLE_EQ(u1->PlacementOutlines().Item(1)->Geometry()->RectMinX(4), 9.5);
  // U1 is on the bottom: its rotation is counted from below, so as seen from the top it turns
  // clockwise, its pads' rotations with it.
  u1->SetRotation(1, std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(u1->Rotation(1), std::numbers::pi / 2);
  EXPECT_NEAR(pin->X(4), 11.5, 1e-12);  // pin 1 was 1 left of the centre, now 1 above
  EXPECT_NEAR(pin->Y(4), 19, 1e-12);
  EXPECT_DOUBLE_EQ(pin->Pads(0, 0).Item(1)->Rotation(1), std::numbers::pi / 2);
  EXPECT_NEAR(u1->PlacementOutlines().Item(1)->Geometry()->RectMinX(4), 9.5, 1e-12);
  EXPECT_NEAR(u1->PlacementOutlines().Item(1)->Geometry()->RectMaxY(4), 20, 1e-12);
  // A turn other than a right angle keeps the rectangle as its points.
  u1->SetRotation(1, std::numbers::pi / 2 + 0.3);
  EXPECT_FALSE(u1->PlacementOutlines().Item(1)->Geometry()->IsRectangle());
  EXPECT_EQ(u1->PlacementOutlines().Item(1)->Geometry()->PointsArray(4).size(), 5);

  s.ep.State().refuseMove.insert("U1");
  s.ep.State().refuseRotate.insert("U1");
  const double x = u1->X(4), a = u1->Rotation(1);
  EXPECT_THROW(u1->Move(1, 1, 4), ExpeditionError);
  EXPECT_THROW(u1->SetRotation(1, 0), ExpeditionError);
  EXPECT_EQ(u1->X(4), x);
  EXPECT_EQ(u1->Rotation(1), a);
}

TEST(ExpeditionStandIn, OutlineExtentsFollowArcsAndTheWindowIsPublished) {
  Server s(R"EP(design
board-outline points="0 0 0; 10 0 0; 10 10 -10; 0 10 0; 0 0 0"
)EP");
  auto ext = s.Doc()->BoardOutline()->Extents();
  // The arc from (10, 0) counter-clockwise about (10, 10) to (0, 10) takes the long way round,
  // through (20, 10) and (10, 20).
  EXPECT_NEAR(ext->MinX(4), 0, 1e-12);
  EXPECT_NEAR(ext->MinY(4), 0, 1e-12);
  EXPECT_NEAR(ext->MaxX(4), 20, 1e-12);
  EXPECT_NEAR(ext->MaxY(4), 20, 1e-12);
  PublishedWindowTable windows;
  const qint32 h = s.ep.PublishWindow(windows);
  EXPECT_EQ(windows.WindowText(h), "Expedition PCB - board.pcb");
  EXPECT_THROW(ParseEpDesign("component refdes=R1\n"), ExpeditionError);
  EXPECT_THROW(ParseEpDesign("design\n      pin name=1\n"), ExpeditionError);
  EXPECT_THROW(ParseEpDesign("design\n  text string=\"open\n"), ExpeditionError);
}

namespace {

QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// A design a person edited in Notepad reads as meant, and a save writes the design in the file's
// own way: its encoding, byte-order mark, line ends, comments and blank lines stay.
TEST(ExpeditionStandIn, AHandEditedDesignReadsAndItsSaveKeepsWhatTheServerDoesNotOwn) {
  struct Case {
    const char* what;
    QByteArray file;
    QByteArray saved;  // after the colour of U1 was set to 255
  };
  const Case cases[] = {
      {"UTF-8 with a mark, CR LF, tabs at line ends and a Windows path",
       "\xEF\xBB\xBF# Плата, правлено вручную\r\ndesign units=mm layers=2\t\r\n\r\n"
       "component refdes=U1 x=1 y=2\r\n  # свойства\r\n"
       "  property name=Model value=\"C:\\Users\\me\\new\\u1.step\"  \r\n",
       "\xEF\xBB\xBF# Плата, правлено вручную\r\ndesign units=mm layers=2\r\n\r\n"
       "component refdes=U1 x=1 y=2\r\n  # свойства\r\n"
       "  property name=Model value=\"C:\\\\Users\\\\me\\\\new\\\\u1.step\"\r\n"
       "  property name=ComponentColor value=255\r\n"},
      {"Windows-1251",
       "# \xcf\xeb\xe0\xf2\xe0\ndesign units=mm layers=2\ncomponent refdes=U1 x=1 y=2\n"
       "  property name=Title value=\xcf\xeb\xe0\xf2\xe0\n",
       "# \xcf\xeb\xe0\xf2\xe0\ndesign units=mm layers=2\ncomponent refdes=U1 x=1 y=2\n"
       "  property name=Title value=\xcf\xeb\xe0\xf2\xe0\n"
       "  property name=ComponentColor value=255\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Server s(c.file.constData());
    auto u1 = s.Doc()->FindComponent("U1");
    ASSERT_TRUE(u1);
    auto model = u1->FindProperty(QString(c.what).startsWith("UTF") ? "Model" : "Title");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->Value(), QString(c.what).startsWith("UTF")
                                  ? QStringLiteral("C:\\Users\\me\\new\\u1.step")
                                  : QStringLiteral("Плата"));
    u1->PutProperty("ComponentColor", "255");
    s.Doc()->Save();
    EXPECT_EQ(FileBytes(s.path), c.saved);
  }
}

// A value the writer escapes reads back as it was, also where its escaped form begins as a
// Windows path a person writes with single backslashes ("C:\...", "\\server\..."): no such path
// holds a double quote, so "C:\"" and "\\name\"" are the writer's escapes.
TEST(ExpeditionStandIn, ValuesThatBeginLikeAWindowsPathReadBackAsWritten) {
  for (const QString& value : {QStringLiteral("\\7\""), QStringLiteral("C:\"x"),
                               QStringLiteral("\\srv\"a b"), QStringLiteral("C:\"new\"")}) {
    EpItem design;
    design.type = QStringLiteral("design");
    design.Set(QStringLiteral("e"), value);
    const EpItemPtr back = ParseEpDesign(EpDesignText(design));
    EXPECT_EQ(back->Value(QStringLiteral("e")), value) << EpDesignText(design).toStdString();
  }
  // What a person writes still reads as the path it is.
  EXPECT_EQ(ParseEpDesign("design e=\"C:\\new\\r1.step\"\n")->Value("e"), "C:\\new\\r1.step");
  EXPECT_EQ(ParseEpDesign("design e=\"\\\\srv\\new\"\n")->Value("e"), "\\\\srv\\new");
}

// The first save of the shipped demo design keeps its first-line comment.
TEST(ExpeditionStandIn, TheDemoDesignKeepsItsCommentsWhenSaved) {
  QFile demo(QStringLiteral(VELMORA_EXAMPLES) + "/demo_board_expedition.pcb");
  ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
  const QByteArray before = demo.readAll();
  ASSERT_TRUE(before.startsWith("# Velmora demo design"));
  Server s(before.constData());
  s.Doc()->Components(0, true, 4, "*").Item(1)->PutProperty("ComponentColor", "255");
  s.Doc()->Save();
  const QByteArray after = FileBytes(s.path);
  EXPECT_EQ(after.count('#'), before.count('#'));
  EXPECT_TRUE(after.startsWith(before.left(before.indexOf('\n') + 1)));
}

// The server answers from the design as the file has it and keeps it so: a save writes what was
// read, and what changed. Pads come in layer order and a hole without a position of its own lies
// at its pin or mounting item, whatever the file lists and wherever the pin moves.
TEST(ExpeditionStandIn, ADesignIsSavedAsItWasRead) {
  const QByteArray file =
      QByteArray(kDesign) + "mounting-hole kind=8 x=5 y=5\n  hole diameter=0.5\n";
  Server s(file.constData());
  s.Doc()->Save();
  EXPECT_EQ(FileBytes(s.path).toStdString(), file.toStdString());
  auto u1 = s.Doc()->FindComponent("U1");
  auto pin = u1->Pins("1").Item(1);
  const auto pads = pin->Pads(0, 0);
  ASSERT_EQ(pads.Count(), 2);
  EXPECT_EQ(pads.Item(1)->Layer(), 1);
  EXPECT_EQ(pads.Item(2)->Layer(), 4);
  u1->Move(1.5, -2, 4);
  EXPECT_DOUBLE_EQ(pin->Holes().Item(1)->X(4), 10.5);
  EXPECT_DOUBLE_EQ(pin->Holes().Item(1)->Y(4), 18);
  s.Doc()->Save();
  const QByteArray moved = FileBytes(s.path);
  EXPECT_TRUE(moved.contains("\n    hole diameter=0.8\n")) << moved.toStdString();
  EXPECT_TRUE(moved.endsWith("\nmounting-hole kind=8 x=5 y=5\n  hole diameter=0.5\n"))
      << moved.toStdString();
  EXPECT_DOUBLE_EQ(s.Doc()->MountingHoles(0).Item(1)->Holes().Item(1)->X(4), 5);
}

// A design file that cannot be read is refused naming the file and the line: its session line
// opens nothing and says why. Numbers are finite and within reach before anything converts them;
// an item the server does not know or would never ask for where it stands, a hole of negative
// diameter and a designator used twice are refused as Expedition refuses a damaged design.
TEST(ExpeditionStandIn, AnUnreadableDesignIsRefusedNamingTheFileAndTheLine) {
  struct Case {
    const char* what;
    QByteArray line;  // the lines after the design line
    const char* why;
  };
  const Case cases[] = {
      {"an unclosed quote", "text string=\"open", "line 2: unclosed quote"},
      {"NaN", "component refdes=U1 x=nan y=0", "line 2: x is not a number"},
      {"a length beyond reach", "component refdes=U1 x=1e300 y=0", "line 2: x is out of range"},
      {"an infinite point", "board-outline points=\"0 0 0; inf 0 0\"",
       "line 2: geometry is out of range"},
      {"a side that is no whole number", "component refdes=U1 side=1e10",
       "line 2: side is not a whole number"},
      {"a side neither top nor bottom",
       "component refdes=U1 side=1 x=0 y=0\ncomponent "
       "refdes=U2 side=3 x=0 y=0",
       "line 3: side 3 is neither top (1) nor bottom (512)"},
      {"a side of none", "component refdes=U1 side=0 x=0 y=0",
       "line 2: side 0 is neither top (1) nor bottom (512)"},
      {"a component without designator", "component part=P side=1 x=0 y=0",
       "line 2: component without refdes"},
      {"a component with an empty designator", "component refdes=\"\" side=512 x=0 y=0",
       "line 2: component without refdes"},
      {"an unknown record", "via x=0 y=0\n  hole diameter=0.3\n  drill diameter=0.3",
       "line 4: no such record: drill"},
      {"a pad of the design", "pad layer=1 rotation=0 circle=\"1 1 0.4\"",
       "line 2: pad outside a pin or via"},
      {"a hole of a component", "component refdes=U1 x=0 y=0\n  hole diameter=0.3",
       "line 3: hole outside a pin or via"},
      {"a pin of the design", "pin name=1 x=0 y=0", "line 2: pin is no item of design"},
      {"a negative hole", "mounting-hole kind=8 x=5 y=5\n  hole diameter=-3.2",
       "line 3: diameter is negative"},
      {"a designator used twice",
       "component refdes=U1 x=0 y=0\ncomponent refdes=U2 x=5 y=0\ncomponent refdes=U1 x=9 y=0",
       "line 4: designator U1 is used twice"},
      // A list cut short: inside its quotes, or after an arc's centre, whose end point is lost.
      {"a file cut short inside a list of points",
       "board-outline width=0.1 points=\"0 0 0; 10 0 0; 10 1", "line 2: unclosed quote"},
      {"a list ending on an arc's centre",
       "component refdes=U1 x=0 y=0\n  silkscreen side=1 points=\"0 0 0; 5 5 -5\"",
       "line 3: points end on the centre of an arc without its end point"},
      {"a list of the centre alone", "board-outline points=\"5 5 2\"",
       "line 2: points end on the centre of an arc without its end point"},
  };
  QTemporaryDir dir;
  const QString path = dir.filePath("board.pcb");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Doubles().messages->shown.clear();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("design units=mm layers=2\n" + c.line + "\n");
    f.close();
    StartExpeditionStandin({path});
    EXPECT_TRUE(Doubles().expedition->State().documents.isEmpty());
    EXPECT_EQ(ShownMessages(), QStringList{"Unable to open " + path + ", " + c.why});
  }
}

// A damaged design with a field of a megabyte: the refusal quotes its beginning only.
TEST(ExpeditionStandIn, ARefusalQuotesALineWorthOfAHugeField) {
  QTemporaryDir dir;
  const QString path = dir.filePath("board.pcb");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("design units=mm layers=2\nboard-outline points=\"0 0 0; " + QByteArray(1 << 20, 'x') +
          " 0 0\"\n");
  f.close();
  StartExpeditionStandin({path});
  EXPECT_EQ(ShownMessages(),
            QStringList{"Unable to open " + path +
                        ", line 2: points: not a number: " + QString(79, 'x') + QChar(0x2026)});
}

TEST(ExpeditionStandIn, ADesignClosedInExpeditionTakesNoMoreRequests) {
  for (const bool quit : {false, true}) {
    Server s;
    auto doc = s.Doc();
    auto u1 = doc->FindComponent("U1");
    if (quit) {
      s.ep.Quit();
      s.ep.Run();  // started again: what the program held of the old design is gone
    } else {
      s.ep.CloseDocument(0);
    }
    EXPECT_EQ(s.ep.Attach(kExpeditionProgId)->ActiveDocument(), nullptr) << quit;
    EXPECT_THROW(u1->Move(1, 1, 4), ExpeditionError) << quit;
    EXPECT_THROW(doc->FindComponent("U1"), ExpeditionError) << quit;
    EXPECT_THROW(doc->Save(), ExpeditionError) << quit;
    EXPECT_THROW(doc->BoardOutline(), ExpeditionError) << quit;
    EXPECT_EQ(s.ep.State().documents.size(), 0);
    EXPECT_EQ(s.ep.State().journal.filter("Move").size(), 0) << quit;
  }
}

// A planned failure: the request answers nothing (none, an empty collection or text, a write not
// done), or is refused naming itself; the requests after it are answered again.
TEST(ExpeditionStandIn, APlannedRequestAnswersNothingOrIsRefusedByName) {
  Server s;
  auto doc = s.Doc();
  QStringList asked;
  bool refuse = false;
  s.ep.State().planned = [&](const QString& request) {
    asked << request;
    if (refuse && request == u"Document.Vias") throw AutomationError();
    return !refuse && (request == u"Document.BoardOutline" || request == u"Document.Cutouts" ||
                       request == u"Document.Name" || request == u"Component.PutProperty");
  };
  EXPECT_EQ(doc->BoardOutline(), nullptr);
  EXPECT_EQ(doc->Cutouts(0).Count(), 0);
  EXPECT_EQ(doc->Name(), "");
  auto u1 = doc->FindComponent("U1");
  ASSERT_TRUE(u1);
  u1->PutProperty("ComponentColor", "255");
  EXPECT_EQ(u1->FindProperty("ComponentColor"), nullptr);
  EXPECT_TRUE(doc->Saved());
  EXPECT_EQ(asked.mid(0, 4), (QStringList{"Document.BoardOutline", "Document.Cutouts",
                                          "Document.Name", "Document.FindComponent"}));
  refuse = true;
  try {
    doc->Vias(0);
    ADD_FAILURE() << "not refused";
  } catch (const ExpeditionError& e) {
    EXPECT_STREQ(e.what(), "Method 'Vias' of object 'Document' failed");
  }
  EXPECT_EQ(doc->Cutouts(0).Count(), 1);
  EXPECT_TRUE(s.ep.State().journal.contains("Document.Vias(0)"));
}
