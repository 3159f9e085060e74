#pragma once

#include <string_view>
#include <vector>

#include "core/hub/body_table.h"
#include "core/hub/neighbour_index.h"
#include "core/prelude.h"

namespace engine {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
class Camera;
class Material;
struct Touch;
}  // namespace engine

namespace game {

class BellClipContainer;
class CameraControlBehaviour;
class DecalDescriptor;
class FireLoopSoundControllerBehaviour;
class MixerControllerBehaviour;
class SpawnableAsset;
class VideoSettingsInitBehaviour;

/// An item that was spawned or removed.
struct UserSpawnEventArgs {
  Ref<GameObject> Instance;
  /// May be none.
  Asset<game::SpawnableAsset> SpawnableAsset;
};

/// The hub of the sandbox scene: its bodies, the pace of time, the pointer, the hot keys and shared assets.
class Global final : public Component {
 public:
  /// Metres to a world unit.
  static constexpr float MetricMultiplier = 0.82397f;

  static inline Ref<Global> main;
  /// True for as long as a hub exists.
  static inline bool allowedToRegisterExternalLiquids = false;
  /// Game time of a person's last death.
  static inline float LastKillTime = 0;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnAfterFrame() override;
  void OnDestroy() override;

  // ---- Bodies

  /// In the order of their first frames, disintegrated ones included. Bodies add and remove themselves.
  std::vector<Ref<PhysicalBehaviour>> PhysicalObjectsInWorld;
  /// `PhysicalBehaviour::Of` is the short way to ask it.
  BodyTable PhysicalObjectsInWorldByTransform;
  Event<UserSpawnEventArgs> OnItemSpawned;

  /// These two look into a single cell, 1.5 units wide, chosen with some jitter. They are for effects that
  /// spread by chance: use a physics query for an exact answer.
  NeighbourIndex::Bodies GetPhysicsObjectsNear(const PhysicalBehaviour& me);
  NeighbourIndex::Bodies GetPhysicsObjectsNearPosition(Vec2 position, float radius);
  /// Looks into the cell of every point of a square lattice that is `radius` wide, with points one unit
  /// apart; `accuracy` is the chance of each point being used. A body may be listed more than once.
  NeighbourIndex::Bodies GetPhysicsObjectsNearPositionAccurate(Vec2 position, float radius,
                                                               float accuracy = 1);

  // ---- Time (hub/global_time.cpp). The time scale eases towards its target, and never jumps.

  bool SlowMotion = false;

  bool Paused() const { return paused; }
  void SetPaused(bool on);
  /// These two also tell the player.
  void TogglePaused();
  void ToggleSlowmotion();
  /// Whether rigid bodies should be interpolated. Not while paused, so that they can be placed exactly.
  static bool CurrentInterpolationMode() { return !main->paused; }
  /// For an overlay of the platform. Closing it ends only the pause that it began.
  void OnGameOverlayActivated(bool active);

  /// Makes the source's pitch follow the time scale, and gives it a mixer group if it has none.
  void AddAudioSource(Ref<AudioSource> source, bool isAmbience = false);
  void RemoveAudioSource(Ref<AudioSource> source);
  void UpdatePitch(float timeScale);

  // ---- Interface (hub/global_interface.cpp)

  bool UiEnabled = true;
  Event<> OnUiToggle;
  /// The detail view.
  bool ShowLimbStatus = false;
  Event<bool> LimbStatusToggled;
  void ToggleLimbStatus();

  /// Stops time as `Paused` does, but independently of it.
  bool GetPausedMenu() const { return pausedMenu; }
  void SetPausedMenu(bool open, std::string_view page = "Main");
  void OpenPauseMenu() { SetPausedMenu(true); }
  void ClosePauseMenu() { SetPausedMenu(false); }
  /// Raised with whether it is open now; also on the first frame.
  Event<bool> PauseMenuToggled;

  /// Panels that are open and keep input from the world.
  int ActiveUiBlockers = 0;
  void AddUiBlocker() { ++ActiveUiBlockers; }
  void RemoveUiBlocker() { --ActiveUiBlockers; }
  static bool ActiveUiBlock() { return main && main->ActiveUiBlockers > 0; }
  /// The pointer is over the interface or a resize handle.
  bool UILock() const;

  // ---- The pointer and touches, in the world

  Vec2 MousePosition;
  /// Over the last frame.
  static inline Vec2 MouseDelta;
  void UpdateMousePosition();
  Vec2 TouchPosition(const Touch& touch) const;
  /// Where the finger was a frame ago, and how far it has come since.
  Vec2 TouchRawPosition(const Touch& touch) const;
  Vec2 TouchDeltaPosition(const Touch& touch) const { return TouchPosition(touch) - TouchRawPosition(touch); }
  /// Relative to the camera's rig.
  static Vec2 CameraPosition();
  static void SetCameraPosition(Vec2 position);

  // ---- Found in the scene

  Ref<Camera> camera;
  Ref<game::CameraControlBehaviour> CameraControlBehaviour;
  Ref<game::FireLoopSoundControllerBehaviour> FireLoopSoundControllerBehaviour;
  /// The notes of the tuned bells, beside the hub.
  Ref<BellClipContainer> BellClips;

  // ---- Set by the scene

  Ref<GameObject> PauseMenu;
  Ref<game::VideoSettingsInitBehaviour> VideoSettingsInitBehaviour;
  Ref<game::MixerControllerBehaviour> MixerControllerBehaviour;

  // ---- Shared assets

  Asset<AudioMixerGroup> SoundEffects;
  Asset<AudioMixerGroup> Ambience;
  Asset<AudioMixerGroup> UserInterface;
  Asset<Material> SelectionOutlineMaterial;
  Asset<Material> FrozenOutlineMaterial;
  Asset<Material> GlobalFoliageMaterial;
  Asset<Material> GlobalParticleFoliageMaterial;
  std::vector<Asset<AudioClip>> WoodStrutStressClips;
  std::vector<Asset<AudioClip>> WoodStutSnapClips;
  Asset<Prefab> MetalScrapePrefab;
  Asset<DecalDescriptor> BlastMarkDecal;
  /// What energy bolts hit.
  LayerMask EnergyLayers;
  /// The squared speed above which the dynamic collision quality makes a body continuous.
  float DynamicSqrdVelocityThreshold = 2500;

 private:
  const NeighbourIndex& Neighbours();
  void EaseTimeScale();
  void HandlePauseKeys();
  void HandleHotKeys();

  NeighbourIndex neighbours;
  bool chunksUpToDate = false;
  bool paused = false;
  bool pausedMenu = false;
  bool hasBeenPausedByOverlay = false;
  float timeScaleTarget = 1;
  Vec2 oldMousePos;
  std::vector<Ref<AudioSource>> audioSources;
};

}  // namespace game
