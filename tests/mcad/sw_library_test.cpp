// The SolidWorks link's model library services, checked on the stand-in SolidWorks' documents,
// configurations, drawings and files.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <iostream>

#include "common/nothing_sweep.h"
#include "common/test_support.h"
#include "library/model_library.h"
#include "mcad/solidworks/sw_link.h"
#include "shell/app_state.h"
#include "sw_fixture.h"

namespace {

class LibrarySW : public cls_SW {
 public:
  using cls_SW::GetViewsBounds;
  using cls_SW::SetConfigParam;
  using cls_SW::swApp;
  using cls_SW::WriteModelPartNo;
};

class SwLibraryTest : public SwStandInFixture {
 protected:
  SwApplication* Start(SwLanguage language = SwLanguage::Russian) {
    cls->language = language;
    return cls->Start();
  }
  SwApplication* Connect(SwLanguage language = SwLanguage::Russian) {
    SwApplication* app = Start(language);
    EXPECT_TRUE(link.IsSWOpen());
    return app;
  }
  // Width and height of a Windows bitmap file.
  static QSize BitmapSize(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QSize();
    const QByteArray b = f.read(26);
    if (b.size() < 26 || !b.startsWith("BM")) return QSize();
    auto at = [&](int i) {
      return int(quint8(b[i])) | int(quint8(b[i + 1])) << 8 | int(quint8(b[i + 2])) << 16 |
             int(quint8(b[i + 3])) << 24;
    };
    return QSize(at(18), std::abs(at(22)));
  }
  static SwConfiguration Config(const QString& name, QMap<QString, QString> params) {
    SwConfiguration c;
    c.name = name;
    c.parameters = std::move(params);
    return c;
  }

  LibrarySW link;
};

}  // namespace

TEST_F(SwLibraryTest, PartNumberIsTheFirstPartNoParameterOfAnOpenModel) {
  SwApplication* app = Connect();
  const QString path = BoxPart(app, "R0805.sldprt", 2, 1.25);
  struct Case {
    const char* what;
    QVector<SwConfiguration> configurations;
    QString expected;
  };
  const QString ru = QStringLiteral("$СВОЙСТВО@");
  const QString en = QStringLiteral("$PROPERTY@");
  const Case cases[] = {
      {"none", {Config("A", {{ru + "Description", "R"}}), Config("B", {})}, ""},
      {"Russian prefix", {Config("A", {{ru + "PartNo", "RC0805"}})}, "RC0805"},
      {"English prefix", {Config("A", {{en + "PartNo", "EN-1"}})}, "EN-1"},
      {"letter case", {Config("A", {{ru + "partno", "lower"}})}, "lower"},
      {"first configuration wins",
       {Config("B", {}), Config("Z", {{en + "PartNo", "Z1"}}),
        Config("A", {{ru + "PartNo", "A1"}})},
       "Z1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SwDocument* doc = app->Open(path);
    ASSERT_TRUE(doc);
    doc->configurations = c.configurations;
    EXPECT_EQ(link.GetPartNumberSW(path), c.expected);
    // The contract's part number is the same answer.
    EXPECT_EQ(link.PartNumber(path), c.expected);
    app->Close(doc);
  }
  // A model that is not open gives nothing and is not opened.
  EXPECT_EQ(link.GetPartNumberSW(path), QString());
  EXPECT_TRUE(app->Documents().isEmpty());
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(SwLibraryTest, ConfigurationParameterTakesTheFormTheRunningSolidWorksAccepts) {
  struct Case {
    const char* what;
    SwLanguage language;
    QString value;
    bool failFirst;
    bool expected;
    QString stored;
  };
  const Case cases[] = {
      {"Russian", SwLanguage::Russian, "X1", false, true, "$СВОЙСТВО@PartNo"},
      {"English: the Russian form refused", SwLanguage::English, "X1", false, true,
       "$PROPERTY@PartNo"},
      {"empty value writes nothing", SwLanguage::Russian, "", false, false, ""},
      {"Russian refused once, English refused too", SwLanguage::Russian, "X1", true, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SwApplication* app = Connect(c.language);
    auto* doc = static_cast<SwDocument*>(app->NewPart());
    if (c.failFirst)
      app->failures.FailAt("SetConfigurationParams",
                           app->failures.Calls("SetConfigurationParams") + 1,
                           PlannedFailure::Nothing);
    EXPECT_EQ(link.SetConfigParam(doc, QStringLiteral("PartNo"), c.value), c.expected);
    const QMap<QString, QString>& params = doc->configurations.front().parameters;
    if (c.stored.isEmpty()) {
      EXPECT_TRUE(params.isEmpty());
    } else {
      EXPECT_EQ(params.keys(), QStringList{c.stored});
      EXPECT_EQ(params.value(c.stored), c.value);
    }
    Restart(SwLanguage::Russian);
  }
}

TEST_F(SwLibraryTest, ModelWithPartNumberReplacesTheFileInComponentsFolder) {
  SwApplication* app = Connect();
  Library().ComponentsPcbFolder = Path("ComponentsPCB");
  QDir().mkpath(Library().ComponentsPcbFolder);
  const QString target = Path("ComponentsPCB/SOIC-8.sldprt");
  for (bool openBefore : {true, false}) {
    SCOPED_TRACE(openBefore ? "old file open" : "old file closed");
    QFile::remove(target);
    BoxPart(app, "ComponentsPCB/SOIC-8.sldprt", 5, 4);
    SwDocument* old = openBefore ? app->Open(target) : nullptr;
    ISwModelDoc* doc = app->NewPart();
    link.WriteModelPartNo(doc, QStringLiteral("SOIC-8"), QStringLiteral("PN-8"),
                          QStringLiteral("Производитель"), QStringLiteral("TI"));
    EXPECT_EQ(doc, nullptr);
    // The saved model stays open; an old document let go of the file, which was deleted.
    SwDocument* saved = app->Documents().back();
    EXPECT_NE(saved, old);
    EXPECT_EQ(saved->path(), target);
    EXPECT_FALSE(saved->IsUnsaved());
    EXPECT_EQ(app->Holder(target, saved), nullptr);
    if (!openBefore) {
      EXPECT_EQ(link.GetPartNumberSW(target), "PN-8");
    }
    for (SwDocument* d : app->Documents()) app->Close(d);
    Doubles().files->attempts.clear();
    // The file is the new model with its parameters.
    SwDocument* file = app->Open(target);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->FindSketch("Box") == nullptr);
    const QMap<QString, QString>& params = file->configurations.front().parameters;
    EXPECT_EQ(params.value("$СВОЙСТВО@PartNo"), "PN-8");
    EXPECT_EQ(params.value("$СВОЙСТВО@Производитель"), "TI");
    app->Close(file);
  }
  // Without a user attribute only the part number is written.
  ISwModelDoc* doc = app->NewPart();
  link.WriteModelPartNo(doc, QStringLiteral("C0805"), QStringLiteral("C1"), QString(), QString());
  auto* c =
      dynamic_cast<SwDocument*>(app->GetOpenDocumentByName(Path("ComponentsPCB/C0805.sldprt")));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->configurations.front().parameters.keys(), QStringList{"$СВОЙСТВО@PartNo"});
}

TEST_F(SwLibraryTest, ComponentModelIsANewPartSavedInItsFolder) {
  Start();
  const QString model = Path("lib/R0805/R0805.sldprt");
  QDir().mkpath(Path("lib"));
  QFile file(Path("afile"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  EXPECT_TRUE(link.CreateComponentPCB(model));
  auto* doc = dynamic_cast<SwDocument*>(link.swApp->GetOpenDocumentByName(model));
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->type(), SwDocType::Part);
  EXPECT_FALSE(doc->IsUnsaved());
  EXPECT_TRUE(QFile::exists(model));
  EXPECT_EQ(cls->running()->journal.Last("SaveAs3")->args.value(2), "1");  // silent
  EXPECT_TRUE(ShownMessages().isEmpty());

  struct Case {
    const char* what;
    QString path;
    QString failing;
    QString message;
  };
  const Case cases[] = {
      {"exists", model, "", "Файл модели компонента уже существует"},
      {"no folder", Path("afile/X/X.sldprt"), "", "Не могу создать папку для модели компонента"},
      {"no document", Path("lib/A/A.sldprt"), "NewPart", "Не могу создать файл детали."},
      {"not saved", Path("lib/B/B.sldprt"), "SaveAs3", "Не могу сохранить файл модели компонента"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool message : {true, false}) {
      Doubles().messages->shown.clear();
      if (!c.failing.isEmpty())
        cls->running()->failures.FailAt(c.failing, cls->running()->failures.Calls(c.failing) + 1,
                                        PlannedFailure::Nothing);
      EXPECT_FALSE(link.CreateComponentPCB(c.path, message));
      EXPECT_EQ(QFile::exists(c.path), c.path == model);
      QStringList expected;
      // A document SolidWorks cannot make is reported by the document step itself.
      if (message || c.failing == "NewPart") expected << c.message;
      if (message && c.failing == "NewPart") expected << "Не могу создать файл модели компонента";
      EXPECT_EQ(ShownMessages(), expected);
    }
  }
}

TEST_F(SwLibraryTest, MountingViewIsADrawingOfTheModelFromBelow25mmWide) {
  SwApplication* app = Connect();
  QDir().mkpath(Path("lib"));
  const QString model = BoxPart(app, "lib/R0805.sldprt", 5, 2, 1.2);
  EXPECT_TRUE(link.CreateMountingView(model));
  const QString drawingPath = Path("lib/R0805.slddrw");
  ASSERT_TRUE(QFile::exists(drawingPath));
  auto* drawing = dynamic_cast<SwDocument*>(app->GetOpenDocumentByName(drawingPath));
  ASSERT_TRUE(drawing);
  const SwSheet& sheet = drawing->sheets.front();
  EXPECT_DOUBLE_EQ(sheet.width, 0.08);
  ASSERT_EQ(sheet.views.size(), 1);
  const SwDrawingView& view = sheet.views.front();
  EXPECT_EQ(view.namedView, "*Снизу");
  EXPECT_EQ(QFileInfo(view.model).fileName(), "R0805.sldprt");
  EXPECT_EQ(view.at, QPointF(0.04, 0.04));
  // 5 mm wide at scale 1: scale 5.
  EXPECT_NEAR(view.scale, 5.0, 1e-9);
  EXPECT_EQ(drawing->rebuilds, 1);
  EXPECT_FALSE(drawing->IsUnsaved());

  // English SolidWorks has no "*Снизу": the view is "*Bottom".
  Restart(SwLanguage::English);
  SwApplication* en = Start(SwLanguage::English);
  const QString other = BoxPart(en, "lib/C0805.sldprt", 2, 1.25);
  EXPECT_TRUE(link.CreateMountingView(other, false));
  auto* d2 = dynamic_cast<SwDocument*>(en->GetOpenDocumentByName(Path("lib/C0805.slddrw")));
  ASSERT_TRUE(d2);
  EXPECT_EQ(d2->sheets.front().views.front().namedView, "*Bottom");
  EXPECT_NEAR(d2->sheets.front().views.front().scale, 12.5, 1e-9);

  // A model without bodies gives a view of no width, which keeps its scale.
  QString f, t, r;
  auto* empty = static_cast<SwDocument*>(en->NewPart());
  ASSERT_EQ(empty->SaveAs3(Path("lib/EMPTY.sldprt"), 0, 0), 0);
  en->Close(empty);
  EXPECT_TRUE(link.CreateMountingView(Path("lib/EMPTY.sldprt")));
  auto* d3 = dynamic_cast<SwDocument*>(en->GetOpenDocumentByName(Path("lib/EMPTY.slddrw")));
  ASSERT_TRUE(d3);
  EXPECT_DOUBLE_EQ(d3->sheets.front().views.front().scale, 1);
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(SwLibraryTest, MountingViewMessagesOnlyWithMessagesOn) {
  SwApplication* app = Connect();
  QDir().mkpath(Path("lib"));
  const QString model = BoxPart(app, "lib/R0805.sldprt", 5, 2);
  ASSERT_TRUE(link.CreateMountingView(model));
  QFile bad(Path("lib/BROKEN.sldprt"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("not a SolidWorks file\n");
  bad.close();
  struct Case {
    const char* what;
    QString model;
    QString message;
  };
  const Case cases[] = {
      {"made before", model, "Вид установки создан ранее"},
      {"no model", Path("lib/NONE.sldprt"), "Файл модели для создания вида установки не найден"},
      {"SolidWorks refuses the model", Path("lib/BROKEN.sldprt"), "Файл модели недоступен"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool message : {true, false}) {
      Doubles().messages->shown.clear();
      EXPECT_FALSE(link.CreateMountingView(c.model, message));
      EXPECT_EQ(ShownMessages(), message ? QStringList{c.message} : QStringList());
    }
  }
  EXPECT_FALSE(QFile::exists(Path("lib/BROKEN.slddrw")));
  // A view SolidWorks does not place, or a drawing it does not save: no drawing, and with
  // messages on the user is told which.
  const QString other = BoxPart(app, "lib/C0805.sldprt", 2, 1);
  const QString drawing = Path("lib/C0805.slddrw");
  const Case refusals[] = {
      {"CreateDrawViewFromModelView3", other, "Не могу создать вид установки\r\n" + other},
      {"SaveAs3", other, "Не могу сохранить файл.\r\n" + drawing},
  };
  for (const Case& c : refusals) {
    SCOPED_TRACE(c.what);
    for (bool message : {true, false}) {
      Doubles().messages->shown.clear();
      app->failures.Clear();
      app->failures.FailAlways(c.what, PlannedFailure::Nothing);
      EXPECT_FALSE(link.CreateMountingView(c.model, message));
      EXPECT_FALSE(QFile::exists(drawing));
      EXPECT_EQ(ShownMessages(), message ? QStringList{c.message} : QStringList());
    }
  }
}

TEST_F(SwLibraryTest, ViewsBoundsTakeAdmittedViewsOnly) {
  SwApplication* app = Connect();
  const QString model = BoxPart(app, "A.sldprt", 10, 4);
  auto* drawing = static_cast<SwDocument*>(app->NewDrawing2(13, QString(), 12, 0.42, 0.297));
  drawing->AddModelView(model, "*Спереди", QPointF(0.1, 0.1), 1);   // 0.095..0.105, 0.098..0.102
  drawing->AddModelView(model, "*Спереди", QPointF(0.2, 0.05), 2);  // 0.19..0.21, 0.046..0.054
  SwDrawingView* hidden = drawing->AddModelView(model, "*Спереди", QPointF(0.3, 0.2), 1);
  hidden->loaded = false;
  double w = 0, h = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  LibrarySW::GetViewsBounds(drawing->GetCurrentSheet()->GetViews(), w, h, x1, y1, x2, y2);
  EXPECT_NEAR(x1, 0.095, 1e-12);
  EXPECT_NEAR(y1, 0.046, 1e-12);
  EXPECT_NEAR(x2, 0.21, 1e-12);
  EXPECT_NEAR(y2, 0.102, 1e-12);
  EXPECT_NEAR(w, 0.115, 1e-12);
  EXPECT_NEAR(h, 0.056, 1e-12);
}

TEST_F(SwLibraryTest, PreviewBitmapOfPartAndDrawing) {
  SwApplication* app = Connect();
  QDir().mkpath(Path("lib"));
  QDir().mkpath(Path("program"));
  const QString part = BoxPart(app, "lib/R0805.sldprt", 2, 1.25);
  ASSERT_TRUE(link.CreateMountingView(part));
  const QString drawingPath = Path("lib/R0805.slddrw");
  app->Close(dynamic_cast<SwDocument*>(app->GetOpenDocumentByName(drawingPath)));

  // A part not open: opened read-only, shown isometric and shaded, then closed again.
  QString bmp;
  EXPECT_TRUE(link.SavedBMP(part, Path("program"), bmp, "1A2B3C4D"));
  EXPECT_EQ(bmp, part + "_1A2B3C4D.bmp");
  EXPECT_EQ(BitmapSize(bmp), QSize(500, 500));
  EXPECT_TRUE(app->Documents().isEmpty());
  const JournalCall* opened = app->journal.Last("Open");
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->args.value(1), "1");  // read-only
  EXPECT_EQ(Doubles().events->locked, nullptr);

  // An open part stays open; its view shows what the picture was taken from.
  SwDocument* open = app->Open(part);
  EXPECT_TRUE(link.SavedBMP(part, Path("program"), bmp, "00000001"));
  EXPECT_EQ(app->Documents(), QVector<SwDocument*>{open});
  EXPECT_EQ(open->view().standardView, 7);
  EXPECT_TRUE(open->view().zoomedToFit);
  EXPECT_EQ(open->view().displayMode, 5);
  EXPECT_TRUE(open->toggles().value(198));

  // A drawing: zoomed around its views' bounds.
  SwDocument* drawing = app->Open(drawingPath);
  const std::array<double, 4> o = drawing->GetCurrentSheet()->GetViews().front()->GetOutline();
  const double w = o[2] - o[0], h = o[3] - o[1];
  EXPECT_TRUE(link.SavedBMP(drawingPath, QString(), bmp, "ABCDEF01"));
  EXPECT_TRUE(QFile::exists(drawingPath + "_ABCDEF01.bmp"));
  const std::array<double, 6> zoom = drawing->view().zoomWindow;
  EXPECT_NEAR(zoom[0], o[0] - 0.5 * w, 1e-12);
  EXPECT_NEAR(zoom[1], o[1] - 0.6 * h, 1e-12);
  EXPECT_NEAR(zoom[3], o[2] + 0.9 * w, 1e-12);
  EXPECT_NEAR(zoom[4], o[3] + 0.6 * h, 1e-12);
  EXPECT_EQ(Doubles().events->locked, nullptr);
}

TEST_F(SwLibraryTest, PreviewBitmapFallsBackToTheProgramFolderOnlyWhenRefused) {
  SwApplication* app = Connect();
  QDir().mkpath(Path("lib"));
  QDir().mkpath(Path("program"));
  const QString part = BoxPart(app, "lib/R0805.sldprt", 2, 1.25);
  struct Case {
    const char* what;
    QVector<int> failing;  // SaveBMP calls that fail, counted in this case
    QString folder;
    bool result;
    QString bitmap;
  };
  const Case cases[] = {
      {"beside the model", {}, Path("program"), true, part + "_00000001.bmp"},
      {"refused beside it",
       {1},
       Path("program"),
       true,
       Path("program") + "/R0805.sldprt_00000002.bmp"},
      {"refused, no fallback folder", {1}, QString(), false, part + "_00000003.bmp"},
      {"refused twice",
       {1, 2},
       Path("program"),
       false,
       Path("program") + "/R0805.sldprt_00000004.bmp"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString sum = QStringLiteral("%1").arg(++n, 8, 10, QLatin1Char('0'));
    const int before = app->failures.Calls("SaveBMP");
    for (int k : c.failing) app->failures.FailAt("SaveBMP", before + k, PlannedFailure::Nothing);
    QString bmp;
    EXPECT_EQ(link.SavedBMP(part, c.folder, bmp, sum), c.result);
    EXPECT_EQ(bmp, c.bitmap);
    EXPECT_EQ(QFile::exists(c.bitmap), c.result);
    EXPECT_EQ(app->failures.Calls("SaveBMP") - before,
              c.folder.isEmpty() ? 1 : c.failing.size() + (c.failing.size() < 2 ? 1 : 0));
    EXPECT_EQ(Doubles().events->locked, nullptr);
  }
  // A file that is not there: nothing is tried.
  QString bmp = "x";
  EXPECT_FALSE(link.SavedBMP(Path("lib/NONE.sldprt"), Path("program"), bmp, "1"));
  EXPECT_TRUE(bmp.isEmpty());
  EXPECT_TRUE(app->Documents().isEmpty());
  EXPECT_TRUE(ShownMessages().isEmpty());
}

// The library services, each call given as nothing in turn, once and for good: a new component
// model, a mounting view, the previews of the model and of its drawing, and the part number of
// the open model. No crash, the window drawing free after each, and a service that answers that
// it made its file has made it (one that did not make it says so by its answer, as the library
// window expects, and the mounting view, asked with messages on, tells the user too).
TEST_F(SwLibraryTest, NoCallGivingNothingEndsTheProgram) {
  SwApplication* app = Connect();
  QTemporaryDir files(SweepFilesBase() + QStringLiteral("/velmora-library-XXXXXX"));
  const QString lib = files.filePath("lib"), program = files.filePath("program");
  QDir().mkpath(lib);
  QDir().mkpath(program);
  const QString model = SaveBoxPart(app, lib + "/R0805.sldprt", 5, 2, 1.2);
  const QString made = lib + "/NEW/NEW.sldprt", drawing = lib + "/R0805.slddrw";
  bool component = false, view = false, picture = false, drawn = false;
  QString partNumber, modelBmp, drawingBmp;
  NothingSweep sweep;
  sweep.failing = true;
  sweep.prepare = [&] {
    for (SwDocument* d : app->Documents()) app->Close(d);
    QDir(lib + "/NEW").removeRecursively();
    for (const QString& f : {drawing, modelBmp, drawingBmp}) QFile::remove(f);
    app->Open(model)->configurations = {Config("A", {{"$СВОЙСТВО@PartNo", "RC0805"}})};
  };
  bool viewSaid = false;
  sweep.act = [&] {
    partNumber = link.GetPartNumberSW(model);
    component = link.CreateComponentPCB(made, true);
    const qsizetype before = ShownMessages().size();
    view = link.CreateMountingView(model, true);
    viewSaid = ShownMessages().size() > before;
    picture = link.SavedBMP(model, program, modelBmp, "00000001");
    drawn = link.SavedBMP(drawing, program, drawingBmp, "00000002");
  };
  sweep.after = [&](const QString&) {
    EXPECT_EQ(Doubles().events->locked, nullptr);
    EXPECT_TRUE(partNumber.isEmpty() || partNumber == "RC0805") << partNumber.toStdString();
    EXPECT_TRUE(!component || QFile::exists(made));
    EXPECT_TRUE(!view || QFile::exists(drawing));
    // The single command with messages on says why it made no drawing.
    EXPECT_TRUE(view || viewSaid);
    EXPECT_TRUE(!picture || QFile::exists(modelBmp));
    EXPECT_TRUE(!drawn || QFile::exists(drawingBmp));
  };
  const QStringList calls = SweepCallsGivingNothing(*app, sweep);
  std::cout << sweep.runs << " runs over " << calls.size() << " calls\n";
  for (const char* call : {"NewPart", "NewDrawing2", "SaveBMP", "GetConfigurationNames"})
    EXPECT_TRUE(calls.contains(call)) << call;
}
