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

// The current links, asked at each use (the entry routine renews the link objects). An empty
// slot or one giving nullptr answers as an unreachable program: no bitmap, no thumbnail.
struct PreviewLinkSlots {
  std::function<ISavedBmpLink*()> SWLink;
  std::function<IThumbnailAILink*()> AILink;
  void reset();
};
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
