#include "library/library_folders.h"

#include "platform/platform.h"

void BrowseLibraryFolder(CheckBoxSink& chk, StatusSink& lbl, QObject* owner) {
  if (!chk.Checked()) return;
  const int index = chk.Index();
  const QString title = index == 2 || index == 3
                            ? QStringLiteral("Выбор папки с чертежами на установку элементов")
                            : QStringLiteral("Выбор папки с моделями библиотечных элементов");
  QString path = Platform().dialogs->BrowseFolder(title, QString(), owner);
  // The path ends at a terminating null character, as the system's buffers do.
  const qsizetype nul = path.indexOf(QChar(0));
  if (nul >= 0) path.truncate(nul);
  if (!path.isEmpty()) lbl.SetText(path);
  chk.SetChecked(false);
}
