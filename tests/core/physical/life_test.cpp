/*
 * Follows a body from its first frame in the hub to its removal, and through the states that other
 * code can put it in: weightless, frozen, in continuous use or ignoring a collider. Registration
 * happens on the first frame, so a test that changes the profile does so before it, while one that
 * sends messages waits until after it. Freezing and ignored collisions are counted requests shared
 * by several owners, and the tests mix owners to show that one release does not undo another's
 * request. Other tests measure shape sampling, signal timing and memory allocations.
 */
#include "bodies/limb/no_collide_with_body_part.h"
#include "core/behaviours/random_sounds.h"
#include "core/freeze_behaviour.h"
#include "core/freeze_stack.h"
#include "core/ignore_collision.h"
#include "core/messages.h"
#include "core/no_collide.h"
#include "core/physical/body_test.h"
#include "machines/signals/activation_propagation.h"
#include "machines/signals/continuous_activation.h"
#include "mods/mod_api.h"
#include "support/allocations.h"

namespace game {
namespace {

using BodyLife = BodyTest;

TEST_F(BodyLife, JoinsTheHubOnItsFirstFrameAndReportsEachRemoval) {
  int removals = 0;
  ModAPI::OnItemRemoved().Add(Global::main, [&] { ++removals; });
  const Body body = Make("Block", {0, 5});
  const Ref<GameObject> object = body->object;
  EXPECT_FALSE(PhysicalBehaviour::Of(object));
  Frames();
  EXPECT_EQ(PhysicalBehaviour::Of(object), body);

  // A body that is not deletable ignores Disintegrate, and no removal is reported for it.
  body->Deletable = false;
  body->Disintegrate();
  EXPECT_TRUE(object->IsActive());
  body->Deletable = true;
  body->Disintegrate();
  EXPECT_FALSE(object->IsActive());
  // Disintegrating switches the object off but leaves the body in the hub's list. It goes from
  // there when the object is destroyed.
  EXPECT_TRUE(Contains(Global::main->PhysicalObjectsInWorld, body));

  Destroy(object);
  Frames();
  // One report for the disintegration and one for the destruction.
  EXPECT_EQ(removals, 2);
  EXPECT_FALSE(Contains(Global::main->PhysicalObjectsInWorld, body));
  EXPECT_FALSE(PhysicalBehaviour::Of(object).WasSet());
  // The handler holds a reference to the local counter and must not outlive this test.
  ModAPI::OnItemRemoved().Clear();
}

TEST_F(BodyLife, StaysOutOfTheHubWithoutAProfile) {
  const Body body = Make("Block", {0, 0.6f});
  // Taken away before the first frame, which is when the body would join.
  body->Properties = nullptr;
  RunFor(0.5f);
  ExpectLoggedError("Block does not have PhysicalProperties assigned");
  EXPECT_FALSE(PhysicalBehaviour::Of(body->object));
}

TEST_F(BodyLife, WeightlessnessKeepsALittleMassAndIsUndone) {
  // The masses are 0.01, 0.49 and 9. The results fit 2 percent of the mass with a floor of 0.02,
  // but no more than the mass itself: 9 gives 0.18, 0.49 is raised to 0.02, and 0.01 stays as it
  // is.
  for (const auto& [scale, weightless] : {std::pair{0.1f, 0.01f}, {0.7f, 0.02f}, {3.f, 0.18f}}) {
    const Body body = Make("Block", {scale * 20, 10});
    // Mirrored in x, so the mass must come from the size of the area and not from its sign.
    body->object->SetLocalScale({-scale, scale});
    Frames();
    body->MakeWeightless();
    EXPECT_FLOAT_EQ(body->rigidbody->Mass(), weightless);
    EXPECT_EQ(body->rigidbody->GravityScale(), 0);
    body->MakeWeightful();
    EXPECT_FLOAT_EQ(body->rigidbody->Mass(), scale * scale);
    EXPECT_EQ(body->rigidbody->GravityScale(), 1);
  }
}

TEST_F(BodyLife, IsRemovedAfterFiveSecondsOutOfBounds) {
  const Body lost = Float("Block", {5000, 0});
  const Body kept = Float("Block", {5000, 10});
  const Body part = Float("Block", {5000, 20});
  kept->Deletable = false;
  // Being attached to a body that may not be deleted does not protect the part: it disintegrates
  // while its parent stays.
  part->object->SetParent(kept->object);
  RunFor(3.9f);
  EXPECT_TRUE(lost);
  // 5.2 seconds in all, just past the limit of five.
  RunFor(1.3f);
  EXPECT_FALSE(lost);
  EXPECT_TRUE(kept && !kept->isDisintegrated && part->isDisintegrated);
}

TEST_F(BodyLife, DynamicCollisionQualityIsContinuousForAsLongAsItIsFastOrForced) {
  UserPreferenceManager::Current().CollisionQuality = CollisionQuality::Dynamic;
  const Body fast = Float("Block", {0, 20});
  const Body forced = Float("Block", {0, 30});
  forced->ForceContinuous = true;
  fast->rigidbody->SetVelocity({60, 0});
  Frames(2);
  // Looks at several frames in a row, so a mode that flips back and forth would be caught. The
  // forced body is at rest and owes its mode to the flag.
  for (int frame = 0; frame < 5; ++frame, Frames())
    EXPECT_TRUE(fast->rigidbody->Continuous() && forced->rigidbody->Continuous());
  fast->rigidbody->SetVelocity({});
  Frames(2);
  EXPECT_FALSE(fast->rigidbody->Continuous());
}

TEST_F(BodyLife, SamplesItsShape) {
  const Body body = Float("Block", {3, 5});
  body->BakeColliderGridPoints();
  EXPECT_EQ(body->LocalGridPointLength(), 25 + 4);
  // A resolution of 0 must still give points: the grid's share drops from 25 to 4, and the other
  // four remain.
  body->GridRes = 0;
  body->BakeColliderGridPoints();
  EXPECT_EQ(body->LocalGridPointLength(), 4 + 4);
  body->CalculateCircumference();
  EXPECT_NEAR(body->Circumference, 4, 1e-4);
  // The block is one unit wide and centred on (3, 5), so its lowest points are at 4.5 and its
  // right face is at 3.5.
  EXPECT_NEAR(body->GetLowestGlobalGridPoint().y, 4.5f, 1e-4);
  EXPECT_LT(Distance(body->GetClosestPointTo({10, 5}), {3.5f, 5}), 0.02f);
}

TEST_F(BodyLife, CountsContinuousUseByChannelUntilItStops) {
  const Body body = Float("Block", {0, 5});
  Frames();
  // Channel 7 is not counted, neither by itself nor in the answer for any channel.
  body->object->Send<msg::UseContinuous>(ActivationPropagation::FromUser(7));
  EXPECT_FALSE(body->IsBeingUsedContinuously() || body->IsBeingUsedContinuously(7));

  body->object->Send<msg::UseContinuous>(ActivationPropagation::FromUser(ActivationPropagation::Red));
  EXPECT_TRUE(body->StartedBeingUsedContinuously(ActivationPropagation::Red));
  EXPECT_FALSE(body->IsBeingUsedContinuously(ActivationPropagation::Green));
  // No further message arrives, so the use has to lapse by itself. The stop is reported briefly
  // and is gone after the next call of Frames.
  EXPECT_TRUE(RunUntil([&] { return body->StoppedBeingUsedContinuously(); }, 0.2f));
  Frames();
  EXPECT_FALSE(body->StoppedBeingUsedContinuously() || body->WasBeingUsedContinuously());
}

TEST_F(BodyLife, AHeldSignalComesFortyTimesASecondWithoutGapsAndOutlastsAPause) {
  const Body body = Float("Block", {0, 5});
  Frames();
  int cycles = 0;
  // Passes the signal on at each cycle, as a held key would. Were a cycle late enough for the use
  // to lapse, hasStopped would see it.
  ContinuousActivationBehaviour::Instance->OnContinuousUpdate.Add(body, [&](float) {
    ++cycles;
    body->object->Send<msg::UseContinuous>(ActivationPropagation::FromUser());
  });
  const auto hasStopped = [&] { return body->StoppedBeingUsedContinuously(); };
  EXPECT_FALSE(RunUntil(hasStopped, 4));
  EXPECT_NEAR(cycles, 160, 1);
  EXPECT_LE(ActivationPropagation::CurrentlyActiveSignals(), 85) << "none is older than two sweeps";

  Global::main->SetPaused(true);
  // Time takes a while to come to a halt, and cycles may still arrive meanwhile, so the count
  // starts again after this.
  RunFor(1);
  cycles = 0;
  EXPECT_FALSE(RunUntil(hasStopped, 1));
  EXPECT_EQ(cycles, 0);
}

TEST_F(BodyLife, AllocatesNothingAtRest) {
  // The hall's own noises come by chance, and the first of them allocates.
  for (auto noise : FindComponents<PlayAudioAtRandom>()) noise->enabled = false;
  // Warm planks in contact keep the heat exchange busy while allocations are counted.
  for (int i = 0; i < 6; ++i) Make("Plank", {0, 0.1f + i * 0.2f})->Temperature = 100;
  // Landing and first contacts may allocate; the count begins once they are over.
  RunFor(3);
  EXPECT_EQ(AllocationsIn([&] { RunFor(1.5f); }), 0u);
}

TEST_F(BodyLife, FreezingHoldsItUntilEveryOwnerLetsGo) {
  const Body body = Float("Block", {0, 5});
  body->rigidbody->SetVelocity({3, 1});
  const auto freeze = body->object->AddComponent<FreezeBehaviour>();
  Frames(2);
  const Vec2 place = body->object->Position();

  RunFor(0.5f);
  EXPECT_EQ(body->object->Position(), place);
  Destroy(freeze);
  Frames();
  // The velocity from before the freeze returns unchanged, as the block has no gravity to alter
  // it.
  EXPECT_EQ(body->rigidbody->Velocity(), Vec2(3, 1));

  // Two requests need two releases: after the first one the body is still held.
  FreezeStackController::RequestFreeze(body->rigidbody);
  FreezeStackController::RequestFreeze(body->rigidbody);
  FreezeStackController::RequestUnfreeze(body->rigidbody);
  EXPECT_FALSE(body->rigidbody->IsDynamic());
  FreezeStackController::RequestUnfreeze(body->rigidbody);
  EXPECT_TRUE(body->rigidbody->IsDynamic());
}

TEST_F(BodyLife, IgnoredPairsAreCountedInEitherOrder) {
  namespace ignore = IgnoreCollisionStackController;
  const Ref<Collider> a = Float("Block", {0, 5})->colliders[0];
  const Ref<Collider> b = Float("Block", {3, 5})->colliders[0];
  // A release without a request must not push the count below zero, or the request that follows
  // would have no effect.
  ignore::RequestDontIgnoreCollision(a, b);
  ignore::RequestIgnoreCollision(b, a);

  // The enabled owner asks on its first frame and takes its request back when destroyed. The
  // request made by hand above is still standing, so the pair stays ignored until the last
  // release.
  const auto idle = a->object->AddComponent<NoCollide>();
  const auto owner = a->object->AddComponent<NoCollide>();
  idle->NoCollideSetA = owner->NoCollideSetA = {a, b};
  idle->BisA = owner->BisA = true;
  idle->enabled = false;  // never asks, so it must not release
  Frames();
  Destroy(idle);
  Destroy(owner);
  Frames();
  EXPECT_TRUE(physics::IsCollisionIgnored(a, b));
  ignore::RequestDontIgnoreCollision(a, b);
  EXPECT_FALSE(physics::IsCollisionIgnored(a, b));
}

TEST_F(BodyLife, PassesOnlyThroughTheBodyPartThatItIsToldTo) {
  const Found<LimbBehaviour> limbs = SpawnItem("Human", {0, 1.2f})->GetComponentsInChildren<LimbBehaviour>();
  RunFor(0.5f);
  const Body block = Make("Block", {0, 3});
  const auto rule = block->object->AddComponent<NoCollideWithBodyPart>();
  rule->Collider = block->colliders[0];
  rule->BodyPart = LimbBehaviour::BodyPart::Head;
  RunFor(1.5f);

  int ignored = 0;
  for (Ref<LimbBehaviour> limb : limbs) {
    if (!physics::IsCollisionIgnored(rule->Collider, limb->object->GetComponent<Collider>())) continue;
    EXPECT_EQ(limb->RoughClassification, rule->BodyPart);
    ++ignored;
  }
  // Without this the test would also pass if no limb were ignored, since the loop skips those.
  EXPECT_GT(ignored, 0);
}

}  // namespace
}  // namespace game
