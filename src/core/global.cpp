#include "core/global.h"

#include "bodies/liquids/liquid.h"
#include "core/freeze_stack.h"
#include "core/ignore_collision.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/random.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "frontend/stats/local_stats.h"
#include "interaction/input/input_system.h"
#include "machines/sound/bells.h"
#include "mods/mod_resource_cache.h"
#include "world/environment/fire_loop_sound.h"
#include "world/maps/map_light.h"
#include "world/secrets/item_persistence.h"
#include "world/view/camera_control.h"

namespace game {
namespace {

/// Game seconds after which the sources that the scene starts with have all been added.
constexpr float kFirstPitchDelay = 0.05f;
/// From here up, the accurate query uses every point of its lattice.
constexpr float kFullAccuracy = 0.999f;

}  // namespace

COMPONENT(Global) {
  type.Order(-1);  // everyone reads this frame's pointer position

  type.Runtime(FIELDS(PhysicalObjectsInWorld, PhysicalObjectsInWorldByTransform, OnItemSpawned));
  type.Runtime(FIELDS(SlowMotion, UiEnabled, ShowLimbStatus, LimbStatusToggled, PauseMenuToggled,
                      ActiveUiBlockers, MousePosition));
  type.Runtime(FIELDS(camera, CameraControlBehaviour, FireLoopSoundControllerBehaviour, BellClips));
  type.Runtime(PROPERTIES(Paused));

  type.Authored(FIELDS(OnUiToggle, PauseMenu, VideoSettingsInitBehaviour, MixerControllerBehaviour));
  type.Authored(FIELDS(SoundEffects, Ambience, UserInterface, WoodStrutStressClips, WoodStutSnapClips));
  type.Authored(FIELDS(SelectionOutlineMaterial, FrozenOutlineMaterial, GlobalFoliageMaterial,
                       GlobalParticleFoliageMaterial));
  type.Authored(FIELDS(MetalScrapePrefab, BlastMarkDecal, EnergyLayers, DynamicSqrdVelocityThreshold));

  type.Operations(METHODS(TogglePaused, ToggleSlowmotion, ToggleLimbStatus, OpenPauseMenu, ClosePauseMenu,
                          AddUiBlocker, RemoveUiBlocker));
}

void Global::OnCreate() {
  allowedToRegisterExternalLiquids = true;
  // Mods load their pictures afresh for each sandbox, before any of their code runs in it.
  ModResourceCache::Clean();
  Liquid::BeginScene();
  InputSystem::BeginScene(ActionUniverse::Game);
  IgnoreCollisionStackController::Clear();
  FreezeStackController::Clear();
  // A freshly loaded sandbox lights up one floodlight after another.
  MapLightBehaviour::StartEnabled() = false;

  main = this;
  camera = Camera::Main();
  CameraControlBehaviour = FindComponent<game::CameraControlBehaviour>();
  BellClips = object->GetComponent<BellClipContainer>();
}

void Global::OnFirstFrame() {
  ActiveUiBlockers = 0;
  ClosePauseMenu();
  FireLoopSoundControllerBehaviour = object->GetComponent<game::FireLoopSoundControllerBehaviour>();
  UpdatePitch(1);
  CallAfter(kFirstPitchDelay, [this] { UpdatePitch(timeScaleTarget); });
}

void Global::OnFrame() {
  HandlePauseKeys();
  oldMousePos = MousePosition;
  UpdateMousePosition();
  EaseTimeScale();
  HandleHotKeys();
}

void Global::OnAfterFrame() {
  if (Time::FrameCount() % 2 == 0) chunksUpToDate = false;
  MouseDelta = MousePosition - oldMousePos;
}

void Global::OnDestroy() {
  NonSteamStatManager::SaveToFile();
  // A failed write loses this scene's unlocks, but the rest of the clean-up must still happen.
  try {
    ItemPersistence::Serialise();
  } catch (const std::exception& error) {
    LogError("The unlocked items could not be saved: {}", error.what());
  }
  allowedToRegisterExternalLiquids = false;

  // What the sandbox changed must not reach the next scene.
  Time::SetScale(1);
  PhysicalBehaviour::AmbientTemperature = PhysicalBehaviour::kDefaultAmbientTemperature;
  LastKillTime = 0;
  MouseDelta = {};
}

// ---- Neighbours

const NeighbourIndex& Global::Neighbours() {
  if (!std::exchange(chunksUpToDate, true)) neighbours.Rebuild(PhysicalObjectsInWorld);
  return neighbours;
}

NeighbourIndex::Bodies Global::GetPhysicsObjectsNear(const PhysicalBehaviour& me) {
  NeighbourIndex::Bodies found;
  Neighbours().Collect(NeighbourIndex::GetChunkOf(me), found, &me);
  return found;
}

NeighbourIndex::Bodies Global::GetPhysicsObjectsNearPosition(Vec2 position, float radius) {
  NeighbourIndex::Bodies found;
  Neighbours().Collect(NeighbourIndex::GetChunkNear(position, radius), found);
  return found;
}

NeighbourIndex::Bodies Global::GetPhysicsObjectsNearPositionAccurate(Vec2 position, float radius,
                                                                     float accuracy) {
  const int side = CeilToInt(radius);
  const Vec2 corner = position - side * 0.5f;
  NeighbourIndex::Bodies found;
  for (int x = 0; x < side; ++x)
    for (int y = 0; y < side; ++y)
      if (accuracy >= kFullAccuracy || Utils::Chance(accuracy))
        Neighbours().Collect(NeighbourIndex::GetChunkAt(corner + Vec2(x, y)), found);
  return found;
}

}  // namespace game
