/*
 * Describes `TexturePackApplier` to the reflection system, marked with
 * `SkipSerialisationAttribute`.
 */
#include "mods/texture_pack_applier.h"

#include "engine/reflect/describe.h"
#include "state/skip_serialisation.h"

namespace game {

COMPONENT(TexturePackApplier) { type.Mark(SkipSerialisationAttribute{}); }

}  // namespace game
