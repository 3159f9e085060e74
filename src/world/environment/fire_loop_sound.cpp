/*
 * Mixes the sound of many fires into one looping source for each patch of a grid. A fire pushes
 * its volume at a position, the controller finds or makes the patch there, and the patch raises
 * its source towards that volume. Each frame the patch fades again, and goes back to sleep once it
 * is nearly silent. Fires therefore have to keep pushing to stay audible, and pushes are dropped
 * until GenerateGrid has set the grid's size.
 */
#include "world/environment/fire_loop_sound.h"

#include <cmath>
#include <string>

#include "core/behaviours/audio_source_time_scale.h"
#include "core/global.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/describe.h"
#include "world/view/camera_control.h"

namespace game {
namespace {

constexpr float kSilent = 0.05f;
constexpr float kNearDistance = 1;
constexpr float kEmitterWeight = 0.5f;
constexpr std::string_view kClip = "Audio/fire_loop";

}  // namespace

COMPONENT(FireLoopSoundControllerBehaviour) {
  type.Authored(FIELDS(ChunkSize));
  type.Runtime(FIELDS(Origin, ChunkGridSize, FireChunks));
  type.Operations(METHODS(GenerateGrid));
}

COMPONENT(FireLoopChunkBehaviour) {
  type.Authored(FIELDS(Range, QuietDownSpeedMultiplier));
  type.Runtime(FIELDS(AudioSource, RandomStart, Dirty));
}

COMPONENT(FireSoundEmitter) { type.Saved(FIELDS(Intensity)); }

// ---- The grid

void FireLoopSoundControllerBehaviour::OnFirstFrame() { GenerateGrid(); }

void FireLoopSoundControllerBehaviour::GenerateGrid() {
  const Ref<CameraControlBehaviour> view = Global::main ? Global::main->CameraControlBehaviour : nullptr;
  const Bounds box = view ? view->BoundingBox : Bounds{};
  const Vec2 cells = ChunkSize > 0 ? box.Size() / ChunkSize : Vec2{};
  // Rounded up so that the grid covers the whole box: 42 units in patches of 5 give 9 columns.
  // Without a view or a valid patch size one cell remains, so the clamps to size - 1 still hold.
  ChunkGridSize = {Max(CeilToInt(cells.x), 1), Max(CeilToInt(cells.y), 1)};
  Origin = box.min;
  // Filled when a fire first sounds: most scenes never burn anything.
  FireChunks.clear();
}

Vec2i FireLoopSoundControllerBehaviour::WorldToGrid(Vec2 position) const {
  if (!(ChunkSize > 0)) return {};
  const Vec2 cell = (position - Origin) / ChunkSize;
  // Rounds to the nearest patch, because CreateChunkAt puts a patch on its grid point and not in
  // the middle of a cell. With patches of 5, a fire 7 units from the origin goes to column 1, at
  // 5, and one at 8 units to column 2, at 10.
  return {Clamp(RoundToInt(cell.x), 0, ChunkGridSize.x - 1),
          Clamp(RoundToInt(cell.y), 0, ChunkGridSize.y - 1)};
}

void FireLoopSoundControllerBehaviour::FuzzySetVolumeAt(Vec2 position, float volume, float weight) {
  // The size is 0 before GenerateGrid, and a position that is not finite has no cell to round to.
  if (ChunkGridSize.x <= 0 || !std::isfinite(position.x) || !std::isfinite(position.y)) return;
  const Vec2i cell = WorldToGrid(position);
  GetOrCreateChunkAt(cell.x, cell.y)->FuzzySetVolume(volume, weight);
}

Ref<FireLoopChunkBehaviour>& FireLoopSoundControllerBehaviour::Slot(int x, int y) {
  if (FireChunks.empty())
    FireChunks.resize(static_cast<size_t>(ChunkGridSize.x) * static_cast<size_t>(ChunkGridSize.y));
  const size_t column = static_cast<size_t>(Clamp(x, 0, ChunkGridSize.x - 1));
  const size_t row = static_cast<size_t>(Clamp(y, 0, ChunkGridSize.y - 1));
  // With 3 rows, column 2 and row 1 give index 7.
  return FireChunks[column * static_cast<size_t>(ChunkGridSize.y) + row];
}

Ref<FireLoopChunkBehaviour> FireLoopSoundControllerBehaviour::GetOrCreateChunkAt(int x, int y) {
  const Ref<FireLoopChunkBehaviour> chunk = Slot(x, y);
  return chunk ? chunk : CreateChunkAt(x, y);
}

Ref<FireLoopChunkBehaviour> FireLoopSoundControllerBehaviour::CreateChunkAt(int x, int y) {
  // Clamped before use so that the name, the position and the slot agree.
  x = Clamp(x, 0, ChunkGridSize.x - 1);
  y = Clamp(y, 0, ChunkGridSize.y - 1);
  const Ref<GameObject> holder =
      CreateObject("FIRE CHUNK [" + std::to_string(x) + "," + std::to_string(y) + "]", object);
  holder->SetPosition(Origin + Vec2{static_cast<float>(x), static_cast<float>(y)} * ChunkSize);
  const Ref<FireLoopChunkBehaviour> chunk = holder->AddComponent<FireLoopChunkBehaviour>();
  // Has to be set before the first push, when CreateSource copies it into the source's reach.
  chunk->Range = ChunkSize;
  holder->SetActive(false);
  Slot(x, y) = chunk;
  return chunk;
}

// ---- A patch

void FireLoopChunkBehaviour::OnCreate() { RandomStart = Random::Value(); }

void FireLoopChunkBehaviour::CreateSource() {
  AudioSource = object->AddComponent<engine::AudioSource>();
  AudioSource->clip = Load<AudioClip>(kClip);
  AudioSource->minDistance = kNearDistance;
  AudioSource->maxDistance = Range;
  AudioSource->playOnCreation = false;
  AudioSource->rolloff = Rolloff::Logarithmic;
  AudioSource->loop = true;
  AudioSource->spatialBlend = 1;
  // Starts silent, so that the first push raises the volume from 0.
  AudioSource->volume = 0;
  object->AddComponent<AudioSourceTimeScaleBehaviour>()->Adopt(AudioSource);
}

void FireLoopChunkBehaviour::FuzzySetVolume(float volume, float weight) {
  // The first push after a sleep wakes the patch, and OnFrame can then fade it.
  if (!Dirty) {
    if (!AudioSource) CreateSource();
    Dirty = true;
    object->SetActive(true);
  }
  float& current = AudioSource->volume;
  // With a weight of 0.5, pushes of 1 take a silent patch to 0.5, then 0.75, less what fades in
  // between.
  if (volume >= current) current += Clamp01(weight) * (volume - current);
  if (!AudioSource->IsPlaying()) {
    // A start of its own for each patch keeps neighbouring loops from running in step.
    AudioSource->SetPlaybackTime(RandomStart * AudioSource->clip->length);
    AudioSource->Play();
  }
}

void FireLoopChunkBehaviour::OnFrame() {
  if (!Dirty || !AudioSource) return;
  // At a speed of 1, a patch left at 0.8 takes about 0.75 s to fall to this limit. What is left of
  // the volume stays on the source, and the next push goes on from there.
  if (AudioSource->volume > kSilent) {
    AudioSource->volume -= Time::Delta() * QuietDownSpeedMultiplier;
    return;
  }
  AudioSource->Stop();
  Dirty = false;
  object->SetActive(false);
}

// ---- Emitters

void FireSoundEmitter::OnPhysicsStep() {
  if (!Global::main) return;
  if (const Ref<FireLoopSoundControllerBehaviour> sound = Global::main->FireLoopSoundControllerBehaviour)
    sound->FuzzySetVolumeAt(object->Position(), Clamp01(Intensity), kEmitterWeight);
}

}  // namespace game
