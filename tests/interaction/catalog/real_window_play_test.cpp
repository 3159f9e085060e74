/*
 * Plays the built engine in a visible window through desktop pointer and keyboard commands, from
 * the menu to dragging a spawned crate. The helpers build on each other: Click is Press and a
 * release, and Press finds a widget, then calls PointAt and SetButton. Those two send a command
 * and play frames until the input layer reports its effect, since the game only advances while
 * frames are played.
 */
#include <gmock/gmock.h>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/platform/files.h"
#include "engine/platform/store.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/ui/interface.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "support/real_window_test.h"

namespace game {
namespace {

/// The whole game in a window, played with the desktop's own pointer and keyboard.
class RealWindowPlay : public RealWindowTest {
 protected:
  void SetUp() override {
    RealWindowTest::SetUp();
    // The overrides are in place before the engine is built, so it starts with them.
    host::Overridden().persistentFolder = folder.Path();
    host::Overridden().workingFolder = folder.Path();
    host::Overridden().locale = "en_US";
    store::Unload();
    game.emplace(
        EngineOptions{.dataFolders = {host::ProgramFolder() / "data"},
                      .window = {.title = "Played", .width = 800, .height = 450, .headless = false}});
  }

  void TearDown() override {
    game.reset();
    host::Overridden() = {};
    store::Unload();
    RealWindowTest::TearDown();
  }

  bool PlayUntil(auto condition) {
    return Eventually([&] {
      game->Frame(1 / 60.f, false);
      return condition();
    });
  }
  // With 3 the condition counts 2, 1, 0 and so ends after the third frame.
  void Play(int frames) {
    PlayUntil([&] { return --frames <= 0; });
  }

  void PointAt(Vec2 screen) {
    // The y axis is flipped for the desktop: in a window 450 high, 100 is sent as 350.
    Desktop({"search", "--name", "Played", "mousemove", "--window", "%1", std::to_string(int(screen.x)),
             std::to_string(int(window::Size().y - screen.y))});
    ASSERT_TRUE(PlayUntil([&] { return Distance(input::PointerPosition(), screen) < 3; }));
    Play(3);
  }
  void SetButton(bool down) {
    Desktop({down ? "mousedown" : "mouseup", "1"});
    ASSERT_TRUE(PlayUntil([&] { return input::Held(Key::MouseLeft) == down; }));
    Play(3);
  }
  // Covered widgets are skipped, and the last match wins. The button stays down, so that the
  // caller can drag before letting go.
  void Press(std::string_view textOrName) {
    std::optional<Vec2> centre;
    ASSERT_TRUE(PlayUntil([&] {
      for (const ui::VisibleWidget& widget : ui::VisibleWidgets()) {
        if (!widget.covered && (widget.text == textOrName || widget.name == textOrName))
          centre = (widget.bounds.min + widget.bounds.max) / 2.0f;
      }
      return centre.has_value();
    })) << textOrName;
    PointAt(*centre);
    SetButton(true);
  }
  void Click(std::string_view textOrName) {
    Press(textOrName);
    SetButton(false);
  }

  TemporaryFolder folder;
  std::optional<Engine> game;
};

TEST_F(RealWindowPlay, FromTheMenuToADraggedCrate) {
  std::vector<std::string> errors;
  const LogListener listener([&](LogLevel level, std::string_view text) {
    if (level >= LogLevel::Error) errors.emplace_back(text);
  });
  LoadScene("Start");
  ASSERT_TRUE(PlayUntil([] { return CurrentSceneName() == "Menu"; }));
  Play(60);
  Desktop({"search", "--sync", "--name", "Played", "windowfocus", "--sync"});
  Play(30);
  // A failed ASSERT in a helper returns from that helper only; this wrapper ends the test too.
  ASSERT_NO_FATAL_FAILURE(Click("Quick start"));
  ASSERT_TRUE(PlayUntil([] { return CurrentSceneName() == "Sandbox"; }));
  Play(60);

  ASSERT_NO_FATAL_FAILURE(Click("Search"));
  Desktop({"type", "cratemisc"});
  Play(30);
  ASSERT_NO_FATAL_FAILURE(Press("Crate tile"));
  // The tile is still held here, so the release drops the item in the middle of the view.
  PointAt(window::Size() * Vec2(0.5f, 0.5f));
  SetButton(false);
  ASSERT_EQ(CatalogBehaviour::SpawnedObjects().size(), 1u);
  const Ref<GameObject> crate = CatalogBehaviour::SpawnedObjects()[0];
  Play(120);

  // At 800 by 450 this is the point (560, 225).
  const Vec2 target = window::Size() * Vec2(0.7f, 0.5f);
  PointAt(Camera::Main()->WorldToScreen(crate->Position()));
  SetButton(true);
  PointAt(target);
  Play(90);
  game->Frame(1 / 60.f, true);
  EXPECT_LT(Distance(crate->Position(), Camera::Main()->ScreenToWorld(target)), 0.5f);
  EXPECT_THAT(errors, testing::IsEmpty());
}

}  // namespace
}  // namespace game
