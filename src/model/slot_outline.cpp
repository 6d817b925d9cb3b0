// The slot outline of a wide line, arc or circle (members of clsEntity).

#include "model/entity.h"

EntityArray clsEntity::SlotLAC(bool bArcToLines) { return SlotEntity(bArcToLines, false, true); }

EntityArray clsEntity::SlotLAC2(bool bArcToLines) const {
  return const_cast<clsEntity*>(this)->SlotEntity(bArcToLines, true, false);
}

EntityArray clsEntity::SlotEntity(bool, bool, bool) { return {}; }
