// The program's sound: a tone goes to the audio output as samples of its pitch and length; where
// there is no output, or it refuses them, the system bell rings instead, without a message.

#include "platform/qt/qt_sound.h"

#include <gtest/gtest.h>

#include "common/test_support.h"
#include "platform/tone_samples.h"

namespace {

class RecordingTonePlayer : public ITonePlayer {
 public:
  explicit RecordingTonePlayer(int rate, bool refuse = false) : rate_(rate), refuse_(refuse) {}
  int SampleRate() override { return rate_; }
  bool Play(const QByteArray& samples, int sampleRate) override {
    played.push_back({samples, sampleRate});
    return !refuse_;
  }
  struct Played {
    QByteArray samples;
    int rate = 0;
  };
  QVector<Played> played;

 private:
  int rate_;
  bool refuse_;
};

struct SoundUnderTest {
  explicit SoundUnderTest(int rate, bool refuse = false) {
    auto owned = std::make_unique<RecordingTonePlayer>(rate, refuse);
    player = owned.get();
    sound = std::make_unique<QtSound>(std::move(owned), [this] { ++bells; });
  }
  RecordingTonePlayer* player = nullptr;
  std::unique_ptr<QtSound> sound;
  int bells = 0;
};

TEST(QtSound, ATonePlaysItsOwnSamplesAtTheOutputsRate) {
  SoundUnderTest t(48000);
  t.sound->Beep(440, 1000);
  t.sound->Beep(440, 2000);
  ASSERT_EQ(t.player->played.size(), 2);
  EXPECT_EQ(t.player->played[0].rate, 48000);
  EXPECT_EQ(t.player->played[0].samples, ToneSamples(440, 1000, 48000));
  EXPECT_EQ(t.player->played[1].samples, ToneSamples(440, 2000, 48000));
  EXPECT_EQ(t.bells, 0);
}

TEST(QtSound, TheBellRingsWhereNoToneCanSound) {
  struct Case {
    const char* what;
    int rate;
    bool refuse;
    int hz, ms;
    int plays;
  };
  for (const Case c : {Case{"no audio output", 0, false, 440, 1000, 0},
                       Case{"the output refuses", 44100, true, 440, 1000, 1},
                       Case{"the system's own beep", 44100, false, 0, 0, 0}}) {
    SCOPED_TRACE(c.what);
    SoundUnderTest t(c.rate, c.refuse);
    t.sound->Beep(c.hz, c.ms);
    EXPECT_EQ(t.player->played.size(), c.plays);
    EXPECT_EQ(t.bells, 1);
  }
  EXPECT_TRUE(ShownMessages().isEmpty());
}

// Whatever this machine has (often no audio output at all), a short tone returns quietly.
TEST(QtSound, TheSystemsOutputTakesAShortToneWithoutAnError) {
  QtSound sound;
  sound.Beep(440, 20);
  EXPECT_TRUE(ShownMessages().isEmpty());
}

}  // namespace
