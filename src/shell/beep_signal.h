#pragma once
// The end-of-job signal: a 440 Hz tone of whole seconds; blocks for its length.

void BeepSignal(int seconds);
