/*
 * Drives a standing person's hands through taking, holding and dropping items, and checks both the
 * hand's own fields and where the bodies end up. Most tests put an item under a hand with Below
 * and toggle the grip with UseHand: the first use takes the item, the next lets go. HeldPoint and
 * PassesThrough then tell whether the weld holds and whether the item still ignores the person's
 * colliders. Later tests reach the same state by other ways: the context menu, a direct Attach,
 * copy and paste, and mirroring.
 */
#include "bodies/grip/grip_behaviour.h"
#include "bodies/person_test.h"
#include "core/messages.h"
#include "engine/reflect/describe.h"
#include "interaction/selection/selection_controller.h"
#include "machines/signals/activation_propagation.h"

namespace game {

/// Counts the times that a hand lets go of its object, and whether the hand still named it then.
class DropProbe : public Component {
 public:
  int drops = 0;
  bool named = false;
  // Reads the hand while the message is being handled, so named is true just when the hand still
  // refers to this object at that moment. A hand that cleared its reference before sending would
  // leave it false.
  void OnDrop(Ref<GripBehaviour> hand) {
    ++drops;
    named = hand->CurrentlyHolding && hand->CurrentlyHolding->object == object;
  }
};

COMPONENT(DropProbe) {
  type.Runtime(FIELDS(drops, named));
  type.Receives<msg::OnDrop>(&DropProbe::OnDrop);
}

namespace {

class GripTest : public PersonTest {
 protected:
  static GripBehaviour& HandOf(const PersonBehaviour& person, Part part = kHand) {
    return *person.Limbs[part]->GripBehaviour;
  }
  // Acts as a toggle: an empty hand tries to take something in reach, a full one lets go.
  static void UseHand(GripBehaviour& hand) {
    hand.object->Broadcast<msg::Use>(ActivationPropagation::Plain());
  }
  /// Lying just under the hand of a standing person.
  PhysicalBehaviour& Below(const GripBehaviour& hand, std::string_view item, float distance = 0.4f) {
    const Ref<GameObject> spawned = SpawnItem(item, hand.GripPoint() + kDown * distance);
    Frames();  // the hub knows a body from its first frame
    return *spawned->GetComponent<PhysicalBehaviour>();
  }
  // NearestHoldingPos is local to the held object, so it is turned into a world point to compare
  // with GripPoint. The hand must be holding something, since CurrentlyHolding is dereferenced.
  static Vec2 HeldPoint(const GripBehaviour& hand) {
    return hand.CurrentlyHolding->object->TransformPoint(hand.NearestHoldingPos);
  }
  // Compares the first collider of the item with the first of the chest, which stands in for the
  // whole person. Both bodies need at least one collider, or at(0) throws.
  static bool PassesThrough(const PhysicalBehaviour& held, const PersonBehaviour& person) {
    return physics::IsCollisionIgnored(held.colliders.at(0),
                                       person.Limbs[kChest]->PhysicalBehaviour->colliders.at(0));
  }
};

TEST_F(GripTest, TakesTheKnifeByItsHandleAndLetsGoWhenUsedAgain) {
  PersonBehaviour& person = Standing();
  GripBehaviour& hand = HandOf(person);
  PhysicalBehaviour& knife = Below(hand, "Knife");
  const Ref<DropProbe> probe = knife.object->AddComponent<DropProbe>();

  knife.Temperature = 300;
  // Read before the hand takes the hot knife, so the later rise can be put down to contact with
  // it.
  const float handTemperature = hand.PhysicalBehaviour->Temperature;
  UseHand(hand);
  ASSERT_EQ(hand.CurrentlyHolding, Ref(&knife));
  EXPECT_LT(Distance(HeldPoint(hand), hand.GripPoint()), 0.01f);
  EXPECT_TRUE(PassesThrough(knife, person));
  RunFor(2);
  EXPECT_LT(Distance(HeldPoint(hand), hand.GripPoint()), 0.05f) << "the weld holds";
  EXPECT_GT(hand.PhysicalBehaviour->Temperature, handTemperature + 1) << "the hand warms on the hot blade";

  UseHand(hand);
  EXPECT_FALSE(hand.isHolding);
  EXPECT_FALSE(hand.CurrentlyHolding);
  EXPECT_EQ(probe->drops, 1);
  EXPECT_TRUE(probe->named);
  EXPECT_TRUE(PassesThrough(knife, person)) << "until it has fallen clear";
  // Moving it three units aside makes it clear of the person, so collisions return within 1.1
  // seconds instead of after the full fifteen.
  knife.object->SetPosition(knife.object->Position() + kRight * 3);
  RunFor(1.1f);
  EXPECT_FALSE(PassesThrough(knife, person));
}

TEST_F(GripTest, WhatIsLetGoOfInTheHandPassesThroughThePersonForFifteenSeconds) {
  PersonBehaviour& person = Standing();
  GripBehaviour& hand = HandOf(person);
  PhysicalBehaviour& knife = Below(hand, "Knife");
  UseHand(hand);
  ASSERT_TRUE(hand.isHolding);
  UseHand(hand);
  // Kept where the hand let go of it.
  knife.rigidbody->SetType(BodyType::Kinematic);
  // A kinematic body ignores gravity but keeps moving at the velocity it has, so both velocities
  // are cleared to make it stay put.
  knife.rigidbody->SetVelocity({});
  knife.rigidbody->SetAngularVelocity(0);
  RunFor(14.5f);
  // Guards the timing check: if the person had moved away from the knife, collisions could have
  // returned because of distance and not time.
  ASSERT_LT(Distance(knife.object->Position(), hand.GripPoint()), 1);
  // The two checks bracket the limit, with the knife still ignored at 14.5 seconds and solid again
  // at 15.5.
  EXPECT_TRUE(PassesThrough(knife, person));
  RunFor(1);
  EXPECT_FALSE(PassesThrough(knife, person));
}

TEST_F(GripTest, StaysEmptyWithNothingHoldableInReach) {
  PersonBehaviour& person = Standing();
  GripBehaviour& hand = HandOf(person);
  GameObject& knife = *Below(hand, "Knife").object;
  // The handle lies 0.2 from the knife's centre, so even when it points at the hand it stays about
  // 0.3 outside GripRadius.
  knife.SetPosition(knife.Position() + kRight * (hand.GripRadius + 0.5f));
  UseHand(hand);
  EXPECT_FALSE(hand.isHolding);
}

TEST_F(GripTest, LetsGoOfWhatIsDeletedWhileHeldOrAfterwards) {
  PersonBehaviour& person = Standing();
  GripBehaviour& hand = HandOf(person);
  UseHand(hand);
  ASSERT_FALSE(hand.isHolding);
  PhysicalBehaviour& knife = Below(hand, "Knife");
  UseHand(hand);
  ASSERT_TRUE(hand.isHolding);
  Destroy(knife.object);
  Frames(2);
  EXPECT_FALSE(hand.isHolding);

  // A dropped body that goes while the person still passes through it.
  PhysicalBehaviour& bottle = Below(hand, "Bottle");
  UseHand(hand);
  UseHand(hand);
  Destroy(bottle.object);
  // Sixteen seconds outlast the fifteen for which a dropped body is ignored, so the hand gets past
  // that moment with the bottle already gone.
  RunFor(16);
  UseHand(hand);
  EXPECT_FALSE(hand.isHolding);
}

TEST_F(GripTest, PickUpTurnsTheNearestThingAlongTheFirstHand) {
  PersonBehaviour& person = Standing();
  GripBehaviour& first = HandOf(person, kHand);
  // The other hand is the limb that follows kBackArm in the person's list.
  GripBehaviour& second = HandOf(person, Part(kBackArm + 1));
  PhysicalBehaviour& bottle = Below(second, "Bottle", 0.2f);
  UseHand(second);
  ASSERT_EQ(second.CurrentlyHolding, Ref(&bottle));
  // Its handle on the first hand, and already turned, so that turning it does not move the handle away.
  PhysicalBehaviour& knife = Below(first, "Knife");
  knife.object->SetRotation(first.object->Rotation() - 90);
  // Rotation has to be set first, because TransformPoint uses it to find the handle. The shift is
  // then the grip point minus the handle's world position, which puts the handle exactly on the
  // hand.
  knife.object->SetPosition(knife.object->Position() + first.GripPoint() -
                            knife.object->TransformPoint({-0.2f, 0}));

  // Chosen on a thigh, the action still concerns the whole person: the second hand drops its
  // bottle and the first takes the knife.
  Choose(*person.Limbs[kThigh], "Pick Up Object");
  EXPECT_FALSE(second.isHolding);
  ASSERT_EQ(first.CurrentlyHolding, Ref(&knife));
  // The difference is wrapped because the two rotations may lie whole turns apart.
  EXPECT_NEAR(WrapAngle(knife.object->Rotation() - first.object->Rotation()), -90, 0.5f);
  RunFor(1);
  EXPECT_TRUE(first.isHolding);
}

TEST_F(GripTest, LetsGoOfWhatIsCarriedOffAndTakesUpNothingFarAway) {
  PersonBehaviour& person = Standing();
  GripBehaviour& hand = HandOf(person);
  PhysicalBehaviour& knife = Below(hand, "Knife");
  UseHand(hand);
  ASSERT_TRUE(hand.isHolding);
  // Carried off by hand, as a drag in a paused world does.
  const Vec2 away = hand.GripPoint() + kRight * 40;
  knife.object->SetPosition(away);
  RunFor(0.1f);
  EXPECT_FALSE(hand.isHolding);
  EXPECT_LT(Distance(knife.object->Position(), away), 0.5f) << "the weld did not pull it back";
  EXPECT_LT(Distance(hand.GripPoint(), person.Limbs[kChest]->object->Position()), 2)
      << "nor the hand after it";

  // As a rebuilt copy does that names an item placed far from it.
  hand.Attach(&knife, {});
  EXPECT_FALSE(hand.isHolding);
  EXPECT_FALSE(hand.CurrentlyHolding);
  EXPECT_THAT(TakeLog().warnings, testing::Contains(testing::HasSubstr("does not take up Knife")));
  RunFor(0.1f);
  EXPECT_LT(Distance(knife.object->Position(), away), 0.5f);
}

TEST_F(GripTest, ACopyAndAMirroredPersonHoldWhatTheOriginalHeld) {
  PersonBehaviour& person = Standing();
  GripBehaviour& hand = HandOf(person);
  UseHand(hand);
  PhysicalBehaviour& pistol = Below(hand, "Pistol");
  UseHand(hand);
  ASSERT_TRUE(hand.isHolding);

  // Copied and pasted as the player does, with the person and what it holds selected.
  const Found<PhysicalBehaviour> limbs = person.object->GetComponentsInChildren<PhysicalBehaviour>();
  std::vector<Ref<PhysicalBehaviour>> selected(limbs.begin(), limbs.end());
  selected.push_back(&pistol);
  SelectionController::Main->Select(selected);
  LookAt({3, 1});
  // Copying at x = 0 and pasting at x = 4 puts the new person clear of the first. Frames run
  // between press and release so that each key state is seen.
  for (const auto& [action, at] : {std::pair{"copy", Vec2{0, 1}}, std::pair{"paste", Vec2{4, 1}}}) {
    MoveMouse(ToScreen(at));
    Frames(2);
    SetAction(action, true);
    Frames(2);
    SetAction(action, false);
    Frames(3);
  }
  SelectionController::Main->ClearSelection();
  const Found<PersonBehaviour> pasted = FindComponents<PersonBehaviour>();
  ASSERT_EQ(pasted.size(), 2u);
  // Takes the first person to be listed before the pasted one. In the other order the next
  // expectation would fail, as this would be the hand with the first pistol.
  const GripBehaviour& copied = HandOf(*pasted[1]);
  ASSERT_TRUE(copied.isHolding);
  EXPECT_NE(copied.CurrentlyHolding, Ref(&pistol));
  // Exact equality is right here: the point is local to the pistol, so the shift of the paste does
  // not alter it.
  EXPECT_EQ(copied.NearestHoldingPos, hand.NearestHoldingPos);
  EXPECT_LT(Distance(HeldPoint(copied), copied.GripPoint()), 0.05f);

  SelectionController::Main->Select(person.Limbs[kChest]->PhysicalBehaviour);
  person.Limbs[kChest]->PhysicalBehaviour->Flip();
  Frames(3);
  // People are looked up afresh after the flip, and the count of two shows that mirroring leaves
  // no extra person behind. Both must still hold their pistols.
  const auto people = FindComponents<PersonBehaviour>();
  ASSERT_EQ(people.size(), 2u);
  for (Ref<PersonBehaviour> each : people) {
    const GripBehaviour& flipped = HandOf(*each);
    ASSERT_TRUE(flipped.isHolding) << each->object->Name();
    EXPECT_LT(Distance(HeldPoint(flipped), flipped.GripPoint()), 0.05f);
  }
}

}  // namespace
}  // namespace game
