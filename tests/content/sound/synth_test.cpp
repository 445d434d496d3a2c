/*
 * Checks Loudness against levels worked out by hand for sine tones, alone, amid silence and beside
 * a second channel.
 */
#include "content/sound/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace content::sound {
namespace {

Samples Sine(float seconds, float amplitude, float hz = 1000) {
  Samples samples(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = amplitude * std::sin(2 * std::numbers::pi_v<float> * hz * static_cast<float>(i) / kRate);
  return samples;
}

TEST(Loudness, IsTheLoudestTenthOfASecondOfEveryChannelTogether) {
  const Samples tone = Sine(1, 0.5f);    // a mean square of 1/8: -9 dB
  // Averaged over all three seconds the tone would measure about -13.8 dB, so only its loudest
  // stretch gives -9.
  Samples burst(tone.size() * 3, 0.0f);  // silent but for the tone in its middle second
  std::copy(tone.begin(), tone.end(), burst.begin() + static_cast<ptrdiff_t>(tone.size()));
  const Samples silence(tone.size(), 0.0f);
  // Channels are averaged, not summed: one silent side halves the mean square to 1/16, -12.04 dB,
  // while two equal sides leave it at 1/8.
  const struct {
    const char* what;
    std::vector<const Samples*> channels;
    float db;
  } cases[] = {
      {"a steady tone", {&tone}, -9.03f},
      {"the tone amid silence", {&burst}, -9.03f},
      {"the tone on one side of two", {&tone, &silence}, -12.04f},
      {"the tone on both sides", {&tone, &tone}, -9.03f},
  };
  for (const auto& [what, channels, db] : cases) EXPECT_NEAR(Loudness(channels), db, 0.1f) << what;
  EXPECT_LE(Loudness({&silence}), -90) << "silence";
}

}  // namespace
}  // namespace content::sound
