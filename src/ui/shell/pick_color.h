#pragma once

#include <QObject>
// The colour dialog behind the colour buttons. Colours are red + 256 × green + 65536 × blue;
// -1 stands for the default colour (for components: colour by height).

// The colour dialog opened on the initial colour (pure blue 0xFF0000 when it is -1) over the
// window of `owner`; -1 when the user cancels.
int PickColor(int initialColor, QObject* owner);

// What a colour button shows after the dialog: the colour it stands for, whether the button
// goes back to the system colours (colour by height), and whether the changed flag is set.
struct CheckBoxColorChoice {
  int color = -1;
  bool systemColors = false;
  bool setChanged = false;  // false: the caller's changed flag is left as it was
  bool changed = false;
};
// A cancelled dialog (picked -1) keeps the old colour, except on the component elements 15 and
// 16, where it means colour by height (-1, system colours).
CheckBoxColorChoice DecideCheckBoxColor(int picked, int elementIndex, int oldColor);
