#include "platform/tone_samples.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>

namespace {
// A fifth of full scale: a signal, not an alarm.
constexpr double kAmplitude = 0.2 * 32767;
constexpr int kFadeMs = 5;
}  // namespace

QByteArray ToneSamples(int frequencyHz, int durationMs, int sampleRate) {
  if (frequencyHz <= 0 || durationMs <= 0 || sampleRate <= 0) return {};
  const qint64 count = qint64(sampleRate) * durationMs / 1000;
  const qint64 fade = std::min<qint64>(qint64(sampleRate) * kFadeMs / 1000, count / 2);
  QByteArray bytes(qsizetype(count * qint64(sizeof(qint16))), Qt::Uninitialized);
  auto* out = reinterpret_cast<qint16*>(bytes.data());
  const double step = 2 * M_PI * frequencyHz / sampleRate;
  for (qint64 i = 0; i < count; ++i) {
    double gain = 1;
    if (fade > 0) gain = std::min({1.0, double(i) / fade, double(count - 1 - i) / fade});
    out[i] = qint16(std::lround(kAmplitude * gain * std::sin(step * double(i))));
  }
  return bytes;
}
