#include "library/library_window.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "library/library_scan.h"
#include "library/model_name_affixes.h"
#include "library/versioned_files.h"
#include "model/line_files.h"
#include "model/refdes.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/files.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "shell/sinks.h"
#include "shell/vb.h"

namespace {

// The MCAD index as a whole number; -1 for anything that is not one.
int McadNumber(const QString& mcadIndex) {
  bool ok = false;
  const int n = mcadIndex.trimmed().toInt(&ok);
  return ok ? n : -1;
}

QString ComparablePath(const QString& path) {
  QString p = path;
  p.replace('\\', '/');
  return QDir::cleanPath(p).toCaseFolded();
}

}  // namespace

QString LibraryFilePattern(const QString& mcadIndex, bool viewStep) {
  static const char* const kPatterns[] = {"*.ipt;*.iam", "*.CATPart;*.CATProduct",
                                          "*.sldprt;*.sldasm"};
  const int n = McadNumber(mcadIndex);
  QString pattern = n >= 0 && n <= 2 ? QString::fromLatin1(kPatterns[n]) : QStringLiteral("*");
  if (viewStep) pattern += QStringLiteral(";*.stp;*.step");
  return pattern;
}

int LibraryModelCount(const ModelLibraryTable& table) {
  int count = 0;
  for (const ModelLibraryRow& row : table.rows())
    if (!row[6].isEmpty()) ++count;
  return count;
}

LibraryRescan RescanLibrary(ModelLibrary& library) {
  return RescanLibrary(library, Settings(), Load().SourceName);
}

LibraryRescan RescanLibrary(ModelLibrary& library, const SettingsMirror& settings,
                            const QString& sourceName) {
  LibraryRescan result;
  ModelLibraryHost* host = library.Host;
  library.SetMcadMasks(QString());
  if (host) {
    for (int i = 0; i < 3; ++i) host->SetMcadItemEnabled(i, false);
    host->SetMcadToEcadCaption(QStringLiteral("MCAD ->"));
  }
  const QString mcadIndex = settings.McadIndex;
  const int n = McadNumber(mcadIndex);
  result.mcadName = QStringLiteral("MCAD");
  // The flags follow the index exactly, so that one system is chosen or none.
  for (int i = 0; i < 3; ++i) library.McadSelected[i] = i == n;
  if (n >= 0 && n <= 2) {
    library.SetMcadMasks(QString::number(n));
    if (host) {
      host->SetMcadItemEnabled(n, true);
      result.mcadName = host->McadItemCaption(n);
    }
  }
  if (host) {
    const QString& source = sourceName;
    host->SetMcadToEcadCaption(result.mcadName + QStringLiteral(" -> "));
    host->SetTransferToolTips(source + QStringLiteral(" -> ") + result.mcadName,
                              result.mcadName + QStringLiteral(" -> ") + source);
  }
  result.pattern = LibraryFilePattern(mcadIndex, settings.ViewSTEP);

  ModelLibraryTable& table = library.Models;
  table.clear();
  table.append(ModelLibraryRow{});
  if (!library.ModelPartMask.isEmpty() || !library.ModelAsmMask.isEmpty()) {
    for (const QString& folder : {settings.LibriaryPath0, settings.LibriaryPath1})
      ListFile(settings, folder, table, library.ModelAsmMask, library.ModelPartMask,
               library.ModelAsmExt, library.ModelPartExt);
  }
  std::vector<ModelLibraryRow>& rows = table.edit();
  // By character code: upper case before lower case.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const ModelLibraryRow& a, const ModelLibraryRow& b) {
                     return QString::compare(a[0], b[0], Qt::CaseSensitive) < 0;
                   });
  // Entry k is row k: only the unused row left by an empty library has no file name.
  for (const ModelLibraryRow& row : rows)
    if (!row[3].isEmpty()) result.entries << row[3];
  result.modelCount = LibraryModelCount(table);
  return result;
}

QString ChooseLibraryMcad(ModelLibrary& library, int index, const QString& optionCaption,
                          bool activating) {
  if (index < 0 || index > 2) return QString();
  ModelLibraryHost* host = library.Host;
  for (int i = 0; i < 3; ++i) {
    library.McadSelected[i] = i == index;
    if (host) host->SetMcadItemEnabled(i, i == index);
  }
  if (host) {
    const QString source = Load().SourceName;
    host->SetMcadToEcadCaption(optionCaption + QStringLiteral(" -> "));
    host->SetTransferToolTips(source + QStringLiteral(" -> ") + optionCaption,
                              optionCaption + QStringLiteral(" -> ") + source);
  }
  if (!host && library.McadChosen) library.McadChosen(index);
  if (!activating) {
    Settings().McadIndex = QString::number(index);
    SaveSetting(QStringLiteral("LastMCAD"), Settings().McadIndex);
  }
  QString caption = optionCaption;
  caption.remove('&');
  return QStringLiteral("Модели ") + caption;
}

QString& LibraryFolder(int index) {
  SettingsMirror& s = Settings();
  switch (index) {
    case 0:
      return s.LibriaryPath0;
    case 1:
      return s.LibriaryPath1;
    case 2:
      return s.LibriaryPath2;
    default:
      return s.LibriaryPath3;
  }
}

QString StoreLibraryFolder(int index, const QString& text) {
  const QString key = QStringLiteral("LibriaryPath") + QString::number(index);
  SaveSetting(key, NormalizeFolder(text));
  LibraryFolder(index) = GetSetting(key, App().AppPath);
  return LibraryFolder(index);
}

QString ClearLibraryFolder(int index) {
  const QString key = QStringLiteral("LibriaryPath") + QString::number(index);
  SaveSetting(key, QString());
  // The key exists now: its empty value reads as empty, not as the program folder.
  LibraryFolder(index) = GetSetting(key, App().AppPath);
  return LibraryFolder(index);
}

LibraryEntryView LibraryEntry(const ModelLibraryTable& table, int row) {
  LibraryEntryView view;
  if (row >= 0 && row < table.size() && !table[row][0].isEmpty()) {
    view.modelPath = table[row][5];
    view.drawingPath = FindVersionedFile(table[row][0]);
  }
  for (int i = 0; i < 4; ++i) {
    const QString folder = LibraryFolder(i);
    const QString& path = i < 2 ? view.modelPath : view.drawingPath;
    const bool on = PathContainsFolder(path, folder);
    view.pathColor[static_cast<size_t>(i)] = on ? kLibraryPathBlue : kSystemWindowTextColor;
  }
  return view;
}

PreviewRoute LibraryPreviewRoute(bool solidWorks, bool fromTree) {
  PreviewRoute route;
  route.bySolidWorks = solidWorks;
  // A SolidWorks preview asked from a tree went to the component images alone, and the library
  // images went on showing the entry selected before, under the path of the new one.
  route.component = fromTree;
  return route;
}

int LibraryRowOfFile(const ModelLibraryTable& table, const QString& folder,
                     const QString& fileName) {
  if (fileName.isEmpty()) return -1;
  const QString wanted = ComparablePath(folder + '/' + fileName);
  for (int i = 0; i < table.size(); ++i)
    if (!table[i][5].isEmpty() && ComparablePath(table[i][5]) == wanted) return i;
  return -1;
}

QString ModelNameFromFileName(const QString& fileName) {
  return ModelNameFromFileName(Library(), fileName);
}

QString ModelNameFromFileName(const ModelLibrary& lib, const QString& fileName) {
  if (fileName.isEmpty()) return QString();
  const QString lower = fileName.toLower();
  auto without = [&](const QString& ext) {
    QString name = fileName;
    if (!ext.isEmpty()) name.remove(ext, Qt::CaseInsensitive);
    return name;
  };
  if (!lib.ModelPartMask.isEmpty() && Like(lower, lib.ModelPartMask.toLower()))
    return without(lib.ModelPartExt);
  if (!lib.ModelAsmMask.isEmpty() && Like(lower, lib.ModelAsmMask.toLower()))
    return without(lib.ModelAsmExt);
  return QString();
}

QString AppliedModelName(const ModelLibraryTable& table, int row) {
  if (row < 0 || row >= table.size()) return QString();
  return StripModelNameAffixes(table[row][0]);
}

QString TypeNameOfNode(const QString& nodeText) {
  QString text = nodeText;
  const qsizetype at = text.indexOf(QStringLiteral("П  "));
  if (at >= 0) text.remove(at, 3);
  return text.trimmed();
}

QString GroupedRefDes(const QStringList& refDes) {
  return oRefDes().SingleToGroup(refDes.join(QStringLiteral(", ")), QStringLiteral("-"));
}

bool NextPatternMode(const QString& caption, bool pcadSource, ModelLibraryHost* host,
                     QString& nextCaption) {
  enum { kAssy = 0, kSilk = 1, kOutline = 2, kRectangles = 3 };
  auto run = [host](int item) {
    if (host) host->RunPatternItem(item);
  };
  if (caption == QStringLiteral("&Габарит")) {
    run(kAssy);
    nextCaption = QStringLiteral("&Asse");
  } else if (caption == QStringLiteral("&Asse")) {
    run(kSilk);
    nextCaption = QStringLiteral("&Silk");
  } else if (caption == QStringLiteral("&Silk")) {
    run(kRectangles);
    if (pcadSource) {
      nextCaption = QStringLiteral("&Габарит");
    } else {
      run(kOutline);
      nextCaption = QStringLiteral("&Контур");
    }
  } else if (caption == QStringLiteral("&Контур")) {
    run(kRectangles);
    nextCaption = QStringLiteral("&Габарит");
  } else {
    return false;
  }
  return true;
}

QString PatternModeCaption(bool pattAssy, bool pattSilk, bool pattOut) {
  if (pattAssy) return QStringLiteral("&Asse");
  if (pattSilk) return QStringLiteral("&Silk");
  if (pattOut) return QStringLiteral("&Контур");
  return QStringLiteral("&Габарит");
}

bool OpenModelFolder(const QString& path, const QString& whatFolder) {
  try {
    QString p = path;
    p.replace('\\', '/');
    const qsizetype slash = p.lastIndexOf('/');
    if (slash <= 0) return false;
    const QString folder = p.left(slash);
    if (!FolderExists(folder)) return false;
    // Without a program that opens folders the shell opens nothing: the button would seem to do
    // nothing at all. The launcher may say so only after it started.
    return Platform().shell->OpenFolder(folder, [whatFolder, folder] {
      MsgExclamation(QStringLiteral("Не удалось открыть ") + whatFolder + QStringLiteral("\r\n") +
                     folder + QStringLiteral("\r\n\r\n") + NoProgramOpensText(folder, true));
    });
  } catch (...) {
    return false;
  }
}

bool OpenModelFile(const QString& path) {
  if (path.isEmpty()) return false;
  try {
    // Without a program for the file's type a click on the preview would seem to do nothing.
    return Platform().shell->OpenDocument(path, [path] {
      MsgExclamation(QStringLiteral("Не удалось открыть файл\r\n") + path +
                     QStringLiteral("\r\n\r\n") + NoProgramOpensText(path, false));
    });
  } catch (...) {
    return false;
  }
}

bool PathContainsFolder(const QString& path, const QString& folder) {
  if (folder.trimmed().isEmpty() || path.isEmpty()) return false;
  return ComparablePath(path).contains(ComparablePath(folder));
}

QStringList PatternFiles(const QString& folder, const QString& pattern) {
  QStringList files;
  if (folder.isEmpty()) return files;
  std::vector<QRegularExpression> masks;
  for (const QString& part : pattern.split(';', Qt::SkipEmptyParts))
    masks.push_back(FileNamePattern(part.trimmed()));
  const QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
    for (const QRegularExpression& mask : masks)
      if (mask.match(name).hasMatch()) {
        files << name;
        break;
      }
  return files;
}
