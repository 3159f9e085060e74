#pragma once

namespace game {

enum class ENUM_Device_Type { Tablet = 0, Phone = 1 };

/// Tells small or very long screens from the rest, for the layout of the interface.
class DeviceTypeChecker {
 public:
  /// Infinite when the screen's density is unknown.
  static float DeviceDiagonalSizeInInches();
  static ENUM_Device_Type GetDeviceType();
};

}  // namespace game
