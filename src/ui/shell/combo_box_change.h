#pragma once
// The drop-down list of a combo box as a history of recently used entries, newest first, kept
// in the settings store (shell/recent_entries.h). One shared instance, oComboBoxChange().

#include <QString>

#include "shell/recent_entries.h"

class QComboBox;

class clsComboBoxChange {
 public:
  // Loads the key's history and fills the combo box with it (list and text cleared first), as
  // at the opening of a form. bPath (one value per entry only): only existing files are listed.
  // bString: the whole history is one value.
  void ComboBoxItemsAdd(QComboBox* cb, const QString& sAppEXEName, const QString& sRegSect,
                        const QString& sRegKey, bool bPath = false, bool bString = true);
  // Makes sLastItem the newest entry and refills the list. With bFormLoad the combo box is
  // cleared, its text included, and nothing is stored; otherwise the text being typed stays and
  // the whole history is stored. bPath and bSort change nothing; the list is never sorted.
  void ComboBoxTextChange(QComboBox* cb, const QString& sLastItem, bool bFormLoad,
                          const QString& sAppEXEName, const QString& sRegSect,
                          const QString& sRegKey, bool bPath = false, bool bString = true,
                          bool bSort = false);

 private:
  static void Fill(QComboBox* cb, const QStringList& entries, bool clearText);
  RecentHistories histories_;
};

clsComboBoxChange& oComboBoxChange();
