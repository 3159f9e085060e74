/*
 * Renders short recipes and measures the sound instead of comparing it with stored samples. Render
 * hands back one clip per sound or variant, in recipe order; Amplitude then reads the level of one
 * pitch in a stretch of time. A bad recipe is expected to throw, with its line in the message.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <complex>

#include "bake/sound/layer.h"
#include "bake/sound/synthesiser.h"

namespace bake::sound {
namespace {

std::vector<Clip> Render(std::string text) {
  return Synthesise({.label = "a.sounds", .text = std::move(text)});
}

/// The amplitude of one frequency between two times.
float Amplitude(const Clip& clip, double hertz, float from, float to) {
  const int first = int(from * float(clip.sampleRate)), last = int(to * float(clip.sampleRate));
  std::complex<double> sum;
  for (int i = first; i < last; ++i) {
    // Correlating with a rotating unit vector finds the pitch whatever its phase. A window of
    // whole cycles suits it best: 1000 Hz over 0.1 s makes 100.
    sum += double(clip.channels[0].at(i)) * std::polar(1.0, kTau * hertz * i / clip.sampleRate);
  }
  return float(2 * std::abs(sum) / (last - first));
}

TEST(SoundRecipes, LayersHaveTheirPitchLevelAndPlace) {
  // beep 600 sounds at 600 * 2 - 200 = 1000 Hz and -6 dB, about 0.5. The copies of beep 300 sound
  // at 400 Hz: i = 0 at 0.25 s and -12 dB, i = 1 at 0.5 s and -18 dB. The last ends at 0.7 s.
  const Clip clip = Render(R"(
    def beep hz
      sine $hz*2-200 | hold .2
    sound A 1 -6dB
      beep 600
      x2 -6-6*$i-0~0dB beep 300 | at .25+$i*.25)")[0];
  EXPECT_NEAR(Amplitude(clip, 1000, 0.05f, 0.15f), 0.5f, 0.01f);
  EXPECT_NEAR(Amplitude(clip, 400, 0.3f, 0.4f), 0.25f, 0.01f);
  EXPECT_NEAR(Amplitude(clip, 400, 0.55f, 0.65f), 0.125f, 0.01f);
  EXPECT_NEAR(clip.Seconds(), 0.7f, 0.03f) << "the silent end is cut off";
}

TEST(SoundRecipes, DecayTimesAreTheTimeToFallSixtyDecibels) {
  for (std::string layer : {"sine 500 | decay 1", "modes 500 1 0 1"}) {
    const Clip clip = Render("sound A 2\n" + layer)[0];
    // The windows are 0.3 s apart, and 60 dB a second makes that 18 dB.
    EXPECT_NEAR(Amplitude(clip, 500, 0.4f, 0.5f) / Amplitude(clip, 500, 0.1f, 0.2f), FromDecibels(-18),
                0.003f);
  }
}

TEST(SoundRecipes, VariantsDifferButNeverChangeWithTheirNeighbours) {
  const std::string recipe = "sound Hit .1 x2\n body 200~300 3000 8 .1\n noise | decay .02\n";
  const std::vector<Clip> alone = Render(recipe), later = Render("sound Other .1\n noise\n" + recipe);
  EXPECT_EQ(alone[1].name, "Hit2");
  EXPECT_NE(alone[0].channels, alone[1].channels);
  // Other comes first in later, so Hit2 is at 2 there.
  EXPECT_EQ(alone[1].channels, later[2].channels);
}

TEST(SoundRecipes, LoopsHaveNoSeam) {
  for (std::string layers : {"sine 101.7*sin(3.3,.2) | gain 1*rnd(4.4,.5)", "fm 93.3 1.41 1",
                             "noise | lp 90 | lp 90 | reverb 2 .5", "dust 300 | ring 60 150 8 2",
                             "modes 90 .6 0 1 | at .45", "pulses 31.3 | lp 80 | lp 80\n| echo .13 .6"}) {
    const std::vector<float> samples = Render("sound A .5 loop\n" + layers)[0].channels[0];
    const size_t size = samples.size();
    ASSERT_EQ(size, 22050u);
    // The second difference, taken round the end: the last two positions span the join, where a
    // click would bend the wave more sharply than anywhere inside.
    const auto bend = [&](size_t i) {
      return std::abs(samples[i % size] - 2 * samples[(i + 1) % size] + samples[(i + 2) % size]);
    };
    float sharpest = 0;
    for (size_t i = 0; i < size - 2; ++i) sharpest = std::max(sharpest, bend(i));
    EXPECT_LE(std::max(bend(size - 2), bend(size - 1)), 2 * sharpest) << layers;
  }
}

TEST(SoundRecipes, FaultsAreReportedAtTheirLine) {
  // A fault inside a def is reported at its line there, 2, and not where the def is used.
  const std::pair<std::string, std::string> cases[] = {
      {"noise", "a.sounds:1: expected 'sound'"},
      {"sound A 1\nnoize", ":2: unknown source 'noize'"},
      {"sound A 1\nnoise | lp", ":2: expected: lp HZ [Q]"},
      {"sound A 1\nnoise |", ":2:"},
      {"sound A 1\nsine 4o0", ":2: '4o0' is not a number"},
      {"def d\nsine $f\nsound A 1\nd", ":2: unknown variable '$f'"},
      {"def d\nd\nsound A 1\nd", ":2: 'd' uses itself"},
      {"sound A 1\nbody -1 5 4 1", ":1: 'A' is silent"},
      {"sound A 1\nnoise\nsound A 1", ":3: 'A' is defined twice"},
  };
  for (const auto& [recipe, message] : cases) {
    EXPECT_THAT([&recipe = recipe] { Render(recipe); },
                testing::ThrowsMessage<Error>(testing::HasSubstr(message)))
        << recipe;
  }
}

}  // namespace
}  // namespace bake::sound
