#pragma once
// The text codec and the checked file replacement live beside the other system seams, so that
// the settings store and the stand-in servers below the shell use the same routines.
#include "platform/text_codec.h"
