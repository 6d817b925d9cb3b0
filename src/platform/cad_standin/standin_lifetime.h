#pragma once
// The life of the stand-in automation servers. A server, once started, runs until the program
// ends, whoever asked for it and whatever link objects come and go. At the end of each job of the
// progress window it writes its open documents that have files to them; at the program's end it
// writes its unsaved documents (a real MCAD program would ask; there is nobody to ask then), each
// shown as it is written (LinkServices::endProgress), and the holder lets it go.

#include <QString>
#include <QVector>
#include <memory>

#include "platform/link_services.h"

class IHeldServer : public IOpenDocuments {
 public:
  // The program's name, as the end's writes are shown.
  virtual QString ProgramName() const { return QString(); }
  // The program ends: the documents not saved, each with its title and its writing, in order;
  // nothing is written yet.
  virtual QVector<EndWrite> UnsavedAtProgramEnd() { return {}; }
  // Once they are written: the server lets go of its documents and its window.
  virtual void AtProgramEnd() = 0;
  // A job ended: a server without documents has nothing to write.
  void AtJobEnd() override {}
};

class StandInLifetime {
 public:
  // Keeps the server running until End(), and joins it to the program's running MCAD programs
  // (Platform().links.openDocuments), which the job runner tells when a job ends. Holding the
  // same server twice keeps it once. When a Qt application object exists, End() runs when it is
  // about to quit.
  static void Hold(std::shared_ptr<IHeldServer> server);
  // Every held server's unsaved documents are written, the servers in the order they were
  // started, each told to the program's end progress (Platform().links.endProgress) before it
  // is written and once more after the last; then all are let go. A document that cannot be
  // written does not keep the others from being written. Nothing to write: nothing is shown.
  static void End();
  static QVector<std::shared_ptr<IHeldServer>> Held();
};

// Folder for the unsaved documents of one system at the end: DATA/SYSTEM/unsaved. dataFolder
// empty means the program's per-user data folder.
QString UnsavedDocumentsFolder(const QString& dataFolder, const QString& system);
// A free file path in the folder named after a document title (characters a file name cannot
// hold become "_"; " (2)", " (3)", ... are added while the name is taken) with the extension
// (".xxx") unless the title already ends in it (letter case ignored).
QString FreeFilePathForTitle(const QString& folder, const QString& title, const QString& extension);
