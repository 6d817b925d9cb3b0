#include "ui/shell/control_helpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>

#include "shell/numbers.h"
#include "shell/settings.h"
#include "ui/shell/pick_color.h"

QColor ColorFromValue(int value) {
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QColor ToQColor(quint32 color, const QPalette& palette) {
  switch (color) {
    case 0x8000000F:
      return palette.color(QPalette::Button);
    case 0x80000005:
      return palette.color(QPalette::Base);
    case 0x80000008:
      return palette.color(QPalette::Text);
    case 0x80000011:
      return palette.color(QPalette::Disabled, QPalette::Text);
    case 0x80000018:
      return palette.color(QPalette::ToolTipBase);
    default:
      return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
  }
}

void SetBackColor(QWidget* w, quint32 color) {
  w->setProperty("BackColor", color);
  QPalette p = w->palette();
  const QColor c = ToQColor(color, QApplication::palette());
  p.setColor(QPalette::Window, c);
  p.setColor(QPalette::Base, c);
  p.setColor(QPalette::Button, c);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

void SetForeColor(QWidget* w, quint32 color) {
  w->setProperty("ForeColor", color);
  QPalette p = w->palette();
  const QColor c = ToQColor(color, QApplication::palette());
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::Text, c);
  p.setColor(QPalette::ButtonText, c);
  w->setPalette(p);
}

quint32 BackColorOf(const QWidget* w) { return w->property("BackColor").toUInt(); }

quint32 ForeColorOf(const QWidget* w) { return w->property("ForeColor").toUInt(); }

void SetTextColor(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Text, c);
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::ButtonText, c);
  w->setPalette(p);
}

void FitLabelFont(QLabel* label) {
  QString text = label->text();
  text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  QFont f = label->font();
  if (f.pointSizeF() <= 0) return;  // a font sized in pixels stays
  while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(text) > label->width())
    f.setPointSizeF(f.pointSizeF() - 0.5);
  label->setFont(f);
}

void CheckNumberTextBox(QLineEdit* box) {
  if (!box) return;
  SetForeColor(box, 0);
  const NumberBoxState state = CheckNumberText(box->text(), box->objectName());
  if (state.text != box->text()) {
    const int caret = box->cursorPosition();
    box->setText(state.text);
    box->setCursorPosition(caret);
  }
  if (!state.valid) SetForeColor(box, 0xFF);
}

bool IsRedNumberBox(const QWidget* box) { return box && ForeColorOf(box) == 0xFF; }

void FormatTextBox(QLineEdit* box, const QString& pattern) {
  if (!box) return;
  box->setText(FormatBoxText(box->text(), pattern));
}

void CheckNumberTextBox(QComboBox* box) {
  QLineEdit* edit = box ? box->lineEdit() : nullptr;
  if (!edit) return;
  SetForeColor(box, 0);
  const NumberBoxState state = CheckNumberText(edit->text(), box->objectName());
  if (state.text != edit->text()) {
    const QSignalBlocker quiet(box);
    const int caret = edit->cursorPosition();
    edit->setText(state.text);
    edit->setCursorPosition(caret);
  }
  if (!state.valid) SetForeColor(box, 0xFF);
}

void FormatTextBox(QComboBox* box, const QString& pattern) {
  if (box && box->lineEdit()) box->setEditText(FormatBoxText(box->currentText(), pattern));
}

namespace {

class FocusOutFilter : public QObject {
 public:
  FocusOutFilter(QObject* parent, std::function<void()> handler)
      : QObject(parent), handler_(std::move(handler)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) handler_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> handler_;
};

}  // namespace

void OnFocusOut(QWidget* w, std::function<void()> handler) {
  if (!w) return;
  auto* combo = qobject_cast<QComboBox*>(w);
  QWidget* target = combo && combo->lineEdit() ? combo->lineEdit() : w;
  target->installEventFilter(new FocusOutFilter(w, std::move(handler)));
}

void SetFrameCaptionBold(QGroupBox* frame, bool bold) {
  for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->font().resolveMask() & QFont::WeightResolved) continue;
    QFont f = child->font();
    f.setBold(false);
    child->setFont(f);
  }
  QFont f = frame->font();
  f.setBold(bold);
  frame->setFont(f);
}

void SelectAllText(QLineEdit* box) {
  if (!box) return;
  box->setCursorPosition(0);
  box->selectAll();
}

void PickCheckBoxColor(QAbstractButton* box, int elementIndex, int& color, int oldColor,
                       bool& changed) {
  if (!box || !box->isChecked()) return;
  const int picked = PickColor(oldColor, box);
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
    // Checked again outside the guard: its click runs once more and takes the branch above,
    // so the index is stored again.
    running = false;
    thisBox->setChecked(true);
  }
}

void SelectLastMCADOption(const std::array<QRadioButton*, 3>& options) {
  bool ok = false;
  const int index = Settings().McadIndex.toInt(&ok);
  if (!ok || index < 0 || index >= static_cast<int>(options.size())) return;
  QRadioButton* option = options[index];
  if (option && option->isEnabled()) option->setChecked(true);
}
