#pragma once
// The SolidWorks link: builds the board, component bodies, assemblies and drawings in SolidWorks
// and compares and moves assembly components. The entry routine creates one object at every run.

#include "library/preview_links.h"
#include "mcad/mcad_link.h"

class cls_SW : public UnreachableMcadLink, public ISavedBmpLink {
 public:
  // Creating the link does nothing else: it connects to SolidWorks only when a job asks for it.
  cls_SW();

  // Renders a model into the preview cache. SolidWorks does not run on this platform: no bitmap
  // is saved.
  bool SavedBMP(const QString& ffn, const QString& fdnBMP, QString& ffnBMP,
                const QString& sCheckSum) override;

  QString SystemName() const override { return QStringLiteral("SolidWorks"); }
  bool OffersMountingViews() const override { return true; }

 protected:
  QString ConnectingText() const override;
  QString RefusalText(bool bOnlyLoadedSW) const override;
};
