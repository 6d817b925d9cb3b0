#include "shell/clipboard.h"

#include "platform/platform.h"

bool CopyToClipboard(const QString& text) {
  IClipboard& c = *Platform().clipboard;
  c.Clear();
  c.SetText(text);
  return c.Text() == text;
}
