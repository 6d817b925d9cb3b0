#pragma once
// The program's sound on this platform: the end-of-job tone played through Qt Multimedia, and
// the system bell where no audio output is at hand.

#include <QByteArray>
#include <functional>
#include <memory>

#include "platform/platform.h"

// Plays 16-bit signed mono samples (platform/tone_samples.h) and returns when they have sounded.
class ITonePlayer {
 public:
  virtual ~ITonePlayer() = default;
  // The rate the output takes mono 16-bit samples at; 0 when there is no audio output.
  virtual int SampleRate() = 0;
  // False when the output refused them.
  virtual bool Play(const QByteArray& samples, int sampleRate) = 0;
};

// The default audio output of the system through a QAudioSink.
class AudioSinkTonePlayer : public ITonePlayer {
 public:
  int SampleRate() override;
  bool Play(const QByteArray& samples, int sampleRate) override;
};

class QtSound : public ISound {
 public:
  // The bell is QApplication::beep unless given.
  explicit QtSound(std::unique_ptr<ITonePlayer> player = std::make_unique<AudioSinkTonePlayer>(),
                   std::function<void()> bell = {});
  // A tone of that pitch and length, blocking for its length; Beep(0, 0), a machine without an
  // audio output and an output that refuses the samples give the system bell instead.
  void Beep(int frequencyHz, int durationMs) override;
  void Sleep(int ms) override;

 private:
  std::unique_ptr<ITonePlayer> player_;
  std::function<void()> bell_;
};
