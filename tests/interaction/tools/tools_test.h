/*
 * Gives the tool tests a fixed view of the sandbox and gestures in world coordinates, built from
 * pointer, key and frame steps. The gestures advance frames themselves, so a test can check
 * results directly after one.
 */
#pragma once

#include "core/physical/body_test.h"
#include "engine/render/camera.h"
#include "interaction/context_menu/context_menu.h"
#include "interaction/selection/selection_controller.h"
#include "interaction/tools/tool_controller.h"

namespace game {

/// The sandbox, seen so that x from -2 to 6 and y from 0 to 8 are clear of the interface.
class ToolsTest : public BodyTest {
 protected:
  ToolsTest() {
    LookAt({0, 4}, 6);
    PointAt({5, 7});
    Frames(2);
  }

  static SelectionController& Selection() { return *SelectionController::Main; }
  static ToolControllerBehaviour& Controller() { return *ToolControllerBehaviour::main; }
  static const std::string& CurrentTool() { return Controller().CurrentTool->GetType().name; }
  static bool IsMenuOpen() { return ContextMenuBehaviour::Instance->isOpen; }

  void PointAt(Vec2 world) { MoveMouse(ToScreen(world)); }
  void PressAt(Vec2 world) {
    PointAt(world);
    // The pointer rests for two frames so that whatever is under it is known before the button
    // goes down.
    Frames(2);
    SetKey(Key::MouseLeft, true);
    Frames();
  }
  /// Moves the pointer in a straight line, a piece in each frame.
  void SweepTo(Vec2 world, int frames) {
    const Vec2 from = Global::main->MousePosition;
    // Counting starts at 1 because the pointer is already at `from`; the last step lands exactly
    // on `world`.
    for (int i = 1; i <= frames; ++i) {
      PointAt(Lerp(from, world, static_cast<float>(i) / static_cast<float>(frames)));
      Frames();
    }
  }
  void LetGo() {
    SetKey(Key::MouseLeft, false);
    Frames(2);
  }
  void HoldAction(std::string_view action, float seconds) {
    SetAction(action, true);
    RunFor(seconds);
    SetAction(action, false);
    Frames(2);
  }
  void TapAction(std::string_view action) { HoldAction(action, 0.03f); }
  void Pause() {
    Global::main->SetPaused(true);
    RunFor(1);
  }
  // Taking the log empties it, so a call whose result is dropped discards earlier notices.
  std::vector<std::string> Notifications() { return TakeLog().notifications; }
};

}  // namespace game
