/*
 * Sends signals through wires laid between three floating blocks and reads from each wire's line
 * renderer when it last pulsed. Tests join the blocks as they need, start a signal at one of them,
 * let game time run, and then look at pulse times, at what a block heard, or at the warnings
 * shown. Active signals are counted across the whole game rather than per wire, so the tests of
 * the limits fill that count themselves and wait for the sweep to empty it.
 */
#include "machines/signals/use_wire.h"

#include "core/messages.h"
#include "core/utils/activations.h"
#include "interaction/connections/connections_test.h"
#include "machines/signals/activation_propagation.h"

namespace game {
namespace {

class UseWireTest : public ConnectionsTest {
 protected:
  Ref<UseWireBehaviour> Join(Body from, Body to, std::string_view tool = "UseWireTool") {
    return Lay<UseWireBehaviour>(tool, from->object->Position(), to->object->Position());
  }
  /// The game time of its last pulse, or 0.
  static float PulseOf(Ref<UseWireBehaviour> wire) {
    return wire->lineRenderer->values.GetFloat(Symbol("_Timestamp"));
  }

  const Body a = Float("Block", {0, 2}), b = Float("Block", {3, 2}), c = Float("Block", {2, 5});
};

// Each hop takes about 0.1 s: ab pulses at 0.1 and bc at 0.2, while ca stays dark because it leads
// back to the block where the signal began. The red wire from a needs one hop to c and the way
// through b needs two, so c hears channel 1 before channel 0.
TEST_F(UseWireTest, ASignalKeepsToItsChannelAndNeverGoesRoundALoop) {
  const auto ab = Join(a, b), bc = Join(b, c), ca = Join(c, a);
  const auto redOnA = Join(a, c, "RedUseWireTool"), redOnB = Join(b, c, "RedUseWireTool");
  std::vector<int> heardByC;
  c->OnSingleUse.Add(nullptr,
                     [&](const ActivationPropagation& signal) { heardByC.push_back(signal.Channel); });
  const float start = Time::Now();
  Activate(a->object);
  RunFor(1);
  EXPECT_NEAR(PulseOf(ab) - start, 0.1f, 0.02f);
  EXPECT_NEAR(PulseOf(bc) - start, 0.2f, 0.04f);
  EXPECT_GT(PulseOf(redOnA), 0);
  // Pulse times are never negative here, so a sum of 0 means that neither wire has pulsed.
  EXPECT_EQ(PulseOf(ca) + PulseOf(redOnB), 0);
  EXPECT_THAT(heardByC, testing::ElementsAre(1, 0));
}

TEST_F(UseWireTest, ABranchOutlivesTheSweepWhileItWaits) {
  const auto ab = Join(a, b), ba = Join(b, a);
  // Five seconds outlast the 3 s in which the sweep clears idle signals in the last test below, so
  // the waiting branch has to survive it.
  a->ActivationPropagationDelay = 5;
  Activate(a->object);
  RunFor(9);
  EXPECT_GT(PulseOf(ab), 0);
  EXPECT_EQ(PulseOf(ba), 0);
  EXPECT_EQ(ActivationPropagation::CurrentlyActiveSignals(), 0);
}

TEST_F(UseWireTest, ABodyCanHoldBackThePlayersSignalsOrAll) {
  const auto wire = Join(a, b);
  a->SendUserPropagation = false;
  Activate(a->object);
  a->HaltPropagation();
  Utils::SendAllChannelIsolatedActivation(*a);
  RunFor(0.5f);
  EXPECT_EQ(PulseOf(wire), 0);

  a->ActivationPropagationDelay = 0;
  // SendUserPropagation is still false here, yet this signal reaches b, as the flag holds back the
  // player's signals alone.
  Utils::SendAllChannelContinuousIsolatedActivation(*a);
  EXPECT_TRUE(RunUntil([&] { return b->IsBeingUsedContinuously(0); }, 0.2f));

  a->object->Send<msg::Slice>();
  Frames(3);
  EXPECT_TRUE(wire);
}

TEST_F(UseWireTest, TooManyHopsOrSignalsStopTheRelayWithOneWarningASecond) {
  const auto wire = Join(a, b);
  Notifications();
  ActivationPropagation& old = ActivationPropagation::FromUser();
  old.TraversedCount = ActivationPropagation::MaximumPropagations + 1;
  for (int i = 0; i < 2; ++i) wire->Use(old);
  // Waits out the second in which a further warning is held back; otherwise the next one would not
  // show.
  RunFor(1.1f);
  EXPECT_EQ(Notifications().size(), 1u);

  // Taken before the count is filled, so this signal has no hops behind it and only the number of
  // active signals can stop it.
  ActivationPropagation& fresh = ActivationPropagation::FromUser();
  while (ActivationPropagation::CurrentlyActiveSignals() < ActivationPropagation::MaximumPropagations)
    ActivationPropagation::Plain();
  wire->Use(fresh);
  RunFor(0.5f);
  EXPECT_THAT(Notifications(), testing::ElementsAre(testing::HasSubstr("Too many activation signals!")));
  EXPECT_EQ(PulseOf(wire), 0);
}

TEST_F(UseWireTest, SignalsBeyondTheLimitWarnOnceABurstInTheLog) {
  const auto warnings = [&] {
    std::vector<std::string> found = TakeLog().warnings;
    // Matches both "Pool" and "pool", and drops warnings about other things.
    std::erase_if(found, [](const std::string& text) { return text.find("ool") == std::string::npos; });
    return found;
  };
  const auto overflow = [] {
    while (ActivationPropagation::CurrentlyActiveSignals() < ActivationPropagation::MaximumPropagations)
      ActivationPropagation::Plain();
    for (int i = 0; i < 1000; ++i) ActivationPropagation::Plain();
  };
  warnings();
  overflow();
  RunFor(3);  // the sweep drops them all, the untracked ones too
  EXPECT_THAT(warnings(), testing::UnorderedElementsAre(testing::HasSubstr("can't satisfy demand"),
                                                        testing::HasSubstr("already in the pool")));
  RunFor(3);
  overflow();
  EXPECT_THAT(warnings(), testing::ElementsAre(testing::HasSubstr("can't satisfy demand")))
      << "a later burst warns again";
  RunFor(3);
}

}  // namespace
}  // namespace game
