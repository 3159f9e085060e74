/*
 * Throws and revs melee weapons against bodies, then reads back wounds, heat, velocity and the
 * number of victims a weapon is stuck in. The fixture sets a weapon's place and speed directly
 * instead of having a person wield it, which keeps the point of contact under the test's control.
 * A typical run hangs the bodies, lets some frames pass, switches the weapon on if it needs that,
 * throws it and simulates until the blow has taken effect. A broken target shows in its own
 * handle, which then tests false.
 */
#include "bodies/limb/limb_behaviour.h"
#include "core/breakage/debris_component.h"
#include "core/messages.h"
#include "engine/render/shapes/mesh_renderer.h"
#include "machines/damage/damagable_machinery.h"
#include "machines/signals/activation_propagation.h"
#include "state/contraptions/contraption_data.h"
#include "state/object_state_converter.h"
#include "weapons/blast_test.h"
#include "weapons/melee/chainsaw.h"
#include "weapons/melee/energy_sword.h"
#include "weapons/melee/sharp_on_all_sides.h"

namespace game {
namespace {

class MeleeWeaponTest : public BlastTest {
 protected:
  using Body = Ref<PhysicalBehaviour>;

  /// The chest of a new person who stands at `x`.
  Ref<LimbBehaviour> Chest(std::string_view item, float x) {
    const auto limbs = SpawnItem(item, {x, 1.1f})->GetComponentsInChildren<LimbBehaviour>();
    RunFor(0.5f);
    // Dereferenced without a check, so `item` must name something that has a torso limb.
    return *std::find_if(limbs.begin(), limbs.end(), [](auto limb) {
      return limb->RoughClassification == LimbBehaviour::BodyPart::Torso;
    });
  }
  // Repeats the use before each frame, as a held trigger does.
  void Rev(Body saw, int frames) {
    for (int i = 0; i < frames; ++i) {
      saw->object->Send<msg::UseContinuous>(ActivationPropagation::FromUser());
      Frames();
    }
  }
  /// Throws it to the right, unturned.
  static void Throw(Body body, Vec2 from, float speed) {
    // Turn and spin are cleared too, or what an earlier blow left behind would change which part
    // of the weapon strikes.
    body->object->SetPosition(from);
    body->object->SetRotation(0);
    body->rigidbody->SetVelocity({speed, 0});
    body->rigidbody->SetAngularVelocity(0);
  }
};

TEST_F(MeleeWeaponTest, ARunningSawWoundsAndStaysStuckAlsoInACopy) {
  const auto chest = Chest("Human", 0);
  const Body saw = Hang("Chainsaw", {-5, 5});
  const auto blade = saw->object->GetComponent<ChainsawBehaviour>();
  // The saw runs up at its hanging place, away from the chest, before the first contact.
  Rev(saw, 30);
  // How soon the teeth bite depends on how the person happens to stand.
  for (int i = 0; i < 200 && chest->Health >= chest->InitialHealth; ++i) {
    // Put back half a unit left of the chest on each pass, at rest, so recoil cannot carry it off.
    // The loop ends at the first loss of health or after 200 frames.
    Throw(saw, chest->object->Position() - Vec2{0.5f, 0}, 0);
    Rev(saw, 1);
  }
  EXPECT_LT(chest->Health, chest->InitialHealth);
  // No use is sent from here on, so the victim has to stay stuck without the saw being revved.
  RunFor(1.5f);
  ASSERT_GT(blade->VictimCount(), 0);

  // The saw comes first because at(0) below picks it from the result. The chest is converted along
  // with it, so that the copied saw has a copied victim. Encoding and decoding in between makes
  // the link survive the stored form as well.
  const std::vector<Ref<GameObject>> both{saw->object, chest->object};
  const auto states = DecodeContraption(EncodeContraption(ObjectStateConverter::Convert(both, {})));
  const auto copy = ObjectStateConverter::Convert(states, {10, 0}).at(0)->GetComponent<ChainsawBehaviour>();
  EXPECT_EQ(copy->VictimCount(), blade->VictimCount());
  RunFor(0.5f);
  EXPECT_GT(copy->VictimCount(), 0);
}

TEST_F(MeleeWeaponTest, SteelKicksARunningSawAway) {
  const Body saw = Hang("Chainsaw", {-5, 5});
  const Body steel = Hang("Metal block", {0, 5});
  // Static, so the block cannot give way and the kick has to show in the saw.
  steel->rigidbody->SetType(BodyType::Static);
  Rev(saw, 30);
  // Starts 0.8 left of the steel's edge, moving right at 1. The final velocity below -0.5
  // therefore means the saw was thrown back, not merely stopped.
  Throw(saw, {steel->colliders[0]->WorldBounds().min.x - 0.8f, 5}, 1);
  Rev(saw, 20);
  EXPECT_EQ(saw->object->GetComponent<ChainsawBehaviour>()->VictimCount(), 0);
  EXPECT_LT(saw->rigidbody->Velocity().x, -0.5f);
}

TEST_F(MeleeWeaponTest, TheEnergySwordEntersSteelOnlyWhileOnAndLeavesATrail) {
  const Body steel = Hang("Metal block", {0, 5});
  const Body hilt = Hang("Energy sword", {-3, 4});
  const auto sword = hilt->object->GetComponent<EnergySwordBehaviour>();
  Frames(2);
  Activate(hilt->object);
  Throw(hilt, {-2, 4}, 6);
  Frames(8);
  EXPECT_TRUE(sword->MotionBlur->GetComponent<MeshRenderer>()->enabled);
  ASSERT_TRUE(RunUntil([&] { return sword->VictimCount() == 1; }, 1));
  // Read once the blade is already in, so the rise over the next five frames comes while it stays
  // there.
  const float before = steel->Temperature;
  Frames(5);
  EXPECT_GT(steel->Temperature, before);

  // Switching off must undo what entering set up: the blade, the joint on the steel and the
  // ignored collision. If that last one stayed, the two colliders would go on passing through each
  // other.
  Activate(hilt->object);
  Frames(3);
  EXPECT_FALSE(sword->BladeObject->IsActive() || steel->object->GetComponent<FrictionJoint>());
  EXPECT_FALSE(physics::IsCollisionIgnored(steel->colliders[0], sword->BladeCollider));
}

TEST_F(MeleeWeaponTest, SpikesBiteOnlyAtSpeedAndLetGoWhenDisabled) {
  for (const char* item : {"Spiked ball", "Spiked club"}) {
    for (const float speed : {2.f, 9.f}) {
      SCOPED_TRACE(testing::Message() << item << " " << speed);
      const Body foam = Hang("Foam block", {0, 10});
      const Body weapon = Hang(item, {-3, 10});
      const auto spikes = weapon->object->GetComponent<SharpOnAllSidesBehaviour>();
      Frames(2);
      Throw(weapon, {-1.5f, 10}, speed);
      RunFor(0.8f);
      // The comparison counts as 0 or 1, so a second victim at high speed would fail as well.
      EXPECT_EQ(spikes->VictimCount(), speed > spikes->MinSpeed);
      spikes->enabled = false;
      // No frame runs after disabling, so the collision has to be restored at once.
      EXPECT_FALSE(physics::IsCollisionIgnored(foam->colliders[0], spikes->SharpCollider));
      Destroy(foam->object);
      Destroy(weapon->object);
      Frames();
    }
  }
}

TEST_F(MeleeWeaponTest, TheHammerDischargesOnAHardBlowOfItsFaceOnceASecond) {
  const Body hammer = Hang("Power hammer", {-3, 10});
  // Tells whether a blow adds a HammerShock object; comparing counts allows for one that is still
  // around from an earlier blow. The sign of the speed picks the side: 18 starts at x = -1.3 going
  // right, -18 at x = 1.3 going left. The hammer is unturned both times, so it meets the crate
  // with opposite sides.
  const auto strikes = [&](float speed) {
    const Body crate = Hang("Crate", {0, 10.5f});
    Frames(2);
    const long before = CountRoots("HammerShock");
    Throw(hammer, {-Sign(speed) * 1.3f, 10}, speed);
    RunFor(0.25f);
    if (crate) Destroy(crate->object);
    return CountRoots("HammerShock") > before;
  };
  // The order matters. The weak and the backward blow come first, so no earlier discharge can
  // account for their failure. The fourth repeats the third about a quarter of a second later and
  // fails on time alone; two seconds on, the same blow works again.
  EXPECT_FALSE(strikes(5));
  EXPECT_FALSE(strikes(-18));
  EXPECT_TRUE(strikes(18));
  EXPECT_FALSE(strikes(18));
  RunFor(2);
  EXPECT_TRUE(strikes(18));
}

TEST_F(MeleeWeaponTest, TheHammersShockBreaksWhatCanBreakAndThrowsTheRestAwayFromTheHandle) {
  const Body hammer = Hang("Power hammer", {-3, 10});
  for (const std::string_view item : {"Crate", "Metal block"}) {
    SCOPED_TRACE(item);
    const Body target = Hang(item, {0, 10.5f});
    Frames(2);
    Throw(hammer, {-1.3f, 10}, 18);
    RunFor(0.1f);
    // Upwards: the shock runs along the struck face, away from the handle.
    if (item == "Crate") {
      EXPECT_FALSE(target);
      EXPECT_TRUE(FindComponent<DebrisComponent>());
    } else {
      ASSERT_TRUE(target);
      EXPECT_GT(target->rigidbody->Velocity().y, 3);
      Destroy(target->object);
    }
    // Longer than the second the hammer needs between shocks, or the next target would get none.
    RunFor(1.1f);
  }
}

TEST_F(MeleeWeaponTest, BlowsWithTheWrenchMendAndroidsAndMachines) {
  const auto chest = Chest("Android", 0);
  const Body wrench = Hang("Wrench", {-5, 5});
  Frames(2);
  const float damaged = chest->Health = chest->InitialHealth / 2;
  for (int blow = 0; blow < 3; ++blow) {
    Throw(wrench, chest->object->Position() - Vec2{0.9f, 0}, 14);
    RunFor(0.1f);
  }
  // With an initial health of 100, the chest starts at 50 and must pass 57.5 after three blows.
  EXPECT_GT(chest->Health, damaged * 1.15f);

  const Body saw = Hang("Chainsaw", {10, 5});
  const auto machine = saw->object->GetComponent<DamagableMachineryBehaviour>();
  Frames(2);
  machine->ForceBreak();
  // At most 25 blows, or 3.75 seconds, ending with the one that mends it. The saw is put back each
  // time because the blows knock it away.
  for (int blow = 0; blow < 25 && machine->Destroyed; ++blow) {
    Throw(saw, {10, 5}, 0);
    Throw(wrench, {8.5f, 5}, 14);
    RunFor(0.15f);
  }
  EXPECT_FALSE(machine->Destroyed);
}

}  // namespace
}  // namespace game
