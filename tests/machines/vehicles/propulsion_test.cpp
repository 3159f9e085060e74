/*
 * Runs jet engines, thrusters, fans and propellers, and compares their state, the distance they
 * travel and what their exhaust does to nearby objects. A jet goes from Idle through Starting to
 * Active, and through Shutdown back to Idle; tests either wait out the start or shorten it before
 * the first use. A machine is frozen in place where its exhaust is measured and left free where
 * its thrust is. The last fixture moves the jet to a sea map, fixed to a trailer that it pushes
 * into the water.
 */
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/effector.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "machines/damage/damagable_machinery.h"
#include "machines/propulsion/fan.h"
#include "machines/propulsion/ion_thruster.h"
#include "machines/propulsion/jet_engine.h"
#include "machines/propulsion/thrusterbed.h"
#include "machines/signals/activation_propagation.h"
#include "state/object_state_converter.h"
#include "support/engine_test.h"
#include "world/environment/devices/temperature_guides.h"

namespace game {
namespace {

using Jet = JetEngineBehaviour::State;

class PropulsionTest : public EngineTest {
 protected:
  // Starts in the plain sandbox unless a derived fixture passes other options, as the sea fixture
  // does with its map.
  explicit PropulsionTest(playtest::Options options = {.start = playtest::Start::Sandbox})
      : EngineTest(std::move(options)) {}

  template <class Machine>
  Ref<Machine> Spawn(std::string_view item, Vec2 position, bool flipped = false) {
    const Ref<GameObject> root = SpawnItem(item, position, flipped);
    Frames();
    return root->GetComponent<Machine>();
  }
  static Ref<PhysicalBehaviour> BodyOf(const Component& machine) {
    return PhysicalBehaviour::Of(machine.object);
  }
  // Turns the object into saved states and builds a new one from them at the given offset. The
  // original stays in the world, so choose an offset that keeps the two apart.
  static Ref<GameObject> Copy(Ref<GameObject> original, Vec2 offset) {
    const std::vector<Ref<GameObject>> saved{original};
    return ObjectStateConverter::Convert(ObjectStateConverter::Convert(saved, {}), offset).at(0);
  }
};

TEST_F(PropulsionTest, AJetEngineSpoolsUpForElevenSecondsThenPushesBlowsAndHeatsWhatIsBehindIt) {
  const auto jet = Spawn<JetEngineBehaviour>("Jet engine", {0, 0.5f});
  const auto guide = jet->object->GetComponent<GuideTemperatureBehaviour>();
  // Holds the jet where it is against its own thrust, so that its distance from the crates does
  // not change.
  jet->PhysicalBehaviour->rigidbody->SetFreezeX(true);
  const Ref<PhysicalBehaviour> crate = SpawnItem("Crate", {-4.5f, 0.8f})->GetComponent<PhysicalBehaviour>();
  const Ref<PhysicalBehaviour> beside = SpawnItem("Crate", {-4.5f, 2.5f})->GetComponent<PhysicalBehaviour>();
  // The second crate is equally far behind but 1.7 higher, and kinematic so that it stays there.
  // Its temperature staying near ambient shows that the exhaust heats along its path and not all
  // round.
  beside->rigidbody->SetType(BodyType::Kinematic);
  EXPECT_FALSE(guide->enabled);

  Activate(jet->object);
  EXPECT_EQ(jet->CurrentState, Jet::Starting);
  EXPECT_TRUE(guide->enabled);
  // The two waits of 10.8 and 0.4 seconds enclose the start-up of eleven seconds: still starting
  // after the first, active after the second.
  RunFor(10.8f);
  EXPECT_EQ(jet->CurrentState, Jet::Starting);
  RunFor(0.4f);
  EXPECT_EQ(jet->CurrentState, Jet::Active);
  EXPECT_FLOAT_EQ(jet->ExhaustEffector->forceMagnitude, jet->ExhaustForceMultiplier);
  // Read at most a few tenths of a second after the jet became active, so the heating has to be
  // quick.
  const float heated = crate->Temperature;
  EXPECT_GT(heated, 200);
  RunFor(1);
  EXPECT_LT(crate->object->Position().x, -5.5f);  // blown away
  EXPECT_NEAR(beside->Temperature, PhysicalBehaviour::kDefaultAmbientTemperature, 5);
  // However long the exhaust plays on the crate, it is not heated beyond the exhaust's own
  // temperature.
  EXPECT_LE(crate->Temperature, jet->ExhaustTemperature);

  // Off, it fades at once and is ready again four seconds later.
  Activate(jet->object);
  EXPECT_EQ(jet->CurrentState, Jet::Shutdown);
  EXPECT_FALSE(guide->enabled);
  RunFor(1.1f);
  EXPECT_FALSE(jet->PlasmaJet->enabled);
  EXPECT_EQ(jet->ExhaustEffector->forceMagnitude, 0);
  // Together with the 1.1 seconds above, this makes 5.1 since the shut-off: about one for the fade
  // and four for the rest.
  RunFor(4);
  EXPECT_EQ(jet->CurrentState, Jet::Idle);
}

TEST_F(PropulsionTest, AJetEnginePushesAlongItsAxisAndAMirroredOneTheOtherWayAtFullStrength) {
  for (const bool flipped : {false, true}) {
    const auto jet = Spawn<JetEngineBehaviour>("Jet engine", {flipped ? 30.0f : -30.0f, 0.5f}, flipped);
    // Set before the use that starts it. The one second below then holds 0.2 of spooling and about
    // 0.8 of thrust.
    jet->StartupDurationSeconds = 0.2f;
    const float start = jet->object->Position().x;
    Activate(jet->object);
    RunFor(1);
    EXPECT_EQ(jet->CurrentState, Jet::Active);
    const float moved = jet->object->Position().x - start;
    // The mirrored jet should move left, so its distance is negated: -2 becomes 2, which passes.
    EXPECT_GT(flipped ? -moved : moved, 1) << flipped;
    // The strength keeps its positive sign when mirrored; the change of direction must not come
    // from a negative force.
    EXPECT_FLOAT_EQ(jet->ExhaustEffector->forceMagnitude, jet->ExhaustForceMultiplier) << flipped;
    Destroy(jet->object);
  }
}

TEST_F(PropulsionTest, AUseWhileAJetSpoolsOnlyFlipsTheFlagAndABrokenOneIgnoresIt) {
  const auto jet = Spawn<JetEngineBehaviour>("Jet engine", {0, 0.5f});
  jet->StartupDurationSeconds = 0.5f;
  Activate(jet->object);
  Activate(jet->object);
  // The flag goes true with the first use and false with the second, while the start-up carries
  // on. The third use, once the jet is active, only sets the flag true again, and it takes a
  // fourth to shut the jet down.
  EXPECT_FALSE(jet->Activated);
  RunFor(0.7f);
  EXPECT_EQ(jet->CurrentState, Jet::Active);  // runs on, out of step with its flag
  Activate(jet->object);
  EXPECT_TRUE(jet->Activated);
  EXPECT_EQ(jet->CurrentState, Jet::Active);
  Activate(jet->object);
  EXPECT_EQ(jet->CurrentState, Jet::Shutdown);

  // Breaking it stops it for good: its damage is bound to the shut-off.
  RunFor(5.5f);
  // The wait above lets the shutdown run out, so this use finds an idle jet and starts it.
  Activate(jet->object);
  EXPECT_EQ(jet->CurrentState, Jet::Starting);
  jet->DamagableMachinery->ForceBreak();
  // Breaking leads straight to Idle without passing through Shutdown, and clears the flag as well.
  // The use that follows changes neither.
  EXPECT_EQ(jet->CurrentState, Jet::Idle);
  EXPECT_FALSE(jet->Activated);
  Activate(jet->object);
  EXPECT_FALSE(jet->Activated);
  EXPECT_EQ(jet->CurrentState, Jet::Idle);
}

TEST_F(PropulsionTest, ACopiedJetEngineResumesWhatItWasDoing) {
  const auto jet = Spawn<JetEngineBehaviour>("Jet engine", {0, 0.5f});
  // Stops the original from driving about once it becomes active, while its copies are being
  // watched.
  jet->PhysicalBehaviour->rigidbody->SetFreezeX(true);
  Activate(jet->object);
  RunFor(5);
  // Spooling, it starts again from nothing.
  auto copy = Copy(jet->object, {0, 3})->GetComponent<JetEngineBehaviour>();
  copy->PhysicalBehaviour->rigidbody->SetFreezeX(true);
  Frames();
  EXPECT_EQ(copy->CurrentState, Jet::Starting);
  // The original was five seconds into its start when copied. Had the copy carried on from there
  // it would be active after six more, so still starting at 10.5 shows that it began again.
  RunFor(10.5f);
  EXPECT_EQ(copy->CurrentState, Jet::Starting);
  RunFor(1);
  EXPECT_EQ(copy->CurrentState, Jet::Active);
  EXPECT_TRUE(copy->object->GetComponent<GuideTemperatureBehaviour>()->enabled);

  // Shutting down, it shuts down again.
  Activate(copy->object);
  // Copied in the middle of its shutdown, the new jet has to go through a shutdown of its own and
  // reach Idle without being used.
  const auto second = Copy(copy->object, {0, 6})->GetComponent<JetEngineBehaviour>();
  Frames();
  EXPECT_EQ(second->CurrentState, Jet::Shutdown);
  RunFor(5.5f);
  EXPECT_EQ(second->CurrentState, Jet::Idle);
}

TEST_F(PropulsionTest, AThrusterBedReachesFullThrustInASecondAndBurnsWoodInItsExhaust) {
  for (const std::string_view item : {"Rocket thruster", "Thruster bed"}) {
    SCOPED_TRACE(item);
    // Taking the list of started sounds empties it, so the one read after spawning holds nothing
    // from the previous item.
    audio::TakeStarted();
    const auto bed = Spawn<ThrusterbedBehaviour>(item, {0, 5});
    // Its exhaust rays fan out across the thrust, not along it.
    EXPECT_NEAR(Dot(bed->BurnRayPerpendicular, bed->RelativeDirection), 0, 1e-6f);
    // Off from the start, it sounds as if it had just gone out.
    const auto started = audio::TakeStarted();
    EXPECT_TRUE(std::ranges::any_of(started, [&](auto& one) { return one.clip == bed->ExtinguishSound; }));
    const Ref<PhysicalBehaviour> body = BodyOf(*bed);
    // Frozen along both axes, the bed stays right above the plank in spite of its thrust.
    body->rigidbody->SetFreezeY(true);
    body->rigidbody->SetFreezeX(true);
    // Kinematic, so that the exhaust can heat and burn the plank without blowing it away.
    const auto freshPlank = [&] {
      const Ref<PhysicalBehaviour> made = SpawnItem("Plank", {0, 2.5f})->GetComponent<PhysicalBehaviour>();
      made->rigidbody->SetType(BodyType::Kinematic);
      return made;
    };
    Ref<PhysicalBehaviour> plank = freshPlank();
    Activate(bed->object);
    RunFor(0.5f);
    // Half of the thrust after half a second: the rise is steady over its one second.
    EXPECT_NEAR(bed->Progress(), 0.5f, 0.05f);
    // Wood catches by chance, and may char right through first: then a fresh plank takes its place.
    for (int tries = 0; tries < 5 && !RunUntil([&] { return plank->OnFire(); }, 1); ++tries) {
      // Reached only when a whole second has passed without fire. If the fifth try fails too, the
      // loop ends with an unburnt plank and the expectation below reports it.
      Destroy(plank->object);
      plank = freshPlank();
    }
    EXPECT_TRUE(plank->OnFire());
    RunFor(0.6f);
    // More than a second has passed by now, and the progress must have stopped at exactly 1.
    EXPECT_FLOAT_EQ(bed->Progress(), 1);
    RunFor(3);
    EXPECT_GT(plank->Temperature, 300);
    EXPECT_GT(plank->BurnProgress, 0.5f);
    EXPECT_GT(body->Temperature, 30);

    // Charge makes it push harder: four times at a charge of 2, no harder at 0.3.
    bed->RelativeDirection = {0, 1};
    // Measures the upward speed gained in a single step of 0.02 seconds. The height is released
    // and the speed cleared first, and the starting speed is read after a frame, so what that
    // frame adds is subtracted. The charge is set a second time because that frame may have
    // changed it.
    const auto thrustAt = [&](float charge) {
      body->SetCharge(charge);
      body->rigidbody->SetFreezeY(false);
      body->rigidbody->SetVelocity({});
      Frames();
      const Vec2 before = body->rigidbody->Velocity();
      body->SetCharge(charge);
      FramesLasting(0.02f, 1);
      return (body->rigidbody->Velocity() - before).y;
    };
    const float plain = thrustAt(0), weak = thrustAt(0.3f), strong = thrustAt(2);
    EXPECT_NEAR(weak, plain, plain * 0.05f);
    // Asks for more than three times the plain gain, which leaves a margin below the fourfold
    // push.
    EXPECT_GT(strong, plain * 3);
    // The bed and the plank go before the next item is spawned, so that nothing still burning or
    // pushing affects its turn.
    Destroy(bed->object);
    Destroy(plank->object);
    Frames();
  }
}

TEST_F(PropulsionTest, AnIonThrusterPushesAwayFromItsExhaustAndAMirroredOneTheOtherWay) {
  for (const bool flipped : {false, true}) {
    const auto ion = Spawn<IonThrusterBehaviour>("Ion thruster", {flipped ? 20.0f : -20.0f, 0.3f}, flipped);
    const float start = ion->object->Position().x;
    Activate(ion->object);
    // Unlike the jet it has no start-up to wait for: its effect and sound are expected directly
    // after the use.
    EXPECT_TRUE(ion->FX->IsPlaying() && ion->ThrusterAudioSource->IsPlaying());
    RunFor(1);
    const float moved = ion->object->Position().x - start;
    // The two thrusters should move in opposite directions, and negating the mirrored one's
    // distance lets one bound serve both.
    EXPECT_GT(flipped ? -moved : moved, 1) << flipped;
    Activate(ion->object);
    Frames();
    EXPECT_FALSE(ion->FX->IsPlaying());
    Destroy(ion->object);
  }
}

TEST_F(PropulsionTest, AFanBlowsACrateAwayHoversOverTheGroundAndSpinsDownQuietlyWhenSlow) {
  const auto fan = Spawn<FanBehaviour>("Fan", {0, 0.8f});
  // Light enough to be blown along and placed to the right, on the side the unturned fan blows
  // towards.
  const Ref<PhysicalBehaviour> crate = SpawnItem("Crate", {2.2f, 0.5f})->GetComponent<PhysicalBehaviour>();
  Activate(fan->object);
  RunFor(2);
  EXPECT_GT(fan->SpinSpeed(), 30);
  EXPECT_GT(crate->object->Position().x, 3);

  // Turned to blow at the floor, it holds itself about its range above it.
  fan->object->SetRotation(-90);
  // Lifted to 3 and left for four seconds, it has to find a height where its own blast carries it,
  // within 1 of Range.
  fan->object->SetPosition({0, 3});
  RunFor(4);
  EXPECT_NEAR(fan->object->Position().y, fan->Range, 1);

  // Switched off at once after it is switched on, its blades are too slow to be heard stopping.
  Activate(fan->object);
  // The fan was still running, so the use before this switches it off, and three seconds let the
  // blades stop. The next two uses follow each other with no time between them, so the blades have
  // not gained speed.
  RunFor(3);
  Activate(fan->object);
  // Discards the sounds so far, including any from the earlier stop at full speed, so that just
  // the last use is examined.
  audio::TakeStarted();
  Activate(fan->object);
  const auto started = audio::TakeStarted();
  EXPECT_TRUE(std::ranges::none_of(started, [&](auto& one) { return one.clip == fan->ShutoffSound; }));
}

TEST_F(PropulsionTest, APropellerOnlyPushesItself) {
  const auto propeller = Spawn<FanBehaviour>("Propeller", {0, 0.4f});
  const Ref<PhysicalBehaviour> crate = SpawnItem("Crate", {0, 2.5f})->GetComponent<PhysicalBehaviour>();
  // Kinematic and straight above, in the direction the propeller moves. Blown or heated air would
  // show in its temperature, which a change of place could not hide.
  crate->rigidbody->SetType(BodyType::Kinematic);
  // The propeller shares its behaviour class with the fan, so this confirms that the other mode is
  // the one under test.
  ASSERT_FALSE(propeller->IsFan());
  Activate(propeller->object);
  // Long enough to rise by 0.2, and short so that it does not climb far towards the crate.
  RunFor(0.3f);
  EXPECT_GT(propeller->object->Position().y, 0.6f);
  EXPECT_NEAR(crate->Temperature, PhysicalBehaviour::kDefaultAmbientTemperature, 1);
  EXPECT_EQ(crate->rigidbody->Velocity(), Vec2{});
}

TEST_F(PropulsionTest, EveryFlyingMachineStillWorksResizedAndMirrored) {
  // Each moves itself once it is switched on.
  struct Case {
    std::string_view item;
    // How long it runs after the use. The jet needs 12.5 because eleven seconds pass before it
    // pushes at all.
    float seconds;
  };
  for (const Case& test : {Case{"Jet engine", 12.5f},
                           {"Rocket thruster", 1.5f},
                           {"Ion thruster", 1.5f},
                           {"Propeller", 1.5f},
                           {"Hovercar", 1.5f},
                           {"Hover thruster", 1.5f},
                           {"Simple plane", 3}}) {
    const Ref<GameObject> root = SpawnItem(test.item, {0, 3}, true);
    // Multiplying the present scale keeps its sign, so a mirrored item at -1 becomes -1.5 and
    // stays mirrored.
    root->SetLocalScale(root->LocalScale() * 1.5f);
    // The masses are worked out again for the new size, over the whole hierarchy, since some
    // machines may consist of several bodies.
    for (Ref<PhysicalBehaviour> body : root->GetComponentsInChildren<PhysicalBehaviour>())
      body->RecalculateMassBasedOnSize();
    // Lets the item drop from its spawn height and settle first, so that the fall is not counted
    // as its own movement.
    RunFor(1.5f);
    const Vec2 start = root->Position();
    Activate(root);
    RunFor(test.seconds);
    EXPECT_GT(Length(root->Position() - start), 0.3f) << test.item;
    // Checked within the loop, so that an error is reported under the item that caused it.
    EXPECT_THAT(TakeLog().errors, testing::IsEmpty()) << test.item;
    Destroy(root);
    Frames();
  }
}

/// On the sea map: land up to x = -2 with its top at y = 3, then a slope down into the water.
class PropulsionAtSeaTest : public PropulsionTest {
 protected:
  PropulsionAtSeaTest() : PropulsionTest({.start = playtest::Start::Sandbox, .map = "Sea"}) {}

  /// The catalog's trailer, with a jet engine fixed on its deck. Its wheels are braked, so it slides.
  Ref<JetEngineBehaviour> JetOnATrailer(Vec2 at) {
    trailer = SpawnItem("Trailer", at);
    RunFor(1);
    // Placed relative to where the trailer has come to rest after its second of settling, 0.62
    // above its position, which puts the jet on the deck.
    const auto jet = Spawn<JetEngineBehaviour>("Jet engine", trailer->Position() + Vec2{0, 0.62f});
    const auto mount = jet->object->AddComponent<FixedJoint>();
    // Joined after the jet has been placed, so that the joint holds it in that position on the
    // deck.
    mount->SetConnectedBody(trailer->GetComponent<Rigidbody>());
    Frames();
    return jet;
  }

  // Set by JetOnATrailer and empty before that. It is kept here so that a test can follow the
  // trailer as well as the jet it gets back.
  Ref<GameObject> trailer;
};

TEST_F(PropulsionAtSeaTest, AJetEnginePushesItsTrailerIntoTheSeaAndBreaksAndStopsThere) {
  // The land ends at x = -2, so the trailer has about 22 units to slide before the slope.
  const auto jet = JetOnATrailer({-24, 3.8f});
  const float start = trailer->Position().x;
  RunFor(1);
  Activate(jet->object);
  RunFor(3);
  RunFor(7);
  // Ten seconds after the use it is still spooling, and 1.2 more take it past the eleven that it
  // needs.
  EXPECT_EQ(jet->CurrentState, Jet::Starting);
  RunFor(1.2f);
  EXPECT_EQ(jet->CurrentState, Jet::Active);
  // Up to fifteen seconds for the slide and the water to do their work. The next line checks that
  // the jet is under water when it breaks.
  EXPECT_TRUE(RunUntil([&] { return jet->DamagableMachinery->Destroyed; }, 15));
  EXPECT_TRUE(jet->PhysicalBehaviour->IsUnderWater);
  // A start near -24 plus 20 is close to the edge of the land, which a jet too weak to move the
  // braked trailer would not reach.
  EXPECT_GT(trailer->Position().x, start + 20) << "pushed off the land";
  EXPECT_EQ(jet->CurrentState, Jet::Idle);
  EXPECT_FALSE(jet->Activated || jet->Source->IsPlaying());
  EXPECT_EQ(jet->ExhaustEffector->forceMagnitude, 0);
  // A broken jet must ignore further uses, here after damage met in play and not a forced break.
  Activate(jet->object);
  EXPECT_EQ(jet->CurrentState, Jet::Idle);
}

}  // namespace
}  // namespace game
