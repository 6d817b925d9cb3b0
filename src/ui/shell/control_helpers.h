#pragma once
// Thin helpers over the numeric text boxes, colour buttons and MCAD option buttons of the forms.
// What they decide (validity, colour) is decided in the shell core; these only read and write
// the controls.

#include <QColor>
#include <QString>
#include <array>
#include <functional>

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPalette;
class QRadioButton;
class QWidget;

// A colour value red + 256 × green + 65536 × blue as a screen colour.
QColor ColorFromValue(int value);
// The text colour of a label, box or button.
void SetTextColor(QWidget* w, const QColor& color);

// Colour values as the forms keep them: a system colour is 0x80000000 plus its index (button
// face 0x8000000F, window 0x80000005, window text 0x80000008, grey text 0x80000011, tooltip
// 0x80000018), anything else red + 256 × green + 65536 × blue.
QColor ToQColor(quint32 color, const QPalette& palette);
// The back or text colour of a control: painted, and kept in its "BackColor" or "ForeColor"
// property so that tests read the value as the form set it.
void SetBackColor(QWidget* w, quint32 color);
void SetForeColor(QWidget* w, quint32 color);
quint32 BackColorOf(const QWidget* w);
quint32 ForeColorOf(const QWidget* w);

// A caption wider than its label in the window's font gets a smaller font (not below 6 points),
// so that the design's place shows it whole.
void FitLabelFont(QLabel* label);

// Change event of a numeric box: the text rewritten with the locale decimal sign (caret kept)
// and shown black when valid, red when not. The box's object name decides the offset rule.
// The colour is kept as the box's text colour value (0 black, 255 red), as for every control.
void CheckNumberTextBox(QLineEdit* box);
// Whether a checked numeric box (a text box or an editable combo box) shows its text red, that
// is, holds no valid number.
bool IsRedNumberBox(const QWidget* box);
// Focus-out of a numeric box: trimmed, "0" when empty, formatted with the pattern.
void FormatTextBox(QLineEdit* box, const QString& pattern);
// The same for the text of an editable combo box; its colour is kept on the combo box as a
// value (0 black, 255 red) that callers compare. The rewrite sets off no change event.
void CheckNumberTextBox(QComboBox* box);
void FormatTextBox(QComboBox* box, const QString& pattern);
// Runs the handler each time the control (the text of an editable combo box) loses the focus.
void OnFocusOut(QWidget* w, std::function<void()> handler);
// A frame's caption bold or regular; the controls inside keep a regular font.
void SetFrameCaptionBold(QGroupBox* frame, bool bold);
// Focus-in of a text box: caret at 0 and the whole text selected.
void SelectAllText(QLineEdit* box);

// Press of a colour button (a checkable button whose text is drawn in its colour): opens the
// colour dialog on oldColor, then unchecks the button and shows the chosen colour. A cancelled
// dialog keeps oldColor, or for elements 15 and 16 means colour by height (-1, system colours);
// changed is then left as it was. Nothing happens while the button is unchecked.
void PickCheckBoxColor(QAbstractButton* box, int elementIndex, int& color, int oldColor,
                       bool& changed);

// Click of one of two check boxes that act as a pair of option buttons: checking it unchecks the
// other and, unless the dialog is loading or the key is empty, stores thisIndex (the box's index
// in its control array) under the key and in value; unchecking the checked box checks it again,
// and that click stores the index again. The click the clearing of the other box causes is
// absorbed.
void SaveOptionIndex(QAbstractButton* thisBox, int thisIndex, QAbstractButton* otherBox,
                     bool loading, const QString& key, QString& value);

// Selects the option button of the last used MCAD system (McadIndex) when it exists and is
// enabled; anything else is ignored.
void SelectLastMCADOption(const std::array<QRadioButton*, 3>& options);
