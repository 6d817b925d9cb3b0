#pragma once
// Sizing controls to their texts. The forms place their controls in twips from a design drawn for
// a narrower system font; with this platform's fonts a caption can be wider than its design
// place. These helpers widen a control (never narrow it) to what its text needs in its own font,
// keeping its left and top, so that nothing is cut off.

class QAbstractButton;
class QLabel;
class QTabBar;
class QTreeView;
class QWidget;

// The width in pixels the control needs to show its text whole: a label's text with its margins,
// a check box's or option's indicator and text, a push button's frame, icon and text. 0 for a
// control without text.
int TextFitWidth(const QWidget* control);

// Widens the label or button to TextFitWidth when it is narrower.
void FitWidthToText(QWidget* control);

// The width the tab strip needs to show every tab with its icon and whole caption.
int TabsFitWidth(const QTabBar* bar);

// Widens each column of the list to what its header and its cells need.
void FitColumnsToTexts(QTreeView* list);

// For a list that does not scroll sideways: its columns take what their headers and cells need,
// the last one the rest of the width. When the list's width cannot hold them in its font, the
// list gets a smaller one, half a point at a time and not below 6 points, as a label does whose
// caption is wider than its design place.
void FitColumnsToWidth(QTreeView* list);
