#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/key.h"
#include "engine/render/pixmap.h"
#include "engine/scene/scene.h"

namespace playtest {

using engine::GameObject;
using engine::Key;
using engine::Ref;
using engine::Vec2;

enum class Start { Empty, Menu, Sandbox };

struct Options {
  Start start = Start::Empty;
  std::string map;  // of the sandbox; the default map when empty
  std::uint64_t seed = 0;
  int width = 1280;
  int height = 720;
  /// Both the persistent and the working folder. A fresh temporary one when empty.
  std::filesystem::path dataFolder;
  /// Baked content beyond the game's own. A relative path starts from the build folder.
  std::vector<std::filesystem::path> content;
  /// Lets web requests through to the network, as the game's own are. Off, every request fails at once.
  bool network = false;
};

struct FrameReport {
  double milliseconds = 0;        // wall time
  double solverMilliseconds = 0;  // the share of it inside the physics solver
  int drawCalls = 0;              // of the last frame
};

struct LogReport {
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  std::vector<std::string> notifications;
};

struct CatalogItem {
  std::string name;
  std::string category;
  std::vector<std::string> components;  // the class names in its whole tree
};

/// Runs the real game without a window, on a fixed clock. There is one at a time. It cannot reach the network
/// unless told to, nor open anything on the desktop, and its calendar stands still unless
/// `host::Overridden()` is changed.
///
/// Input takes effect in the next frame and holds until changed. Screen positions are the engine's: pixels
/// from the bottom left. What cannot be done throws.
class Playtest {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60;

  explicit Playtest(const Options& options = {});
  ~Playtest();

  FrameReport Frames(int count = 1, bool draw = false);
  /// Frames of another length, as a slower or a faster machine would run them.
  FrameReport FramesLasting(float seconds, int count, bool draw = false);
  /// The frames of that much real time.
  FrameReport RunFor(float seconds);
  /// Runs frames until `done()` holds; false if it still does not after that much real time.
  template <class Condition>
  bool RunUntil(Condition done, float seconds = 10) {
    for (int left = FramesIn(seconds); left > 0 && !done(); --left) Frames();
    return done();
  }
  /// Loads the template "Scenes/<name>" and runs its first frame.
  void OpenScene(std::string_view name);
  /// Ends the game as the window's close button does. Only the log and the data folder can be used
  /// afterwards.
  void Quit();

  void MoveMouse(Vec2 screen);
  void TurnWheel(float notches);
  /// Also for mouse buttons.
  void SetKey(Key key, bool down);
  /// The keys that the player has bound to an action such as "undo".
  void SetAction(std::string_view action, bool down);
  /// A finger that is down already moves.
  void SetFinger(int finger, Vec2 screen, bool down);
  void TypeText(std::string_view text);

  // Whole gestures, which run the frames they take.

  void TapKey(Key key);
  void ClickAt(Vec2 screen, Key button = Key::MouseLeft);
  void TapAt(Vec2 screen);
  /// On the widget that `WidgetCentre` finds.
  void Click(std::string_view widget) { ClickAt(WidgetCentre(widget)); }
  void Tap(std::string_view widget) { TapAt(WidgetCentre(widget)); }
  /// With the left button, in a straight line.
  void Drag(Vec2 fromScreen, Vec2 toScreen, int frames = 10);

  /// Centres the main camera, making one if the scene has none. `size` is half the view's height.
  void LookAt(Vec2 world, float size = 5);
  /// Where the main camera shows a point of the world.
  Vec2 ToScreen(Vec2 world) const;
  /// The middle of the foremost widget within reach that has this text or, failing that, this name.
  /// `ui::VisibleWidgets` lists them all.
  Vec2 WidgetCentre(std::string_view textOrName) const;
  /// Runs one frame, drawn, and gives its picture.
  engine::Pixmap Shot();
  /// The same, into a PNG file.
  void Shot(const std::filesystem::path& file);

  /// Hidden items too.
  std::vector<CatalogItem> Catalog();
  /// The root of a new item, spawned as the catalog spawns it.
  Ref<GameObject> SpawnItem(std::string_view item, Vec2 position, bool flipped = false);
  /// Sends "Use" as the player's own activation does. The channels are 0 green, 1 red and 2 blue.
  void Activate(Ref<GameObject> object, std::uint16_t channel = 0);

  /// What was logged and shown since the last call.
  LogReport TakeLog();
  /// The links and paths that the game asked the desktop to open.
  const std::vector<std::string>& OpenedLinks() const;
  const std::filesystem::path& DataFolder() const;

 protected:
  /// Takes the errors that contain `text` out of the log, and counts them.
  int TakeErrors(std::string_view text);

 private:
  struct State;

  static int FramesIn(float seconds);
  void Enter(const Options& options);
  /// Runs at least one frame, and as many as the posted input needs.
  void DeliverInput();

  std::unique_ptr<State> state;
};

}  // namespace playtest
