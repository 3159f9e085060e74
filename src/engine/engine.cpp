#include "engine/engine.h"

#include "engine/audio/audio.h"
#include "engine/base/service.h"
#include "engine/math/random.h"
#include "engine/reflect/asset.h"
#include "engine/reflect/type.h"
#include "engine/scene/scene_state.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

struct Quit {
  bool requested = false;
};

}  // namespace

Engine::Engine(const EngineOptions& options) {
  RegisterTypes();
  Time::state = {};
  Entity::RestartInstanceIds();
  Random::SetRunSeed(options.seed);
  for (const std::string& folder : options.dataFolders) MountResources(folder);
}

Engine::~Engine() {
  Service<Scene>().Shutdown();
  detail::DestroyServices();
}

void Engine::Frame(float seconds, [[maybe_unused]] bool draw) {
  Scene& scene = Service<Scene>();
  Time::BeginFrame(seconds);
  scene.ContinueLoading();
  scene.RunFirstFrames();

  while (Time::NextStep()) PhysicsStep();

  scene.Tick(Phase::Frame);
  detail::ResumeTimedRoutines();
  scene.Tick(Phase::AfterFrame);
  scene.DestroyDoomed();
  audio::Update();

  scene.Tick(Phase::BeforeDraw);

  detail::ResumeEndOfFrameRoutines();
  scene.DestroyDoomed();
}

void Engine::PhysicsStep() {
  Scene& scene = Service<Scene>();
  scene.Tick(Phase::PhysicsStep);
  scene.RunFirstFrames();
  detail::ResumeStepRoutines();
}

void RequestQuit() { Service<Quit>().requested = true; }
bool QuitRequested() { return Service<Quit>().requested; }

}  // namespace engine
