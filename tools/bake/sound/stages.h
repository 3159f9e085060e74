#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "bake/sound/value.h"

namespace bake::sound {

/// What a stage works with.
struct Call {
  std::vector<Value> arguments;
  /// Rolls what the channels of a stereo sound share.
  Dice& shape;
  /// Rolls what differs between them, which gives the sound its width.
  Dice& texture;

  const Value& operator[](size_t index) const { return arguments[index]; }
  Value Or(size_t index, float fallback) const {
    return index < arguments.size() ? arguments[index] : Value(fallback);
  }
};

/// A word of the notation. A source fills a silent layer; an effect changes one.
struct StageType {
  std::string_view name;
  /// As shown in errors. Also gives the number of arguments: [optional], many...
  std::string_view usage;
  void (*apply)(Layer& layer, const Call& call);
  /// For stages that end a layer: after how many seconds. Nothing is computed beyond that.
  float (*lasts)(const Call& call) = nullptr;
};

std::span<const StageType> Sources();
std::span<const StageType> Effects();

}  // namespace bake::sound
