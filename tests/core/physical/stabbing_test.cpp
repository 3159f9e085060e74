/*
 * Throws a blade at a hanging block and follows the stab from entry to release. Throw sets up a
 * fresh pair with a witness on both bodies and lets the blade arrive; the tests then pull it out,
 * destroy one side or copy both. The witnesses write into one shared string, so the order of
 * messages is checked across the two bodies. Blade and victim both keep records of the stab, and
 * the helpers check that each side's records are empty after a release. Throw has to come before
 * PullOut and the checks, as it creates the bodies they use.
 */
#include "core/ignore_collision.h"
#include "core/messages.h"
#include "core/physical/body_test.h"
#include "engine/reflect/describe.h"
#include "state/serialise_instructions.h"

namespace game {
namespace {

/// Writes down the messages of a stab, in order.
struct StabWitness : Component {
  // Shared, so that Throw can give both witnesses the same string.
  std::shared_ptr<std::string> heard = std::make_shared<std::string>();

  // The letter is a template argument because a handler is registered as a plain member function,
  // which leaves no room for a value of its own.
  template <char Letter>
  void Hear() {
    *heard += Letter;
  }
};

COMPONENT(StabWitness) {
  type.Receives<msg::Stabbed>(&StabWitness::Hear<'S'>);
  type.Receives<msg::Lodged>(&StabWitness::Hear<'L'>);
  type.Receives<msg::Dislodged>(&StabWitness::Hear<'D'>);
  type.Receives<msg::Unstabbed>(&StabWitness::Hear<'U'>);
}

class BodyStab : public BodyTest {
 protected:
  /// Sends a blade at a block that hangs to its right.
  void Throw(float speed, std::string_view profile = "", float rotation = 0, float scaleX = 1) {
    // Moves each throw 3 units up, clear of the bodies that earlier throws left behind.
    height += 3;
    victim = Float("Block", {0, height}, profile);
    blade = Float("Blade", {-1.5f, height});
    blade->object->SetRotation(rotation);
    blade->object->SetLocalScale({scaleX, 1});
    blade->rigidbody->SetVelocity({speed, 0});
    // Cleared without replacing the string, and before the blade moves, so the tests read this
    // throw alone.
    heard->clear();
    for (Body body : {blade, victim}) body->object->AddComponent<StabWitness>()->heard = heard;
    RunFor(0.5f);
  }

  void PullOut() {
    blade->rigidbody->SetVelocity({-15, 0});
    RunFor(0.2f);
  }

  bool PassThroughEachOther() const {
    return physics::IsCollisionIgnored(blade->colliders[0], victim->colliders[0]);
  }

  void ExpectVictimFree() const {
    // The count and both lists are kept apart, so a release that misses one of them shows here.
    EXPECT_EQ(victim->stabWoundCount, 0u);
    EXPECT_TRUE(victim->victimPenetrations.empty() && victim->beingStabbedBy.empty());
  }

  void ExpectBladeFree() const {
    EXPECT_TRUE(blade->penetrations.empty());
    // The joint holds the blade in its victim. If it stayed behind, the blade could not move
    // freely even with its list empty.
    EXPECT_FALSE(blade->object->GetComponent<SliderJoint>());
  }

  float height = 2;
  Body blade;
  Body victim;
  std::shared_ptr<std::string> heard = std::make_shared<std::string>();
};

TEST_F(BodyStab, NeedsSpeedTheTipAndASoftVictim) {
  // The needed speed lies between 6.7 and 6.9. Turning the blade by 180 degrees puts the handle
  // first, but mirroring it as well points the tip to the right again, so that case lodges.
  const struct {
    const char* name;
    float speed;
    const char* profile;
    float rotation;
    float scaleX;
    bool lodges;
  } cases[] = {
      {"just fast enough", 6.9f, "Foam", 0, 1, true},
      {"too slow", 6.7f, "Foam", 0, 1, false},
      {"very fast", 45, "Foam", 0, 1, true},
      {"handle first", 12, "Foam", 180, 1, false},
      {"sideways", 12, "Foam", 90, 1, false},
      {"mirrored", 12, "Foam", 180, -1, true},
      {"steel", 30, "Metal", 0, 1, false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    Throw(test.speed, test.profile, test.rotation, test.scaleX);
    EXPECT_EQ(*heard, test.lodges ? "SL" : "");
    // The flag counts as 1 or 0, so a lodged blade is heard once and a failed stab not at all.
    EXPECT_EQ(TakeSounds("FoamStab").size(), test.lodges);
    if (test.lodges) {
      EXPECT_GT(blade->penetrations.at(0)->GetCurrentDepth(), 0.15f);
    }
  }
}

TEST_F(BodyStab, CarriesHeatAndChargeUntilPulledOut) {
  Throw(10);
  EXPECT_TRUE(PassThroughEachOther());
  blade->SetCharge(10);
  blade->Temperature = 100;
  Frames(3);
  // Collisions between the two are ignored by now, so charge and heat must pass through the stab
  // itself and not through a contact.
  EXPECT_GT(victim->Charge(), 7);
  EXPECT_GT(victim->Temperature, 19);

  PullOut();
  EXPECT_EQ(*heard, "SLDU");
  EXPECT_FALSE(PassThroughEachOther());
  ExpectVictimFree();
  ExpectBladeFree();
}

TEST_F(BodyStab, ReleasesOnlyItsOwnRequestToIgnoreCollisions) {
  Throw(10);
  // A second request for the same pair. Pulling out takes back the blade's own, and this one must
  // keep the pair ignored.
  IgnoreCollisionStackController::RequestIgnoreCollision(blade->colliders[0], victim->colliders[0]);
  PullOut();
  ExpectBladeFree();
  EXPECT_TRUE(PassThroughEachOther());
}

TEST_F(BodyStab, ABladeThatLeavesPlayFreesItsVictimOnce) {
  for (bool disintegrates : {false, true}) {
    Throw(10);
    if (disintegrates) {
      blade->Disintegrate();
      // The victim is free as soon as Disintegrate returns, without a frame in between. Destroying
      // the blade afterwards must not send the last two messages again.
      ExpectVictimFree();
    }
    Destroy(blade->object);
    Frames();
    ExpectVictimFree();
    EXPECT_EQ(*heard, "SLDU");
  }
}

TEST_F(BodyStab, AVictimThatLeavesPlayFreesTheBlade) {
  Throw(10);
  Destroy(victim->object);
  Frames(4);
  ExpectBladeFree();
  // The victim was destroyed, so the U that ends an ordinary stab is not heard.
  EXPECT_EQ(*heard, "SLD");

  Throw(10);
  victim->Disintegrate();
  Frames();
  ExpectBladeFree();
  ExpectVictimFree();
}

TEST_F(BodyStab, IsRestoredFromWhatASnapshotKeeps) {
  Throw(10);
  // Gives the victim an identity before the blade writes its record, so that the record has
  // something to name it by.
  victim->object->AddComponent<SerialisableIdentity>()->Regenerate();
  blade->object->Send<msg::OnBeforeSerialise>();
  // Copied by value, because the blade that owns it is destroyed below.
  const Penetration original = *blade->penetrations.at(0);

  const std::vector<Ref<GameObject>> copies{Instantiate(blade->object), Instantiate(victim->object)};
  Destroy(blade->object);
  Destroy(victim->object);
  blade = copies[0]->GetComponent<PhysicalBehaviour>();
  victim = copies[1]->GetComponent<PhysicalBehaviour>();
  Destroy(copies[0]->GetComponent<SliderJoint>());  // a snapshot has no joints
  // The copies are handed over so that the blade can find its victim among them and rebuild the
  // stab.
  copies[0]->Send<msg::OnAfterDeserialise>(copies);
  audio::TakeStarted();

  // The copied victim must end with one wound, not with one more for the restored stab.
  EXPECT_EQ(victim->stabWoundCount, 1u);
  EXPECT_EQ(blade->penetrations.at(0)->Duration, original.Duration);
  EXPECT_EQ(blade->penetrations.at(0)->CurrentConnectedAnchor, original.CurrentConnectedAnchor);
}

}  // namespace
}  // namespace game
