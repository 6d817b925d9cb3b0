#pragma once
// What the preview routines ask of the MCAD links: the SolidWorks link renders a model into a
// cached bitmap, the Autodesk Inventor link reads the thumbnail stored in an Inventor file. The
// links implement these interfaces; the program tells the library where its current links are.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/link_services.h"

class ISavedBmpLink {
 public:
  virtual ~ISavedBmpLink() = default;
  // Renders the document ffn and saves a 500 by 500 pixel Windows bitmap named ffn, "_",
  // sCheckSum and ".bmp"; when that cannot be saved and fdnBMP is not empty, it saves it in
  // fdnBMP under the document's file name, "_", sCheckSum and ".bmp". True when a bitmap was
  // saved, ffnBMP then naming it; else false with ffnBMP empty.
  virtual bool SavedBMP(const QString& ffn, const QString& fdnBMP, QString& ffnBMP,
                        const QString& sCheckSum) = 0;
};

class IThumbnailAILink {
 public:
  virtual ~IThumbnailAILink() = default;
  // The thumbnail stored in an Inventor file, as encoded image bytes; none on any failure.
  virtual std::optional<QByteArray> GetThumbnailAI(const QString& ffn) = 0;
};

// What the library window's creation commands ask of the SolidWorks link: an empty part for a
// component type, and a mounting-view drawing of a model. With bMessage the link tells the user
// why it made nothing.
class IModelCreationLink {
 public:
  virtual ~IModelCreationLink() = default;
  // A new part saved as ffnModel (its folder made when missing); false when the file exists or
  // a step fails.
  virtual bool CreateComponentPCB(const QString& ffnModel, bool bMessage = true) = 0;
  // A drawing of the model seen from below, 25 mm wide, saved beside it under the model's name
  // with ".slddrw"; false when the model is missing, the drawing exists or a step fails.
  virtual bool CreateMountingView(const QString& ffnModel, bool bMessage = true) = 0;
};

// The creation commands as SolidWorks answers them, step by step: the file tests and the folder
// here, the document steps in the derived link.
class ModelCreationSteps : public IModelCreationLink {
 public:
  bool CreateComponentPCB(const QString& ffnModel, bool bMessage = true) override;
  bool CreateMountingView(const QString& ffnModel, bool bMessage = true) override;

  // The drawing of a model: its last extension replaced by ".slddrw".
  static QString DrawingPathOf(const QString& ffnModel);

 protected:
  // Connects to SolidWorks, starting it when it does not run; false (the user told why) when
  // it cannot be reached.
  virtual bool Connect() = 0;
  // A new part from the default part template saved as path; each false when it fails.
  virtual bool NewPart() = 0;
  virtual bool SavePart(const QString& path) = 0;
  // What a new drawing came to: the drawing with the model's view; no drawing, its step having
  // told the user why; or a drawing on which the model's view could not be placed.
  enum class NewDrawingResult { Made, NoDrawing, NoView };
  // A new drawing with the model's view from below, scaled, saved as path.
  virtual NewDrawingResult NewDrawing(const QString& ffnModel) = 0;
  virtual bool SaveDrawing(const QString& path) = 0;
  // The second look at the model before its drawing is made.
  virtual bool ModelReachable(const QString& ffnModel);
  virtual bool MakeFolder(const QString& folder);
};

// Stand-in SolidWorks for the creation commands: saves real files (the part and the drawing as
// readable text), refuses what exists, and fails at the step it is told to.
class StandInModelCreationLink : public ModelCreationSteps {
 public:
  bool reachable = true;
  bool failFolder = false;  // the model's folder cannot be made
  bool failNew = false;     // no new document
  bool failSave = false;    // the document cannot be saved
  bool modelVanishes = false;
  QStringList saved;  // every document saved, in order

 protected:
  bool Connect() override;
  bool NewPart() override { return !failNew; }
  bool SavePart(const QString& path) override;
  NewDrawingResult NewDrawing(const QString& ffnModel) override;
  bool SaveDrawing(const QString& path) override;
  bool ModelReachable(const QString& ffnModel) override;
  bool MakeFolder(const QString& folder) override;

 private:
  QString drawingOf_;  // the model of the drawing being made
};

// The current links (PreviewLinkSlots, held by the platform registry).
PreviewLinkSlots& PreviewLinks();

// Stand-in SolidWorks rendering: writes a real bitmap of 500 by 500 pixels, beside the model or,
// when told that saving beside it fails, in the fallback folder; counts the bitmaps it rendered
// per document path.
class StandInSavedBmpLink : public ISavedBmpLink {
 public:
  bool SavedBMP(const QString& ffn, const QString& fdnBMP, QString& ffnBMP,
                const QString& sCheckSum) override;
  bool reachable = true;       // SolidWorks answers
  bool refuseBeside = false;   // saving beside the model fails
  quint32 color = 0x3366CC;    // colour of the rendered picture
  QMap<QString, int> renders;  // per document path as passed
};

// Stand-in Inventor thumbnails: a picture per path, and every path asked for in order.
class StandInThumbnailAILink : public IThumbnailAILink {
 public:
  std::optional<QByteArray> GetThumbnailAI(const QString& ffn) override;
  QMap<QString, QByteArray> thumbnails;
  QStringList asked;
};
