// The road of an export: the execute command checks and connects, the job window runs the
// driver on the recording link and ends the job. The call log of every action is printed
// (ctest -V -R ExportRoad).

#include <gtest/gtest.h>

#include <iostream>

#include "mcad/export_fixture.h"
#include "mcad/job_runner.h"
#include "shell/messages.h"

namespace {

// The main window hands the job over; the job window runs the driver of the closed dialog.
class RoadHost : public JobHost, public JobWindowView {
 public:
  explicit RoadHost(ExportDriver& driver) : driver_(driver) {}
  void ShowMainWindow() override {}
  QString MainWindowCaption() const override { return QStringLiteral("main"); }
  void RefreshMainWindow() override {}
  void RunExport(StatusLabel* l1, StatusLabel* l2) override { driver_.Execute(l1, l2); }
  void UnloadExportDialog() override { ++unloaded; }
  void SetTitle(const QString& t) override { title = t; }
  QString Title() const override { return title; }
  void HideWindow() override {}
  void UnloadWindow() override {}
  QString title;
  int unloaded = 0;

 private:
  ExportDriver& driver_;
};

using ExportRoad = ExportTest;

TEST_F(ExportRoad, EveryActionFromTheExecuteCommandThroughTheJobWindow) {
  GridOn({0, 1, 3, 5, 6, 15, 16, 17, 18});
  c.drawPlateOn = true;
  c.drawAsseOn = true;
  c.attr3DExecOn = true;
  c.attrFromLayerChecked = true;
  Settings().ElemExtrudePlace[5] = QStringLiteral("1");
  const QStringList expected[] = {
      {"IsOpen", "CreateMonolith", "CreateDrawingViews", "CreateDrawingViews", "AttrToDrawView",
       "AttrToDrawView"},
      {"IsOpen", "CreateMonolith", "CreateDrawingViews", "CreateDrawingViews", "AttrToDrawView",
       "AttrToDrawView"},
      {"IsOpen", "CreatePlate", "CreateUpdateAssembly", "CreateDrawingViews",
       "CreateDrawingViews", "AttrToDrawView", "AttrToDrawView"},
      {"IsOpen", "CreateUpdateAssembly", "CreateDrawingViews", "CreateDrawingViews",
       "AttrToDrawView", "AttrToDrawView"},
      {"IsOpen", "CreateUpdateAssembly", "CreateDrawingViews", "CreateDrawingViews",
       "AttrToDrawView", "AttrToDrawView"},
      {"IsOpen", "AttrToDrawView"},
      {"IsOpen", "CreateDrawingViews", "CreateDrawingViews", "AttrToDrawView", "AttrToDrawView",
       "InsertMountingViews"},
  };
  for (int action = 0; action <= 6; ++action) {
    ExportChoices x = c;
    x.action = action;
    // The dialog turns the element rows off for the two drawing-only actions.
    if (action >= 5) x.gridOn = {};
    x.createMVOn = action == 6;
    RecordingMcadLink& link = Link();
    link.log.clear();
    ExportDriver driver(x);
    ASSERT_TRUE(driver.cmdExecute(nullptr)) << action;
    RoadHost host(driver);
    ProcessJob job(host, host, {&lbl1, &lbl2, nullptr, nullptr});
    job.Load();
    job.TypeOfWork = ProcessJob::CreateUpdateMCAD;
    job.ProcStart();
    EXPECT_EQ(link.Members(), expected[action]) << action;
    EXPECT_EQ(host.unloaded, 1);
    std::cout << "action " << action << ":\n" << link.LogText().toStdString() << "\n\n";
  }
  EXPECT_EQ(Messages().shown.size(), 7);
  for (const RecordedMessage& m : Messages().shown)
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("\r\nГотово!")));
}

}  // namespace
