#include "app/program_startup.h"

#include <memory>

#include "ecad/live/live_designs.h"
#include "library/preview_links.h"
#include "mcad/catia/ca_link.h"
#include "mcad/copy_parts_link.h"
#include "mcad/inventor/ai_link.h"
#include "mcad/mcad_link.h"
#include "mcad/solidworks/sw_link.h"
#include "platform/cad_standin/pcad_standin.h"
#include "platform/catia/ca_standin.h"
#include "platform/inventor/ai_standin.h"
#include "platform/platform.h"
#include "platform/qt/cad_top_view.h"
#include "platform/shell_folders.h"
#include "platform/solidworks/sw_standin.h"
#include "platform/standin_session.h"
#include "shell/startup.h"
#include "ui/library/program_library.h"
#include "ui/main/load_openers.h"
#include "ui/main/program_forms.h"
#include "ui/mcad/frm_thickness.h"
#include "ui/mcad/progress_jobs.h"
#include "ui/shell/frm_end_writes.h"

void NewMcadLinks(McadLinks& links) {
  links.SWLink = std::make_shared<cls_SW>();
  links.AILink = std::make_shared<cls_AI>();
  links.CALink = std::make_shared<cls_CA>();
}

void RegisterCatiaThumbnails(FileSystemShell& shell) {
  // As an installed CATIA does: the shell shows its parts and products by what they hold, here
  // the top view the stand-in draws of the saved file, at the size the shell asks for.
  const ThumbnailHandler topView = [](const QString& path, qint32 width,
                                      qint32 height) -> std::optional<QByteArray> {
    const std::optional<TopViewScene> scene = CatiaFileTopView(path);
    if (!scene || width <= 0 || height <= 0) return std::nullopt;
    return TopViewBmpBytes(*scene, QSize(width, height));
  };
  for (const char* extension : {"CATPart", "CATProduct"})
    shell.RegisterThumbnailHandler(QLatin1String(extension), topView);
}

void InstallProgramStartup() {
  // What the MCAD programs hold unsaved is written as the program ends, shown while it is.
  Platform().links.endProgress = EndWritesWindow();
  // SolidWorks on this platform is the stand-in server, started when the link first asks.
  InstallSolidWorksClass(std::make_shared<SwStandInClass>());
  InstallSwBitmapRenderer([](const TopViewScene& scene, int width, int height) {
    return TopViewBmpBytes(scene, QSize(width, height));
  });
  // So is Autodesk Inventor (a 2020 release, major version 24) with its Apprentice server; a
  // saved part keeps a picture of its top view as its thumbnail.
  auto inventor = std::make_shared<AiStandInClasses>(QString(), 24);
  InstallInventorClasses(inventor, inventor);
  // And CATIA, started when the link first asks; what is left unsaved at the end is written,
  // a drawing beside the model it shows.
  InstallCatiaClass(std::make_shared<CaStandInClass>());
  InstallAiThumbnailRenderer(
      [](const TopViewScene& scene) { return TopViewPngBytes(scene, QSize(256, 256)); });
  if (auto* shell = dynamic_cast<FileSystemShell*>(Platform().shellFolders.get()))
    RegisterCatiaThumbnails(*shell);
  StartupHooks& hooks = Startup();
  hooks.forms = &Forms();
  hooks.newLinks = NewMcadLinks;
  InstallMainWindowOpeners();
  InstallModelLibrary(std::make_unique<ProgramModelLibrary>());
  InstallJobWindows(std::make_unique<ProgressJobWindows>());
  InstallThicknessOpener(ShowThicknessDialog);
  InstallMcadLinks([](int mcadIndex) -> IMcadLink* {
    const McadLinks& links = Links();
    switch (mcadIndex) {
      case kMcadInventor:
        return links.AILink.get();
      case kMcadCatia:
        return links.CALink.get();
      case kMcadSolidWorks:
        return links.SWLink.get();
      default:
        return nullptr;
    }
  });
  // The previews ask for the links at each use: the entry routine renews them at every run.
  PreviewLinks().SWLink = []() -> ISavedBmpLink* { return Links().SWLink.get(); };
  PreviewLinks().AILink = []() -> IThumbnailAILink* { return Links().AILink.get(); };
  PreviewLinks().SWModels = []() -> IModelCreationLink* { return Links().SWLink.get(); };
  CopyPartsLinks().AILink = []() -> ICopyPartsLink* { return Links().AILink.get(); };
}

void InstallLiveDesigns() {
  RegisterPcadStandinStarter();
  RegisterExpeditionStandinStarter();
  InstallLiveLink(std::make_unique<LiveDesigns>());
  StartStandinsFromSession();
}
