/*
 * Checks the devices that move liquid between holders: pump, outlet, spout, splash and level gate.
 * A test fills a holder, drives the device through its signals or by direct calls, and compares
 * the amounts on both sides. Some devices conserve what they move and others do not, so the
 * expected totals differ from test to test. Items from the catalog get a few frames to start up
 * before they are used, and bodies that must stay aligned are made static or weightless.
 */
#include <algorithm>

#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/liquids/devices/liquid_level_gate.h"
#include "bodies/liquids/devices/liquid_outlet.h"
#include "bodies/liquids/devices/liquid_pump.h"
#include "bodies/liquids/devices/liquid_spread_aoe.h"
#include "bodies/liquids/devices/point_liquid_transfer.h"
#include "bodies/liquids/liquid.h"
#include "core/breakage/destroyable.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "machines/signals/activation_propagation.h"
#include "support/engine_test.h"

namespace game {
namespace {

using Direction = BloodContainer::PressureDirection;

class LiquidDevices : public SandboxTest {
 protected:
  /// A floating metal block that holds liquid.
  BloodContainer& Holder(Vec2 at) {
    const Ref<GameObject> block = SpawnItem("Metal block", at);
    // Without this the block would fall away while a test runs frames, and a spout or splash would
    // miss it.
    block->GetComponent<PhysicalBehaviour>()->MakeWeightless();
    return *block->AddComponent<BloodContainer>();
  }

  const Liquid* blood = Liquid::GetLiquid("BLOOD");
  const Liquid* oil = Liquid::GetLiquid("OIL");
};

TEST_F(LiquidDevices, APumpStepsThroughItsModesBothWays) {
  LiquidPumpBehaviour& pump = *SpawnItem("Liquid pump", {0, 1})->GetComponent<LiquidPumpBehaviour>();
  Frames();
  EXPECT_EQ(pump.Mode, Direction::None);
  // The modes form a ring: green steps from None to Push to Pull and back to None, and red steps
  // the other way. That is why red from Push gives None, and red again gives Pull.
  Activate(pump.object, ActivationPropagation::Green);
  EXPECT_EQ(pump.Mode, Direction::Push);
  EXPECT_EQ(pump.DisplayRenderer->values.GetTexture(Symbol("_LEDMultiply")), pump.Push->texture);
  Activate(pump.object, ActivationPropagation::Red);
  EXPECT_EQ(pump.Mode, Direction::None);
  Activate(pump.object, ActivationPropagation::Red);
  EXPECT_EQ(pump.Mode, Direction::Pull);
  pump.enabled = false;
  // A disabled pump ignores a change of mode, so it is still pulling here.
  pump.SetMode(Direction::Push);
  EXPECT_EQ(pump.Mode, Direction::Pull);
  pump.enabled = true;
  pump.AddLiquid(blood, 1);
  EXPECT_FALSE(pump.AllowsTransfer());
  RunFor(2);
  // A pulling pump builds up a negative pressure, far below what a passive holder would show, so
  // liquid is drawn towards it.
  EXPECT_LT(pump.MeasuredPressure, -1000);
}

TEST_F(LiquidDevices, APumpIsHeardOnlyWhileItRunsAndClicksAsItsModeChanges) {
  LiquidPumpBehaviour& pump = *SpawnItem("Liquid pump", {0, 1})->GetComponent<LiquidPumpBehaviour>();
  Frames();
  // Counts the switch sounds started since the previous call. The frames come first so that sounds
  // requested just before are included, and taking the list empties it, which is why the counts
  // are 3 and then 1 rather than a running total.
  const auto clicks = [this] {
    Frames();
    return std::ranges::count_if(audio::TakeStarted(), [](const audio::StartedClip& one) {
      return one.clip->name.starts_with("LiquidPumpSwitch");
    });
  };
  AudioSource& motor = *pump.audioSource;
  ASSERT_TRUE(motor.clip);
  EXPECT_FALSE(motor.IsPlaying());
  // Spawning puts the pump into its first mode without a click. This call also clears the list for
  // the counts that follow.
  EXPECT_EQ(clicks(), 0);
  Activate(pump.object, ActivationPropagation::Green);
  EXPECT_TRUE(motor.IsPlaying());
  EXPECT_EQ(motor.pitch, 1);
  Activate(pump.object, ActivationPropagation::Green);
  EXPECT_TRUE(motor.IsPlaying());
  // Pulling uses the same motor clip as pushing, told apart by a lower pitch.
  EXPECT_LT(motor.pitch, 1);
  Activate(pump.object, ActivationPropagation::Green);
  EXPECT_FALSE(motor.IsPlaying());
  EXPECT_EQ(clicks(), 3);
  pump.SetMode(Direction::Push);
  pump.SetMode(Direction::Push);
  EXPECT_EQ(clicks(), 1) << "choosing the mode it is in changes nothing";
  pump.enabled = false;
  Frames();
  EXPECT_FALSE(motor.IsPlaying());
}

TEST_F(LiquidDevices, AnOutletSpraysUntilATenthIsLeftAndItsDropsFillWhatTheyHit) {
  const Ref<GameObject> outlet = SpawnItem("Liquid outlet", {0, 3});
  // Held still so that neither gravity nor a push moves it away from the basin, which hangs to its
  // right and half a unit lower.
  outlet->GetComponent<PhysicalBehaviour>()->rigidbody->SetType(BodyType::Static);
  LiquidOutletBehaviour& holder = *outlet->GetComponent<LiquidOutletBehaviour>();
  BloodContainer& basin = Holder({1.2f, 2.5f});
  basin.object->GetComponent<PhysicalBehaviour>()->rigidbody->SetType(BodyType::Static);
  EXPECT_FALSE(holder.SprayAudio->IsPlaying());
  holder.AddLiquid(oil, 0.35f);
  Frames();
  EXPECT_TRUE(holder.SprayAudio->IsPlaying()) << "it is heard spraying";
  RunFor(0.2f);
  // Of the 0.35 put in, 0.30 has been sprayed and 0.05 stays behind. The check after one more
  // second shows that this rest is kept rather than drained slowly.
  EXPECT_NEAR(holder.TotalLiquidAmount(), 0.05f, 1e-4f);
  EXPECT_TRUE(holder.LiquidParticles->IsPlaying());
  RunFor(1);
  EXPECT_NEAR(holder.TotalLiquidAmount(), 0.05f, 1e-4f);
  EXPECT_EQ(holder.LiquidParticles->Rate(), 0);
  EXPECT_FALSE(holder.SprayAudio->IsPlaying()) << "it falls quiet as it runs dry";
  // The basin is filled by the flying drops themselves, so it is checked last, once they have had
  // time to land.
  EXPECT_GT(basin.GetAmount(oil), 0);
}

TEST_F(LiquidDevices, ASpoutPoursOnlyIntoAnotherHolderWithRoom) {
  BloodContainer& bottle = Holder({0, 3});
  bottle.AddLiquid(oil, 1);
  PointLiquidTransferBehaviour& spout = *bottle.object->AddComponent<PointLiquidTransferBehaviour>();
  // The point is read in the bottle's own space. The bottle is not rotated, so the difference of
  // the two positions, {0, -1.5}, can be used directly as the offset to the cup.
  spout.Space = PointLiquidTransferBehaviour::PointSpace::Self;
  spout.Layers = LayerMask::All();
  BloodContainer& cup = Holder({0, 1.5f});
  cup.AddLiquid(blood, 0.5f);

  spout.Point = {0, 0};  // its own body
  spout.Transfer(1);
  EXPECT_EQ(bottle.TotalLiquidAmount(), 1);
  spout.Point = cup.object->Position() - bottle.object->Position();
  spout.Transfer(0.5f);
  // The amount follows the time passed in at 0.56 per unit, so 0.5 moves 0.28. After the second
  // call the cup holds 0.5 of blood and 0.56 of oil, 1.06 in total.
  EXPECT_NEAR(cup.GetAmount(oil), 0.28f, 1e-5f);
  spout.Transfer(0.5f);  // a holder that may overflow always takes it
  EXPECT_NEAR(cup.GetAmount(oil), 0.56f, 1e-5f);
}

TEST_F(LiquidDevices, ASplashGivesEachHolderThreeTimesItsShareOfEveryKind) {
  const Ref<GameObject> flask = CreateObject("Flask");
  flask->SetPosition({0, 3});
  BloodContainer& source = *flask->AddComponent<BloodContainer>();
  source.AddLiquid(blood, 0.5f);
  source.AddLiquid(oil, 0.5f);
  BloodContainer& a = Holder({-0.4f, 3});
  BloodContainer& b = Holder({0.4f, 3});
  LiquidSpreadAoEBehaviour& splash = *flask->AddComponent<LiquidSpreadAoEBehaviour>();
  splash.LiquidContainer = source;
  splash.Range = 1;
  splash.Mask = LayerMask::All();
  splash.Spread();
  for (const BloodContainer* target : {&a, &b})
    for (const Liquid* kind : {blood, oil}) EXPECT_NEAR(target->GetAmount(kind), 1.5f, 1e-5f);
  // Splashing copies the liquid instead of moving it, so the source still has its full 1.
  EXPECT_EQ(source.TotalLiquidAmount(), 1);
}

TEST_F(LiquidDevices, APouringBottlePoursFromItsSpoutWhileItIsHeldActivated) {
  const Ref<GameObject> bottle = SpawnItem("Pouring bottle", {0, 3});
  const Ref<GameObject> flask = SpawnItem("Empty flask", {0, 2});
  Frames();
  for (const Ref<GameObject>& item : {bottle, flask})
    item->GetComponent<PhysicalBehaviour>()->rigidbody->SetType(BodyType::Static);
  BloodContainer& from = *bottle->GetComponent<BloodContainer>();
  BloodContainer& to = *flask->GetComponent<BloodContainer>();
  from.AddLiquid(blood, 2);
  // Upside down, with the spout's tip in the flask's neck.
  bottle->SetRotation(180);
  const Vec2 tip = bottle->GetComponent<PointLiquidTransferBehaviour>()->GetPoint();
  // Shifts the flask by the gap between the spout's tip and a point in its neck, which brings the
  // two together whatever the shapes of the items.
  flask->SetPosition(flask->Position() + (tip - flask->TransformPoint({0, 0.2f})));
  RunFor(0.5f);
  // Being upside down is not enough: nothing flows without the signal.
  EXPECT_EQ(to.TotalLiquidAmount(), 0);
  // The signal is sent again before every frame, because pouring lasts only while it keeps coming.
  for (int i = 0; i < 60; ++i) {
    bottle->Send<msg::UseContinuous>(ActivationPropagation::FromUser());
    Frames();
  }
  EXPECT_NEAR(to.GetAmount(blood), 0.56f, 0.03f);
  // Unlike a splash, pouring moves the liquid, so both holders together still have the 2 put in.
  EXPECT_NEAR(from.TotalLiquidAmount() + to.TotalLiquidAmount(), 2, 1e-4f);
}

TEST_F(LiquidDevices, ABrokenFlaskSplashesThePeopleBesideIt) {
  const Ref<GameObject> person = SpawnItem("Human", {0, 1.1f});
  const Ref<GameObject> flask = SpawnItem("Flask of oil", {0.3f, 1.2f});
  Frames(2);
  flask->GetComponent<DestroyableBehaviour>()->Break({});
  Frames(2);
  int splashed = 0;
  for (const Ref<LimbBehaviour>& limb : person->GetComponentsInChildren<LimbBehaviour>())
    splashed += limb->CirculationBehaviour->GetAmount(oil) > 0;
  EXPECT_GE(splashed, 3);
}

TEST_F(LiquidDevices, TheOldLevelGateClampsItsThresholdAndNeverPasses) {
  LiquidLevelGateBehaviour& gate = *CreateObject("Gate")->AddComponent<LiquidLevelGateBehaviour>();
  // The percentage is stored as a fraction and held within 0 and 1, so 150 gives 1 and -5 gives 0.
  gate.SetThresholdPercentage(150);
  EXPECT_EQ(gate.Threshold, 1);
  gate.SetThresholdPercentage(-5);
  EXPECT_EQ(gate.Threshold, 0);
  RunFor(0.5f);
  // Even with a threshold of zero the gate stays shut.
  EXPECT_FALSE(gate.Passingthrough());
}

}  // namespace
}  // namespace game
