#include "mcad/solidworks/sw_link.h"

cls_SW::cls_SW() = default;
