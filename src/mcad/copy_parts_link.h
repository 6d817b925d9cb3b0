#pragma once
// What the creation queue of component models asks of the Autodesk Inventor link: a model copied
// into the ComponentsPCB folder takes its referenced files along. The Inventor link implements
// it; the program tells the queue where the current link is.

#include <QString>
#include <functional>

#include "platform/link_services.h"

class ICopyPartsLink {
 public:
  virtual ~ICopyPartsLink() = default;
  // Copies every existing file that the document ffnDoc refers to into sDirCompPCB (ending in a
  // separator) under its own name, treats the copies' references the same way and points the
  // document's references at the copies, saving it when any was replaced; partsCopyCount counts
  // the copies, refReplaceCount the references replaced. ffnMountViewModel names the one
  // reference to treat, empty for all. Errors are passed over.
  virtual void CopyParts(const QString& ffnDoc, const QString& sDirCompPCB, int& partsCopyCount,
                         int& refReplaceCount, const QString& ffnMountViewModel) = 0;
};

// The current Inventor link (CopyPartsLinkSlot, held by the platform registry).
CopyPartsLinkSlot& CopyPartsLinks();
