#include "model/model_report.h"

#include "platform/platform.h"

void ReportModelError(const QString& procedure, const std::exception& e) {
  // Placeholder until the shell's message routine is available.
  if (Platform().messages)
    Platform().messages->Show(procedure + ":\r\r" + QString::fromUtf8(e.what()), "Velmora", 48);
}
