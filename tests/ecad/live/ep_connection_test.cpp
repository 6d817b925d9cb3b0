// Attaching to Expedition PCB, the saved state and the save of the loaded document.

#include <gtest/gtest.h>

#include <QFileInfo>

#include "common/written_files.h"
#include "ecad/live/ep_fixture.h"
#include "platform/platform.h"
#include "shell/messages.h"

namespace {

const char* kSmall = R"EP(design
board-outline width=0.1 points="0 0 0; 10 0 0; 10 10 0; 0 10 0; 0 0 0"
component refdes=R1 part=P cell=C id=1 side=1 x=5 y=5 rotation=0
  placement height=1 under=0 rect="4 4 6 6"
  pin name=1 x=5 y=5 net=N
    pad layer=1 rotation=0 circle="5 5 0.5"
)EP";

}  // namespace

TEST(ExpeditionConnection, AttachesOnlyToARunningInstanceAndNotWhileStopping) {
  struct Case {
    const char* what;
    bool running, document, stop, message;
    bool result;
    QString path;  // EcadFilePath afterwards
    int messages;
  } cases[] = {
      {"stop flag set", true, true, true, true, false, "old", 0},
      {"none running, quiet", false, false, false, false, false, "old", 0},
      {"none running, with message", false, false, false, true, false, "old", 1},
      {"running without document", true, false, false, true, true, "old", 0},
      {"running with document", true, true, false, false, true, "board", 0},
  };
  for (const Case& c : cases) {
    Doubles() = InstallPlatformDoubles();
    EpFixture f;
    QString path;
    if (c.document) path = f.Open(kSmall);
    if (!c.running) f.ep.Quit();
    Load().EcadFilePath = "old";
    App().bStopProcess = c.stop;
    EXPECT_EQ(f.link.ConnectExpedition(c.message), c.result) << c.what;
    EXPECT_EQ(Load().EcadFilePath, c.path == u"board" ? path : c.path) << c.what;
    EXPECT_EQ(ShownMessages().size(), c.messages) << c.what;
    if (c.messages) {
      EXPECT_EQ(ShownMessages()[0], "Нет доступа к Expedition PCB") << c.what;
    }
    // The stop flag keeps the link from even asking.
    EXPECT_EQ(f.Journaled("Attach(MGCPCB.ExpeditionPCBApplication)"), !c.stop) << c.what;
    EXPECT_EQ(f.Journaled("Application.SetVisible(True)"), c.result) << c.what;
  }
}

TEST(ExpeditionConnection, SaveAndModifiedTestActOnTheLoadedDocumentAfterASwitch) {
  EpFixture f;
  const QString first = f.Open(kSmall, "first.pcb");
  f.Read();
  EXPECT_EQ(f.link.EpcbFileName, "first.pcb");
  EXPECT_EQ(Load().EcadFileName, "first.pcb");
  const QString second = f.Open(kSmall, "second.pcb");  // the user switches documents
  EXPECT_FALSE(f.link.IsExpeditionDesignModified());
  EXPECT_EQ(f.link.CompAttrSet("ComponentColor", "255", {"R1"}), 1);
  EXPECT_TRUE(f.link.DesignModified);
  EXPECT_TRUE(f.link.IsExpeditionDesignModified());
  EXPECT_FALSE(f.ep.Document(0).saved);
  EXPECT_TRUE(f.ep.Document(1).saved);

  EXPECT_TRUE(f.link.EpFileIsSaved());
  EXPECT_FALSE(f.link.DesignModified);
  EXPECT_FALSE(f.link.IsExpeditionDesignModified());
  EXPECT_EQ(f.ep.Document(0).saves, 1);
  EXPECT_EQ(f.ep.Document(1).saves, 0);
  const RecordedMessage& saved = Doubles().messages->shown.back();
  EXPECT_EQ(saved.text, "Файл сохранен!" + QString(16, u' '));
  EXPECT_EQ(saved.title, "Velmora");
  EXPECT_EQ(saved.style, MsgStyle::Information);
  QFile file(first);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("name=ComponentColor value=255"));

  // A refused save: the document stays unsaved, DesignModified stays set.
  f.link.CompAttrSet("ComponentColor", "0", {"R1"});
  f.ep.State().refuseSave = true;
  EXPECT_FALSE(f.link.EpFileIsSaved());
  EXPECT_TRUE(f.link.DesignModified);
  EXPECT_TRUE(ShownMessages().back().startsWith("Файл не сохранен!\r\nFileIsSaved:"));
  // Expedition closed meanwhile: the Save command reports the failure.
  f.ep.Quit();
  EXPECT_FALSE(f.link.EpFileIsSaved());
  EXPECT_TRUE(ShownMessages().back().startsWith("mnuFileSave_Click:"));
  EXPECT_TRUE(second.endsWith("second.pcb"));
}

TEST(ExpeditionConnection, ASaveTheDiskCannotHoldKeepsTheDesignFileAndSaysSo) {
  EpFixture f;
  const QString path = f.Open(kSmall, "board.pcb");
  f.Read();
  ASSERT_EQ(f.link.CompAttrSet("ComponentColor", "255", {"R1"}), 1);
  ASSERT_TRUE(f.link.EpFileIsSaved());  // the file as the program writes it
  const QByteArray before = ReadBytes(path);
  const QStringList entries = FolderEntries(QFileInfo(path).path());
  ASSERT_EQ(f.link.CompAttrSet("ComponentMass", "12.5", {"R1"}), 1);  // the design grows
  {
    FileSizeLimit limit(before.size());
    EXPECT_FALSE(f.link.EpFileIsSaved());
  }
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(FolderEntries(QFileInfo(path).path()), entries);
  EXPECT_FALSE(f.ep.Document(0).saved);
  EXPECT_TRUE(f.link.DesignModified);
  EXPECT_TRUE(ShownMessages().back().startsWith("Файл не сохранен!\r\nFileIsSaved:"));
}

TEST(ExpeditionConnection, AReadWithoutActiveDocumentSaysSoAndSetsTheStopFlag) {
  EpFixture f;
  f.Read();
  EXPECT_TRUE(App().bStopProcess);
  EXPECT_TRUE(f.board.BoardLAC.empty());
  EXPECT_EQ(ShownMessages(),
            QStringList{MessageText("ReadEPData:В Expedition PCB нет открытого проекта")});
}
