#include "shell/show_status.h"

#include "platform/platform.h"

void ShowStatus(StatusLabel* label, const QString& text) {
  if (!label) return;
  label->SetText(text);
  label->SetBold(text.contains(QStringLiteral(" (фиксация)...")));
  label->SetForeColor(text.contains(QStringLiteral(" (выращивание)...")) ? kStatusBlue
                                                                         : kSystemWindowTextColor);
  Platform().events->ProcessEvents();
}
