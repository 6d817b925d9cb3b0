#pragma once
// The whole export of a board as a user runs it, for the benchmarks that time it: the links on
// their stand-ins by name, the export dialog's choices of a new assembly with every element row on,
// and the job window around the export driver (the progress window's job "Создать новую сборку").

#include <QString>
#include <algorithm>
#include <functional>
#include <memory>

#include "altium_board_generator.h"
#include "export_board.h"
#include "library/model_library.h"
#include "mcad/catia/ca_link.h"
#include "mcad/export_driver.h"
#include "mcad/inventor/ai_link.h"
#include "mcad/job_runner.h"
#include "mcad/solidworks/sw_link.h"
#include "platform/catia/ca_standin.h"
#include "platform/doubles.h"
#include "platform/inventor/ai_standin.h"
#include "platform/solidworks/sw_standin.h"

struct ExportLink {
  const char* name;
  int mcad;
  const char* part;  // the board part's file, named in the save dialog
};

inline const ExportLink kExportLinks[] = {
    {"solidworks", kMcadSolidWorks, "board.sldprt"},
    {"inventor", kMcadInventor, "board.ipt"},
    {"catia", kMcadCatia, "board.CATPart"},
};

inline const ExportLink* ExportLinkNamed(const QByteArray& name) {
  for (const ExportLink& l : kExportLinks)
    if (name == l.name) return &l;
  return nullptr;
}

// The generated board of C components: 4 C pads, C vias, 8 C track segments (the components'
// overlay frames among them) and two pours of C / 2 vertices, so that everything grows with C.
inline AltiumBoardParams ExportBoardOf(int components) {
  return {components, 4 * components, components, 8 * components, 2, std::max(8, components / 2)};
}

// The link of the system on its stand-in, whose documents go into the data folder, installed as
// the program's; `journal` reads the stand-in's record of the calls while it runs.
struct StandInLink {
  std::unique_ptr<IMcadLink> link;
  std::function<const CallJournal*()> journal;
};

inline StandInLink StartStandInLink(int mcad, const QString& data) {
  StandInLink s;
  if (mcad == kMcadSolidWorks) {
    auto cls = std::make_shared<SwStandInClass>(data);
    InstallSolidWorksClass(cls);
    s.journal = [cls]() -> const CallJournal* {
      return cls->running() ? &cls->running()->journal : nullptr;
    };
    s.link = std::make_unique<cls_SW>();
  } else if (mcad == kMcadInventor) {
    auto classes = std::make_shared<AiStandInClasses>(data);
    InstallInventorClasses(classes, classes);
    s.journal = [classes]() -> const CallJournal* {
      return classes->running() ? &classes->running()->journal : nullptr;
    };
    s.link = std::make_unique<cls_AI>();
  } else {
    auto cls = std::make_shared<CaStandInClass>(data);
    InstallCatiaClass(cls);
    s.journal = [cls]() -> const CallJournal* {
      return cls->Running() ? &cls->Running()->journal : nullptr;
    };
    s.link = std::make_unique<cls_CA>();
  }
  IMcadLink* installed = s.link.get();
  InstallMcadLinks([installed, mcad](int i) { return i == mcad ? installed : nullptr; });
  return s;
}

// The job window and the main window around the export driver.
class ExportJobWindow : public JobHost, public JobWindowView {
 public:
  explicit ExportJobWindow(ExportDriver& driver) : driver_(driver) {}
  void ShowMainWindow() override {}
  QString MainWindowCaption() const override { return QStringLiteral("main"); }
  void RefreshMainWindow() override {}
  void RunExport(StatusLabel* l1, StatusLabel* l2) override { driver_.Execute(l1, l2); }
  void UnloadExportDialog() override {}
  void SetTitle(const QString& t) override { title_ = t; }
  QString Title() const override { return title_; }
  void HideWindow() override {}
  void UnloadWindow() override {}

 private:
  ExportDriver& driver_;
  QString title_;
};

// The export dialog's choices: a new assembly of everything, clearance cuts of 0.2 mm.
inline ExportChoices NewAssemblyOfEverything(int mcad) {
  ExportChoices c;
  c.mcad = mcad;
  c.action = 2;
  c.gridOn.fill(true);
  c.plateThick = QStringLiteral("1,5");
  c.attrFontSize = QStringLiteral("2,5");
  c.fontSizeMax3D = QStringLiteral("2");
  c.fontSizeMin3D = QStringLiteral("1");
  c.attrPosition2D = c.attrPosition3D = QStringLiteral("0");
  c.clearanceTop = {QStringLiteral("0,2")};
  c.clearanceBot = {QStringLiteral("0,2")};
  return c;
}

// The board file read as the main window's load leaves it, every element chosen, the link's
// system chosen in the model library with the output folder, and its stand-in started with its
// documents in folder/data; the save dialog names the board part in the folder.
inline StandInLink PrepareExportJob(const ExportLink& link, const QString& board,
                                    const QString& folder, ScriptedDialogs& dialogs) {
  ReadExportBoard(board);
  Load().ElemChecked.fill(true);
  Library().SetMcadMasks(QString::number(link.mcad));
  Library().McadSelected = {link.mcad == kMcadInventor, link.mcad == kMcadCatia,
                            link.mcad == kMcadSolidWorks};
  Library().McadOutputFolder = folder;
  StandInLink s = StartStandInLink(link.mcad, folder + QStringLiteral("/data"));
  dialogs.files.push_back(folder + QLatin1Char('/') + QLatin1String(link.part));
  return s;
}
