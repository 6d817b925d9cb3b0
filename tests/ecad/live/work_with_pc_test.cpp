// WorkWithPC on the stand-in P-CAD PCB: the library, the check of the open design with its
// density and thickness attributes, saving, status texts and units, component attributes,
// design attributes and the move write-back. Every operation leaves no conversation open but
// the one the check with a file name hands on.

#include "ecad/live/work_with_pc.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <functional>

#include "common/test_support.h"
#include "model/board_model.h"
#include "model/component_pcb.h"
#include "platform/cad_standin/pcad_standin.h"
#include "shell/app_state.h"
#include "shell/ecad_windows.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "shell/sinks.h"

namespace {

QString& Mm(int element) { return Elements().ElemThickness[1][static_cast<size_t>(element)]; }

// A component as P-CAD keeps it: its designator is an attribute too.
PcadComponent Comp(const QString& refDes, qint32 x, qint32 y) {
  PcadComponent c;
  c.refDes = refDes;
  c.refX = x;
  c.refY = y;
  c.x1 = x - 100000;
  c.y1 = y - 100000;
  c.x2 = x + 100000;
  c.y2 = y + 100000;
  c.attributes = {{"RefDes", refDes}};
  c.pads = {{1, x, y, 0, 0, 1}};
  return c;
}

class WorkWithPCTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    FillingArrays();
    path = dir.filePath("board.pcb");
    PcadDesign d;
    d.path = path;
    d.components = {Comp("R1", 1000000, 2000000), Comp("C2", 3000000, 2000000)};
    d.components[1].flip = 1;
    ASSERT_TRUE(WritePcadDesignFile(d, path));
    pcad = StandinPcad::Start(2006, path, dir.path());
    EcadWin().PcadWindowHandle = pcad->Window();
    EcadWin().DbxVersion = pcad->Version();
  }
  void TearDown() override {
    StandinPcad::StopAll();
    ResetState();
  }
  static void ResetState() {
    Load().reset();
    Board().reset();
    EcadWin().reset();
    App().reset();
    Settings().reset();
    Elements().reset();
  }
  // Loads the library and clears the journal of the load's calls.
  void Connect() {
    ASSERT_TRUE(link.InstalDBXDLL());
    pcad->journal.clear();
  }
  void ExpectNoConversation() {
    EXPECT_FALSE(pcad->ConversationOpen()) << "conversation left open";
  }
  static QString Shown(const QString& text) { return MessageText(text); }

  QTemporaryDir dir;
  QString path;
  std::shared_ptr<StandinPcad> pcad;
  WorkWithPC link;
};

TEST_F(WorkWithPCTest, TheLibraryLoadsFromTheDbxFolderOfThePickedWindowsProgram) {
  EXPECT_TRUE(link.InstalDBXDLL());
  StandinLibraryLoader& loader = *Doubles().libraries;
  EXPECT_EQ(loader.loads.last(), pcad->LibraryPath());
  const qint32 first = link.DbxLibHandle;
  EXPECT_EQ(link.Dbx(), pcad.get());

  // Picking another window releases the library loaded before.
  auto other = StandinPcad::Start(2001, path, dir.path());
  EcadWin().PcadWindowHandle = other->Window();
  EcadWin().DbxVersion = other->Version();
  EXPECT_TRUE(link.InstalDBXDLL());
  EXPECT_EQ(loader.frees, QList<qint32>{first});
  EXPECT_EQ(link.Dbx(), other.get());
  link.ReleaseDbx();
  EXPECT_EQ(link.DbxLibHandle, 0);
  EXPECT_TRUE(loader.LoadedHandles().isEmpty());

  // The failures, each with its own message.
  EcadWin().PcadWindowHandle = 0;
  EXPECT_FALSE(link.InstalDBXDLL());
  EcadWin().PcadWindowHandle = pcad->Window();
  QFile::remove(pcad->LibraryPath());
  EXPECT_FALSE(link.InstalDBXDLL());
  EcadWin().PcadWindowHandle = other->Window();
  loader.failNextLoad = 11;
  EXPECT_FALSE(link.InstalDBXDLL());
  EXPECT_EQ(link.DbxLibHandle, 0);
  EXPECT_EQ(ShownMessages(), QStringList({Shown("P-CAD PCB недоступен"),
                                          Shown("Недоступен файл " + pcad->LibraryPath()),
                                          Shown("InstalDBXDLL: gnlb = 11")}));
  // Without a library no conversation can be opened, and nothing is said about it.
  EXPECT_EQ(link.PCADStatus(), DbxCode::ConnectionError);
  EXPECT_EQ(ShownMessages().size(), 3);
}

TEST_F(WorkWithPCTest, TheCheckNamesTheDesignFileAndAddsTheMissingDesignAttributes) {
  Connect();
  Load().PlateDensity = "1,85";
  Mm(0) = "1,6";
  EXPECT_TRUE(link.PcadIsOpen(QString()));
  EXPECT_EQ(Load().EcadFilePath, path);
  EXPECT_EQ(Load().EcadFileName, "board.pcb");
  EXPECT_EQ(link.PcadFileName, "board.pcb");
  ExpectNoConversation();
  EXPECT_TRUE(ShownMessages().isEmpty());
  ASSERT_EQ(pcad->Design().attributes.size(), 16);
  EXPECT_EQ(pcad->DesignAttribute("PlateDensity"), "1,85");
  EXPECT_EQ(pcad->DesignAttribute("PlateThickness"), "1,6");
  EXPECT_EQ(pcad->DesignAttribute(Elements().ElemThicknessKey[14]), "");
  // The second check finds them all and adds nothing.
  pcad->journal.clear();
  EXPECT_TRUE(link.PcadIsOpen(QString()));
  EXPECT_FALSE(pcad->CallNames().contains("TAddDesignAttribute"));
}

TEST_F(WorkWithPCTest, DensityAlwaysComesFromTheDesignThicknessOnlyIntoAnEmptyBox) {
  pcad->EditDesign().attributes = {{"platedensity", "2,3 г/см3"},
                                   {"PLATETHICKNESS", "2.0"},
                                   {"TopCPadThickness", "0.035 mm"},
                                   {"BotCPadThickness", ""}};
  Connect();
  Load().PlateDensity = "1,85";
  Mm(0) = "1,6";
  Mm(2) = "";
  EXPECT_TRUE(link.PcadIsOpen(QString()));
  EXPECT_EQ(Load().PlateDensity, "2,3");
  EXPECT_EQ(Mm(0), "1,6");
  EXPECT_EQ(Mm(1), "0,035");
  EXPECT_EQ(Mm(2), "");
  EXPECT_EQ(pcad->Design().attributes.size(), 16);
}

TEST_F(WorkWithPCTest, TheCheckWithANameKeepsTheConversationOnlyForTheLoadedFile) {
  Connect();
  EXPECT_TRUE(link.PcadIsOpen("BOARD.PCB"));
  EXPECT_TRUE(pcad->ConversationOpen());
  ASSERT_EQ(pcad->TCloseDesign(link.Conversation, 0), 0);

  EXPECT_FALSE(link.PcadIsOpen("other.pcb"));
  ExpectNoConversation();
  EXPECT_EQ(ShownMessages(), QStringList{Shown("Должен быть активным файл other.pcb")});
}

TEST_F(WorkWithPCTest, NeverSavedAndLongPathDesignsAreRefused) {
  Connect();
  struct Case {
    QString designPath, message;
  };
  const QString longPath = dir.path() + "/" + QString(110, QLatin1Char('p')) + ".pcb";
  QFile(path).copy(longPath);
  const Case cases[] = {
      {"Untitled2.pcb", "Файл PCB недоступен"},
      {"", "Файл PCB недоступен"},
      {longPath,
       "Полный путь к файлу *.pcb должен содержать не более 99 символов,\r\nвключая имя файла с "
       "расширением."},
  };
  for (const Case& c : cases) {
    Doubles().messages->shown.clear();
    PcadDesign d;
    d.path = c.designPath;
    pcad->SwapDesign(d);
    EXPECT_FALSE(link.PcadIsOpen(QString())) << c.designPath.toStdString();
    EXPECT_EQ(ShownMessages(), QStringList{Shown(c.message)});
    EXPECT_EQ(Load().EcadFileName, "");
    ExpectNoConversation();
  }
}

TEST_F(WorkWithPCTest, SavingCountsWritesTheFileAndTellsTheUser) {
  Connect();
  link.DesignModified = true;
  pcad->EditDesign().modified = true;
  EXPECT_TRUE(link.IsPcadDesignModified());
  EXPECT_TRUE(link.PcFileIsSaved());
  EXPECT_FALSE(link.DesignModified);
  EXPECT_FALSE(link.IsPcadDesignModified());
  EXPECT_EQ(pcad->Design().saveCount, 1);
  EXPECT_EQ(ReadPcadDesignFile(path)->saveCount, 1);
  ASSERT_EQ(Doubles().messages->shown.size(), 1);
  EXPECT_EQ(Doubles().messages->shown[0].text, "Файл сохранен!" + QString(16, ' '));
  EXPECT_EQ(Doubles().messages->shown[0].title, "Velmora");
  ExpectNoConversation();

  // Refused by P-CAD, or failing at the close: not saved, and the user is told why.
  link.DesignModified = true;
  PcadDesign untitled;
  untitled.path = "Untitled1.pcb";
  pcad->SwapDesign(untitled);
  EXPECT_FALSE(link.PcFileIsSaved());
  ExpectNoConversation();
  pcad->SwapDesign(*ReadPcadDesignFile(path));
  pcad->FailNext("TCloseDesign", DbxCode::ConnectionError + 1);
  EXPECT_FALSE(link.PcFileIsSaved());
  EXPECT_TRUE(link.DesignModified);
  const QStringList shown = ShownMessages();
  ASSERT_EQ(shown.size(), 3);
  EXPECT_EQ(shown[1], Shown("Файл не сохранен!\r\nFileIsSaved:Unable to open file"));
  EXPECT_EQ(shown[2], Shown("Файл не сохранен!\r\nFileIsSaved:Disconnect Error"));
}

TEST(DbxStatusTexts, KnownCodesHaveTheirTextsAnyOtherItsNumber) {
  const std::pair<qint64, const char*> cases[] = {{0, "Status: OK"},
                                                  {32001, "Connection Error"},
                                                  {32106, "Server Busy"},
                                                  {32215, "Component Not Found"},
                                                  {32279, "Invalid Pin Number"},
                                                  {32169, "Status 32169"},
                                                  {-3, "Status -3"},
                                                  {70000, "Status 70000"},
                                                  {4294967296LL, "Status 4294967296"}};
  for (const auto& [code, text] : cases) EXPECT_EQ(DbxStatusText(code), text) << code;
}

TEST(DbxUnits, LengthsConvertInHundredThousandthsOfAMillimetre) {
  EXPECT_EQ(MmToDbx(2.5), 250000);
  EXPECT_EQ(MmToDbx(-0.1), -10000);
  EXPECT_EQ(MmToDbx(0), 0);
  EXPECT_EQ(MmToDbx(123.456), 12345600);
  EXPECT_DOUBLE_EQ(DbxToMm(250000), 2.5);
  EXPECT_DOUBLE_EQ(DbxToMm(-10000), -0.1);
  EXPECT_FLOAT_EQ(DbxToMmSingle(12345600), 123.456f);
}

TEST(DbxUnits, ALengthTheDatabaseCannotHoldIsRefusedNotWrapped) {
  // A Long holds up to 21474.83647 mm; taken at single precision 21474.83 still fits, one
  // hundredth more does not, and a wrapped value would be a move the other way.
  const struct {
    double mm;
    qint64 dbx;  // 0: refused
  } cases[] = {{21474.83, 2147483008},
               {-21474.83, -2147483008},
               {21474.84, 0},
               {-21474.84, 0},
               {1e12, 0},
               {-1e40, 0},
               {std::nan(""), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mm);
    EXPECT_EQ(MmFitsDbx(c.mm), c.dbx != 0);
    if (c.dbx != 0)
      EXPECT_EQ(MmToDbx(c.mm), c.dbx);
    else
      EXPECT_THROW(MmToDbx(c.mm), DbxOverflow);
  }
}

// Attributes of R1 before each write, in order.
QVector<PcadAttribute> R1Attributes() {
  return {{"ComponentHeight", "5"},
          {"sorvekColor", "x"},
          {"ComponentColor", "255"},
          {"Component3Dname", "m"},
          {"ComponentModelName", "old"},
          {"sorvek3Dname", "n"},
          {"Other", "o"}};
}

QStringList AttributeTexts(const PcadComponent& c) {
  QStringList texts;
  for (const PcadAttribute& a : c.attributes) texts.push_back(a.name + "=" + a.value);
  return texts;
}

TEST_F(WorkWithPCTest, ComponentAttributesAreReplacedDeletedAddedAndTheirAliasesRemoved) {
  struct Case {
    QString name, value;
    QStringList after;
  };
  const Case cases[] = {
      {"other",
       " new ",
       {"ComponentHeight=5", "sorvekColor=x", "ComponentColor=255", "Component3Dname=m",
        "ComponentModelName=old", "sorvek3Dname=n", "Other=new"}},
      {"Other",
       "",
       {"ComponentHeight=5", "sorvekColor=x", "ComponentColor=255", "Component3Dname=m",
        "ComponentModelName=old", "sorvek3Dname=n"}},
      {"ComponentHeight",
       "",
       {"ComponentHeight=", "sorvekColor=x", "ComponentColor=255", "Component3Dname=m",
        "ComponentModelName=old", "sorvek3Dname=n", "Other=o"}},
      {"ComponentMass",
       "1.2",
       {"ComponentHeight=5", "sorvekColor=x", "ComponentColor=255", "Component3Dname=m",
        "ComponentModelName=old", "sorvek3Dname=n", "Other=o", "ComponentMass=1.2"}},
      {"ComponentColor",
       "16",
       {"ComponentHeight=5", "ComponentColor=16", "Component3Dname=m", "ComponentModelName=old",
        "sorvek3Dname=n", "Other=o"}},
      // An alias after the attribute itself goes too, or it would win the next read.
      {"ComponentModelName",
       "mod",
       {"ComponentHeight=5", "sorvekColor=x", "ComponentColor=255", "ComponentModelName=mod",
        "Other=o"}},
      {"Other",
       "Моя Я",
       {"ComponentHeight=5", "sorvekColor=x", "ComponentColor=255", "Component3Dname=m",
        "ComponentModelName=old", "sorvek3Dname=n", "Other=Мо<ya> Я"}},
      {"Missing",
       "",
       {"ComponentHeight=5", "sorvekColor=x", "ComponentColor=255", "Component3Dname=m",
        "ComponentModelName=old", "sorvek3Dname=n", "Other=o"}},
  };
  Connect();
  for (const Case& c : cases) {
    pcad->EditDesign().components[0].attributes = R1Attributes();
    link.DesignModified = false;
    EXPECT_EQ(link.SetAttributeForComponents(c.name, c.value, {"R1"}), 1) << c.name.toStdString();
    EXPECT_EQ(AttributeTexts(*pcad->Component("R1")), c.after) << c.name.toStdString();
    EXPECT_TRUE(link.DesignModified);
    ExpectNoConversation();
  }
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(WorkWithPCTest, AttributeWriteFailuresNameTheComponentTheAttributeAndTheReason) {
  Connect();
  pcad->EditDesign().components[0].attributes = R1Attributes();
  EXPECT_EQ(link.SetAttributeForComponents("Other", "1", {"R1", "Q9", ""}), 1);
  // The components not written are kept for the caller, which keeps their old values.
  EXPECT_EQ(link.NotWritten, QStringList{"Q9"});
  pcad->FailNext("TModifyCompAttribute", 32014);
  EXPECT_EQ(link.SetAttributeForComponents("Other", "2", {"R1"}), 0);
  pcad->FailNext("TDeleteCompAttribute", 32013);
  EXPECT_EQ(link.SetAttributeForComponents("Other", "", {"R1"}), 0);
  pcad->FailNext("TAddCompAttribute", 32015);
  EXPECT_EQ(link.SetAttributeForComponents("New", "3", {"R1"}), 0);
  pcad->FailNext("TOpenDesign", 32106);
  EXPECT_EQ(link.SetAttributeForComponents("New", "3", {"R1"}), 0);
  EXPECT_EQ(link.NotWritten, QStringList{"R1"});
  EXPECT_EQ(ShownMessages(),
            QStringList({Shown("Компонент Q9 недоступен\r\nПричина Component Not Found"),
                         Shown("Атрибут Other компонента R1 не обновлен\r\nПричина Modify Error"),
                         Shown("Атрибут Other компонента R1 не удален\r\nПричина Delete Error"),
                         Shown("Атрибут New компонента R1 не добавлен\r\nПричина Create Error"),
                         Shown("PCADStatus:Server Busy")}));
  EXPECT_EQ(pcad->ComponentAttribute("R1", "Other"), "1");
  ExpectNoConversation();
}

// A close the library refuses after a write is told; the next write ends the conversation left
// open and starts its own, where P-CAD would answer "Already Connected".
TEST_F(WorkWithPCTest, ARefusedCloseAfterAWriteIsToldAndTheNextWriteStartsClean) {
  const struct {
    const char* procedure;
    std::function<void(WorkWithPC&)> write;
    std::function<bool(const StandinPcad&)> written;
  } writers[] = {
      {"SetAttributeForComponents",
       [](WorkWithPC& l) { EXPECT_EQ(l.SetAttributeForComponents("Mass", "1", {"R1"}), 1); },
       [](const StandinPcad& p) { return p.ComponentAttribute("R1", "Mass") == "1"; }},
      {"UpdatePlateDensity",
       [](WorkWithPC& l) {
         Load().PlateDensity = "2,5";
         l.UpdatePlateDensity();
       },
       [](const StandinPcad& p) { return p.DesignAttribute("PlateDensity") == "2,5"; }},
  };
  for (const auto& w : writers) {
    SCOPED_TRACE(w.procedure);
    Connect();
    Doubles().messages->shown.clear();
    pcad->FailNext("TCloseDesign", 32002);
    w.write(link);
    EXPECT_TRUE(w.written(*pcad));
    EXPECT_EQ(ShownMessages(),
              QStringList{Shown(QStringLiteral("Связь с P-CAD PCB не закрыта.\r\n") + w.procedure +
                                ":Disconnect Error")});
    EXPECT_EQ(link.SetAttributeForComponents("Other", "2", {"C2"}), 1);
    EXPECT_EQ(pcad->ComponentAttribute("C2", "Other"), "2");
    EXPECT_EQ(ShownMessages().size(), 1) << ShownMessages().join(" | ").toStdString();
    ExpectNoConversation();
    pcad->EditDesign().components[1].attributes = {{"RefDes", "C2"}};
  }
  // A conversation left open goes with the library, closed first.
  pcad->FailNext("TCloseDesign", 32002);
  link.SetAttributeForComponents("Other", "3", {"C2"});
  link.ReleaseDbx();
  ExpectNoConversation();
}

// A design whose state P-CAD cannot tell counts as changed: closing then asks whether to save.
TEST_F(WorkWithPCTest, ADesignWhoseStateCannotBeReadCountsAsModifiedAndSaysWhy) {
  Connect();
  pcad->FailNext("TGetDesignInfo", 32005);
  EXPECT_TRUE(link.IsPcadDesignModified());
  EXPECT_EQ(ShownMessages(),
            QStringList{Shown("Не удалось узнать, сохранен ли файл в P-CAD PCB, поэтому он "
                              "считается измененным.\r\nIsPcadDesignModified:Fatal DBX Error")});
  ExpectNoConversation();
  EXPECT_FALSE(link.IsPcadDesignModified());
}

TEST_F(WorkWithPCTest, DensityAndThicknessesGoIntoTheDesignAttributes) {
  pcad->EditDesign().attributes = {
      {"Author", "me"}, {"platedensity", "1"}, {"PlateThickness", "1"}};
  Connect();
  Load().PlateDensity = "2,5";
  Mm(0) = "1,6";
  Mm(5) = "0,018";
  link.UpdatePlateDensity();
  EXPECT_EQ(pcad->Design().attributes.size(), 17);
  EXPECT_EQ(pcad->DesignAttribute("Author"), "me");
  EXPECT_EQ(pcad->Design().attributes[1].name, "platedensity");
  EXPECT_EQ(pcad->DesignAttribute("PlateDensity"), "2,5");
  EXPECT_EQ(pcad->DesignAttribute("PlateThickness"), "1,6");
  EXPECT_EQ(pcad->DesignAttribute(Elements().ElemThicknessKey[5]), "0,018");
  EXPECT_TRUE(pcad->Design().modified);
  ExpectNoConversation();
}

TEST_F(WorkWithPCTest, NetNamesAndRefusedDesignAttributeWritesAndAClosedPcad) {
  pcad->EditDesign().nets = {{3, " VCC "}};
  pcad->EditDesign().attributes = {{"PlateDensity", "1"}};
  Connect();
  ASSERT_EQ(link.PCADStatus(), 0);
  EXPECT_EQ(link.NetNameById(3), "VCC");
  EXPECT_EQ(link.NetNameById(4), "");
  ASSERT_EQ(pcad->TCloseDesign(link.Conversation, 0), 0);
  // A refused write of a design attribute shows the status text alone; the rest goes on.
  pcad->FailNext("TModifyDesignAttribute", 32014);
  link.UpdatePlateDensity();
  EXPECT_EQ(ShownMessages(), QStringList{Shown("Modify Error")});
  EXPECT_EQ(pcad->Design().attributes.size(), 16);
  ExpectNoConversation();
  // P-CAD closed after its library was loaded: every operation fails, and says why.
  pcad->Stop();
  EXPECT_FALSE(link.PcadIsOpen(QString()));
  EXPECT_FALSE(link.IsPcadDesignModified());
  EXPECT_EQ(link.SetAttributeForComponents("A", "1", {"R1"}), 0);
  EXPECT_EQ(ShownMessages().mid(1), QStringList(3, Shown("PCADStatus:Connection Error")));
}

// The board the write-back works on: R1 on top, C2 on the bottom, both displaced. The reader put
// the origin at (10, 20) mm of the design.
class ModifyPcadTest : public WorkWithPCTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    WorkWithPCTest::SetUp();
    App().DecimalSign = QString::fromLatin1(GetParam());
    Board().BoardMinX = 10;
    Board().BoardMinY = 20;
    r1 = Displaced("R1", 0, 0, 1, 2, M_PI / 2, 1.23456);
    c2 = Displaced("C2", 20, 0, -1, 0, -M_PI / 2, 0);
    Board().CompsTop = {r1};
    Board().CompsBot = {c2};
    Load().EcadFileName = "board.pcb";
    Connect();
  }
  static ComponentPtr Displaced(const QString& refDes, double x, double y, double dx, double dy,
                                double rotate, double offset) {
    auto c = std::make_shared<clsComponentPCB>();
    c->RefDes = refDes;
    c->Pad1X = x;
    c->Pad1Y = y;
    c->MoveX = dx;
    c->MoveY = dy;
    c->Rotate = rotate;
    c->Offset = offset;
    c->ModelDisplacement = true;
    return c;
  }
  int Run(int count = 2) {
    return link.ModifyPCAD(Load().EcadFileName, count, &bar, &label1, &label2);
  }
  ComponentPtr r1, c2;
  RecordingProgressBar bar;
  RecordingStatus label1, label2;
};

TEST_P(ModifyPcadTest, MovesAndTurnsEveryDisplacedComponentAboutItsMovedReferencePoint) {
  auto plain = Displaced("X5", 0, 0, 0, 0, 0, 0);
  plain->ModelDisplacement = false;
  Board().CompsTop.push_back(plain);
  EXPECT_EQ(Run(), 2);
  const PcadComponent& R1 = *pcad->Component("R1");
  EXPECT_EQ(R1.refX, 1100000);
  EXPECT_EQ(R1.refY, 2200000);
  EXPECT_EQ(R1.rotation, 900);
  EXPECT_EQ(pcad->Component("C2")->refX, 2900000);
  EXPECT_EQ(pcad->Component("C2")->rotation, 2700);
  const QStringList journal = pcad->JournalTexts();
  EXPECT_TRUE(journal.contains("TMoveComponent(R1, 100000, 200000) = 0"));
  EXPECT_TRUE(journal.contains("TRotateComponent(R1, 900, 1100000, 2200000) = 0"));
  EXPECT_TRUE(journal.contains("TRotateComponent(C2, -900, 2900000, 2000000) = 0"));
  const QString sign = App().DecimalSign;
  EXPECT_EQ(pcad->ComponentAttribute("R1", "ComponentOffset"), "1" + sign + "235");
  EXPECT_EQ(pcad->ComponentAttribute("C2", "ComponentOffset"), "0");
  EXPECT_FALSE(r1->ModelDisplacement);
  EXPECT_FALSE(c2->ModelDisplacement);
  EXPECT_EQ(bar.Maximum(), 2);
  EXPECT_EQ(bar.Value(), 2);
  EXPECT_EQ(label1.history, QList<QString>({"Перемещение/поворот компонента  со слоя Top...",
                                            "Перемещение/поворот компонента  со слоя Bottom..."}));
  EXPECT_EQ(label2.history, QList<QString>({"R1", "Поиск компонентов...", "C2"}));
  ExpectNoConversation();
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_P(ModifyPcadTest, TheMovesOfAGivenBoardAreWrittenWhileTheProgramsBoardIsEmpty) {
  // The same components in a model of their own: its outline corner places them, and the
  // program's board (emptied) plays no part.
  BoardModel own;
  own.BoardMinX = 10;
  own.BoardMinY = 20;
  own.CompsTop = {r1};
  own.CompsBot = {c2};
  Board().reset();
  EXPECT_EQ(link.ModifyPCAD(own, Load().EcadFileName, 2, &bar, &label1, &label2), 2);
  EXPECT_EQ(pcad->Component("R1")->refX, 1100000);
  EXPECT_EQ(pcad->Component("C2")->rotation, 2700);
  const QStringList journal = pcad->JournalTexts();
  EXPECT_TRUE(journal.contains("TRotateComponent(R1, 900, 1100000, 2200000) = 0"));
  EXPECT_FALSE(r1->ModelDisplacement);
  EXPECT_FALSE(c2->ModelDisplacement);
  EXPECT_TRUE(Board().CompsTop.empty());
  ExpectNoConversation();
}

TEST_P(ModifyPcadTest, AnotherDesignInPcadMovesNothing) {
  Load().EcadFileName = "other.pcb";
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ShownMessages(), QStringList{Shown("Должен быть активным файл other.pcb")});
  EXPECT_EQ(pcad->Component("R1")->refX, 1000000);
  EXPECT_TRUE(r1->ModelDisplacement);
  ExpectNoConversation();
}

TEST_P(ModifyPcadTest, AComponentNotFoundIsSkippedUncountedAndStaysDisplaced) {
  Board().CompsTop.insert(Board().CompsTop.begin(), Displaced("Q9", 0, 0, 5, 5, 1, 0));
  const ComponentPtr q9 = Board().CompsTop.front();
  EXPECT_EQ(Run(1), 2);
  EXPECT_TRUE(q9->ModelDisplacement);
  EXPECT_EQ(pcad->CallNames().count("TMoveComponent"), 2);
  EXPECT_EQ(pcad->Component("R1")->refX, 1100000);
  EXPECT_EQ(ShownMessages(), QStringList{Shown("Component Not Found")});
  EXPECT_EQ(Doubles().messages->shown[0].style & 7, MsgStyle::OkCancel);
  // The bar never passes its maximum.
  EXPECT_EQ(bar.Value(), 1);
  ExpectNoConversation();
}

TEST_P(ModifyPcadTest, CancelAtAFailureStopsTheWriteBackAfterIt) {
  Board().CompsTop.insert(Board().CompsTop.begin(), Displaced("Q9", 0, 0, 5, 5, 1, 0));
  Doubles().messages->answers = {MsgAnswer::Cancel};
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(App().bStopProcess);
  EXPECT_EQ(pcad->Component("R1")->refX, 1000000);
  EXPECT_EQ(pcad->Component("C2")->refX, 3000000);
  EXPECT_TRUE(r1->ModelDisplacement);
  ExpectNoConversation();
}

TEST_P(ModifyPcadTest, ARefusedMoveIsNotTurnedAndStaysDisplaced) {
  r1->MoveX = -50;
  EXPECT_EQ(Run(), 2);
  EXPECT_EQ(pcad->Component("R1")->refX, 1000000);
  EXPECT_EQ(pcad->Component("R1")->rotation, 0);
  EXPECT_FALSE(pcad->JournalTexts().filter("TRotateComponent(R1").size());
  EXPECT_TRUE(r1->ModelDisplacement);
  EXPECT_FALSE(pcad->ComponentAttribute("R1", "ComponentOffset"));
  EXPECT_FALSE(c2->ModelDisplacement);
  EXPECT_EQ(ShownMessages(), QStringList{Shown("Item Outside Workspace")});
  ExpectNoConversation();
}

TEST_P(ModifyPcadTest, AMoveBeyondTheDatabaseEndsTheWriteBackNamingTheComponent) {
  // 30000 mm right is no Long: nothing of R1 moves (a wrapped value would move it the other
  // way), and the write-back ends with the message before C2.
  r1->MoveX = 30000;
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ShownMessages(), QStringList{Shown("ModifyPCAD:Overflow\r\nRefDes = R1")});
  EXPECT_EQ(pcad->CallNames().count("TMoveComponent"), 0);
  EXPECT_EQ(pcad->Component("R1")->refX, 1000000);
  EXPECT_EQ(pcad->Component("C2")->refX, 3000000);
  EXPECT_TRUE(r1->ModelDisplacement);
  EXPECT_TRUE(c2->ModelDisplacement);
  ExpectNoConversation();
}

TEST_P(ModifyPcadTest, AStopRequestedDuringTheWriteBackEndsItAfterTheCurrentComponent) {
  Doubles().events->onPump = [] {
    if (!Board().CompsTop.front()->ModelDisplacement) App().bStopProcess = true;
  };
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(pcad->Component("R1")->refX, 1100000);
  EXPECT_EQ(pcad->Component("C2")->refX, 3000000);
  EXPECT_TRUE(c2->ModelDisplacement);
  ExpectNoConversation();
}

INSTANTIATE_TEST_SUITE_P(DecimalSigns, ModifyPcadTest, ::testing::Values(",", "."));

}  // namespace
