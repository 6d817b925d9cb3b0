#include "library/components_folder.h"

#include <QDir>
#include <QFileInfo>

#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/files.h"
#include "shell/messages.h"
#include "shell/show_status.h"

namespace {

const QString kFolderName = QStringLiteral("ComponentsPCB");

QString Join(const QString& folder, const QString& name) {
  return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// A folder path as two spellings of one folder compare: absolute, clean, "/" separated.
QString FolderKey(const QString& folder) {
  return QDir::cleanPath(QFileInfo(QString(folder).replace('\\', '/')).absoluteFilePath());
}

// The ComponentsPCB folder beside the document as spelled on disk; "" when it does not exist.
QString ExistingComponentsFolder(const QString& docFolder) {
  QString name;
  if (!FolderExists(Join(docFolder, kFolderName), name)) return QString();
  return Join(docFolder, name);
}

// Ordinary files of the folder matching the mask, in name order.
QStringList FilesMatching(const QString& folder, const QString& mask) {
  const QRegularExpression pattern = FileNamePattern(mask);
  QStringList out;
  for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name))
    if (pattern.match(name).hasMatch()) out << name;
  return out;
}

// Deletes the files of one kind; false when a stop ended the work.
bool DeleteFilesOfKind(const QString& folder, const QString& mask, const QString& caption,
                       StatusLabel* label) {
  for (const QString& name : FilesMatching(folder, mask)) {
    ShowStatus(label, caption + ' ' + name + QStringLiteral("..."));
    if (DeleteFileWithRetry(Join(folder, name)) == MsgAnswer::Abort) SetStopProcess(true);
    if (IsStopProcess()) return false;
  }
  return true;
}

}  // namespace

QString DocumentFolder(const QString& docPath) {
  QString path = docPath;
  path.replace('\\', '/');
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0) return QString();
  return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QString EnsureComponentsFolder(const QString& docPath) {
  const QString docFolder = DocumentFolder(docPath);
  if (docFolder.isEmpty()) return QString();
  QString folder = ExistingComponentsFolder(docFolder);
  if (!folder.isEmpty()) return folder;
  QDir(docFolder).mkdir(kFolderName);
  folder = ExistingComponentsFolder(docFolder);
  if (!folder.isEmpty()) return folder;
  MsgExclamation(QStringLiteral("Папка ComponentsPCB не создана."));
  return Join(docFolder, kFolderName);
}

QString UpdatedAssemblyComponentsFolder(const QString& chosen, const QString& asmPath,
                                        bool copyModels) {
  if (copyModels) return EnsureComponentsFolder(asmPath);
  if (chosen.isEmpty()) return chosen;
  const QString docFolder = DocumentFolder(asmPath);
  if (docFolder.isEmpty()) return QString();
  QString beside = ExistingComponentsFolder(docFolder);
  if (beside.isEmpty()) beside = Join(docFolder, kFolderName);
  return FolderKey(chosen) == FolderKey(beside) ? chosen : QString();
}

QString MakeSureOfComponentsFolder(QString& compsFolder, const QString& docPath) {
  if (compsFolder.isEmpty()) {
    compsFolder = EnsureComponentsFolder(docPath);
  } else if (!QFileInfo(compsFolder).isDir()) {
    QDir().mkpath(compsFolder);
  }
  return compsFolder;
}

QString ComponentsFolderFile(const QString& compsFolder, const QString& fileName) {
  if (compsFolder.isEmpty()) {
    MsgExclamation(QStringLiteral("Папка ComponentsPCB не создана."));
    return QString();
  }
  return Join(QString(compsFolder).replace('\\', '/'), fileName);
}

void EmptyComponentsFolder(const QString& docPath, QString& docFolder, QString& compsFolder,
                           const QString& asmMask, const QString& partMask, bool copyModels,
                           bool emptyCompsPcb, StatusLabel* lblStatus1, StatusLabel* lblStatus2) {
  compsFolder = EnsureComponentsFolder(docPath);
  docFolder = DocumentFolder(docPath);
  if (compsFolder.isEmpty()) {
    MsgExclamation(QStringLiteral("Папка ComponentsPCB не создана"));
    return;
  }
  const QString remembered = lblStatus1 ? lblStatus1->Text() : QString();
  if (copyModels && emptyCompsPcb) {
    ShowStatus(lblStatus1, QStringLiteral("Опустошение папки ComponentsPCB..."));
    const QString parts = QStringLiteral("Удаление деталей");
    const QString assemblies = QStringLiteral("Удаление сборок");
    ShowStatus(lblStatus2, parts);
    if (!DeleteFilesOfKind(compsFolder, partMask, parts, lblStatus2)) return;
    ShowStatus(lblStatus2, assemblies);
    if (!DeleteFilesOfKind(compsFolder, asmMask, assemblies, lblStatus2)) return;
  }
  ShowStatus(lblStatus1, remembered);
  ShowStatus(lblStatus2, QString());
}

void DeleteComponentFile(const QString& path, QString& text) {
  QString slashed = path;
  slashed.replace('\\', '/');
  const QString folderName = QFileInfo(DocumentFolder(slashed)).fileName();
  if (folderName.compare(kFolderName, Qt::CaseInsensitive) != 0) {
    text += QStringLiteral("удалено");
    return;
  }
  Platform().files->Remove(slashed);
  text += FileExists(slashed) ? QStringLiteral("с диска НЕ УДАЛЕНО")
                              : QStringLiteral("удалено с диска");
}

bool RemoveEmptyComponentsFolder(const QString& docPath) {
  const QString docFolder = DocumentFolder(docPath);
  if (docFolder.isEmpty()) return false;
  const QString folder = ExistingComponentsFolder(docFolder);
  if (folder.isEmpty() || !QDir(folder).entryList(QDir::Files).isEmpty()) return false;
  QDir(docFolder).rmdir(QFileInfo(folder).fileName());
  return !QFileInfo(folder).exists();
}

int DeleteFileWithRetry(const QString& path) {
  for (;;) {
    const bool deleted = Platform().files->Remove(path);
    if (IsStopProcess() || deleted) return MsgAnswer::Ignore;
    const int answer = MsgExclamation(QStringLiteral("Не могу удалить файл\r\n") + path +
                                          QStringLiteral("\r\n\r\nСнимите защиту от записи"),
                                      MsgStyle::AbortRetryIgnore);
    if (answer != MsgAnswer::Retry) return answer;
  }
}
