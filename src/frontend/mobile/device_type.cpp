/*
 * Sorts the window into phone or tablet by shape and diagonal, measured afresh on each call.
 */
#include "frontend/mobile/device_type.h"

#include "engine/platform/window.h"

namespace game {
using namespace engine;

namespace {
constexpr float kLargestPhoneInches = 6.5f;
}

// Pixels over dots per inch: 1920 by 1080 at 400 gives about 2203 / 400 = 5.5.
float DeviceTypeChecker::DeviceDiagonalSizeInInches() { return Length(window::Size()) / window::Dpi(); }

ENUM_Device_Type DeviceTypeChecker::GetDeviceType() {
  // A 2400 by 1080 window is long, as 2400 >= 2160, and so a phone whatever its diagonal.
  const bool isLong = Max(window::Width(), window::Height()) >= 2 * Min(window::Width(), window::Height());
  return isLong || DeviceDiagonalSizeInInches() <= kLargestPhoneInches ? ENUM_Device_Type::Phone
                                                                       : ENUM_Device_Type::Tablet;
}

}  // namespace game
