#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "state/object_state.h"

namespace game {

/// The bytes of a contraption's data file.
std::string EncodeContraption(std::span<const ObjectState> states);

/// Throws `graph::MalformedFile`. A class or value of an unknown type comes back as none.
std::vector<ObjectState> DecodeContraption(std::string_view bytes);

}  // namespace game
