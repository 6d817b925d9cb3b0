// The Inventor link's connection, planes, sketches, documents, templates, attributes and
// Apprentice services, each checked on the state of the stand-in Inventor and on the files.

#include "mcad/inventor/ai_link.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ai_fixture.h"
#include "common/test_support.h"
#include "library/model_previews.h"
#include "library/preview_links.h"
#include "platform/inventor/ai_standin.h"
#include "shell/messages.h"

namespace {

class TestAI : public cls_AI {
 public:
  using cls_AI::AIMajorVersion;
  using cls_AI::AttrValue;
  using cls_AI::CreateOffsetPlane;
  using cls_AI::CreateSketch;
  using cls_AI::NewAssemblyDoc;
  using cls_AI::NewDrawingDoc;
  using cls_AI::NewPartDoc;
  using cls_AI::oApp;
  using cls_AI::oPendingPartDoc;
  using cls_AI::SaveDocAs;
  using cls_AI::SavePart;
  using cls_AI::SetViewOrientation;
  using cls_AI::TemplateFileName;
  using cls_AI::ValueToAttr;
};

// A status label that keeps what it was given.
class Label : public StatusLabel {
 public:
  void SetText(const QString& t) override { text = t; }
  QString Text() const override { return text; }
  void SetBold(bool b) override { bold = b; }
  bool Bold() const override { return bold; }
  void SetForeColor(int c) override { color = c; }
  int ForeColor() const override { return color; }
  QString WindowCaption() const override { return QStringLiteral("Выполнение"); }
  QString text;
  bool bold = false;
  int color = 0x123456;
};

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class AiLinkTest : public AiStandInFixture {
 protected:
  AiApplication* Connect(int major = 24) {
    AiApplication* app = classes->Start();
    app->majorVersion = major;
    EXPECT_TRUE(link.IsAIOpen());
    return app;
  }
  QString Path(const QString& name) const { return QDir::cleanPath(dir.filePath(name)); }
  // A saved document of the kind at the path, made by the stand-in itself.
  AiDocument* Saved(AiApplication* app, int type, const QString& name) {
    auto* doc = static_cast<AiDocument*>(app->Add(type, QString(), true));
    doc->SetFullFileName(Path(name));
    doc->Save();
    return doc;
  }
  // Stops the job at the n-th stop poll from now.
  void StopAtPoll(int n) {
    Doubles().events->onPump = [this, n] {
      if (++polls == n) App().bStopProcess = true;
    };
  }

  TestAI link;
  int polls = 0;
};

// ---------------------------------------------------------------------------------------------
// Connection

TEST_F(AiLinkTest, AttachesToRunningInventorWithoutTouchingIt) {
  AiApplication* app = classes->Start();
  ASSERT_TRUE(link.IsAIOpen());
  EXPECT_EQ(link.oApp, app);
  EXPECT_EQ(link.AIMajorVersion, 24);
  EXPECT_FALSE(app->visible());
  EXPECT_EQ(app->windowState(), 0);
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(AiLinkTest, StartsInventorVisibleAndMaximised) {
  classes->majorVersion = 13;
  ASSERT_TRUE(link.IsAIOpen());
  ASSERT_NE(classes->running(), nullptr);
  EXPECT_TRUE(classes->running()->visible());
  EXPECT_EQ(classes->running()->windowState(), 32514);
  EXPECT_EQ(link.AIMajorVersion, 13);
}

TEST_F(AiLinkTest, TellsWhenInventorCannotBeReached) {
  classes->refuseStart = true;
  EXPECT_FALSE(link.IsAIOpen());
  EXPECT_EQ(ShownMessages(), QStringList{"Не удалось подключиться к Autodesk Inventor."});
  InstallInventorClasses(nullptr, nullptr);
  EXPECT_FALSE(link.IsAIOpen());
  EXPECT_EQ(ShownMessages().size(), 2);
}

TEST_F(AiLinkTest, StopWhileConnectingGivesFalseSilently) {
  // Poll 1 follows the attach attempt, poll 2 the start.
  for (int poll : {1, 2}) {
    App().bStopProcess = false;
    polls = 0;
    StopAtPoll(poll);
    EXPECT_FALSE(link.IsAIOpen()) << poll;
    EXPECT_EQ(polls, poll);
  }
  EXPECT_TRUE(ShownMessages().isEmpty());
  // Stopped after the start: Inventor runs, but was not shown.
  ASSERT_NE(classes->running(), nullptr);
  EXPECT_FALSE(classes->running()->visible());
}

// ---------------------------------------------------------------------------------------------
// Planes, sketches, saving and views

TEST_F(AiLinkTest, SketchVisibilityIsSetOnlyBeforeVersion14) {
  const struct {
    int major;
    bool hide;
    bool visible;
    int visibilityCalls;
  } cases[] = {
      {13, false, true, 1}, {13, true, false, 1}, {14, false, true, 0}, {14, true, true, 0}};
  for (const auto& c : cases) {
    AiApplication* app = Connect(c.major);
    auto* part = static_cast<AiDocument*>(app->Add(AiValue::kPartDocument, QString(), true));
    app->journal.Clear();
    IAiWorkPlane* xy = part->Item(3);
    auto* sketch = static_cast<AiSketch*>(link.CreateSketch(xy, "Плата", c.hide));
    ASSERT_NE(sketch, nullptr);
    EXPECT_EQ(sketch->name, "Эскиз Плата");
    EXPECT_EQ(sketch->visible, c.visible) << c.major << c.hide;
    EXPECT_EQ(app->journal.Count("Sketch.SetVisible"), c.visibilityCalls) << c.major << c.hide;
  }
  IAiWorkPlane* none = nullptr;
  EXPECT_EQ(link.CreateSketch(none, "Плата", false), nullptr);
}

TEST_F(AiLinkTest, SketchKeepsDefaultNameWhenTheNameIsTaken) {
  AiApplication* app = Connect();
  auto* part = static_cast<AiDocument*>(app->Add(AiValue::kPartDocument, QString(), true));
  IAiWorkPlane* xy = part->Item(3);
  link.CreateSketch(xy, "Плата", false);
  auto* second = static_cast<AiSketch*>(link.CreateSketch(xy, "Плата", false));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->name, "Эскиз2");
}

TEST_F(AiLinkTest, OffsetPlaneIsMadeOncePerName) {
  AiApplication* app = Connect();
  auto* part = static_cast<AiDocument*>(app->Add(AiValue::kPartDocument, QString(), true));
  IAiWorkPlane* xy = part->Item(3);
  auto* top = static_cast<AiWorkPlane*>(link.CreateOffsetPlane(xy, "Top основание", 0.15));
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->name, "Top основание");
  EXPECT_FALSE(top->visible);
  EXPECT_DOUBLE_EQ(top->Z(), 0.15);
  IAiWorkPlane* base = top;
  auto* below = static_cast<AiWorkPlane*>(link.CreateOffsetPlane(base, "Bottom КПК", -0.2));
  EXPECT_NEAR(below->Z(), -0.05, 1e-12);
  // The same name again: the first plane, whatever the offset asked.
  EXPECT_EQ(link.CreateOffsetPlane(xy, "Top основание", 3), top);
  EXPECT_EQ(part->planes().size(), 5u);
  IAiWorkPlane* none = nullptr;
  EXPECT_EQ(link.CreateOffsetPlane(none, "Top КПК", 1), nullptr);
}

TEST_F(AiLinkTest, SaveDocAsAsksForNewDocumentsAndSavesOthersInPlace) {
  AiApplication* app = Connect();
  IAiDocument* doc = app->Add(AiValue::kPartDocument, QString(), true);
  Label label;
  // Cancelled: nothing saved and the job stops.
  Doubles().dialogs->files = {QString()};
  EXPECT_EQ(link.SaveDocAs(doc, &label), "");
  EXPECT_TRUE(App().bStopProcess);
  EXPECT_EQ(label.text, "Для продолжения сохраните файл печатной платы.");
  EXPECT_EQ(label.color, 0x123456);
  EXPECT_FALSE(label.bold);
  // Named in the dialog.
  App().bStopProcess = false;
  Doubles().dialogs->files = {Path("board.ipt")};
  EXPECT_EQ(link.SaveDocAs(doc, &label), Path("board.ipt"));
  EXPECT_TRUE(QFile::exists(Path("board.ipt")));
  // Already named: saved in place, no dialog.
  static_cast<AiDocument*>(doc)->Add(static_cast<AiDocument*>(doc)->Item(3));
  EXPECT_EQ(link.SaveDocAs(doc, nullptr), Path("board.ipt"));
  EXPECT_EQ(Doubles().dialogs->fileCalls.size(), 2);
  EXPECT_EQ(ReadTextDocument(Path("board.ipt"), "inventor")->OfKind("sketch").size(), 1);
  EXPECT_FALSE(App().bStopProcess);
}

// Named in the dialog, but Inventor cannot give the name back: a save that failed, said as one,
// not a dialog the user left.
TEST_F(AiLinkTest, SaveDocAsSaysASaveWhoseNameInventorCannotGiveBack) {
  AiApplication* app = Connect();
  IAiDocument* doc = app->Add(AiValue::kPartDocument, QString(), true);
  Doubles().dialogs->files = {Path("board.ipt")};
  app->failures.FailAlways("Document.FullFileName", PlannedFailure::Nothing);
  const StepFailureWatch job(&App());
  EXPECT_EQ(link.SaveDocAs(doc, nullptr), "");
  EXPECT_EQ(ShownMessages(), QStringList{"Не могу сохранить файл.\r\nAutomation error"});
  EXPECT_TRUE(App().bStepFailed);
  EXPECT_TRUE(App().bStopProcess);
}

TEST_F(AiLinkTest, ViewIsTurnedOnTheDocument) {
  AiApplication* app = Connect();
  IAiDocument* a = app->Add(AiValue::kPartDocument, QString(), true);
  app->Add(AiValue::kPartDocument, QString(), true);
  link.SetViewOrientation(a, AiValue::kBackView);
  EXPECT_EQ(app->active(), a);
  EXPECT_EQ(app->camera().applied, AiValue::kBackView);
  EXPECT_EQ(app->camera().appliedTo, a);
  EXPECT_TRUE(app->camera().fitted);
  long view = 1, direction = AiValue::kPositiveExtent;
  double sign = 0;
  const struct {
    const char* name;
    long view, direction;
    double sign;
  } cases[] = {{"top  маска", 10764, 20993, 1},
               {"Bottom КПК", 10756, 20994, -1},
               {"bottom КПК", 1, 20993, 0},
               {"Плата", 1, 20993, 0}};
  for (const auto& c : cases) {
    view = 1, direction = AiValue::kPositiveExtent, sign = 0;
    cls_AI::ExtentForElement(c.name, view, direction, sign);
    EXPECT_EQ(view, c.view) << c.name;
    EXPECT_EQ(direction, c.direction) << c.name;
    EXPECT_EQ(sign, c.sign) << c.name;
  }
}

// ---------------------------------------------------------------------------------------------
// Documents and templates

TEST_F(AiLinkTest, TemplatesArePickedFromTheTemplatesFolder) {
  AiApplication* app = Connect();
  const QString folder = app->templatesFolder;
  const auto write = [&](const QString& name) {
    auto* doc = static_cast<AiDocument*>(app->Add(AiValue::kAssemblyDocument, QString(), true));
    doc->properties["3/2"] = name;
    doc->SetFullFileName(folder + name);
    doc->Save();
    doc->Close(true);
  };
  QFile::remove(folder + "Standard.iam");
  const struct {
    QStringList files;
    QString expected;
  } cases[] = {
      {{}, ""},
      {{"Standard.iam"}, "Standard.iam"},
      {{"Standard.iam", "Обычный.iam"}, "Обычный.iam"},
  };
  for (const auto& c : cases) {
    for (const QString& f : c.files)
      if (!QFile::exists(folder + f)) write(f);
    const QString found = link.TemplateFileName(AiValue::kAssemblyDocument);
    EXPECT_EQ(found, c.expected.isEmpty() ? QString() : folder + c.expected)
        << c.files.join(",").toStdString();
    // The new assembly comes from that template, or from Inventor's own default.
    auto* doc = static_cast<AiDocument*>(link.NewAssemblyDoc(QString(), QString()));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->properties.value("3/2"), c.expected);
  }
  EXPECT_EQ(link.TemplateFileName(12345), "");
}

TEST_F(AiLinkTest, TemplateOfAnotherKindIsIgnored) {
  AiApplication* app = Connect();
  auto* drawingTemplate = Saved(app, AiValue::kDrawingDocument, "mine.idw");
  auto* partTemplate = Saved(app, AiValue::kPartDocument, "mine.ipt");
  partTemplate->properties["3/2"] = "мой";
  partTemplate->Save();
  Q_UNUSED(drawingTemplate);
  auto* fromPart = static_cast<AiDocument*>(link.NewPartDoc(Path("mine.ipt"), false));
  EXPECT_EQ(fromPart->properties.value("3/2"), "мой");
  auto* fromDrawing = static_cast<AiDocument*>(link.NewPartDoc(Path("mine.idw"), false));
  ASSERT_NE(fromDrawing, nullptr);
  EXPECT_EQ(fromDrawing->type(), AiValue::kPartDocument);
  EXPECT_EQ(fromDrawing->properties.value("3/2"), "");
  auto* drawing = static_cast<AiDocument*>(link.NewDrawingDoc(Path("mine.idw")));
  ASSERT_NE(drawing, nullptr);
  EXPECT_EQ(drawing->type(), AiValue::kDrawingDocument);
}

TEST_F(AiLinkTest, ActivePartAndPendingPart) {
  AiApplication* app = Connect();
  IAiDocument* active = app->Add(AiValue::kPartDocument, QString(), true);
  EXPECT_EQ(link.NewPartDoc(QString(), true), active);
  EXPECT_EQ(app->OpenDocuments().size(), 1);
  auto* pending = static_cast<AiDocument*>(app->Add(AiValue::kPartDocument, QString(), true));
  link.oPendingPartDoc = pending;
  IAiDocument* fresh = link.NewPartDoc(QString(), false);
  EXPECT_NE(fresh, nullptr);
  EXPECT_TRUE(pending->closed());
  EXPECT_EQ(link.oPendingPartDoc, nullptr);
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(AiLinkTest, DocumentsThatCannotBeMadeAreReported) {
  AiApplication* app = Connect();
  app->failures.FailAlways("Documents.Add", PlannedFailure::AutomationError);
  EXPECT_EQ(link.NewPartDoc(QString(), false), nullptr);
  EXPECT_TRUE(ShownMessages().isEmpty());
  EXPECT_EQ(link.NewAssemblyDoc(QString(), "board.pcb"), nullptr);
  EXPECT_EQ(link.NewDrawingDoc(QString()), nullptr);
  EXPECT_EQ(ShownMessages(),
            (QStringList{"Не могу создать файл сборки.", "Не могу создать файл чертежа."}));
}

TEST_F(AiLinkTest, AssemblyKnowsItsBoardFile) {
  Connect();
  Load().EcadFileName = "Плата.PcbDoc";
  auto* tied = static_cast<AiDocument*>(link.NewAssemblyDoc(QString(), "ignored"));
  EXPECT_EQ(tied->attributes().ValueOf("TOLMEN", "FileNamePCB"), "Плата.PcbDoc");
  auto* loose = static_cast<AiDocument*>(link.NewAssemblyDoc(QString(), QString()));
  EXPECT_EQ(loose->attributes().Find("TOLMEN"), nullptr);
}

TEST_F(AiLinkTest, AttributesAreReadAndWritten) {
  AiApplication* app = Connect();
  auto* doc = static_cast<AiDocument*>(app->Add(AiValue::kAssemblyDocument, QString(), true));
  IAiAttributeSets* sets = doc->AttributeSets();
  EXPECT_EQ(TestAI::AttrValue(sets, "RefDes"), "");  // no set
  sets->Add("TOLMEN");
  EXPECT_EQ(TestAI::AttrValue(sets, "RefDes"), "");  // no attribute
  TestAI::ValueToAttr(sets, "RefDes", "C1");
  TestAI::ValueToAttr(sets, "refdes", "C2");
  EXPECT_EQ(TestAI::AttrValue(sets, "RefDes"), "C2");
  ASSERT_EQ(doc->attributes().Find("TOLMEN")->attributes.size(), 1u);
  EXPECT_EQ(doc->attributes().Find("TOLMEN")->attributes[0]->type, 14595);
  app->failures.FailAt("AttributeSet.Add", app->failures.Calls("AttributeSet.Add") + 1,
                       PlannedFailure::AutomationError);
  TestAI::ValueToAttr(sets, "Другой", "x");
  ASSERT_EQ(ShownMessages().size(), 1);
  EXPECT_TRUE(ShownMessages()[0].startsWith("ValueToAttr:"));
}

// ---------------------------------------------------------------------------------------------
// Component parts

TEST_F(AiLinkTest, SavePartReplacesTheFileOpenInInventor) {
  AiApplication* app = Connect();
  QDir(dir.path()).mkpath("ComponentsPCB");
  Library().ComponentsPcbFolder = Path("ComponentsPCB");
  AiDocument* old = Saved(app, AiValue::kPartDocument, "ComponentsPCB/TOLMEN_R1.ipt");
  auto* part = static_cast<AiDocument*>(app->Add(AiValue::kPartDocument, QString(), true));
  part->Add(part->Item(3));
  link.SavePart(part, "TOLMEN_R1", "  PN-10 ");
  EXPECT_TRUE(old->closed());
  EXPECT_EQ(part->path(), Path("ComponentsPCB/TOLMEN_R1.ipt"));
  EXPECT_EQ(link.GetPartNumberAI(part->path()), "PN-10");
  EXPECT_EQ(part->properties.value("3/2"), "PN-10");
  EXPECT_EQ(ReadTextDocument(part->path(), "inventor")->OfKind("sketch").size(), 1);
  EXPECT_TRUE(ShownMessages().isEmpty());
  // A stop asked before: nothing happens.
  App().bStopProcess = true;
  auto* another = static_cast<AiDocument*>(app->Add(AiValue::kPartDocument, QString(), true));
  link.SavePart(another, "TOLMEN_R2", "");
  EXPECT_FALSE(QFile::exists(Path("ComponentsPCB/TOLMEN_R2.ipt")));
}

TEST_F(AiLinkTest, FailedSavePartKeepsTheOldFile) {
  AiApplication* app = Connect();
  Library().ComponentsPcbFolder = dir.path();
  Saved(app, AiValue::kPartDocument, "TOLMEN_C1.ipt")->Close(true);
  const QByteArray before = Bytes(Path("TOLMEN_C1.ipt"));
  auto* part = static_cast<AiDocument*>(app->Add(AiValue::kPartDocument, QString(), true));
  part->Add(part->Item(3));
  app->failures.FailAt("WriteFile", app->failures.Calls("WriteFile") + 1, PlannedFailure::Nothing);
  link.SavePart(part, "TOLMEN_C1", "PN");
  ASSERT_EQ(ShownMessages().size(), 2);
  EXPECT_TRUE(ShownMessages()[0].startsWith("SavePart:"));
  EXPECT_EQ(ShownMessages()[1], "Не могу сохранить модель \"TOLMEN_C1\"");
  EXPECT_EQ(Bytes(Path("TOLMEN_C1.ipt")), before);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"TOLMEN_C1.ipt"});
}

// ---------------------------------------------------------------------------------------------
// Apprentice services

class CopyPartsTest : public AiLinkTest {
 protected:
  void SetUp() override {
    AiLinkTest::SetUp();
    QDir(dir.path()).mkpath("lib");
    QDir(dir.path()).mkpath("ComponentsPCB");
    app = classes->Start();
  }
  // A saved document referring to the files (an assembly through occurrences, a part through
  // derived parts, a drawing through views).
  QString Doc(const QString& name, int type, const QStringList& refs) {
    auto* doc = static_cast<AiDocument*>(app->Add(type, QString(), true));
    for (const QString& r : refs) {
      if (type == AiValue::kAssemblyDocument)
        doc->AddOccurrence(Path(r), QString());
      else if (type == AiValue::kDrawingDocument)
        doc->sheets[0].views << MakeAiView("base", Path(r), 1, {});
      else
        doc->derived << Path(r);
    }
    doc->SetFullFileName(Path(name));
    doc->Save();
    doc->Close(true);
    return Path(name);
  }
  QStringList RefsOf(const QString& path) {
    IAiApprenticeServer* server = classes->CreateServer();
    IAiApprenticeDocument* d = server->Open(path);
    QStringList refs;
    for (int i = 1; i <= d->ReferenceCount(); ++i) refs << d->ReferenceFullFileName(i);
    server->Close();
    return refs;
  }
  QString Comp(const QString& name) const {
    return QDir::cleanPath(dir.filePath("ComponentsPCB/" + name));
  }

  AiApplication* app = nullptr;
};

TEST_F(CopyPartsTest, CopiesEveryReferenceAndPointsTheDocumentsAtTheCopies) {
  Doc("lib/c.ipt", AiValue::kPartDocument, {});
  Doc("lib/b.ipt", AiValue::kPartDocument, {"lib/c.ipt"});
  Doc("lib/a.ipt", AiValue::kPartDocument, {});
  Doc("lib/m.iam", AiValue::kAssemblyDocument, {"lib/a.ipt", "lib/b.ipt"});
  QFile::copy(Path("lib/m.iam"), Comp("m.iam"));
  int copies = 5, replaced = 7;
  link.CopyParts(Comp("m.iam"), Path("ComponentsPCB") + "/", copies, replaced, QString());
  EXPECT_EQ(copies, 8);
  EXPECT_EQ(replaced, 10);
  EXPECT_EQ(RefsOf(Comp("m.iam")), (QStringList{Comp("a.ipt"), Comp("b.ipt")}));
  EXPECT_EQ(RefsOf(Comp("b.ipt")), QStringList{Comp("c.ipt")});
  EXPECT_TRUE(QFile::exists(Comp("c.ipt")));
  // The library's own files are untouched.
  EXPECT_EQ(RefsOf(Path("lib/b.ipt")), QStringList{Path("lib/c.ipt")});
  EXPECT_EQ(classes->serversOpen, 0);
}

TEST_F(CopyPartsTest, OnlyTheNamedReferenceIsCopied) {
  Doc("lib/a.ipt", AiValue::kPartDocument, {});
  Doc("lib/b.ipt", AiValue::kPartDocument, {});
  Doc("lib/m.iam", AiValue::kAssemblyDocument, {"lib/a.ipt", "lib/b.ipt"});
  int copies = 0, replaced = 0;
  link.CopyParts(Path("lib/m.iam"), Path("ComponentsPCB/"), copies, replaced, Path("LIB/B.IPT"));
  EXPECT_EQ(copies, 1);
  EXPECT_FALSE(QFile::exists(Comp("a.ipt")));
  EXPECT_EQ(RefsOf(Path("lib/m.iam")), (QStringList{Path("lib/a.ipt"), Comp("b.ipt")}));
}

TEST_F(CopyPartsTest, MissingReferenceIsNeitherCopiedNorSaved) {
  Doc("lib/gone.ipt", AiValue::kPartDocument, {});
  Doc("lib/m.iam", AiValue::kAssemblyDocument, {"lib/gone.ipt"});
  QFile::remove(Path("lib/gone.ipt"));
  const QByteArray before = Bytes(Path("lib/m.iam"));
  int copies = 0, replaced = 0;
  link.CopyParts(Path("lib/m.iam"), Path("ComponentsPCB/"), copies, replaced, QString());
  EXPECT_EQ(copies, 0);
  EXPECT_EQ(replaced, 0);
  EXPECT_EQ(Bytes(Path("lib/m.iam")), before);
  EXPECT_EQ(classes->apprenticeJournal.Count("Apprentice.SaveAs"), 0);
}

TEST_F(CopyPartsTest, CopiedTwiceOrInACycleEachFileOnce) {
  // Two parts refer to each other; the copy of the assembly is treated twice.
  Doc("lib/p.ipt", AiValue::kPartDocument, {});
  Doc("lib/q.ipt", AiValue::kPartDocument, {"lib/p.ipt"});
  {
    auto* p = static_cast<AiDocument*>(app->Open(Path("lib/p.ipt"), true));
    p->derived << Path("lib/q.ipt");
    p->Save();
    p->Close(true);
  }
  Doc("lib/m.iam", AiValue::kAssemblyDocument, {"lib/p.ipt", "lib/q.ipt"});
  QFile::copy(Path("lib/m.iam"), Comp("m.iam"));
  int copies = 0, replaced = 0;
  link.CopyParts(Comp("m.iam"), Path("ComponentsPCB/"), copies, replaced, QString());
  EXPECT_EQ(copies, 2);
  EXPECT_EQ(RefsOf(Comp("p.ipt")), QStringList{Comp("q.ipt")});
  EXPECT_EQ(RefsOf(Comp("q.ipt")), QStringList{Comp("p.ipt")});
  EXPECT_EQ(RefsOf(Comp("m.iam")), (QStringList{Comp("p.ipt"), Comp("q.ipt")}));
  // A second time: everything already lies in the folder; nothing is copied onto itself.
  const QByteArray p = Bytes(Comp("p.ipt"));
  link.CopyParts(Comp("m.iam"), Path("ComponentsPCB/"), copies, replaced, QString());
  EXPECT_EQ(copies, 2);
  EXPECT_EQ(Bytes(Comp("p.ipt")), p);
}

TEST_F(CopyPartsTest, OpenDrawingIsRefreshedOnlyWhenItIsADrawing) {
  Doc("lib/a.ipt", AiValue::kPartDocument, {});
  Doc("lib/b.ipt", AiValue::kPartDocument, {});
  const QString drawing = Doc("lib/v.idw", AiValue::kDrawingDocument, {"lib/a.ipt"});
  const QString assembly = Doc("lib/m.iam", AiValue::kAssemblyDocument, {"lib/b.ipt"});
  ASSERT_TRUE(link.IsAIOpen());
  app->Open(assembly, true);
  int copies = 0, replaced = 0;
  link.CopyParts(assembly, Path("ComponentsPCB/"), copies, replaced, QString());
  EXPECT_TRUE(app->commands.isEmpty());
  auto* open = static_cast<AiDocument*>(app->Open(drawing, true));
  link.CopyParts(drawing, Path("ComponentsPCB/"), copies, replaced, QString());
  EXPECT_EQ(app->commands, QStringList{"AppRefreshCmd"});
  EXPECT_EQ(open->References(), QStringList{Comp("a.ipt")});  // the drawing shows the copy
  // With a stop pending the drawing is not refreshed.
  Doc("lib/w.idw", AiValue::kDrawingDocument, {"lib/b.ipt"});
  app->Open(Path("lib/w.idw"), true);
  App().bStopProcess = true;
  link.CopyParts(Path("lib/w.idw"), Path("ComponentsPCB/"), copies, replaced, QString());
  EXPECT_EQ(app->commands.size(), 1);
}

TEST_F(CopyPartsTest, PartNumbersAndThumbnails) {
  const QString part = Doc("lib/a.ipt", AiValue::kPartDocument, {});
  EXPECT_EQ(link.GetPartNumberAI(part), "");
  EXPECT_EQ(link.PartNumber(part), "");
  const int servers = classes->serversMade;
  link.SetPartNumber(part, "");
  EXPECT_EQ(classes->serversMade, servers);  // nothing opened
  link.SetPartNumber(part, " 12-34 ");
  EXPECT_EQ(link.PartNumber(part), "12-34");
  EXPECT_THROW(link.GetPartNumberAI(Path("lib/none.ipt")), AutomationError);
  // A file that is not an Inventor document, or one without a picture: none, no message.
  QFile foreign(Path("lib/readme.txt"));
  ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
  foreign.write("not a model");
  foreign.close();
  EXPECT_FALSE(link.GetThumbnailAI(Path("lib/readme.txt")));
  EXPECT_FALSE(link.GetThumbnailAI(part));
  EXPECT_TRUE(ShownMessages().isEmpty());
  EXPECT_EQ(classes->serversOpen, 0);
}

}  // namespace

namespace {

// The library's previews of Inventor models come from the link: the thumbnail stored in the
// examples library's part.
TEST_F(AiLinkTest, LibraryPreviewOfAnInventorPartIsItsThumbnail) {
  TestAI* current = &link;
  PreviewLinks().AILink = [current]() -> IThumbnailAILink* { return current; };
  Library().McadSelected = {true, false, false};
  const auto picture =
      McadPreviewPicture(QStringLiteral(VELMORA_EXAMPLES "/inventor_library/HDR1X3.ipt"), 100, 100);
  PreviewLinks().reset();
  ASSERT_TRUE(picture);
  EXPECT_TRUE(picture->startsWith("\x89PNG"));
  EXPECT_EQ(classes->serversOpen, 0);
}

}  // namespace
