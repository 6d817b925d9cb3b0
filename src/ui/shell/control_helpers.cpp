#include "ui/shell/control_helpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>

#include "shell/numbers.h"
#include "shell/settings.h"
#include "ui/shell/pick_color.h"

QColor ColorFromValue(int value) {
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

void SetTextColor(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Text, c);
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::ButtonText, c);
  w->setPalette(p);
}

void CheckNumberTextBox(QLineEdit* box) {
  if (!box) return;
  SetTextColor(box, Qt::black);
  const NumberBoxState state = CheckNumberText(box->text(), box->objectName());
  if (state.text != box->text()) {
    const int caret = box->cursorPosition();
    box->setText(state.text);
    box->setCursorPosition(caret);
  }
  if (!state.valid) SetTextColor(box, QColor(255, 0, 0));
}

void FormatTextBox(QLineEdit* box, const QString& pattern) {
  if (!box) return;
  box->setText(FormatBoxText(box->text(), pattern));
}

void SelectAllText(QLineEdit* box) {
  if (!box) return;
  box->setCursorPosition(0);
  box->selectAll();
}

void PickCheckBoxColor(QAbstractButton* box, int elementIndex, int& color, int oldColor,
                       bool& changed) {
  if (!box || !box->isChecked()) return;
  const int picked = PickColor(oldColor);
  const CheckBoxColorChoice choice = DecideCheckBoxColor(picked, elementIndex, oldColor);
  box->setChecked(false);
  color = choice.color;
  if (choice.setChanged) changed = choice.changed;
  if (choice.systemColors) {
    box->setPalette(QApplication::palette(box));
  } else if (choice.color >= 0) {
    SetTextColor(box, ColorFromValue(choice.color));
  }
}

void SaveOptionIndex(QAbstractButton* thisBox, int thisIndex, QAbstractButton* otherBox,
                     bool loading, const QString& key, QString& value) {
  // Set while this routine changes the boxes, so that the events it causes do nothing.
  static bool running = false;
  if (running || !thisBox) return;
  running = true;
  if (thisBox->isChecked()) {
    if (otherBox) otherBox->setChecked(false);
    running = false;
    if (!loading && !key.isEmpty()) {
      value = QString::number(thisIndex);
      SaveSetting(key, value);
    }
  } else {
    thisBox->setChecked(true);
    running = false;
  }
}

void SelectLastMCADOption(const std::array<QRadioButton*, 3>& options) {
  bool ok = false;
  const int index = Settings().McadIndex.toInt(&ok);
  if (!ok || index < 0 || index >= static_cast<int>(options.size())) return;
  QRadioButton* option = options[index];
  if (option && option->isEnabled()) option->setChecked(true);
}
