#include <cmath>

#include "weapon_crowd.h"
#include "weapons/energy/raygun.h"

namespace game::bench {
namespace {

const Weapon kNeedleGun{
    "Needle gun", {0, 1.4f}, 0, [](playtest::Playtest& game, PhysicalBehaviour& gun, int frame) {
      if (frame % 6 == 0) game.Activate(gun.object);
    }};
const Weapon kPhysicsGun{
    "Physics gun", {0, 1}, 0, [](playtest::Playtest&, PhysicalBehaviour& gun, int frame) {
      ActivateContinuouslyByUser(gun);
      gun.object->SetRotation(20 * std::sin(frame * 0.05f));
    }};
const Weapon kWormStaff{
    "Worm staff", {10, 1.2f}, 0, [](playtest::Playtest&, PhysicalBehaviour& gun, int frame) {
      gun.object->SetPosition({4 + std::fmod(frame * 0.05f, 36.f), 1.2f});
    }};
const Weapon kLaser{"Laser", {0, 1.2f}, 0, [](playtest::Playtest& game, PhysicalBehaviour& gun, int frame) {
                      if (frame == 0) game.Activate(gun.object);
                      gun.SetCharge(800);
                      gun.object->SetRotation(10 * std::sin(frame * 0.03f));
                    }};
const Weapon kRaygun{"Raygun", {0, 1.2f}, 0, [](playtest::Playtest& game, PhysicalBehaviour& gun, int frame) {
                       if (!gun.object->GetComponent<RaygunBehaviour>()->activated) game.Activate(gun.object);
                       gun.object->SetRotation(8 * std::sin(frame * 0.02f));
                     }};

CROWD_BENCH(NeedleGun);
CROWD_BENCH(PhysicsGun);
CROWD_BENCH(WormStaff);
CROWD_BENCH(Laser);
CROWD_BENCH(Raygun);

}  // namespace
}  // namespace game::bench
