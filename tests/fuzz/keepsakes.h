#pragma once

// Registered types for the fuzzed data file to name, with a member of each shape that a saved value can
// have. The fuzz targets hold no components, so these are all that the file can be read into.

#include <optional>
#include <string>
#include <vector>

#include "core/prelude.h"
#include "engine/base/guid.h"
#include "engine/reflect/describe.h"

namespace fuzz {

enum class Mood : int8_t { Sour = -2, Sweet = 5 };

struct Scar {
  engine::Vec2 place;
  Mood mood = Mood::Sweet;
  std::optional<float> depth;
};

struct Keepsake {
  std::string label;
  Mood mood = Mood::Sweet;
  engine::Color tint;
  std::vector<Scar> scars;
  std::vector<engine::Guid> owners;
  std::vector<engine::Boolean> flags;
  std::vector<std::vector<int16_t>> counts;
};

}  // namespace fuzz
