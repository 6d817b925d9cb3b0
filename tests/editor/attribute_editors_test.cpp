#include "editor/attribute_editors.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QMap>
#include <QPair>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <iostream>
#include <tuple>

#include "common/test_support.h"
#include "common/written_files.h"
#include "ecad/altium/ad_reader.h"
#include "ecad/altium/ad_writeback.h"
#include "ecad/live/ep_fixture.h"
#include "ecad/live/live_link.h"
#include "model/component_pcb.h"
#include "platform/automation_error.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/sinks.h"
#include "shell/text_codec.h"

namespace {

using Write = RecordingLiveLink::Write;

// The main window as the editors see it: the remembered node and everything they change.
class RecordingEditorWindow : public AttributeEditorWindow {
 public:
  bool HasNode() const override { return hasNode; }
  QString NodeText() const override { return text; }
  QString NodeKey() const override { return key; }
  QString NodeFullPath() const override { return path; }
  int NodeTag() const override { return tag; }
  bool NodeHasChildren() const override { return children; }
  QString NodeParentText() const override { return parentText; }
  void SetNodeBold(bool b, const QStringList& passedOver) override {
    bold = b;
    boldPassedOver = passedOver;
  }
  void RenameNodes(const QString& from, const QString& to) override {
    renames.push_back({from, to});
  }
  void RemarkPrintedNodes() override { ++remarks; }
  int TreeCheck(const ComponentArray& components) override {
    return static_cast<int>(components.size());
  }
  void SetListCell(const QString& refDes, int column, const QString& value) override {
    cells[{refDes, column}] = value;
  }
  void SetListRowColor(const QString& refDes, int color) override { rowColors[refDes] = color; }
  BoardStatisticsSink& Statistics() override { return stats; }
  void EnableSave() override { saveEnabled = true; }
  void DrawPCB() override { ++draws; }
  void FocusTree() override { ++treeFocus; }
  void SetFoundModelLabel(const QString& label) override { foundLabel = label; }
  void NodeClickAgain() override { ++nodeClicks; }
  int AltiumSlot() const override { return 0; }

  // A type node of R0805 under the top-side group, or a component node.
  void TypeNode(const QString& nodeText = QStringLiteral("  1,000   R0805")) {
    hasNode = children = true;
    text = nodeText;
    key = QStringLiteral("Top компоненты 12");
    path = QStringLiteral("PCB\\Top компоненты\\") + nodeText;
  }
  void ComponentNode(const QString& refDes, bool top, int index) {
    hasNode = true;
    children = false;
    text = refDes;
    const QString side =
        top ? QStringLiteral("Top компоненты") : QStringLiteral("Bottom компоненты");
    key = side + QStringLiteral(" 7");
    parentText = QStringLiteral("  1,000   R0805");
    path = QStringLiteral("PCB\\") + side + u'\\' + parentText + u'\\' + refDes;
    tag = index;
  }

  bool hasNode = false, children = false, bold = false, saveEnabled = false;
  QString text, key, path, parentText, foundLabel;
  QStringList boldPassedOver;  // component nodes the last weight change left as they were
  int tag = -1, remarks = 0, draws = 0, treeFocus = 0, nodeClicks = 0;
  QList<QPair<QString, QString>> renames;
  QMap<QPair<QString, int>, QString> cells;
  QMap<QString, int> rowColors;
  RecordingStatistics stats;
};

ComponentPtr Comp(const QString& refDes, const QString& type, double areaDef = 0) {
  auto c = std::make_shared<clsComponentPCB>();
  c->RefDes = refDes;
  c->CompType = type;
  c->SetHeight(1);
  c->HeightTotal = 1;
  c->AreaDef = areaDef;
  return c;
}

const QString kHeader = QStringLiteral("|RECORD=Board|KIND=Protel_Advanced_PCB|VERSION=5.00");

QString AltiumText() {
  return kHeader + QStringLiteral(
                       "\r\n|RECORD=Component|ID=0|SOURCEDESIGNATOR=R1|HEIGHT=39.3701mil\r\n"
                       "|RECORD=Component|ID=1|SOURCEDESIGNATOR=R2|HEIGHT=39.3701mil\r\n"
                       "|RECORD=Component|ID=2|SOURCEDESIGNATOR=C1|HEIGHT=39.3701mil\r\n"
                       "|RECORD=Component|ID=3|SOURCEDESIGNATOR=R3|HEIGHT=39.3701mil\r\n"
                       "|RECORD=Component|ID=4|SOURCEDESIGNATOR=U1|HEIGHT=39.3701mil\r\n");
}

enum class Source { Altium, Expedition, Pcad, Idf, Cam };

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    Board().reset();
    Load().reset();
    Settings().reset();
    App().DecimalSign = QStringLiteral(",");
    path_ = dir_.filePath(QStringLiteral("board.PcbDoc"));
    WriteBytes(path_, AltiumText().toUtf8());
    Load().AdFilePaths[0] = path_;
    auto link = std::make_unique<RecordingLiveLink>();
    link_ = link.get();
    InstallLiveLink(std::move(link));
    // Two top and one bottom R0805, a type of another case for the offset, and others.
    Board().CompsTop = {Comp(QStringLiteral("R1"), QStringLiteral("R0805"), 2),
                        Comp(QStringLiteral("R2"), QStringLiteral("R0805"), 2),
                        Comp(QStringLiteral("C1"), QStringLiteral("C0603"), 1)};
    Board().CompsBot = {Comp(QStringLiteral("R3"), QStringLiteral("R0805"), 2),
                        Comp(QStringLiteral("U1"), QStringLiteral("r0805"), 10)};
  }
  void TearDown() override { InstallLiveLink(nullptr); }
  void Use(Source s) { Load().SetSourceKind(QString::number(static_cast<int>(s) + 1)); }
  const clsComponentPCB& Top(int i) const { return *Board().CompsTop[static_cast<size_t>(i)]; }
  const clsComponentPCB& Bot(int i) const { return *Board().CompsBot[static_cast<size_t>(i)]; }
  // The bytes written as the demo board's file in the test's folder and loaded as a user loads
  // it; the file's path.
  QString LoadDemoBoard(const QByteArray& bytes) {
    const QString demo = dir_.filePath(QStringLiteral("demo_board.PcbDoc"));
    WriteBytes(demo, bytes);
    Use(Source::Altium);
    Settings().CreateLogFile = false;
    for (bool& e : Load().ElemLoaded) e = true;
    Load().AdFilePaths[0] = demo;
    ClearBoardModel();
    ReadADData(0, nullptr);
    return demo;
  }
  // The editors act on the program's state, which the tests arrange and look at.
  static AttributeEditing Edits() { return ProgramAttributeEditing(); }

  QTemporaryDir dir_;
  QString path_;
  RecordingLiveLink* link_ = nullptr;
  RecordingEditorWindow w_;
};

const QStringList kR0805 = {QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3")};

TEST_F(EditorTest, HeightOfATypeGoesToEachSourceAndIntoModelListAndTree) {
  const struct {
    Source source;
    QList<Write> writes;
  } cases[] = {
      {Source::Altium, {}},
      {Source::Expedition, {{"CompAttrSet", "ComponentHeight", "1.500/4.200", kR0805}}},
      {Source::Pcad,
       {{"SetAttributeForComponents", "ComponentHeight", "1.500", kR0805},
        {"SetAttributeForComponents", "ComponentHeightTotal", "4.200", kR0805}}},
  };
  for (const auto& c : cases) {
    SetUp();
    Use(c.source);
    w_ = RecordingEditorWindow();
    w_.TypeNode();
    // The other box shows what the node click or its own lost focus formatted.
    EditorBox h{QStringLiteral("1.5")}, t{QStringLiteral("4,200")};
    ApplyComponentHeight(Edits(), w_, h, t, false);
    EXPECT_EQ(h.text, QStringLiteral("1,500"));
    EXPECT_EQ(link_->writes, c.writes);
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('\n').toStdString();
    for (const clsComponentPCB* comp : {&Top(0), &Top(1), &Bot(0)}) {
      EXPECT_DOUBLE_EQ(comp->Height(), 1.5);
      EXPECT_DOUBLE_EQ(comp->HeightTotal, 4.2);
      EXPECT_EQ(w_.cells.value({comp->RefDes, 4}), QStringLiteral("1,500"));
      EXPECT_EQ(w_.cells.value({comp->RefDes, 5}), QStringLiteral("4,200"));
    }
    EXPECT_DOUBLE_EQ(Top(2).Height(), 1);
    EXPECT_DOUBLE_EQ(Bot(1).Height(), 1);  // "r0805" is another type here
    EXPECT_EQ(w_.renames, (QList<QPair<QString, QString>>{
                              {"  1,000   R0805", QStringLiteral(" 1,500/4,200   R0805")}}));
    EXPECT_TRUE(w_.saveEnabled);
    EXPECT_EQ(w_.remarks, 1);
    EXPECT_EQ(Board().CheckedElemCount[15], 3);
    EXPECT_EQ(w_.draws, 1);
    EXPECT_EQ(w_.treeFocus, 1);
  }
}

TEST_F(EditorTest, AltiumFileGetsBothHeightsOfTheTypeAndNothingElse) {
  Use(Source::Altium);
  w_.TypeNode();
  EditorBox h{QStringLiteral("1,500")}, t{QStringLiteral("4,2")};
  ApplyComponentHeight(Edits(), w_, h, t, true);
  QString expected = AltiumText();
  for (const char* r : {"R1", "R2", "R3"})
    expected.replace(QStringLiteral("SOURCEDESIGNATOR=%1|HEIGHT=39.3701mil").arg(r),
                     QStringLiteral("SOURCEDESIGNATOR=%1|HEIGHT=59.0551mil|"
                                    "COMPONENTHEIGHTTOTAL=165.3543mil")
                         .arg(r));
  EXPECT_EQ(ReadBytes(path_), expected.toUtf8());
  EXPECT_EQ(t.text, QStringLiteral("4,200"));
  EXPECT_TRUE(w_.saveEnabled);
}

TEST_F(EditorTest, HeightAboveTheTotalMakesOneValueAndOtherSourcesWriteNothing) {
  Use(Source::Expedition);
  w_.TypeNode();
  EditorBox h{QStringLiteral("2,5")}, t{QStringLiteral("1,800")};
  ApplyComponentHeight(Edits(), w_, h, t, false);
  EXPECT_EQ(link_->writes, QList<Write>({{"CompAttrSet", "ComponentHeight", "2.500", kR0805}}));
  EXPECT_DOUBLE_EQ(Top(0).HeightTotal, 2.5);
  // The total box shows the total now stored, not the one typed before.
  EXPECT_EQ(t.text, QStringLiteral("2,500"));
  EXPECT_EQ(w_.cells.value({"R1", 5}), QStringLiteral("-"));
  EXPECT_EQ(w_.renames.value(0).second, QStringLiteral(" 2,500   R0805"));

  for (Source s : {Source::Idf, Source::Cam}) {
    SetUp();
    Use(s);
    w_ = RecordingEditorWindow();
    w_.TypeNode();
    EditorBox refusedH{QStringLiteral("2,5")}, refusedT{QStringLiteral("1,800")};
    ApplyComponentHeight(Edits(), w_, refusedH, refusedT, false);
    EXPECT_EQ(ShownMessages(), QStringList({QStringLiteral("Высота не изменена")}));
    EXPECT_DOUBLE_EQ(Top(0).Height(), 1);
    EXPECT_FALSE(w_.saveEnabled);
    // The boxes show the heights the board still holds, as the list does.
    EXPECT_EQ(refusedH.text, QStringLiteral("1,000"));
    EXPECT_EQ(refusedT.text, QStringLiteral("1,000"));
    Doubles().messages->shown.clear();
  }
  // A red box, or no node, does nothing.
  w_.TypeNode();
  h.red = true;
  ApplyComponentHeight(Edits(), w_, h, t, false);
  w_.hasNode = false;
  h.red = false;
  ApplyComponentHeight(Edits(), w_, h, t, false);
  EXPECT_TRUE(ShownMessages().isEmpty());
  EXPECT_TRUE(w_.cells.isEmpty());
}

TEST_F(EditorTest, AFailedTotalHeightTakesTheHeightOutOfTheFileAgain) {
  // The total's field name cannot be written into a Windows-1251 file.
  const QByteArray original = EncodeText(
      AltiumText() + QStringLiteral("|RECORD=Text|TEXT=Плата\r\n"), TextEncoding::Windows1251);
  WriteBytes(path_, original);
  Settings().AttributeNameHeightTotal = QStringLiteral("HeightTotal高");
  Use(Source::Altium);
  w_.TypeNode();
  EditorBox h{QStringLiteral("1,5")}, t{QStringLiteral("4,2")};
  ApplyComponentHeight(Edits(), w_, h, t, false);
  EXPECT_EQ(ReadBytes(path_), original);
  EXPECT_EQ(ShownMessages(),
            QStringList({ADFileNotEncodableMessage(path_),
                         QStringLiteral("Общая высота компонета в файле PCB не изменена.")}));
  EXPECT_DOUBLE_EQ(Top(0).Height(), 1);
  EXPECT_FALSE(w_.saveEnabled);
  EXPECT_EQ(h.text, QStringLiteral("1,000"));
  EXPECT_EQ(t.text, QStringLiteral("1,000"));
}

TEST_F(EditorTest, ThicknessAndDensityFollowTheBoxesAndReachOnlyAPcadDesign) {
  Elements().ElemThickness[1][0] = QStringLiteral("1,500");
  for (Source s : {Source::Altium, Source::Pcad}) {
    Use(s);
    link_->calls.clear();
    EditorBox thick{QStringLiteral("1.6")};
    ApplyPlateThickness(Edits(), thick);
    EXPECT_EQ(thick.text, QStringLiteral("1,600"));
    EXPECT_EQ(Elements().ElemThickness[1][0], QStringLiteral("1,600"));
    EXPECT_EQ(Elements().ElemThickness[0][0], QStringLiteral("1600,0"));
    EXPECT_EQ(Elements().ElemThickness[4][0], QStringLiteral("62,99"));
    EditorBox dens{QStringLiteral("2,2")};
    ApplyPlateDensity(Edits(), dens);
    EXPECT_EQ(Load().PlateDensity, QStringLiteral("2,200"));
    // For P-CAD the attributes go out even when nothing changed.
    const QStringList expected = s == Source::Pcad
                                     ? QStringList({"UpdatePlateDensity", "UpdatePlateDensity"})
                                     : QStringList();
    EXPECT_EQ(link_->calls, expected);
  }
  EXPECT_EQ(link_->designAttributes.value("PlateDensity"), QStringLiteral("2,200"));
  // A red box changes and writes nothing.
  link_->calls.clear();
  EditorBox bad{QStringLiteral("-3"), true};
  ApplyPlateThickness(Edits(), bad);
  ApplyPlateDensity(Edits(), bad);
  EXPECT_EQ(bad.text, QStringLiteral("-3"));
  EXPECT_EQ(Elements().ElemThickness[1][0], QStringLiteral("1,600"));
  EXPECT_EQ(Load().PlateDensity, QStringLiteral("2,200"));
  EXPECT_TRUE(link_->calls.isEmpty());
}

// A value no field can write ("1e308" showed "inf" and went into the file as "HEIGHT=0mil" and
// "COMPONENTHEIGHTTOTAL=infmil") is refused before anything is written, in the box Enter was
// pressed in or in the other height box, whatever colour the window gave the box.
TEST_F(EditorTest, ANumberNoFieldCanWriteChangesNothing) {
  for (const char* huge : {"1e308", "1E309", "-1e20", "2e9"}) {
    for (Source s : {Source::Altium, Source::Expedition, Source::Pcad}) {
      SetUp();
      Use(s);
      Elements().ElemThickness[1][0] = QStringLiteral("1,500");
      Load().PlateDensity = QStringLiteral("1,000");
      w_ = RecordingEditorWindow();
      w_.TypeNode();
      const QString big = QString::fromLatin1(huge);
      for (const auto& [height, total, inTotal] : {std::tuple{big, QStringLiteral("4,2"), false},
                                                   {QStringLiteral("1,5"), big, false},
                                                   {QStringLiteral("1,5"), big, true}}) {
        EditorBox h{height}, t{total};
        ApplyComponentHeight(Edits(), w_, h, t, inTotal);
      }
      EditorBox thick{big}, dens{big}, offset{big}, area{big}, mass{big};
      ApplyPlateThickness(Edits(), thick);
      ApplyPlateDensity(Edits(), dens);
      ApplyComponentOffset(Edits(), w_, offset);
      ApplyTypeAreaMass(Edits(), w_, 13, area, AreaOrMass::Area);
      ApplyTypeAreaMass(Edits(), w_, 13, mass, AreaOrMass::Mass);
      EXPECT_EQ(ReadBytes(path_), AltiumText().toUtf8()) << huge;
      EXPECT_TRUE(link_->writes.isEmpty()) << huge;
      EXPECT_TRUE(link_->calls.isEmpty()) << huge;
      EXPECT_TRUE(ShownMessages().isEmpty()) << huge;
      EXPECT_FALSE(w_.saveEnabled) << huge;
      EXPECT_DOUBLE_EQ(Top(0).Height(), 1) << huge;
      EXPECT_DOUBLE_EQ(Top(0).HeightTotal, 1) << huge;
      EXPECT_DOUBLE_EQ(Top(0).Offset, 0) << huge;
      EXPECT_EQ(Elements().ElemThickness[1][0], QStringLiteral("1,500")) << huge;
      EXPECT_EQ(Load().PlateDensity, QStringLiteral("1,000")) << huge;
      EXPECT_TRUE(w_.cells.isEmpty()) << huge;
    }
  }
}

// Either height box holding what its change shows red ("abc", "inf", "nan", "-5", "0") writes
// nothing, whichever box Enter was pressed in and whatever colour the window gave the box.
TEST_F(EditorTest, AHeightTheBoxesShowRedWritesNothingWhateverTheColour) {
  for (const char* red : {"abc", "inf", "nan", "-5", "0"}) {
    for (Source s : {Source::Altium, Source::Expedition, Source::Pcad}) {
      SetUp();
      Use(s);
      w_ = RecordingEditorWindow();
      w_.TypeNode();
      const QString bad = QString::fromLatin1(red);
      for (const auto& [height, total, inTotal] : {std::tuple{bad, QStringLiteral("4,2"), true},
                                                   {bad, QStringLiteral("4,2"), false},
                                                   {QStringLiteral("1,5"), bad, false},
                                                   {QStringLiteral("1,5"), bad, true}}) {
        EditorBox h{height}, t{total};
        ApplyComponentHeight(Edits(), w_, h, t, inTotal);
      }
      EXPECT_EQ(ReadBytes(path_), AltiumText().toUtf8()) << red;
      EXPECT_TRUE(link_->writes.isEmpty()) << red;
      EXPECT_TRUE(ShownMessages().isEmpty()) << red;
      EXPECT_FALSE(w_.saveEnabled) << red;
      EXPECT_DOUBLE_EQ(Top(0).Height(), 1) << red;
      EXPECT_DOUBLE_EQ(Top(0).HeightTotal, 1) << red;
      EXPECT_TRUE(w_.cells.isEmpty()) << red;
      EXPECT_TRUE(w_.renames.isEmpty()) << red;
    }
  }
}

// A live design that takes a type's value for some components and not for R2: R2 is named and
// keeps its old value in the board and its row, the others take the new one.
TEST_F(EditorTest, AComponentTheDesignDidNotTakeIsNamedAndKeepsItsValue) {
  const struct {
    const char* what;
    std::function<void()> apply;
    std::function<QString(const clsComponentPCB&)> value;
    int column;  // the list column the editor writes; -1: the row's colour
    QString message;
  } cases[] = {
      {"height",
       [this] {
         EditorBox h{QStringLiteral("1,5")}, total{QStringLiteral("4,2")};
         ApplyComponentHeight(Edits(), w_, h, total, false);
       },
       [](const clsComponentPCB& c) {
         return QStringLiteral("%1/%2").arg(c.Height()).arg(c.HeightTotal);
       },
       4, "Высота не изменена"},
      {"colour", [this] { ApplyComponentColor(Edits(), w_, QStringLiteral("255")); },
       [](const clsComponentPCB& c) { return c.Color; }, -1, "Цвет не изменен"},
      {"offset",
       [this] {
         EditorBox box{QStringLiteral("0,5")};
         ApplyComponentOffset(Edits(), w_, box);
       },
       [](const clsComponentPCB& c) { return QString::number(c.Offset); }, 6,
       "Смещение не изменено"},
      {"area",
       [this] {
         EditorBox box{QStringLiteral("3")};
         ApplyTypeAreaMass(Edits(), w_, 13, box, AreaOrMass::Area);
       },
       [](const clsComponentPCB& c) { return QString::number(c.Area); }, 7, "Площадь не изменена"},
      {"mass",
       [this] {
         EditorBox box{QStringLiteral("3")};
         ApplyTypeAreaMass(Edits(), w_, 13, box, AreaOrMass::Mass);
       },
       [](const clsComponentPCB& c) { return QString::number(c.Mass); }, 8, "Масса не изменена"},
      {"model name", [this] { UpdateComponentModelName(Edits(), w_, nullptr, "RES.ipt", 0); },
       [](const clsComponentPCB& c) { return c.ModelName; }, -2, "Не изменено 3D-имя"},
  };
  for (const auto& c : cases) {
    for (Source s : {Source::Expedition, Source::Pcad}) {
      SetUp();
      Use(s);
      w_ = RecordingEditorWindow();
      w_.TypeNode();
      link_->refused = {QStringLiteral("R2")};
      const QString old = c.value(Top(1));
      c.apply();
      EXPECT_EQ(ShownMessages(), QStringList{c.message + QStringLiteral(" у компонентов:\r\rR2")})
          << c.what << ShownMessages().join('|').toStdString();
      EXPECT_EQ(c.value(Top(1)), old) << c.what;
      EXPECT_NE(c.value(Top(0)), old) << c.what;
      EXPECT_EQ(c.value(Bot(0)), c.value(Top(0))) << c.what;
      EXPECT_TRUE(w_.saveEnabled) << c.what;
      if (c.column == -1) {
        EXPECT_FALSE(w_.rowColors.contains("R2")) << c.what;
        EXPECT_TRUE(w_.rowColors.contains("R1")) << c.what;
      } else if (c.column > 0) {
        EXPECT_NE(w_.cells.value({"R2", c.column}), w_.cells.value({"R1", c.column})) << c.what;
      } else {
        // The type's component nodes go bold with their model, but for the one not written.
        EXPECT_TRUE(w_.bold) << c.what;
        EXPECT_EQ(w_.boldPassedOver, QStringList{"R2"}) << c.what;
      }
      Doubles().messages->shown.clear();
    }
  }
}

TEST_F(EditorTest, ColourGoesToTheLiveDesignsOnly) {
  const struct {
    Source source;
    QString color;
    bool written;
  } cases[] = {{Source::Altium, "255", false},
               {Source::Idf, "255", false},
               {Source::Expedition, "255", true},
               {Source::Pcad, "", true}};
  for (const auto& c : cases) {
    SetUp();
    Use(c.source);
    w_ = RecordingEditorWindow();
    w_.TypeNode();
    Board().CompsTop[0]->Color = QStringLiteral("65280");
    ApplyComponentColor(Edits(), w_, c.color);
    EXPECT_EQ(Top(0).Color, c.written ? c.color : QStringLiteral("65280"));
    EXPECT_EQ(Top(2).Color, QString());
    EXPECT_EQ(w_.saveEnabled, c.written);
    if (c.written) {
      EXPECT_EQ(link_->writes.value(0).attribute, QStringLiteral("ComponentColor"));
      EXPECT_EQ(link_->writes.value(0).value, c.color);
      EXPECT_EQ(w_.rowColors.value("R3"), c.color.isEmpty() ? kSystemWindowTextColor : 255);
      EXPECT_TRUE(ShownMessages().isEmpty());
    } else {
      EXPECT_EQ(ShownMessages(), QStringList({QStringLiteral("Цвет не изменен")}));
    }
    Doubles().messages->shown.clear();
  }
  // The dialog: a cancel and the same colour give nothing, another colour is taken.
  Doubles().dialogs->colors = {std::nullopt, 255, 128};
  EXPECT_FALSE(PickComponentColor(*Doubles().dialogs, 255, nullptr));
  EXPECT_FALSE(PickComponentColor(*Doubles().dialogs, 255, nullptr));
  EXPECT_EQ(PickComponentColor(*Doubles().dialogs, 255, nullptr), 128);
}

TEST_F(EditorTest, OffsetLastsInTheModelWhereTheSourceCannotTakeIt) {
  Use(Source::Altium);
  w_.ComponentNode(QStringLiteral("R3"), false, 0);
  EditorBox box{QStringLiteral("0,25")};
  ApplyComponentOffset(Edits(), w_, box);
  EXPECT_EQ(box.text, QStringLiteral("0,250"));
  EXPECT_DOUBLE_EQ(Bot(0).Offset, 0.25);
  EXPECT_DOUBLE_EQ(Top(0).Offset, 0);
  EXPECT_EQ(w_.cells.value({"R3", 6}), QStringLiteral("0,250"));
  EXPECT_TRUE(w_.saveEnabled);
  EXPECT_EQ(ShownMessages(),
            QStringList({QStringLiteral("Cмещение не изменено в атрибуте компонента\r\n"
                                        "Cмещение будет действовать в течение текущей сессии.")}));

  // A type on P-CAD: every component of the type in any case, the value with a dot.
  Doubles().messages->shown.clear();
  Use(Source::Pcad);
  w_.TypeNode();
  box = {QStringLiteral("-0,5")};
  ApplyComponentOffset(Edits(), w_, box);
  EXPECT_EQ(link_->writes,
            QList<Write>({{"SetAttributeForComponents", "ComponentOffset", "-0.500", kR0805}}));
  for (const clsComponentPCB* c : {&Top(0), &Top(1), &Bot(0), &Bot(1)})
    EXPECT_DOUBLE_EQ(c->Offset, -0.5) << c->RefDes.toStdString();
  EXPECT_DOUBLE_EQ(Top(2).Offset, 0);
  EXPECT_EQ(w_.cells.value({"U1", 6}), QStringLiteral("-0,500"));
  EXPECT_TRUE(ShownMessages().isEmpty());

  box = {QStringLiteral("0")};
  ApplyComponentOffset(Edits(), w_, box);
  EXPECT_EQ(w_.cells.value({"R1", 6}), QStringLiteral("-"));
}

TEST(OffsetPicture, StandsOnSinksIntoOrKeepsAwayFromTheBoard) {
  const double hC = 100, hP = 20, tP = 500;
  const struct {
    const char* key;
    const char* text;
    bool red;
    double top;
  } cases[] = {
      {"Top компоненты 1", "0,000", false, tP - hC},
      {"Top компоненты 1", "1,000", false, tP - hP - hC},
      {"top компоненты 1", "-0,500", false, tP - hC + hP},
      {"Top компоненты 1", "abc", true, tP - hC},
      {"Bottom компоненты 1", "0", false, tP + hP},
      {"Bottom компоненты 1", "2", false, tP + 2 * hP},
      {"Bottom компоненты 1", "-2", false, tP},
      {"Bottom компоненты 1", "-2", true, tP + hP},
      {"Компоненты 1", "2", false, 0},
  };
  App().DecimalSign = QStringLiteral(",");
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(OffsetPictureTop(c.key, {c.text, c.red}, hC, hP, tP), c.top)
        << c.key << c.text;
}

TEST_F(EditorTest, AreaAndMassOfATypeWithTheirTotals) {
  Use(Source::Expedition);
  w_.TypeNode();
  EditorBox area{QStringLiteral("0")}, mass{QStringLiteral("0")};
  ApplyTypeAreaMass(Edits(), w_, 65, area, AreaOrMass::Area);  // only Enter acts
  EXPECT_TRUE(link_->writes.isEmpty());
  ApplyTypeAreaMass(Edits(), w_, 13, area, AreaOrMass::Area);
  ApplyTypeAreaMass(Edits(), w_, 13, mass, AreaOrMass::Mass);
  EXPECT_EQ(link_->writes, QList<Write>({{"CompAttrSet", "ComponentArea", "0,000", kR0805},
                                         {"CompAttrSet", "ComponentMass", "0,000", kR0805}}));
  // Area 0 shows and counts each component's own area; no mass anywhere: all five without one.
  EXPECT_EQ(w_.cells.value({"R1", 7}), QStringLiteral("2,00"));
  EXPECT_EQ(w_.stats.Stat("compsarea"), QStringLiteral("17"));
  EXPECT_EQ(w_.stats.Stat("compsmass0"), QStringLiteral("5"));
  EXPECT_EQ(w_.stats.Stat("compsmass"), QStringLiteral("0"));

  mass = {QStringLiteral("1,25")};
  ApplyTypeAreaMass(Edits(), w_, 13, mass, AreaOrMass::Mass);
  EXPECT_EQ(w_.cells.value({"R3", 8}), QStringLiteral("1,25"));
  EXPECT_EQ(w_.stats.Stat("compsmass"), QStringLiteral("4"));
  EXPECT_EQ(w_.stats.Stat("compsmass0"), QStringLiteral("2"));
  EXPECT_DOUBLE_EQ(Bot(0).Mass, 1.25);
  EXPECT_TRUE(w_.saveEnabled);

  // Red boxes: "0" still writes zero; a negative value or no number writes nothing.
  link_->writes.clear();
  for (const char* text : {"-1", "abc"}) {
    EditorBox red{QString::fromUtf8(text), true};
    ApplyTypeAreaMass(Edits(), w_, 13, red, AreaOrMass::Mass);
    EXPECT_EQ(red.text, QString::fromUtf8(text));
  }
  EXPECT_TRUE(link_->writes.isEmpty());
  EditorBox zero{QStringLiteral("0"), true};
  ApplyTypeAreaMass(Edits(), w_, 13, zero, AreaOrMass::Mass);
  EXPECT_EQ(zero.text, QStringLiteral("0,000"));
  EXPECT_EQ(link_->writes.size(), 1);
  EXPECT_EQ(w_.stats.Stat("compsmass"), QStringLiteral("0"));

  // Sources that do not take it.
  Use(Source::Altium);
  ApplyTypeAreaMass(Edits(), w_, 13, area, AreaOrMass::Area);
  ApplyTypeAreaMass(Edits(), w_, 13, mass, AreaOrMass::Mass);
  EXPECT_EQ(ShownMessages(), QStringList({QStringLiteral("Площадь не изменена"),
                                          QStringLiteral("Масса не изменена")}));
}

// A node of the model window's tree.
class TreeNode : public ModelTreeNode {
 public:
  explicit TreeNode(TreeNode* parent = nullptr) : parent_(parent) {
    if (parent) parent->children_.push_back(this);
  }
  ModelTreeNode* Parent() const override { return parent_; }
  QList<ModelTreeNode*> Children() const override { return children_; }
  bool Bold() const override { return bold; }
  void SetBold(bool b) override { bold = b; }
  void SetForeColor(int c) override { color = c; }
  bool bold = false;
  int color = -1;

 private:
  TreeNode* parent_;
  QList<ModelTreeNode*> children_;
};

class ModelWindow : public ModelLibraryWindowSink {
 public:
  ModelTreeNode* SelectedNode() override { return selected; }
  void ShowPreviews(const QString& name) override { previews.push_back(name); }
  void ClearFirstPreview() override { previews.push_back(QStringLiteral("cleared")); }
  void SetFoundModelLabel(const QString& text) override { label = text; }
  ModelTreeNode* selected = nullptr;
  QStringList previews;
  QString label;
};

TEST_F(EditorTest, ModelNameOfAComponentNodeOrAType) {
  Use(Source::Altium);
  TreeNode type, r1(&type), r2(&type);
  r2.bold = true;
  ModelWindow models;
  models.selected = &r1;
  w_.ComponentNode(QStringLiteral("R1"), true, 0);
  Board().CompsTop[1]->ModelName = QStringLiteral("old");
  UpdateComponentModelName(Edits(), w_, &models, QStringLiteral("R0805.step"), 0);
  EXPECT_EQ(Top(0).ModelName, QStringLiteral("R0805.step"));
  EXPECT_EQ(Top(1).ModelName, QStringLiteral("old"));
  EXPECT_TRUE(w_.bold);
  EXPECT_TRUE(w_.saveEnabled);
  EXPECT_TRUE(ReadBytes(path_).contains("R1|HEIGHT=39.3701mil|COMPONENTMODELNAME=R0805.step"));
  EXPECT_EQ(models.previews, QStringList({"R0805.step"}));
  EXPECT_TRUE(r1.bold && type.bold);
  EXPECT_EQ(type.color, 0);
  EXPECT_EQ(models.label, QStringLiteral("R0805.step"));
  EXPECT_EQ(w_.foundLabel, QStringLiteral("R0805.step"));
  EXPECT_EQ(w_.nodeClicks, 1);

  // An empty name: normal weight, "(Не задано)", the field written empty; the parent stays bold
  // for its other child and turns grey.
  UpdateComponentModelName(Edits(), w_, &models, QString(), 0);
  EXPECT_FALSE(w_.bold);
  EXPECT_EQ(Top(0).ModelName, QString());
  EXPECT_TRUE(ReadBytes(path_).contains("R1|HEIGHT=39.3701mil|COMPONENTMODELNAME=\r\n"));
  EXPECT_FALSE(r1.bold);
  EXPECT_TRUE(type.bold);
  EXPECT_EQ(type.color, static_cast<int>(0x80000011u));
  EXPECT_EQ(models.label, QStringLiteral("(Не задано)"));
  EXPECT_EQ(w_.foundLabel, QStringLiteral("(Не задано)"));

  // A type node on Expedition; the model window's type node takes its children along.
  Use(Source::Expedition);
  w_.TypeNode();
  models.selected = &type;
  UpdateComponentModelName(Edits(), w_, &models, QStringLiteral("R.step"), 0);
  EXPECT_EQ(link_->writes, QList<Write>({{"CompAttrSet", "ComponentModelName", "R.step", kR0805}}));
  for (const clsComponentPCB* c : {&Top(0), &Top(1), &Bot(0)})
    EXPECT_EQ(c->ModelName, QStringLiteral("R.step"));
  EXPECT_EQ(Bot(1).ModelName, QString());
  EXPECT_TRUE(r1.bold && r2.bold && type.bold);
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(EditorTest, ModelNameFailuresAndTheSearchCriterion) {
  UpdateComponentModelName(Edits(), w_, nullptr, QStringLiteral("X"), 0);
  EXPECT_EQ(ShownMessages(), QStringList({QStringLiteral("Компонент не выбран")}));
  Doubles().messages->shown.clear();

  w_.TypeNode();
  Use(Source::Idf);
  UpdateComponentModelName(Edits(), w_, nullptr, QStringLiteral("X"), 0);
  Use(Source::Cam);
  UpdateComponentModelName(Edits(), w_, nullptr, QStringLiteral("X"), 0);
  EXPECT_EQ(
      ShownMessages(),
      QStringList({QStringLiteral("Не изменено 3D-имя ни одного из компонентов типа R0805")}));
  EXPECT_FALSE(w_.saveEnabled);

  // Criterion off: only the node click; on without a selection: the first preview cleared.
  Use(Source::Pcad);
  ModelWindow models;
  Settings().ModelFindBy[0] = false;
  UpdateComponentModelName(Edits(), w_, &models, QStringLiteral("X"), 0);
  EXPECT_EQ(w_.nodeClicks, 1);
  EXPECT_TRUE(models.previews.isEmpty());
  Settings().ModelFindBy[0] = true;
  UpdateComponentModelName(Edits(), w_, &models, QStringLiteral("X"), 0);
  EXPECT_EQ(w_.nodeClicks, 1);
  EXPECT_EQ(models.previews, QStringList({"cleared"}));
}

TEST_F(EditorTest, AModelNameThatWouldRewriteTheAltiumFileChangesNothing) {
  // A file name may hold a bar: as a model name it would add an item to the record.
  Use(Source::Altium);
  w_.ComponentNode(QStringLiteral("R1"), true, 0);
  const QString before = Top(0).ModelName;
  const QByteArray file = ReadBytes(path_);
  const QString name = QStringLiteral("R0805|HEIGHT=0mil");
  UpdateComponentModelName(Edits(), w_, nullptr, name, 0);
  EXPECT_EQ(ReadBytes(path_), file);
  EXPECT_EQ(Top(0).ModelName, before);
  EXPECT_FALSE(w_.saveEnabled);
  EXPECT_EQ(
      ShownMessages(),
      QStringList({ADValueRefusedMessage(path_, name),
                   QStringLiteral("Не изменено 3D-имя ни одного из компонентов типа R0805")}));
}

// Two components named C1, of two types, each with its own record: a type's height and one
// component's model name go to the records of those components only.
TEST_F(EditorTest, AltiumWritesGoToEachComponentsOwnRecordNotToANamesakes) {
  const QString text =
      kHeader + QStringLiteral(
                    "\r\n|RECORD=Component|ID=5|SOURCEDESIGNATOR=C1|HEIGHT=1mil\r\n"
                    "|RECORD=Component|ID=6|SOURCEDESIGNATOR=C1|HEIGHT=1mil\r\n");
  WriteBytes(path_, text.toUtf8());
  Board().CompsTop = {Comp(QStringLiteral("C1"), QStringLiteral("C0603")),
                      Comp(QStringLiteral("C1"), QStringLiteral("C0805"))};
  Board().CompsTop[0]->CompID = QStringLiteral("5");
  Board().CompsTop[1]->CompID = QStringLiteral("6");
  Board().CompsBot.clear();
  Use(Source::Altium);
  w_.TypeNode(QStringLiteral("  1,000   C0603"));
  EditorBox h{QStringLiteral("2,54")}, t{QString()};
  ApplyComponentHeight(Edits(), w_, h, t, false);
  w_.ComponentNode(QStringLiteral("C1"), true, 1);
  UpdateComponentModelName(Edits(), w_, nullptr, QStringLiteral("C0805.step"), 0);
  QString expected = text;
  expected.replace(QStringLiteral("ID=5|SOURCEDESIGNATOR=C1|HEIGHT=1mil"),
                   QStringLiteral("ID=5|SOURCEDESIGNATOR=C1|HEIGHT=100mil|"
                                  "COMPONENTHEIGHTTOTAL=100mil"));
  expected.replace(QStringLiteral("ID=6|SOURCEDESIGNATOR=C1|HEIGHT=1mil"),
                   QStringLiteral("ID=6|SOURCEDESIGNATOR=C1|HEIGHT=1mil|"
                                  "COMPONENTMODELNAME=C0805.step"));
  EXPECT_EQ(QString::fromUtf8(ReadBytes(path_)), expected);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('\n').toStdString();
  EXPECT_DOUBLE_EQ(Top(1).Height(), 1);
  EXPECT_EQ(Top(0).ModelName, QString());
}

// The editors change the board, tables and design they are given and nothing of the program's: a
// board edited beside the program's leaves its board, load state and thickness table alone.
TEST(AttributeEditing, EditsOnlyTheBoardTablesAndDesignItIsGiven) {
  BoardModel board;
  board.CompsTop = {Comp("R1", "R0805"), Comp("R2", "R0805"), Comp("C1", "C0603")};
  LoadState load;
  load.SetSourceKind("3");  // P-CAD
  SettingsMirror settings;
  settings.AttributeNameHeightTotal = QStringLiteral("OwnTotal");
  ThicknessTable thickness;
  RecordingLiveLink live;
  const AttributeEditing edits{board, load, settings, thickness, live};
  RecordingEditorWindow w;
  w.TypeNode();
  EditorBox h{QStringLiteral("1.5")}, t{QStringLiteral("4.200")};
  ApplyComponentHeight(edits, w, h, t, false);
  const QStringList r0805{"R1", "R2"};
  EXPECT_EQ(live.writes,
            (QList<Write>{{"SetAttributeForComponents", "ComponentHeight", "1.500", r0805},
                          {"SetAttributeForComponents", "OwnTotal", "4.200", r0805}}));
  EXPECT_DOUBLE_EQ(board.CompsTop[1]->Height(), 1.5);
  EXPECT_DOUBLE_EQ(board.CompsTop[2]->Height(), 1);
  EXPECT_EQ(board.CheckedElemCount[15], 3);

  load.SetSourceKind("1");  // no live design: the table alone takes the thickness
  EditorBox plate{QStringLiteral("1.6")};
  ApplyPlateThickness(edits, plate);
  EXPECT_EQ(thickness[1][0], QStringLiteral("1.600"));
  EXPECT_FALSE(thickness[4][0].isEmpty());

  EXPECT_TRUE(Board().CompsTop.empty());
  EXPECT_FALSE(Load().SourcePCAD);
  EXPECT_TRUE(Elements().ElemThickness[1][0].isEmpty());
  // No pump was given: no busy cursor, no window events.
  EXPECT_EQ(Doubles().events->pumped, 0);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('\n').toStdString();
}

TEST(CompsOfType, ListsTopThenBottomByExactType) {
  BoardModel b;
  b.CompsTop = {Comp("R2", "R"), nullptr, Comp("R1", "R"), Comp("C1", "C")};
  b.CompsBot = {Comp("R3", "R"), Comp("R4", "r")};
  EXPECT_EQ(CompsOfType(b, "R"), QStringList({"R2", "R1", "R3"}));
  EXPECT_EQ(CompsOfType(b, "X"), QStringList({QString()}));
  EXPECT_EQ(NodeComponentType(" 1,500/2,000   SOIC 8 "), QStringLiteral("SOIC 8"));
  EXPECT_EQ(NodeComponentType("R1"), std::nullopt);
}

}  // namespace

namespace {

// The demo board as a user loads it: a type's new height changes exactly its two fields in the
// file, and the next load shows the new height.
TEST_F(EditorTest, DemoBoardTakesANewHeightOfATypeAndTheNextLoadShowsIt) {
  const QByteArray original = ReadBytes(QStringLiteral(VELMORA_EXAMPLES "/demo_board.PcbDoc"));
  ASSERT_FALSE(original.isEmpty());
  const QString demo = LoadDemoBoard(original);
  ASSERT_EQ(CompsOfType(Board(), QStringLiteral("R0805")), QStringList({QStringLiteral("R1")}));

  w_.TypeNode(QStringLiteral("  0,508   R0805"));
  EditorBox h{QStringLiteral("1,5")}, t{QStringLiteral("2,000")};
  ApplyComponentHeight(Edits(), w_, h, t, false);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('\n').toStdString();
  QByteArray expected = original;
  expected.replace(
      "SOURCEDESIGNATOR=R1|SOURCELIBREFERENCE=RES|NAMEON=TRUE|COMMENTON=TRUE|"
      "HEIGHT=20mil|COMPONENTHEIGHTTOTAL=20mil",
      "SOURCEDESIGNATOR=R1|SOURCELIBREFERENCE=RES|NAMEON=TRUE|COMMENTON=TRUE|"
      "HEIGHT=59.0551mil|COMPONENTHEIGHTTOTAL=78.7402mil");
  ASSERT_NE(expected, original);
  EXPECT_EQ(ReadBytes(demo), expected);

  ClearBoardModel();
  Load().AdFilePaths[0] = demo;
  ReadADData(0, nullptr);
  int seen = 0;
  for (const ComponentPtr& c : Board().CompsTop) {
    if (!c || c->RefDes != QStringLiteral("R1")) continue;
    ++seen;
    // The file holds mil to 4 decimals, within 2e-6 mm.
    EXPECT_NEAR(c->Height(), 1.5, 2e-6);
    EXPECT_NEAR(c->HeightTotal, 2.0, 2e-6);
  }
  EXPECT_EQ(seen, 1);
}

// SOIC-8 (U1) on the demo board is 69 mil high in both fields, which the boxes show as 1,753: a
// field the user left as shown keeps its bytes, and the one changed is written from the text typed.
TEST_F(EditorTest, DemoBoardKeepsTheBytesOfTheHeightTheUserDidNotChange) {
  const QByteArray original = ReadBytes(QStringLiteral(VELMORA_EXAMPLES "/demo_board.PcbDoc"));
  const QByteArray fields = "HEIGHT=69mil|COMPONENTHEIGHTTOTAL=69mil";
  ASSERT_TRUE(original.contains(fields));
  const struct {
    const char *h, *t;
    bool inTotal;
    QByteArray written;
    double height, total;  // mm, as the board holds them afterwards
  } cases[] = {
      {"1,753", "2,5", true, "HEIGHT=69mil|COMPONENTHEIGHTTOTAL=98.4252mil", 1.7526, 2.5},
      {"1,5", "1,753", false, "HEIGHT=59.0551mil|COMPONENTHEIGHTTOTAL=69mil", 1.5, 1.7526},
      {"1,753", "1,753", false, fields, 1.7526, 1.7526},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.h) + " / " + c.t);
    const QString demo = LoadDemoBoard(original);
    ASSERT_EQ(CompsOfType(Board(), QStringLiteral("SOIC-8")), QStringList({QStringLiteral("U1")}));
    w_ = RecordingEditorWindow();
    w_.TypeNode(QStringLiteral(" 1,753   SOIC-8"));
    EditorBox h{QString::fromUtf8(c.h)}, t{QString::fromUtf8(c.t)};
    ApplyComponentHeight(Edits(), w_, h, t, c.inTotal);
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('\n').toStdString();
    QByteArray expected = original;
    expected.replace(fields, c.written);
    EXPECT_EQ(ReadBytes(demo), expected);
    for (const ComponentPtr& u : Board().CompsTop)
      if (u && u->RefDes == QStringLiteral("U1")) {
        EXPECT_NEAR(u->Height(), c.height, 1e-4);
        EXPECT_NEAR(u->HeightTotal, c.total, 1e-4);
      }
  }
}

// The component the panel shows (the first of the type) refused the value while the others took
// it: the boxes show what it holds afterwards, as the list and the node do, not the value refused.
TEST_F(EditorTest, ThePanelShowsWhatItsComponentHoldsAfterAWriteThatMissedIt) {
  for (Source s : {Source::Expedition, Source::Pcad}) {
    SetUp();
    Use(s);
    w_ = RecordingEditorWindow();
    w_.TypeNode();
    link_->refused = {QStringLiteral("R1")};
    Board().CompsTop[0]->Offset = 0.25;
    EditorBox h{QStringLiteral("1,5")}, t{QStringLiteral("4,2")};
    ApplyComponentHeight(Edits(), w_, h, t, false);
    EXPECT_EQ(h.text, QStringLiteral("1,000"));
    EXPECT_EQ(t.text, QStringLiteral("1,000"));
    EXPECT_DOUBLE_EQ(Top(1).Height(), 1.5);
    EditorBox area{QStringLiteral("3")}, mass{QStringLiteral("4")};
    ApplyTypeAreaMass(Edits(), w_, 13, area, AreaOrMass::Area);
    ApplyTypeAreaMass(Edits(), w_, 13, mass, AreaOrMass::Mass);
    EXPECT_EQ(area.text, QStringLiteral("2,00"));  // its own area while it has none
    EXPECT_EQ(mass.text, QStringLiteral("0,00"));
    EXPECT_DOUBLE_EQ(Top(1).Mass, 4);
    EditorBox offset{QStringLiteral("0,5")};
    ApplyComponentOffset(Edits(), w_, offset);
    EXPECT_EQ(offset.text, QStringLiteral("0,250"));
    EXPECT_DOUBLE_EQ(Top(1).Offset, 0.5);
    // Nothing taken at all: the box shows the value held too.
    link_->refused = kR0805;
    EditorBox none{QStringLiteral("7")};
    ApplyTypeAreaMass(Edits(), w_, 13, none, AreaOrMass::Mass);
    EXPECT_EQ(none.text, QStringLiteral("0,00"));
    // The panel's component is the window's when it names one.
    struct PanelOfR2 : RecordingEditorWindow {
      const clsComponentPCB* PanelComponent(const BoardModel& b) const override {
        return b.CompsTop[1].get();
      }
    } second;
    second.TypeNode();
    link_->refused = {QStringLiteral("R2")};
    EditorBox m2{QStringLiteral("9")};
    ApplyTypeAreaMass(Edits(), second, 13, m2, AreaOrMass::Mass);
    EXPECT_EQ(m2.text, QStringLiteral("4,00"));
  }
}

// A height the boxes show as 0,000 is no height: red, and written nowhere (it would go into the
// Altium file as HEIGHT=0mil).
TEST_F(EditorTest, AHeightThatShowsAsZeroIsRedAndNotWritten) {
  for (const char* typed : {"0,0004", "1e-9", "0.0001"}) {
    SCOPED_TRACE(typed);
    for (const char* box : {"txtHeight", "txtHeightTotal"})
      EXPECT_FALSE(CheckNumberText(QString::fromLatin1(typed), QString::fromLatin1(box)).valid);
    for (Source s : {Source::Altium, Source::Expedition, Source::Pcad}) {
      SetUp();
      Use(s);
      w_ = RecordingEditorWindow();
      w_.TypeNode();
      EditorBox h{QString::fromLatin1(typed)}, t;
      ApplyComponentHeight(Edits(), w_, h, t, false);
      EditorBox h2{QStringLiteral("2")}, t2{QString::fromLatin1(typed)};
      ApplyComponentHeight(Edits(), w_, h2, t2, true);
      EXPECT_TRUE(link_->writes.isEmpty());
      EXPECT_EQ(ReadBytes(path_), AltiumText().toUtf8());
      EXPECT_DOUBLE_EQ(Top(0).Height(), 1);
    }
  }
  // Half a thousandth shows as 0,001 and is a height.
  EXPECT_TRUE(CheckNumberText(QStringLiteral("0,0005"), QStringLiteral("txtHeight")).valid);
  EXPECT_TRUE(CheckNumberText(QStringLiteral("0,0004"), QStringLiteral("txtArea")).valid);
}

// --- Writes into the live Expedition design with each request given nothing, or refused ------

const char* kR0805Design = R"EP(design
board-outline width=0.1 points="100 100 0; 200 100 0; 200 200 0; 100 200 0; 100 100 0"
component refdes=R1 part=P cell=R0805 id=1 side=1 x=120 y=120 rotation=0
  placement height=1 under=0 rect="119 119 121 121"
component refdes=R2 part=P cell=R0805 id=2 side=1 x=140 y=120 rotation=0
  placement height=1 under=0 rect="139 119 141 121"
component refdes=R3 part=P cell=R0805 id=3 side=512 x=160 y=150 rotation=0
  placement height=1 under=0 rect="159 149 161 151"
)EP";

// The value of a component's property in the design, "" when it has none.
QString DesignProperty(EpFixture& f, const QString& refDes, const QString& name) {
  for (const EpItemPtr& p : f.ep.ComponentItem(0, refDes)->Children("property"))
    if (p->Value("name") == name) return p->Value("value");
  return QString();
}

QString Num(double v) { return QString::number(v, 'g', 9); }

// One attribute edit of the type R0805, its value as the board holds it and as the design does.
struct LiveEdit {
  const char* what;
  std::function<void(const AttributeEditing&, RecordingEditorWindow&)> apply;
  std::function<QString(const clsComponentPCB&)> board;
  std::function<QString(EpFixture&, const QString&)> design;
};

QList<LiveEdit> LiveEdits() {
  const auto number = [](const QString& text) {
    return text.isEmpty() ? QStringLiteral("0") : Num(StrToDouble(text));
  };
  return {
      {"height",
       [](const AttributeEditing& e, RecordingEditorWindow& w) {
         EditorBox h{QStringLiteral("1,5")}, t{QStringLiteral("4,2")};
         ApplyComponentHeight(e, w, h, t, false);
       },
       [](const clsComponentPCB& c) { return Num(c.Height()) + u'/' + Num(c.HeightTotal); },
       [](EpFixture& f, const QString& rd) {
         const EpItemPtr p = f.ep.ComponentItem(0, rd)->Children("placement")[0];
         return Num(p->Number("height")) + u'/' + Num(p->Number("height") + p->Number("under"));
       }},
      {"colour",
       [](const AttributeEditing& e, RecordingEditorWindow& w) {
         ApplyComponentColor(e, w, QStringLiteral("255"));
       },
       [](const clsComponentPCB& c) { return c.Color; },
       [](EpFixture& f, const QString& rd) {
         return DesignProperty(f, rd, QStringLiteral("ComponentColor"));
       }},
      {"offset",
       [](const AttributeEditing& e, RecordingEditorWindow& w) {
         EditorBox box{QStringLiteral("0,5")};
         ApplyComponentOffset(e, w, box);
       },
       [](const clsComponentPCB& c) { return Num(c.Offset); },
       [number](EpFixture& f, const QString& rd) {
         QString v = DesignProperty(f, rd, QStringLiteral("ComponentOffset"));
         return number(v.remove(QStringLiteral(" (mm)")));
       }},
      {"mass",
       [](const AttributeEditing& e, RecordingEditorWindow& w) {
         EditorBox box{QStringLiteral("3")};
         ApplyTypeAreaMass(e, w, 13, box, AreaOrMass::Mass);
       },
       [](const clsComponentPCB& c) { return Num(c.Mass); },
       [number](EpFixture& f, const QString& rd) {
         return number(DesignProperty(f, rd, QStringLiteral("ComponentMass")));
       }},
  };
}

// Each request of an attribute write into the live Expedition design given nothing, and refused,
// in turn (its first call, each call and every call): no run leaves a component's value in the
// board apart from the design's in silence. A value the design took is taken by the board whenever
// the write's own requests went through, also when its check gave nothing (the message then says
// it could not be checked); a value the design did not take is kept unless that message names the
// component.
TEST(ExpeditionAttributeWrites, NoRunLeavesTheBoardApartFromTheDesignInSilence) {
  const QStringList type{QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3")};
  int runs = 0;
  for (const LiveEdit& edit : LiveEdits()) {
    SCOPED_TRACE(edit.what);
    // One run: the design read, the edit made with the plan given; the requests the edit made.
    const auto run = [&](EpFixture& f, const std::function<bool(const QString&)>& plan) {
      App().DecimalSign = QStringLiteral(",");
      f.Open(QString::fromUtf8(kR0805Design));
      f.Read();
      Load().SetSourceKind(QStringLiteral("2"));
      RecordingEditorWindow w;
      w.TypeNode();
      const qsizetype from = f.ep.State().journal.size();
      f.ep.State().planned = plan;
      edit.apply({f.board, Load(), Settings(), Elements().ElemThickness, f.link, nullptr}, w);
      f.ep.State().planned = nullptr;
      return f.ep.State().journal.mid(from);
    };
    QStringList requests;
    QHash<QString, int> calls;
    QHash<QString, QString> taken;  // each component's value after the write with nothing failing
    {
      EpFixture f;
      for (const QString& line : run(f, nullptr)) {
        const QString request = line.left(line.indexOf(u'('));
        if (calls[request]++ == 0) requests << request;
      }
      for (const QString& rd : type) {
        const ComponentPtr c = f.Comp(rd);
        ASSERT_TRUE(c);
        taken[rd] = edit.board(*c);
        EXPECT_EQ(taken[rd], edit.design(f, rd)) << qPrintable(rd);
      }
      EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
    }
    for (const QString& request : requests) {
      for (const bool refuse : {false, true}) {
        for (int nth = 0; nth <= calls[request]; ++nth) {  // 0: every call
          SCOPED_TRACE(QStringLiteral("%1 %2 at call %3")
                           .arg(request, refuse ? "refused" : "giving nothing")
                           .arg(nth)
                           .toStdString());
          EpFixture f;
          int seen = 0;
          run(f, [&](const QString& r) {
            if (r != request || (++seen != nth && nth != 0)) return false;
            if (refuse) throw AutomationError("refused");
            return true;
          });
          ++runs;
          const QString shown = ShownMessages().join('|');
          for (const QString& rd : type) {
            const ComponentPtr c = f.Comp(rd);
            const QString inBoard = edit.board(*c), inDesign = edit.design(f, rd);
            if (inBoard == inDesign) continue;
            // Apart after a refused request: said. Apart while every request answered: never a
            // value the design took; the component is named, and a value the board took that the
            // design may not have is named as not checked.
            const QString why =
                rd + " board " + inBoard + " design " + inDesign + " shown " + shown;
            EXPECT_FALSE(shown.isEmpty()) << qPrintable(why);
            if (refuse) continue;
            EXPECT_NE(inDesign, taken[rd]) << qPrintable(why);
            // Named, or every component of the type is: the editor's message that the value was
            // not written at all.
            const QStringList messages = ShownMessages();
            const bool noneWritten =
                std::any_of(messages.begin(), messages.end(), [](const QString& m) {
                  return m.contains(QStringLiteral("не изменен")) &&
                         !m.contains(QStringLiteral("у компонентов"));
                });
            EXPECT_TRUE(shown.contains(rd) || noneWritten) << qPrintable(why);
            // An offset the design did not take lasts in the board for the session, as its
            // message says.
            if (inBoard == taken[rd]) {
              EXPECT_TRUE(shown.contains(QStringLiteral("не удалось проверить")) ||
                          shown.contains(QStringLiteral("в течение текущей сессии")))
                  << qPrintable(why);
            }
          }
        }
      }
    }
  }
  std::cout << runs << " runs\n";
}

}  // namespace
