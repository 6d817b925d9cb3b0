#pragma once
// Library models in STEP format placed in the board assembly. No MCAD program takes a STEP file
// as an assembly component: each imports it into a new part of its own (SolidWorks LoadFile4,
// Inventor and CATIA open it so). The links place that part, saved in the ComponentsPCB folder
// under the STEP file's name with the link's part extension, as they place a native model. One
// import per STEP file and run; the components of a file that cannot be imported are left out and
// named together at the end, the others placed.

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

// A STEP model file: ".stp" or ".step" in any letter case.
bool IsStepModelFile(const QString& path);

// Models a link could not place, each with the designators of its components, in the order met.
class UnplacedModels {
 public:
  void Add(const QString& model, const QString& refDes);
  bool empty() const { return models_.empty(); }
  // One message (exclamation, OK): the title, then a line per model, its path, " — " and its
  // designators joined by ", ". Nothing when every model was placed.
  void Report(const QString& title) const;

 private:
  std::vector<std::pair<QString, QStringList>> models_;
};

inline const QString kStepModelsNotImported =
    QStringLiteral("Модели STEP не импортированы, компоненты не установлены в сборку:");

class StepModelParts {
 public:
  // Imports the STEP file into a new part of the link's program and saves it under partPath;
  // true when it did.
  using Importer = std::function<bool(const QString& stepPath, const QString& partPath)>;
  // The ComponentsPCB folder the parts go to, made sure of when the first STEP model comes; ""
  // when there is none (the link has said why).
  using Folder = std::function<QString()>;

  StepModelParts(QString partExt, Folder folder, Importer importer)
      : partExt_(std::move(partExt)), folder_(std::move(folder)), importer_(std::move(importer)) {}

  // The file the link inserts for a component's model: a model that is not a STEP file as it
  // is; for a STEP file the part imported from it (at its first use in the run), or "" when none
  // could be made, the designator then kept for the message.
  QString PartToInsert(const QString& model, const QString& refDes);
  // Whether a STEP file was given to the program to import in this run: the program then shows
  // the part, and the link brings its assembly back to the front.
  bool Tried() const { return tried_; }
  // The STEP models not imported and their components (kStepModelsNotImported), in one message.
  void ReportNotImported() const { failed_.Report(kStepModelsNotImported); }

 private:
  QString partExt_;
  Folder folder_;
  Importer importer_;
  QString folderPath_;
  std::vector<std::pair<QString, QString>> parts_;  // STEP file, its part ("" when not made)
  UnplacedModels failed_;
  bool tried_ = false;
};
