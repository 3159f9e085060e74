#include "engine/math/random.h"
#include "engine/physics/solver/world.h"
#include "physics_test.h"
#include "support/allocations.h"

namespace engine {
namespace {

using PhysicsSoundness = PhysicsTest;

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

TEST_F(PhysicsSoundness, HandlersMayTearDownAnythingInAnyReport) {
  using Action = std::function<void(Ref<Rigidbody> own, Ref<Rigidbody> other)>;
  const Action actions[] = {
      [](auto own, auto) { DestroyNow(own->object); },
      [](auto own, auto) { Destroy(own->object); },
      [](auto, auto other) { Destroy(other->object); },
      [](auto own, auto) { Destroy(own); },
      [](auto, auto other) { DestroyNow(other->object); },
      [](auto own, auto) { own->object->SetActive(false); },
      [](auto, auto other) { other->enabled = false; },
      [](auto, auto other) { ColliderOf(other)->enabled = false; },
      [](auto own, auto) { own->SetType(BodyType::Static); },
      [](auto own, auto other) { other->object->SetParent(own->object); },
      [](auto own, auto) { Instantiate(own->object); },
      [](auto own, auto) {
        own->object->SetLocalScale({-2, 1});
        physics::OverlapCircle({}, 100);
      },
  };
  for (const char* when :
       {"step", "enter", "stay", "exit", "trigger enter", "trigger stay", "trigger exit", "break"}) {
    for (const Action& action : actions) {
      const Ref<Collider> floor = Floor(), zone = Box({0, 0.5f});
      zone->SetIsTrigger(true);
      const Ref<Rigidbody> own = Crate({0, 0.5f}), other = Crate({0, 1.5f});
      const Ref<Joint> joint = Join<HingeJoint>(own, other);
      joint->SetCollideConnected(true);
      Join<SpringJoint>(other, own)->SetCollideConnected(true);
      const Ref<PhysicsProbe> witness = Probe(floor);
      bool acted = false;
      Probe(own)->react = [&](const std::string& report) {
        if (report == when && !std::exchange(acted, true)) action(own, other);
      };
      Steps(3);
      if (joint) joint->breakForce = 0;
      if (own) own->SetPosition({20, 20});
      Steps(3);
      EXPECT_TRUE(acted) << when;

      for (Ref<GameObject> root : RootObjects()) {
        if (root != floor->object) Destroy(root);
      }
      Steps(1);
      // Only what is destroyed on the spot is gone before its exit can be reported.
      if (&action != &actions[0]) {
        EXPECT_EQ(witness->counts["enter"], witness->counts["exit"]) << when;
      }
      DestroyNow(floor->object);
    }
  }
}

TEST_F(PhysicsSoundness, AThrowingHandlerOrANestedStepEndsOnlyItself) {
  const Ref<PhysicsProbe> floor = Probe(Floor());
  Probe(Crate({0, 0.5f}))->react = [](const std::string& report) {
    if (report == "enter") physics::Step();
  };
  Steps(3);
  ExpectLoggedError("physics step cannot");
  EXPECT_EQ(floor->counts["enter"], 1);
  EXPECT_EQ(floor->counts["stay"], 2);
}

TEST_F(PhysicsSoundness, WildNumbersNeverReachTheSolver) {
  Floor();
  for (const float wild : {kNan, kInfinity, -kInfinity, kLargestFloat, -1e20f, 1e-30f, 0.f, -1.f}) {
    const Vec2 vector(wild, wild);
    using Abuse = std::function<void(Ref<Rigidbody>)>;
    const Abuse abuses[] = {
        [&](auto body) {
          body->AddForceAt(vector, {1, 2});
        },
        [&](auto body) {
          body->AddImpulseAt(vector, {1, 2});
        },
        [&](auto body) {
          body->AddImpulseAt({1, 2}, vector);
        },
        [&](auto body) { body->SetVelocity(vector), body->SetAngularVelocity(wild); },
        [&](auto body) { body->SetPosition(vector), body->SetRotation(wild); },
        [&](auto body) { body->MovePosition(vector), body->MoveRotation(wild); },
        [&](auto body) { body->object->SetPosition(vector), body->object->SetRotation(wild); },
        [&](auto body) {
          body->object->SetLocalScale({wild, 1});
        },
        [&](auto body) { body->SetMass(wild), body->SetCentreOfMass(vector); },
        [&](auto body) { body->SetDrag(wild), body->SetAngularDrag(wild), body->SetGravityScale(wild); },
        [&](auto body) { ColliderOf(body)->SetOffset(vector); },
        [&](Ref<Rigidbody> body) {
          body->object->AddComponent<CircleCollider>()->SetRadius(wild);
          body->object->AddComponent<CapsuleCollider>()->SetSize({wild, 1});
          body->object->AddComponent<PolygonCollider>()->SetPath({{0, 0}, {1, 0}, vector});
        },
        [&](auto body) {
          const Ref<HingeJoint> hinge = Join<HingeJoint>(body);
          hinge->SetAnchor(vector), hinge->SetUseLimits(true), hinge->SetLimits({wild, -5});
          hinge->SetUseMotor(true), hinge->SetMotorSpeed(wild), hinge->SetMaxMotorTorque(wild);
        },
        [&](auto body) {
          const Ref<SliderJoint> slider = Join<SliderJoint>(body);
          slider->SetAngle(wild), slider->SetUseLimits(true), slider->SetLimits({1, wild});
          Join<FrictionJoint>(body)->SetMaxForce(wild);
        },
        [&](auto body) {
          const Ref<SpringJoint> spring = Join<SpringJoint>(body);
          spring->SetDistance(wild), spring->SetFrequency(wild), spring->SetDampingRatio(wild);
          Join<TargetJoint>(body)->SetTarget(vector);
        },
    };
    for (const Abuse& abuse : abuses) {
      const Ref<Rigidbody> body = Crate({0, 0.5f}), neighbour = Crate({1, 0.5f});
      body->SetContinuous(true);
      Join<HingeJoint>(neighbour, body);
      Steps(1);
      abuse(body);
      Steps(5);
      for (Ref<Rigidbody> each : {body, neighbour}) {
        EXPECT_TRUE(IsFinite(each->Position()) && IsFinite(each->Velocity()))
            << wild << " " << &abuse - abuses;
        Destroy(each->object);
      }
      Frames();
    }
    physics::RaycastAll(vector, kDown);
    physics::CircleCastAll({0, 1}, wild, vector, wild);
    physics::OverlapCircle(vector, wild);
    physics::OverlapBox({}, vector, wild);
  }
  EXPECT_FALSE(physics::Raycast({0, 1}, {}));
  EXPECT_FALSE(physics::Linecast({0, 0}, {0, 0}));
}

// What the solver does when its numbers run away, as they may in a crush of joints: no number spreads through
// the island it was in, to a static body, the scenery and the ground, and each of them comes back.
TEST_F(PhysicsSoundness, AnOverflowHealsAtOnceStaticBodiesIncluded) {
  Floor();
  const Ref<Rigidbody> ledge = Crate({5, 0.5f}, {4, 1});
  ledge->SetType(BodyType::Static);
  const Ref<Rigidbody> stack = Crate({5, 1.5f}), hung = Crate({5, 3});
  Join<HingeJoint>(hung, stack);
  Join<HingeJoint>(hung)->SetAnchor({0, 0.5f});
  const Ref<Rigidbody> onFloor = Crate({-5, 0.5f}), pinned = Crate({-8, 3});
  Join<HingeJoint>(pinned)->SetAnchor({0, 0.5f});
  Join<HingeJoint>(onFloor, stack);
  Steps(10);

  for (b2Body* box = solver::World::Get().box.GetBodyList(); box; box = box->GetNext()) {
    if (const solver::Body* body = solver::Body::Of(*box); body && &body->owner == stack.Get()) {
      box->SetLinearVelocity({kNan, kInfinity});
    }
  }
  Steps(1);
  Steps(3);
  for (Ref<Rigidbody> each : {ledge, stack, hung, onFloor, pinned}) {
    EXPECT_TRUE(IsFinite(each->Position()) && IsFinite(each->Velocity()) && std::isfinite(each->Rotation()))
        << each->Position().x << " " << each->Velocity().x;
  }
  EXPECT_THAT(ledge->Position(), IsAt(5, 0.5f));
  EXPECT_EQ(ledge->Velocity(), Vec2());
  // Whatever rests on the scenery or hangs from the world later is unharmed.
  const Ref<Rigidbody> late = Crate({-12, 0.5f}), lateHung = Crate({12, 3});
  Join<HingeJoint>(lateHung)->SetAnchor({0, 0.5f});
  Steps(5);
  for (Ref<Rigidbody> each : {late, lateHung, pinned}) {
    EXPECT_TRUE(IsFinite(each->Position()) && IsFinite(each->Velocity())) << each->Position().x;
  }
  EXPECT_THAT(late->Position(), IsAt(-12, 0.5f, 0.05f));
}

// A body that is flung again in the step after it was put back is flung by what holds it, which the heal then
// takes away; one flung once keeps its joints.
TEST_F(PhysicsSoundness, ABodyFlungAgainRightAfterItsHealLosesItsJoints) {
  for (const int flings : {1, 2}) {
    const Ref<Rigidbody> crate = Crate({0, 3}), other = Crate({2, 3});
    const Ref<HingeJoint> hinge = Join<HingeJoint>(crate, other);
    Steps(2);
    for (int i = 0; i < flings; ++i) {
      for (b2Body* box = solver::World::Get().box.GetBodyList(); box; box = box->GetNext()) {
        if (const solver::Body* body = solver::Body::Of(*box); body && &body->owner == crate.Get()) {
          box->SetLinearVelocity({kNan, kInfinity});
        }
      }
      Steps(1);
    }
    Steps(2);
    EXPECT_EQ(static_cast<bool>(hinge), flings == 1) << flings;
    EXPECT_EQ(TakeLog().warnings.size(), flings == 1 ? 0u : 1u) << flings;
    EXPECT_TRUE(IsFinite(crate->Position()) && IsFinite(other->Position()));
    for (Ref<GameObject> root : RootObjects()) Destroy(root);
    Steps(1);
  }
}

// A heavy target bound to a light rattle pinned to the world, the binding's point far out on the rattle,
// while the target lies partly in the floor, which pushes it out.
TEST_F(PhysicsSoundness, AWeldByAPointFarOutOnALightPinnedBodyHoldsUnflung) {
  for (const float depth : {0.f, 1.f, 3.f}) {
    Floor();
    const Ref<Rigidbody> target = Crate({0, 0.75f - depth}, {1.5f, 1.5f});
    const Vec2 pin = target->Position() + Vec2(8, 18.4f);
    const Ref<Rigidbody> rattle = Crate(pin, {0.3f, 0.3f});
    target->SetMass(6);
    rattle->SetMass(0.05f);
    target->SetRotation(-44);
    physics::IgnoreCollision(ColliderOf(target), ColliderOf(rattle));
    Join<HingeJoint>(rattle);
    Join<FixedJoint>(target, rattle);
    for (int step = 0; step < 120; ++step) {
      Steps(1);
      ASSERT_LT(Distance(rattle->Position(), pin), 0.05f) << depth << " at step " << step;
      ASSERT_LT(Distance(target->Position(), pin), 22) << depth << " at step " << step;
    }
    EXPECT_TRUE(TakeLog().warnings.empty());
    for (Ref<GameObject> root : RootObjects()) Destroy(root);
    Steps(1);
  }
}

// A foot and its lower leg, the foot on a slider to the world whose point lies far along the line.
TEST_F(PhysicsSoundness, ABodyFarAlongASliderToTheWorldSlidesAsOneNearIt) {
  std::vector<std::pair<Vec2, float>> ends;
  for (const float far : {0.f, 370.f}) {
    const Ref<Rigidbody> foot = Crate({0, 1}, {0.3f, 0.15f}), leg = Crate({0.3f, 1}, {0.5f, 0.12f});
    foot->SetMass(0.09f);
    leg->SetMass(0.17f);
    physics::IgnoreCollision(ColliderOf(foot), ColliderOf(leg));
    Join<HingeJoint>(leg, foot)->SetAnchor({-0.25f, 0});
    const Ref<SliderJoint> rail = Join<SliderJoint>(foot);
    rail->SetAngle(0);
    rail->SetConnectedAnchor({far, 1});
    Steps(60);
    EXPECT_NEAR(rail->JointTranslation(), far - foot->Position().x, 1e-3f) << far;
    ends.emplace_back(foot->Position(), leg->Rotation());
    for (Ref<GameObject> root : RootObjects()) Destroy(root);
    Steps(1);
  }
  EXPECT_THAT(ends[1].first, IsNear(ends[0].first, 0.01f));
  EXPECT_NEAR(ends[1].second, ends[0].second, 1);
}

TEST_F(PhysicsSoundness, ABodyPulledFarFromItsWeldComesBackUnflung) {
  // A crate welded to the first of three light links, far outside it, as a binding from a crate to a foot is.
  for (const float pulled : {5.f, 10.f, 30.f}) {
    const Ref<Rigidbody> crate = Crate({0, 0});
    crate->SetMass(1.5f);
    std::vector<Ref<Rigidbody>> links;
    for (int i = 0; i < 3; ++i) {
      const Ref<Rigidbody> link = Crate({0, -0.94f - 0.3f * i}, {0.36f, 0.15f});
      link->SetMass(0.08f);
      physics::IgnoreCollision(ColliderOf(link), ColliderOf(crate));
      for (Ref<Rigidbody> other : links) physics::IgnoreCollision(ColliderOf(link), ColliderOf(other));
      if (!links.empty()) {
        const Ref<HingeJoint> hinge = Join<HingeJoint>(link, links.back());
        hinge->SetAnchor({0, 0.15f});
        hinge->SetConnectedAnchor({0, -0.15f});
      }
      links.push_back(link);
    }
    const Ref<FixedJoint> weld = Join<FixedJoint>(crate, links[0]);
    Steps(2);
    // Put somewhere by hand, as a drag does in a paused world.
    crate->SetPosition(Vec2(0.6f, 0.8f) * pulled);
    for (int step = 0; step < 150; ++step) {
      Steps(1);
      for (Ref<Rigidbody> link : links) {
        ASSERT_LT(Distance(link->Position(), crate->Position()), pulled + 2) << pulled << " at step " << step;
      }
    }
    EXPECT_LT(Distance(weld->WorldAnchor(), weld->WorldConnectedAnchor()), 0.05f) << pulled;
    for (Ref<GameObject> root : RootObjects()) Destroy(root);
    Steps(1);
  }
}

TEST_F(PhysicsSoundness, AWeldTurnedByHandFarFromALightPinnedBodyTurnsBackUnflung) {
  // A heavy target bound to a light rattle that is pinned to the world, the binding's point far out on the
  // rattle; the target is then turned and moved by hand.
  const Ref<Rigidbody> target = Crate({0, 0}, {1.5f, 1.5f}), rattle = Crate({4.3f, 16.8f}, {0.3f, 0.3f});
  target->SetMass(6);
  rattle->SetMass(0.05f);
  physics::IgnoreCollision(ColliderOf(target), ColliderOf(rattle));
  Join<HingeJoint>(rattle);
  const Ref<FixedJoint> weld = Join<FixedJoint>(target, rattle);
  Steps(2);
  target->SetRotation(-44);
  target->SetPosition({-0.2f, -7.5f});
  for (int step = 0; step < 150; ++step) {
    Steps(1);
    ASSERT_LT(Distance(rattle->Position(), {4.3f, 16.8f}), 0.1f) << "at step " << step;
    ASSERT_LT(Length(target->Position()), 30) << "at step " << step;
  }
  EXPECT_LT(Distance(weld->WorldAnchor(), weld->WorldConnectedAnchor()), 0.05f);
}

TEST_F(PhysicsSoundness, AWeldClosingAWideGapKeepsItsBodiesTurnedAsTheyWereJoined) {
  // Bodies at rest and a quarter turn apart, welded at points farther apart than a step closes, so that the
  // weld starts exactly in its pose.
  const Ref<Rigidbody> owner = Crate({0, 0}), held = Crate({3, 0});
  for (Ref<Rigidbody> body : {owner, held}) body->SetGravityScale(0);
  physics::IgnoreCollision(ColliderOf(owner), ColliderOf(held));
  held->SetRotation(90);
  const Ref<FixedJoint> weld = Join<FixedJoint>(owner, held);
  weld->SetAnchor({0.5f, 0});
  weld->SetConnectedAnchor({0, 0});
  Steps(120);
  EXPECT_LT(Distance(weld->WorldAnchor(), weld->WorldConnectedAnchor()), 0.05f);
  EXPECT_NEAR(DeltaAngle(owner->Rotation(), held->Rotation()), 90, 1);
}

TEST_F(PhysicsSoundness, AJointIsNotMadeWithAnAnchorFartherOutsideItsBodyThanAnyMap) {
  // Welds on one point outside the owner or the connected body: near, as far as a binding between bodies
  // across a map holds them by, and farther than any map is wide.
  struct Case {
    float outside;
    bool ofConnected;
    bool made;
  };
  std::optional<std::pair<Vec2, float>> near;  // the owner's velocity and rotation
  for (const Case& each : {Case{10, true, true}, Case{275, true, true}, Case{275, false, true},
                           Case{20000, true, false}, Case{20000, false, false}}) {
    const Ref<Rigidbody> owner = Crate({0, 0}), held = Crate({2, 0});
    for (Ref<Rigidbody> body : {owner, held}) body->SetGravityScale(0);
    const Vec2 point = each.ofConnected ? Vec2(1.5f - 0.5f - each.outside, 0) : Vec2(0.5f + each.outside, 0);
    const Ref<FixedJoint> weld = Join<FixedJoint>(owner, held);
    weld->SetAnchor(owner->object->InverseTransformPoint(point));
    weld->SetConnectedAnchor(held->object->InverseTransformPoint(point));
    held->SetVelocity({0, 2});
    Steps(5);
    EXPECT_EQ(TakeLog().warnings.empty(), each.made) << each.outside;
    // Only a weld that is made carries the owner along, and by whatever point it holds, the two turn
    // together as one body does.
    EXPECT_EQ(owner->Velocity().y > 0.1f, each.made) << each.outside;
    if (each.made) {
      if (!near) near = {owner->Velocity(), owner->Rotation()};
      EXPECT_LT(Distance(owner->Velocity(), near->first), 0.01f) << each.outside;
      EXPECT_NEAR(owner->Rotation(), near->second, 0.01f) << each.outside;
    }
    EXPECT_TRUE(IsFinite(owner->Position()) && IsFinite(held->Position()));
    for (Ref<GameObject> root : RootObjects()) Destroy(root);
    Steps(1);
  }
}

TEST_F(PhysicsSoundness, AWeldBetweenFarBodiesHoldsThemUnflung) {
  // A light and a heavy crate bound far apart by a point on either, as a binding across a map is, and then
  // left to lie, hung from the world by either, pulled hard by either, pulled by the heavy one once the light
  // one is frozen, pulled by the light one once it is unfrozen, or put elsewhere by hand.
  enum class Then { Lie, HangLight, HangHeavy, PullLight, PullHeavy, FreezeLight, UnfreezeLight, PutLight };
  for (const float apart : {60.f, 150.f, 400.f}) {
    for (const bool onLight : {true, false}) {
      for (const Then then : {Then::Lie, Then::HangLight, Then::HangHeavy, Then::PullLight, Then::PullHeavy,
                              Then::FreezeLight, Then::UnfreezeLight, Then::PutLight}) {
        const std::string what =
            std::to_string(apart) + (onLight ? " on light, " : " on heavy, ") + std::to_string(int(then));
        Floor();
        const Ref<Rigidbody> light = Crate({-apart / 2, 3}, {0.5f, 0.5f}),
                             heavy = Crate({apart / 2, 3}, {2, 2});
        light->SetMass(0.2f);
        heavy->SetMass(40);
        if (then == Then::UnfreezeLight) light->SetType(BodyType::Static);
        const Ref<Rigidbody> owner = onLight ? light : heavy, other = onLight ? heavy : light;
        const Ref<FixedJoint> weld = Join<FixedJoint>(owner, other);
        weld->SetAnchor({});
        weld->SetConnectedAnchor(other->object->InverseTransformPoint(owner->Position()));
        if (then == Then::HangLight) Join<HingeJoint>(light);
        if (then == Then::HangHeavy) Join<HingeJoint>(heavy);
        const bool heavyPulled = then == Then::PullHeavy || then == Then::FreezeLight;
        const Ref<Rigidbody> pulled = heavyPulled ? heavy : light;
        const Ref<TargetJoint> pull = heavyPulled || then == Then::PullLight || then == Then::UnfreezeLight
                                          ? Join<TargetJoint>(pulled)
                                          : nullptr;
        if (pull) pull->SetMaxForce(heavyPulled ? 1e6f : 1e5f), pull->SetFrequency(5);
        if (then == Then::FreezeLight) {
          Steps(2);
          light->SetType(BodyType::Static);
        }
        if (then == Then::UnfreezeLight) {
          Steps(2);
          light->SetType(BodyType::Dynamic);
        }
        const Vec2 start = pulled->Position();
        Vec2 last[2] = {light->Position(), heavy->Position()};
        for (int step = 0; step < 240; ++step) {
          if (pull)
            pull->SetTarget(start + Vec2(20 * std::sin(step * 0.05f), 10 - 10 * std::cos(step * 0.07f)));
          const bool put = then == Then::PutLight && step % 60 == 10;
          if (put) light->SetPosition(light->Position() + Vec2(15, 10));
          Steps(1);
          for (int i : {0, 1}) {
            const Vec2 now = (i ? heavy : light)->Position();
            ASSERT_TRUE(IsFinite(now)) << what;
            if (!put) {
              ASSERT_LT(Distance(now, last[i]), 3) << what << " at step " << step;
            }
            last[i] = now;
          }
          if (then != Then::PutLight) {
            ASSERT_NEAR(Distance(light->Position(), heavy->Position()), apart, 0.6f)
                << what << " at step " << step;
          }
        }
        EXPECT_LT(Distance(weld->WorldAnchor(), weld->WorldConnectedAnchor()), 0.05f) << what;
        EXPECT_TRUE(TakeLog().warnings.empty()) << what;
        for (Ref<GameObject> root : RootObjects()) Destroy(root);
        Steps(1);
      }
    }
  }
}

TEST_F(PhysicsSoundness, AWeldFarOutsideItsBodyFeelsTheTorqueOfItsOwnPoint) {
  // A crate held to the world by a point far to its right bears its weight on that lever.
  for (const float outside : {5.f, 100.f}) {
    const Ref<Rigidbody> crate = Crate({0, 0});
    crate->SetMass(2);
    const Ref<FixedJoint> weld = Join<FixedJoint>(crate);
    weld->SetAnchor({outside, 0});
    Steps(30);
    const float weight = 2 * Length(physics::Gravity());
    EXPECT_NEAR(Length(weld->ReactionForce()), weight, 0.01f * weight) << outside;
    EXPECT_NEAR(std::abs(weld->ReactionTorque()), weight * outside, 0.01f * weight * outside) << outside;
    EXPECT_LT(Length(crate->Position()), 0.01f) << outside;
    for (Ref<GameObject> root : RootObjects()) Destroy(root);
    Steps(1);
  }
}

TEST_F(PhysicsSoundness, DegenerateAndTangledPolygonsAreHarmless) {
  Floor();
  std::vector<PolygonCollider::Path> paths = {
      {}, {{0, 0}}, {{0, 0}, {1, 1}, {2, 2}}, {{1, 1}, {1, 1}, {1, 1}}, {{0, 0}, {1, 1}, {1, 0}, {0, 1}}};
  RandomStream random(2);
  for (const float extent : {1e-3f, 0.01f, 0.1f, 1.f}) {
    for (int i = 0; i < 25; ++i) {
      PolygonCollider::Path& path = paths.emplace_back(3 + i);
      for (Vec2& corner : path) corner = random.InsideUnitCircle() * extent + Vec2(i % 2 * 30, 0);
    }
  }
  for (const PolygonCollider::Path& path : paths) {
    const Ref<GameObject> object = CreateObject("Shard");
    object->SetPosition({random.Range(-400, 400), 1.5f});
    object->AddComponent<PolygonCollider>()->SetPath(path);
    object->AddComponent<Rigidbody>()->SetContinuous(true);
  }
  RunFor(2);
  for (Ref<Rigidbody> body : FindComponents<Rigidbody>()) EXPECT_TRUE(IsFinite(body->Position()));
}

/// Chains of boxes thrown onto one another, with joints that break.
class Heap : public PhysicsTest {
 public:
  Heap() {
    Floor();
    Box({0, 1}, {3, 2})->SetIsTrigger(true);
    RandomStream random(3);
    for (int i = 0; i < 60; ++i) {
      const int row = i / 6, column = i % 6;
      const Ref<Rigidbody> body = Crate({column * 0.5f, 1 + row * 0.7f}, {0.4f, 0.2f});
      body->SetVelocity(random.InsideUnitCircle() * 9.f);
      body->SetContinuous(i % 2 == 0);
      body->SetCanSleep(false);
      Probe(body);
      if (i % 6 != 0) Join<HingeJoint>(body, bodies.back())->breakForce = 400;
      bodies.push_back(body);
    }
  }

  std::vector<float> StateAfter(float seconds) {
    RunFor(seconds);
    std::vector<float> state;
    for (Ref<Rigidbody> body : bodies) {
      state.insert(state.end(),
                   {body->Position().x, body->Position().y, body->Rotation(), body->Velocity().x});
    }
    return state;
  }

  void TestBody() override {}

 private:
  std::vector<Ref<Rigidbody>> bodies;
};

TEST(PhysicsDeterminism, TwoRunsEndTheSameToTheBit) {
  const std::vector<float> first = Heap().StateAfter(4);
  EXPECT_EQ(Heap().StateAfter(4), first);
}

TEST_F(Heap, ASettledStepAllocatesNothing) {
  RunFor(10);
  EXPECT_EQ(AllocationsIn([&] { Frames(30); }), 0u);
}

}  // namespace
}  // namespace engine
