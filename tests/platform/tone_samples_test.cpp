// The samples of the end-of-job tone: as many as its length takes at the rate, and its pitch
// counted by the sine's upward zero crossings.

#include "platform/tone_samples.h"

#include <gtest/gtest.h>

#include <QVector>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

QVector<qint16> Samples(const QByteArray& bytes) {
  QVector<qint16> out(bytes.size() / qsizetype(sizeof(qint16)));
  std::memcpy(out.data(), bytes.constData(), size_t(out.size()) * sizeof(qint16));
  return out;
}

// Whole periods the samples hold: the places where the wave rises through zero.
int UpwardCrossings(const QVector<qint16>& s) {
  int n = 0;
  for (qsizetype i = 1; i < s.size(); ++i)
    if (s[i - 1] < 0 && s[i] >= 0) ++n;
  return n;
}

TEST(ToneSamples, HoldTheLengthAndThePitchAskedFor) {
  struct Case {
    int hz, ms, rate;
  };
  for (const Case c : {Case{440, 1000, 48000}, Case{440, 2000, 44100}, Case{1000, 250, 8000},
                       Case{440, 1, 44100}}) {
    SCOPED_TRACE(testing::Message() << c.hz << " Hz, " << c.ms << " ms at " << c.rate);
    const QVector<qint16> s = Samples(ToneSamples(c.hz, c.ms, c.rate));
    ASSERT_EQ(s.size(), qsizetype(c.rate) * c.ms / 1000);
    // A period begins before the first upward crossing: one less than the periods held, or
    // none for a tone shorter than a period.
    const double periods = double(c.hz) * c.ms / 1000;
    EXPECT_NEAR(UpwardCrossings(s), periods, 1.0);
    // It starts and ends at rest, and never clips.
    EXPECT_EQ(s.front(), 0);
    EXPECT_EQ(s.back(), 0);
    int peak = 0;
    for (qint16 v : s) peak = std::max(peak, std::abs(int(v)));
    EXPECT_GT(peak, c.ms >= 10 ? 3000 : 0);
    EXPECT_LT(peak, 32767);
  }
}

TEST(ToneSamples, NoToneWithoutPitchLengthOrRate) {
  EXPECT_TRUE(ToneSamples(0, 1000, 44100).isEmpty());
  EXPECT_TRUE(ToneSamples(440, 0, 44100).isEmpty());
  EXPECT_TRUE(ToneSamples(440, -1000, 44100).isEmpty());
  EXPECT_TRUE(ToneSamples(440, 1000, 0).isEmpty());
}

}  // namespace
