#pragma once

#include "engine/math/vector_types.h"

namespace game {

using engine::Vec2;

/// The sides of a rectangle kept clear, in pixels.
struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  bool operator==(const RectOffset&) const = default;
};

/// What the screen is, as the platform start-up sees it. The interface's own layout asks
/// DeviceTypeChecker, which draws the line between phone and tablet elsewhere.
struct UDevice {
  enum class DeviceType { Phone = 0, Tablet = 1 };

  static constexpr float kSmallestTabletInches = 6.5f;

  /// The longer side over the shorter.
  static float AspectRatio();
  /// Pixels per inch.
  static float _dpi();
  static float Inches();
  /// A tablet from 6.5 inches on, unless the screen is twice as long as it is wide.
  static DeviceType Type();
  static RectOffset EdgeInsets();

  /// The same, for a screen of that many pixels and that density.
  static DeviceType TypeOf(Vec2 pixels, float dpi);
};

}  // namespace game
