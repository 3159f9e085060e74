/*
 * Checks sources, listeners, mixer groups and filters first by their reported state, then by the
 * sound that comes out. The AudioTest cases run without a device and look at playback time, at the
 * list of started sounds and at the spectrum. The HearingTest cases open a loopback, so the mixed
 * samples can be read back and the strength of one frequency measured. That recording is drained
 * whenever it is taken, so a measurement throws away what came before and then records anew. Most
 * of these tests change a setting, measure again and compare the ratio with the expected gain.
 */
#include "engine/audio/audio.h"

#include <complex>

#include "engine/audio/audio_listener.h"
#include "support/engine_test.h"

namespace engine {
namespace {

class AudioTest : public EngineTest {
 protected:
  static Ref<AudioSource> AddSource(std::string_view clip, Vec2 position = {}) {
    const auto source = CreateObject("Source")->AddComponent<AudioSource>();
    source->object->SetPosition(position);
    source->clip = Load<AudioClip>(clip);
    return source;
  }

  static Ref<AudioSource> PlayLoop(std::string_view clip, Vec2 position = {}) {
    const auto source = AddSource(clip, position);
    source->loop = true;
    source->Play();
    return source;
  }
};

// The delay uses up 0.5 of the 1.5 seconds. The remaining second at half pitch advances the clip
// by 0.5, so it goes from 0.25 to 0.75.
TEST_F(AudioTest, WithoutADevicePlaybackFollowsRealTimeAndPitch) {
  const auto source = AddSource("Test/Tone");
  source->SetPlaybackTime(0.25f);
  source->pitch = 0.5f;
  source->PlayDelayed(0.5f);
  RunFor(1.5f);
  EXPECT_NEAR(source->PlaybackTime(), 0.75f, 0.03f);

  // A pitch of zero, below zero or NaN must neither end the sound nor move it far: three seconds
  // pass here, yet 0.3 seconds at normal pitch are still needed to get from 0.75 past the end of
  // the one-second clip.
  for (float pitch : {0.0f, -1.0f, std::nanf("")}) {
    source->pitch = pitch;
    RunFor(1);
    EXPECT_TRUE(source->IsPlaying());
  }
  source->pitch = 1;
  RunFor(0.3f);
  EXPECT_FALSE(source->IsPlaying());

  // Two and a half passes through a one-second clip leave the playback time at 0.5.
  source->loop = true;
  source->Play();
  RunFor(2.5f);
  EXPECT_NEAR(source->PlaybackTime(), 0.5f, 0.03f);
}

TEST_F(AudioTest, OneShotsOverlapAndOutliveTheClipButNotTheSource) {
  const auto source = PlayLoop("Test/Tone");
  source->volume = 0.5f;
  // Empties the list of started sounds, so that the loop begun by PlayLoop is not counted with the
  // one-shots below.
  audio::TakeStarted();
  source->PlayOneShot(Load<AudioClip>("Test/Bass"), 3);
  source->PlayOneShot(nullptr);
  // Taking the clip away ends the loop but not the one-shot. Bass alone keeps the source playing
  // at 0.9 seconds and has run out by 1.1, although loop is still set.
  source->clip = nullptr;
  RunFor(0.9f);
  EXPECT_TRUE(source->IsPlaying());
  RunFor(0.2f);
  EXPECT_FALSE(source->IsPlaying()) << "one-shots do not loop";

  source->enabled = false;
  source->PlayOneShot(Load<AudioClip>("Test/Tone"));
  // One entry remains of three calls: the null clip and the call on a disabled source start
  // nothing. Its volume is the source's 0.5 times the 3 given to the call.
  const auto started = audio::TakeStarted();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].clip->name, "Bass");
  EXPECT_EQ(started[0].volume, 1.5f);

  source->clip = Load<AudioClip>("Test/Tone");
  source->enabled = true;
  // The copy plays without a call to Play on it.
  EXPECT_TRUE(Instantiate(source->object)->GetComponent<AudioSource>()->IsPlaying());
  source->object->SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, SpectrumShowsWhatIsPlayingNow) {
  const auto source = PlayLoop("Test/Steps");
  std::array<float, 256> bands;
  for (float hertz : {1000, 2000}) {
    RunFor(0.3f);
    source->GetSpectrum(bands);
    const auto loudest = std::max_element(bands.begin(), bands.end());
    // The 256 bands divide 0 to 22050 Hz evenly, so 1000 Hz falls into band 12 (11.6 rounded) and
    // 2000 Hz into band 23 (23.2 rounded).
    EXPECT_EQ(loudest - bands.begin(), RoundToInt(hertz / 22050 * 256));
    EXPECT_NEAR(*loudest, 0.22f, 0.04f);
  }
}

class HearingTest : public AudioTest {
 protected:
  // The listener below is a member with an initializer, so it exists before this body opens the
  // loopback.
  HearingTest() { audio::OpenLoopback(); }

  /// The amplitude of one frequency in the left and the right channel, once changes have settled.
  Vec2 Hear(float hertz) {
    // The first tenth of a second lets a change take effect and is then discarded; the second one
    // is measured.
    RunFor(0.1f);
    audio::TakeHeard();
    RunFor(0.1f);
    const std::vector<float> heard = audio::TakeHeard();
    std::complex<float> sums[2];
    for (size_t i = 0; i < heard.size(); ++i) {
      const size_t frame = i / 2;  // the two channels take turns
      // Correlates each channel with a rotating unit vector of the wanted frequency: parts at that
      // frequency add up, while others largely cancel.
      sums[i % 2] += heard[i] * std::polar(1.0f, kTau * hertz * float(frame) / audio::kLoopbackRate);
    }
    // A sine of amplitude A sums to A times half the frames of its channel, which is A times a
    // quarter of all samples. Multiplying by 4 and dividing by the sample count gives A back.
    return Vec2(std::abs(sums[0]), std::abs(sums[1])) * 4.0f / float(heard.size());
  }
  // Adds the channels by power, so two channels at 0.177 count as 0.25, the same as one channel at
  // 0.25.
  float Level(float hertz) { return Length(Hear(hertz)); }

  static constexpr float kFull = 0.25f, kSilence = 0.002f;
  const Ref<AudioListener> listener = CreateObject("Listener")->AddComponent<AudioListener>();
};

TEST_F(HearingTest, DistanceAndSide) {
  struct Case {
    Rolloff rolloff;
    float height, blend, gain;
  };
  const auto source = PlayLoop("Test/Tone");
  source->minDistance = 10;
  source->maxDistance = 50;
  const float nearby = Level(1000);
  EXPECT_NEAR(nearby, kFull, 0.06f);
  // With distances from 10 to 50, linear rolloff at 20 gives (50 - 20) / 40 = 0.75, and at 60 it
  // gives 0. A blend of one half mixes that 0 with the unattenuated 1 to 0.5. Logarithmic rolloff
  // at 40 gives 10 / 40 = 0.25.
  for (const Case& c : {Case{Rolloff::Linear, 20, 1, 0.75f}, Case{Rolloff::Linear, 60, 1, 0},
                        Case{Rolloff::Linear, 60, 0.5f, 0.5f}, Case{Rolloff::Logarithmic, 40, 1, 0.25f}}) {
    source->rolloff = c.rolloff;
    source->spatialBlend = c.blend;
    listener->height = c.height;
    EXPECT_NEAR(Level(1000) / nearby, c.gain, 0.02f);
  }

  listener->height = 10;
  // The listener moves left, which puts the source on its right; y is the right channel. The
  // rolloff and full blend of the last case still apply.
  listener->object->SetPosition({-15, 0});
  const Vec2 fromTheRight = Hear(1000);
  EXPECT_GT(fromTheRight.y, 2 * fromTheRight.x);
  listener->object->SetPosition({1000, 0});
  EXPECT_LT(Level(1000), kSilence);
}

TEST_F(HearingTest, APausedSoundIsSilentAndResumesWhereItWas) {
  const auto source = PlayLoop("Test/Steps");
  source->pitch = 0.5f;
  EXPECT_GT(Level(500), kFull / 2);
  source->pitch = 1;
  // Level took 0.2 seconds at half pitch, or 0.1 of the clip, so this brings it to about 0.55,
  // where the clip sounds at 2000 Hz.
  RunFor(0.45f);
  source->pitch = 0;
  RunFor(0.5f);
  // Measuring 0 Hz as well catches a pause that keeps repeating one sample, which would be a
  // constant offset and not silence.
  EXPECT_LT(Level(0) + Level(2000), kSilence);
  source->pitch = 1;
  EXPECT_GT(Level(2000), kFull / 2);
  Destroy(source->object);
  EXPECT_LT(Level(2000) + Level(1000), kSilence);
  EXPECT_EQ(audio::HeardCount(), 0);
}

TEST_F(HearingTest, MixerGroupsAndTheListenersVolume) {
  const auto mixer = Load<AudioMixer>("Mixer/Main");
  listener->defaultGroup = Load<AudioMixerGroup>("Mixer/Effects");
  const auto source = PlayLoop("Test/Bass");
  const float full = Level(80);
  mixer->SetParameter("MasterVolume", -6);
  mixer->SetParameter("EffectsVolume", -6);
  // -6 dB is a gain of about 0.5, and the two groups lie one behind the other: 0.5 * 0.5 = 0.25.
  EXPECT_NEAR(Level(80) / full, 0.25f, 0.02f);

  source->mixerGroup = Load<AudioMixerGroup>("Mixer/Ambience");
  mixer->SetParameter("AmbienceCutoff", 400);
  EXPECT_LT(Level(80) / full, 0.1f);

  // The listener's volume does not reach the Interface group: the 0.5 expected below is the
  // master's -6 dB alone.
  listener->volume = 0;
  source->mixerGroup = Load<AudioMixerGroup>("Mixer/Interface");
  EXPECT_NEAR(Level(80) / full, 0.5f, 0.02f);
  // As a plain gain, -80 dB is 0.0001 and would leave 0.000025 of a level of 0.25. The bound is
  // far lower, so this setting has to mute completely.
  mixer->SetParameter("MasterVolume", -80);
  EXPECT_LT(Level(80), 1e-6f);
}

TEST_F(HearingTest, DistortionAddsOvertonesAndReverbATail) {
  const auto source = PlayLoop("Test/Tone");
  const auto distortion = source->object->AddComponent<AudioDistortionFilter>();
  distortion->level = 0;
  // 3000 Hz is the third harmonic of the 1000 Hz tone, which the undistorted clip lacks.
  EXPECT_LT(Level(3000), kSilence);
  distortion->level = 1;
  EXPECT_GT(Level(3000), 0.03f);
  const float overdriven = Level(1000);
  EXPECT_GT(overdriven, kFull);
  listener->volume = 0.1f;
  // The listener's volume must act after the distortion. Turned down before it, the tone would be
  // distorted less and the ratio would not be 0.1.
  EXPECT_NEAR(Level(1000) / overdriven, 0.1f, 0.01f);
  listener->volume = 1;

  distortion->enabled = false;
  listener->object->AddComponent<AudioReverbFilter>()->room = -1000;
  // Gives the reverb time to fill. Level then listens from 0.1 to 0.2 seconds after the stop, when
  // only the tail is left.
  RunFor(0.5f);
  source->Stop();
  EXPECT_GT(Level(1000), 2 * kSilence);
}

TEST_F(HearingTest, InACrowdTheLoudestAreHeardAndNothingClips) {
  for (int i = 0; i < 200; ++i) PlayLoop("Test/Bass")->volume = 0.5f;
  Frames(2);
  EXPECT_EQ(audio::HeardCount(), audio::kMostHeard);
  // Starts last, with all places taken, and must displace one of the quieter sounds without
  // raising the count.
  PlayLoop("Test/Tone");
  RunFor(0.3f);
  for (float sample : audio::TakeHeard()) ASSERT_LE(std::abs(sample), 1.001f);
  EXPECT_GT(Level(1000), 0.01f);
  EXPECT_EQ(audio::HeardCount(), audio::kMostHeard);
}

TEST_F(HearingTest, AStreamIsUnbrokenAndKeepsTimeOutOfEarshot) {
  int position = 0;
  const auto source = AddSource("Test/Tone");
  // The callback counts on through its calls, so a skipped or repeated block would break the wave
  // and lower the level. One cycle takes 100 samples, which is 441 Hz at 44100 samples a second.
  source->clip = AudioClip::CreateStream("Radio", 4410, 44100, [&](std::span<float> samples) {
    for (float& sample : samples) sample = kFull * std::sin(kTau * float(position++ % 100) / 100);
  });
  source->loop = true;
  source->Play();
  RunFor(1);
  EXPECT_NEAR(Level(441), kFull, 0.06f);

  // A muted stream must still be read at its normal pace: two seconds take 88200 samples, give or
  // take 100.
  source->volume = 0;
  const int before = position;
  RunFor(2);
  EXPECT_NEAR(position - before, 2 * 44100, 100);
  source->volume = 1;
  EXPECT_NEAR(Level(441), kFull, 0.06f);
}

TEST_F(HearingTest, AClipThatTheGameMadePlaysLikeOneFromAFile) {
  std::vector<float> samples(44100);
  // The second holds 441 whole cycles, so the loop has no jump at its seam.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = kFull * std::sin(kTau * float(i % 100) / 100);
  const auto source = AddSource("Test/Tone");
  source->clip = AudioClip::Create("Made", samples, 44100);
  EXPECT_FLOAT_EQ(source->clip->length, 1);
  source->loop = true;
  source->Play();
  EXPECT_NEAR(Level(441), kFull, 0.06f);
}

TEST_F(HearingTest, AMissingFileIsReportedOnce) {
  const auto source = AddSource("Test/Tone");
  source->clip = MakeAsset<AudioClip>();
  source->clip->file.path = "nowhere.wav";
  // No file can supply a length, so it is set by hand.
  source->clip->length = 1;
  source->Play();
  RunFor(0.1f);
  EXPECT_EQ(TakeErrors("nowhere.wav"), 1);
}

}  // namespace
}  // namespace engine
