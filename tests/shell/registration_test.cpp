#include "shell/registration.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include "shell/startup_sandbox.h"

namespace {

class RegistrationTest : public ::testing::Test {
 protected:
  void SetUp() override { Startup().forms = &forms; }

  class CountingForms : public ShellForms {
   public:
    void LoadEndWindow() override { ++loads; }
    void ShowLoadDialog() override { ++shows; }
    int loads = 0;
    int shows = 0;
  };

  QString Tool() const { return box.systemFolder + QStringLiteral("/regsvr32.exe"); }
  QString InProgram(const char* name) const {
    return box.programFolder + QLatin1Char('/') + QString::fromLatin1(name);
  }
  QString InSystem(const char* name) const {
    return box.systemFolder + QLatin1Char('/') + QString::fromLatin1(name);
  }
  QStringList Registered() const { return RegisteredComponents(box.systemFolder); }
  QStringList Messages() const {
    QStringList texts;
    for (const RecordedMessage& m : Doubles().messages->shown) texts.push_back(m.text);
    return texts;
  }

  StartupSandbox box;
  CountingForms forms;
};

TEST_F(RegistrationTest, FreshInstallCopiesTheTypeLibraryAndRegistersAllThree) {
  Main();
  EXPECT_TRUE(Messages().isEmpty());
  EXPECT_TRUE(QFileInfo(InSystem("IVBExtractImageLib.tlb")).isFile());
  EXPECT_EQ(Registered(), (QStringList{InSystem("IVBExtractImageLib.tlb"),
                                       InProgram("Quillmark.dll"), InProgram("Brevotan.dll")}));
  // The tool runs minimised with "/s" and the file in double quotes; nobody waits for it.
  ASSERT_EQ(Doubles().starter->started.size(), 3);
  EXPECT_EQ(
      Doubles().starter->started[0].commandLine,
      Tool() + QStringLiteral(" /s \"") + InSystem("IVBExtractImageLib.tlb") + QLatin1Char('"'));
  EXPECT_EQ(Doubles().starter->started[0].windowStyle, StartStyle::Minimized);
  EXPECT_EQ(forms.shows, 1);
}

TEST_F(RegistrationTest, MissingToolStopsTheStartUpAfterItsMessage) {
  QFile::remove(Tool());
  Doubles().settings->values[QStringLiteral("tavrix/Settings/LastLoadECAD")] = QStringLiteral("1");
  Main();
  EXPECT_EQ(Messages(), QStringList{QStringLiteral("Недоступен файл ") + Tool()});
  EXPECT_EQ(Doubles().messages->shown[0].style, MsgStyle::Exclamation);
  EXPECT_EQ(Doubles().messages->shown[0].title, QStringLiteral("Velmora 3.7.12"));
  // Nothing after the registration ran: no settings, no log line, no window.
  EXPECT_EQ(Settings().SourceKind, QStringLiteral("3"));
  EXPECT_TRUE(box.LogLines().isEmpty());
  EXPECT_EQ(forms.loads + forms.shows, 0);
}

TEST_F(RegistrationTest, MissingTypeLibraryInBothFoldersStopsTheStartUp) {
  QFile::remove(InProgram("IVBExtractImageLib.tlb"));
  Main();
  EXPECT_EQ(Messages(),
            QStringList{QStringLiteral("Недоступен файл ") + InProgram("IVBExtractImageLib.tlb")});
  EXPECT_TRUE(Doubles().starter->started.isEmpty());
  EXPECT_EQ(forms.shows, 0);
}

TEST_F(RegistrationTest, TypeLibraryAlreadyInTheSystemFolderIsRegisteredThere) {
  StartupSandbox::Write(InSystem("IVBExtractImageLib.tlb"), "older copy");
  QFile::remove(InProgram("IVBExtractImageLib.tlb"));
  Main();
  EXPECT_TRUE(Messages().isEmpty());
  EXPECT_TRUE(Registered().contains(InSystem("IVBExtractImageLib.tlb")));
  // An existing copy is left as it is.
  QFile f(InSystem("IVBExtractImageLib.tlb"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("older copy"));
  EXPECT_EQ(forms.shows, 1);
}

TEST_F(RegistrationTest, MissingThumbnailLibraryOnlyShowsItsMessage) {
  QFile::remove(InProgram("Brevotan.dll"));
  Main();
  EXPECT_EQ(Messages(),
            QStringList{QStringLiteral("Недоступен файл ") + InProgram("Brevotan.dll")});
  EXPECT_TRUE(Registered().contains(InProgram("Quillmark.dll")));
  EXPECT_FALSE(Registered().contains(InProgram("Brevotan.dll")));
  EXPECT_EQ(forms.shows, 1);
  EXPECT_EQ(box.LogLines().size(), 1);
}

TEST_F(RegistrationTest, FirstMissingThumbnailLibraryEndsTheList) {
  QFile::remove(InProgram("Quillmark.dll"));
  App().AppPath = box.programFolder;
  EXPECT_FALSE(InstallDLL());
  EXPECT_EQ(Messages(),
            QStringList{QStringLiteral("Недоступен файл ") + InProgram("Quillmark.dll")});
  EXPECT_TRUE(Doubles().starter->started.isEmpty());
}

TEST(RegistrationFolderTest, ProgarmFilesInAnyCaseSkipsTheRegistration) {
  const char* folders[] = {"Progarm Files/Velmora", "PROGARM FILES/Velmora",
                           "x/progarm filesy/Velmora"};
  for (const char* sub : folders) {
    SCOPED_TRACE(sub);
    Doubles() = InstallPlatformDoubles();
    StartupSandbox box(QString::fromLatin1(sub));
    QFile::remove(box.systemFolder + QStringLiteral("/regsvr32.exe"));
    Main();
    EXPECT_TRUE(Doubles().messages->shown.isEmpty());
    EXPECT_TRUE(Doubles().starter->started.isEmpty());
    EXPECT_EQ(box.LogLines().size(), 1);
  }
}

TEST(RegistrationFolderTest, ProgramFilesFolderStillRegisters) {
  StartupSandbox box(QStringLiteral("Program Files/Velmora"));
  Main();
  EXPECT_EQ(Doubles().starter->started.size(), 3);
  EXPECT_EQ(RegisteredComponents(box.systemFolder).size(), 3);
}

TEST(RegistrationFolderTest, SystemFolderComesFromTheWindowsFolder) {
  Doubles().windows->windowsDirectoryBuffer = QStringLiteral(" /srv/win ") + QChar(0);
  EXPECT_EQ(SystemFolder(), QStringLiteral("/srv/win/System32/"));
  EXPECT_EQ(RegistrationToolPath(), QStringLiteral("/srv/win/System32/regsvr32.exe"));
}

}  // namespace
