#pragma once

#include <glm/vec2.hpp>

#include "bake/source.h"

namespace bake {

/// The comma-separated numbers of an option; empty if the line lacks it.
std::vector<float> ReadNumbers(const Line& line, std::string_view option, size_t least, size_t most);

/// The position of an option's value among the blank-separated `choices`.
int ReadChoice(const Line& line, std::string_view option, std::string_view choices, int fallback = 0);

/// An option that must be above zero.
float ReadPositive(const Line& line, std::string_view option, float fallback);

/// Two plain words as a point.
glm::vec2 ReadPair(const Line& line, size_t first);

/// All plain words from `first` on, each written "x,y".
std::vector<glm::vec2> ReadPoints(const Line& line, size_t first, size_t least);

}  // namespace bake
