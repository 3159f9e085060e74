/*
 * Checks the linkage solver, which ties the turning of one body to the travel of another through a
 * shared coordinate. A mechanism holds the links and the settings of that coordinate, such as
 * clutch, drive, drag and limits, and CreateLinkages couples the bodies named in the links. Most
 * tests take a ready rig of a wheel and a slide, set its first mechanism, let physics run and
 * compare rotation with position. The last ones give the solver links that it must refuse or warn
 * about, and call the arithmetic of a mechanism directly, without physics.
 */
#include "machines/linkage/linkage.h"
#include "engine/physics/rigidbody.h"
#include "support/engine_test.h"

namespace game {
namespace {

using Harrowick::Linkage::Link;
using Harrowick::Linkage::LinkedBody_NoManualAdd;
using Harrowick::Linkage::Mechanism;
using LinkageSolver = Harrowick::Linkage::Linkage;

class LinkageTest : public EngineTest {
 protected:
  // The parts of one rig that the tests work with.
  struct Rig {
    Ref<LinkageSolver> linkage;
    Ref<Rigidbody> wheel;
    Ref<Rigidbody> slide;
    // Refers to the mechanism inside the solver, so that settings made through it reach the
    // running linkage.
    Mechanism& rack() const { return linkage->mechanisms[0]; }
  };

  // The prefab must have the solver on its root and children named Wheel and Slide, each with a
  // rigid body.
  Rig Make(Vec2 at = {}, const char* rig = "Tests/Linkage/Gear and slide") {
    const Ref<GameObject> root = Instantiate(Load<Prefab>(rig), at);
    return {root->GetComponent<LinkageSolver>(), root->Find("Wheel")->GetComponent<Rigidbody>(),
            root->Find("Slide")->GetComponent<Rigidbody>()};
  }

  /// A linkage of its own, whose mechanisms are set before it couples them.
  Ref<LinkageSolver> Couple(std::vector<Mechanism> mechanisms) {
    // The component starts without mechanisms, so they have to be in place before the coupling
    // call, which reads them.
    const Ref<LinkageSolver> linkage = CreateObject("Linkage")->AddComponent<LinkageSolver>();
    linkage->mechanisms = std::move(mechanisms);
    linkage->CreateLinkages();
    return linkage;
  }
};

TEST_F(LinkageTest, TurnAndTravelMatchByTheLeverageEitherWayRound) {
  const Rig rig = Make();
  // With a full clutch the coordinate takes on the drive's speed of 1, so after a second the slide
  // has gone about 1 and the wheel 90 degrees, its turn for each unit of travel.
  rig.rack().clutch = 1;
  rig.rack().drive = 1;
  RunFor(1);
  const float travel = rig.slide->Position().x;
  EXPECT_NEAR(travel, 1, 0.1f);
  EXPECT_NEAR(rig.wheel->Rotation(), travel * 90, 2);
  EXPECT_NEAR(rig.slide->Position().y, 1, 0.01f) << "the solver holds the frozen axis";

  // Let go, and push the slide: the wheel turns with it.
  rig.rack().clutch = 0;
  rig.rack().drive = 0;
  // The drag brings both to rest within half a second; it is removed again before the push, which
  // it would otherwise swallow.
  rig.rack().drag = 20;
  RunFor(0.5f);
  const float rest = rig.wheel->Rotation();
  rig.rack().drag = 0;
  rig.slide->SetVelocity({-2, 0});
  RunFor(0.2f);
  // At speed 2 the push is worth up to 0.4 of travel in 0.2 seconds, or 36 degrees backwards, so
  // the 5 asked for leave room for losses.
  EXPECT_LT(rig.wheel->Rotation(), rest - 5);
  EXPECT_NEAR(rig.wheel->Rotation() / 90, rig.slide->Position().x, 0.05f);
}

TEST_F(LinkageTest, RunsOnceAStepHoweverOftenItIsEnabled) {
  const Rig once = Make();
  const Rig toggled = Make({10, 0});
  for (const Rig* rig : {&once, &toggled}) {
    // Half a clutch makes extra runs visible. Each run closes half the gap to the drive, so a step
    // goes from 0 to 0.5, but running twice in that step would reach 0.75. A full clutch would
    // arrive at the drive in one run and hide the difference.
    rig->rack().clutch = 0.5f;
    rig->rack().drive = 1;
  }
  for (int i = 0; i < 3; ++i) {
    toggled.linkage->enabled = false;
    toggled.linkage->enabled = true;
  }
  RunFor(0.3f);
  EXPECT_NEAR(toggled.slide->Position().x - 10, once.slide->Position().x, 0.001f);

  toggled.linkage->enabled = false;
  // The wheel is stopped first, since it would otherwise turn on by itself and look coupled.
  toggled.wheel->SetAngularVelocity(0);
  const float wheel = toggled.wheel->Rotation();
  toggled.slide->SetVelocity({1, 0});
  RunFor(0.3f);
  EXPECT_NEAR(toggled.wheel->Rotation(), wheel, 3)
      << "a disabled linkage couples nothing, after the move it asked for";
}

TEST_F(LinkageTest, AWholeTurnIsFollowedAcrossTheHalfTurn) {
  const Rig rig = Make();
  rig.rack().clutch = 1;
  rig.rack().drive = 4;  // 360 degrees a second
  RunFor(1.5f);
  // Speed 4 for 1.5 seconds makes 6 of travel, which is 540 degrees, or one and a half turns.
  EXPECT_NEAR(rig.slide->Position().x, 6, 0.3f);
  const auto* body = rig.wheel->object->GetComponent<LinkedBody_NoManualAdd::LinkedBody>().Get();
  // The tracked angle is in radians and goes on counting past the half turn, where a plain
  // rotation would jump back.
  EXPECT_NEAR(body->trackedAngle - body->referenceAngle, 6 * 90 * kDegToRad, 0.3f);
}

// As a saved file may have it, or a wheel that has turned for a very long time.
TEST_F(LinkageTest, ATurnTrackedFarOutIsFollowedOnWithoutSearchingTurnByTurn) {
  const Rig rig = Make();
  auto& body = *rig.wheel->object->GetComponent<LinkedBody_NoManualAdd::LinkedBody>();
  // At this size neighbouring floats lie 65536 apart, so adding or taking off one turn changes
  // nothing, and a loop that did so until the angle fitted would never end.
  body.trackedAngle = body.referenceAngle = 1e12f;
  rig.rack().clutch = 1;
  rig.rack().drive = 4;
  RunFor(0.5f);
  EXPECT_TRUE(std::isfinite(body.trackedAngle));
  EXPECT_NEAR(body.trackedAngle, 1e12f, 1e6f);
}

TEST_F(LinkageTest, AGoneBodyLeavesTheOthersCoupled) {
  const Rig rig = Make();
  const Ref<Rigidbody> third = Make({0, 6}, "Tests/Linkage/Loose bodies").slide;
  rig.rack().links.push_back({third, Link::Axis::World_X, 1});
  // The new link takes part only after the bodies are coupled again.
  rig.linkage->CreateLinkages();
  // The body goes after the coupling, so the linkage is left with a link to something that no
  // longer exists.
  Destroy(third->object);
  rig.rack().clutch = 1;
  rig.rack().drive = 1;
  RunFor(0.5f);
  // Half a second at speed 1 gives 0.5 of travel and 45 degrees.
  EXPECT_NEAR(rig.slide->Position().x, 0.5f, 0.1f);
  EXPECT_NEAR(rig.wheel->Rotation(), 45, 8);
}

TEST_F(LinkageTest, AMovedRigStartsItsCoordinateWhereItWasPut) {
  const Rig rig = Make();
  // Lets the linkage run before the move, so that it already has a coordinate for the old place.
  Frames(3);
  rig.linkage->object->SetPosition({5, 2});
  RunFor(0.5f);
  EXPECT_NEAR(rig.slide->Position().x, 5, 0.05f);
  EXPECT_NEAR(rig.slide->Position().y, 3, 0.05f);
  // Taken for travel, the move of 5 along x would have turned the wheel by 450 degrees.
  EXPECT_NEAR(rig.wheel->Rotation(), 0, 2);
}

TEST_F(LinkageTest, RefusesLinksThatCannotCouple) {
  using enum Link::Axis;
  // The links of each mechanism, on a rig of their own.
  const struct {
    // The links name bodies of a rig that is made only in the loop below, so each case holds a
    // function that builds them from it. The outer list is the mechanisms, the inner one the links
    // of each.
    std::vector<std::vector<Link>> (*links)(const Rig&);
    const char* error;
  } cases[] = {
      {[](const Rig&) {
         return std::vector<std::vector<Link>>{{{nullptr, World_X, 1}}};
       },
       "LINKAGE: Rigid body left blank in channel 0"},
      {[](const Rig& rig) {
         return std::vector<std::vector<Link>>{{{rig.slide, World_X, 0}}};
       },
       "LINKAGE: Leverage of Slide set to 0 in channel 0"},
      {[](const Rig& rig) {
         // The two links use different mechanisms but the same body, which may follow either the
         // world's axes or its own, not both.
         return std::vector<std::vector<Link>>{{{rig.slide, Local_X, 1}}, {{rig.slide, World_Y, 1}}};
       },
       "LINKAGE: Cannot link both World and Local axes of Slide"},
      {[](const Rig& rig) {
         return std::vector<std::vector<Link>>{{{rig.slide, World_X, 1}}, {{rig.slide, World_X, 2}}};
       },
       "LINKAGE: Local X-axis of Slide bound to more than one channel."},
      {[](const Rig& rig) {
         // Two links to the same rotation are refused even within a single mechanism.
         return std::vector<std::vector<Link>>{{{rig.wheel, Rotation, 1}, {rig.wheel, Rotation, 2}}};
       },
       "LINKAGE: Rotation of Wheel bound to more than one channel."},
  };
  float x = 0;
  for (const auto& [links, error] : cases) {
    SCOPED_TRACE(error);
    const Rig rig = Make({x += 5, 0}, "Tests/Linkage/Loose bodies");
    std::vector<Mechanism> mechanisms;
    for (const std::vector<Link>& mechanism : links(rig)) mechanisms.push_back({.links = mechanism});
    Couple(mechanisms);
    // A refusal is reported in the log, so the faulty links must not throw or stop the test.
    ExpectLoggedError(error);
  }
}

TEST_F(LinkageTest, ALocalAxisAlongTheWorldsIsNamedButStillCouples) {
  const Rig rig = Make({}, "Tests/Linkage/Loose bodies");
  // The rig is not rotated, so the slide's own x axis is also the world's, which is what the
  // warning points out.
  Couple({{.links = {{rig.slide, Link::Axis::Local_X, 1}}}});
  EXPECT_TRUE(Contains(TakeLog().warnings,
                       "LINKAGE: Slide is linked by Local axes, but could by linked by World axes"));
  const auto* body = rig.slide->object->GetComponent<LinkedBody_NoManualAdd::LinkedBody>().Get();
  EXPECT_EQ(body->leverageX, 1);
  EXPECT_TRUE(body->lockY) << "its freeze passes to the solver";
  // The freeze must leave the body once the solver has taken it over as a lock.
  EXPECT_FALSE(rig.slide->FreezeY());
}

TEST_F(LinkageTest, LimitsDragAndDriveShapeTheAveragedCoordinate) {
  // Runs one averaging step on a copy of the mechanism. The inputs are doubled and two
  // contributors are entered, so the average is the given value again: -1 goes in as a sum of -2
  // and is halved.
  const auto step = [](Mechanism mechanism, float displacement, float speed) {
    mechanism.contributors = 2;
    mechanism.displacement = displacement * 2;
    mechanism.speed = speed * 2;
    mechanism.AverageSpeedDisplacementApplyDragLimitsAndDrive();
    return std::pair(mechanism.displacement, mechanism.speed);
  };
  using Result = std::pair<float, float>;
  EXPECT_EQ(step({}, -5, -1), Result(-5, -1)) << "no limits when both are 0";
  // Past a limit, half of the excess is taken back, from -1 to -0.5, and the speed that leads
  // further out becomes 0.
  EXPECT_EQ(step({.minimumLimit = 0, .maximumLimit = 2}, -1, -1), Result(-0.5f, 0));
  EXPECT_EQ(step({.maximumLimit = 2}, -1, 3), Result(-0.5f, 3)) << "a speed away from the limit stays";
  // At a stiffness of 1 the whole excess goes at once, from 3 to the limit of 1.
  EXPECT_EQ(step({.minimumLimit = -1, .maximumLimit = 1, .maximumLimitStiffness = 1}, 3, 1), Result(1, 0));
  EXPECT_EQ(step({.clutch = 1}, 0, 5), Result(0, 0)) << "a full clutch sets the drive";
  // Half a clutch covers half the way from speed 0 to the drive's 2.
  EXPECT_EQ(step({.drive = 2, .clutch = 0.5f}, 0, 0), Result(0, 1));
  EXPECT_FLOAT_EQ(step({.drag = 10}, 0, 1).second, 1 - 10 * Time::kStep);

  Mechanism pushed{.nudge = 3, .tension = 1};
  pushed.ScaleForceApplyNudgeAndTension();
  EXPECT_EQ(pushed.force, 4);
  // The force is cleared by hand, so that the second call shows only what it adds itself.
  pushed.force = 0;
  pushed.ScaleForceApplyNudgeAndTension();
  EXPECT_EQ(pushed.force, 1) << "the nudge acts once, the tension every step";
}

}  // namespace
}  // namespace game
