#include "mcad/open_namesakes.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <optional>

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

// An open document that holds the name of a file the job saves.
struct NameHolder {
  QString path;
  bool saved = false;
  bool made = false;      // left by an earlier export job of the session
  bool samePath = false;  // it holds one of the files itself, not only its name
  bool Closable() const { return saved && made; }
};

// The open documents of the link's program that hold the names of the files: of the same name
// (without regard to case) from another path where the program holds one document of a name,
// and, among the documents open when the job started, those of the files themselves. The job's
// own documents hold nothing.
QVector<NameHolder> NameHolders(const ExportContext& x, IMcadLink& link, const QStringList& files) {
  const std::optional<QStringList>& atStart = x.state.OpenAtJobStart;
  const bool byName = link.HoldsOneDocumentOfAName();
  QVector<NameHolder> out;
  for (const QString& open : link.OpenDocumentFiles()) {
    if (open.isEmpty() || (atStart && !Listed(*atStart, open))) continue;
    const QString name = FileName(open);
    for (const QString& f : files) {
      const bool samePath = SamePath(f, open);
      if (samePath ? !atStart : !byName || FileName(f).compare(name, Qt::CaseInsensitive) != 0)
        continue;
      out.push_back(
          {Clean(open), link.DocumentSaved(open), Listed(x.state.MadeFiles, open), samePath});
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

// What the job makes, as its messages name it.
QString JobMade(bool newAssembly) {
  return newAssembly ? QStringLiteral("новой сборки") : QStringLiteral("новой модели платы");
}

bool AnySamePath(const QVector<NameHolder>& holders) {
  return std::any_of(holders.cbegin(), holders.cend(),
                     [](const NameHolder& h) { return h.samePath; });
}

// Why the documents hold the job's names, as the program keeps them: one document of a file
// name, one document of a file.
QString HeldWhy(const QString& system, const QVector<NameHolder>& holders) {
  const bool byName = std::any_of(holders.cbegin(), holders.cend(),
                                  [](const NameHolder& h) { return !h.samePath; });
  QString why;
  if (byName)
    why = system + QStringLiteral(" держит открытым только один документ с данным именем файла.");
  if (AnySamePath(holders))
    why += (why.isEmpty() ? QString() : QStringLiteral(" ")) + system +
           QStringLiteral(" не сохраняет новый документ в файл, открытый в другом документе.");
  return why;
}

void RefuseJob(const ExportContext& x, const QString& system, const QString& folder,
               bool newAssembly, const QVector<NameHolder>& holders,
               const QString& closedNot = QString()) {
  x.Beep();
  MsgFailure((newAssembly ? QStringLiteral("Новая сборка не начата. В ")
                          : QStringLiteral("Новая модель платы не начата. В ")) +
             system +
             QStringLiteral(" открыты документы с теми же именами файлов, что будут сохранены "
                            "для ") +
             JobMade(newAssembly) + QStringLiteral(" в папке\r\n") + folder +
             QStringLiteral("\r\n\r\n") + HolderLines(holders, true, closedNot) +
             QStringLiteral("\r\n\r\n") + HeldWhy(system, holders) +
             QStringLiteral(" Сохраните нужные изменения, закройте эти документы в ") + system +
             // A document of one of the job's own files gives way to another folder too; a
             // namesake only once closed.
             (AnySamePath(holders) ? QStringLiteral(" или сохраните плату в другой папке, затем "
                                                    "повторите вывод.")
                                   : QStringLiteral(" и повторите вывод.")));
  x.RequestStop();
}

bool AgreedToClose(const QString& system, const QString& folder, bool newAssembly,
                   const QVector<NameHolder>& holders) {
  return MsgExclamation(
             QStringLiteral("В ") + system +
                 QStringLiteral(" открыты документы прежнего вывода с теми же именами файлов, "
                                "что будут сохранены для ") +
                 JobMade(newAssembly) + QStringLiteral(" в папке\r\n") + folder +
                 QStringLiteral("\r\n\r\n") + HolderLines(holders, false) +
                 QStringLiteral("\r\n\r\n") + HeldWhy(system, holders) +
                 QStringLiteral(" Закрыть эти документы? Их файлы сохранены") +
                 (AnySamePath(holders)
                      ? QStringLiteral("; те из них, что лежат в папке вывода, будут заменены.")
                      : QStringLiteral(" и останутся на диске.")),
             MsgStyle::YesNo) == MsgAnswer::Yes;
}

}  // namespace

void NoteDocumentsMade(ExportState& state, const QStringList& before, const QStringList& after) {
  for (const QString& path : after)
    if (!path.isEmpty() && !Listed(before, path) && !Listed(state.MadeFiles, path))
      state.MadeFiles << Clean(path);
}

QStringList JobFiles(const ExportContext& x, const QString& boardDocument, const QString& assembly,
                     const QString& partExt, bool copyModels) {
  const QString& design = x.load.EcadFileName;
  const qsizetype dot = design.lastIndexOf('.');
  const QString board = dot >= 0 ? design.left(dot) : design;
  const QString first = boardDocument.isEmpty() ? assembly : boardDocument;
  const QString comps = QFileInfo(Clean(first)).path() + QStringLiteral("/ComponentsPCB/");
  QStringList files;
  if (!boardDocument.isEmpty()) files << Clean(boardDocument);
  for (const QString& body : x.elements.ElemBodyName)
    if (!body.isEmpty()) files << comps + body + partExt;
  for (const char* shared : {"Copper", "T_Elem", "B_Elem", "Holes_Metall"})
    files << comps + x.ElementPartName(QString::fromLatin1(shared)) + partExt;
  if (assembly.isEmpty()) return files;
  files.insert(boardDocument.isEmpty() ? 0 : 1, Clean(assembly));
  files << comps + QStringLiteral("TOLMEN_") + QStringLiteral("ATTR_") + board + partExt;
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

bool FreeNamesOfJob(const ExportContext& x, IMcadLink& link, const QStringList& files,
                    bool newAssembly) {
  const QString system = link.SystemName();
  const QString folder = files.isEmpty() ? QString() : QFileInfo(files.front()).path();
  const QVector<NameHolder> holders = NameHolders(x, link, files);
  if (holders.isEmpty()) return true;
  for (const NameHolder& h : holders)
    if (!h.Closable()) {
      RefuseJob(x, system, folder, newAssembly, holders);
      return false;
    }
  if (!AgreedToClose(system, folder, newAssembly, holders)) {
    x.RequestStop();
    return false;
  }
  for (const NameHolder& h : holders) link.CloseDocument(h.path);
  // A document the program would not close still holds its name.
  const QVector<NameHolder> left = NameHolders(x, link, files);
  if (left.isEmpty()) return true;
  RefuseJob(x, system, folder, newAssembly, left, QStringLiteral("не закрылся"));
  return false;
}
