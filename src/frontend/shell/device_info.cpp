/*
 * Derives the screen's shape and physical size from the window's pixels and dots per inch, and
 * sorts devices into phones and tablets by both.
 */
#include "frontend/shell/device_info.h"

#include <cmath>

#include "engine/math/vector.h"
#include "engine/platform/window.h"

namespace game {
namespace {

// Longer side over shorter, so turning the device changes nothing: 1080 by 1920 and 1920 by 1080
// both give about 1.78.
float AspectOf(Vec2 pixels) { return engine::Max(pixels.x, pixels.y) / engine::Min(pixels.x, pixels.y); }

}  // namespace

float UDevice::AspectRatio() { return AspectOf(engine::window::Size()); }

float UDevice::_dpi() { return engine::window::Dpi(); }

float UDevice::Inches() { return engine::Length(engine::window::Size()) / _dpi(); }

UDevice::DeviceType UDevice::TypeOf(Vec2 pixels, float dpi) {
  // The diagonal in inches: 2048 by 1536 pixels at 264 dpi give 2560 / 264, about 9.7.
  const float inches = engine::Length(pixels) / dpi;
  return AspectOf(pixels) < 2 && inches >= kSmallestTabletInches ? DeviceType::Tablet : DeviceType::Phone;
}

UDevice::DeviceType UDevice::Type() { return TypeOf(engine::window::Size(), _dpi()); }

RectOffset UDevice::EdgeInsets() {
  const engine::Bounds safe = engine::window::SafeArea();
  const int bottom = static_cast<int>(safe.min.y);
  const int top = engine::window::Height() - static_cast<int>(safe.max.y - static_cast<float>(bottom));
  return {.left = 0, .right = 0, .top = top, .bottom = bottom};
}

}  // namespace game
