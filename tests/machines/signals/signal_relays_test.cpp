// Converters, electrodes, transmitters and the small relays of templates.

#include "core/messages.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/particles/particle_system.h"
#include "interaction/connections/connections_test.h"
#include "machines/lights/led_bulb.h"
#include "machines/signals/activation_propagation.h"
#include "machines/signals/activator_electrode.h"
#include "machines/signals/signal_converter.h"
#include "machines/signals/signal_tally.h"
#include "machines/signals/transmitter.h"
#include "machines/signals/use_relays.h"

namespace game {
namespace {

using SignalRelaysTest = ConnectionsTest;

TEST_F(SignalRelaysTest, ASwapperTurnsOneChannelIntoTheOtherAndLeavesTheRestAlone) {
  const Ref<GameObject> swapper = SpawnItem("Green-red channel swapper", {0, 1});
  // The tally sits on the swapper itself. Its counts by channel take in what is sent on and not
  // what arrives: for a signal on channel 0, channel 1 shows one pulse and channel 0 none.
  const Ref<SignalTally> tally = swapper->AddComponent<SignalTally>();
  const auto& converter = *swapper->GetComponent<SignalConverterBehaviour>();
  struct Case {
    uint16_t in;
    bool direct;
    int out;  // -1 for none
  };
  for (const Case& c : {Case{0, false, 1}, Case{1, false, 0}, Case{2, false, -1}, Case{0, true, -1}}) {
    SCOPED_TRACE(testing::Message() << "channel " << c.in << (c.direct ? ", direct" : ""));
    tally->Clear();
    // One signal serves both sends and the conversion at the end, so the swapper must leave its
    // channel as it was; were 0 changed to 1 on the way, the last check would get 0 back.
    ActivationPropagation& signal = ActivationPropagation::FromSource(nullptr, c.in);
    signal.Direct = c.direct;
    swapper->Send<msg::Use>(signal);
    swapper->Send<msg::UseContinuous>(signal);
    for (int channel = 0; channel < 3; ++channel) {
      EXPECT_EQ(tally->Pulses(channel), channel == c.out ? 1 : 0);
      EXPECT_EQ(tally->Ticks(channel), channel == c.out ? 1 : 0);
    }
    // Starts at a channel that no case uses, to show that out is written even on refusal: for
    // channel 2 the call returns false and out is 2.
    uint16_t out = 99;
    EXPECT_EQ(converter.ConvertChannel(signal, out), c.out >= 0);
    EXPECT_EQ(out, c.out >= 0 ? c.out : c.in);
  }
}

TEST_F(SignalRelaysTest, AnElectrodeHandsASignalToEachBodyAtItsTipAndAHeldOneToTheFirst) {
  const Ref<GameObject> electrode = SpawnItem("Contact electrode", {0, 2});
  const Ref<GameObject> other = SpawnItem("Contact electrode", {0.9f, 3});
  Frames();
  for (Ref<GameObject> e : {electrode, other}) e->GetComponent<PhysicalBehaviour>()->MakeWeightless();
  // The first touches the corner of a block and the second electrode's grip; the second touches another
  // block.
  const Vec2 tip = electrode->TransformPoint({0.4f, 0});
  other->SetPosition(tip + Vec2(0.4f, 0.17f));
  const Body a = Float("Block", tip + Vec2(0.55f, -0.45f));
  const Body c = Float("Block", other->TransformPoint({0.4f, 0}) + Vec2(0.55f, 0.45f));
  // Frames must pass before the moved bodies count as touching.
  Frames(2);
  std::vector<Ref<SignalTally>> tallies;
  for (Ref<GameObject> o : {Ref<GameObject>(a->object), other, Ref<GameObject>(c->object)})
    tallies.push_back(o->AddComponent<SignalTally>());

  // The signal goes from the first electrode to the first block and to the second electrode, which
  // hands it on to the other block. One use at each means that the touch between the electrodes
  // does not send it round again.
  electrode->Send<msg::Use>(ActivationPropagation::FromUser());
  EXPECT_EQ(tallies[0]->Uses(), 1);
  EXPECT_EQ(tallies[1]->Uses(), 1);
  EXPECT_EQ(tallies[2]->Uses(), 1) << "the second electrode's own touch must not spoil the first's";

  electrode->Send<msg::UseContinuous>(ActivationPropagation::FromUser());
  // Which of the two is touched first is left open, so the sum is checked.
  EXPECT_EQ(tallies[0]->ContinuousUses() + tallies[1]->ContinuousUses(), 1);

  // A signal that has been through the electrode goes no further.
  tallies[0]->Clear();
  electrode->Send<msg::Use>(ActivationPropagation::FromSource(electrode, 0));
  EXPECT_EQ(tallies[0]->Uses(), 0);
}

TEST_F(SignalRelaysTest, AnElectrodeSwitchesALampOnceWhenItTouchesTwoOfItsColliders) {
  const Ref<GameObject> lamp = SpawnItem("LED bulb", {0, 3});
  const Ref<GameObject> electrode = SpawnItem("Contact electrode", {-0.6f, 3.08f});
  Frames();
  for (Ref<GameObject> o : {lamp, electrode}) o->GetComponent<PhysicalBehaviour>()->MakeWeightless();
  // The tip reaches the lamp's dome and its housing at once.
  electrode->Send<msg::Use>(ActivationPropagation::FromUser());
  // A second delivery through the other collider would switch the lamp off again, so a lamp that
  // is on shows that the signal came once.
  EXPECT_TRUE(lamp->GetComponent<LEDBulbBehaviour>()->Activated);
}

TEST_F(SignalRelaysTest, TransmittersOfOneNameHearEachOtherOnceAndOthersNotAtAll) {
  std::vector<Ref<GameObject>> radios;
  for (float x : {0.f, 2.f, 4.f, 6.f}) radios.push_back(SpawnItem("Wireless transmitter", {x, 1}));
  Frames();
  const auto channel = [&](int i) { return radios[i]->GetComponent<TransmitterBehaviour>(); };
  for (int i = 0; i < 3; ++i) channel(i)->SetChannel("hangar doors");
  // The two names share their first eleven characters, so the whole name has to be compared when a
  // signal is sent.
  channel(3)->SetChannel("hangar doorbell");
  std::vector<Ref<SignalTally>> tallies;
  tallies.reserve(radios.size());
  for (Ref<GameObject> radio : radios) tallies.push_back(radio->AddComponent<SignalTally>());

  radios[0]->Send<msg::Use>(ActivationPropagation::FromUser());
  radios[0]->Send<msg::UseContinuous>(ActivationPropagation::FromUser());
  Frames();
  EXPECT_EQ(tallies[0]->Uses(), 1);  // only the one it was given
  // A receiver that sent the signal on would raise these counts above 1.
  EXPECT_EQ(tallies[1]->Uses(), 1);
  EXPECT_EQ(tallies[2]->Uses(), 1);
  EXPECT_EQ(tallies[3]->Uses(), 0);
  EXPECT_EQ(tallies[1]->ContinuousUses() + tallies[2]->ContinuousUses(), 2);
  // Names that agree in their first eight characters sound alike all the same.
  EXPECT_EQ(TransmitterBehaviour::ToneOf("hangar doors"), TransmitterBehaviour::ToneOf("hangar doorbell"));

  // A transmitter without a name is silent, but sends.
  channel(0)->SetChannel("");
  channel(1)->SetChannel("");
  tallies[1]->Clear();
  radios[0]->Send<msg::Use>(ActivationPropagation::FromUser());
  EXPECT_EQ(tallies[1]->Uses(), 1);
}

TEST(TransmitterTone, OneCharacterIsAFortiethOfASecondThatRisesToAQuarter) {
  const Asset<AudioClip> tone = TransmitterBehaviour::ToneOf("A");
  // 320 samples at 8000 a second last 0.04 seconds.
  ASSERT_EQ(tone->samples.size(), 320u);
  EXPECT_EQ(tone->sampleRate, 8000);
  EXPECT_FLOAT_EQ(tone->length, 0.04f);
  EXPECT_EQ(tone->samples[0], 0);
  float loudest = 0;
  int crossings = 0;
  for (size_t i = 1; i < tone->samples.size(); ++i) {
    loudest = Max(loudest, std::abs(tone->samples[i]));
    // Zero counts as the lower side, so a sample of exactly 0 is not taken for two crossings.
    if ((tone->samples[i - 1] <= 0) != (tone->samples[i] <= 0)) ++crossings;
  }
  EXPECT_NEAR(loudest, 0.25f, 0.01f);
  // The sign changes twice in a wave: 720 × 0.04 is 28.8 waves, so about 57.6 crossings.
  EXPECT_NEAR(crossings, 2 * 720 * 0.04f, 6);  // 65 × 8 + 200 Hz
  // Six letters take twelve bytes in UTF-8; a beep for each byte would give 3840 samples in place
  // of 1920.
  EXPECT_EQ(TransmitterBehaviour::ToneOf("Ворота")->samples.size(), 6u * 320)
      << "a beep a letter, not a byte";
}

TEST_F(SignalRelaysTest, ABubblerPassesThePlayersUseAndEveryHeldOneUp) {
  const Body parent = Float("Block", {0, 2});
  const Ref<GameObject> child = Float("Block", {0, 4})->object;
  child->SetParent(parent->object);
  const Ref<UseBubbler> bubbler = child->AddComponent<UseBubbler>();
  // Holds back a single use that does not come from the player, so the second send is dropped,
  // while a held one passes even from another source.
  bubbler->OnlyDirect = true;
  const Ref<SignalTally> tally = parent->object->AddComponent<SignalTally>();
  child->Send<msg::Use>(ActivationPropagation::FromUser());
  child->Send<msg::Use>(ActivationPropagation::FromSource(nullptr, 0));
  child->Send<msg::UseContinuous>(ActivationPropagation::FromSource(nullptr, 0));
  EXPECT_EQ(tally->Uses(), 1);
  EXPECT_EQ(tally->ContinuousUses(), 1);
}

TEST_F(SignalRelaysTest, AnOnlyOnceTriggerFiresAtTheFirstUseAlone) {
  const Ref<GameObject> popper = SpawnItem("Party popper", {0, 1});
  const Ref<ParticleSystem> confetti = popper->Find("Confetti")->GetComponent<ParticleSystem>();
  Frames();
  EXPECT_FALSE(confetti->IsPlaying());
  Activate(popper);
  EXPECT_TRUE(confetti->IsPlaying());
  // Stopping ends the emission and clearing removes the confetti in flight, so if it plays
  // afterwards, the second use has started it again.
  confetti->Stop();
  confetti->Clear();
  Activate(popper);
  Frames();
  EXPECT_FALSE(confetti->IsPlaying());
}

}  // namespace
}  // namespace game
