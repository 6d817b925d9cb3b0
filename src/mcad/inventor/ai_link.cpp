#include "mcad/inventor/ai_link.h"

cls_AI::cls_AI() = default;
