#pragma once

// Captured values in a contraption's data file.

#include <string>

#include "core/prelude.h"
#include "state/contraptions/object_graph.h"

namespace game::graph {

/// A type's name in files: its registered name, then the game's or the owning mod's.
/// Saved files depend on these, so a registered class or member is never renamed.
std::string StoredName(const TypeInfo& type);
/// Null for a type that is not there, such as one of a mod that is not loaded.
const TypeInfo* FindStoredType(std::string_view storedName);

/// A value whose type the reader knows: a member or an element.
void WriteValue(Writer& writer, std::string_view name, const TypeInfo& type, const void* value);
void ReadValue(Node node, const TypeInfo& type, void* value);

/// A value of any type, wrapped in an object that names it.
void WriteBoxed(Writer& writer, std::string_view name, const Value& value);
/// Empty when its type is unknown. Array types have no registration, and are known only as `expected`.
Value ReadBoxed(Node node, const TypeInfo* expected);

}  // namespace game::graph
