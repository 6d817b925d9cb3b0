#include "mcad/open_namesakes.h"

#include <QDir>
#include <QFileInfo>

#include "mcad/body_batches.h"
#include "mcad/creation_queue.h"
#include "mcad/mcad_names.h"
#include "mcad/step_model_parts.h"
#include "platform/platform.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/text_helpers.h"

namespace {

QString Clean(const QString& path) { return QDir::cleanPath(QString(path).replace('\\', '/')); }

bool SamePath(const QString& a, const QString& b) {
  return Clean(a).compare(Clean(b), Qt::CaseInsensitive) == 0;
}

bool Listed(const QStringList& files, const QString& path) {
  for (const QString& f : files)
    if (SamePath(f, path)) return true;
  return false;
}

QString FileName(const QString& path) { return QFileInfo(Clean(path)).fileName(); }

// An open document that holds the name of a file the new assembly saves.
struct NameHolder {
  QString path;
  bool saved = false;
  bool made = false;  // left by an earlier export job of the session
  bool Closable() const { return saved && made; }
};

// The open documents of the link's program that hold the names of the files: of the same name
// (without regard to case) from another path.
QVector<NameHolder> NameHolders(IMcadLink& link, const QStringList& files,
                                const QStringList& made) {
  QVector<NameHolder> out;
  for (const QString& open : link.OpenDocumentFiles()) {
    if (open.isEmpty()) continue;
    const QString name = FileName(open);
    for (const QString& f : files) {
      if (FileName(f).compare(name, Qt::CaseInsensitive) != 0 || SamePath(f, open)) continue;
      out.push_back({Clean(open), link.DocumentSaved(open), Listed(made, open)});
      break;
    }
  }
  return out;
}

// One line per document, with the reason it was not closed for the user (closedNot: the reason
// for one that could have been, none when nothing is said of those); a long list ends with how
// many more there are.
QString HolderLines(const QVector<NameHolder>& holders, bool withReasons,
                    const QString& closedNot = QString()) {
  constexpr int kShown = 12;
  QStringList lines;
  for (const NameHolder& h : holders) {
    if (lines.size() == kShown) {
      lines << QStringLiteral("... и еще %1").arg(holders.size() - kShown);
      break;
    }
    QString line = h.path;
    if (withReasons && !h.saved)
      line += QStringLiteral(" (изменения не сохранены)");
    else if (withReasons && !h.made)
      line += QStringLiteral(" (открыт не выводом платы)");
    else if (withReasons && !closedNot.isEmpty())
      line += QStringLiteral(" (") + closedNot + ')';
    lines << line;
  }
  return lines.join(QStringLiteral("\r\n"));
}

void RefuseNewAssembly(const ExportContext& x, const QString& system, const QString& folder,
                       const QVector<NameHolder>& holders, const QString& closedNot = QString()) {
  x.Beep();
  MsgFailure(QStringLiteral("Новая сборка не начата. В ") + system +
             QStringLiteral(" открыты документы с теми же именами файлов, что будут сохранены "
                            "для нее в папке\r\n") +
             folder + QStringLiteral("\r\n\r\n") + HolderLines(holders, true, closedNot) +
             QStringLiteral("\r\n\r\n") + system +
             QStringLiteral(" держит открытым только один документ с данным именем файла. "
                            "Сохраните нужные изменения, закройте эти документы в ") +
             system + QStringLiteral(" и повторите вывод."));
  x.RequestStop();
}

bool AgreedToClose(const QString& system, const QString& folder,
                   const QVector<NameHolder>& holders) {
  return MsgExclamation(QStringLiteral("В ") + system +
                            QStringLiteral(" открыты документы прежнего вывода с теми же "
                                           "именами файлов, что будут сохранены для новой сборки "
                                           "в папке\r\n") +
                            folder + QStringLiteral("\r\n\r\n") + HolderLines(holders, false) +
                            QStringLiteral("\r\n\r\n") + system +
                            QStringLiteral(" держит открытым только один документ с данным "
                                           "именем файла. Закрыть эти документы? Их файлы "
                                           "сохранены и останутся на диске."),
                        MsgStyle::YesNo) == MsgAnswer::Yes;
}

}  // namespace

void NoteDocumentsMade(ExportState& state, const QStringList& before, const QStringList& after) {
  for (const QString& path : after)
    if (!path.isEmpty() && !Listed(before, path) && !Listed(state.MadeFiles, path))
      state.MadeFiles << Clean(path);
}

QStringList NewAssemblyFiles(const ExportContext& x, const QString& assembly,
                             const QString& partExt, bool copyModels) {
  const QString& design = x.load.EcadFileName;
  const qsizetype dot = design.lastIndexOf('.');
  const QString board = dot >= 0 ? design.left(dot) : design;
  const QString comps = QFileInfo(Clean(assembly)).path() + QStringLiteral("/ComponentsPCB/");
  QStringList files{Clean(assembly),
                    comps + QStringLiteral("TOLMEN_") + QStringLiteral("ATTR_") + board + partExt};
  for (const QString& body : x.elements.ElemBodyName)
    if (!body.isEmpty()) files << comps + body + partExt;
  for (const char* shared : {"Copper", "T_Elem", "B_Elem", "Holes_Metall"})
    files << comps + x.ElementPartName(QString::fromLatin1(shared)) + partExt;
  for (const ComponentPtr& c : CheckedComponentsForMCAD(x)) {
    if (!c) continue;
    const QString model = LibraryModelFile(*c);
    if (model.isEmpty()) {
      QString partNumber, documentName, modelId;
      files << comps +
                   EscapeFileName(QStringLiteral("TOLMEN_") +
                                  ModelDescription(*c, partNumber, documentName, modelId)) +
                   partExt;
    } else if (IsStepModelFile(model)) {
      files << comps + QFileInfo(model).completeBaseName() + partExt;
    } else if (copyModels) {
      files << comps + QFileInfo(model).fileName();
    }
  }
  return files;
}

bool FreeNamesOfNewAssembly(const ExportContext& x, IMcadLink& link, const QStringList& files) {
  const QString system = link.SystemName();
  const QString folder = files.isEmpty() ? QString() : QFileInfo(files.front()).path();
  const QVector<NameHolder> holders = NameHolders(link, files, x.state.MadeFiles);
  if (holders.isEmpty()) return true;
  for (const NameHolder& h : holders)
    if (!h.Closable()) {
      RefuseNewAssembly(x, system, folder, holders);
      return false;
    }
  if (!AgreedToClose(system, folder, holders)) {
    x.RequestStop();
    return false;
  }
  for (const NameHolder& h : holders) link.CloseDocument(h.path);
  // A document the program would not close still holds its name.
  const QVector<NameHolder> left = NameHolders(link, files, x.state.MadeFiles);
  if (left.isEmpty()) return true;
  RefuseNewAssembly(x, system, folder, left, QStringLiteral("не закрылся"));
  return false;
}
