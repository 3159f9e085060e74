/*
 * Lists launchers, sprayers and turrets for the crowd benchmarks and registers a benchmark for
 * each. The helper chosen says how the weapon is worked: EveryFew takes an interval in frames,
 * while Held and Automatic take none.
 */
#include "weapon_crowd.h"

namespace game::bench {
namespace {

// An interval of 20 frames makes about three shots in 60. Only this weapon passes a fourth
// argument; the others leave it at its default.
const Weapon kGrenadeLauncher = EveryFew("Grenade launcher", {0, 2}, 20, 15);
const Weapon kCrossbow = EveryFew("Crossbow", {0, 1.2f}, 10);
const Weapon kBoltThrower = Held("Automatic bolt thrower", {0, 1.2f});
const Weapon kRocketLauncher = EveryFew("Rocket launcher", {0, 1.2f}, 20);
const Weapon kShellGun = EveryFew("Shell gun", {0, 1.2f}, 8);
const Weapon kGuidedMissileLauncher = EveryFew("Guided missile launcher", {0, 1.2f}, 30);
const Weapon kShardThrower = EveryFew("Shard thrower", {2, 1.2f}, 15);
const Weapon kTankCannon = EveryFew("Tank cannon", {-1, 1.2f}, 30);
const Weapon kFlamethrower = Held("Flamethrower", {2.5f, 1.2f});
const Weapon kFireExtinguisher = Held("Fire extinguisher", {2.5f, 1});
const Weapon kFreezeGun = EveryFew("Freeze gun", {3, 1.2f}, 10);
const Weapon kHealthGun = EveryFew("Health gun", {3, 1.2f}, 10);
const Weapon kSentryTurret = Automatic("Sentry turret", {0, 0.6f});
const Weapon kCeilingTurret = Automatic("Ceiling turret", {8, 8});
const Weapon kLaserTurret = Automatic("Laser turret", {0, 0.3f});

// The macro takes the constant's name without its k, so the two must match, and a weapon with no
// line here is not measured.
CROWD_BENCH(GrenadeLauncher);
CROWD_BENCH(Crossbow);
CROWD_BENCH(BoltThrower);
CROWD_BENCH(RocketLauncher);
CROWD_BENCH(ShellGun);
CROWD_BENCH(GuidedMissileLauncher);
CROWD_BENCH(ShardThrower);
CROWD_BENCH(TankCannon);
CROWD_BENCH(Flamethrower);
CROWD_BENCH(FireExtinguisher);
CROWD_BENCH(FreezeGun);
CROWD_BENCH(HealthGun);
CROWD_BENCH(SentryTurret);
CROWD_BENCH(CeilingTurret);
CROWD_BENCH(LaserTurret);

}  // namespace
}  // namespace game::bench
