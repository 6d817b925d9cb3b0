#include "library/preview_links.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "model/line_files.h"
#include "platform/bitmap_bytes.h"
#include "platform/platform.h"
#include "shell/files.h"
#include "shell/messages.h"

PreviewLinkSlots& PreviewLinks() { return Platform().links.previewLinks; }

namespace {

constexpr int kBitmapSide = 500;

QString Slashes(QString path) {
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return path;
}

bool WriteBitmap(const QString& path, quint32 color) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  const QByteArray bytes = WindowsBitmap(kBitmapSide, kBitmapSide, color);
  return f.write(bytes) == bytes.size() && f.flush();
}

}  // namespace

bool StandInSavedBmpLink::SavedBMP(const QString& ffn, const QString& fdnBMP, QString& ffnBMP,
                                   const QString& sCheckSum) {
  ffnBMP.clear();
  if (!reachable || !FileExists(ffn)) return false;
  const QString suffix = QStringLiteral("_") + sCheckSum + QStringLiteral(".bmp");
  QString saved;
  if (!refuseBeside && WriteBitmap(Slashes(ffn) + suffix, color)) {
    saved = Slashes(ffn) + suffix;
  } else if (!fdnBMP.isEmpty()) {
    const QString fallback = Slashes(fdnBMP) + QLatin1Char('/') + FileNameFromPath(ffn) + suffix;
    if (WriteBitmap(fallback, color)) saved = fallback;
  }
  if (saved.isEmpty()) return false;
  ++renders[ffn];
  ffnBMP = saved;
  return true;
}

std::optional<QByteArray> StandInThumbnailAILink::GetThumbnailAI(const QString& ffn) {
  asked << ffn;
  const auto it = thumbnails.constFind(ffn);
  if (it == thumbnails.constEnd()) return std::nullopt;
  return *it;
}

namespace {

void Tell(bool bMessage, const QString& text) {
  if (bMessage) MsgExclamation(text);
}

void Tell(bool bMessage, const char* text) { Tell(bMessage, QString::fromUtf8(text)); }

bool WriteText(const QString& path, const QString& text) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const QByteArray bytes = text.toUtf8();
  return f.write(bytes) == bytes.size() && f.flush();
}

}  // namespace

QString ModelCreationSteps::DrawingPathOf(const QString& ffnModel) {
  const QString path = Slashes(ffnModel);
  const qsizetype dot = path.lastIndexOf('.');
  const qsizetype slash = path.lastIndexOf('/');
  const QString stem = dot > slash ? path.left(dot) : path;
  return stem + QStringLiteral(".slddrw");
}

bool ModelCreationSteps::ModelReachable(const QString& ffnModel) { return FileExists(ffnModel); }

bool ModelCreationSteps::MakeFolder(const QString& folder) { return QDir().mkpath(folder); }

bool ModelCreationSteps::CreateComponentPCB(const QString& ffnModel, bool bMessage) {
  const QString path = Slashes(ffnModel);
  if (FileExists(path)) {
    Tell(bMessage, "Файл модели компонента уже существует");
    return false;
  }
  const qsizetype slash = path.lastIndexOf('/');
  const QString folder = slash > 0 ? path.left(slash) : QString();
  const bool newFolder = !folder.isEmpty() && !FolderExists(folder);
  if (newFolder && !MakeFolder(folder)) {
    Tell(bMessage, "Не могу создать папку для модели компонента");
    return false;
  }
  const char* failure = nullptr;
  if (!Connect())
    failure = "";
  else if (!NewPart())
    failure = "Не могу создать файл модели компонента";
  else if (!SavePart(path))
    failure = "Не могу сохранить файл модели компонента";
  if (!failure) return true;
  if (*failure) Tell(bMessage, failure);
  // A folder made for a model that was not made would mark its type as having a model folder.
  if (newFolder) QDir().rmdir(folder);
  return false;
}

bool ModelCreationSteps::CreateMountingView(const QString& ffnModel, bool bMessage) {
  const QString model = Slashes(ffnModel);
  if (model.isEmpty() || !FileExists(model)) {
    Tell(bMessage, "Файл модели для создания вида установки не найден");
    return false;
  }
  if (!ModelReachable(model)) {
    Tell(bMessage, "Файл модели недоступен");
    return false;
  }
  const QString drawing = DrawingPathOf(model);
  if (FileExists(drawing)) {
    Tell(bMessage, "Вид установки создан ранее");
    return false;
  }
  if (!Connect()) return false;
  switch (NewDrawing(model)) {
    case NewDrawingResult::Made:
      break;
    case NewDrawingResult::NoDrawing:
      return false;
    case NewDrawingResult::NoView:
      Tell(bMessage, QStringLiteral("Не могу создать вид установки\r\n") + model);
      return false;
  }
  if (SaveDrawing(drawing)) return true;
  Tell(bMessage, QStringLiteral("Не могу сохранить файл.\r\n") + drawing);
  return false;
}

bool StandInModelCreationLink::Connect() {
  if (!reachable) MsgExclamation(QStringLiteral("Не удалось подключиться к SolidWorks."));
  return reachable;
}

bool StandInModelCreationLink::MakeFolder(const QString& folder) {
  return !failFolder && ModelCreationSteps::MakeFolder(folder);
}

bool StandInModelCreationLink::SavePart(const QString& path) {
  if (failSave || !WriteText(path, QStringLiteral("SolidWorks part\n"))) return false;
  saved << path;
  return true;
}

ModelCreationSteps::NewDrawingResult StandInModelCreationLink::NewDrawing(const QString& ffnModel) {
  if (failNew) return NewDrawingResult::NoDrawing;
  drawingOf_ = ffnModel;
  return NewDrawingResult::Made;
}

bool StandInModelCreationLink::SaveDrawing(const QString& path) {
  // The view from below at the sheet centre, scaled to 25 mm across.
  const QString text = QStringLiteral("SolidWorks drawing\nview *Снизу of ") + drawingOf_ +
                       QStringLiteral("\nwidth 0.025 m\n");
  if (failSave || !WriteText(path, text)) return false;
  saved << path;
  return true;
}

bool StandInModelCreationLink::ModelReachable(const QString& ffnModel) {
  return !modelVanishes && ModelCreationSteps::ModelReachable(ffnModel);
}
