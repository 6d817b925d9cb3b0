// The Inventor link's board part on the stand-in Inventor: no document said before any save
// dialog, the base with its plane frame, the mask with its windows, a failed base or mask, pours
// with their cut-outs; both sides' layers with their names, colours, operations and planes, the
// part each element goes into and the plane frame of each kind of part, clearance cuts, holes
// per part, the plating document, the composite board per option and a stop at every poll.

#include <QFileInfo>
#include <map>

#include "ai_part_fixture.h"
#include "library/model_library.h"
#include "platform/inventor/ai_standin_features.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/model_names.h"
#include "shell/settings.h"

namespace {

PolygonPtr Poly(const EntityArray& outline, bool cutOut = false, double lineWidth = 0) {
  auto p = std::make_shared<clsPolygon>();
  p->SetPolyLAC(outline);
  p->IsCoutout = cutOut;
  p->LineWidth = lineWidth;
  p->SignSide = 1;
  return p;
}

EntityArray Square(double x, double y, double side) {
  return {Line(x, y, x + side, y), Line(x + side, y, x + side, y + side),
          Line(x + side, y + side, x, y + side), Line(x, y + side, x, y)};
}

class AiPlateTest : public AiPartTest {
 protected:
  void SetUp() override {
    AiPartTest::SetUp();
    for (int i = 0; i < kElementCount; ++i) {
      Elements().ElemThickness[1][size_t(i)] = "0.02";
      Elements().ElemThickness[2][size_t(i)] = "0.002";
    }
    Elements().ElemThickness[1][0] = "1.5";
    Elements().ElemThickness[2][0] = "0.15";
    Board().BoardLAC = Rectangle(100, 80);
    for (int i = 1; i <= 16; ++i) Settings().ElemExtrudePlace[size_t(i)] = "0";
    Library().ComponentsPcbFolder.clear();
  }
  PlateArgs Args(const std::vector<int>& elements) {
    PlateArgs a;
    for (int i : elements) a.bElemExtr[size_t(i)] = true;
    for (int i = 0; i < kElementCount; ++i) a.sArrColor[size_t(i)] = QString::number(1000 + i);
    a.lblStatus1 = &label;
    a.lblStatus2 = &label2;
    return a;
  }
  std::optional<McadDocumentRef> Build(const std::vector<int>& elements, bool cpcb = false,
                                       bool copperOneFile = false) {
    PlateArgs a = Args(elements);
    a.bCPCB = cpcb;
    a.bCopperOneFile = copperOneFile;
    return link.CreatePlate(a);
  }
  AiDocument* Saved(const QString& name) { return app->Holder(dir.filePath(name)); }
  // The next board of the test, under a name of its own so that its part files are its own: the
  // elements of ownPlace grow in parts of their own, every other one on the base; the save
  // dialog answers with the board's file of the extension, whose path comes back.
  QString NextBoard(const QString& extension, const std::vector<int>& ownPlace = {}) {
    boardName = QStringLiteral("board%1").arg(++boards);
    Load().EcadFileName = boardName + ".PcbDoc";
    FillLayerBodyNames();
    for (int i = 1; i <= 16; ++i) Settings().ElemExtrudePlace[size_t(i)] = "0";
    for (int i : ownPlace) Settings().ElemExtrudePlace[size_t(i)] = "1";
    const QString file = dir.filePath(boardName + "." + extension);
    Doubles().dialogs->files = {file};
    return file;
  }
  // The board built as a composite board with the shared parts asked for, without a message.
  void BuildComposite(const std::vector<int>& elements, bool copper, bool tElem, bool bElem) {
    PlateArgs a = Args(elements);
    a.bCPCB = true;
    a.bCopperOneFile = copper;
    a.bElemTopOneFile = tElem;
    a.bElemBotOneFile = bElem;
    ASSERT_TRUE(link.CreatePlate(a).has_value());
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join(" | ").toStdString();
  }
  // The part file of the board's shared part ("Copper", "T_Elem", "B_Elem", "Holes_Metall") or of
  // an element's own part (its number; "0" the base) in the ComponentsPCB folder.
  AiDocument* PartOf(const QString& key) {
    bool element = false;
    const int i = key.toInt(&element);
    return InFolder(element ? Elements().ElemBodyName[size_t(i)] : ElementPartName(key));
  }
  // The part saved into the ComponentsPCB folder under the name.
  AiDocument* InFolder(const QString& name) {
    return app->Holder(QDir::cleanPath(dir.filePath("ComponentsPCB/" + name + ".ipt")));
  }
  // The open document made last that holds the feature; nullptr when none does.
  AiDocument* Holding(const QString& feature) {
    AiDocument* holder = nullptr;
    for (AiDocument* d : app->OpenDocuments())
      if (d->FindExtrusion(feature)) holder = d;
    return holder;
  }
  // One item of every element layer on each side; all but the mask windows and the silkscreen
  // lie on the pour, and the Bottom ones stand where the Top ones do.
  static void FillBothSides() {
    BoardModel& b = Board();
    FillSide(1, b.MasksTop, b.PoursTop, b.PolysTop, b.WiresTop, b.SilkTop, b.CPadsTop, b.VPadsTop);
    FillSide(-1, b.MasksBot, b.PoursBot, b.PolysBot, b.WiresBot, b.SilkBot, b.CPadsBot, b.VPadsBot);
  }
  static void FillSide(int side, PolygonArray& masks, PolygonArray& pours, PolygonArray& polys,
                       EntityArray& wires, EntityArray& silk, ComponentArray& cPads,
                       ComponentArray& vPads) {
    masks = {Poly(Square(5, 5, 5))};
    pours = {Poly(Square(20, 20, 60))};
    polys = {Poly(Square(50, 50, 10))};
    for (const PolygonArray* a : {&masks, &pours, &polys}) a->front()->SignSide = side;
    wires = {Stroke(50, 30, 60, 30)};
    silk = {Stroke(85, 70, 95, 70)};
    for (const EntityArray* a : {&wires, &silk}) a->front()->SignSide = side;
    cPads = {Pad(QStringLiteral("U1"), 30, 30)};
    vPads = {Pad(QString(), 40, 40, true)};
    for (const ComponentArray* a : {&cPads, &vPads}) a->front()->SignSide = side;
  }
  // Extrusions and hole features of every open document.
  int FeatureCount() const {
    int n = 0;
    for (AiDocument* d : app->OpenDocuments())
      n += int(d->extrusions.size() + d->holeFeatures.size());
    return n;
  }
  // "sketch plane > to plane" of each hole feature of the document.
  static QStringList HolePlanes(const AiDocument* doc) {
    QStringList out;
    for (const AiHoleFeature& h : doc->holeFeatures) {
      const AiSketch* s = doc->FindSketch(h.sketch);
      out << (s ? s->plane : QString()) + " > " + h.toPlane;
    }
    return out;
  }
  static QStringList Features(const AiDocument* doc) {
    QStringList names;
    for (const AiExtrusion& e : doc->extrusions) names << e.name;
    return names;
  }

  RecordingStatusLabel label2;
  int boards = 0;
  QString boardName;
};

TEST_F(AiPlateTest, NoMainDocumentIsSaidBeforeAnySaveDialog) {
  app->failures.FailAlways("Documents.Add", PlannedFailure::AutomationError);
  EXPECT_FALSE(Build({0, 11}).has_value());
  EXPECT_EQ(ShownMessages(), QStringList{"Не могу создать основание печатной платы."});
  EXPECT_TRUE(Doubles().dialogs->fileCalls.isEmpty());  // no save dialog was opened
  EXPECT_FALSE(App().bStopProcess);
}

TEST_F(AiPlateTest, BaseWithItsPlaneFrameAndTheMaskWithItsWindows) {
  Doubles().dialogs->files = {dir.filePath("board.ipt")};
  Board().MasksTop = {Poly(Square(10, 10, 5)), Poly(Square(30, 10, 5))};
  const auto ref = Build({0, 11});
  ASSERT_TRUE(ref.has_value());
  EXPECT_EQ(ref->path, dir.filePath("board.ipt"));
  AiDocument* board = Saved("board.ipt");
  ASSERT_TRUE(board);
  for (const char* plane :
       {"Bottom основание", "Bottom КПК", "Top основание", "Top КПК", "Top маски"})
    EXPECT_TRUE(board->FindPlane(plane)) << plane;
  EXPECT_EQ(Features(board),
            QStringList({"Основание печатной платы", "Top  маска", "Top  окно 1", "Top  окно 2"}));
  EXPECT_EQ(board->FindExtrusion("Top  окно 2")->operation, AiValue::kCutOperation);
  EXPECT_EQ(board->FindExtrusion("Top  маска")->toPlane, "Top маски");
  EXPECT_TRUE(ShownMessages().isEmpty());
  EXPECT_EQ(Library().ComponentsPcbFolder, dir.filePath("ComponentsPCB"));
}

TEST_F(AiPlateTest, AFailedBaseEndsTheBuildAndAFailedMaskSkipsItsWindows) {
  Doubles().dialogs->files = {dir.filePath("board.ipt"), dir.filePath("board2.ipt")};
  Board().MasksTop = {Poly(Square(10, 10, 5))};
  Board().BoardLAC.clear();
  Build({0, 11});
  EXPECT_EQ(ShownMessages(), QStringList{"Не могу выдавить основание печатной платы."});
  EXPECT_TRUE(Features(Saved("board.ipt")).isEmpty());

  // Without the base the mask is tried on its own and fails; its windows are not cut.
  Build({11});
  EXPECT_EQ(ShownMessages().value(1), "Не могу выдавить Top маску.");
  EXPECT_TRUE(Features(Saved("board2.ipt")).isEmpty());
}

TEST_F(AiPlateTest, PoursWithCutOutsGoIntoTheirOwnPart) {
  for (const QString side : {"Top", "Bottom"}) {
    SCOPED_TRACE(side.toStdString());
    const bool top = side == "Top";
    const int element = top ? 7 : 8;
    const QString file = NextBoard("ipt", {element});
    // A cut-out before any body has nothing to cut and is passed over; the rest still grow.
    PolygonArray& pours = top ? Board().PoursTop : Board().PoursBot;
    pours = {Poly(Square(0, 0, 50), true), Poly(Square(0, 0, 60)), Poly(Square(20, 20, 10), true),
             Poly(Square(5, 5, 10), false, 0.2)};
    Build({0, element});
    EXPECT_EQ(Features(app->Holder(file)), QStringList{"Основание печатной платы"});
    const QString name = side + "  заливка";
    AiDocument* pour = Holding(name + " 2");
    ASSERT_TRUE(pour);
    // The border line's strokes, then the surface, both named with "линия".
    EXPECT_EQ(Features(pour),
              QStringList({name + " 2", name + " вырез 2", name + " 4 линия 1", name + " 4 линия 2",
                           name + " 4 линия 3", name + " 4 линия 4", name + " 4 линия"}));
    EXPECT_EQ(pour->FindExtrusion(name + " вырез 2")->operation, AiValue::kCutOperation);
    EXPECT_EQ(ShownMessages(), QStringList());
    EXPECT_TRUE(pour->FindPlane(side + " заливки"));
    EXPECT_TRUE(pour->FindPlane(side + " основание"));
  }
}

// Every element layer of both sides grown on the base: its status, its feature's name, colour and
// operation, the plane it grows to, and the side it grows on: Top layers rise from the board's
// top face, Bottom ones hang from its bottom face, each by its own thickness.
TEST_F(AiPlateTest, EveryLayerOfBothSidesWithItsNameColourOperationAndPlane) {
  struct Row {
    const char* status;
    const char* feature;
    const char* plane;
    int colour;  // the element whose colour it takes
    int operation;
    int side;  // +1 Top, -1 Bottom, 0 the base itself
  };
  const int join = AiValue::kJoinOperation, cut = AiValue::kCutOperation;
  const Row rows[] = {
      {"Выращивание основания печатной платы...", "Основание печатной платы", "Top основание", 0,
       join, 0},
      {"Top маска...", "Top  маска", "Top маски", 11, join, 1},
      {"Top маска...", "Top  окно 1", "Top маски", 0, cut, 1},
      {"Top заливка...", "Top  заливка 1", "Top заливки", 7, join, 1},
      {"Top проводники...", "Top  проводники 1", "Top проводники", 5, join, 1},
      {"Top полигоны...", "Top  полигон 1", "Top полигоны", 9, join, 1},
      {"Top КПК...", "Top  КПК 1", "Top КПК", 1, join, 1},
      {"Top КППО...", "Top  КППО 1", "", 3, join, 1},  // via pads grow by their thickness
      {"Top маркировка...", "Top  маркировка 1", "Top маркировки", 13, join, 1},
      {"Bottom маска...", "Bottom  маска", "Bottom маски", 12, join, -1},
      {"Bottom маска...", "Bottom  окно 1", "Bottom маски", 0, cut, -1},
      {"Bottom заливка...", "Bottom  заливка 1", "Bottom заливки", 8, join, -1},
      {"Bottom проводники...", "Bottom  проводники 1", "Bottom проводники", 6, join, -1},
      {"Bottom полигоны...", "Bottom  полигон 1", "Bottom полигоны", 10, join, -1},
      {"Bottom КПК...", "Bottom  КПК 1", "Bottom КПК", 2, join, -1},
      {"Bottom КППО...", "Bottom  КППО 1", "", 4, join, -1},
      {"Bottom маркировка...", "Bottom  маркировка 1", "Bottom маркировки", 14, join, -1},
  };
  Doubles().dialogs->files = {dir.filePath("board.ipt")};
  FillBothSides();
  PlateArgs a = Args({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
  ASSERT_TRUE(link.CreatePlate(a).has_value());
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join(" | ").toStdString();
  AiDocument* board = Saved("board.ipt");
  ASSERT_TRUE(board);
  EXPECT_EQ(board->extrusions.size(), std::size(rows)) << Features(board).join(" | ").toStdString();
  const double thickness = 0.15, layer = 0.002;  // cm
  for (const Row& r : rows) {
    SCOPED_TRACE(r.feature);
    const AiExtrusion* e = board->FindExtrusion(QString::fromUtf8(r.feature));
    ASSERT_TRUE(e);
    EXPECT_TRUE(label2.history.contains(QString::fromUtf8(r.status)));
    EXPECT_EQ(e->toPlane, QString::fromUtf8(r.plane));
    EXPECT_EQ(e->operation, r.operation);
    EXPECT_EQ(board->renderStyles.value(e->renderStyle, -1), 1000 + r.colour);
    double bottom = 0, top = 0;
    ExtrusionHeights(*board, *e, bottom, top);
    const double from = r.side > 0 ? thickness : r.side < 0 ? -layer : 0;
    const double to = r.side > 0 ? thickness + layer : r.side < 0 ? 0 : thickness;
    EXPECT_NEAR(bottom, from, 1e-9);
    EXPECT_NEAR(top, to, 1e-9);
    // Bottom sketches lie on the board's bottom face.
    if (r.side < 0) {
      EXPECT_EQ(board->FindSketch(e->sketch)->plane, "Bottom основание");
    }
  }
  // One plane of each name: the frame's pad planes serve the pads grown on the base.
  QStringList planes;
  for (const auto& p : board->planes()) planes << p->name;
  EXPECT_EQ(planes.count("Top КПК"), 1);
  EXPECT_EQ(planes.count("Bottom КПК"), 1);
  // The view turns from the front to the back for the Bottom side, to the isometric at the end.
  QStringList views;
  for (const JournalCall& c : app->journal.calls)
    if (c.name == "Camera.ViewOrientationType" && (views.isEmpty() || views.last() != c.args[0]))
      views << c.args[0];
  EXPECT_EQ(views, QStringList({"10764", "10756", "10759"}));
}

TEST_F(AiPlateTest, AFailedBottomMaskSkipsItsWindowsAndTheBuildGoesOn) {
  Doubles().dialogs->files = {dir.filePath("board.ipt")};
  FillBothSides();
  Board().BoardLAC.clear();
  Build({12, 8});
  EXPECT_EQ(ShownMessages(), QStringList{"Не могу выдавить Bottom маску."});
  EXPECT_EQ(Features(Saved("board.ipt")), QStringList{"Bottom  заливка 1"});
}

// Which part each element grows in, seen in the composite board's part files.
TEST_F(AiPlateTest, EachElementGoesIntoItsPart) {
  struct Row {
    const char* what;
    bool copper, tElem, bElem;
    std::vector<int> elements;
    std::vector<int> ownPlace;  // ElemExtrudePlace "1"; the rest "0"
    // Feature and its part: "Copper", "T_Elem", "B_Elem", or an element's own ("0" the base).
    std::vector<std::pair<const char*, const char*>> features;
    QStringList emptyParts;  // own parts of elements the board part does not grow
  };
  const std::vector<Row> rows = {
      {"copper first",
       true,
       true,
       true,
       {0, 2, 12, 13},
       {2, 12, 13},
       {{"Bottom  КПК 1", "Copper"}, {"Bottom  маска", "B_Elem"}, {"Top  маркировка 1", "T_Elem"}},
       {}},
      {"on the base",
       false,
       true,
       true,
       {0, 11, 14, 8},
       {8},
       {{"Top  маска", "0"}, {"Bottom  маркировка 1", "0"}, {"Bottom  заливка 1", "B_Elem"}},
       {}},
      {"copper without a Copper part",
       false,
       false,
       false,
       {0, 6, 5},
       {5},
       {{"Bottom  проводники 1", "0"}, {"Top  проводники 1", "5"}},
       {}},
      {"own parts",
       false,
       false,
       false,
       {0, 13, 6},
       {13, 6},
       {{"Top  маркировка 1", "13"}, {"Bottom  проводники 1", "6"}},
       {}},
      {"components never shared",
       false,
       true,
       true,
       {0, 13, 14, 15, 16},
       {13, 14, 15, 16},
       {{"Top  маркировка 1", "T_Elem"}, {"Bottom  маркировка 1", "B_Elem"}},
       {"15", "16"}},
  };
  FillBothSides();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    NextBoard("iam", r.ownPlace);
    ASSERT_NO_FATAL_FAILURE(BuildComposite(r.elements, r.copper, r.tElem, r.bElem));
    for (const auto& [feature, key] : r.features) {
      AiDocument* p = PartOf(QString::fromUtf8(key));
      ASSERT_TRUE(p) << key;
      EXPECT_TRUE(p->FindExtrusion(QString::fromUtf8(feature))) << feature;
    }
    for (const QString& key : r.emptyParts) {
      AiDocument* p = PartOf(key);
      ASSERT_TRUE(p) << key.toStdString();
      EXPECT_TRUE(p->extrusions.isEmpty());
    }
  }
}

// The plane frame of each kind of part, with its heights in centimetres: pads 0.003 on the Top,
// 0.004 on the Bottom, every other layer 0.002, the board 0.15.
TEST_F(AiPlateTest, EachKindOfPartGetsItsPlaneFrame) {
  for (int column : {1, 2}) {
    Elements().ElemThickness[size_t(column)][1] = column == 1 ? "0.03" : "0.003";
    Elements().ElemThickness[size_t(column)][2] = column == 1 ? "0.04" : "0.004";
  }
  const double barrel = 0.15 + 0.003 + 0.004;
  struct Row {
    const char* kind;
    bool copper, tElem, bElem;
    std::vector<int> ownPlace;
    const char* part;                                    // as in EachElementGoesIntoItsPart
    std::vector<std::pair<const char*, double>> planes;  // every named plane of the part
  };
  const std::vector<Row> rows = {
      {"base",
       false,
       true,
       true,
       {},
       "0",
       {{"Bottom основание", 0},
        {"Bottom КПК", -0.004},
        {"Top основание", 0.15},
        {"Top КПК", 0.153},
        {"Top маски", 0.152},
        {"Top заливки", 0.152},
        {"Bottom маски", -0.002},
        {"Bottom заливки", -0.002}}},
      {"Copper",
       true,
       false,
       false,
       {},
       "Copper",
       {{"Bottom основание", 0},
        {"Bottom КПК", -0.004},
        {"Top основание", 0.15},
        {"Top КПК", 0.153},
        {"Top заливки", 0.152},
        {"Bottom заливки", -0.002}}},
      {"T_Elem",
       false,
       true,
       true,
       {11, 12, 7, 8},
       "T_Elem",
       {{"Top основание", 0.15}, {"Top КПК", 0.153}, {"Top маски", 0.152}, {"Top заливки", 0.152}}},
      {"B_Elem",
       false,
       true,
       true,
       {11, 12, 7, 8},
       "B_Elem",
       {{"Bottom основание", 0},
        {"Bottom КПК", -0.004},
        {"Bottom маски", -0.002},
        {"Bottom заливки", -0.002}}},
      {"own Top part",
       false,
       false,
       false,
       {7},
       "7",
       {{"Top основание", 0.15}, {"Top заливки", 0.152}}},
      {"own Bottom part",
       false,
       false,
       false,
       {8},
       "8",
       {{"Bottom основание", 0}, {"Bottom заливки", -0.002}}},
      {"plating",
       false,
       false,
       false,
       {},
       "Holes_Metall",
       {{"Bottom КПК", -0.004}, {"Top КПК", -0.004 + barrel}}},
  };
  FillBothSides();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    NextBoard("iam", r.ownPlace);
    ASSERT_NO_FATAL_FAILURE(BuildComposite({0, 7, 8, 11, 12, 17}, r.copper, r.tElem, r.bElem));
    AiDocument* p = PartOf(QString::fromUtf8(r.part));
    ASSERT_TRUE(p);
    std::map<QString, double> named;
    for (const auto& plane : p->planes())
      if (plane->name.startsWith("Top ") || plane->name.startsWith("Bottom "))
        named[plane->name] = plane->Z();
    std::map<QString, double> expected;
    for (const auto& [name, z] : r.planes) expected[QString::fromUtf8(name)] = z;
    QStringList names;
    for (const auto& [name, z] : named) names << name;
    ASSERT_EQ(named.size(), expected.size()) << names.join(" | ").toStdString();
    for (const auto& [name, z] : expected) {
      ASSERT_TRUE(named.count(name)) << name.toStdString();
      EXPECT_NEAR(named[name], z, 1e-9) << name.toStdString();
    }
  }
}

// The clearance passes cut into each side's pour: only with that side's clearance above 0 and
// only for the chosen elements of that side.
TEST_F(AiPlateTest, ClearancesAreCutPerSideForTheChosenElements) {
  struct Row {
    double top, bottom;
    std::vector<int> elements;
    QStringList passes;  // "side  вырезы ..." words of the cuts made
  };
  const Row rows[] = {
      {0, 0, {7, 8, 1, 2, 3, 4, 5, 6, 9, 10}, {}},
      {0.2, 0, {7, 8, 1, 2, 5, 6}, {"Top  вырезы для КПК", "Top  вырезы для проводников"}},
      {0, 0.3, {7, 8, 4, 10}, {"Bottom  вырезы для КППО", "Bottom  вырезы в полигонах"}},
      {0.2,
       0.3,
       {8, 1, 2, 3, 4, 5, 6, 9, 10},
       {"Bottom  вырезы для КПК", "Bottom  вырезы для КППО", "Bottom  вырезы для проводников",
        "Bottom  вырезы в полигонах"}},
  };
  FillBothSides();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.passes.join(", ").toStdString());
    const QString file = NextBoard("ipt");
    label2.history.clear();
    PlateArgs a = Args(r.elements);
    a.dTopClearance_mm = r.top;
    a.dBotClearance_mm = r.bottom;
    ASSERT_TRUE(link.CreatePlate(a).has_value());
    AiDocument* doc = app->Holder(file);
    ASSERT_TRUE(doc);
    QStringList passes;
    for (const AiExtrusion& e : doc->extrusions) {
      if (!e.name.contains(QStringLiteral("вырезы"))) continue;
      EXPECT_EQ(e.operation, AiValue::kCutOperation) << e.name.toStdString();
      const QString side = e.name.startsWith("Top") ? "Top" : "Bottom";
      EXPECT_EQ(e.toPlane, side + " заливки") << e.name.toStdString();
      for (const QString& pass : r.passes)
        if (e.name.startsWith(pass) && !passes.contains(pass)) passes << pass;
    }
    EXPECT_EQ(passes, r.passes);
    for (const QString& pass : r.passes)
      EXPECT_TRUE(label2.history.contains(QString(pass).replace("  ", " ") + "..."));
  }
}

// Holes go into each part by its kind: through the base from pad face to pad face, through an
// own part's layer to its board face, through the shared parts in composite mode, and the blind
// Bottom vias into the Bottom via pads' part.
TEST_F(AiPlateTest, HolesGoIntoEachPartByItsKind) {
  BoardModel& b = Board();
  FillBothSides();
  // Under the Bottom pad, the Bottom via pad (a through and a blind one) and far from any item.
  b.PinHolesChecked = {Hole("PIN", 30.5, 30.5, "0.8")};
  b.ViaHolesChecked = {Hole("VIA", 40.5, 40.5, "0.4"), Hole("VIA", 40.5, 40.5, "0.3", "Bottom")};
  b.MountHolesChecked = {Hole("MTG", 95, 5, "3")};
  for (int i : {17, 18, 19}) Elements().ElemThickness[1][size_t(i)] = "0";  // no plating
  struct Row {
    const char* what;
    const char* shared;  // "": one part; else a composite board with this shared part
    std::vector<int> elements;
    std::vector<int> ownPlace;
    const char* feature;  // a feature of the part
    QStringList holes;    // "sketch plane > to plane" of its hole features
  };
  const QString through = "Top КПК > Bottom КПК", topPads = "Top КПК > Top основание",
                botPads = "Bottom КПК > Bottom основание",
                pour = "Bottom заливки > Bottom основание", vias = "Bottom КППО > Bottom основание";
  const std::vector<Row> rows = {
      {"base", "", {0, 8, 17, 18, 19}, {}, "Основание печатной платы", {through, through, through}},
      {"own pour", "", {0, 8, 17, 18, 19}, {8}, "Bottom  заливка 1", {pour, pour}},
      {"own via pads", "", {0, 4, 17, 18, 19}, {4}, "Bottom  КППО 1", {vias, vias}},
      {"blind vias on the base", "", {0, 4, 18}, {}, "Bottom  КППО 1", {vias, through}},
      {"B_Elem", "B_Elem", {0, 2, 8, 17, 18, 19}, {2, 8}, "Bottom  КПК 1", {botPads, botPads}},
      {"T_Elem", "T_Elem", {0, 1, 7, 17, 18, 19}, {1, 7}, "Top  КПК 1", {topPads, topPads}},
      {"Copper", "Copper", {0, 2, 17, 18, 19}, {}, "Bottom  КПК 1", {through, through}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const QString shared = QString::fromUtf8(r.shared);
    NextBoard(shared.isEmpty() ? "ipt" : "iam", r.ownPlace);
    PlateArgs a = Args(r.elements);
    a.bCPCB = !shared.isEmpty();
    a.bCopperOneFile = shared == "Copper";
    a.bElemTopOneFile = shared == "T_Elem";
    a.bElemBotOneFile = shared == "B_Elem";
    ASSERT_TRUE(link.CreatePlate(a).has_value());
    AiDocument* p = Holding(QString::fromUtf8(r.feature));
    ASSERT_TRUE(p);
    EXPECT_EQ(HolePlanes(p), r.holes);
  }
}

// The plating grows in the base part, in a part of its own in composite mode, or in the Copper
// part when there is one; without a plating thickness nowhere.
TEST_F(AiPlateTest, ThePlatingDocumentFollowsTheOptions) {
  Board().PinHolesChecked = {Hole("PIN", 30.5, 30.5, "0.8")};
  struct Row {
    const char* what;
    bool composite, copper;
    const char* plating;  // the part holding it: "0" the base, "Copper", "Holes_Metall"; "" none
    const char* thickness;
  };
  const Row rows[] = {
      {"one part", false, false, "0", "0.025"},
      {"composite", true, false, "Holes_Metall", "0.025"},
      {"with a Copper part", false, true, "Copper", "0.025"},
      {"no thickness", true, false, "", "0"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    for (int i : {17, 18, 19}) Elements().ElemThickness[1][size_t(i)] = r.thickness;
    const bool assembly = r.composite || r.copper;
    NextBoard(assembly ? "iam" : "ipt");
    PlateArgs a = Args({0, 5, 17});
    a.bCPCB = r.composite;
    a.bCopperOneFile = r.copper;
    const auto ref = link.CreatePlate(a);
    ASSERT_TRUE(ref.has_value());
    QStringList holders;
    for (AiDocument* d : app->OpenDocuments())
      for (const AiExtrusion& e : d->extrusions)
        if (e.name.startsWith(QStringLiteral("Металлизация")) &&
            QFileInfo(d->path()).completeBaseName().startsWith(boardName, Qt::CaseInsensitive))
          holders << QFileInfo(d->path()).completeBaseName();
    holders.removeDuplicates();
    const QString key = QString::fromUtf8(r.plating);
    const QString expected = key.isEmpty() ? QString()
                             : key != "0"  ? ElementPartName(key)
                             : assembly    ? Elements().ElemBodyName[0]
                                           : boardName;
    EXPECT_EQ(holders, expected.isEmpty() ? QStringList() : QStringList{expected});
    // Its own part only when there is no Copper part.
    EXPECT_EQ(bool(PartOf("Holes_Metall")), key == "Holes_Metall");
  }
}

// The composite board is made when asked for, or when the copper elements go into one part and
// one of them is chosen.
TEST_F(AiPlateTest, CompositeBoardOnAndOffByTheOptions) {
  struct Row {
    bool cpcb, copper;
    std::vector<int> elements;
    bool assembly;
  };
  const Row rows[] = {
      {false, false, {0, 5}, false},
      {true, false, {0}, true},
      {false, true, {0, 11}, false},  // no copper element chosen: no Copper part
      {false, true, {0, 5}, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(boards);
    const QString file = NextBoard(r.assembly ? "iam" : "ipt");
    PlateArgs a = Args(r.elements);
    a.bCPCB = r.cpcb;
    a.bCopperOneFile = r.copper;
    const auto ref = link.CreatePlate(a);
    ASSERT_TRUE(ref.has_value());
    EXPECT_EQ(ref->path, file);
    AiDocument* main = app->Holder(file);
    ASSERT_TRUE(main);
    EXPECT_EQ(main->type(), r.assembly ? AiValue::kAssemblyDocument : AiValue::kPartDocument);
    EXPECT_EQ(bool(PartOf("Copper")), r.copper && r.assembly);
    EXPECT_EQ(bool(PartOf("0")), r.assembly);
  }
}

// A stop asked at any poll ends the build there: nothing is made after it, and the main document
// made before it is handed back.
TEST_F(AiPlateTest, AStopAtAnyPollEndsTheBuildThere) {
  FillBothSides();
  BoardModel& b = Board();
  b.PinHolesChecked = {Hole("PIN", 30.5, 30.5, "0.8")};
  b.ViaHolesChecked = {Hole("VIA", 40.5, 40.5, "0.4"), Hole("VIA", 40.5, 40.5, "0.3", "Bottom")};
  PlateArgs a = Args({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 18});
  a.bElemTopOneFile = a.bElemBotOneFile = true;
  a.dTopClearance_mm = a.dBotClearance_mm = 0.2;
  // The whole build, with what was made at each poll.
  QVector<int> madeAt;
  const int before = FeatureCount();
  Doubles().events->onPump = [&] { madeAt << FeatureCount() - before; };
  NextBoard("ipt", {8, 13});
  ASSERT_TRUE(link.CreatePlate(a).has_value());
  Doubles().events->onPump = nullptr;
  const int made = FeatureCount() - before;
  ASSERT_GT(madeAt.size(), 50);
  ASSERT_GT(made, 20);
  for (int n = 1; n <= madeAt.size(); ++n) {
    SCOPED_TRACE(n);
    const int start = FeatureCount();
    int pumps = 0;
    Doubles().events->onPump = [&] {
      if (++pumps == n) App().bStopProcess = true;
    };
    NextBoard("ipt", {8, 13});
    const auto ref = link.CreatePlate(a);
    EXPECT_TRUE(ref.has_value());
    // At most the feature being made when the stop came is finished.
    const int extra = FeatureCount() - start - madeAt[n - 1];
    EXPECT_TRUE(extra == 0 || extra == 1) << extra;
    // The stop passes up through the routines at work, each polling once more, and no further.
    EXPECT_LT(pumps - n, 10);
    App().bStopProcess = false;
  }
  Doubles().events->onPump = nullptr;
}

}  // namespace
