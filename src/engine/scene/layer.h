#pragma once

#include <cstdint>
#include <initializer_list>

namespace engine {

inline constexpr int kLayerCount = 32;

/// Every object is on one layer, which decides what it collides with and which cameras see it.
/// The numbers are stored in saved contraptions.
enum class Layer : uint8_t {
  Default = 0,
  Water = 4,
  UI = 5,
  Objects = 9,
  Debris = 10,
  Bounds = 11,
  CollidingDebris = 12,
  ScreenUI = 13,
  Portal = 14,
  Lights = 15,
  Outlines = 16,
  Thumbnail = 17,
  /// Zones that act on what enters them, such as the holding field of a machine.
  Fields = 18,
};

/// A set of layers: `LayerMask{Layer::Objects, Layer::Bounds}`. In content: a list of names, "All", or
/// `{"allExcept": [names]}`.
struct LayerMask {
  uint32_t bits = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(Layer layer) : bits(1u << (static_cast<unsigned>(layer) % kLayerCount)) {}
  constexpr LayerMask(std::initializer_list<Layer> layers) {
    for (Layer layer : layers) bits |= LayerMask(layer).bits;
  }

  static constexpr LayerMask FromBits(uint32_t bits) {
    LayerMask mask;
    mask.bits = bits;
    return mask;
  }
  static constexpr LayerMask All() { return FromBits(~0u); }

  constexpr bool Has(Layer layer) const { return (bits & LayerMask(layer).bits) != 0; }
  constexpr LayerMask operator|(LayerMask other) const { return FromBits(bits | other.bits); }
  constexpr LayerMask operator&(LayerMask other) const { return FromBits(bits & other.bits); }
  constexpr LayerMask operator~() const { return FromBits(~bits); }
  bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
