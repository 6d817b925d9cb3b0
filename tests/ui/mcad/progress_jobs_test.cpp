// The main window's job hand-over reaching the progress window.

#include <gtest/gtest.h>

#include "common/test_support.h"
#include "library/model_library.h"
#include "mcad/recording_mcad_link.h"
#include "shell/app_state.h"
#include "shell/messages.h"
#include "ui/mcad/frm_process.h"
#include "ui/mcad/progress_jobs.h"

namespace {

TEST(ProgressJobWindows, HandOverRunsTheJobInAProgressWindowWithTheLoadedSlot) {
  RecordingMcadLink link;
  link.counts = {2};
  InstallMcadLinks([&](int i) -> IMcadLink* { return i == 2 ? &link : nullptr; });
  Library().McadSelected = {false, false, true};
  ProgressJobWindows jobs;
  int unloaded = 0;
  jobs.unloadExportDialog = [&] { ++unloaded; };
  jobs.SetTypeOfWork(ProcessJob::ModifyMCAD);
  jobs.SetIndexAD(1);
  jobs.ShowProgress();
  ASSERT_NE(jobs.Window(), nullptr);
  EXPECT_TRUE(jobs.Window()->isVisible());
  jobs.ActivateProgress();
  EXPECT_EQ(Doubles().events->activated, QStringList{MessageTitle()});
  jobs.ProcStart();
  EXPECT_EQ(link.Members(), QStringList{QStringLiteral("OccurrencesQueryOrModify")});
  ASSERT_FALSE(Doubles().messages->shown.isEmpty());
  EXPECT_EQ(Doubles().messages->shown[0].text,
            QStringLiteral("Переразмещено компонентов сборки — 2"));
  EXPECT_EQ(unloaded, 1);
  EXPECT_FALSE(jobs.Window()->isVisible());
  InstallMcadLinks({});
  Library().ResetValues();
}

}  // namespace
