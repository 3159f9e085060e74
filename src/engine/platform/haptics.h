#pragma once

namespace engine::haptics {

/// Shakes the first device that can rumble, with a strength from 0 to 1. Does nothing when there is none.
void Vibrate(float strength, float seconds);

/// Lets go of the device.
void Close();

}  // namespace engine::haptics
