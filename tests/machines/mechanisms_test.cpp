/*
 * Puts magnets, gyrostabilisers, balloons and portal gates into a sandbox world as spawned items
 * and checks how they move, switch, burst or let bodies through. A test gets bodies that have
 * already lived one frame, sends them signals or messages, steps time and compares the physics
 * state. Switch flags and sounds can be read straight after a signal, whereas motion needs frames
 * to run first. The portal fixture builds on the same helpers and adds a linked pair of gates.
 */
#include <algorithm>

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "machines/mechanisms/balloon.h"
#include "machines/mechanisms/gyrostabiliser.h"
#include "machines/mechanisms/magnet.h"
#include "machines/mechanisms/portal.h"
#include "machines/signals/activation_propagation.h"
#include "state/object_state_converter.h"
#include "support/engine_test.h"
#include "weapons/ballistics/shot.h"

namespace game {
namespace {

using Body = Ref<PhysicalBehaviour>;

class MechanismsTest : public SandboxTest {
 protected:
  Body Spawn(std::string_view item, Vec2 position) {
    const Body body = SpawnItem(item, position)->GetComponent<PhysicalBehaviour>();
    Frames();
    return body;
  }
  /// Still in the air, with its mass, which stabilisers and magnets weigh.
  Body Hang(std::string_view item, Vec2 position) {
    const Body body = Spawn(item, position);
    body->rigidbody->SetGravityScale(0);
    // Gravity acted during the frame inside Spawn, so the speed gathered there has to be cleared
    // as well, or the body would drift.
    body->rigidbody->SetVelocity({});
    return body;
  }
  static float X(const Body& body) { return body->rigidbody->Position().x; }
};

TEST_F(MechanismsTest, AMagnetDrawsMetalButNotWoodAndRedPushesItAway) {
  const Body magnet = Spawn("Electromagnet", {0, 0.4f});
  magnet->rigidbody->SetType(BodyType::Static);
  const Body metal = Spawn("Metal rod", {2, 0.3f});
  const Body wood = Spawn("Plank", {-2, 0.3f});
  RunFor(0.5f);
  const float metalAt = X(metal), woodAt = X(wood);
  const Ref<MagnetBehaviour> behaviour = magnet->object->GetComponent<MagnetBehaviour>();

  Activate(magnet->object);
  EXPECT_TRUE(behaviour->audioSource->IsPlaying());
  RunFor(0.5f);
  EXPECT_LT(X(metal), metalAt - 0.2f);
  EXPECT_FLOAT_EQ(X(wood), woodAt);

  // Red to a running magnet reverses it and leaves it on; the plain signal further down then
  // switches it off, though it is reversed.
  Activate(magnet->object, ActivationPropagation::Red);
  EXPECT_TRUE(behaviour->Activated && behaviour->Reversed);
  const float drawnTo = X(metal);
  RunFor(0.5f);
  EXPECT_GT(X(metal), drawnTo + 0.2f);

  Activate(magnet->object);
  EXPECT_FALSE(behaviour->Activated);
  EXPECT_FALSE(behaviour->audioSource->IsPlaying());
  behaviour->enabled = false;
  Activate(magnet->object);
  EXPECT_FALSE(behaviour->Activated) << "a disabled magnet ignores signals";
}

TEST_F(MechanismsTest, ChargeWidensAMagnetsReachAndItIsPulledAsHardAsItPulls) {
  const Body magnet = Hang("Electromagnet", {0, 20});
  const Body far = Hang("Metal rod", {25, 20});
  const Body near = Hang("Metal rod", {-3, 20});
  Activate(magnet->object);
  Frames(5);
  EXPECT_EQ(far->rigidbody->Velocity().x, 0) << "beyond its reach at charge 1";
  // Velocity times mass is the momentum gained in the five frames. The near rod hangs to the left,
  // so it gains towards +x and the magnet gains the same amount towards -x, within 0.01.
  const float pull = near->rigidbody->Velocity().x * near->rigidbody->Mass();
  EXPECT_GT(pull, 0.1f);
  EXPECT_NEAR(magnet->rigidbody->Velocity().x * magnet->rigidbody->Mass(), -pull, 0.01f);

  near->object->SetActive(false);
  for (int frame = 0; frame < 5; ++frame) {
    // A charge fades by itself, so it is set again before each frame to keep the wider reach.
    magnet->SetCharge(3);
    Frames();
  }
  EXPECT_LT(far->rigidbody->Velocity().x, 0);
}

TEST_F(MechanismsTest, AGyrostabiliserRightsItsBodyOnlyWhileOnAndDynamic) {
  const Body gyro = Hang("Gyrostabiliser", {0, 5});
  const Ref<GyrostabiliserBehaviour> behaviour = gyro->object->GetComponent<GyrostabiliserBehaviour>();
  // The light is inactive while the device is off, and an ordinary search would pass over the
  // sound inside it.
  const auto whir = behaviour->Light->GetComponentInChildren<AudioSource>(Search::IncludeInactive);
  ASSERT_TRUE(whir && whir->clip);
  gyro->rigidbody->SetRotation(70);
  Activate(gyro->object);
  EXPECT_TRUE(behaviour->Light->IsActive());
  EXPECT_TRUE(whir->IsPlaying());
  RunFor(3);
  EXPECT_NEAR(gyro->rigidbody->Rotation(), 0, 3);

  Activate(gyro->object);
  EXPECT_FALSE(behaviour->Light->IsActive());
  EXPECT_FALSE(whir->IsPlaying());
  gyro->rigidbody->SetAngularVelocity(90);
  RunFor(0.2f);
  EXPECT_GT(gyro->rigidbody->AngularVelocity(), 80) << "switched off, it leaves the spin alone";

  // Switched on again, so that an unchanged spin can be put down to the kinematic type and not to
  // the switch.
  Activate(gyro->object);
  gyro->rigidbody->SetType(BodyType::Kinematic);
  gyro->rigidbody->SetAngularVelocity(90);
  RunFor(0.2f);
  EXPECT_FLOAT_EQ(gyro->rigidbody->AngularVelocity(), 90);
}

TEST_F(MechanismsTest, AHeavyGyrostabiliserLocksOnlyTheTurnAndReleasesEverythingWhenOff) {
  const Body gyro = Hang("Heavy gyrostabiliser", {0, 5});
  Rigidbody& body = *gyro->rigidbody;
  // X is frozen beforehand to show that switching on replaces the locks it finds, and Y while the
  // device runs, to show that switching off clears locks it did not make.
  body.SetFreezeX(true);
  Activate(gyro->object);
  EXPECT_TRUE(body.FreezeRotation());
  EXPECT_FALSE(body.FreezeX());
  body.SetFreezeY(true);
  Activate(gyro->object);
  EXPECT_FALSE(body.FreezeRotation() || body.FreezeX() || body.FreezeY());
}

TEST_F(MechanismsTest, ABalloonRisesAndPopsAtHarm) {
  const Body balloon = Spawn("Balloon", {0, 2});
  RunFor(1);
  EXPECT_GT(balloon->rigidbody->Position().y, 2.5f);

  // A bullet pops it a moment later; one that leaves it, at once, and only once.
  balloon->object->Send<msg::Shot>({});
  Frames(2);
  EXPECT_FALSE(balloon->object->IsBeingDestroyed());
  RunFor(0.05f);
  EXPECT_FALSE(balloon);
  EXPECT_EQ(FindComponents<BalloonBehaviour>().size(), 0u);

  const Body shot = Spawn("Balloon", {3, 2});
  shot->object->Send<msg::Shot>({});
  shot->object->Send<msg::ExitShot>({});
  EXPECT_TRUE(shot->object->IsBeingDestroyed());
  // Runs past the moment at which the delayed pop of the first message falls due, so trouble from
  // a second pop would reach the log read at the end.
  RunFor(0.2f);

  const Body charged = Spawn("Balloon", {-3, 2});
  charged->SetCharge(0.02f);
  Frames();
  EXPECT_FALSE(charged);
  EXPECT_THAT(TakeLog().errors, testing::IsEmpty());
}

class PortalTest : public MechanismsTest {
 protected:
  void SetUp() override {
    const Ref<GameObject> pair = SpawnItem("Portal pair", {0, 1.2f});
    entry = pair->GetComponent<PortalBehaviour>();
    exit = pair->Find("Twin")->GetComponent<PortalBehaviour>();
    Frames(5);
  }
  // Hangs a brick at an offset from the entry gate. Without gravity it stays in the opening, and
  // the two extra frames give the gate time to take it in and make the ghost.
  Body Pass(Vec2 offset) {
    const Body body = Hang("Brick", entry->object->Position() + offset);
    Frames(2);
    return body;
  }

  Ref<PortalBehaviour> entry;
  Ref<PortalBehaviour> exit;
};

TEST_F(PortalTest, ABodyInTheGateShowsItsGhostMirroredThroughTheOtherGate) {
  audio::TakeStarted();
  const Body brick = Pass({0.05f, 0.3f});
  const Ref<SpriteRenderer> ghost = entry->GhostOf(brick);
  ASSERT_TRUE(ghost);
  Frames(2);
  // Taking the sounds also empties the record, so the count after the second brick covers that
  // brick's arrival alone.
  EXPECT_EQ(std::ranges::count_if(
                audio::TakeStarted(),
                [](const audio::StartedClip& one) { return one.clip->name.starts_with("PortalPass"); }),
            1)
      << "the gate is heard once as it starts to pass";
  const Body second = Pass({0.05f, -0.3f});
  RunFor(0.1f);
  EXPECT_TRUE(entry->GhostOf(second));
  EXPECT_EQ(std::ranges::count_if(
                audio::TakeStarted(),
                [](const audio::StartedClip& one) { return one.clip->name.starts_with("PortalPass"); }),
            0)
      << "nor again for what follows close behind";
  EXPECT_EQ(brick->object->GetLayer(), Layer::Portal);
  EXPECT_TRUE(ghost->masked);
  EXPECT_EQ(ghost->sprite, brick->spriteRenderer->sprite);
  Frames();
  // A half turn through the gates: a brick at (0.05, 0.3) in the entry's own space shows at
  // (-0.05, -0.3) in the exit's, and its rotation gains 180 degrees.
  const Vec2 expected =
      exit->object->TransformPoint(-entry->object->InverseTransformPoint(brick->object->Position()));
  EXPECT_NEAR(Distance(ghost->object->Position(), expected), 0, 0.01f);
  EXPECT_NEAR(DeltaAngle(ghost->object->Rotation(), brick->object->Rotation() + 180), 0, 0.5f);

  brick->object->SetPosition(entry->object->Position() + Vec2{3, 0.3f});
  Frames(3);
  EXPECT_FALSE(ghost);
  EXPECT_EQ(brick->object->GetLayer(), Layer::Objects);
}

TEST_F(PortalTest, DeletingTheBodyOrTheGateEndsThePassage) {
  const Body gone = Pass({0.05f, 0.3f});
  const Ref<SpriteRenderer> ghost = entry->GhostOf(gone);
  Destroy(gone->object);
  Frames(2);
  EXPECT_FALSE(ghost);

  const Body stays = Pass({0.05f, -0.3f});
  EXPECT_EQ(stays->object->GetLayer(), Layer::Portal);
  // The brick is still inside when its gate goes; unless the gate gives back the former layer on
  // its way out, the brick would stay on the portal's.
  Destroy(entry->object);
  Frames(2);
  EXPECT_EQ(stays->object->GetLayer(), Layer::Objects);
}

TEST_F(PortalTest, ACopyOfAPassingBodyKeepsItsOwnLayer) {
  const Body brick = Pass({0.05f, 0.3f});
  // The state is taken while the brick is on the portal layer, which is borrowed for the passage,
  // so the copy must come out on the usual layer instead.
  const auto states =
      ObjectStateConverter::Convert(std::vector{Ref<GameObject>(brick->object)}, brick->object->Position());
  const auto copies = ObjectStateConverter::Convert(states, {8, 3});
  ASSERT_EQ(copies.size(), 1u);
  Frames(2);
  EXPECT_EQ(copies[0]->GetLayer(), Layer::Objects);
  EXPECT_EQ(brick->object->GetLayer(), Layer::Portal);
}

TEST_F(PortalTest, WithoutItsTwinAGateStillTakesTheBodyOntoThePortalLayer) {
  entry->OtherEnd = nullptr;
  const Body brick = Pass({0.05f, 0.3f});
  const Ref<SpriteRenderer> ghost = entry->GhostOf(brick);
  ASSERT_TRUE(ghost);
  const Vec2 made = ghost->object->Position();
  Frames(3);
  EXPECT_EQ(ghost->object->Position(), made);
  EXPECT_EQ(brick->object->GetLayer(), Layer::Portal);
}

}  // namespace
}  // namespace game
