#include "library/components_folder.h"

#include <gtest/gtest.h>

#include "common/test_support.h"
#include "library/library_fixture.h"
#include "platform/platform.h"
#include "platform/platform_core.h"

namespace {

class ComponentsFolderTest : public LibraryTest {
 protected:
  QString Doc() const { return Path("board/Board.SLDASM"); }
  QString Comps() const { return Path("board/ComponentsPCB"); }
  QStringList Left() const { return QDir(Comps()).entryList(QDir::Files, QDir::Name); }
  void Fill() {
    Touch("board/ComponentsPCB/b.sldprt");
    Touch("board/ComponentsPCB/a.SLDPRT");
    Touch("board/ComponentsPCB/top.sldasm");
    Touch("board/ComponentsPCB/notes.txt");
  }
  void Empty(bool copy, bool clear) {
    QString docFolder, compsFolder;
    label1.SetText("Шаг");
    EmptyComponentsFolder(Doc(), docFolder, compsFolder, "*.sldasm", "*.sldprt", copy, clear,
                          &label1, &label2);
    EXPECT_EQ(docFolder, Path("board"));
    EXPECT_EQ(compsFolder, Comps());
  }
  RecordingStatusLabel label1, label2;
};

TEST_F(ComponentsFolderTest, EnsureMakesTheFolderOnceAndFindsItInAnyCase) {
  QDir().mkpath(Path("board"));
  EXPECT_EQ(EnsureComponentsFolder(Doc()), Comps());
  EXPECT_TRUE(QFileInfo(Comps()).isDir());
  EXPECT_EQ(EnsureComponentsFolder(QString(Doc()).replace('/', '\\')), Comps());
  QDir().mkpath(Path("other/componentspcb"));
  EXPECT_EQ(EnsureComponentsFolder(Path("other/x.sldasm")), Path("other/componentspcb"));
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
}

TEST_F(ComponentsFolderTest, EnsureReportsAFolderThatCannotBeMade) {
  EXPECT_EQ(EnsureComponentsFolder(Path("missing/Board.SLDASM")), Path("missing/ComponentsPCB"));
  ASSERT_EQ(Doubles().messages->shown.size(), 1);
  EXPECT_EQ(Doubles().messages->shown[0].text, "Папка ComponentsPCB не создана.");
}

TEST_F(ComponentsFolderTest, DocumentWithoutFolderMakesNothingInTheWorkingFolder) {
  const QString before = QDir::currentPath();
  QDir::setCurrent(Path(""));
  Touch("ComponentsPCB/keep.sldprt");
  EXPECT_EQ(EnsureComponentsFolder("Board.SLDASM"), "");
  QString docFolder = "x", compsFolder = "x";
  EmptyComponentsFolder("Board.SLDASM", docFolder, compsFolder, "*.sldasm", "*.sldprt", true, true,
                        &label1, &label2);
  EXPECT_EQ(compsFolder, "");
  EXPECT_EQ(docFolder, "");
  EXPECT_FALSE(RemoveEmptyComponentsFolder("Board.SLDASM"));
  QDir::setCurrent(before);
  EXPECT_TRUE(QFile::exists(Path("ComponentsPCB/keep.sldprt")));
  ASSERT_EQ(Doubles().messages->shown.size(), 1);
  EXPECT_EQ(Doubles().messages->shown[0].text, "Папка ComponentsPCB не создана");
}

// A folder never resolved is empty: a model path in it would name a file in the root folder.
TEST_F(ComponentsFolderTest, AModelPathNeedsAKnownFolder) {
  EXPECT_EQ(ComponentsFolderFile(Comps(), "R1.sldprt"), Comps() + "/R1.sldprt");
  EXPECT_EQ(ComponentsFolderFile(Comps() + "/", "R1.sldprt"), Comps() + "/R1.sldprt");
  EXPECT_EQ(ComponentsFolderFile(QString(Comps()).replace('/', '\\'), "R1.sldprt"),
            Comps() + "/R1.sldprt");
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
  EXPECT_EQ(ComponentsFolderFile("", "R1.sldprt"), "");
  EXPECT_EQ(ComponentsFolderFile("", ""), "");
  ASSERT_EQ(Doubles().messages->shown.size(), 2);
  EXPECT_EQ(Doubles().messages->shown[0].text, "Папка ComponentsPCB не создана.");
}

TEST_F(ComponentsFolderTest, AFolderNotChosenIsResolvedBesideTheDocument) {
  QDir().mkpath(Path("board"));
  QString folder;
  EXPECT_EQ(MakeSureOfComponentsFolder(folder, Doc()), Comps());
  EXPECT_EQ(folder, Comps());
  EXPECT_TRUE(QFileInfo(Comps()).isDir());
  // A chosen folder stays, made again when an earlier step removed it while empty.
  folder = Path("other/ComponentsPCB");
  EXPECT_EQ(MakeSureOfComponentsFolder(folder, Doc()), Path("other/ComponentsPCB"));
  EXPECT_TRUE(QFileInfo(folder).isDir());
  // A document never saved gives no folder, and none is made.
  folder.clear();
  EXPECT_EQ(MakeSureOfComponentsFolder(folder, ""), "");
  EXPECT_EQ(folder, "");
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
}

TEST_F(ComponentsFolderTest, EmptiesPartsBeforeAssembliesOnlyWithBothFlags) {
  Fill();
  for (auto [copy, clear] : {std::pair{false, true}, std::pair{true, false}}) {
    Empty(copy, clear);
    EXPECT_EQ(Left().size(), 4);
    EXPECT_TRUE(Doubles().files->attempts.isEmpty());
  }
  label1.history.clear();
  label2.history.clear();
  Empty(true, true);
  EXPECT_EQ(Left(), QStringList{"notes.txt"});
  EXPECT_EQ(Doubles().files->attempts,
            (QStringList{Comps() + "/a.SLDPRT", Comps() + "/b.sldprt", Comps() + "/top.sldasm"}));
  EXPECT_EQ(label2.history, (QStringList{"Удаление деталей", "Удаление деталей a.SLDPRT...",
                                         "Удаление деталей b.sldprt...", "Удаление сборок",
                                         "Удаление сборок top.sldasm...", ""}));
  EXPECT_EQ(label1.history.mid(1), (QStringList{"Опустошение папки ComponentsPCB...", "Шаг"}));
}

TEST_F(ComponentsFolderTest, ProtectedFileAsksRetryIgnoreOrAbort) {
  struct Case {
    std::deque<int> answers;
    QStringList left;
    bool stopped;
  } cases[] = {
      // Retry after the protection is gone deletes it and goes on.
      {{MsgAnswer::Retry, MsgAnswer::Retry}, {"notes.txt"}, false},
      {{MsgAnswer::Ignore}, {"a.SLDPRT", "notes.txt"}, false},
      // Abort ends the emptying and the job.
      {{MsgAnswer::Abort}, {"a.SLDPRT", "b.sldprt", "notes.txt", "top.sldasm"}, true},
  };
  for (const Case& c : cases) {
    Fill();
    App().bStopProcess = false;
    Doubles().messages->shown.clear();
    Doubles().messages->answers = c.answers;
    auto& files = *Doubles().files;
    files.protectedPaths = {Comps() + "/a.SLDPRT"};
    // Asked to retry, the user takes the protection off.
    const bool lift = c.answers.front() == MsgAnswer::Retry;
    Doubles().events->onPump = [&files, lift] {
      if (lift && !Doubles().messages->shown.isEmpty()) files.protectedPaths.clear();
    };
    Empty(true, true);
    EXPECT_EQ(Left(), c.left);
    EXPECT_EQ(App().bStopProcess, c.stopped);
    EXPECT_EQ(Doubles().messages->shown[0].text,
              "Не могу удалить файл\r\n" + Comps() + "/a.SLDPRT\r\n\r\nСнимите защиту от записи");
    EXPECT_EQ(Doubles().messages->shown[0].style,
              MsgStyle::AbortRetryIgnore | MsgStyle::Exclamation);
    // A stop leaves the labels as they were.
    EXPECT_EQ(label2.Text().isEmpty(), !c.stopped);
  }
}

TEST_F(ComponentsFolderTest, AStopEndsTheEmptyingAtTheNextFile) {
  Fill();
  Doubles().events->onPump = [&] {
    if (Doubles().files->attempts.size() == 1) App().bStopProcess = true;
  };
  Empty(true, true);
  EXPECT_EQ(Left(), (QStringList{"b.sldprt", "notes.txt", "top.sldasm"}));
}

TEST_F(ComponentsFolderTest, DeletesComponentFilesOnlyInAComponentsFolder) {
  const QString inside = Touch("board/ComponentsPCB/r1.sldprt");
  const QString kept = Touch("board/ComponentsPCB/r2.sldprt");
  const QString library = Touch("lib/ComponentsPCB_old/r1.sldprt");
  const QString named = Touch("ComponentsPCB.lib/r1.sldprt");
  Doubles().files->protectedPaths = {kept};
  QString text = "R1 ";
  DeleteComponentFile(inside, text);
  EXPECT_EQ(text, "R1 удалено с диска");
  EXPECT_FALSE(QFile::exists(inside));
  text.clear();
  DeleteComponentFile(kept, text);
  EXPECT_EQ(text, "с диска НЕ УДАЛЕНО");
  for (const QString& path : {library, named}) {
    text.clear();
    DeleteComponentFile(path, text);
    EXPECT_EQ(text, "удалено");
    EXPECT_TRUE(QFile::exists(path));
  }
}

TEST_F(ComponentsFolderTest, RemovesTheFolderOnlyWhenNoFileIsLeft) {
  EXPECT_FALSE(RemoveEmptyComponentsFolder(Doc()));  // no folder
  Touch("board/ComponentsPCB/r1.sldprt");
  EXPECT_FALSE(RemoveEmptyComponentsFolder(Doc()));
  EXPECT_TRUE(QFileInfo(Comps()).isDir());
  QFile::remove(Comps() + "/r1.sldprt");
  Touch("board/ComponentsPCB/.hidden");
  EXPECT_FALSE(RemoveEmptyComponentsFolder(Doc()));
  QFile::remove(Comps() + "/.hidden");
  EXPECT_TRUE(RemoveEmptyComponentsFolder(Doc()));
  EXPECT_FALSE(QFileInfo(Comps()).exists());
}

TEST_F(ComponentsFolderTest, RetryDeletesOnceTheFileIsFree) {
  const QString path = Touch("f.sldprt");
  Doubles().files->protectedPaths = {path};
  Doubles().messages->answers = {MsgAnswer::Retry, MsgAnswer::Retry, MsgAnswer::Ignore};
  EXPECT_EQ(DeleteFileWithRetry(path), MsgAnswer::Ignore);
  EXPECT_EQ(Doubles().files->attempts.size(), 3);
  EXPECT_TRUE(QFile::exists(path));
  Doubles().files->protectedPaths.clear();
  EXPECT_EQ(DeleteFileWithRetry(path), MsgAnswer::Ignore);
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(Doubles().messages->shown.size(), 3);
}

// The user who answers the question takes the protection off the file first when the answer is
// Retry.
class UnprotectingUser : public RecordingMessageSink {
 public:
  UnprotectingUser(QString file, int answer) : file_(std::move(file)) { answers = {answer}; }
  int Show(const QString& text, const QString& title, int style) override {
    const int answer = RecordingMessageSink::Show(text, title, style);
    if (answer == MsgAnswer::Retry)
      QFile::setPermissions(file_, QFile::permissions(file_) | QFile::WriteOwner);
    return answer;
  }

 private:
  QString file_;
};

// The program's own remover on a part file the user made read-only (chmod a-w): the question is
// asked, Retry deletes it once the protection is off, Ignore keeps it and goes on.
TEST_F(ComponentsFolderTest, TheProgramsRemoverAsksAboutAReadOnlyPartFile) {
  Platform().files = std::make_unique<DiskFileRemover>();
  const QString part = Comps() + "/a.SLDPRT";
  for (const int answer : {MsgAnswer::Retry, MsgAnswer::Ignore}) {
    Fill();
    ASSERT_TRUE(
        QFile::setPermissions(part, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    auto user = std::make_unique<UnprotectingUser>(part, answer);
    const UnprotectingUser& asked = *user;
    Platform().messages = std::move(user);
    Empty(true, true);
    ASSERT_EQ(asked.shown.size(), 1);
    EXPECT_EQ(asked.shown[0].text,
              "Не могу удалить файл\r\n" + part + "\r\n\r\nСнимите защиту от записи");
    EXPECT_EQ(Left(), answer == MsgAnswer::Retry ? QStringList{"notes.txt"}
                                                 : QStringList({"a.SLDPRT", "notes.txt"}));
    EXPECT_FALSE(App().bStopProcess);
  }
  QFile::setPermissions(part, QFile::permissions(part) | QFile::WriteOwner);
}

}  // namespace
