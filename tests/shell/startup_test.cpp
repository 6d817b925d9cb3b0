#include "shell/startup.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/file_write.h"
#include "platform/program_state.h"
#include "platform/settings_file.h"
#include "shell/elements.h"
#include "shell/messages.h"
#include "shell/startup_sandbox.h"

namespace {

// Records the windows the entry routine asks for, in order.
class RecordingForms : public ShellForms {
 public:
  void LoadEndWindow() override { calls.push_back(QStringLiteral("end")); }
  void ShowLoadDialog() override {
    calls.push_back(QStringLiteral("load"));
    if (failOnShow) throw std::runtime_error("окно недоступно");
  }
  QStringList calls;
  bool failOnShow = false;
};

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Startup().forms = &forms;
    Startup().newLinks = [this](McadLinks&) { ++linkRuns; };
  }
  QStringList Opened() const {
    return box.LogLinesEndingWith(QStringLiteral("открыто Velmora 3.07"));
  }
  QString Setting(const QString& key) const {
    return Doubles().settings->values.value(QStringLiteral("tavrix/Settings/") + key);
  }

  StartupSandbox box;
  RecordingForms forms;
  int linkRuns = 0;
};

TEST_F(StartupTest, RecordsStartUpValuesReadsSettingsLogsAndShowsTheLoadDialog) {
  Doubles().settings->values[QStringLiteral("tavrix/Settings/LastLoadECAD")] = QStringLiteral("2");
  Doubles().settings->values[QStringLiteral("tavrix/Settings/ColorSchema")] = QStringLiteral("4");
  Elements().reset();
  Main();

  EXPECT_EQ(App().AppExeName, QStringLiteral("tavrix"));
  EXPECT_EQ(Elements().ElemLoadSettingKey[19], QStringLiteral("ElemLoad19"));
  EXPECT_EQ(App().AppPath, box.programFolder);
  EXPECT_EQ(App().AppVersion, QStringLiteral("3.7.12"));
  EXPECT_EQ(App().UserName, QStringLiteral("tester"));
  EXPECT_FALSE(App().SitePresetA);
  EXPECT_FALSE(App().SitePresetB);
  EXPECT_EQ(Settings().SourceKind, QStringLiteral("2"));
  EXPECT_EQ(Settings().ColorSchema, 4);
  EXPECT_EQ(linkRuns, 1);
  // The end window is loaded before the load dialog is shown.
  EXPECT_EQ(forms.calls, (QStringList{QStringLiteral("end"), QStringLiteral("load")}));
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());

  const QStringList opened = Opened();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0].contains(QStringLiteral("  Пользователем tester  открыто Velmora 3.07")))
      << opened[0].toStdString();
  // The title of every message is the product name and the full version.
  EXPECT_EQ(MessageTitle(), QStringLiteral("Velmora 3.7.12"));
}

TEST_F(StartupTest, ReRunLogsASecondOpeningLineAndRenewsEverything) {
  Main();
  EcadWin().PcadWindowTitle = QStringLiteral("left from before");
  Doubles().settings->values[QStringLiteral("tavrix/Settings/LastLoadECAD")] = QStringLiteral("1");
  Main();
  EXPECT_EQ(Opened().size(), 2);
  EXPECT_EQ(linkRuns, 2);
  EXPECT_EQ(Settings().SourceKind, QStringLiteral("1"));
  // Each run asks again; the forms keep one end window and one load dialog.
  EXPECT_EQ(forms.calls.count(QStringLiteral("load")), 2);
  // The registration runs at every start and every re-run.
  EXPECT_EQ(Doubles().starter->started.size(), 6);
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
}

TEST_F(StartupTest, WithoutALinkMakerTheLinkSlotsAreEmptied) {
  Startup().newLinks = nullptr;
  // A stand-in object of an earlier run (never dereferenced).
  auto earlier = std::make_shared<int>(1);
  Links().SWLink = std::shared_ptr<cls_SW>(earlier, reinterpret_cast<cls_SW*>(earlier.get()));
  Main();
  EXPECT_FALSE(Links().SWLink);
  EXPECT_EQ(forms.calls.size(), 2);
}

TEST_F(StartupTest, UninstallSwitchDeletesEverySettingAndLoadsNoWindow) {
  const QString lines[] = {
      QStringLiteral("/Uninstall"),
      QStringLiteral("/UNINSTALL"),
      QStringLiteral("/uninstall"),
      QStringLiteral("-q x/unInstallNow other"),
  };
  for (const QString& line : lines) {
    SCOPED_TRACE(line.toStdString());
    auto& store = Doubles().settings->values;
    store[QStringLiteral("tavrix/Settings/LastLoadECAD")] = QStringLiteral("1");
    store[QStringLiteral("tavrix/Other/Key")] = QStringLiteral("x");
    store[QStringLiteral("someone/Settings/Key")] = QStringLiteral("kept");
    Doubles().process->commandLine = line;
    Main();
    EXPECT_FALSE(store.contains(QStringLiteral("tavrix/Settings/LastLoadECAD")));
    EXPECT_FALSE(store.contains(QStringLiteral("tavrix/Other/Key")));
    EXPECT_TRUE(store.contains(QStringLiteral("someone/Settings/Key")));
    EXPECT_TRUE(forms.calls.isEmpty());
    EXPECT_TRUE(box.LogLines().isEmpty());
    EXPECT_TRUE(Doubles().starter->started.isEmpty());
    EXPECT_TRUE(Doubles().messages->shown.isEmpty());
  }
}

TEST_F(StartupTest, OtherArgumentsAreNotLookedAt) {
  Doubles().process->commandLine = QStringLiteral("/Uninstal board.PcbDoc");
  Doubles().settings->values[QStringLiteral("tavrix/Settings/LastLoadECAD")] = QStringLiteral("1");
  Main();
  EXPECT_TRUE(Doubles().settings->values.contains(QStringLiteral("tavrix/Settings/LastLoadECAD")));
  EXPECT_EQ(forms.calls.size(), 2);
}

TEST_F(StartupTest, MarkerFilesSwitchTheSitePresetsWhateverTheirContent) {
  struct Case {
    const char* dorve;   // nullptr: no file
    const char* palmek;  // nullptr: no file
    bool a, b;
  } cases[] = {
      {nullptr, nullptr, false, false},
      {"", nullptr, true, false},
      {nullptr, "Palmek", false, true},
      {"x", "", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << c.b);
    QFile::remove(box.programFolder + QStringLiteral("/DORVE.TXT"));
    QFile::remove(box.programFolder + QStringLiteral("/Dorve.txt"));
    QFile::remove(box.programFolder + QStringLiteral("/Palmek.txt"));
    if (c.dorve) StartupSandbox::Write(box.programFolder + QStringLiteral("/Dorve.txt"), c.dorve);
    if (c.palmek)
      StartupSandbox::Write(box.programFolder + QStringLiteral("/Palmek.txt"), c.palmek);
    Main();
    EXPECT_EQ(App().SitePresetA, c.a);
    EXPECT_EQ(App().SitePresetB, c.b);
  }
  // The marker's name is matched without regard to case.
  QFile::remove(box.programFolder + QStringLiteral("/Dorve.txt"));
  StartupSandbox::Write(box.programFolder + QStringLiteral("/DORVE.TXT"), "");
  Main();
  EXPECT_TRUE(App().SitePresetA);
}

TEST_F(StartupTest, DecimalSignFollowsTheLocale) {
  const QLocale saved;
  for (auto [language, sign] :
       {std::pair{QLocale::Russian, ","}, std::pair{QLocale::English, "."}}) {
    QLocale::setDefault(QLocale(language));
    Main();
    EXPECT_EQ(App().DecimalSign, QString::fromLatin1(sign));
  }
  QLocale::setDefault(saved);
}

TEST_F(StartupTest, UnexpectedErrorIsReportedUnderTheRoutinesName) {
  forms.failOnShow = true;
  Main();
  ASSERT_EQ(Doubles().messages->shown.size(), 1);
  const RecordedMessage& m = Doubles().messages->shown[0];
  EXPECT_EQ(m.text, QStringLiteral("Main:\r\rокно недоступно"));
  EXPECT_EQ(m.title, QStringLiteral("Velmora 3.7.12"));
  EXPECT_EQ(m.style, MsgStyle::Exclamation);
}

// With a file-size limit (ulimit -f) a write past it fails, and the system ends the writing
// process unless it ignores the signal it sends. After a start the event log passes over the
// failure and a settings save reports it as it reports a full disk, its file left whole and
// unlocked. Run in a child process whose limit is lowered and whose signals are as the system
// set them.
TEST(FileSizeLimitTest, AfterAStartAWritePastTheLimitFailsAndIsReported) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  constexpr rlim_t kLimit = 4096;
  auto startAndSave = [&] {
    // The child runs no test listener: it sets up what each test starts from itself.
    Doubles() = InstallPlatformDoubles();
    ResetProgramState();
    StartupSandbox box;
    // An event log already past the limit: the start appends to it.
    StartupSandbox::Write(box.programFolder + QStringLiteral("/tavrix.log"),
                          QByteArray(kLimit + 100, 'x'));
    Platform().settings = std::make_unique<IniSettingsStore>(box.tmp.filePath("config"));
    const QString file = Platform().settings->Location(QStringLiteral("tavrix"));
    QDir().mkpath(QFileInfo(file).path());
    StartupSandbox::Write(file, "[Settings]\nLastLoadECAD=4\n");
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = kLimit;
    setrlimit(RLIMIT_FSIZE, &limit);
    Main();
    const bool started = Settings().SourceKind == QStringLiteral("4");
    const bool saved = SaveSetting(QStringLiteral("ModelNamePrefix"), QString(2 * kLimit, 'p'));
    QFile back(file);
    back.open(QIODevice::ReadOnly);
    const bool whole = back.readAll() == "[Settings]\nLastLoadECAD=4\n";
    // The file and the system's reason.
    const bool told =
        ShownMessages() ==
        QStringList{MessageText(SettingsNotWrittenMessage(file, SystemReason(EFBIG)))};
    const bool unlocked = !QFileInfo::exists(file + QStringLiteral(".lock"));
    std::fprintf(stderr, "started %d, saved %d, whole %d, told %d, unlocked %d\n", started, saved,
                 whole, told, unlocked);
    // No destructor runs after _Exit: the sandbox goes first.
    box.tmp.remove();
    std::_Exit(started && !saved && whole && told && unlocked ? 0 : 1);
  };
  EXPECT_EXIT(startAndSave(), ::testing::ExitedWithCode(0), "");
}

TEST(AppTitleTest, ShowsMajorAndTwoDigitMinorVersion) {
  struct Case {
    int major, minor, revision;
    const char* title;
  } cases[] = {
      {3, 7, 12, "Velmora 3.07"},
      {2, 77, 1543, "Velmora 2.77"},
      {2, 5, 0, "Velmora 2.05"},
      {10, 0, 1, "Velmora 10.00"},
  };
  for (const Case& c : cases) {
    App().VersionMajor = c.major;
    App().VersionMinor = c.minor;
    App().VersionRevision = c.revision;
    EXPECT_EQ(AppTitle(), QString::fromUtf8(c.title));
  }
}

TEST(AppVersionTest, TheBuildCarriesTheProjectVersion) {
  StartupSandbox box;
  App().reset();  // the version the build passes in
  Main();
  EXPECT_EQ(App().AppVersion, QStringLiteral("3.7.12"));
  EXPECT_EQ(AppTitle(), QStringLiteral("Velmora 3.07"));
}

TEST(ComputerAndUserNameTest, ReturnsTheComputerAndSetsTheUser) {
  Doubles().process->userName = QStringLiteral("ivanov");
  Doubles().process->computerName = QStringLiteral("KB-12");
  QString user;
  EXPECT_EQ(ComputerAndUserName(user), QStringLiteral("KB-12"));
  EXPECT_EQ(user, QStringLiteral("ivanov"));
}

}  // namespace
