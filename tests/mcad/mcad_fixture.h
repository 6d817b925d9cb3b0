#pragma once
// The program-wide state the shared MCAD texts read, put back before and after every test.

#include <gtest/gtest.h>

#include <memory>

#include "library/model_library.h"
#include "model/board_model.h"
#include "model/component_pcb.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/settings.h"

inline void ResetMcadState() {
  Settings().reset();
  Library().ResetValues();
  Load().reset();
  Board().reset();
  App().reset();
  Elements().reset();
}

// The test main resets the program's state before every test; ResetMcadState is for a test that
// starts over half way.
class McadTest : public ::testing::Test {};

// A component with the fields the texts read.
inline ComponentPtr Comp(const QString& refDes, const QString& type = QString(),
                         double offset = 0) {
  auto c = std::make_shared<clsComponentPCB>();
  c->SetIsComp(true);
  c->RefDes = refDes;
  c->CompType = type;
  c->Offset = offset;
  return c;
}
