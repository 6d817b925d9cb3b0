#include "shell/load_context.h"

#include "platform/platform.h"
#include "platform/program_state.h"
#include "shell/app_state.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "shell/sinks.h"

void LoadContext::ShowStatistic(const QString& rowKey, const QString& value) const {
  if (!statistics) return;
  statistics->SetStat(rowKey, value);
  PumpEvents();
}

void LoadContext::ShowCount(const QString& rowKey, int count) const {
  if (!statistics) return;
  statistics->SetStat(rowKey, QString::number(count));
  if (countsUnpumped_ == 0) PumpEvents();
  if (++countsUnpumped_ == kCountsPerPump) countsUnpumped_ = 0;
}

void LoadContext::PumpEvents() const {
  if (events) events->ProcessEvents();
}

ProgramLoadState& ProgramLoad() { return ProgramState<ProgramLoadState>("ProgramLoad()"); }

LoadReportOptions ProgramLoadReportOptions() {
  LoadReportOptions options;
  options.createLogFile = Settings().CreateLogFile;
  options.now = [] { return Platform().clock->Now(); };
  options.version = App().AppVersion;
  return options;
}

LoadContext ProgramLoadContext(StatusSink* status) {
  LoadContext ctx;
  ctx.status = status;
  ctx.statistics = ProgramLoad().statistics;
  ctx.events = Platform().events.get();
  ctx.stopPoll = IsStopProcess;
  ctx.designPath = Load().EcadFilePath;
  ctx.designName = Load().EcadFileName;
  ctx.report = ProgramLoadReportOptions();
  return ctx;
}
