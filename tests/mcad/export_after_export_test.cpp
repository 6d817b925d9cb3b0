// Exports of one loaded board that follow each other in a session, on each link: the export
// dialog's choices through the execute command, the driver and the job window, on the stand-in
// with its documents, files and references. A second new assembly while the first is open stops
// before anything the first uses is lost; an update of an assembly made earlier puts its new
// models beside that assembly, not into the folder of the session's last new assembly; an update
// with 3D texts on keeps the texts the assembly showed, and a replace leaves one text per
// component.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPair>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVector>
#include <cmath>
#include <functional>
#include <iostream>
#include <memory>

#include "common/sketch_entities.h"
#include "common/test_support.h"
#include "common/written_files.h"
#include "library/library_scan.h"
#include "link_rigs.h"
#include "mcad/export_driver.h"
#include "mcad/export_road_host.h"
#include "mcad/job_runner.h"
#include "mcad_fixture.h"

namespace {

using MakeRig = std::function<std::unique_ptr<LinkRig>()>;

// The demo board's kinds on a 40 x 30 mm board: R0805 and C0805 in the library, SOD-123 not (its
// model is made), library models copied into the ComponentsPCB folder.
class Session {
 public:
  explicit Session(const MakeRig& makeRig) : rig_(makeRig()) {
    ResetMcadState();
    Doubles().messages->shown.clear();
    rig_->Start(root_.path());
    InstallMcadLinks(
        [this](int i) -> IMcadLink* { return i == rig_->Mcad() ? &rig_->Link() : nullptr; });
    const QString lib = Path("lib");
    QDir().mkpath(lib);
    for (const QString type : {"R0805", "C0805"}) {
      rig_->SavePart(lib + "/" + type + Ext());
      AddModelFileMatch(Library().Models, lib, type + Ext());
    }
    Settings().ModelFindBy = {false, true, false, false};
    Load().EcadFileName = QStringLiteral("demo_board.PcbDoc");
    Load().SourceAD = true;
    Load().ElemLoaded.fill(true);
    for (int i : {0, 15, 16}) Load().ElemChecked[size_t(i)] = choices_.gridOn[size_t(i)] = true;
    Elements().ElemThickness[1][0] = QStringLiteral("1,5");
    Elements().ElemThickness[2][0] = QStringLiteral("0,15");
    Elements().ElemThickness[3][0] = QStringLiteral("0,0015");
    Board().BoardLAC = {Line(0, 0, 40, 0), Line(40, 0, 40, 30), Line(40, 30, 0, 30),
                        Line(0, 30, 0, 0)};
    Board().CompsTop = {CheckedComponent("R1", "R0805", 10, 5),
                        CheckedComponent("C1", "C0805", 20, 5),
                        CheckedComponent("D1", "SOD-123", 30, 5)};
    choices_.mcad = rig_->Mcad();
    choices_.plateThick = QStringLiteral("1,5");
  }
  ~Session() {
    InstallMcadLinks({});
    rig_->End();
    ResetMcadState();
  }

  LinkRig& Rig() { return *rig_; }
  ExportChoices& Choices() { return choices_; }
  QString Path(const QString& relative) const { return root_.filePath(relative); }
  QString Ext() const { return rig_->PartExt(); }
  // One export of the action; a new assembly's board part is saved in the folder (relative to
  // the root) under the name.
  void Export(int action, const QString& boardPart = QString()) {
    if (!boardPart.isEmpty()) {
      QDir().mkpath(QFileInfo(Path(boardPart)).path());
      Doubles().dialogs->files = {Path(boardPart) + Ext()};
    }
    ExportChoices x = choices_;
    x.action = action;
    ExportDriver driver(x);
    ASSERT_TRUE(driver.cmdExecute(nullptr)) << ShownMessages().join('|').toStdString();
    ExportRoadHost host(&driver);
    ProcessJob job(host, host, {&lbl1_, &lbl2_, nullptr, nullptr});
    job.Load();
    job.TypeOfWork = ProcessJob::CreateUpdateMCAD;
    job.ProcStart();
  }

 private:
  QTemporaryDir root_;
  std::unique_ptr<LinkRig> rig_;
  ExportChoices choices_;
  RecordingStatusLabel lbl1_, lbl2_;
};

constexpr int kNewAssembly = 2;
constexpr int kReplace = 3;
constexpr int kAdd = 4;

// New assembly, replace, add, and "Создать новую сборку" once more with the first assembly open:
// its file is taken, so the job asks, before it saves anything, to close the first assembly and
// the documents of the files it would save again; the user keeps them, and the job stops before
// the ComponentsPCB folder is emptied and leaves no board part behind. The first assembly, its
// file and every file it uses stay, and it is updated as before.
void ExpectSecondNewAssemblyToKeepTheFirst(const MakeRig& makeRig) {
  Session s(makeRig);
  LinkRig& rig = s.Rig();
  s.Export(kNewAssembly, "out/demo_board");
  rig.ActivateAssembly();
  s.Export(kReplace);
  rig.ActivateAssembly();
  s.Export(kAdd);
  const QString first = rig.AssemblyPath();
  const QByteArray firstBytes = ReadBytes(first);
  const QStringList copies = QDir(s.Path("out/ComponentsPCB")).entryList(QDir::Files);
  ASSERT_EQ(copies.size(), 3) << copies.join('|').toStdString();
  const QStringList written = QDir(s.Path("out")).entryList(QDir::Files);
  ASSERT_EQ(ShownMessages().filter("Готово!").size(), 3) << ShownMessages().join('|').toStdString();
  Doubles().messages->shown.clear();

  Doubles().messages->answers = {MsgAnswer::No};
  s.Export(kNewAssembly, "out/demo_board_2");
  const QStringList shown = ShownMessages();
  ASSERT_EQ(shown.size(), 2) << shown.join('|').toStdString();
  EXPECT_TRUE(shown[0].contains("Закрыть эти документы?")) << shown[0].toStdString();
  EXPECT_TRUE(shown[0].contains(first)) << shown[0].toStdString();
  EXPECT_TRUE(shown[1].contains("Остановлено пользователем.")) << shown[1].toStdString();
  EXPECT_EQ(QDir(s.Path("out/ComponentsPCB")).entryList(QDir::Files), copies);
  // Refused before anything is written: no board part under the name the user gave.
  EXPECT_EQ(QDir(s.Path("out")).entryList(QDir::Files), written);
  EXPECT_FALSE(QFileInfo::exists(s.Path("out/demo_board_2") + s.Ext()));
  EXPECT_EQ(rig.AssemblyPath(), first);
  EXPECT_EQ(ReadBytes(first), firstBytes);
  for (const QString& file : rig.Placed())
    EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();

  Doubles().messages->shown.clear();
  Doubles().messages->answers.clear();
  rig.ActivateAssembly();
  s.Export(kReplace);
  for (const char* refDes : {"R1", "C1", "D1"}) EXPECT_EQ(rig.Placed().count(refDes), 1) << refDes;
  rig.ActivateAssembly();
  s.Export(kAdd);
  for (const char* refDes : {"R1", "C1", "D1"}) EXPECT_EQ(rig.Placed().count(refDes), 2) << refDes;
  for (const QString& file : rig.Placed())
    EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
  EXPECT_EQ(ShownMessages().filter("Готово!").size(), 2) << ShownMessages().join('|').toStdString();
  EXPECT_EQ(ShownMessages().size(), 2) << ShownMessages().join('|').toStdString();
}

TEST(SecondNewAssemblyKeepsTheFirst, SolidWorks) {
  ExpectSecondNewAssemblyToKeepTheFirst([] { return std::make_unique<SwRig>(); });
}

TEST(SecondNewAssemblyKeepsTheFirst, Inventor) {
  ExpectSecondNewAssemblyToKeepTheFirst([] { return std::make_unique<AiRig>(); });
}

TEST(SecondNewAssemblyKeepsTheFirst, Catia) {
  ExpectSecondNewAssemblyToKeepTheFirst([] { return std::make_unique<CaRig>(); });
}

// A new assembly in folder a, then one in folder b; the assembly of folder a opened again and
// updated with library models left where they lie, D1 now of a kind the library lacks: its model
// is made beside the assembly of folder a, which refers to it there; folder b gets nothing.
void ExpectUpdateModelsBesideTheAssembly(const MakeRig& makeRig) {
  for (const int action : {kReplace, kAdd}) {
    SCOPED_TRACE(action == kReplace ? "replace" : "add");
    Session s(makeRig);
    LinkRig& rig = s.Rig();
    s.Export(kNewAssembly, "a/demo_board");
    const QString earlier = rig.AssemblyPath();
    s.Export(kNewAssembly, "b/demo_board");
    rig.ReopenAssembly(earlier);
    Settings().CopyModels = false;
    Board().CompsTop[2]->CompType = QStringLiteral("SOT-23");
    Doubles().messages->shown.clear();
    s.Export(action);

    const QString made = "ComponentsPCB/TOLMEN_SOT-23" + s.Ext();
    QStringList d1;
    for (const QString& file : rig.Placed().values("D1")) d1 << QDir::cleanPath(file);
    EXPECT_TRUE(d1.contains(s.Path("a/" + made))) << d1.join('|').toStdString();
    EXPECT_TRUE(QFileInfo::exists(s.Path("a/" + made)));
    EXPECT_FALSE(QFileInfo::exists(s.Path("b/" + made)));
    // The copies the earlier export placed stay while its components refer to them.
    for (const QString& file : rig.Placed().values())
      EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_EQ(ShownMessages().size(), 1) << ShownMessages().join('|').toStdString();
  }
}

TEST(UpdateModelsBesideTheAssembly, SolidWorks) {
  ExpectUpdateModelsBesideTheAssembly([] { return std::make_unique<SwRig>(); });
}

TEST(UpdateModelsBesideTheAssembly, Inventor) {
  ExpectUpdateModelsBesideTheAssembly([] { return std::make_unique<AiRig>(); });
}

TEST(UpdateModelsBesideTheAssembly, Catia) {
  ExpectUpdateModelsBesideTheAssembly([] { return std::make_unique<CaRig>(); });
}

// The designators as 3D texts at the components' centres.
void TextsOn(ExportChoices& x) {
  x.attr3DExecOn = true;
  x.attr3DIndex = 0;
  x.attrPosition3D = QStringLiteral("0");
  x.fontSizeMax3D = QStringLiteral("2");
  x.fontSizeMin3D = QStringLiteral("1");
}

// A new assembly with the designators as 3D texts, then C1 added and replaced with the texts on:
// the texts the assembly showed stay (they are in its earlier part of texts, or in the assembly
// itself), C1's new one beside them (the replace takes both C1's out, and their texts), and every
// job ends "Готово!". CATIA makes no 3D texts.
void ExpectUpdatesToKeepTheEarlierTexts(const MakeRig& makeRig) {
  Session s(makeRig);
  LinkRig& rig = s.Rig();
  TextsOn(s.Choices());
  s.Export(kNewAssembly, "out/demo_board");
  const QStringList first = rig.PlacedTexts();
  ASSERT_EQ(first, QStringList({"C1", "D1", "R1"})) << ShownMessages().join('|').toStdString();
  Board().CompsTop[0]->Checked = Board().CompsTop[2]->Checked = false;
  rig.ActivateAssembly();
  s.Export(kAdd);
  EXPECT_EQ(rig.PlacedTexts(), QStringList({"C1", "C1", "D1", "R1"}));
  rig.ActivateAssembly();
  s.Export(kReplace);
  EXPECT_EQ(rig.PlacedTexts(), QStringList({"C1", "D1", "R1"}));
  EXPECT_EQ(ShownMessages().filter("Готово!").size(), 3) << ShownMessages().join('|').toStdString();
  EXPECT_EQ(ShownMessages().size(), 3) << ShownMessages().join('|').toStdString();
}

TEST(UpdatesKeepTheEarlierTexts, SolidWorks) {
  ExpectUpdatesToKeepTheEarlierTexts([] { return std::make_unique<SwRig>(); });
}

TEST(UpdatesKeepTheEarlierTexts, Inventor) {
  ExpectUpdatesToKeepTheEarlierTexts([] { return std::make_unique<AiRig>(); });
}

TopViewText TextOf(const QVector<TopViewText>& texts, const QString& text) {
  for (const TopViewText& t : texts)
    if (t.text == text) return t;
  ADD_FAILURE() << "no text " << text.toStdString();
  return {};
}

bool SameText(const TopViewText& a, const TopViewText& b) {
  return a.text == b.text && a.origin == b.origin && a.angle == b.angle && a.length == b.length &&
         a.height == b.height;
}

// A new assembly with the designators (kind 0) or the values (1; 2: values of two lines) as 3D
// texts, then C1 moved 5 mm to the right on the board and replaced, twice: C1 shows one text,
// moved as far as C1 (R1 and D1, 20 mm apart, give the picture's scale), the texts of R1 and D1
// stay as they were, and every job ends "Готово!".
void ExpectAReplaceToLeaveOneTextPerComponent(const MakeRig& makeRig) {
  for (const int kind : {0, 1, 2}) {
    SCOPED_TRACE(kind);
    Session s(makeRig);
    LinkRig& rig = s.Rig();
    TextsOn(s.Choices());
    s.Choices().attr3DIndex = kind == 0 ? 0 : 1;
    const QString tail = kind == 2 ? QStringLiteral("v\r\n5%") : QStringLiteral("v");
    for (const ComponentPtr& c : Board().CompsTop) {
      c->Xc = c->Pad1X, c->Yc = c->Pad1Y;
      c->Value = c->RefDes + tail;
    }
    const auto label = [&](const QString& refDes) { return kind == 0 ? refDes : refDes + tail; };
    const QStringList all = {label("C1"), label("D1"), label("R1")};
    s.Export(kNewAssembly, "out/demo_board");
    const QVector<TopViewText> first = rig.PlacedTextItems();
    ASSERT_EQ(rig.PlacedTexts(), all) << ShownMessages().join('|').toStdString();
    Board().CompsTop[0]->Checked = Board().CompsTop[2]->Checked = false;
    clsComponentPCB& c1 = *Board().CompsTop[1];
    const double mm =
        (TextOf(first, label("D1")).origin.x() - TextOf(first, label("R1")).origin.x()) / 20;
    QVector<TopViewText> before = first;
    // A second replace finds the first one's texts among the earlier ones.
    for (int round = 1; round <= 2; ++round) {
      SCOPED_TRACE(round);
      c1.Pad1X += 5;
      c1.Xc += 5;
      rig.ActivateAssembly();
      s.Export(kReplace);
      const QVector<TopViewText> replaced = rig.PlacedTextItems();
      EXPECT_EQ(rig.PlacedTexts(), all);
      for (const char* kept : {"R1", "D1"})
        EXPECT_TRUE(SameText(TextOf(first, label(kept)), TextOf(replaced, label(kept)))) << kept;
      const QPointF moved =
          TextOf(replaced, label("C1")).origin - TextOf(before, label("C1")).origin;
      EXPECT_NEAR(moved.x(), 5 * mm, 1e-6 * std::abs(mm));
      EXPECT_NEAR(moved.y(), 0, 1e-6 * std::abs(mm));
      before = replaced;
    }
    EXPECT_EQ(ShownMessages().filter("Готово!").size(), 3)
        << ShownMessages().join('|').toStdString();
    EXPECT_EQ(ShownMessages().size(), 3) << ShownMessages().join('|').toStdString();
  }
}

TEST(AReplaceLeavesOneTextPerComponent, SolidWorks) {
  ExpectAReplaceToLeaveOneTextPerComponent([] { return std::make_unique<SwRig>(); });
}

TEST(AReplaceLeavesOneTextPerComponent, Inventor) {
  ExpectAReplaceToLeaveOneTextPerComponent([] { return std::make_unique<AiRig>(); });
}

// The same replace where the earlier text cannot be deleted, or where Inventor's earlier value
// text cannot be told from R1's, which has the same value: the job says which text stays and
// ends with errors, where it ended "Готово!" with C1 shown twice.
void ExpectATextThatStaysToBeSaid(const MakeRig& makeRig, const QString& deletion, int kind = 0) {
  Session s(makeRig);
  LinkRig& rig = s.Rig();
  TextsOn(s.Choices());
  s.Choices().attr3DIndex = kind;
  for (const ComponentPtr& c : Board().CompsTop) c->Value = QStringLiteral("1k");
  s.Export(kNewAssembly, "out/demo_board");
  const QString c1 = kind == 0 ? QStringLiteral("C1") : QStringLiteral("1k");
  Board().CompsTop[0]->Checked = Board().CompsTop[2]->Checked = false;
  if (!deletion.isEmpty()) rig.Failures().FailAlways(deletion, PlannedFailure::AutomationError);
  rig.ActivateAssembly();
  Doubles().messages->shown.clear();
  s.Export(kReplace);
  EXPECT_EQ(rig.PlacedTexts().filter(c1).size(), kind == 0 ? 2 : 4);
  EXPECT_EQ(
      ShownMessages().filter("Прежние атрибуты замененных компонентов не удалены (C1)").size(), 1)
      << ShownMessages().join('|').toStdString();
  EXPECT_EQ(ShownMessages().filter("Завершено с ошибками.").size(), 1)
      << ShownMessages().join('|').toStdString();
}

TEST(ATextThatStaysIsSaid, SolidWorks) {
  ExpectATextThatStaysToBeSaid([] { return std::make_unique<SwRig>(); }, "DeleteSelection2");
}

TEST(ATextThatStaysIsSaid, Inventor) {
  ExpectATextThatStaysToBeSaid([] { return std::make_unique<AiRig>(); }, "TextBox.Delete");
}

TEST(ATextThatStaysIsSaid, InventorValueOfAnotherComponentToo) {
  ExpectATextThatStaysToBeSaid([] { return std::make_unique<AiRig>(); }, QString(), 1);
}

// Each call that takes the replaced component's earlier text out, given as nothing and failing,
// at every call or at its nth call counted from the replace's start (nth 0: every call): a
// look-up that failed is not "no earlier text". C1 ends with one text, or the job ends with
// errors, where C1 showed its old text beside the new one under "Готово!".
void ExpectNoStaleTextUnsaid(const MakeRig& makeRig, const QVector<QPair<QString, int>>& calls) {
  for (const auto& [call, nth] : calls)
    for (const PlannedFailure how : {PlannedFailure::Nothing, PlannedFailure::AutomationError}) {
      SCOPED_TRACE(call.toStdString() + " " + std::to_string(nth) +
                   (how == PlannedFailure::Nothing ? " nothing" : " fails"));
      Session s(makeRig);
      LinkRig& rig = s.Rig();
      TextsOn(s.Choices());
      s.Export(kNewAssembly, "out/demo_board");
      Board().CompsTop[0]->Checked = Board().CompsTop[2]->Checked = false;
      if (nth == 0)
        rig.Failures().FailAlways(call, how);
      else
        rig.Failures().FailAt(call, rig.Failures().Calls(call) + nth, how);
      rig.ActivateAssembly();
      Doubles().messages->shown.clear();
      s.Export(kReplace);
      if (rig.PlacedTexts().filter("C1").size() != 1) {
        EXPECT_EQ(ShownMessages().filter("Завершено с ошибками.").size(), 1)
            << ShownMessages().join('|').toStdString();
      }
    }
}

TEST(NoStaleTextUnsaid, SolidWorks) {
  ExpectNoStaleTextUnsaid([] { return std::make_unique<SwRig>(); }, {{"GetComponents", 0},
                                                                     {"Name2", 0},
                                                                     {"GetPathName", 0},
                                                                     {"GetOpenDocumentByName", 0},
                                                                     {"FeatureByName", 0},
                                                                     {"ClearSelection2", 0},
                                                                     {"SelectByID2", 0},
                                                                     {"DeleteSelection2", 0},
                                                                     {"Save", 0}});
}

TEST(NoStaleTextUnsaid, Inventor) {
  ExpectNoStaleTextUnsaid([] { return std::make_unique<AiRig>(); }, {{"Sketches.Count", 0},
                                                                     {"Sketches.Item", 0},
                                                                     {"TextBoxes.Count", 0},
                                                                     {"TextBoxes.Item", 0},
                                                                     {"TextBox.Text", 0},
                                                                     {"TextBox.Delete", 0}});
}

TEST(NoStaleTextUnsaid, SolidWorksOneLookUpFailing) {
  ExpectNoStaleTextUnsaid([] { return std::make_unique<SwRig>(); }, {{"FeatureByName", 1},
                                                                     {"FeatureByName", 2},
                                                                     {"FeatureByName", 3},
                                                                     {"GetComponents", 1},
                                                                     {"GetComponents", 2},
                                                                     {"GetComponents", 3},
                                                                     {"GetComponents", 4}});
}

// Every call of a new assembly with the designators as 3D texts and of the add or replace of C1
// in it that follows, given as nothing and failing in turn, once and for good: no crash, each job
// ends with its closing line, a text not made is said by a job that ended with errors, and after a
// replace whose jobs all ended "Готово!" C1 shows its text once, never its earlier one beside it.
void ExpectNoCallOfAnUpdateToLeaveATextUnsaid(const MakeRig& makeRig, int action) {
  Session s(makeRig);
  LinkRig& rig = s.Rig();
  TextsOn(s.Choices());
  NothingSweep sweep;
  sweep.failing = true;
  sweep.jobs = true;
  sweep.prepare = [&] {
    rig.CloseAll();
    QDir(s.Path("out")).removeRecursively();
    for (const ComponentPtr& c : Board().CompsTop) c->Checked = true;
    Doubles().messages->shown.clear();
  };
  sweep.act = [&] {
    s.Export(kNewAssembly, "out/demo_board");
    Board().CompsTop[0]->Checked = Board().CompsTop[2]->Checked = false;
    s.Export(action);
  };
  sweep.after = [&](const QString& operation) {
    const QStringList shown = ShownMessages();
    if (action == kReplace && shown.filter(QStringLiteral("Готово!")).size() == 2) {
      EXPECT_LE(rig.PlacedTexts().filter("C1").size(), 1)
          << operation.toStdString() << ": " << shown.join('|').toStdString();
    }
  };
  sweep.work = [&] { return rig.PlacedTexts(); };
  const QStringList calls = rig.SweepCalls(sweep);
  std::cout << sweep.runs << " runs over " << calls.size() << " calls\n";
}

TEST(NoCallOfAnUpdateLeavesATextUnsaid, SolidWorksReplace) {
  ExpectNoCallOfAnUpdateToLeaveATextUnsaid([] { return std::make_unique<SwRig>(); }, kReplace);
}

TEST(NoCallOfAnUpdateLeavesATextUnsaid, InventorReplace) {
  ExpectNoCallOfAnUpdateToLeaveATextUnsaid([] { return std::make_unique<AiRig>(); }, kReplace);
}

TEST(NoCallOfAnUpdateLeavesATextUnsaid, SolidWorksAdd) {
  ExpectNoCallOfAnUpdateToLeaveATextUnsaid([] { return std::make_unique<SwRig>(); }, kAdd);
}

TEST(NoCallOfAnUpdateLeavesATextUnsaid, InventorAdd) {
  ExpectNoCallOfAnUpdateToLeaveATextUnsaid([] { return std::make_unique<AiRig>(); }, kAdd);
}

// Designators as boards give them, words as often as a letter and a number (LCD, Reset,
// +Battery-, a Cyrillic name): a new assembly, then its components replaced twice in the active
// assembly. Each replace takes out every component of the board, whatever its designator, and puts
// it in again: each stands there once, "Готово!" each time.
void ExpectAReplaceToReplaceEveryComponent(const MakeRig& makeRig) {
  Session s(makeRig);
  LinkRig& rig = s.Rig();
  const QStringList designators = {"LCD", "Reset", "+Battery-", QStringLiteral("Кнопка")};
  Board().CompsTop = {CheckedComponent(designators[0], "R0805", 10, 5),
                      CheckedComponent(designators[1], "C0805", 20, 5),
                      CheckedComponent(designators[2], "SOD-123", 30, 5)};
  Board().CompsBot = {CheckedComponent(designators[3], "R0805", 20, 20)};
  s.Export(kNewAssembly, "a/demo_board");
  for (int replace = 0; replace < 2; ++replace) {
    SCOPED_TRACE(replace);
    rig.ActivateAssembly();
    s.Export(kReplace);
    QStringList placed = rig.Placed().keys();
    placed.removeAll(QString());  // the board, by its file name where it has a reference
    placed.removeAll(Load().EcadFileName);
    placed.sort();
    QStringList due = designators;
    due.sort();
    EXPECT_EQ(placed, due);
  }
  EXPECT_EQ(ShownMessages().filter("Готово!").size(), 3) << ShownMessages().join('|').toStdString();
  EXPECT_EQ(ShownMessages().size(), 3) << ShownMessages().join('|').toStdString();
}

TEST(AReplaceReplacesEveryComponent, SolidWorks) {
  ExpectAReplaceToReplaceEveryComponent([] { return std::make_unique<SwRig>(); });
}

TEST(AReplaceReplacesEveryComponent, Inventor) {
  ExpectAReplaceToReplaceEveryComponent([] { return std::make_unique<AiRig>(); });
}

TEST(AReplaceReplacesEveryComponent, Catia) {
  ExpectAReplaceToReplaceEveryComponent([] { return std::make_unique<CaRig>(); });
}

// A monolith of the board in folder a, then one of another board of the same file name in folder
// b: the second job's board part takes the first's name. SolidWorks and CATIA hold one document of
// a name, so before it saves anything the second job asks once to close the first's part, and is
// built whole, "Готово!"; Inventor holds both and asks nothing. The first part's file stays.
void ExpectAMonolithOfABoardOfTheSameNameToBeBuiltWhole(const MakeRig& makeRig) {
  Session s(makeRig);
  LinkRig& rig = s.Rig();
  // The board alone: the components' bodies are the assemblies' tests'.
  for (int i : {15, 16}) Load().ElemChecked[size_t(i)] = s.Choices().gridOn[size_t(i)] = false;
  s.Export(0, "a/demo_board");
  ASSERT_EQ(ShownMessages().filter("Готово!").size(), 1) << ShownMessages().join('|').toStdString();
  const QMap<QString, QByteArray> before = FilesUnder(s.Path("a"));
  ASSERT_TRUE(before.contains(s.Path("a/demo_board") + s.Ext()));
  Doubles().messages->shown.clear();
  Load().EcadFilePath = s.Path("other/demo_board.PcbDoc");
  s.Export(0, "b/demo_board");
  QStringList shown = ShownMessages();
  if (rig.Mcad() != kMcadInventor) {
    ASSERT_FALSE(shown.isEmpty());
    const QString question = shown.takeFirst();
    EXPECT_TRUE(question.contains("новой модели платы")) << question.toStdString();
    EXPECT_TRUE(question.contains(s.Path("a/demo_board") + s.Ext())) << question.toStdString();
    EXPECT_TRUE(question.contains("Закрыть эти документы?")) << question.toStdString();
  }
  ASSERT_EQ(shown.size(), 1) << shown.join('|').toStdString();
  EXPECT_TRUE(shown[0].contains("Готово!")) << shown[0].toStdString();
  EXPECT_TRUE(QFileInfo::exists(s.Path("b/demo_board") + s.Ext()));
  EXPECT_EQ(FilesUnder(s.Path("a")), before);
}

TEST(AMonolithOfABoardOfTheSameNameIsBuiltWhole, SolidWorks) {
  ExpectAMonolithOfABoardOfTheSameNameToBeBuiltWhole([] { return std::make_unique<SwRig>(); });
}

TEST(AMonolithOfABoardOfTheSameNameIsBuiltWhole, Inventor) {
  ExpectAMonolithOfABoardOfTheSameNameToBeBuiltWhole([] { return std::make_unique<AiRig>(); });
}

TEST(AMonolithOfABoardOfTheSameNameIsBuiltWhole, Catia) {
  ExpectAMonolithOfABoardOfTheSameNameToBeBuiltWhole([] { return std::make_unique<CaRig>(); });
}

// Two new assemblies of the board: the first board part's save dialog opens beside the board's
// design file, under the board's name where the program would offer its own untitled one (CATIA
// offers the document's name, as it always did); the user saves it in a folder of their choice,
// and the second dialog opens there.
void ExpectTheSaveDialogWhereTheUserWorks(const MakeRig& makeRig) {
  Session s(makeRig);
  const QString design = s.Path("design");
  QDir().mkpath(design);
  Load().EcadFilePath = design + "/demo_board.PcbDoc";
  s.Export(kNewAssembly, "a/plate");
  // SolidWorks and CATIA hold one document of a name: the user closes the first board's
  // documents before making the second under the same names.
  if (s.Rig().Mcad() != kMcadInventor) s.Rig().CloseAll();
  s.Export(kNewAssembly, "b/plate");
  EXPECT_EQ(ShownMessages().filter("Готово!").size(), 2) << ShownMessages().join('|').toStdString();
  const auto& calls = Doubles().dialogs->fileCalls;
  ASSERT_EQ(calls.size(), 2);
  const bool catia = s.Rig().Mcad() == kMcadCatia;
  for (int i = 0; i < 2; ++i) {
    const QFileInfo start(calls[i].initialPath);
    EXPECT_EQ(start.absolutePath().toStdString(), (i == 0 ? design : s.Path("a")).toStdString());
    if (catia)
      EXPECT_TRUE(QRegularExpression("^Part\\d+\\.CATPart$").match(start.fileName()).hasMatch())
          << start.fileName().toStdString();
    else
      EXPECT_EQ(start.fileName().toStdString(), ("demo_board" + s.Ext()).toStdString());
  }
}

TEST(TheSaveDialogWhereTheUserWorks, SolidWorks) {
  ExpectTheSaveDialogWhereTheUserWorks([] { return std::make_unique<SwRig>(); });
}

TEST(TheSaveDialogWhereTheUserWorks, Inventor) {
  ExpectTheSaveDialogWhereTheUserWorks([] { return std::make_unique<AiRig>(); });
}

TEST(TheSaveDialogWhereTheUserWorks, Catia) {
  ExpectTheSaveDialogWhereTheUserWorks([] { return std::make_unique<CaRig>(); });
}

// A new assembly of the board in folder a, then one in folder b under the same board name (two
// boards both called demo_board), with the designators as 3D texts and only the top side ticked
// (C1 and D1 lie on the bottom). SolidWorks and CATIA hold one document of a name: before the
// second job saves anything it asks once to close the first job's documents that hold its names,
// the board part among them, and then builds b whole; Inventor holds both and asks nothing. Each
// job ends "Готово!", b's assembly gets the second run's component and text only, and every file
// of folder a stays byte for byte. No bottom component gets a text.
void ExpectANewAssemblyNeverToGoIntoAnother(const MakeRig& makeRig) {
  Session s(makeRig);
  LinkRig& rig = s.Rig();
  TextsOn(s.Choices());
  Board().CompsTop.resize(1);
  Board().CompsBot = {CheckedComponent("C1", "C0805", 20, 20),
                      CheckedComponent("D1", "SOD-123", 30, 20)};
  Load().ElemChecked[16] = s.Choices().gridOn[16] = false;
  const bool texts = rig.Mcad() != kMcadCatia;
  s.Export(kNewAssembly, "a/demo_board");
  ASSERT_EQ(ShownMessages().filter("Готово!").size(), 1) << ShownMessages().join('|').toStdString();
  EXPECT_EQ(rig.PlacedTexts(), texts ? QStringList{"R1"} : QStringList());
  const QString first = rig.AssemblyPath();
  const QMap<QString, QByteArray> before = FilesUnder(s.Path("a"));
  ASSERT_TRUE(before.contains(first)) << first.toStdString();

  Doubles().messages->shown.clear();
  Load().EcadFilePath = s.Path("other/demo_board.PcbDoc");
  s.Export(kNewAssembly, "b/demo_board");
  QStringList shown = ShownMessages();
  EXPECT_EQ(FilesUnder(s.Path("a")), before);
  if (rig.Mcad() != kMcadInventor) {
    ASSERT_FALSE(shown.isEmpty());
    const QString question = shown.takeFirst();
    EXPECT_TRUE(question.contains("Закрыть эти документы?")) << question.toStdString();
    EXPECT_TRUE(question.contains(s.Path("a/demo_board") + s.Ext())) << question.toStdString();
  }
  ASSERT_EQ(shown.size(), 1) << shown.join('|').toStdString();
  EXPECT_TRUE(shown[0].contains("Готово!")) << shown[0].toStdString();
  EXPECT_TRUE(rig.AssemblyPath().startsWith(s.Path("b/"))) << rig.AssemblyPath().toStdString();
  QStringList placed = rig.Placed().keys();
  placed.removeAll(QString());  // the board, by its file name where it has a reference
  placed.removeAll(Load().EcadFileName);
  EXPECT_EQ(placed, QStringList({"R1"}));
  for (const QString& file : rig.Placed().values())
    EXPECT_TRUE(QDir::cleanPath(file).startsWith(s.Path("b/"))) << file.toStdString();
  EXPECT_EQ(rig.PlacedTexts(), texts ? QStringList{"R1"} : QStringList());
}

TEST(ANewAssemblyNeverGoesIntoAnother, SolidWorks) {
  ExpectANewAssemblyNeverToGoIntoAnother([] { return std::make_unique<SwRig>(); });
}

TEST(ANewAssemblyNeverGoesIntoAnother, Inventor) {
  ExpectANewAssemblyNeverToGoIntoAnother([] { return std::make_unique<AiRig>(); });
}

TEST(ANewAssemblyNeverGoesIntoAnother, Catia) {
  ExpectANewAssemblyNeverToGoIntoAnother([] { return std::make_unique<CaRig>(); });
}

// The board exported as a new assembly into folder a, then into the same folder again, once under
// the same board part name and once under another: no program saves over a file another of its
// documents holds, so each later job asks once, before it saves anything, to close the documents
// of the earlier one that hold its files (the assembly among them), and builds whole in their
// place, "Готово!". A document of the folder changed by the user and not saved is not the
// program's to close: the job is refused before it writes anything, naming it, and tells the user
// to close it or to save the board in another folder.
void ExpectANewAssemblyIntoTheSameFolderToTakeThePlaceOfTheFirst(const MakeRig& makeRig) {
  Session s(makeRig);
  LinkRig& rig = s.Rig();
  s.Export(kNewAssembly, "a/demo_board");
  ASSERT_EQ(ShownMessages().filter("Готово!").size(), 1) << ShownMessages().join('|').toStdString();
  const QString assembly = rig.AssemblyPath();
  for (const char* part : {"a/demo_board", "a/plate"}) {
    SCOPED_TRACE(part);
    Doubles().messages->shown.clear();
    s.Export(kNewAssembly, part);
    const QStringList shown = ShownMessages();
    ASSERT_EQ(shown.size(), 2) << shown.join('|').toStdString();
    EXPECT_TRUE(shown[0].contains("Закрыть эти документы?")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(assembly)) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].contains("Готово!")) << shown[1].toStdString();
    EXPECT_EQ(rig.AssemblyPath(), assembly);
    QStringList placed = rig.Placed().keys();
    placed.removeAll(QString());  // the board, by its file name where it has a reference
    placed.removeAll(Load().EcadFileName);
    placed.sort();
    EXPECT_EQ(placed, QStringList({"C1", "D1", "R1"}));
    for (const QString& file : rig.Placed().values())
      EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
  }
  if (rig.Mcad() == kMcadInventor) return;
  rig.ChangeUnsaved(assembly);
  const QMap<QString, QByteArray> before = FilesUnder(s.Path("a"));
  Doubles().messages->shown.clear();
  s.Export(kNewAssembly, "a/demo_board");
  const QStringList shown = ShownMessages();
  ASSERT_EQ(shown.size(), 2) << shown.join('|').toStdString();
  EXPECT_TRUE(shown[0].startsWith("Новая сборка не начата.")) << shown[0].toStdString();
  EXPECT_TRUE(shown[0].contains(assembly + " (изменения не сохранены)")) << shown[0].toStdString();
  EXPECT_TRUE(shown[0].contains("или сохраните плату в другой папке")) << shown[0].toStdString();
  EXPECT_FALSE(shown[0].contains("удалите")) << shown[0].toStdString();
  EXPECT_TRUE(shown[1].contains(kEndedWithErrors)) << shown[1].toStdString();
  EXPECT_EQ(FilesUnder(s.Path("a")), before);
}

TEST(ANewAssemblyIntoTheSameFolderTakesThePlaceOfTheFirst, SolidWorks) {
  ExpectANewAssemblyIntoTheSameFolderToTakeThePlaceOfTheFirst(
      [] { return std::make_unique<SwRig>(); });
}

TEST(ANewAssemblyIntoTheSameFolderTakesThePlaceOfTheFirst, Inventor) {
  ExpectANewAssemblyIntoTheSameFolderToTakeThePlaceOfTheFirst(
      [] { return std::make_unique<AiRig>(); });
}

TEST(ANewAssemblyIntoTheSameFolderTakesThePlaceOfTheFirst, Catia) {
  ExpectANewAssemblyIntoTheSameFolderToTakeThePlaceOfTheFirst(
      [] { return std::make_unique<CaRig>(); });
}

// A new assembly of the board in folder a makes SOD-123's model there; a second board of the same
// kinds then goes into folder b while that model is open. SolidWorks and CATIA hold one document
// of a name, where the second job saved everything but that model and placed D1 on nothing,
// saying only that a file was not saved (CATIA in English). Left saved by the first job, the
// model is closed once the user agrees (asked once): b is built whole on models of its own; a
// No stops the job with nothing in b. Changed and not saved, or a library model the copy for b
// takes the name of opened by the user, it is not the program's to close: the job is refused
// before it writes anything in b, asks nothing, and names the document and why.
void ExpectAHeldNameToBeFreedOrTheJobRefused(const MakeRig& makeRig) {
  enum How { kClosed, kKept, kChanged, kOpenedByUser };
  const struct {
    const char* name;
    How how;
    const char* reason;  // beside the document in the refusal
  } cases[] = {{"closed when asked", kClosed, nullptr},
               {"kept when asked", kKept, nullptr},
               {"changed and not saved", kChanged, "(изменения не сохранены)"},
               {"a library model opened by the user", kOpenedByUser, "(открыт не выводом платы)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s(makeRig);
    LinkRig& rig = s.Rig();
    s.Export(kNewAssembly, "a/demo_board");
    ASSERT_EQ(ShownMessages().filter("Готово!").size(), 1)
        << ShownMessages().join('|').toStdString();
    const QString model = s.Path("a/ComponentsPCB/TOLMEN_SOD-123") + s.Ext();
    ASSERT_TRUE(QFileInfo::exists(model));
    QString held = model;
    if (c.how == kChanged) rig.ChangeUnsaved(model);
    if (c.how == kOpenedByUser) {
      rig.CloseAll();
      held = s.Path("lib/R0805") + s.Ext();
      rig.OpenByUser(held);
    }
    Load().EcadFileName = QStringLiteral("second_board.PcbDoc");
    Doubles().messages->shown.clear();
    Doubles().messages->answers = {c.how == kKept ? MsgAnswer::No : MsgAnswer::Yes};
    s.Export(kNewAssembly, "b/second_board");
    const QStringList shown = ShownMessages();
    ASSERT_EQ(shown.size(), 2) << shown.join('|').toStdString();
    EXPECT_TRUE(shown[0].contains(c.reason ? held + " " + c.reason : held))
        << shown[0].toStdString();
    if (c.reason) {
      EXPECT_TRUE(shown[0].startsWith("Новая сборка не начата.")) << shown[0].toStdString();
      EXPECT_TRUE(shown[0].contains("закройте эти документы")) << shown[0].toStdString();
      EXPECT_TRUE(shown[1].contains(kEndedWithErrors)) << shown[1].toStdString();
    } else {
      EXPECT_TRUE(shown[0].contains("Закрыть эти документы?")) << shown[0].toStdString();
      EXPECT_TRUE(shown[1].contains(c.how == kKept ? "Остановлено пользователем." : "Готово!"))
          << shown[1].toStdString();
    }
    if (c.how == kClosed) {
      EXPECT_EQ(QDir::cleanPath(rig.Placed().value("D1")),
                s.Path("b/ComponentsPCB/TOLMEN_SOD-123") + s.Ext());
      continue;
    }
    EXPECT_TRUE(FilesUnder(s.Path("b")).isEmpty())
        << QStringList(FilesUnder(s.Path("b")).keys()).join('|').toStdString();
  }
}

TEST(AHeldNameIsFreedOrTheJobRefused, SolidWorks) {
  ExpectAHeldNameToBeFreedOrTheJobRefused([] { return std::make_unique<SwRig>(); });
}

TEST(AHeldNameIsFreedOrTheJobRefused, Catia) {
  ExpectAHeldNameToBeFreedOrTheJobRefused([] { return std::make_unique<CaRig>(); });
}

}  // namespace
