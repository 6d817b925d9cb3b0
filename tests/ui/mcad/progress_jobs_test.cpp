// The main window's job hand-over reaching the progress window.

#include "ui/mcad/progress_jobs.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/test_support.h"
#include "library/model_library.h"
#include "mcad/recording_mcad_link.h"
#include "mcad/solidworks/sw_link.h"
#include "platform/solidworks/sw_standin.h"
#include "shell/app_state.h"
#include "shell/messages.h"
#include "ui/mcad/frm_process.h"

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

TEST(ProgressJobWindows, SolidWorksMoveWithoutAnAssemblyMovesNothing) {
  QTemporaryDir dir;
  InstallSolidWorksClass(std::make_shared<SwStandInClass>(dir.path()));
  cls_SW link;
  InstallMcadLinks([&](int i) -> IMcadLink* { return i == 2 ? &link : nullptr; });
  Library().McadSelected = {false, false, true};
  ProgressJobWindows jobs;
  jobs.unloadExportDialog = [] {};
  jobs.SetTypeOfWork(ProcessJob::ModifyMCAD);
  jobs.ShowProgress();
  jobs.ProcStart();
  // SolidWorks is started, holds no assembly, and the job says so and ends with errors: it does
  // not go on to say that the assembly had nothing to move.
  QStringList texts;
  for (const auto& m : Doubles().messages->shown) texts << m.text;
  ASSERT_EQ(texts.size(), 2) << texts.join(u'|').toStdString();
  EXPECT_EQ(texts[0], QStringLiteral("Сборка не доступна"));
  EXPECT_TRUE(texts[1].startsWith(QStringLiteral("\r\nЗавершено с ошибками.")))
      << texts[1].toStdString();
  StandInLifetime::End();
  InstallSolidWorksClass(nullptr);
  InstallMcadLinks({});
  Library().ResetValues();
}

}  // namespace
