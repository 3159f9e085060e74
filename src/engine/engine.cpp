/*
 * Starts, runs and ends one run of the engine. Each frame takes input, advances physics in fixed
 * steps, ticks the scene, then settles visibility and layout before the cameras run. The scene and
 * other shared state are services, created on first use and deleted with the engine.
 */
#include "engine/engine.h"

#include "engine/audio/audio.h"
#include "engine/base/service.h"
#include "engine/input/events.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "engine/platform/haptics.h"
#include "engine/platform/host.h"
#include "engine/platform/store.h"
#include "engine/platform/task.h"
#include "engine/reflect/asset.h"
#include "engine/reflect/type.h"
#include "engine/render/render.h"
#include "engine/scene/scene_state.h"
#include "engine/scene/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/interface.h"

namespace engine {
namespace {

struct Quit {
  bool requested = false;
};

}  // namespace

Engine::Engine(const EngineOptions& options) {
  window::Open(options.window);
  input::Reset();
  store::Unload();
  RegisterTypes();
  // Time, instance ids and the random seed live outside the services, so they are reset by hand
  // for each run.
  Time::state = {};
  Entity::RestartInstanceIds();
  Random::SetRunSeed(options.seed);
  for (const std::string& folder : options.dataFolders) MountResources(folder);
}

Engine::~Engine() {
  // The scene shuts down while the services its objects may use still exist. Tasks are stopped
  // next, before those services are deleted.
  Service<Scene>().Shutdown();
  StopTasks();
  detail::DestroyServices();
  haptics::Close();
  window::Close();
  host::ReturnFreedMemory();
}

void Engine::Frame(float seconds, bool draw) {
  Scene& scene = Service<Scene>();
  window::PumpEvents();
  input::BeginFrame();
  Time::BeginFrame(seconds);
  scene.ContinueLoading();
  scene.RunFirstFrames();
  ui::DispatchPointerEvents();

  while (Time::NextStep()) PhysicsStep();
  // A frame may hold no physics step or several. Poses are shown at the fraction of a step left
  // over, so that motion looks even at any frame rate.
  physics::ShowInterpolatedPoses(Time::StepFraction());

  scene.Tick(Phase::Frame);
  detail::ResumeTimedRoutines();
  scene.Tick(Phase::AfterFrame);
  scene.DestroyDoomed();
  audio::Update();

  render::UpdateVisibility();
  ui::UpdateLayout();
  scene.Tick(Phase::BeforeDraw);
  render::RunCameras(draw);
  if (draw) render::DrawOnScreen(ui::Paint());

  detail::ResumeEndOfFrameRoutines();
  // A second pass, for objects doomed since the first one, such as by the end-of-frame routines.
  scene.DestroyDoomed();
  if (draw) window::Present();
}

void Engine::PhysicsStep() {
  Scene& scene = Service<Scene>();
  // Puts back the simulated poses in place of the interpolated ones that Frame showed, so that the
  // step starts from the true state.
  physics::ShowTruePoses();
  scene.Tick(Phase::PhysicsStep);
  scene.RunFirstFrames();
  physics::Step();
  detail::ResumeStepRoutines();
}

// Only raises a flag; Frame does not look at it, so the caller's loop must ask QuitRequested.
void RequestQuit() { Service<Quit>().requested = true; }
bool QuitRequested() { return Service<Quit>().requested; }

}  // namespace engine
