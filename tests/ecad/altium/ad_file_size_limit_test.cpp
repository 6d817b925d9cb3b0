// A write-back past the file-size limit (ulimit -f) after the program has started: the system
// would end the program with a signal unless the start ignored it; the write must fail instead,
// the board stay whole and the user learn which file was not written, and why.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "common/test_support.h"
#include "common/written_files.h"
#include "ecad/altium/ad_writeback.h"
#include "platform/file_write.h"
#include "platform/program_state.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/startup_sandbox.h"

namespace {

// Run in a child process whose limit is lowered and whose signals are as the system set them.
TEST(ADWriteBackSizeLimitTest, AfterAStartAWriteBackPastTheLimitFailsAndIsReported) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const QByteArray demo = ReadBytes(QStringLiteral(VELMORA_EXAMPLES "/demo_board.PcbDoc"));
  ASSERT_FALSE(demo.isEmpty());
  auto startAndWriteBack = [&] {
    // The child runs no test listener: it sets up what each test starts from itself.
    Doubles() = InstallPlatformDoubles();
    ResetProgramState();
    StartupSandbox box;
    const QString path = box.tmp.filePath(QStringLiteral("board.PcbDoc"));
    WriteBytes(path, demo);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(demo.size() / 2);
    setrlimit(RLIMIT_FSIZE, &limit);
    Main();
    Load().AdFilePaths[1] = path;
    const int written = ModifyADHeight(QStringLiteral("10"), {QStringLiteral("U1")}, 1);
    const bool whole = ReadBytes(path) == demo;
    // The system's reason, not only the file.
    const bool told = ShownMessages() ==
                      QStringList{MessageText(ADFileNotWrittenMessage(path, SystemReason(EFBIG)))};
    std::fprintf(stderr, "written %d, whole %d, told %d\n", written, whole, told);
    // No destructor runs after _Exit: the sandbox goes first.
    box.tmp.remove();
    std::_Exit(written == 0 && whole && told ? 0 : 1);
  };
  EXPECT_EXIT(startAndWriteBack(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
