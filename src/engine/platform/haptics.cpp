#include "engine/platform/haptics.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/window.h"

namespace engine::haptics {
namespace {

bool started = false;
SDL_Haptic* device = nullptr;

SDL_Haptic* FindDevice() {
  for (int index = 0; index < SDL_NumHaptics(); ++index) {
    SDL_Haptic* candidate = SDL_HapticOpen(index);
    if (!candidate) continue;
    if (SDL_HapticRumbleInit(candidate) == 0) return candidate;
    SDL_HapticClose(candidate);
  }
  return nullptr;
}

}  // namespace

void Vibrate(float strength, float seconds) {
  if (window::IsHeadless() || !(strength > 0 && seconds > 0)) return;
  if (!started && SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
    started = true;
    device = FindDevice();
  }
  if (device) SDL_HapticRumblePlay(device, std::min(strength, 1.0f), static_cast<Uint32>(seconds * 1000));
}

void Close() {
  if (device) SDL_HapticClose(device);
  if (started) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  device = nullptr;
  started = false;
}

}  // namespace engine::haptics
