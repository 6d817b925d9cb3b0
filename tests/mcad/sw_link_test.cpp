// The SolidWorks link's connection, documents, saving, views, planes, sketches and selection,
// each checked on the state of the stand-in SolidWorks.

#include "mcad/solidworks/sw_link.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/test_support.h"
#include "platform/held_files.h"
#include "platform/solidworks/sw_standin.h"
#include "shell/messages.h"
#include "sw_fixture.h"

namespace {

// The link with its own members within reach of the tests.
class TestSW : public cls_SW {
 public:
  using cls_SW::DocTypeByExtension;
  using cls_SW::ElemDoc;
  using cls_SW::GetOriginPointName;
  using cls_SW::GetRefPlane;
  using cls_SW::GetStdPlaneNames;
  using cls_SW::HideEntitiesByName;
  using cls_SW::InsertNamedSketch;
  using cls_SW::NewAssemblyDoc;
  using cls_SW::NewDrawingDoc;
  using cls_SW::NewPartDoc;
  using cls_SW::RenameNewPlane;
  using cls_SW::RenamePlane;
  using cls_SW::SaveDocAs;
  using cls_SW::SaveElemDoc;
  using cls_SW::SelectEntitiesForMate;
  using cls_SW::SelectOutlines;
  using cls_SW::SelectPlaneByNames;
  using cls_SW::SelectSketchContourOrRegion;
  using cls_SW::swApp;
  using cls_SW::ViewOrientationBoard;
  using cls_SW::ViewOrientationModel;
  using cls_SW::WindowLockSW;
};

const QString kCantSaveTail =
    QStringLiteral("\r\nЕсли файл с таким именем существует, удалите его и повторите снова.");

class SwLinkTest : public SwStandInFixture {
 protected:
  // Connected to a running SolidWorks.
  SwApplication* Connect(SwLanguage language = SwLanguage::Russian) {
    cls->language = language;
    SwApplication* app = cls->Start();
    EXPECT_TRUE(link.IsSWOpen());
    return app;
  }
  SwDocument* Part() {
    QString f, t, r;
    return static_cast<SwDocument*>(link.NewPartDoc(QString(), f, t, r, 1, true, false));
  }
  static QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Writes a template file: a document of the type with one extra plane named after the file.
  QString Template(SwApplication* app, const QString& name, int type) {
    SwDocument* doc = type == SwDocType::Part ? static_cast<SwDocument*>(app->NewPart())
                      : type == SwDocType::Assembly
                          ? static_cast<SwDocument*>(app->NewAssembly())
                          : static_cast<SwDocument*>(app->NewDrawing2(13, {}, 12, 0.2, 0.1));
    if (type != SwDocType::Drawing)
      doc->AddPlane(name, doc->StandardPlane(SwPlane::Standard::Front)->name(), 0.001, false);
    WriteTextDocument(Path(name), doc->ToText());
    app->Close(doc);
    return Path(name);
  }

  TestSW link;
};

}  // namespace

TEST_F(SwLinkTest, ConnectsToTheRunningSolidWorksOrStartsOne) {
  struct Case {
    const char* what;
    bool running;
    bool onlyLoaded;
    bool refuseStart;
    bool installed;
    bool connected;
    QString message;
  };
  const QString notLoaded = QStringLiteral(
      "SolidWorks не загружен или\r\nне удалось подключиться к загруженному SolidWorks.");
  const QString cannot = QStringLiteral("Не удалось подключиться к SolidWorks.");
  const Case cases[] = {
      {"running", true, false, false, true, true, {}},
      {"running, only loaded", true, true, false, true, true, {}},
      {"started", false, false, false, true, true, {}},
      {"not running, only loaded", false, true, false, true, false, notLoaded},
      {"refused", false, false, true, true, false, cannot},
      {"not installed", false, false, false, false, false, cannot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Doubles().messages->shown.clear();
    auto server = std::make_shared<SwStandInClass>(dir.path());
    server->refuseStart = c.refuseStart;
    SwApplication* before = c.running ? server->Start() : nullptr;
    InstallSolidWorksClass(c.installed ? server : nullptr);
    TestSW sw;
    RecordingStatusLabel panel;
    EXPECT_EQ(sw.IsSWOpen(&panel, c.onlyLoaded), c.connected);
    EXPECT_EQ(panel.history, (QList<QString>{"Подключение к SolidWorks...", ""}));
    EXPECT_EQ(ShownMessages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    EXPECT_EQ(sw.swApp != nullptr, c.connected);
    if (c.connected) {
      EXPECT_EQ(sw.swApp, static_cast<ISldWorks*>(server->running()));
      if (!c.running) {
        EXPECT_TRUE(server->running()->visible()) << "a started SolidWorks shows";
      }
    }
    if (before) {
      EXPECT_EQ(server->running(), before) << "no second SolidWorks";
    }
    StandInLifetime::End();
  }
  // Without a panel nothing is shown, and every call connects anew.
  InstallSolidWorksClass(cls);
  EXPECT_TRUE(link.IsSWOpen());
  EXPECT_TRUE(link.IsSWOpen(nullptr, true));
  EXPECT_EQ(cls->running()->journal.Count("SetVisible"), 1) << "only the start shows the window";
}

TEST_F(SwLinkTest, TheExportsConnectionIsTheLinksOwn) {
  RecordingStatusLabel panel;
  EXPECT_FALSE(link.IsOpen(&panel, true)) << "not running, only a loaded one asked for";
  EXPECT_EQ(ShownMessages().last(),
            "SolidWorks не загружен или\r\nне удалось подключиться к загруженному SolidWorks.");
  EXPECT_TRUE(link.IsOpen(&panel, false)) << "started";
  EXPECT_TRUE(cls->running());
  EXPECT_EQ(panel.history.value(0), "Подключение к SolidWorks...");
  EXPECT_TRUE(panel.Text().isEmpty());
  EXPECT_EQ(ShownMessages().size(), 1);
}

TEST_F(SwLinkTest, NewPartFromTemplateOrDefaultWithItsPlanesAndToggles) {
  SwApplication* app = Connect();
  const QString partTemplate = Template(app, "мой.prtdot", SwDocType::Part);
  const QString asmTemplate = Template(app, "мой.asmdot", SwDocType::Assembly);
  struct Case {
    const char* what;
    QString tmpl;
    bool fromTemplate;
  };
  for (const Case& c : {Case{"template", partTemplate, true},
                        Case{"assembly template for a part", asmTemplate, false},
                        Case{"missing template", Path("none.prtdot"), false},
                        Case{"no template", QString(), false}}) {
    SCOPED_TRACE(c.what);
    QString front, top, right;
    auto* doc =
        static_cast<SwDocument*>(link.NewPartDoc(c.tmpl, front, top, right, 2, false, false));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->type(), SwDocType::Part);
    EXPECT_EQ(doc->FindPlane("мой.prtdot") != nullptr, c.fromTemplate);
    EXPECT_EQ((QStringList{front, top, right}), (QStringList{"Спереди", "Сверху", "Справа"}));
    EXPECT_FALSE(doc->FindPlane(front)->hidden);
    EXPECT_TRUE(doc->FindPlane(top)->hidden);
    EXPECT_TRUE(doc->FindPlane(right)->hidden);
    EXPECT_EQ(doc->view().frameState, 2);
    EXPECT_FALSE(doc->visible());
    EXPECT_EQ(doc->toggles(), (QMap<int, bool>{{6, false}, {196, true}}));
  }
  EXPECT_TRUE(ShownMessages().isEmpty());

  // The active part instead of a new one: refused without one.
  QString f, t, r;
  auto* asmDoc = static_cast<SwDocument*>(link.NewAssemblyDoc(asmTemplate, f, t, r));
  ASSERT_NE(asmDoc, nullptr);
  EXPECT_NE(asmDoc->FindPlane("мой.asmdot"), nullptr);
  EXPECT_EQ(asmDoc->toggles(), (QMap<int, bool>{{5, false}, {6, false}, {196, false}}));
  EXPECT_TRUE(asmDoc->FindPlane(t)->hidden);
  EXPECT_EQ(link.NewPartDoc(QString(), f, t, r, 1, true, true), nullptr);
  EXPECT_EQ(ShownMessages().last(), "Не могу подключиться к активной детали");
  SwDocument* part = Part();
  EXPECT_EQ(link.NewPartDoc(QString(), f, t, r, 1, true, true), part);
  EXPECT_EQ(app->Documents().size(), 6) << "no new document for the active part";

  // Failures of SolidWorks.
  app->failures.FailAlways("NewPart", PlannedFailure::AutomationError);
  app->failures.FailAlways("NewAssembly", PlannedFailure::Nothing);
  EXPECT_EQ(link.NewPartDoc(QString(), f, t, r, 1, true, false), nullptr);
  EXPECT_EQ(ShownMessages().last(), "Не могу создать файл детали.");
  EXPECT_EQ(link.NewAssemblyDoc(QString(), f, t, r), nullptr);
  EXPECT_EQ(ShownMessages().last(), "Не могу создать файл сборки.");
}

TEST_F(SwLinkTest, NewDrawingFallsBackFromTemplateToNoSheetTemplate) {
  SwApplication* app = Connect();
  const QString drwTemplate = Template(app, "мой.drwdot", SwDocType::Drawing);
  auto* doc = static_cast<SwDocument*>(link.NewDrawingDoc(drwTemplate, false));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->sheets.front().width, 0.42);
  EXPECT_EQ(doc->toggles(), (QMap<int, bool>{{5, false}, {6, false}, {196, false}}));
  EXPECT_EQ(app->journal.Last("NewDocument")->args.front(), drwTemplate);
  // Without a template: SolidWorks' default one for the sheet.
  doc = static_cast<SwDocument*>(link.NewDrawingDoc(Path("part.prtdot"), false));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(app->journal.Last("NewDocument")->args.front(), app->DefaultTemplate(3));
  // A template that makes nothing: the custom template, then no template sheet.
  app->failures.FailAlways("NewDocument", PlannedFailure::Nothing);
  doc = static_cast<SwDocument*>(link.NewDrawingDoc(drwTemplate, false));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(app->journal.Last("NewDrawing2")->args.front(), "12");
  app->failures.FailAt("NewDrawing2", app->failures.Calls("NewDrawing2") + 1,
                       PlannedFailure::AutomationError);
  doc = static_cast<SwDocument*>(link.NewDrawingDoc(drwTemplate, false));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(app->journal.Last("NewDrawing2")->args.front(), "13");
  EXPECT_EQ(doc->sheets.front().height, 0.297);
  EXPECT_TRUE(ShownMessages().isEmpty());
  // The small sheet of a mounting view, and its error left to the caller.
  doc = static_cast<SwDocument*>(link.NewDrawingDoc(QString(), true));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->sheets.front().width, 0.08);
  app->failures.FailAlways("NewDrawing2", PlannedFailure::AutomationError);
  EXPECT_THROW(link.NewDrawingDoc(QString(), true), AutomationError);
  EXPECT_EQ(link.NewDrawingDoc(QString(), false), nullptr);
  EXPECT_EQ(ShownMessages().last(), "Не могу создать файл чертежа.");
}

TEST_F(SwLinkTest, SaveDocAsWritesAFreshFileOrLosesNothing) {
  SwApplication* app = Connect();
  ISwModelDoc* doc = Part();
  const QString path = Path("board.sldprt");
  ASSERT_EQ(link.SaveDocAs(doc, path), 0);
  // Its own path, while it holds the file.
  static_cast<SwDocument*>(doc)->AddPlane("Top основание", "Спереди", 0.0015, false);
  ASSERT_TRUE(IsFileHeld(path));
  EXPECT_EQ(link.SaveDocAs(doc, path), 0);
  EXPECT_TRUE(Bytes(path).contains("Top основание"));
  EXPECT_TRUE(IsFileHeld(path));
  const QByteArray saved = Bytes(path);
  static_cast<SwDocument*>(doc)->AddPlane("Later", "Спереди", 0.002, false);
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::function<void()> undo;
    bool refused;  // the old file is in the way: message and stop
  };
  const Case cases[] = {
      {"held (cannot be deleted)", [&] { Doubles().files->protectedPaths.insert(path); },
       [&] { Doubles().files->protectedPaths.clear(); }, true},
      {"read-only", [&] { QFile::setPermissions(path, QFileDevice::ReadOwner); },
       [&] { QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner); },
       true},
      {"failing save",
       [&] {
         app->failures.FailAt("SaveAs3", app->failures.Calls("SaveAs3") + 1,
                              PlannedFailure::Nothing);
       },
       [] {}, false},
      {"failing write",
       [&] {
         app->failures.FailAt("WriteFile", app->failures.Calls("WriteFile") + 1,
                              PlannedFailure::Nothing);
       },
       [] {}, false},
      {"raising save",
       [&] {
         app->failures.FailAt("SaveAs3", app->failures.Calls("SaveAs3") + 1,
                              PlannedFailure::AutomationError);
       },
       [] {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Doubles().messages->shown.clear();
    App().bStopProcess = false;
    c.arrange();
    EXPECT_NE(link.SaveDocAs(doc, path), 0) << "a failure, never 0";
    c.undo();
    EXPECT_EQ(Bytes(path), saved) << "the old file stays";
    EXPECT_EQ(QDir(dir.path()).entryList({"board.sldprt*"}, QDir::Files),
              QStringList{"board.sldprt"});
    EXPECT_EQ(App().bStopProcess, c.refused);
    EXPECT_EQ(ShownMessages(),
              c.refused
                  ? QStringList{MessageText("Не могу сохранить файл.\r\n" + path + kCantSaveTail)}
                  : QStringList());
  }
  EXPECT_EQ(Doubles().sound->beeps.size(), 2);
  EXPECT_EQ(link.SaveDocAs(doc, path), 0);
  EXPECT_TRUE(Bytes(path).contains("Later"));
}

TEST_F(SwLinkTest, SaveElemDocSavesTheSlotOrTheGivenDocument) {
  Connect();
  Library().ComponentsPcbFolder = dir.path();
  Elements().ElemBodyName[3] = "board_T_VPad";
  // No document given: the element's slot under the element's body name.
  ISwModelDoc* none = nullptr;
  link.ElemDoc[3] = Part();
  EXPECT_TRUE(link.SaveElemDoc(3, none, "ignored"));
  EXPECT_EQ(static_cast<SwDocument*>(link.ElemDoc[3])->path(), Path("board_T_VPad.sldprt"));
  EXPECT_FALSE(link.SaveElemDoc(4, none, "ignored"));
  EXPECT_EQ(ShownMessages().last(), MessageText("Не могу сохранить файл.\r\n"));
  // A document given: under the part name.
  ISwModelDoc* doc = Part();
  EXPECT_TRUE(link.SaveElemDoc(0, doc, "board_Copper"));
  EXPECT_TRUE(QFile::exists(Path("board_Copper.sldprt")));
  Doubles().files->protectedPaths.insert(Path("board_Copper.sldprt"));
  EXPECT_FALSE(link.SaveElemDoc(0, doc, "board_Copper"));
  EXPECT_EQ(ShownMessages().last(),
            MessageText("Не могу сохранить файл.\r\n" + Path("board_Copper.sldprt")));
}

TEST_F(SwLinkTest, BoardDocumentIsSavedInPlaceTurnedAndZoomedBySide) {
  SwApplication* app = Connect();
  Board().BoardWidth = 100;
  Board().BoardHeight = 50;
  struct Case {
    long side;
    bool fitted;
    std::array<double, 6> window;
  };
  for (const Case& c :
       {Case{1, false, {-0.01, 0.055, 0, 0.11, -0.005, 0}},
        Case{2, false, {-0.11, 0.055, 0, 0.01, -0.005, 0}}, Case{0, true, {}}, Case{7, true, {}}}) {
    SCOPED_TRACE(c.side);
    ISwModelDoc* doc = Part();
    Part();  // another document is active
    RecordingStatusLabel label;
    link.ViewOrientationBoard(doc, c.side, &label);
    auto* d = static_cast<SwDocument*>(doc);
    EXPECT_EQ(app->active(), d);
    EXPECT_EQ(d->view().standardView, int(c.side));
    EXPECT_EQ(d->view().zoomedToFit, c.fitted);
    if (!c.fitted) {
      for (int i = 0; i < 6; ++i) EXPECT_NEAR(d->view().zoomWindow[i], c.window[i], 1e-12);
    }
    EXPECT_TRUE(label.history.isEmpty()) << "no file: not saved";
    EXPECT_EQ(app->journal.Count("SaveAs3"), 0);
  }
  // With a file it is saved in place first.
  ISwModelDoc* doc = Part();
  ASSERT_EQ(link.SaveDocAs(doc, Path("b.sldprt")), 0);
  static_cast<SwDocument*>(doc)->AddPlane("Top основание", "Спереди", 0.0015, false);
  RecordingStatusLabel label;
  link.ViewOrientationBoard(doc, 1, &label);
  EXPECT_EQ(label.history, (QList<QString>{"Сохранение...", ""}));
  EXPECT_FALSE(static_cast<SwDocument*>(doc)->IsUnsaved());
  // A document in frame state 2 is left alone.
  static_cast<SwDocument*>(doc)->view().frameState = 2;
  const int activations = app->journal.Count("ActivateDoc2");
  link.ViewOrientationBoard(doc, 1, &label);
  EXPECT_EQ(app->journal.Count("ActivateDoc2"), activations);
  ISwModelDoc* nothing = nullptr;
  link.ViewOrientationBoard(nothing, 1, nullptr);
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(SwLinkTest, ZoomOntoAPointMirrorsTheBackAndTurnsOnlyForAZeroCorner) {
  SwApplication* app = Connect();
  ISwModelDoc* doc = Part();
  auto* d = static_cast<SwDocument*>(doc);
  link.ViewOrientationModel(doc, 2, 0.01, 0.02, 0.03, 0.04);
  EXPECT_EQ(d->view().zoomWindow, (std::array<double, 6>{-0.01, 0.02, 0, -0.03, 0.04, 0}));
  EXPECT_EQ(app->journal.Count("ShowNamedView2"), 0);
  link.ViewOrientationModel(doc, 1, 0, 0.02, 0.03, 0.04);
  EXPECT_EQ(d->view().standardView, 1);
  EXPECT_EQ(d->view().zoomWindow, (std::array<double, 6>{0, 0.02, 0, 0.03, 0.04, 0}));
  EXPECT_EQ(app->journal.Count("SaveAs3"), 0) << "in-place save only with a path";
  ASSERT_EQ(link.SaveDocAs(doc, Path("m.sldprt")), 0);
  link.ViewOrientationModel(doc, 5, 0.01, 0.02, 0.03, 0.04);
  EXPECT_EQ(app->journal.Count("SaveAs3"), 2);
  EXPECT_TRUE(d->view().zoomedToFit);
  ISwModelDoc* nothing = nullptr;
  link.ViewOrientationModel(nothing, 1, 0, 0, 0, 0);  // errors are ignored
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(SwLinkTest, WindowLockLocksSolidWorksAndTheStopPollReleasesIt) {
  link.WindowLockSW();
  EXPECT_EQ(ShownMessages(),
            QStringList{MessageText("WindowLockSW:Объектная переменная не задана")});
  EXPECT_EQ(Doubles().events->locked, nullptr);
  SwApplication* app = Connect();
  const int pumped = Doubles().events->pumped;
  link.WindowLockSW();
  EXPECT_EQ(Doubles().events->locked, app->GetHWnd());
  EXPECT_EQ(Doubles().events->pumped - pumped, 3);
  App().bStopProcess = true;
  EXPECT_TRUE(IsStopProcess());
  EXPECT_EQ(Doubles().events->locked, nullptr);
}

TEST_F(SwLinkTest, DocumentTypeByExtension) {
  const std::pair<const char*, int> cases[] = {{"C:\\a\\board.sldprt", 1}, {"board.SLDASM", 2},
                                               {"/x/b.SldDrw", 3},         {"board.sldprt.bak", 0},
                                               {"board.prtdot", 0},        {"", 0}};
  for (const auto& [path, type] : cases) EXPECT_EQ(TestSW::DocTypeByExtension(path), type) << path;
}

TEST_F(SwLinkTest, SideOfALayerCaption) {
  struct Case {
    const char* caption;
    long side;
    bool mirror;
    double factor;
    const char* base;
  };
  const Case cases[] = {
      {"Top  КПК", 1, false, 1, "Top основание"},
      {"TOP КПК", 1, false, 1, "Top основание"},
      {"монтажн. отв. диам. 3 мм", 1, false, 1, "Top основание"},
      {"Bottom  заливка", 2, true, -1, "Bottom основание"},
      {"bottom  заливка", 9, false, 7, "preset"},  // "Bottom" only as written
      {"Substrate", 9, false, 7, "preset"},
  };
  for (const Case& c : cases) {
    long side = 9;
    bool mirror = false;
    double factor = 7;
    QString base = "preset";
    cls_SW::LayerSideInfo(c.caption, side, mirror, factor, base);
    EXPECT_EQ(side, c.side) << c.caption;
    EXPECT_EQ(mirror, c.mirror) << c.caption;
    EXPECT_EQ(factor, c.factor) << c.caption;
    EXPECT_EQ(base, c.base) << c.caption;
  }
}

TEST_F(SwLinkTest, RefPlaneIsFoundOrMadeAndNamed) {
  Connect();
  ISwModelDoc* doc = Part();
  auto* d = static_cast<SwDocument*>(doc);
  int count = 0;
  // Made on the front plane, then on it.
  ISwRefPlane* base = link.GetRefPlane(doc, count, "Спереди", "Top основание", 0.0015);
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(count, 1);
  SwPlane* top = d->FindPlane("Top основание");
  EXPECT_EQ(dynamic_cast<SwPlane*>(base), top);
  EXPECT_FALSE(top->flip);
  EXPECT_DOUBLE_EQ(top->Z(), 0.0015);
  struct Case {
    const char* name;
    double offset;
    double z;
    bool flip;
  };
  for (const Case& c :
       {Case{"Top КПК", 0.0001, 0.0016, false}, Case{"Top минус", -0.001, 0.0005, true},
        Case{"Bottom  маска", 0.0002, 0.0013, true},
        Case{"Bottom минус", -0.0002, 0.0017, false}}) {
    const int before = count;
    ASSERT_NE(link.GetRefPlane(doc, count, "Top основание", c.name, c.offset), nullptr) << c.name;
    EXPECT_EQ(count, before + 1);
    EXPECT_EQ(d->FindPlane(c.name)->flip, c.flip) << c.name;
    EXPECT_NEAR(d->FindPlane(c.name)->Z(), c.z, 1e-12) << c.name;
  }
  EXPECT_TRUE(ShownMessages().isEmpty());
  // Planes made and named outside the link: up to four ahead are found, five are not.
  auto outside = [&](int n) {
    for (int i = 0; i < n; ++i) {
      d->ClearSelection2(true);
      d->SelectByID2("Спереди", "PLANE", 0, 0, 0, false, 0, nullptr, 0);
      dynamic_cast<SwPlane*>(d->CreatePlaneAtOffset3(0.01, false, true))
          ->SetName(QString("U%1").arg(d->planesMade()));
    }
  };
  outside(3);
  EXPECT_NE(link.GetRefPlane(doc, count, "Спереди", "Ahead4", 0.001), nullptr);
  EXPECT_EQ(count, 9);
  outside(4);
  EXPECT_EQ(link.GetRefPlane(doc, count, "Спереди", "Ahead5", 0.001), nullptr);
  EXPECT_EQ(count, 14);
  EXPECT_EQ(ShownMessages(), QStringList{"Не могу вставить плоскость \"Ahead5\""});
  EXPECT_NE(d->FindPlane("Плоскость14"), nullptr) << "the unnamed plane stays";
  // Found: returned unchanged whatever the offset; the count still grows.
  EXPECT_EQ(dynamic_cast<SwPlane*>(link.GetRefPlane(doc, count, "Спереди", "Top основание", 9)),
            top);
  EXPECT_EQ(count, 15);
  EXPECT_DOUBLE_EQ(top->Z(), 0.0015);
  // No base plane: nothing to make the plane on.
  EXPECT_EQ(link.GetRefPlane(doc, count, "", "Top X", 0.001), nullptr);
  EXPECT_EQ(ShownMessages().last(), "Не могу вставить плоскость \"Top X\"");
  ISwModelDoc* nothing = nullptr;
  EXPECT_EQ(link.GetRefPlane(nothing, count, "Спереди", "Top X", 0.001), nullptr);
  // An error is reported with the procedure's name.
  cls->running()->failures.FailAt("CreatePlaneAtOffset3",
                                  cls->running()->failures.Calls("CreatePlaneAtOffset3") + 1,
                                  PlannedFailure::AutomationError);
  EXPECT_EQ(link.GetRefPlane(doc, count, "Спереди", "Top Y", 0.001), nullptr);
  EXPECT_EQ(ShownMessages().last(), MessageText("GetRefPlane:\r\n\r\nAutomation error"));
}

TEST_F(SwLinkTest, RenamingPlanes) {
  Connect();
  ISwModelDoc* doc = Part();
  auto* d = static_cast<SwDocument*>(doc);
  d->SelectByID2("Спереди", "PLANE", 0, 0, 0, false, 0, nullptr, 0);
  d->CreatePlaneAtOffset3(0.001, false, true);
  d->FindPlane("Плоскость1")->hidden = true;
  EXPECT_FALSE(link.RenameNewPlane(doc, "Плоскость2", "Plane2", "ПЛОСКОСТЬ2", "A"));
  EXPECT_TRUE(link.RenameNewPlane(doc, "Plane1", "", "ПЛОСКОСТЬ1", "A"));
  EXPECT_NE(d->FindPlane("A"), nullptr);
  EXPECT_FALSE(d->FindPlane("A")->hidden) << "the renamed plane shows";
  EXPECT_TRUE(link.RenamePlane(doc, "A", "B"));
  EXPECT_FALSE(link.RenamePlane(doc, "B", "Спереди")) << "a taken name";
  EXPECT_FALSE(link.RenamePlane(doc, "A", "C"));
  EXPECT_EQ(ShownMessages(), (QStringList{"Не могу переименовать плоскость \"B\"",
                                          "Не могу переименовать плоскость \"A\""}));
  EXPECT_NE(d->FindPlane("B"), nullptr);
}

TEST_F(SwLinkTest, SketchesAreNamedWithAccumulatingTries) {
  Connect();
  ISwModelDoc* doc = Part();
  auto* d = static_cast<SwDocument*>(doc);
  QString name;
  ISwSketch* first = link.InsertNamedSketch(doc, "Спереди", "Substrate", 0.01, 0.02, 0, name);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(name, "Эскиз Substrate - 1");
  EXPECT_EQ(d->FindSketch(name)->plane, "Спереди") << "Z = 0 sketches on the plane";
  d->InsertSketch(true);  // close it
  ISwSketch* second = link.InsertNamedSketch(doc, "Спереди", "Substrate", 0, 0, 0, name);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(name, "Эскиз Substrate - 1 - 2");
  EXPECT_EQ(dynamic_cast<SwSketch*>(second)->name(), name);
  d->InsertSketch(true);
  // On the face under a point.
  SwSketch* outline = d->FindSketch("Эскиз Substrate - 1");
  outline->segments << SwSketchSegment{ProfileCurve::Circle({0, 0}, 0.01), false};
  ASSERT_NE(d->AddExtrusion("Substrate", outline->name(), true, 0.0015), nullptr);
  ISwSketch* onFace = link.InsertNamedSketch(doc, "", "Pad", 0.001, 0.001, 0.0015, name);
  ASSERT_NE(onFace, nullptr);
  EXPECT_DOUBLE_EQ(dynamic_cast<SwSketch*>(onFace)->Z(), 0.0015);
  d->InsertSketch(true);
  // No plane of that name: no sketch.
  EXPECT_EQ(link.InsertNamedSketch(doc, "Нет", "X", 0, 0, 0, name), nullptr);
  EXPECT_EQ(name, "Эскиз X");
}

TEST_F(SwLinkTest, PlaneAndOriginNamesInEitherLanguage) {
  struct Case {
    SwLanguage language;
    QStringList planes;
    QString origin;
  };
  for (const Case& c :
       {Case{SwLanguage::Russian, {"Спереди", "Сверху", "Справа"}, "Point1@Исходная точка"},
        Case{SwLanguage::EnglishShort, {"Front", "Top", "Right"}, "Point1@Origin"},
        Case{SwLanguage::English, {"Front Plane", "Top Plane", "Right Plane"}, "Point1@Origin"}}) {
    SwApplication server(dir.path(), c.language);
    ISwModelDoc* doc = server.NewPart();
    QString f, t, r;
    link.GetStdPlaneNames(doc, f, t, r);
    EXPECT_EQ((QStringList{f, t, r}), c.planes);
    EXPECT_EQ(link.GetOriginPointName(doc), c.origin);
    EXPECT_TRUE(static_cast<SwDocument*>(doc)->selection().isEmpty());
    if (c.language == SwLanguage::English) {
      QStringList tried;
      for (const JournalCall& call : server.journal.calls)
        if (call.name == "SelectByID2" && call.args.value(1) == "PLANE") tried << call.args[0];
      EXPECT_EQ(tried.mid(0, 3), (QStringList{"Спереди", "Front", "Front Plane"}));
    }
  }
}

TEST_F(SwLinkTest, HidingShowingAndSelectingForAMate) {
  Connect();
  ISwModelDoc* doc = Part();
  auto* d = static_cast<SwDocument*>(doc);
  int count = 0;
  link.GetRefPlane(doc, count, "Спереди", "Top основание", 0.0015);
  link.GetRefPlane(doc, count, "Спереди", "Bottom основание", 0);
  EXPECT_FALSE(
      link.HideEntitiesByName(doc, "Top основание", "", "Нет", "Bottom основание", "PLANE"));
  EXPECT_TRUE(d->FindPlane("Top основание")->hidden);
  EXPECT_TRUE(d->FindPlane("Bottom основание")->hidden);
  EXPECT_FALSE(d->FindPlane("Спереди")->hidden);
  EXPECT_TRUE(link.SelectPlaneByNames(doc, "Top основание"));
  EXPECT_FALSE(d->FindPlane("Top основание")->hidden) << "a selected plane shows";
  EXPECT_FALSE(link.SelectPlaneByNames(doc, "Нет"));
  EXPECT_FALSE(link.SelectEntitiesForMate(doc, "Спереди", "Bottom основание", "", "Нет", "PLANE"));
  ASSERT_EQ(d->selection().size(), 2);
  EXPECT_EQ(d->selection()[1].feature->name(), "Bottom основание");
  EXPECT_FALSE(d->FindPlane("Bottom основание")->hidden);
}

TEST_F(SwLinkTest, OutlinesAreSelectedByRegionThenContour) {
  SwApplication* app = Connect();
  ISwModelDoc* doc = Part();
  auto* d = static_cast<SwDocument*>(doc);
  SwSketch* s = d->AddSketch("Эскиз Pour", "Спереди");
  s->segments << SwSketchSegment{ProfileCurve::Circle({0.01, 0.01}, 0.005), false}
              << SwSketchSegment{ProfileCurve::Circle({0.03, 0.01}, 0.005), false};
  // Inside the first circle: a region.
  d->ClearSelection2(true);
  EXPECT_TRUE(link.SelectSketchContourOrRegion(doc, s->name(), 0.01, 0.01));
  EXPECT_EQ(d->selection().last().type, "SKETCHREGION");
  EXPECT_EQ(d->selection().last().mark, 4);
  // 3 µm outside the second circle: no region around the pick circle, but its contour.
  EXPECT_TRUE(link.SelectSketchContourOrRegion(doc, s->name(), 0.035003, 0.01));
  EXPECT_EQ(d->selection().last().type, "SKETCHCONTOUR");
  EXPECT_EQ(d->selection().size(), 2) << "picks are added to the selection";
  EXPECT_FALSE(link.SelectSketchContourOrRegion(doc, s->name(), 0.02, 0.03));
  EXPECT_EQ(app->journal.Count("SelectByID2") >= 52, true);

  // The table: a zero row is skipped and keeps the result of the row before.
  d->ClearSelection2(true);
  RecordingStatusLabel label;
  const OutlineSelectionTable table = {
      {0.01, 0.01, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0.03, 0.01, 0.025, 0.015, 0.035, 0.005}};
  EXPECT_TRUE(link.SelectOutlines(doc, table, s->name(), 1, &label, "T_Pour"));
  EXPECT_EQ(label.history,
            (QList<QString>{"T_Pour (выделение)... 1/3", "T_Pour (выделение)... 3/3"}));
  EXPECT_EQ(d->selection().size(), 2);
  EXPECT_NEAR(d->view().zoomWindow[0], 0.03 - 0.000005, 1e-12);
  const OutlineSelectionTable missLast = {
      {0.01, 0.01, 0, 0, 0, 0}, {0.02, 0.03, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}};
  EXPECT_FALSE(link.SelectOutlines(doc, missLast, s->name(), 1, nullptr, "T_Pour"));
  // A stop ends after the row.
  d->ClearSelection2(true);
  App().bStopProcess = true;
  EXPECT_TRUE(link.SelectOutlines(doc, table, s->name(), 1, nullptr, "T_Pour"));
  EXPECT_EQ(d->selection().size(), 1);
  // An error is reported with the procedure's name and the result so far.
  App().bStopProcess = false;
  app->failures.FailAlways("SelectByID2", PlannedFailure::AutomationError);
  EXPECT_FALSE(link.SelectOutlines(doc, table, s->name(), 1, nullptr, "T_Pour"));
  EXPECT_EQ(ShownMessages().last(), MessageText("SelectOutlines:Automation error"));
}
