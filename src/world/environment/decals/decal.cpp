/*
 * Registers with reflection the authored fields of a kind of mark, its extra effects and the
 * instruction that requests one.
 */
#include "world/environment/decals/decal.h"

#include "engine/reflect/describe.h"
#include "engine/render/sprite.h"

namespace game {

STRUCT(AdditionalDecalEffect) { type.Authored(FIELDS(Chance, Prefabs)); }
ASSET(DecalDescriptor) { type.Authored(FIELDS(Color, IgnoreRadius, Sprites, AdditionalEffects)); }
STRUCT(DecalInstruction) { type.Authored(FIELDS(type, globalPosition, size, colourMultiplier)); }

}  // namespace game
