#pragma once
// Sizing of combo-box drop-down lists: wide enough for the widest entry, and a long list as
// long as the screen allows below the combo box. Sizes are pixels; fixed widths come in twips
// (15 twips a pixel) as the forms give them.

class QComboBox;
class QTimer;
class QWidget;

// Widens the drop-down list to the widest entry in the form's font plus 50 pixels (an empty
// list: the combo box's width), or to the fixed width in twips less 3 pixels when that is
// greater than 0; then arms the timer with 30 ms, at whose tick the form calls
// FitComboDropHeight once and stops the timer.
void AutoSizeComboDropWidth(QWidget* form, QComboBox* combo, QTimer* timer, float fixedWidthTwips);

// With more than 8 entries: sets the drop-down list's height to 50 / 3.5 pixels an entry, but
// no lower than the screen's bottom edge allows below the combo box.
void FitComboDropHeight(QWidget* form, QComboBox* combo, QWidget* frame);

// The list height FitComboDropHeight sets: the smaller of the wanted height of `items` entries
// and the room from 3.5 combo heights below the combo's top to the screen's bottom; 0 for
// lists of 8 entries or fewer (left as they are).
int ComboDropHeight(int items, int screenHeight, int comboTop, int comboHeight);
