// The Inventor link's monolith and its designator and value texts on the stand-in Inventor: the
// Inventor 10 question, the component bodies on their pad planes, the text planes and sketches
// per group and side in parts and assemblies, their heights, names, sizes and colour.

#include "ai_part_fixture.h"
#include "library/model_library.h"
#include "mcad/export_driver.h"
#include "model/board_model.h"
#include "platform/held_files.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/settings.h"

namespace {

class MonolithAI : public PartAI {
 public:
  using cls_AI::AttrsAdd;
  using cls_AI::InsertComponents;
  using cls_AI::oAssemblyDoc;
};

// A w × h mm component of the side, height 1.5 mm, centred at (x, y).
ComponentPtr Body(const QString& refDes, const QString& type, double x, double y, int side = 1,
                  double offset = 0, double w = 4, double h = 2) {
  ComponentPtr c = Comp(refDes, type, offset);
  c->SignSide = side;
  c->X1 = x - w / 2, c->Y1 = y + h / 2, c->X2 = x + w / 2, c->Y2 = y + h / 2;
  c->X3 = x + w / 2, c->Y3 = y - h / 2, c->X4 = x - w / 2, c->Y4 = y - h / 2;
  c->LibrMinX0 = -w / 2, c->LibrMaxX0 = w / 2, c->LibrMinY0 = -h / 2, c->LibrMaxY0 = h / 2;
  c->Xc = c->Pad1X = x;
  c->Yc = c->Pad1Y = y;
  c->SetHeight(1.5);
  c->HeightTotal = 1.5;
  c->Value = QStringLiteral("V") + refDes;
  c->RefDesFontSize = 1;
  return c;
}

bool Near(double a, double b) { return std::abs(a - b) < 1e-9; }

}  // namespace

// Lists of texts shown readably when a comparison fails.
inline void PrintTo(const QStringList& l, std::ostream* os) {
  *os << '"' << l.join("\", \"").toStdString() << '"';
}

namespace {

class AiMonolithTest : public AiPartTest {
 protected:
  void SetUp() override {
    AiPartTest::SetUp();
    ASSERT_TRUE(link.IsAIOpen());
    for (int i = 0; i < kElementCount; ++i) {
      Elements().ElemThickness[1][size_t(i)] = "0.05";
      Elements().ElemThickness[2][size_t(i)] = "0.005";
    }
    Elements().ElemThickness[1][0] = "1.5";
    Elements().ElemThickness[2][0] = "0.15";
    for (int i = 1; i <= 16; ++i) Settings().ElemExtrudePlace[size_t(i)] = "0";
    Settings().ComponentsPlaceOn = "0";
    Library().ComponentsPcbFolder.clear();
    Library().McadSelected = {true, false, false};
    Export().PlateThick = 1.5;
    BoardModel& b = Board();
    b.BoardLAC = Rectangle(60, 40);
    b.CompsTop = {Body("U1", "SOIC-8", 15, 20), Body("R1", "R0805", 35, 20),
                  Body("R2", "R0805", 45, 20)};
    b.CompsBot = {Body("C1", "C0805", 30, 10, -1)};
  }
  void Run(int iAttrAdd, std::initializer_list<int> elements = {0, 15, 16},
           const QString& file = "board.ipt", bool activePart = false) {
    Doubles().dialogs->files = {dir.filePath(file)};
    MonolithArgs a;
    for (int i : elements) a.bElemExtr[size_t(i)] = true;
    a.iAttrAdd = iAttrAdd;
    a.s3DAttrPos = "0";
    a.s3DFontSizeMax = "2";
    a.s3DFontSizeMin = "1";
    a.n3DAttrColor = 0x00FF00;
    a.bActiveMonolit = activePart;
    a.lblStatus1 = &label;
    a.lblStatus2 = &label2;
    link.CreateMonolith(a);
  }
  void Version(int major) {
    app->majorVersion = major;
    ASSERT_TRUE(link.IsAIOpen());
  }
  AiDocument* Saved(const QString& name = "board.ipt") { return app->Holder(dir.filePath(name)); }
  static QStringList PlanesWith(const AiDocument* doc, const QString& part) {
    QStringList names;
    for (const auto& p : doc->planes())
      if (p->name.contains(part)) names << p->name;
    return names;
  }
  static QStringList FeaturesWith(const AiDocument* doc, const QString& part) {
    QStringList names;
    for (const AiExtrusion& e : doc->extrusions)
      if (e.name.contains(part)) names << e.name;
    return names;
  }
  static const AiSketch* SketchIn(const AiDocument* doc, const QString& feature) {
    const AiExtrusion* e = doc->FindExtrusion(feature);
    return e ? doc->FindSketch(e->sketch) : nullptr;
  }
  // The texts of the sketch, in order.
  static QStringList Texts(const AiSketch* s) {
    QStringList out;
    if (s)
      for (const AiSketch::TextBox& b : s->textBoxes) out << b.text;
    return out;
  }

  MonolithAI link;
  RecordingStatusLabel label2;
};

TEST_F(AiMonolithTest, Inventor10AsksBeforeItsTopOnlyTexts) {
  const QString question =
      "В монолите Autodesk Inventor 10 значения атрибутов могут быть нанесены только на "
      "сторону слоя TOP\r\nПродолжить создание модели?";
  struct Case {
    int version;
    int iAttrAdd;
    int answer;  // 0: none scripted
    bool asked;
    bool built;
    bool bottomTexts;
  };
  const Case cases[] = {
      {10, -1, 0, false, true, false},
      {10, 0, MsgAnswer::No, true, false, false},
      {10, 0, MsgAnswer::Yes, true, true, false},
      {24, 0, 0, false, true, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << ", iAttrAdd " << c.iAttrAdd);
    Version(c.version);
    Doubles().messages->shown.clear();
    Doubles().dialogs->fileCalls.clear();
    if (c.answer) Doubles().messages->answers = {c.answer};
    const QString file = QStringLiteral("board%1.ipt").arg(++n);
    Run(c.iAttrAdd, {0, 15, 16}, file);
    const QStringList shown = ShownMessages();
    EXPECT_EQ(shown.contains(question), c.asked) << shown.join(" | ").toStdString();
    EXPECT_EQ(shown.size(), c.asked ? 1 : 0);
    AiDocument* doc = Saved(file);
    EXPECT_EQ(doc != nullptr, c.built);
    // Answered No, not even the save dialog opened.
    if (!c.built) {
      EXPECT_TRUE(Doubles().dialogs->fileCalls.isEmpty());
    }
    if (!doc) continue;
    EXPECT_EQ(FeaturesWith(doc, "компоненты"),
              QStringList({"Top  компоненты 1 SOIC-8", "Top  компоненты 1...2 R0805",
                           "Bottom  компоненты 1 C0805"}));
    EXPECT_EQ(PlanesWith(doc, "Top RefDes").size(), c.iAttrAdd >= 0 ? 2 : 0);
    EXPECT_EQ(PlanesWith(doc, "Bottom RefDes"),
              c.bottomTexts ? QStringList{"Bottom RefDes C0805"} : QStringList());
  }
}

TEST_F(AiMonolithTest, BodiesStandOnThePlaceOnPlaneOfTheirSide) {
  struct Case {
    const char* placeOn;
    const char* plane;
    double z;
    const char* bottomPlane;
    double bottomZ;
  };
  // The components' own part: its Top основание 1.5 mm up, the pads 0.05 mm above. The Bottom
  // components in the board part hang below its Bottom основание, the pads 0.05 mm lower.
  const Case cases[] = {{"1", "Top КПК", 0.155, "Bottom КПК", -0.005},
                        {"0", "Top основание", 0.15, "Bottom основание", 0}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placeOn);
    Settings().ComponentsPlaceOn = c.placeOn;
    Settings().ElemExtrudePlace[15] = "1";
    const QString file = QStringLiteral("place%1.ipt").arg(++n);
    Run(-1, {0, 15, 16}, file);
    AiDocument* board = Saved(file);
    ASSERT_TRUE(board);
    AiDocument* own = nullptr;
    for (AiDocument* d : app->OpenDocuments())
      if (d != board && !FeaturesWith(d, "Top  компоненты").isEmpty()) own = d;
    ASSERT_TRUE(own);
    EXPECT_TRUE(FeaturesWith(board, "Top  компоненты").isEmpty());
    const AiSketch* top = SketchIn(own, FeaturesWith(own, "Top  компоненты").value(0));
    ASSERT_TRUE(top);
    EXPECT_EQ(top->plane, c.plane);
    EXPECT_TRUE(Near(top->Z(), c.z)) << top->Z();
    EXPECT_TRUE(own->FindPlane("Top КПК"));
    const QStringList bottomBodies = FeaturesWith(board, "Bottom  компоненты");
    ASSERT_EQ(bottomBodies.size(), 1);
    const AiSketch* bottom = SketchIn(board, bottomBodies[0]);
    ASSERT_TRUE(bottom);
    EXPECT_EQ(bottom->plane, c.bottomPlane);
    EXPECT_TRUE(Near(bottom->Z(), c.bottomZ)) << bottom->Z();
    // Grown down to its height, 1.5 mm below the board.
    const AiWorkPlane* to = board->FindPlane(board->FindExtrusion(bottomBodies[0])->toPlane);
    ASSERT_TRUE(to);
    EXPECT_TRUE(Near(to->Z(), -0.15)) << to->Z();
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join(" | ").toStdString();
  }
}

TEST_F(AiMonolithTest, TheActivePartArgumentGrowsIntoThePartOpenInInventor) {
  auto* active = static_cast<AiDocument*>(app->Add(AiValue::kPartDocument, QString(), true));
  active->SetFullFileName(dir.filePath("mine.ipt"));
  active->Save();
  const int documents = app->Count();
  Run(0, {0, 15}, "unused.ipt", true);
  EXPECT_EQ(app->Count(), documents);
  EXPECT_TRUE(Doubles().dialogs->fileCalls.isEmpty());
  EXPECT_TRUE(active->FindExtrusion("Основание печатной платы"));
  EXPECT_EQ(FeaturesWith(active, "компоненты").size(), 2);
  EXPECT_EQ(PlanesWith(active, "Top RefDes").size(), 2);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join(" | ").toStdString();
}

// A save Inventor refuses of the part the board grows into, which has its name already, is said
// as a refused save of a new one is, and ends the export; the part keeps its file, so that what it
// holds is still written there when the job ends.
TEST_F(AiMonolithTest, ARefusedSaveOfTheActivePartIsSaidAndThePartKeepsItsFile) {
  for (const PlannedFailure how : {PlannedFailure::Nothing, PlannedFailure::AutomationError}) {
    for (const char* call : {"Document.Save", "WriteFile"}) {
      SCOPED_TRACE(std::string(call) + (how == PlannedFailure::Nothing ? " nothing" : " error"));
      const QString file = dir.filePath("mine.ipt");
      auto* active = static_cast<AiDocument*>(app->Add(AiValue::kPartDocument, QString(), true));
      active->SetFullFileName(file);
      active->Save();
      Doubles().messages->shown.clear();
      app->failures.FailAt(call, app->failures.Calls(call) + 1, how);
      Run(0, {0, 15}, "unused.ipt", true);
      app->failures.Clear();
      ASSERT_FALSE(ShownMessages().isEmpty());
      EXPECT_TRUE(ShownMessages()[0].startsWith(QStringLiteral("Не могу сохранить файл.")))
          << ShownMessages().join('|').toStdString();
      EXPECT_TRUE(App().bStopProcess);
      EXPECT_TRUE(IsFileHeld(file));
      EXPECT_EQ(app->Holder(file), active);
      active->Close(true);
      App().bStopProcess = false;
    }
  }
}

TEST_F(AiMonolithTest, WithoutElement15TheBoardIsBuiltAndShownIsometric) {
  Run(2, {0});
  AiDocument* board = Saved();
  ASSERT_TRUE(board);
  EXPECT_EQ(FeaturesWith(board, ""), QStringList{"Основание печатной платы"});
  EXPECT_TRUE(PlanesWith(board, "RefDes").isEmpty());
  EXPECT_EQ(app->camera().applied, AiValue::kIsoTopRightView);
  EXPECT_EQ(app->camera().appliedTo, board);
  EXPECT_TRUE(label.Text().isEmpty());
  EXPECT_TRUE(label2.Text().isEmpty());
  EXPECT_TRUE(ShownMessages().isEmpty());
}

// The texts of one side in the fixture's part, or in an assembly.
class AiAttr3DTest : public AiMonolithTest {
 protected:
  void Texts3D(const ComponentArray& comps, IAiDocument* doc, int iAttrAdd, double thick,
               const QString& pos = "0", const QString& max = "2", const QString& min = "1",
               double coef = 0) {
    link.AttrToAssembly(comps, doc, iAttrAdd, pos, thick, max, min, coef, 0x0000FF, &label);
  }
};

TEST_F(AiAttr3DTest, NamesPerChoiceAndSide) {
  struct Case {
    int iAttrAdd;
    double thick;
    const char* plane;
    const char* sketch;
    QStringList texts;
  };
  const Case cases[] = {
      {0, 1.5, "Плоскость Top RefDes R0805", "Эскиз Top RefDes R0805", {"R1", "R2"}},
      {1, 1.5, "Плоскость Top Value R0805", "Эскиз Top Value R0805", {"VR1", "VR2"}},
      {2,
       1.5,
       "Плоскость Top RefDes / Value R0805",
       "Эскиз Top RefDes / Value R0805",
       {"R1\nVR1", "R2\nVR2"}},
      {3,
       1.5,
       "Плоскость Top RefDes / Value R0805",
       "Эскиз Top RefDes / Value R0805",
       {"R1\nVR1", "R2\nVR2"}},
      {0, 0, "Bottom RefDes R0805", "Эскиз Bottom RefDes R0805", {"R1", "R2"}},
      {1, 0, "Плоскость Bottom Value R0805", "Эскиз Bottom Sketch Value R0805", {"VR1", "VR2"}},
      {2,
       0,
       "Плоскость Bottom RefDes / Value R0805",
       "Эскиз Bottom RefDes / Value R0805",
       {"R1\nVR1", "R2\nVR2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plane);
    auto* doc = static_cast<AiDocument*>(link.NewPartDoc(QString(), false));
    Texts3D({Body("R1", "R0805", 35, 20), Body("R2", "R0805", 45, 20)}, doc, c.iAttrAdd, c.thick);
    const AiWorkPlane* plane = doc->FindPlane(c.plane);
    ASSERT_TRUE(plane);
    EXPECT_FALSE(plane->visible);
    EXPECT_EQ(plane->mirrored, c.thick == 0);
    const AiSketch* sketch = doc->FindSketch(c.sketch);
    ASSERT_TRUE(sketch);
    EXPECT_EQ(sketch->plane, c.plane);
    EXPECT_EQ(sketch->origin, "Центральная точка");
    EXPECT_FALSE(sketch->editing);
    EXPECT_EQ(Texts(sketch), c.texts);
    // At the components' centres; x reversed on the plane facing down.
    ASSERT_EQ(sketch->textBoxes.size(), 2);
    EXPECT_EQ(sketch->textBoxes[0].at, QPointF(c.thick == 0 ? -3.5 : 3.5, 2));
    EXPECT_EQ(sketch->textBoxes[0].color, 255);
  }
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join(" | ").toStdString();
}

TEST_F(AiAttr3DTest, HeightsWithAndWithoutPadsAndOffset) {
  struct Case {
    const char* placeOn;
    double thick;
    double offset;
    const char* plane;
    double z;  // cm
  };
  // Body 1.5 mm, board 1.5 mm, pads 0.05 mm, texts 0.05 mm above the tops.
  const Case cases[] = {
      {"0", 1.5, 0, "Плоскость Top RefDes R0805", 0.305},
      {"1", 1.5, 0, "Плоскость Top RefDes R0805", 0.31},
      {"1", 1.5, 0.5, "Плоскость Top RefDes R0805 Offset = 0.5 mm", 0.355},
      {"0", 0, 0, "Bottom RefDes R0805", -0.155},
      {"1", 0, 0, "Bottom RefDes R0805", -0.16},
      {"1", 0, 0.5, "Bottom RefDes R0805 Offset = 0.5 mm", -0.205},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.plane << " placeOn " << c.placeOn);
    Settings().ComponentsPlaceOn = c.placeOn;
    auto* doc = static_cast<AiDocument*>(link.NewPartDoc(QString(), false));
    Texts3D({Body("R1", "R0805", 35, 20, 1, c.offset)}, doc, 0, c.thick);
    const AiWorkPlane* plane = doc->FindPlane(c.plane);
    ASSERT_TRUE(plane);
    EXPECT_TRUE(Near(plane->Z(), c.z)) << plane->Z();
  }
}

TEST_F(AiAttr3DTest, GroupsOfTypeAndOffsetAndTheirSizes) {
  // Two offsets of one type get two planes; position "2" one plane for all, 0.1 mm above the
  // board.
  auto* doc = static_cast<AiDocument*>(link.NewPartDoc(QString(), false));
  Texts3D({Body("R1", "R0805", 35, 20), Body("R2", "R0805", 45, 20, 1, 0.5),
           Body("R3", "R0805", 50, 20)},
          doc, 0, 1.5);
  EXPECT_EQ(PlanesWith(doc, "RefDes"), QStringList({"Плоскость Top RefDes R0805",
                                                    "Плоскость Top RefDes R0805 Offset = 0.5 mm"}));
  EXPECT_EQ(Texts(doc->FindSketch("Эскиз Top RefDes R0805")), QStringList({"R1", "R3"}));
  auto* two = static_cast<AiDocument*>(link.NewPartDoc(QString(), false));
  Texts3D({Body("U1", "SOIC-8", 15, 20), Body("R1", "R0805", 35, 20)}, two, 0, 1.5, "2");
  EXPECT_EQ(PlanesWith(two, "RefDes"), QStringList{"Плоскость Top RefDes"});
  EXPECT_TRUE(Near(two->FindPlane("Плоскость Top RefDes")->Z(), 0.16));
  // The designator's own font: 1 mm.
  EXPECT_TRUE(Near(two->FindSketch("Эскиз Top RefDes")->textBoxes.value(1).fontSize, 0.1));

  // A 10 × 4 mm group with coefficient 0.5: 2 mm between 1 and 3, 1.5 at most, 2.5 when both
  // limits are 2.5.
  struct Size {
    const char* max;
    const char* min;
    double coef;
    double size_cm;
  };
  for (const Size& s : {Size{"3", "1", 0.5, 0.2}, Size{"1.5", "1", 0.5, 0.15},
                        Size{"2.5", "2.5", 0.5, 0.25}, Size{"2.5", "1", 0, 0.25}}) {
    SCOPED_TRACE(testing::Message() << s.max << " " << s.min << " " << s.coef);
    auto* d = static_cast<AiDocument*>(link.NewPartDoc(QString(), false));
    Texts3D({Body("U1", "SOIC-8", 15, 20, 1, 0, 10, 4)}, d, 0, 1.5, "0", s.max, s.min, s.coef);
    const AiSketch* sketch = d->FindSketch("Эскиз Top RefDes SOIC-8");
    ASSERT_TRUE(sketch && sketch->textBoxes.size() == 1);
    EXPECT_TRUE(Near(sketch->textBoxes[0].fontSize, s.size_cm)) << sketch->textBoxes[0].fontSize;
  }
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join(" | ").toStdString();
}

TEST_F(AiAttr3DTest, NothingCheckedMakesNoPlaneAndNoSketch) {
  auto* doc = static_cast<AiDocument*>(link.NewPartDoc(QString(), false));
  const size_t planes = doc->planes().size();
  ComponentPtr c = Body("R1", "R0805", 35, 20);
  c->Checked = false;
  Texts3D({c}, doc, 2, 1.5);
  Texts3D({}, doc, 2, 1.5);
  EXPECT_EQ(doc->planes().size(), planes);
  EXPECT_TRUE(doc->sketches().empty());
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(AiAttr3DTest, AssemblyPlanesAreFixedAndInventor10PutsNoTextsThere) {
  // The Top side ticked: its components are made and placed, and they alone get texts.
  Load().ElemChecked.fill(false);
  Load().ElemChecked[15] = true;  // the Top components
  Library().ComponentsPcbFolder = dir.path();
  for (int version : {24, 10}) {
    SCOPED_TRACE(version);
    Version(version);
    link.oAssemblyDoc = link.NewAssemblyDoc(QString(), QString());
    auto* assembly = static_cast<AiDocument*>(link.oAssemblyDoc);
    ASSERT_TRUE(assembly);
    link.InsertComponents(0, "0", QString(), 0.15, false, "2", "1", 0, 0xFF0000, false, &label,
                          &label2);
    if (version == 10) {
      EXPECT_TRUE(assembly->sketches().empty());
      continue;
    }
    // The board's Top components only: the Bottom ones were not placed.
    ASSERT_EQ(PlanesWith(assembly, "RefDes"),
              QStringList({"Плоскость Top RefDes SOIC-8", "Плоскость Top RefDes R0805"}));
    const AiWorkPlane* plane = assembly->FindPlane("Плоскость Top RefDes R0805");
    EXPECT_TRUE(Near(plane->Z(), 0.305));
    EXPECT_FALSE(plane->mirrored);
    const AiSketch* sketch = assembly->FindSketch("Эскиз Top RefDes R0805");
    ASSERT_TRUE(sketch);
    EXPECT_TRUE(sketch->origin.isEmpty());
    EXPECT_EQ(Texts(sketch), QStringList({"R1", "R2"}));
    EXPECT_EQ(sketch->textBoxes[0].color, 0xFF0000);
  }
  // The Bottom side alone ticked: its component gets a text, the Top ones, not placed, none.
  Version(24);
  Load().ElemChecked[15] = false;
  Load().ElemChecked[16] = true;
  link.oAssemblyDoc = link.NewAssemblyDoc(QString(), QString());
  link.InsertComponents(0, "0", QString(), 0.15, false, "2", "1", 0, 0xFF0000, false, &label,
                        &label2);
  EXPECT_EQ(PlanesWith(static_cast<AiDocument*>(link.oAssemblyDoc), "RefDes"),
            QStringList{"Bottom RefDes C0805"});
  // The Bottom side's plane faces down from below the board.
  auto* assembly = static_cast<AiDocument*>(link.NewAssemblyDoc(QString(), QString()));
  Texts3D(Board().CompsBot, assembly, 0, 0);
  const AiWorkPlane* plane = assembly->FindPlane("Bottom RefDes C0805");
  ASSERT_TRUE(plane);
  EXPECT_TRUE(plane->mirrored);
  EXPECT_TRUE(Near(plane->Z(), -0.155));
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join(" | ").toStdString();
}

TEST_F(AiAttr3DTest, ModelTextsTakeTheSizeWithAPointWhenTheCommaIsRefused) {
  App().DecimalSign = QStringLiteral(",");
  auto* doc = static_cast<AiDocument*>(link.NewPartDoc(QString(), false));
  Texts3D({Body("R1", "R0805", 35, 20)}, doc, 0, 1.5, "0", "2,5", "1");
  const AiSketch* sketch = doc->FindSketch("Эскиз Top RefDes R0805");
  ASSERT_TRUE(sketch);
  ASSERT_EQ(sketch->textBoxes.size(), 1);
  EXPECT_EQ(sketch->textBoxes[0].markup, "<StyleOverride FontSize='0.25'>R1</StyleOverride>");
  EXPECT_EQ(app->journal.Count("Sketch.AddTextBox"), 2);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join(" | ").toStdString();
}

// A model text Inventor refuses with either decimal sign is reported as a drawing note is, not
// passed over.
TEST_F(AiAttr3DTest, AModelTextRefusedWithEitherDecimalSignIsReported) {
  App().DecimalSign = QStringLiteral(",");
  auto* doc = static_cast<AiDocument*>(link.NewPartDoc(QString(), false));
  app->failures.FailAlways("Sketch.AddTextBox", PlannedFailure::Nothing);
  Texts3D({Body("R1", "R0805", 35, 20)}, doc, 0, 1.5, "0", "2,5", "1");
  EXPECT_EQ(ShownMessages(),
            QStringList({MessageText("AttrsAdd:Объектная переменная не задана"),
                         MessageText("i = 0"), MessageText("AttrVal:R1"),
                         MessageText("FormatedText:<StyleOverride FontSize='0.25'>R1"
                                     "</StyleOverride>")}));
}

TEST_F(AiAttr3DTest, ColourGoesIntoModelSketchesOnly) {
  // A model sketch's texts take the colour's bytes; a refused colour leaves the text standing.
  IAiSketch* sketch = NewSketch("Тексты", top);
  app->failures.FailAlways("TextBox.Color", PlannedFailure::AutomationError);
  link.AttrsAdd({Body("R1", "R0805", 35, 20)}, sketch, 1, true, false, "0", "2", 0x123456, &label,
                false);
  app->failures.Clear();
  link.AttrsAdd({Body("R2", "R0805", 45, 20)}, sketch, 1, true, false, "0", "2", 0x123456, &label,
                false);
  const auto* s = static_cast<AiSketch*>(sketch);
  ASSERT_EQ(Texts(s), QStringList({"R1", "R2"}));
  EXPECT_EQ(s->textBoxes[0].color, -1);
  EXPECT_EQ(s->textBoxes[1].color, 0x123456);
  EXPECT_EQ(s->textBoxes[1].horizontal, AiValue::kSketchTextCenter);
  EXPECT_EQ(s->textBoxes[1].vertical, AiValue::kSketchTextMiddle);
  // Limited to a view, a model sketch takes nothing.
  link.AttrsAdd({Body("R3", "R0805", 45, 20)}, sketch, 1, true, false, "0", "2", 0, &label, true);
  EXPECT_EQ(s->textBoxes.size(), 2);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join(" | ").toStdString();

  // A drawing sketch's notes are given no colour.
  auto* drawing = static_cast<AiDocument*>(app->Add(AiValue::kDrawingDocument, QString(), true));
  drawing->sheets[0].views << MakeAiView("base", dir.filePath("board.ipt"), 1, {20, 15});
  drawing->NumberViews();
  IAiDrawingSketch* note = drawing->ActiveSheet()->View(1)->AddSketch();
  app->journal.Clear();
  link.AttrsAdd({Body("R4", "R0805", 45, 20)}, note, 1, true, false, "0", "2", 0x123456, &label,
                false);
  EXPECT_EQ(drawing->sheets[0].views[0].sketches.value(0).textBoxes.size(), 1);
  EXPECT_EQ(app->journal.Count("TextBox.Color"), 0);
}

}  // namespace
