#include "platform/qt/qt_sound.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>

#include "platform/tone_samples.h"

namespace {

QAudioFormat MonoInt16(int sampleRate) {
  QAudioFormat format;
  format.setSampleRate(sampleRate);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  return format;
}

}  // namespace

int AudioSinkTonePlayer::SampleRate() {
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return 0;
  for (const int rate : {device.preferredFormat().sampleRate(), 48000, 44100})
    if (rate > 0 && device.isFormatSupported(MonoInt16(rate))) return rate;
  return 0;
}

bool AudioSinkTonePlayer::Play(const QByteArray& samples, int sampleRate) {
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull() || sampleRate <= 0) return false;
  QBuffer buffer;
  buffer.setData(samples);
  if (!buffer.open(QIODevice::ReadOnly)) return false;
  QAudioSink sink(device, MonoInt16(sampleRate));
  QEventLoop loop;
  QObject::connect(&sink, &QAudioSink::stateChanged, &loop, [&loop](QAudio::State state) {
    if (state == QAudio::IdleState || state == QAudio::StoppedState) loop.quit();
  });
  sink.start(&buffer);
  if (sink.error() != QAudio::NoError) return false;
  // The tone's length and a second more, so that an output that never drains cannot hold the
  // program; the user's input waits until the tone has sounded, as the call blocks.
  const qint64 ms = qint64(samples.size()) / qint64(sizeof(qint16)) * 1000 / sampleRate;
  QTimer::singleShot(int(ms) + 1000, &loop, &QEventLoop::quit);
  if (sink.state() == QAudio::ActiveState) loop.exec(QEventLoop::ExcludeUserInputEvents);
  sink.stop();
  return true;
}

QtSound::QtSound(std::unique_ptr<ITonePlayer> player, std::function<void()> bell)
    : player_(std::move(player)), bell_(std::move(bell)) {
  if (!bell_) bell_ = [] { QApplication::beep(); };
}

void QtSound::Beep(int frequencyHz, int durationMs) {
  const int rate = frequencyHz > 0 && durationMs > 0 && player_ ? player_->SampleRate() : 0;
  if (rate > 0 && player_->Play(ToneSamples(frequencyHz, durationMs, rate), rate)) return;
  bell_();
}

void QtSound::Sleep(int ms) {
  if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}
