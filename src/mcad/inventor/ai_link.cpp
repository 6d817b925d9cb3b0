#include "mcad/inventor/ai_link.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>

#include "library/components_folder.h"
#include "library/model_library.h"
#include "mcad/automation_calls.h"
#include "mcad/inventor/ai_calls.h"
#include "mcad/mcad_templates.h"
#include "mcad/save_prompt.h"
#include "platform/file_set_aside.h"
#include "platform/held_files.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/files.h"
#include "shell/load_state.h"
#include "shell/messages.h"

namespace {

const QString kAttributeSet = QStringLiteral("TOLMEN");
constexpr long kPartNumberSet = 3;
constexpr long kPartNumberIndex = 2;

// A file as the copy bookkeeping compares it.
QString FileKey(const QString& path) { return HeldFileKey(path).toLower(); }

// The Apprentice server of one call, closed when the call ends however it ends.
class ApprenticeSession {
 public:
  ApprenticeSession() : server_(&Must(Must(ApprenticeClass()).CreateServer())) {}
  ~ApprenticeSession() {
    IgnoreError([&] { server_->Close(); });
  }
  IAiApprenticeServer& operator*() const { return *server_; }
  IAiApprenticeServer* operator->() const { return server_; }

 private:
  IAiApprenticeServer* server_;
};

}  // namespace

cls_AI::cls_AI() = default;

// The export's connection stays refused until the link builds the board.
QString cls_AI::RefusalText(bool) const {
  return QStringLiteral("Не удалось подключиться к Autodesk Inventor.");
}

IAiApplication& cls_AI::Inventor() const { return Must(oApp); }

// ---------------------------------------------------------------------------------------------
// What Inventor did not make

namespace {

// Lines of one message beyond which the rest are only counted: a refusal that repeats over a
// large board would otherwise fill the screen.
constexpr qsizetype kNotMadeLinesShown = 20;

}  // namespace

void cls_AI::NotMade(const QString& line) {
  notMade_ << (notMadeModel_.isEmpty() ? line : line + QStringLiteral(" модели ") + notMadeModel_);
  if (notMadeDepth_ == 0) SayNotMade();
}

void cls_AI::SayNotMade() {
  if (notMade_.isEmpty()) return;
  QStringList lines = notMade_.mid(0, kNotMadeLinesShown);
  if (notMade_.size() > kNotMadeLinesShown)
    lines << QStringLiteral("... и ещё ") + QString::number(notMade_.size() - kNotMadeLinesShown);
  notMade_.clear();
  try {
    MsgFailure(lines.join(QStringLiteral("\r\n")));
  } catch (const std::exception&) {
  }
}

// ---------------------------------------------------------------------------------------------
// Connection, planes, sketches and views

bool cls_AI::IsAIOpen() {
  oApp = nullptr;
  IAiApplicationClass* cls = InventorClass();
  IgnoreError([&] { oApp = Must(cls).GetObject(); });
  if (Ctx().IsStopProcess()) return false;
  if (oApp) {
    IgnoreError([&] { AIMajorVersion = oApp->SoftwareVersionMajor(); });
    return true;
  }
  IgnoreError([&] { oApp = Must(cls).CreateObject(); });
  if (Ctx().IsStopProcess()) return false;
  if (oApp) {
    IgnoreError([&] { oApp->SetVisible(true); });
    IgnoreError([&] { oApp->SetWindowState(AiValue::kMaximizeWindow); });
    IgnoreError([&] { AIMajorVersion = oApp->SoftwareVersionMajor(); });
    return true;
  }
  MsgExclamation(QStringLiteral("Не удалось подключиться к Autodesk Inventor."));
  return false;
}

IAiSketch* cls_AI::CreateSketch(IAiWorkPlane*& plane, const QString& name, bool bHide) {
  if (!plane) return nullptr;
  IAiSketch* sketch = Must(Must(plane->Parent()).Sketches()).Add(plane);
  if (!sketch) return nullptr;
  if (AIMajorVersion < 14) sketch->SetVisible(!bHide);
  IgnoreError([&] { sketch->SetName(QStringLiteral("Эскиз ") + name); });
  return sketch;
}

IAiWorkPlane* cls_AI::CreateOffsetPlane(IAiWorkPlane*& basePlane, const QString& name,
                                        double offset_cm) {
  IAiWorkPlanes* planes = nullptr;
  IAiWorkPlane* plane = nullptr;
  IgnoreError([&] { planes = Must(Must(basePlane).Parent()).WorkPlanes(); });
  IgnoreError([&] { plane = Must(planes).ItemByName(name); });
  if (plane) return plane;
  IgnoreError([&] { plane = Must(planes).AddByPlaneAndOffset(basePlane, offset_cm); });
  if (plane) {
    IgnoreError([&] { plane->SetVisible(false); });
    IgnoreError([&] { plane->SetName(name); });
  }
  return plane;
}

QString cls_AI::SaveDocAs(IAiDocument*& document, StatusLabel* label,
                          const std::function<bool(const QString& file)>& mayTake) {
  const int previousColor = PromptSaveBoardFile(Ctx(), label);
  // The dialog Inventor shows for a new document opens beside the board, under the board's name.
  // It names the file only: the job frees the names it saves before anything is saved.
  const BoardSaveDialogScope board = BoardSaveDialog(Ctx());
  QString name;
  QString file;
  bool refused = false;
  // What Inventor said of a save it refused: why the file was not written.
  QString failure;
  try {
    IAiDocument& doc = Must(document);
    // A name Inventor cannot give is a save that failed, not a new document to name.
    const QString own = doc.FullFileName();
    if (own.isEmpty()) {
      QString title;
      IgnoreError([&] { title = doc.DisplayName(); });
      file = AskNewDocumentFile(
          Ctx(), SystemName(), doc.DocumentType() == AiValue::kAssemblyDocument,
          {QStringLiteral(".ipt"), QStringLiteral(".iam"), QStringLiteral(".idw")}, title,
          label ? label->Window() : nullptr);
      refused = !file.isEmpty() && mayTake && !mayTake(file);
      if (!file.isEmpty() && !refused) doc.SetFullFileName(file);
    }
    if (!own.isEmpty() || (!file.isEmpty() && !refused)) doc.Save();
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
  }
  // A name Inventor cannot give back is a save that failed, not a dialog left without a name;
  // a document named but not written is not saved either.
  if (failure.isEmpty()) {
    try {
      name = Must(document).FullFileName();
    } catch (const std::exception& e) {
      failure = QString::fromUtf8(e.what());
    }
  }
  if (!failure.isEmpty()) name.clear();
  if (refused) name.clear();
  if (label) {
    label->SetForeColor(previousColor);
    label->SetBold(false);
  }
  // Every refused save is said, also of a document that has its name already (the part the
  // board grows into), and ends the export: what the board would grow into is not saved.
  if (!failure.isEmpty())
    BoardFileNotSaved(Ctx(), file.isEmpty() || failure.contains(file)
                                 ? failure
                                 : file + QStringLiteral("\r\n") + failure);
  if (name.isEmpty()) Ctx().RequestStop();
  return name;
}

QStringList cls_AI::OpenDocumentFiles() {
  QStringList out;
  if (!oApp) return out;
  IgnoreError([&] {
    IAiDocuments& docs = Must(Inventor().Documents());
    for (int i = 1, n = docs.Count(); i <= n; ++i)
      IgnoreError([&] {
        const QString full = Must(docs.Item(i)).FullFileName();
        if (!full.isEmpty()) out << full;
      });
  });
  return out;
}

bool cls_AI::DocumentSaved(const QString& path) {
  bool saved = false;
  if (IAiDocument* d = OpenDocument(path)) IgnoreError([&] { saved = !d->Dirty(); });
  return saved;
}

bool cls_AI::CloseDocument(const QString& path) {
  IAiDocument* doc = OpenDocument(path);
  if (!doc) return false;
  IgnoreError([&] { doc->Close(true); });
  // A document the link still holds is one of an earlier job: it is let go with its window.
  if (doc == oAssemblyDoc) oAssemblyDoc = nullptr;
  if (doc == oPlateDoc) oPlateDoc = nullptr;
  if (doc == oPendingPartDoc) oPendingPartDoc = nullptr;
  for (IAiDocument*& e : ElemDocs)
    if (e == doc) e = nullptr;
  return !OpenDocument(path);
}

void cls_AI::SetViewOrientation(IAiDocument*& document, long orientation) {
  IAiCamera* camera = nullptr;
  IgnoreError([&] { Must(document).Activate(); });
  IgnoreError([&] { camera = Must(Inventor().ActiveView()).Camera(); });
  IgnoreError([&] { Must(camera).SetViewOrientationType(int(orientation)); });
  IgnoreError([&] { Must(camera).Fit(); });
  IgnoreError([&] { Must(camera).Apply(); });
}

void cls_AI::ExtentForElement(const QString& elementName, long& viewOrientation, long& direction,
                              double& sign) {
  if (elementName.contains(QLatin1String("Top"), Qt::CaseInsensitive)) {
    viewOrientation = AiValue::kFrontView;
    direction = AiValue::kPositiveExtent;
    sign = 1;
  } else if (elementName.contains(QLatin1String("Bottom"))) {
    viewOrientation = AiValue::kBackView;
    direction = AiValue::kNegativeExtent;
    sign = -1;
  }
}

// ---------------------------------------------------------------------------------------------
// Documents, templates and attributes

QString cls_AI::TemplateFileName(long documentType) {
  QString folder;
  IgnoreError([&] { folder = Inventor().TemplatesPath(); });
  if (folder.isEmpty()) return QString();
  const QString ext = AiDocumentExtension(documentType);
  if (ext.isEmpty()) return QString();
  for (const QString& stem : {QStringLiteral("Обычный"), QStringLiteral("Standard")}) {
    QString path = folder + stem + ext;
    QString onDisk;
    if (FileFound(path, onDisk)) return path;
  }
  return QString();
}

QString cls_AI::TemplateFor(const QString& sTemplate, long documentType, const QString& mask) {
  if (IsTemplateFile(sTemplate, mask)) return sTemplate;
  QString path = TemplateFileName(documentType);
  if (path.isEmpty()) IgnoreError([&] { path = Inventor().GetTemplateFile(int(documentType)); });
  return path;
}

IAiDocument* cls_AI::NewPartDoc(const QString& sTemplate, bool bActivePart) {
  IAiDocument* doc = nullptr;
  if (bActivePart) {
    IgnoreError([&] { doc = Inventor().ActiveDocument(); });
  } else {
    const QString path = TemplateFor(sTemplate, AiValue::kPartDocument, QStringLiteral("*.ipt"));
    IgnoreError(
        [&] { doc = Must(Inventor().Documents()).Add(AiValue::kPartDocument, path, true); });
  }
  if (oPendingPartDoc && oPendingPartDoc != doc) IgnoreError([&] { oPendingPartDoc->Close(true); });
  oPendingPartDoc = nullptr;
  return doc;
}

IAiDocument* cls_AI::NewAssemblyDoc(const QString& sTemplate, const QString& sBoardFileName) {
  const QString path = TemplateFor(sTemplate, AiValue::kAssemblyDocument, QStringLiteral("*.iam"));
  IAiDocument* doc = nullptr;
  IgnoreError(
      [&] { doc = Must(Inventor().Documents()).Add(AiValue::kAssemblyDocument, path, true); });
  if (!doc) {
    MsgExclamation(QStringLiteral("Не могу создать файл сборки."));
    return nullptr;
  }
  if (!sBoardFileName.isEmpty()) {
    IAiAttributeSets* sets = nullptr;
    IgnoreError([&] { sets = Must(doc->ComponentDefinition()).AttributeSets(); });
    ValueToAttr(sets, QStringLiteral("FileNamePCB"), Ctx().load.EcadFileName);
  }
  return doc;
}

IAiDocument* cls_AI::NewDrawingDoc(const QString& sTemplate) {
  const QString path = TemplateFor(sTemplate, AiValue::kDrawingDocument, QStringLiteral("*.idw"));
  IAiDocument* doc = nullptr;
  IgnoreError(
      [&] { doc = Must(Inventor().Documents()).Add(AiValue::kDrawingDocument, path, true); });
  if (!doc) MsgExclamation(QStringLiteral("Не могу создать файл чертежа."));
  return doc;
}

void cls_AI::SavePart(IAiDocument* document, const QString& name, const QString& partNumber) {
  // The file replaced is only moved aside until the new one is written: a failed save puts it
  // back rather than leaving the folder without the part.
  FileSetAside oldFile;
  try {
    if (Ctx().IsStopProcess()) return;
    const QString file =
        ComponentsFolderFile(Library().ComponentsPcbFolder, name + QStringLiteral(".ipt"));
    if (file.isEmpty()) return;
    QString found = file;
    QString onDisk;
    if (FileExists(found, onDisk)) {
      IAiDocuments& docs = Must(Inventor().Documents());
      const int count = docs.Count();
      for (int i = 1; i <= count; ++i) {
        IAiDocument& open = Must(docs.Item(i));
        const bool same = open.FullFileName() == file;
        if (same) open.Close(true);
        if (Ctx().IsStopProcess()) return;
        if (same) break;
      }
      if (!oldFile.MoveAside(file))
        throw std::runtime_error(
            QStringLiteral("Не удалось удалить файл %1").arg(file).toStdString());
    }
    Must(document).SetFullFileName(file);
    document->Save();
    oldFile.Discard();
    if (!partNumber.isEmpty()) SetPartNumber(file, partNumber);
  } catch (const std::exception& e) {
    oldFile.PutBack();
    ReportError(QStringLiteral("SavePart"), e);
    NotMade(QStringLiteral("Не могу сохранить модель \"") + name + QLatin1Char('"'));
  }
}

bool cls_AI::ImportStepModel(const QString& stepPath, const QString& partPath) {
  IAiDocument* doc = nullptr;
  // Inventor opens no STEP file as a document of its own: it imports it into a new part.
  IgnoreError([&] { doc = Must(Inventor().Documents()).Open(stepPath, false); });
  if (!doc) return false;
  SavePart(doc, QFileInfo(partPath).completeBaseName(), QString());
  bool saved = false;
  IgnoreError([&] { saved = FileKey(doc->FullFileName()) == FileKey(partPath); });
  IgnoreError([&] { doc->Close(true); });
  return saved;
}

QString cls_AI::AttrValue(IAiAttributeSets* sets, const QString& name) {
  IAiAttributeSets& all = Must(sets);
  if (!all.NameIsUsed(kAttributeSet)) return QString();
  IAiAttributeSet& set = Must(all.Item(kAttributeSet));
  if (!set.NameIsUsed(name)) return QString();
  return Must(set.Item(name)).Value();
}

bool cls_AI::ValueToAttr(IAiAttributeSets* sets, const QString& name, const QString& value) {
  try {
    IAiAttributeSets& all = Must(sets);
    IAiAttributeSet& set =
        Must(all.NameIsUsed(kAttributeSet) ? all.Item(kAttributeSet) : all.Add(kAttributeSet));
    if (set.NameIsUsed(name))
      Must(set.Item(name)).SetValue(value);
    else
      Must(set.Add(name, AiValue::kStringType, value));  // an attribute not added fails too
    return true;
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ValueToAttr"), e);
    return false;
  }
}

// ---------------------------------------------------------------------------------------------
// Apprentice services

void cls_AI::CopyParts(const QString& ffnDoc, const QString& sDirCompPCB, int& partsCopyCount,
                       int& refReplaceCount, const QString& ffnMountViewModel) {
  QSet<QString> treated;
  CopyPartsOnce(ffnDoc, sDirCompPCB, partsCopyCount, refReplaceCount, ffnMountViewModel, treated);
}

void cls_AI::CopyPartsOnce(const QString& ffnDoc, const QString& sDirCompPCB, int& partsCopyCount,
                           int& refReplaceCount, const QString& ffnMountViewModel,
                           QSet<QString>& treated) {
  treated.insert(FileKey(ffnDoc));
  try {
    ApprenticeSession server;
    IAiApprenticeDocument* doc = nullptr;
    IgnoreError([&] { doc = server->Open(ffnDoc); });
    if (Ctx().IsStopProcess() || !doc) return;
    int count = 0;
    IgnoreError([&] { count = doc->ReferenceCount(); });
    int replaced = 0;
    for (int i = 1; i <= count; ++i) {
      if (Ctx().IsStopProcess()) return;
      QString referenced;
      IgnoreError([&] { referenced = doc->ReferenceFullFileName(i); });
      if (!ffnMountViewModel.isEmpty() &&
          referenced.compare(ffnMountViewModel, Qt::CaseInsensitive) != 0)
        continue;
      QString source = referenced;
      QString onDisk;
      if (!FileExists(source, onDisk)) continue;
      const QString copy =
          QDir::cleanPath(QString(sDirCompPCB).replace('\\', '/')) + QLatin1Char('/') + onDisk;
      // A file already in the folder is its own copy.
      if (FileKey(copy) == FileKey(source)) continue;
      if (!treated.contains(FileKey(copy))) {
        IgnoreError([&] {
          if (QFileInfo::exists(copy)) Ctx().platform.files->Remove(copy);
          QFile::copy(source, copy);
        });
        if (!QFileInfo::exists(copy)) continue;
        CopyPartsOnce(copy, sDirCompPCB, partsCopyCount, refReplaceCount, QString(), treated);
        ++partsCopyCount;
      }
      IgnoreError([&] {
        doc->ReplaceReference(i, copy);
        if (doc->ReferenceFullFileName(i).compare(copy, Qt::CaseInsensitive) == 0) {
          ++refReplaceCount;
          ++replaced;
        }
      });
    }
    if (replaced == 0) return;
    IgnoreError([&] { server->SaveDocumentAs(doc, doc->FullFileName()); });
    // A drawing of that file open in Inventor shows the new references after a refresh.
    if (!oApp || Ctx().app.bStopProcess) return;
    IgnoreError([&] {
      IAiDocuments& docs = Must(oApp->Documents());
      for (int i = 1, n = docs.Count(); i <= n; ++i) {
        IAiDocument& open = Must(docs.Item(i));
        if (open.DocumentType() == AiValue::kDrawingDocument &&
            FileKey(open.FullFileName()) == FileKey(ffnDoc)) {
          oApp->ExecuteCommand(QStringLiteral("AppRefreshCmd"));
          break;
        }
      }
    });
  } catch (const std::exception&) {
  }
}

void cls_AI::SetPartNumber(const QString& ffn, const QString& sPnum) {
  if (sPnum.isEmpty()) return;
  ApprenticeSession server;
  IAiApprenticeDocument& doc = Must(server->Open(ffn));
  doc.SetPropertyValue(kPartNumberSet, kPartNumberIndex, sPnum.trimmed());
  doc.FlushToFile();
  doc.Close();
}

QString cls_AI::GetPartNumberAI(const QString& ffn) {
  ApprenticeSession server;
  return Must(server->Open(ffn)).PropertyValue(kPartNumberSet, kPartNumberIndex);
}

std::optional<QByteArray> cls_AI::GetThumbnailAI(const QString& ffn) {
  try {
    ApprenticeSession server;
    IAiApprenticeDocument* doc = server->Open(ffn);
    if (!doc) return std::nullopt;
    return doc->Thumbnail();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}
