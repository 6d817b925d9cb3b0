#include "mcad/export_context.h"

#include "model/board_model.h"
#include "platform/platform.h"
#include "platform/program_state.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/model_names.h"
#include "shell/numbers.h"
#include "shell/settings.h"

ExportState& Export() { return ProgramState<ExportState>("Export()"); }

double ExportContext::Thickness(int column, int element) const {
  return StrToDouble(elements.ElemThickness[size_t(column)][size_t(element)]);
}

QString ExportContext::ElementPartName(const QString& elementName) const {
  return ::ElementPartName(load.EcadFileName, elementName);
}

void ExportContext::RequestStop() const { app.bStopProcess = true; }

bool ExportContext::IsStopProcess() const { return IsStopProcessOn(platform, app); }

bool ExportContext::IsStopProcessInLoop() const { return IsStopProcessInLoopOn(platform, app); }

void ExportContext::Beep() const { platform.sound->Beep(0, 0); }

const ExportContext& ProgramExportContext() {
  // Every part is a program-wide struct made once; the platform's services are looked up in its
  // registry at every call, so doubles a test installs later are the ones called.
  static const ExportContext program{Board(),  Settings(), Load(),    Elements(),
                                     Export(), App(),      Platform()};
  return program;
}
