/*
 * Plays jukeboxes, sirens, radios and antenna receivers in a running scene and judges them by
 * their audio sources, the clips they start and the samples they generate. The jukebox and the
 * receiver sit on one object and take turns: an antenna wired to it silences the music and starts
 * the receiver's own stream. The first fixture hangs the devices in the connections scene, and the
 * second loads the outdoor map, where the receiver's hidden place can be reached.
 */
#include <gmock/gmock.h>

#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "core/global.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio.h"
#include "engine/platform/host.h"
#include "interaction/connections/connections_test.h"
#include "interaction/connections/wires/energy_wire.h"
#include "interaction/context_menu/context_menu_options.h"
#include "machines/damage/damagable_machinery.h"
#include "machines/sound/antenna.h"
#include "machines/sound/jukebox.h"
#include "machines/sound/radio.h"
#include "machines/sound/siren.h"
#include "support/engine_test.h"

namespace game {
namespace {

class SoundDevicesTest : public ConnectionsTest {
 protected:
  // The caller picks the component, so the same item can be had as a jukebox or as the receiver on
  // it.
  template <class Device>
  Ref<Device> Spawn(std::string_view item, Vec2 position) {
    return Hang(item, position)->object->template GetComponent<Device>();
  }
  /// How many clips whose names start so have begun since the last call.
  static int Started(std::string_view name) {
    // Empties the whole log and not just the clips that match, so a second call for another name
    // counts only what began after the first.
    const auto started = audio::TakeStarted();
    return int(std::ranges::count_if(started, [&](auto& one) { return one.clip->name.starts_with(name); }));
  }
  static void Press(Component& owner, std::string_view identity) {
    for (const ContextMenuButton& button : PhysicalBehaviour::Of(owner.object)->ContextMenuOptions->Buttons)
      if (button.Identity == identity)
        for (const auto& action : button.Actions) action();
  }
};

TEST_F(SoundDevicesTest, AJukeboxStartsOnItsSecondTrackAndAnnouncesEachOne) {
  const auto jukebox = Spawn<JukeboxBehaviour>("Jukebox", {0, 3});
  TakeLog();
  Activate(jukebox->object);
  // Read before any frame has run: the signal itself sets the clip and does not wait for an
  // update.
  EXPECT_EQ(jukebox->audioSource->clip, jukebox->tracks[1]);
  Frames();
  EXPECT_THAT(TakeLog().notifications, testing::ElementsAre(testing::HasSubstr("Now playing")));
  // The second signal switches the jukebox off. The track stays chosen, so the steps below go on
  // from index 1.
  Activate(jukebox->object);
  EXPECT_FALSE(jukebox->audioSource->IsPlaying());

  // From the first track, "Previous track" wraps round to the last.
  Press(*jukebox, "jukeboxNext");
  EXPECT_EQ(jukebox->audioSource->clip, jukebox->tracks[0]);
  Press(*jukebox, "jukeboxPrevious");
  EXPECT_EQ(jukebox->audioSource->clip, jukebox->tracks.back());
  // Choosing a track starts the music again, although the jukebox had been switched off.
  EXPECT_TRUE(jukebox->audioSource->IsPlaying());
}

TEST_F(SoundDevicesTest, EachTrackSpansTheVisualisersRangeAndChargeWidensTheSound) {
  const auto jukebox = Spawn<JukeboxBehaviour>("Jukebox", {0, 3});
  for (size_t track = 0; track < jukebox->tracks.size(); ++track) {
    jukebox->PlayIndex(int(track));
    // Each starts at the opposite end of the range, so that the first reading replaces it.
    float quietest = 1, loudest = 0;
    // Eight seconds at 60 frames each, read frame by frame so that short peaks and gaps are
    // caught.
    for (int frame = 0; frame < 60 * 8; ++frame) {
      Frames();
      quietest = Min(quietest, jukebox->PerceivedVolume());
      loudest = Max(loudest, jukebox->PerceivedVolume());
    }
    EXPECT_LT(quietest, 0.05f) << track;
    EXPECT_GT(loudest, 0.8f) << track;
  }
  EXPECT_EQ(jukebox->audioSource->spatialBlend, 1);
  EXPECT_EQ(jukebox->audioSource->minDistance, 15);
  jukebox->physicalBehaviour->SetCharge(40);
  Frames(2);
  // The blend drops from 1 to 0 and the near distance grows from 15 to over 100, so the place of
  // the jukebox matters far less.
  EXPECT_EQ(jukebox->audioSource->spatialBlend, 0);
  EXPECT_GT(jukebox->audioSource->minDistance, 100);
}

TEST_F(SoundDevicesTest, OnlyAHeavilyChargedJukeboxBurstsTheHeadsNearIt) {
  const auto jukebox = Spawn<JukeboxBehaviour>("Jukebox", {0, 1});
  const auto near = SpawnItem("Human", {6, 1})->GetComponent<PersonBehaviour>();
  const auto far = SpawnItem("Human", {25, 1})->GetComponent<PersonBehaviour>();
  // Finds the head by the brain it holds, since that does not depend on the order of the limbs.
  const auto headOf = [](Ref<PersonBehaviour> person) {
    for (Ref<LimbBehaviour> limb : person->Limbs)
      if (limb->HasBrain) return limb;
    return Ref<LimbBehaviour>();
  };
  // Sets the charge again before each frame, so that none of it can drain away over the seconds.
  const auto hold = [&](float charge, float seconds) {
    for (int frame = 0; frame < 60 * seconds; ++frame) {
      jukebox->physicalBehaviour->SetCharge(charge);
      Frames();
    }
  };
  Activate(jukebox->object);
  // The same six seconds at a tenth of the charge spare even the near head, so below it is the
  // charge that bursts it and not the time.
  hold(100, 6);
  EXPECT_FALSE(headOf(near)->PhysicalBehaviour->isDisintegrated);

  hold(1000, 6);
  EXPECT_TRUE(headOf(near)->PhysicalBehaviour->isDisintegrated);
  // The far human stands 25 units away against 6 and has had the same charge for as long: distance
  // protects.
  EXPECT_FALSE(headOf(far)->PhysicalBehaviour->isDisintegrated);
}

TEST_F(SoundDevicesTest, AnUprightAntennaReplacesTheMusicWithNoise) {
  const auto jukebox = Spawn<JukeboxBehaviour>("Jukebox", {0, 3});
  const auto receiver = jukebox->object->GetComponent<AntennaReceiverBehaviour>();
  Hang("Antenna", {3, 3});
  Activate(jukebox->object);
  Frames();
  const Ref<EnergyWireBehaviour> wire = Lay<EnergyWireBehaviour>("EnergyWireTool", {3, 3}, {0, 3});
  ASSERT_TRUE(wire);
  // No frame has run since the wire was laid, so the change from music to noise happens as the two
  // are joined.
  EXPECT_FALSE(jukebox->audioSource->IsPlaying());
  EXPECT_TRUE(receiver->IsPlaying());
  RunFor(1);
  EXPECT_GT(receiver->SignalStrength, 0.5f);

  // Off the target's map it is all noise, between 0 and 1, with a dropout wherever the signal fails.
  std::vector<float> samples(4096);
  receiver->Generate(samples);
  EXPECT_THAT(samples, testing::Each(testing::AllOf(testing::Ge(0.0f), testing::Le(1.0f))));
  EXPECT_GT(*std::ranges::max_element(samples), 0.9f);
  // The shortest buffer must give a proper number too, neither NaN nor infinity.
  std::vector<float> one(1);
  receiver->Generate(one);
  EXPECT_TRUE(std::isfinite(one[0]));
  // It counts on for a day of broadcast and then wraps round, with no overflow.
  static_assert(std::is_unsigned_v<decltype(receiver->AudioPosition())>);

  // Another receiver takes up the broadcast where the first has got to.
  const auto second = Spawn<AntennaReceiverBehaviour>("Jukebox", {6, 3});
  Hang("Antenna", {8.5f, 3});
  ASSERT_TRUE(Lay<EnergyWireBehaviour>("EnergyWireTool", {8.5f, 3}, {6, 3}));
  // Equal although the first receiver has been playing for over a second, so the position belongs
  // to the broadcast and not to each receiver.
  EXPECT_EQ(second->AudioPosition(), receiver->AudioPosition());

  Destroy(wire->object);
  RunFor(0.2f);
  EXPECT_FALSE(receiver->IsPlaying());
  // One deleted while it plays is silenced first, and its stream is asked for nothing more.
  Destroy(second->object);
  // These frames are the check itself: a stream that still called on the deleted receiver would
  // fail during them.
  Frames(2);
}

TEST_F(SoundDevicesTest, ASirenWailsEverySecondWhileOnAndCroaksOnceBroken) {
  const auto siren = Spawn<SirenBehaviour>("Siren", {0, 3});
  Started("");
  Activate(siren->object);
  // The half second over keeps the end of the run away from a wail, so the count of three does not
  // hang on a frame.
  RunFor(3.5f);
  EXPECT_EQ(Started("SirenWail"), 3);
  EXPECT_TRUE(siren->Lamp->IsActiveSelf());

  // Broken while switched on: the siren goes on sounding once a second with the other clip, but
  // its lamp goes out.
  siren->DamagableMachineryBehaviour->SetAsBroken();
  RunFor(2.5f);
  EXPECT_EQ(Started("SirenBroken"), 2);
  EXPECT_FALSE(siren->Lamp->IsActiveSelf());

  Activate(siren->object);
  RunFor(2);
  // The short prefix takes in both "SirenWail" and "SirenBroken", so this asks for full silence.
  EXPECT_EQ(Started("Siren"), 0);
}

TEST_F(SoundDevicesTest, ARadioPlaysOneClipAfterAnother) {
  const auto radio = Spawn<RadioBehaviour>("Radio", {0, 3});
  const auto source = radio->object->GetComponent<AudioSource>();
  int changes = 0, silentFrames = 0;
  // Runs until the scene's clock reaches 30 s, moving on one frame per pass.
  for (float played = 0; Time::Now() < 30; Frames()) {
    silentFrames += !source->IsPlaying();
    // Stores the new position and compares the old one with it. A position that falls, say from
    // 6.9 to 0.02, means that a new clip has begun; from 1.00 to 1.02 counts nothing.
    changes += std::exchange(played, source->PlaybackTime()) > source->PlaybackTime();
  }
  // Each is six to eight seconds long, and the next follows at the next step.
  EXPECT_GE(changes, 3);
  // Allows two silent frames at each change of clip, and so no real pause.
  EXPECT_LE(silentFrames, changes * 2);
  EXPECT_TRUE(std::ranges::find(radio->clips, source->clip) != radio->clips.end());
}

TEST_F(SoundDevicesTest, TheSongLoaderLooksForItsFolderOncePerRun) {
  // The sandbox's own loader has looked already, and found none in the test's fresh folder.
  ASSERT_TRUE(JukeboxSongLoader::CustomSongs());
  // Present but empty means that the search was made and found nothing, which differs from not
  // having looked.
  EXPECT_TRUE(JukeboxSongLoader::CustomSongs()->empty());
  TakeLog();
  // Runs the scene's start a second time. Another search for the missing folder would show as a
  // warning that names the jukebox.
  OpenScene("Sandbox");
  Frames(2);
  for (const std::string& line : TakeLog().warnings)
    EXPECT_THAT(line, testing::Not(testing::HasSubstr("Jukebox")));
  const auto jukebox = Spawn<JukeboxBehaviour>("Jukebox", {0, 3});
  // With no songs of the player's own, just the two built-in tracks are left.
  EXPECT_EQ(jukebox->tracks.size(), 2u);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

class OnTheMeadow : public EngineTest {
 protected:
  OnTheMeadow() : EngineTest({.start = playtest::Start::Sandbox, .map = "Outdoor field"}) {}
};

TEST_F(OnTheMeadow, TheReceiverHearsAClearToneOnlyAtTheHiddenPlace) {
  const auto receiver = SpawnItem("Jukebox", {0, 1})->GetComponent<AntennaReceiverBehaviour>();
  // Puts the receiver at a place and returns the lowest of 2048 samples. The antenna count and the
  // strength are set by hand, in place of a real antenna and its wire.
  const auto listen = [&](Vec2 at) {
    receiver->object->SetPosition(at);
    receiver->ConnectedAntennae = 1;
    receiver->SignalStrength = 1;
    Frames(2);
    // Set again because the frames in between may have changed it, and the samples should be taken
    // at full strength.
    receiver->SignalStrength = 1;
    std::vector<float> samples(2048);
    receiver->Generate(samples);
    return *std::ranges::min_element(samples);
  };
  // Noise lies in 0..1; the tone swings below 0.
  EXPECT_GE(listen({0, 1}), 0);
  EXPECT_LT(listen(receiver->TargetPosition), -0.5f);
  // Takes back the made-up antenna before the scene is torn down.
  receiver->ConnectedAntennae = 0;
}

}  // namespace
}  // namespace game
