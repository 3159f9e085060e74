/*
 * Passes non-empty addresses to the engine and logs a standard exception instead of letting it
 * reach the caller.
 */
#include "core/utils/links.h"

#include "engine/platform/log.h"
#include "engine/platform/process.h"

namespace game::Utils {

void OpenURL(const std::string& url) {
  if (url.empty()) return;
  try {
    engine::OpenLink(url);
  } catch (const std::exception& failure) {
    engine::LogError("Could not open URL: {}", failure.what());
  }
}

}  // namespace game::Utils
