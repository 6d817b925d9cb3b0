#include "platform/cad_standin/failure_plan.h"

#include <gtest/gtest.h>

#include "platform/cad_standin/call_journal.h"

TEST(FailurePlan, FailsTheNamedOperationOnlyAtItsPlannedCall) {
  struct Case {
    int nth;
    PlannedFailure how;
  };
  for (const Case& c : {Case{1, PlannedFailure::Nothing}, Case{3, PlannedFailure::Nothing},
                        Case{2, PlannedFailure::AutomationError}}) {
    FailurePlan plan;
    plan.FailAt("Save", c.nth, c.how);
    for (int call = 1; call <= 4; ++call) {
      EXPECT_FALSE(plan.Fails("Open")) << "other operations are not touched";
      if (call != c.nth) {
        EXPECT_FALSE(plan.Fails("Save")) << call;
      } else if (c.how == PlannedFailure::Nothing) {
        EXPECT_TRUE(plan.Fails("Save")) << call;
      } else {
        try {
          plan.Fails("Save");
          ADD_FAILURE() << "no error raised";
        } catch (const AutomationError& e) {
          EXPECT_STREQ(e.what(), "Automation error");
        }
      }
    }
    EXPECT_EQ(plan.Calls("Save"), 4);
  }
}

TEST(FailurePlan, AlwaysFailsUntilCleared) {
  FailurePlan plan;
  plan.FailAlways("New", PlannedFailure::Nothing);
  EXPECT_TRUE(plan.Fails("New"));
  EXPECT_TRUE(plan.Fails("New"));
  plan.Clear();
  EXPECT_FALSE(plan.Fails("New"));
  EXPECT_EQ(plan.Calls("New"), 1);
}

TEST(CallJournal, KeepsCallsInOrderWithTheirArguments) {
  CallJournal journal;
  journal.Record("Select", {"Спереди", "PLANE"});
  journal.Record("Clear");
  journal.Record("Select", {"Top", "PLANE"});
  EXPECT_EQ(journal.Names(), (QStringList{"Select", "Clear", "Select"}));
  EXPECT_EQ(journal.Count("Select"), 2);
  ASSERT_NE(journal.Last("Select"), nullptr);
  EXPECT_EQ(journal.Last("Select")->args, (QStringList{"Top", "PLANE"}));
  EXPECT_EQ(journal.Last("Open"), nullptr);
}
