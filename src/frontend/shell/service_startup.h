#pragma once

#include <optional>
#include <string>

#include "core/prelude.h"
#include "engine/platform/task.h"

namespace game {

// The chain that brings the platform's services up, one link after the other.

/// The first link: the tracking question, where the platform asks it, then the consent flow.
struct AttPermissionRequest {
  static void Init();
  static void OnRequestCompleted(int status);
};

/// The consent flow, which may show its form, and then lets the advertising service start.
struct UmpManager {
  static void Init();
  static void OnConsentInfoUpdated(std::optional<std::string> error);
};

struct GoogleAdsManager {
  /// Set when the service reports that it has started. Never reset.
  static inline bool isInitialized = false;

  /// Works on its first call in the process only.
  static void Init();
  /// As in a new process.
  static void Reset() { started = isInitialized = false; }

 private:
  static inline bool started = false;
};

/// Starts crash reporting when created, checking the service's dependencies on a worker thread.
class CrashlyticsInit final : public Component {
 public:
  void OnCreate() override;
  /// The check, for as long as it runs.
  const std::optional<Task<void>>& Startup() const { return startup; }

 private:
  std::optional<Task<void>> startup;
};

}  // namespace game
