// The services registry holds every seam, the links' too, and one reset puts all of them back:
// what the test main does before every test.

#include <gtest/gtest.h>

#include "common/test_support.h"
#include "ecad/live/live_link.h"
#include "library/preview_links.h"
#include "mcad/copy_parts_link.h"
#include "mcad/exec_dialog.h"
#include "mcad/job_runner.h"
#include "mcad/mcad_link.h"
#include "mcad/recording_mcad_link.h"
#include "platform/catia/ca_standin.h"
#include "platform/inventor/ai_standin.h"
#include "platform/platform.h"
#include "platform/program_state.h"
#include "platform/solidworks/sw_standin.h"
#include "shell/app_state.h"
#include "shell/ecad_windows.h"
#include "shell/load_state.h"
#include "shell/settings.h"

namespace {

class ListedLiveLink : public NoRunningDesign {};

// Every slot of the layers above the platform filled, as the program's start does.
void InstallEveryLinkSeam(RecordingMcadLink& link, StandInSavedBmpLink& bmp,
                          StandInThumbnailAILink& thumbs, int& written, int& opened) {
  InstallSolidWorksClass(std::make_shared<SwStandInClass>());
  auto inventor = std::make_shared<AiStandInClasses>();
  InstallInventorClasses(inventor, inventor);
  InstallCatiaClass(std::make_shared<CaStandInClass>());
  InstallSwBitmapRenderer([](const TopViewScene&, int, int) { return QByteArray("bmp"); });
  InstallAiThumbnailRenderer([](const TopViewScene&) { return QByteArray("png"); });
  InstallLiveLink(std::make_unique<ListedLiveLink>());
  PreviewLinks().SWLink = [&bmp]() -> ISavedBmpLink* { return &bmp; };
  PreviewLinks().AILink = [&thumbs]() -> IThumbnailAILink* { return &thumbs; };
  PreviewLinks().SWModels = []() -> IModelCreationLink* { return nullptr; };
  CopyPartsLinks().AILink = []() -> ICopyPartsLink* { return nullptr; };
  InstallMcadLinks([&link](int) -> IMcadLink* { return &link; });
  InstallAltiumMoveWriter(
      [&written](int, ProgressBarSink*, int, StatusSink*, StatusSink*) { ++written; });
  InstallThicknessOpener([&opened](const ThicknessRequest&) { ++opened; });
}

TEST(ServicesRegistryTest, TheLinksSeamsLiveInTheRegistryAndOneResetEmptiesThem) {
  RecordingMcadLink link;
  StandInSavedBmpLink bmp;
  StandInThumbnailAILink thumbs;
  int written = 0;
  int opened = 0;
  InstallEveryLinkSeam(link, bmp, thumbs, written, opened);

  // The accessors read the registry's slots.
  const LinkServices& seams = Platform().links;
  EXPECT_EQ(SolidWorksClass(), seams.solidWorks.get());
  EXPECT_NE(SolidWorksClass(), nullptr);
  EXPECT_EQ(InventorClass(), seams.inventor.get());
  EXPECT_EQ(ApprenticeClass(), seams.apprentice.get());
  EXPECT_EQ(CatiaClass(), seams.catia.get());
  EXPECT_NE(CatiaClass(), nullptr);
  EXPECT_EQ(&LiveLink(), seams.liveLink.get());
  EXPECT_NE(dynamic_cast<ListedLiveLink*>(&LiveLink()), nullptr);
  EXPECT_EQ(McadLink(2), &link);
  OpenThicknessDialog(ThicknessRequest{});
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(seams.altiumMoveWriter);

  Doubles() = InstallPlatformDoubles();

  EXPECT_EQ(SolidWorksClass(), nullptr);
  EXPECT_EQ(InventorClass(), nullptr);
  EXPECT_EQ(ApprenticeClass(), nullptr);
  EXPECT_EQ(CatiaClass(), nullptr);
  EXPECT_FALSE(seams.swBitmapRenderer);
  EXPECT_FALSE(seams.aiThumbnailRenderer);
  // An empty live-link slot is the program's own link with no running design.
  EXPECT_EQ(dynamic_cast<ListedLiveLink*>(&LiveLink()), nullptr);
  EXPECT_NE(dynamic_cast<NoRunningDesign*>(&LiveLink()), nullptr);
  EXPECT_FALSE(PreviewLinks().SWLink);
  EXPECT_FALSE(PreviewLinks().AILink);
  EXPECT_FALSE(PreviewLinks().SWModels);
  EXPECT_FALSE(CopyPartsLinks().AILink);
  EXPECT_EQ(McadLink(2), nullptr);
  OpenThicknessDialog(ThicknessRequest{});
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(seams.altiumMoveWriter);
  EXPECT_EQ(written, 0);
}

TEST(ServicesRegistryTest, TheLiveLinksOwnStatePassesWithTheReset) {
  LiveLink().PcadFileName = QStringLiteral("board.pcb");
  LiveLink().DbxLibHandle = 7;
  Doubles() = InstallPlatformDoubles();
  EXPECT_TRUE(LiveLink().PcadFileName.isEmpty());
  EXPECT_EQ(LiveLink().DbxLibHandle, 0);
}

TEST(ProgramStateTest, OneResetPutsEveryUsedStateStructBack) {
  App().DecimalSign = QStringLiteral("#");
  App().bStopProcess = true;
  Settings().SourceKind = QStringLiteral("1");
  Load().EcadFilePath = QStringLiteral("/boards/a.PcbDoc");
  EcadWin().PcadWindowTitle = QStringLiteral("P-CAD 2006 PCB");
  for (const char* name : {"App()", "Settings()", "Load()", "EcadWin()"})
    EXPECT_TRUE(RegisteredStateNames().contains(QLatin1String(name))) << name;

  ResetProgramState();

  EXPECT_EQ(App().DecimalSign, AppState().DecimalSign);
  EXPECT_FALSE(App().bStopProcess);
  EXPECT_EQ(Settings().SourceKind, SettingsMirror().SourceKind);
  EXPECT_TRUE(Load().EcadFilePath.isEmpty());
  EXPECT_TRUE(EcadWin().PcadWindowTitle.isEmpty());
}

}  // namespace
