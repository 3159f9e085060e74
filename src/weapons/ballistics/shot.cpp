/*
 * Registers which fields of a cartridge and of a shot are authored, for the reflection system to
 * read.
 */
#include "weapons/ballistics/shot.h"

#include "engine/reflect/describe.h"

namespace game {

ASSET(Cartridge) {
  type.Authored(FIELDS(Damage, Recoil, ImpactForce, StartSpeed, PenetrationRandomAngleMultiplier, Casing));
}

STRUCT(Shot) { type.Authored(FIELDS(normal, point, damage, triggersExplosiveOverride, cartridge, CanCrush)); }

}  // namespace game
