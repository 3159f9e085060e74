/*
 * Wires signal devices to one another and to a far block, runs game time, and checks when and on
 * which channel signals arrive there. Each test spawns its devices, joins them with wires, and
 * drives them by activations or by a charge that is set again every frame. What comes through is
 * read in two ways: single pulses are logged as game times, and a held signal is polled on the
 * block. Wires and devices add their own delays, so arrival times are compared with a start time
 * taken just before the first activation.
 */
#include <algorithm>
#include <deque>

#include "core/messages.h"
#include "core/utils/activations.h"
#include "engine/audio/audio.h"
#include "engine/render/sprite_renderer.h"
#include "interaction/connections/connections_test.h"
#include "machines/signals/activation_propagation.h"
#include "machines/signals/activation_sources.h"
#include "machines/signals/delay_box.h"
#include "machines/signals/gate.h"
#include "machines/signals/metronome.h"
#include "machines/signals/use_wire.h"
#include "state/object_state_converter.h"

namespace game {
namespace {

class LogicDevicesTest : public ConnectionsTest {
 protected:
  template <class Device>
  Ref<Device> Spawn(std::string_view item, Vec2 position) {
    return Hang(item, position)->object->template GetComponent<Device>();
  }
  void Join(Ref<GameObject> from, Ref<GameObject> to, std::string_view tool = "UseWireTool") {
    // A fatal assertion leaves just this function, so after a failed join the test itself still
    // runs on. The ends are given as positions, which is why devices to be joined stand apart.
    ASSERT_TRUE(Lay<UseWireBehaviour>(tool, from->Position(), to->Position()));
  }
  /// The game times at which signals reach `body`, on one channel or any.
  std::vector<float>& Heard(Body body, int channel = -1) {
    // The listener keeps a reference to this vector, and so does the caller. Growing a deque at
    // its end leaves references to its elements valid; with a vector of vectors a second call
    // could leave the first listener writing into freed memory.
    std::vector<float>& times = heard.emplace_back();
    body->OnSingleUse.Add(nullptr, [&times, channel](const ActivationPropagation& signal) {
      if (channel < 0 || signal.Channel == channel) times.push_back(Time::Now());
    });
    return times;
  }
  /// Holds the charge up against its decay, for that long: it stays above 95 % of `charge`.
  void Charge(Body body, float charge, float seconds) {
    // Time is counted in frames at 60 a second, so 0.3 s is 18 frames. The charge is set before
    // each frame, so a device sees it after at most one frame of decay.
    for (int frames = RoundToInt(seconds * 60); frames > 0; --frames) {
      body->SetCharge(charge);
      Frames();
    }
  }

  std::deque<std::vector<float>> heard;
  const Body far = Float("Block", {4, 2});
};

TEST_F(LogicDevicesTest, AGateOpensAtItsThresholdAndSendsWhatIsHeldWhenItOpens) {
  const auto gate = Spawn<GateBehaviour>("Charge gate", {0, 2});
  const auto toggle = Spawn<ActivationToggleBehaviour>("Toggle switch", {0, 5});
  Join(toggle->object, gate->object, "RedUseWireTool");
  Join(gate->object, far->object, "RedUseWireTool");
  const std::vector<float>& reached = Heard(far, ActivationPropagation::Red);
  Body body = gate->PhysicalBehaviour;
  EXPECT_EQ(gate->ThresholdPercentage, 0.5f);
  Activate(toggle->object);
  RunFor(0.5f);
  EXPECT_EQ(body->ActivationPropagationDelay, GateBehaviour::kClosedDelay);
  EXPECT_FALSE(far->IsBeingUsedContinuously(ActivationPropagation::Red));

  // 49 stays just below the opening point of 50. The next step holds 50 / 0.95, about 52.6, so
  // that even after a frame's decay the charge is still above 50 and the gate does not flicker.
  Charge(body, 49, 0.3f);
  EXPECT_EQ(body->ActivationPropagationDelay, GateBehaviour::kClosedDelay);
  Charge(body, 50 / 0.95f, 0.5f);
  EXPECT_EQ(body->ActivationPropagationDelay, GateBehaviour::kOpenDelay);
  // The toggle was already on when the gate opened, so this one pulse is the held signal being
  // passed on at the moment of opening.
  EXPECT_EQ(reached.size(), 1u);
  EXPECT_TRUE(far->IsBeingUsedContinuously(ActivationPropagation::Red));

  // Single-triggered it closes in silence; double-triggered it sends once more as it closes.
  RunFor(0.5f);
  EXPECT_EQ(body->ActivationPropagationDelay, GateBehaviour::kClosedDelay);
  gate->DoubleTrigger = true;
  Charge(body, 80, 0.3f);
  RunFor(0.5f);
  // One pulse from the first opening, none from its closing, then one from the opening at 80 and
  // one from the closing after it: 1 + 0 + 2 = 3.
  EXPECT_EQ(reached.size(), 3u);

  // A disabled gate does not block: its delay goes back to the open one although its charge has
  // run down.
  gate->enabled = false;
  Frames();
  EXPECT_EQ(body->ActivationPropagationDelay, GateBehaviour::kOpenDelay);
}

TEST_F(LogicDevicesTest, AGateWithNoWiresOfItsOwnSaysSoWhenItHasSomethingToSend) {
  const auto gate = Spawn<GateBehaviour>("Charge gate", {0, 2});
  const auto toggle = Spawn<ActivationToggleBehaviour>("Toggle switch", {0, 5});
  Join(toggle->object, gate->object);
  Activate(toggle->object);
  RunFor(0.3f);
  // 60 is enough to open the gate while the toggle holds a signal on it. With no wire leading out,
  // the attempt to send ends in the logged error.
  Charge(gate->PhysicalBehaviour, 60, 0.2f);
  ExpectLoggedError("has no receiver for IsolatedActivation");
}

TEST_F(LogicDevicesTest, AGateWithoutAScaleShowsAnEmptyBarAndOpensOnAnyCharge) {
  const auto gate = Spawn<GateBehaviour>("Charge gate", {0, 2});
  // Zero would divide by zero in a plain charge-to-maximum ratio, and a negative maximum would
  // give a bar of negative width. Both must give width 0 and a finite position.
  for (const float maximum : {0.f, -10.f}) {
    gate->MaxPower = maximum;
    Charge(gate->PhysicalBehaviour, 20, 0.1f);
    Frames(1, true);
    const Vec2 bar = gate->PowerLevelBar->object->LocalScale();
    EXPECT_EQ(bar.x, 0) << maximum;
    EXPECT_TRUE(std::isfinite(gate->PowerLevelBar->object->LocalPosition().x)) << maximum;
  }
  gate->MaxPower = 0;
  // With a maximum of 0 the threshold no longer counts: even at the highest setting a charge of 1
  // opens the gate, and no charge at all shuts it.
  gate->SetThreshold(100);
  Charge(gate->PhysicalBehaviour, 1, 0.1f);
  EXPECT_TRUE(gate->Passthrough);
  gate->PhysicalBehaviour->SetCharge(0);
  Frames();
  EXPECT_FALSE(gate->Passthrough);
}

TEST_F(LogicDevicesTest, ADelayBoxHoldsSignalsBackWhileItsDialTurns) {
  const auto box = Spawn<DelayBoxBehaviour>("Delay box", {0, 2});
  // Values outside the range are clamped to its ends, not refused.
  box->SetDelay(0.01f);
  EXPECT_EQ(box->DelayModifier, DelayBoxBehaviour::MinDelay);
  box->SetDelay(100);
  EXPECT_EQ(box->DelayModifier, DelayBoxBehaviour::MaxDelay);
  box->SetDelay(1);
  Join(box->object, far->object);
  const std::vector<float>& reached = Heard(far);
  TakeSounds("");

  const float start = Time::Now();
  Activate(box->object);
  RunFor(0.5f);
  EXPECT_NEAR(box->Knob->LocalRotation(), 90, 5);
  Activate(box->object);  // a second dial turns with the first, and both end at once
  RunFor(0.6f);
  // At 1.1 s the dial has finished, yet the signal sent in at 0.5 s is still on its way until 1.5
  // s. A box that is not busy can therefore still hold signals back.
  EXPECT_FALSE(box->isBusy);
  EXPECT_EQ(TakeSounds("DelayDing").size(), 2u);
  RunFor(1);
  ASSERT_EQ(reached.size(), 2u);
  // Each signal keeps its own full delay of 1 s, counted from its own activation: 0 + 1 and 0.5 +
  // 1.
  EXPECT_NEAR(reached[0] - start, 1, 0.05f);
  EXPECT_NEAR(reached[1] - start, 1.5f, 0.05f);

  box->enabled = false;
  EXPECT_EQ(box->PhysicalBehaviour->ActivationPropagationDelay, GateBehaviour::kOpenDelay);
}

TEST_F(LogicDevicesTest, ATimedGatePassesOneSignalAndThenShutsForItsDuration) {
  const auto gate = Spawn<TimedGateBehaviour>("Timed gate", {0, 2});
  const Body source = Float("Block", {0, 5});
  Join(source->object, gate->object);
  Join(gate->object, far->object);
  const std::vector<float>& reached = Heard(far);
  EXPECT_EQ(gate->DelayModifier, 2);

  const float start = Time::Now();
  for (const float at : {0.f, 0.5f, 1.5f, 2.5f}) {
    // Running for what is left until the planned moment keeps frame rounding from adding up over
    // the four activations.
    RunFor(start + at - Time::Now());
    Activate(source->object);
  }
  RunFor(0.5f);
  EXPECT_TRUE(gate->RedLight->enabled && gate->isBusy);
  // The signal at 0 passes and shuts the gate for 2 s, so those at 0.5 and 1.5 are lost, not
  // queued. The one at 2.5 finds it open again. Each arrival comes about 0.1 s after its
  // activation.
  ASSERT_EQ(reached.size(), 2u);
  EXPECT_NEAR(reached[0] - start, 0.1f, 0.03f);
  EXPECT_NEAR(reached[1] - start, 2.6f, 0.03f);

  gate->enabled = false;
  // 3 s is longer than the whole duration, yet the gate stays shut: its time does not run on while
  // it is disabled. Once it is enabled, 2.5 s is enough for it to open.
  RunFor(3);
  EXPECT_EQ(gate->PhysicalBehaviour->ActivationPropagationDelay, GateBehaviour::kClosedDelay);
  gate->enabled = true;
  RunFor(2.5f);
  EXPECT_EQ(gate->PhysicalBehaviour->ActivationPropagationDelay, 0);
  EXPECT_TRUE(gate->GreenLight->enabled && !gate->RedLight->enabled);
}

TEST_F(LogicDevicesTest, ACopyOfABusyDialGoesOnFromWhereItWas) {
  for (const std::string_view item : {"Delay box", "Timed gate"}) {
    const auto original = Spawn<DelayBoxBehaviour>(item, {0, 2});
    original->SetDelay(2);
    // The timed gate is also found as a DelayBoxBehaviour, but its duration has to be set through
    // its own type.
    if (const auto gate = original->object->GetComponent<TimedGateBehaviour>()) gate->SetDuration(2);
    Activate(original->object);
    RunFor(1.5f);
    const std::vector<Ref<GameObject>> saved{original->object};
    const Ref<GameObject> copy =
        ObjectStateConverter::Convert(ObjectStateConverter::Convert(saved, {}), {3, 0}).at(0);
    const auto box = copy->GetComponent<DelayBoxBehaviour>();
    // The original goes before any more time passes, so the copy has to finish its dial by itself.
    Destroy(original->object);
    RunFor(0.3f);
    // The copy was taken 1.5 s into a dial of 2 s. At 1.8 s it is still busy and at 2.3 s it is
    // done; a dial that had started again would have run just 0.8 s by then.
    EXPECT_TRUE(box->isBusy) << item;
    EXPECT_GT(box->t, 0.8f) << item;
    RunFor(0.5f);
    EXPECT_FALSE(box->isBusy) << item;
    Destroy(copy);
  }
}

TEST_F(LogicDevicesTest, AMetronomeBeatsHalfAPeriodAfterItStartsAndThenAtItsRate) {
  const auto metronome = Spawn<MetronomeBehaviour>("Metronome", {0, 2});
  metronome->SetTempo(2);
  Join(metronome->object, far->object);
  const std::vector<float>& reached = Heard(far, ActivationPropagation::Green);
  const Ref<GameObject> root = metronome->object;

  // A signal that names the metronome itself as its source must not start it.
  metronome->Use(ActivationPropagation::FromSource(root, 0));
  EXPECT_FALSE(metronome->Activated);
  const float start = Time::Now();
  metronome->Use(ActivationPropagation::FromUser());
  RunFor(2.1f);
  ASSERT_EQ(reached.size(), 4u);
  // At 2 beats a second the period is 0.5 s. Half of it plus 0.1 s on the way gives 0.35, then
  // 0.85, 1.35 and 1.85; the next beat, at 2.35, falls outside the 2.1 s run.
  for (int beat = 0; beat < 4; ++beat) EXPECT_NEAR(reached[beat] - start, 0.35f + 0.5f * beat, 0.02f) << beat;
  EXPECT_NE(metronome->Hand->LocalRotation(), 0);

  // At a rate above the frame rate, each frame carries several beats.
  metronome->SetTempo(100);
  EXPECT_EQ(metronome->TempoModifier, MetronomeBehaviour::MaxTempo);
  Frames();  // which pays out the time saved up towards the next slow beat
  TakeSounds("");
  RunFor(1);
  EXPECT_NEAR(TakeSounds("MetronomeTick").size(), 32, 1);
}

TEST_F(LogicDevicesTest, TheChargeConverterPulsesOnceAsItRisesThenHoldsAndFallsSilentWhenDisabled) {
  const auto converter = Spawn<ActivationTransformerBehaviour>("Charge-to-signal converter", {0, 2});
  Join(converter->object, far->object);
  const std::vector<float>& reached = Heard(far);
  const Body body = converter->PhysicalBehaviour;

  Charge(body, 5.1f, 0.5f);
  // The listener counts single pulses and the next check polls the held signal, so the converter
  // is seen to send one pulse and then to hold without repeating it.
  EXPECT_EQ(reached.size(), 1u);
  EXPECT_TRUE(far->IsBeingUsedContinuously(0));
  Charge(body, 4.8f, 0.5f);
  EXPECT_FALSE(far->IsBeingUsedContinuously(0));
  // Falling below the threshold, which lies between 4.8 and 5.1, ends the hold without another
  // pulse.
  EXPECT_EQ(reached.size(), 1u);

  Charge(body, 5.1f, 0.3f);
  // The charge stays above the threshold from here on, so it is the disabling alone that ends the
  // hold.
  converter->enabled = false;
  Charge(body, 5.1f, 0.5f);
  EXPECT_FALSE(far->IsBeingUsedContinuously(0));
}

TEST_F(LogicDevicesTest, AToggleHoldsItsWiresActiveUntilItIsSwitchedOffOrDisabled) {
  const auto toggle = Spawn<ActivationToggleBehaviour>("Toggle switch", {0, 2});
  Join(toggle->object, far->object);
  // Takes the list of started sounds at each call, so the call at the top of the round clears out
  // older flicks before the one that is counted.
  const auto flicks = [] {
    return std::ranges::count_if(audio::TakeStarted(), [](const auto& one) {
      return one.clip->name.starts_with("ToggleSwitchFlick");
    });
  };
  // The first round ends the signal by a second activation, the second by disabling the switch
  // while it is on. Either way the light has to go out with the signal.
  for (const bool disable : {false, true}) {
    flicks();
    Activate(toggle->object);
    RunFor(0.5f);
    EXPECT_TRUE(far->IsBeingUsedContinuously(0) && toggle->LightObject->IsActive());
    EXPECT_EQ(flicks(), 1) << "it clicks over";
    if (disable)
      toggle->enabled = false;
    else
      Activate(toggle->object);
    RunFor(0.5f);
    EXPECT_FALSE(far->IsBeingUsedContinuously(0) || toggle->LightObject->IsActive()) << disable;
    toggle->enabled = true;
  }
}

}  // namespace
}  // namespace game
