#pragma once
// The CATIA link: builds the board, component bodies, assemblies and drawings in CATIA and
// compares and moves assembly components. The entry routine creates one object at every run.

#include "mcad/mcad_link.h"

class cls_CA : public UnreachableMcadLink {
 public:
  // Creating the link does nothing else: it connects to CATIA only when a job asks for it.
  cls_CA();

  QString SystemName() const override { return QStringLiteral("CATIA"); }

 protected:
  QString ConnectingText() const override;
  QString RefusalText(bool bOnlyLoadedSW) const override;
};
