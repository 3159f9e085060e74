/*
 * Registers both fields as saved, so that a switched-off number also survives a snapshot.
 */
#include "core/optional_values.h"

#include "engine/reflect/describe.h"

namespace game {

STRUCT(OptionalFloat) { type.Saved(FIELDS(Active, Value)); }
STRUCT(OptionalInt) { type.Saved(FIELDS(Active, Value)); }

}  // namespace game
