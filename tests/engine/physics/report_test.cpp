/*
 * Checks which enter, stay and exit reports the probes get, how often, and what an impact's
 * contacts say. Each test sets up touching or overlapping objects, runs steps, changes something
 * and compares the counts. They rest on a pair entering once and exiting once, however many
 * contacts it has.
 */
#include "physics_test.h"

namespace engine {
namespace {

using ContactReports = PhysicsTest;

TEST_F(ContactReports, BothSidesHearOfAnImpactFromTheirOwnPointOfView) {
  // Without gravity the impact alone makes up the impulse that is summed below.
  physics::SetGravity({});
  const Ref<PhysicsProbe> floor = Probe(Floor());
  const Ref<Rigidbody> body = Crate({0, 0.9f});
  body->SetMass(2);
  body->SetVelocity({0.5f, -5});
  const Ref<PhysicsProbe> crate = Probe(body);
  Steps(10);

  for (const auto& [probe, side] : {std::pair(crate, 1.f), std::pair(floor, -1.f)}) {
    ASSERT_EQ(probe->firstContacts.size(), 2u);
    Vec2 impulse;
    for (const ContactPoint& contact : probe->firstContacts) {
      EXPECT_THAT(contact.normal, IsAt(0, side));
      // The other side's velocity minus one's own: for the crate, (0, 0) - (0.5, -5) = (-0.5, 5),
      // and the reverse for the floor.
      EXPECT_THAT(contact.relativeVelocity, IsAt(-0.5f * side, 5 * side));
      EXPECT_EQ(contact.ownCollider->object, probe->object);
      impulse +=
          contact.normal * contact.normalImpulse - Perpendicular(contact.normal) * contact.tangentImpulse;
    }
    // Mass 2 brought to rest from (0.5, -5) takes an impulse of (-1, 10). The sideways part is
    // friction, and the floor gets the opposite.
    EXPECT_THAT(impulse, IsAt(-side, 10 * side, 0.05f));
  }
}

TEST_F(ContactReports, APairEntersOnceThroughPiecesSleepResizingAndFreezing) {
  const Ref<Collider> floor = Floor();
  const Ref<GameObject> table = CreateObject("Table");
  const Ref<Rigidbody> body = table->AddComponent<Rigidbody>();
  const Ref<PolygonCollider> legs = CreateObject("Legs", table)->AddComponent<PolygonCollider>();
  // A table top on two legs, each 0.2 wide. The four contacts expected below are two under each
  // leg.
  legs->SetPath({{-1, 0}, {-1, 1}, {1, 1}, {1, 0}, {0.8f, 0}, {0.8f, 0.8f}, {-0.8f, 0.8f}, {-0.8f, 0}});
  const Ref<PhysicsProbe> onBody = Probe(body), onCollider = Probe(legs);

  ASSERT_TRUE(RunUntil([&] { return !body->IsAwake(); }));
  EXPECT_TRUE(legs->IsTouching(floor));
  EXPECT_EQ(body->Contacts().size(), 4u);
  table->SetLocalScale({-2, 1});
  Steps(2);
  // Both changes happen before the next step, so the contact must survive them without an exit.
  body->SetType(BodyType::Static);
  body->SetType(BodyType::Dynamic);
  Steps(2);
  EXPECT_EQ(onBody->counts["exit"], 0);

  physics::IgnoreCollision(floor, legs);
  Steps(1);
  for (Ref<PhysicsProbe> probe : {onBody, onCollider}) {
    EXPECT_EQ(probe->counts["enter"], 1);
    EXPECT_GT(probe->counts["stay"], 10);
    EXPECT_EQ(probe->counts["exit"], 1);
  }
  // Names the pair in the other order than before, as the order must not matter.
  physics::IgnoreCollision(legs, floor, false);
  Steps(1);
  EXPECT_EQ(onBody->counts["enter"], 2);
}

TEST_F(ContactReports, ALayerChangeOrDestructionEndsTheContact) {
  const Ref<Collider> floor = Floor();
  floor->object->SetLayer(Layer::Objects);
  const Ref<PhysicsProbe> probe = Probe(floor);
  const Ref<Rigidbody> ghost = Crate({0, 0.5f}), doomed = Crate({3, 0.5f});
  RunFor(2);
  Destroy(doomed->object);
  Frames();
  EXPECT_EQ(probe->counts["exit"], 1);
  ghost->object->SetLayer(Layer::Debris);
  RunFor(1);
  EXPECT_EQ(probe->counts["exit"], 2);
  // The floor reaches down to y = -2, so the ghost has passed right through it.
  EXPECT_LT(ghost->Position().y, -2);
}

TEST_F(ContactReports, ATriggerMovedByHandFindsASleepingBody) {
  Floor();
  const Ref<Rigidbody> body = Crate({0, 0.5f});
  const Ref<Collider> zone = Box({5, 0}, {2, 2});
  zone->SetIsTrigger(true);
  const Ref<PhysicsProbe> probes[] = {Probe(body), Probe(zone)};
  RunFor(2);
  zone->object->SetPosition({0, 0});
  Steps(3);
  EXPECT_FALSE(body->IsAwake());
  zone->object->SetPosition({5, 0});
  Steps(2);
  for (Ref<PhysicsProbe> probe : probes) {
    EXPECT_EQ(probe->counts["trigger enter"], 1);
    // Of the three steps in the zone the first reports the enter and the other two a stay. The
    // move away adds the exit but no further stay.
    EXPECT_EQ(probe->counts["trigger stay"], 2);
    EXPECT_EQ(probe->counts["trigger exit"], 1);
  }
}

}  // namespace
}  // namespace engine
