#include "ui/shell/pick_color.h"

#include "platform/platform.h"
#include "shell/element_layers.h"

int PickColor(int initialColor, QObject* owner) {
  const int start = initialColor == -1 ? 0xFF0000 : initialColor;
  const std::optional<int> chosen = Platform().dialogs->ChooseColor(start, owner);
  return chosen ? *chosen : -1;
}

CheckBoxColorChoice DecideCheckBoxColor(int picked, int elementIndex, int oldColor) {
  CheckBoxColorChoice c;
  if (picked >= 0 && picked <= 0xFFFFFF) {
    c.color = picked;
    c.setChanged = true;
    c.changed = picked != oldColor;
    return c;
  }
  if (elementIndex == Elem::CompsTop || elementIndex == Elem::CompsBot) {
    c.color = -1;
    c.systemColors = true;
  } else {
    c.color = oldColor;
  }
  return c;
}
