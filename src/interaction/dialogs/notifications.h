#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/prelude.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

/// Short messages that come and go in a corner of the screen. With `LogDebugMessages` on, the log too.
class NotificationControllerBehaviour : public Component {
 public:
  static inline Ref<NotificationControllerBehaviour> main;

  Asset<Prefab> NotificationPrefab;
  float NotificationLifetime = 3;  // real seconds
  /// The oldest makes room when more than this many are up, so one more can be seen.
  unsigned MaximumAllowedNotifications = 16;
  std::vector<std::string> startingHints;

  /// Rich text, translated if the table has it. Without a controller it waits for the next one.
  static void Show(std::string_view text);
  static float GetNotificationLifetime() { return main->NotificationLifetime; }
  /// Raised with the text of each notification as it appears, in any scene.
  static Event<std::string>& Shown();
  /// On a screen held upright, where the notifications would lie over the bottom of a panel at the left, they
  /// narrow to stand beside it while it is out. A panel that has slid off the screen leaves them their width.
  static void StayBeside(Ref<engine::RectTransform> panel) { besidePanel = panel; }

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroy() override { logListener.reset(); }

 private:
  Routine Display(std::string text);
  void StayBesidePanel();

  static inline Ref<engine::RectTransform> besidePanel;
  std::optional<float> authoredWidth;                // canvas units
  std::vector<Ref<GameObject>> notificationObjects;  // oldest first

  // Any thread may log, so entries wait here for the next frame.
  std::mutex logMutex;
  std::vector<std::pair<LogLevel, std::string>> logged;
  std::optional<LogListener> logListener;
};

/// Slides a notification in and out. It sits on a child of the row that the list places, and gives the
/// row its own height.
class NotificationAnimationBehaviour : public Component {
 public:
  /// From the share of the lifetime to the share of the way off the screen.
  Curve OffsetCurve;

  void OnCreate() override;
  void OnBeforeDraw() override;

 private:
  Ref<Text> text;
  std::optional<float> authoredMaxWidth;  // canvas units
  float t = 0;                            // real seconds
};

}  // namespace game
