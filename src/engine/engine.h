#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/window.h"

namespace engine {

struct EngineOptions {
  std::vector<std::string> dataFolders;  // baked content
  uint64_t seed = 0;
  window::Options window;
};

/// One run of the game. There is one at a time; its end destroys the scene and then every service.
class Engine {
 public:
  /// Throws window::GraphicsUnavailable if a real window is asked for and cannot be had.
  explicit Engine(const EngineOptions& options);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  /// Runs one frame that stands for `seconds` of real time. Without `draw` everything happens but
  /// the drawing itself.
  void Frame(float seconds, bool draw);

 private:
  void PhysicsStep();
};

/// Ends the game after this frame.
void RequestQuit();
bool QuitRequested();

}  // namespace engine
