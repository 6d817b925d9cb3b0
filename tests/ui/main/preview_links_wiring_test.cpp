#include <gtest/gtest.h>

#include "app/program_startup.h"
#include "library/preview_links.h"
#include "mcad/inventor/ai_link.h"
#include "mcad/solidworks/sw_link.h"
#include "shell/startup.h"

namespace {

// The previews reach the links the entry routine made last; until the links reach their
// programs they answer as unreachable ones.
TEST(PreviewLinksWiringTest, PreviewsAskTheCurrentLinksWhichAnswerAsUnreachable) {
  InstallProgramStartup();
  NewMcadLinks(Links());
  ISavedBmpLink* sw = PreviewLinks().SWLink();
  IThumbnailAILink* ai = PreviewLinks().AILink();
  EXPECT_EQ(sw, Links().SWLink.get());
  EXPECT_EQ(ai, Links().AILink.get());
  QString bitmap = "stale";
  EXPECT_FALSE(sw->SavedBMP("/lib/R0805.SLDPRT", "/program", bitmap, "1A"));
  EXPECT_EQ(bitmap, "");
  EXPECT_FALSE(ai->GetThumbnailAI("/lib/R0805.ipt").has_value());

  NewMcadLinks(Links());
  EXPECT_EQ(PreviewLinks().SWLink(), Links().SWLink.get());
  Links().reset();
  EXPECT_EQ(PreviewLinks().SWLink(), nullptr);
  EXPECT_EQ(PreviewLinks().AILink(), nullptr);
  PreviewLinks().reset();
}

}  // namespace
