/*
 * Describes beam and energy weapons for the crowd benchmarks and registers a benchmark for each.
 * Simple ones come from helpers, where the number given to EveryFew is an interval in frames; the
 * others supply a callback that works the gun for one frame. These callbacks keep no state of
 * their own, so each sweep is computed from the frame number, which starts at 0.
 */
#include <cmath>

#include "frontend/settings/preferences.h"
#include "weapon_crowd.h"
#include "weapons/beams/ray_cannon.h"
#include "weapons/energy/raygun.h"

namespace game::bench {
namespace {

const Weapon kBlasterPistol = EveryFew("Blaster pistol", {0, 1.4f}, 8);
const Weapon kBlasterRifle = Held("Blaster rifle", {0, 1.4f});
const Weapon kIonGun = EveryFew("Ion gun", {0, 1.4f}, 8);
const Weapon kStunGun = EveryFew("Stun gun", {0, 1.4f}, 10);
const Weapon kDisintegrator = EveryFew("Disintegrator", {0, 1.4f}, 20);
const Weapon kNeedleGun{
    "Needle gun", {0, 1.4f}, 0, [](playtest::Playtest& game, PhysicalBehaviour& gun, int frame) {
      if (frame % 6 == 0) game.Activate(gun.object);
    }};
const Weapon kPhysicsGun{
    "Physics gun", {0, 1}, 0, [](playtest::Playtest&, PhysicalBehaviour& gun, int frame) {
      ActivateContinuouslyByUser(gun);
      // Swings 20 either side of 0, a full swing taking 2π / 0.05, about 126 frames.
      gun.object->SetRotation(20 * std::sin(frame * 0.05f));
    }};
const Weapon kWormStaff{
    "Worm staff", {10, 1.2f}, 0, [](playtest::Playtest&, PhysicalBehaviour& gun, int frame) {
      // Moves 0.05 a frame and jumps back after 36 / 0.05 = 720 frames, so x runs from 4 to just
      // under 40 and the starting 10 is replaced at once.
      gun.object->SetPosition({4 + std::fmod(frame * 0.05f, 36.f), 1.2f});
    }};
const Weapon kLaser{"Laser", {0, 1.2f}, 0, [](playtest::Playtest& game, PhysicalBehaviour& gun, int frame) {
                      if (frame == 0) game.Activate(gun.object);
                      gun.SetCharge(800);
                      gun.object->SetRotation(10 * std::sin(frame * 0.03f));
                    }};
const Weapon kRaygun{"Raygun", {0, 1.2f}, 0, [](playtest::Playtest& game, PhysicalBehaviour& gun, int frame) {
                       // A raygun that is already activated is left alone; one that has gone off
                       // is started again at the next frame.
                       if (!gun.object->GetComponent<RaygunBehaviour>()->activated) game.Activate(gun.object);
                       gun.object->SetRotation(8 * std::sin(frame * 0.02f));
                     }};

// A shot a second, as fast as one clicks steadily.
const Weapon kBeamCannon = EveryFew("Beam cannon", {0, 1.2f}, 60);
const Weapon kOverchargedBeamCannon{
    "Beam cannon", {0, 1.2f}, 0, [](playtest::Playtest& game, PhysicalBehaviour& gun, int frame) {
      // Set before the activation, so that the charge is in place when the shot is asked for.
      gun.SetCharge(60);
      if (frame % 60 == 0) game.Activate(gun.object);
    }};
/// It cools for a second between shots.
const Weapon kBeamRifle = EveryFew("Beam rifle", {0, 1.2f}, 1);
const Weapon kRayCannon{
    "Ray cannon", {0, 1.2f}, 0, [](playtest::Playtest& game, PhysicalBehaviour& gun, int frame) {
      game.Activate(gun.object);
      gun.object->SetRotation(6 * std::sin(frame * 0.03f));
    }};
/// Its ray goes through the map and on to its full length, heating the air all the way.
const Weapon kRayCannonIntoTheVoid{
    "Ray cannon", {0, 1.2f}, 30, [](playtest::Playtest& game, PhysicalBehaviour& gun, int frame) {
      if (frame == 0) {
        UserPreferenceManager::Current().AmbientTemperatureTransfer = true;
        gun.object->GetComponent<RayCannonBehaviour>()->LayerMask = Layer::Objects;
      }
      game.Activate(gun.object);
      // The last frame of firing: if kFiring were 5, frame 299. Without this the preference would
      // stay on for whatever runs next in the process.
      if (frame == static_cast<int>(kFiring * 60) - 1)
        UserPreferenceManager::Current().AmbientTemperatureTransfer = false;
    }};
const Weapon kPulseDrum{
    "Pulse drum", {3, 1.2f}, 0, [](playtest::Playtest& game, PhysicalBehaviour& gun, int frame) {
      gun.SetCharge(5);
      // Moved before it is activated, so the drum goes off at x = 3, 3.6, 4.2 and so on, 60 times
      // in a sweep of 360 frames.
      gun.object->SetPosition({3 + std::fmod(frame * 0.1f, 36.f), 1.2f});
      if (frame % 6 == 0) game.Activate(gun.object);
    }};
const Weapon kAndroidLaser{
    "Android laser", {0, 1.2f}, 0, [](playtest::Playtest&, PhysicalBehaviour& gun, int frame) {
      gun.SetCharge(20);
      gun.object->SetRotation(6 * std::sin(frame * 0.03f));
    }};

CROWD_BENCH(BlasterPistol);
CROWD_BENCH(BlasterRifle);
CROWD_BENCH(IonGun);
CROWD_BENCH(StunGun);
CROWD_BENCH(Disintegrator);
CROWD_BENCH(NeedleGun);
CROWD_BENCH(PhysicsGun);
CROWD_BENCH(WormStaff);
CROWD_BENCH(Laser);
CROWD_BENCH(Raygun);
CROWD_BENCH(BeamCannon);
CROWD_BENCH(OverchargedBeamCannon);
CROWD_BENCH(BeamRifle);
CROWD_BENCH(RayCannon);
CROWD_BENCH(RayCannonIntoTheVoid);
CROWD_BENCH(PulseDrum);
CROWD_BENCH(AndroidLaser);

}  // namespace
}  // namespace game::bench
