#pragma once
// The Autodesk Inventor link: builds the board, component bodies, assemblies and drawings in
// Autodesk Inventor and compares and moves assembly components. The entry routine creates one
// object at every run.

#include "library/preview_links.h"
#include "mcad/copy_parts_link.h"
#include "mcad/mcad_link.h"

class cls_AI : public UnreachableMcadLink, public IThumbnailAILink, public ICopyPartsLink {
 public:
  // Creating the link does nothing else: it connects to Autodesk Inventor only when a job asks for
  // it.
  cls_AI();

  // The thumbnail stored in an Inventor file. The Apprentice server does not run on this
  // platform: none.
  std::optional<QByteArray> GetThumbnailAI(const QString& ffn) override;
  // The references of a copied Inventor document, through the Apprentice server, which does not
  // run on this platform: nothing is copied.
  void CopyParts(const QString& ffnDoc, const QString& sDirCompPCB, int& partsCopyCount,
                 int& refReplaceCount, const QString& ffnMountViewModel) override;

  QString SystemName() const override { return QStringLiteral("Autodesk Inventor"); }

 protected:
  QString RefusalText(bool bOnlyLoadedSW) const override;
};
