#include "frontend/shell/platform_services.h"

#include "frontend/shell/service_startup.h"

namespace game {

PlatformServices& PlatformServices::Installed() {
  static PlatformServices services;
  return services;
}

void PlatformServices::StartAfterFirstScene() {
  // The listener stays for later scenes, and lets them pass.
  SceneLoaded().Add(nullptr, [done = false]() mutable {
    if (std::exchange(done, true)) return;
    try {
      AttPermissionRequest::Init();
    } catch (const std::exception& error) {
      LogError("The platform services did not start: {}", error.what());
    }
  });
}

}  // namespace game
