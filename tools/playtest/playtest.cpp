/*
 * Holds one running engine together with the process-wide overrides that cut it off from the
 * machine. State installs the overrides before the Playtest constructor starts the engine, and
 * takes them away after the engine is gone. Input methods only post events; time passes in
 * FramesLasting, which Frames, RunFor and the gestures all come down to. The log is filled by a
 * listener and emptied by TakeLog under one mutex.
 */
#include "playtest/playtest.h"

#include <chrono>
#include <cmath>

#include "engine/input/events.h"
#include "engine/physics/physics.h"
#include "engine/platform/host.h"
#include "engine/platform/http.h"
#include "engine/platform/process.h"
#include "engine/render/render.h"
#include "playtest/state.h"

namespace playtest {

using namespace engine;

namespace {

// An ordinary noon: some items behave differently at night or on certain days.
constexpr host::DateTime kNow = {.year = 2024, .month = 6, .day = 12, .hour = 12};

}  // namespace

// The listener sorts lines by level: Error and above, exactly Warning, and nothing lower. It takes
// the lock because TakeLog and TakeErrors change the same lists.
Playtest::State::State(const Options& options)
    : listener([this](LogLevel level, std::string_view text) {
        const std::lock_guard lock(logMutex);
        if (level >= LogLevel::Error) log.errors.emplace_back(text);
        if (level == LogLevel::Warning) log.warnings.emplace_back(text);
      }) {
  // The temporary folder is kept as a member, so it lasts as long as the state does and stays
  // usable after Quit.
  dataFolder = options.dataFolder.empty() ? temporaryFolder.emplace().Path()
                                          : std::filesystem::absolute(options.dataFolder);
  std::filesystem::create_directories(dataFolder);

  host::Overridden() = {.persistentFolder = dataFolder,
                        .workingFolder = dataFolder,
                        .now = kNow,
                        .name = "playtest",
                        .locale = "en_GB",
                        .deviceModel = "PC"};
  if (!options.network) {
    http::StandIn() = [](const http::Request&) -> http::Response {
      throw std::runtime_error("There is no network");
    };
  }
  // This hook captures the state, so it must not outlive it; the destructor clears it.
  OpenerStandIn() = [this](const std::string& target) { openedLinks.push_back(target); };
}

Playtest::State::~State() {
  engine.reset();
  host::Overridden() = {};
  http::StandIn() = nullptr;
  OpenerStandIn() = nullptr;
}

// The state has to exist before the body runs, since host::DataFolder() is read under its
// overrides.
Playtest::Playtest(const Options& options) : state(std::make_unique<State>(options)) {
  EngineOptions engineOptions = {
      .dataFolders = {host::DataFolder()},
      .seed = options.seed,
      .window = {.width = options.width, .height = options.height, .headless = true}};
  for (const auto& folder : options.content)
    engineOptions.dataFolders.push_back(host::ProgramFolder() / folder);
  SetConsoleLogLevel(LogLevel::Warning);
  state->engine.emplace(engineOptions);
  Enter(options);
}

// Defined here because unique_ptr needs the complete State to delete it, and the header only
// declares it.
Playtest::~Playtest() = default;

// Rounds to the nearest frame: 0.5 seconds give 30 frames and 0.01 give 1, but 0.005 give none.
int Playtest::FramesIn(float seconds) { return static_cast<int>(std::lround(seconds / kFrameSeconds)); }

FrameReport Playtest::Frames(int count, bool draw) { return FramesLasting(kFrameSeconds, count, draw); }

FrameReport Playtest::FramesLasting(float seconds, int count, bool draw) {
  // After Quit the engine is empty, so whatever runs a frame throws here.
  if (!state->engine) throw std::logic_error("The game has quit");
  const double solverStart = physics::SolverSeconds();
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < count; ++frame) state->engine->Frame(seconds, draw);
  const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
  return {.milliseconds = elapsed.count(),
          .solverMilliseconds = (physics::SolverSeconds() - solverStart) * 1000,
          .drawCalls = draw ? render::DrawCalls() : 0};
}

FrameReport Playtest::RunFor(float seconds) { return Frames(FramesIn(seconds)); }

void Playtest::OpenScene(std::string_view name) {
  // Checked before LoadScene, so a wrong name throws while the current scene is still in place.
  if (!Load<Prefab>(fmt::format("Scenes/{}", name)))
    throw std::runtime_error(fmt::format("No scene \"{}\"", name));
  LoadScene(name);
  Frames();
}

void Playtest::Quit() { state->engine.reset(); }

void Playtest::MoveMouse(Vec2 screen) { input::PostMouseMove(screen); }
void Playtest::TurnWheel(float notches) { input::PostWheel({0, notches}); }
void Playtest::SetKey(Key key, bool down) { input::PostKey(key, down); }
void Playtest::SetFinger(int finger, Vec2 screen, bool down) { input::PostTouch(finger, screen, down); }
void Playtest::TypeText(std::string_view text) { input::PostText(text); }

// One frame runs even when nothing is pending; more follow while posted events are still waiting.
void Playtest::DeliverInput() {
  do {
    Frames();
  } while (input::HasPendingEvents());
}

void Playtest::TapKey(Key key) {
  SetKey(key, true);
  SetKey(key, false);
  DeliverInput();
}

void Playtest::ClickAt(Vec2 screen, Key button) {
  // A real pointer hovers before it presses.
  MoveMouse(screen);
  DeliverInput();
  TapKey(button);
}

void Playtest::TapAt(Vec2 screen) {
  SetFinger(0, screen, true);
  SetFinger(0, screen, false);
  DeliverInput();
}

// Each step is delivered before the next, so the game sees the path and not just its ends. From x
// 0 to 100 in 10 frames the pointer stops at 10, 20 and so on up to 100. With 0 frames it is
// released where it was pressed.
void Playtest::Drag(Vec2 fromScreen, Vec2 toScreen, int frames) {
  MoveMouse(fromScreen);
  DeliverInput();
  SetKey(Key::MouseLeft, true);
  DeliverInput();
  for (int frame = 1; frame <= frames; ++frame) {
    MoveMouse(fromScreen +
              (toScreen - fromScreen) * (static_cast<float>(frame) / static_cast<float>(frames)));
    DeliverInput();
  }
  SetKey(Key::MouseLeft, false);
  DeliverInput();
}

LogReport Playtest::TakeLog() {
  const std::lock_guard lock(state->logMutex);
  return std::exchange(state->log, {});
}

int Playtest::TakeErrors(std::string_view text) {
  const std::lock_guard lock(state->logMutex);
  const auto matches = [&](const std::string& error) { return error.find(text) != std::string::npos; };
  // Errors that do not match stay in the log for a later TakeLog.
  return static_cast<int>(std::erase_if(state->log.errors, matches));
}

const std::vector<std::string>& Playtest::OpenedLinks() const { return state->openedLinks; }
const std::filesystem::path& Playtest::DataFolder() const { return state->dataFolder; }

}  // namespace playtest
