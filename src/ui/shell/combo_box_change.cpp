#include "ui/shell/combo_box_change.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

void clsComboBoxChange::ComboBoxItemsAdd(QComboBox* cb, const QString& sAppEXEName,
                                         const QString& sRegSect, const QString& sRegKey,
                                         bool bPath, bool bString) {
  Fill(cb, histories_.Load(sAppEXEName, sRegSect, sRegKey, bPath && !bString, bString), true);
}

void clsComboBoxChange::ComboBoxTextChange(QComboBox* cb, const QString& sLastItem, bool bFormLoad,
                                           const QString& sAppEXEName, const QString& sRegSect,
                                           const QString& sRegKey, bool, bool bString, bool) {
  Fill(cb, histories_.Change(sLastItem, bFormLoad, sAppEXEName, sRegSect, sRegKey, bString),
       bFormLoad);
}

void clsComboBoxChange::Fill(QComboBox* cb, const QStringList& entries, bool clearText) {
  // Rebuilding the list is no change of the text: the combo box's handlers do not run.
  const QSignalBlocker quiet(cb);
  const QString text = cb->currentText();
  const int caret = cb->lineEdit() ? cb->lineEdit()->cursorPosition() : 0;
  cb->clear();
  cb->addItems(entries);
  cb->setCurrentIndex(-1);
  if (cb->isEditable()) {
    cb->setEditText(clearText ? QString() : text);
    if (!clearText) cb->lineEdit()->setCursorPosition(caret);
  }
}

clsComboBoxChange& oComboBoxChange() {
  static clsComboBoxChange instance;
  return instance;
}
