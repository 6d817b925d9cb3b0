#pragma once
// The program started as the user starts it, for tests on a display: the entry routine run, its
// load dialog shown and exposed.

#include <gtest/gtest.h>

#include <QTest>
#include <stdexcept>

#include "app/program_startup.h"
#include "shell/startup.h"
#include "ui/main/frm_load.h"
#include "ui/main/program_forms.h"

inline frmLoad& StartProgramShown() {
  InstallProgramStartup();
  Main();
  frmLoad* load = Forms().LoadDialog();
  if (!load) throw std::runtime_error("no load dialog");
  EXPECT_TRUE(QTest::qWaitForWindowExposed(load));
  return *load;
}
