/*
 * Turns pairs of command-line options into launch settings, then runs the frame loop until the
 * game or its window asks to stop. main parses first and enters Play only with a valid result. A
 * malformed command line prints the usage and returns 2, while a std::exception from either step
 * is shown in an error window and returns 1.
 */
#include <cstdio>
#include <optional>
#include <random>
#include <span>

#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/platform/host.h"
#include "engine/platform/window.h"
#include "engine/scene/scene.h"
#include "frontend/shell/platform_services.h"

namespace {

using namespace engine;

constexpr const char* kTitle = "Ragmire";

struct Launch {
  std::string scene = "Start";
  EngineOptions engine = {.dataFolders = {host::DataFolder()},
                          .seed = std::random_device()(),
                          .window = {.title = kTitle, .headless = false}};
};

std::optional<Launch> ParseArguments(std::span<char*> arguments) {
  // Options come as name and value, so refusing an odd count here lets the loop read arguments[i +
  // 1] unchecked.
  if (arguments.size() % 2 != 0) return std::nullopt;
  Launch launch;
  for (std::size_t i = 0; i < arguments.size(); i += 2) {
    const std::string_view option = arguments[i];
    if (option == "--scene") {
      launch.scene = arguments[i + 1];
    } else if (option == "--content") {
      // Adds to the default folder instead of replacing it.
      launch.engine.dataFolders.emplace_back(arguments[i + 1]);
    } else {
      return std::nullopt;
    }
  }
  return launch;
}

void Play(const Launch& launch) {
  Engine engine(launch.engine);
  // Tested before the speakers open, so a mistyped name ends in main's handler.
  if (!Load<Prefab>("Scenes/" + launch.scene))
    throw ContentError("There is no scene \"" + launch.scene + "\"");
  audio::OpenSpeakers();
  game::PlatformServices::StartAfterFirstScene();
  LoadScene(launch.scene);
  while (!QuitRequested() && !window::CloseRequested()) {
    const float seconds = window::WaitForNextFrame();
    engine.Frame(seconds, window::IsVisible());
  }
}

}  // namespace

int main(int count, char** arguments) {
  try {
    const std::optional<Launch> launch = ParseArguments({arguments + 1, arguments + count});
    if (!launch) {
      std::fputs("usage: ragmire [--scene NAME] [--content DIR]...\n", stderr);
      return 2;
    }
    Play(*launch);
  } catch (const std::exception& failure) {
    window::ShowFatalError(kTitle, failure.what());
    return 1;
  }
}
