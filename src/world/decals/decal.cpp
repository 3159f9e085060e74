/*
 * Registers the fields of the decal asset and of the decal instruction with reflection.
 */
#include "world/decals/decal.h"

#include "engine/reflect/describe.h"

namespace game {

ASSET(DecalDescriptor) { type.Authored(FIELDS(Color, IgnoreRadius, Sprites)); }
STRUCT(DecalInstruction) { type.Authored(FIELDS(type, globalPosition, size, colourMultiplier)); }

}  // namespace game
