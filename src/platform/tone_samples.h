#pragma once
// The samples of a pure tone as a sound device plays them: 16-bit signed mono, native byte order.

#include <QByteArray>

// durationMs of a sine of frequencyHz at sampleRate samples a second: sampleRate × durationMs /
// 1000 samples (rounded down), starting at zero and rising, with a few milliseconds of fade at
// both ends so that the tone starts and stops without a click. Empty when any value is 0 or below.
QByteArray ToneSamples(int frequencyHz, int durationMs, int sampleRate);
