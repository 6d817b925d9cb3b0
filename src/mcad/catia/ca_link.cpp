#include "mcad/catia/ca_link.h"

cls_CA::cls_CA() = default;
