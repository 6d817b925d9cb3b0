#pragma once
// The main window and the job window as far as a job drives them: the job window runs the export
// driver of the closed export dialog (none for the comparison jobs) and counts what it is asked.

#include <QString>
#include <QStringList>
#include <initializer_list>

#include "mcad/export_driver.h"
#include "mcad/job_runner.h"
#include "shell/load_state.h"

class ExportRoadHost : public JobHost, public JobWindowView {
 public:
  explicit ExportRoadHost(ExportDriver* driver = nullptr) : driver_(driver) {}
  void ShowMainWindow() override {}
  QString MainWindowCaption() const override { return QStringLiteral("main"); }
  void RefreshMainWindow() override { ++refreshed; }
  void RunExport(StatusLabel* l1, StatusLabel* l2) override {
    if (driver_) driver_->Execute(l1, l2);
  }
  void UnloadExportDialog() override { ++unloaded; }
  void SetTitle(const QString& t) override { title = t; }
  QString Title() const override { return title; }
  void HideWindow() override {}
  void UnloadWindow() override {}
  QString title;
  int refreshed = 0;
  int unloaded = 0;

 private:
  ExportDriver* driver_;
};

// The export of the choices from the execute command through the job window with its two labels;
// false, with nothing run, when the execute command does not connect.
inline bool ExportThroughJobWindow(const ExportChoices& choices, StatusLabel* lbl1,
                                   StatusLabel* lbl2) {
  ExportDriver driver(choices);
  if (!driver.cmdExecute(nullptr)) return false;
  ExportRoadHost host(&driver);
  ProcessJob job(host, host, {lbl1, lbl2, nullptr, nullptr});
  job.Load();
  job.TypeOfWork = ProcessJob::CreateUpdateMCAD;
  job.ProcStart();
  return true;
}

// The jobs that ended among the texts shown: each ends with "Готово!", or, when a step failed, with
// the line that says the job ended with errors.
inline qsizetype JobsEnded(const QStringList& texts) {
  return texts.filter(QStringLiteral("Готово!")).size() + texts.filter(kEndedWithErrors).size();
}

// The export dialog left for the board part alone (no assembly, no drawing) with the elements
// given, each chosen in the load too.
inline ExportChoices BoardPartChoices(int mcad, std::initializer_list<int> elements) {
  ExportChoices c;
  c.mcad = mcad;
  c.action = 2;
  for (int i : elements)
    c.gridOn[size_t(i)] = Load().ElemChecked[size_t(i)] = Load().ElemLoaded[size_t(i)] = true;
  c.plateThick = QStringLiteral("1,6");
  c.fontSizeMax3D = QStringLiteral("2");
  c.fontSizeMin3D = QStringLiteral("1");
  c.attrFontSize = QStringLiteral("2,5");
  return c;
}

// The export dialog left for a new assembly of the board and its components with both drawings,
// the notes and the mounting views on the active sheet.
inline ExportChoices NewAssemblyWithDrawings(int mcad) {
  ExportChoices c;
  c.mcad = mcad;
  c.action = 2;
  for (int i : {0, 15, 16}) c.gridOn[size_t(i)] = true;
  c.plateThick = QStringLiteral("1,5");
  c.attrFontSize = QStringLiteral("2,5");
  c.fontSizeMax3D = QStringLiteral("2");
  c.fontSizeMin3D = QStringLiteral("1");
  c.attrPosition2D = QStringLiteral("0");
  c.drawPlateOn = c.drawAsseOn = true;
  c.drawPlateScale = c.drawAsseScale = QStringLiteral("1 : 1");
  c.createMVOn = true;
  c.onActiveSheet = true;
  return c;
}
