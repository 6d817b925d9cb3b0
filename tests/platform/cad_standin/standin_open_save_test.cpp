// Every stand-in server's documents, through the server's own open and save: a document opened
// and saved opens again, and is then the same document (its second save writes the same bytes).

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "common/test_support.h"
#include "platform/automation_error.h"
#include "platform/cad_standin/pcad_standin.h"
#include "platform/catia/ca_standin.h"
#include "platform/dbx.h"
#include "platform/expedition.h"
#include "platform/inventor/ai_standin.h"
#include "platform/solidworks/sw_standin.h"

namespace {

// Opens the file in a server of its own and saves it where it lies. The document as the server
// then holds it, as its save writes it; nothing, with why, when the file does not open or the
// save fails.
using OpenAndSave = std::function<std::optional<QByteArray>(const QString& path, QString& why)>;

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::optional<QByteArray> SavedBytes(const QString& path, bool saved, QString& why) {
  if (!saved) {
    why = QStringLiteral("not saved");
    return std::nullopt;
  }
  return Bytes(path);
}

std::optional<QByteArray> Expedition(const QString& path, QString& why) {
  StandInExpedition ep;
  ep.Run();
  try {
    ep.OpenDocument(path);
    auto doc = ep.Attach(kExpeditionProgId)->ActiveDocument();
    doc->Save();
    return SavedBytes(path, doc->Saved(), why);
  } catch (const ExpeditionError& e) {
    why = QString::fromUtf8(e.what());
    return std::nullopt;
  }
}

// The design as saved but for the number of saves it counts.
std::optional<QByteArray> Pcad(const QString& path, QString& why) {
  const QString data = QFileInfo(path).path() + QStringLiteral("/pcad-data");
  Doubles().messages->shown.clear();
  const std::shared_ptr<StandinPcad> pcad = StandinPcad::Start(2006, path, data);
  if (!Doubles().messages->shown.isEmpty()) {
    why = Doubles().messages->shown.front().text;
    return std::nullopt;
  }
  DbxConversation conv;
  pcad->TOpenDesign(0, pcad->Version(), QStringLiteral("pcb"), conv);
  const bool saved = pcad->TSaveDesign(conv) == 0;
  pcad->TCloseDesign(conv, 0);
  PcadDesign design = pcad->Design();
  pcad->Stop();
  design.saveCount = 0;
  const QString text = QFileInfo(path).path() + QStringLiteral("/design-text");
  return SavedBytes(text, saved && WritePcadDesignFile(design, text), why);
}

std::optional<QByteArray> SolidWorks(const QString& path, QString& why) {
  SwApplication app(QFileInfo(path).path() + QStringLiteral("/sw-data"), SwLanguage::Russian);
  SwDocument* doc = app.Open(path);
  if (!doc) {
    why = app.refusedFile;
    return std::nullopt;
  }
  return SavedBytes(path, doc->Save() == 0, why);
}

// Saves the document the automation server opened where it lies.
template <typename Open>
std::optional<QByteArray> SavedByAutomation(const QString& path, QString& why, Open open) {
  try {
    auto* doc = open();
    if (!doc) {
      why = QStringLiteral("not opened");
      return std::nullopt;
    }
    doc->Save();
    return Bytes(path);
  } catch (const AutomationError& e) {
    why = QString::fromUtf8(e.what());
    return std::nullopt;
  }
}

std::optional<QByteArray> Inventor(const QString& path, QString& why) {
  AiApplication app(QFileInfo(path).path() + QStringLiteral("/ai-data"), 2012);
  return SavedByAutomation(path, why, [&] { return app.Open(path, false); });
}

std::optional<QByteArray> Catia(const QString& path, QString& why) {
  CaApplication app(QFileInfo(path).path() + QStringLiteral("/ca-data"));
  return SavedByAutomation(path, why, [&] { return app.Open(path); });
}

// A copy of the folder (the documents a document refers to come along) in which the file holds
// the bytes.
QString Place(const QTemporaryDir& dir, const QString& folder, const QString& name,
              const QByteArray& bytes) {
  QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString from = it.next();
    const QString to = dir.filePath(QDir(folder).relativeFilePath(from));
    QDir().mkpath(QFileInfo(to).path());
    QFile::copy(from, to);
  }
  const QString path = dir.filePath(name);
  QFile f(path);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(bytes);
  return path;
}

// Opens and saves the document, then opens and saves what was saved: both open, and the second
// time the server holds the same document.
void ExpectSavedDocumentOpensAsItWas(const OpenAndSave& openAndSave, const QString& folder,
                                     const QString& name, const QByteArray& bytes) {
  SCOPED_TRACE(name.toStdString());
  QTemporaryDir first, second;
  QString why;
  const QString path = Place(first, folder, name, bytes);
  const std::optional<QByteArray> opened = openAndSave(path, why);
  ASSERT_TRUE(opened) << why.toStdString();
  const std::optional<QByteArray> again =
      openAndSave(Place(second, folder, name, Bytes(path)), why);
  ASSERT_TRUE(again) << "the saved document does not open: " << why.toStdString();
  EXPECT_EQ(*again, *opened);
}

void ExpectEveryDocumentOfTheFolder(const OpenAndSave& openAndSave, const QString& folder,
                                    const QStringList& patterns) {
  const QString root = QStringLiteral(VELMORA_EXAMPLES) + u'/' + folder;
  QDirIterator it(root, patterns, QDir::Files, QDirIterator::Subdirectories);
  int documents = 0;
  while (it.hasNext()) {
    const QString file = it.next();
    ExpectSavedDocumentOpensAsItWas(openAndSave, root, QDir(root).relativeFilePath(file),
                                    Bytes(file));
    ++documents;
  }
  EXPECT_GT(documents, 0) << folder.toStdString();
}

}  // namespace

TEST(StandInDocuments, EverySavedExampleDocumentOpensAsItWas) {
  ExpectEveryDocumentOfTheFolder(Pcad, QStringLiteral("pcad"), {QStringLiteral("*.pcb")});
  ExpectEveryDocumentOfTheFolder(
      SolidWorks, QStringLiteral("solidworks_library"),
      {QStringLiteral("*.sldprt"), QStringLiteral("*.sldasm"), QStringLiteral("*.slddrw")});
  ExpectEveryDocumentOfTheFolder(
      Inventor, QStringLiteral("inventor_library"),
      {QStringLiteral("*.ipt"), QStringLiteral("*.iam"), QStringLiteral("*.idw")});
  ExpectEveryDocumentOfTheFolder(Catia, QStringLiteral("catia_library"),
                                 {QStringLiteral("*.CATPart"), QStringLiteral("*.CATProduct"),
                                  QStringLiteral("*.CATDrawing")});
}

// A hole without a position of its own (a mounting item's too) takes its owner's: the saved
// design gives it none, and opens again.
TEST(StandInDocuments, EverySavedExpeditionDesignOpensAsItWas) {
  const QByteArray demo =
      Bytes(QStringLiteral(VELMORA_EXAMPLES) + QStringLiteral("/demo_board_expedition.pcb"));
  ASSERT_FALSE(demo.isEmpty());
  const QByteArray mountingHole = "mounting-hole kind=8 x=5 y=5\n  hole diameter=0.5\n";
  QTemporaryDir empty;
  ExpectSavedDocumentOpensAsItWas(Expedition, empty.path(), QStringLiteral("demo.pcb"), demo);
  ExpectSavedDocumentOpensAsItWas(Expedition, empty.path(), QStringLiteral("hole.pcb"),
                                  "design\n" + mountingHole);
  ExpectSavedDocumentOpensAsItWas(Expedition, empty.path(), QStringLiteral("demo.pcb"),
                                  demo + mountingHole);
}
