#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class AudioSource;
}

namespace game {

class FireLoopChunkBehaviour;

/// On the hub's object: the crackle of all fires, as one loop for each square patch of the map, so that a
/// blaze of a hundred bodies costs a few sources. The patches cover the camera's box as it is on the first
/// frame; a fire beyond it sounds from the nearest edge patch.
class FireLoopSoundControllerBehaviour : public Component {
 public:
  float ChunkSize = 5;  // world units along an edge
  /// The lower left corner of the grid.
  Vec2 Origin;
  /// Columns and rows.
  Vec2i ChunkGridSize;
  /// Column-major, each empty until a fire sounds there.
  std::vector<Ref<FireLoopChunkBehaviour>> FireChunks;

  void OnFirstFrame() override;

  /// Raises the volume of the patch at a position towards `volume` by the share `weight`. A quieter
  /// fire never lowers it: patches fade by themselves.
  void FuzzySetVolumeAt(Vec2 position, float volume, float weight);
  /// The column and row of a position, clamped into the grid.
  Vec2i WorldToGrid(Vec2 position) const;
  /// A cell outside the grid counts as the nearest one inside.
  Ref<FireLoopChunkBehaviour> GetOrCreateChunkAt(int x, int y);
  Ref<FireLoopChunkBehaviour> CreateChunkAt(int x, int y);
  void GenerateGrid();

 private:
  Ref<FireLoopChunkBehaviour>& Slot(int x, int y);
};

/// One patch of the fire sound. It sleeps, switched off, until a fire pushes it.
class FireLoopChunkBehaviour : public Component {
 public:
  /// Made on first use.
  Ref<engine::AudioSource> AudioSource;
  /// How far the sound carries.
  float Range = 5;
  float QuietDownSpeedMultiplier = 1;  // volume per second
  /// Where in the clip the loop starts, 0..1.
  float RandomStart = 0;
  /// Sounding.
  bool Dirty = false;

  void OnCreate() override;
  void OnFrame() override;

  void FuzzySetVolume(float volume, float weight);

 private:
  void CreateSource();
};

/// A fire that burns without a body to burn, such as a brazier's coals.
class FireSoundEmitter : public Component {
 public:
  float Intensity = 1;

  void OnPhysicsStep() override;
};

}  // namespace game
