/*
 * Keeps air temperatures in a sparse map of cells and moves heat two ways. Bodies trade heat with
 * the cells under their sprite through `TransferHeat`, which creates missing cells as it goes. A
 * physics step also queues a diffusion pass when the last one has finished. The pass averages from
 * the read values into the write values, then syncs the cells, and raises `diffuseIsFree` as its
 * last act. Main thread and pass share the map and the cells, so the code relies on that flag and
 * on waiting for the pass before destruction.
 */
#include "world/environment/ambient_temperature_grid.h"

#include <cmath>

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/queries.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/settings/preferences.h"
#include "world/maps/map_config.h"
#include "world/maps/map_loader.h"
#include "world/view/camera_control.h"

namespace game {
namespace {

/// A body samples the air at points one unit apart over at most this many units each way.
constexpr float kMostSampledSize = 30;
/// The grid grows only around cells that differ from ambient by more than this, after clamping.
constexpr float kGrowthDifference = 300;
// Clamping makes extreme temperatures count as equal: 400 and 5000 both become 350, so their
// difference is 0 and no growth follows between them.
constexpr float kGrowthClamp = 350;

constexpr float kDebugLineWidth = 0.1f;  // world units
constexpr float kDebugLineSeconds = 15;

// The one place that decides what a missing or non-transferring cell reads as, so lookups and the
// pass agree on ambient.
float ReadCell(const AmbientTemperatureGridBehaviour::CellMap& world, Vec2i coordinates, float ambient) {
  const auto cell = world.Find(coordinates);
  return cell && cell->CanTransferTemperature ? cell->Get() : ambient;
}

}  // namespace

size_t AmbientTemperatureGridBehaviour::CellHash::operator()(Vec2i cell) const {
  // Both halves go through uint32_t first. Without that, a negative y would be sign-extended and
  // overwrite the bits that hold x. The steps below then spread both coordinates over the whole
  // key, so neighbouring cells do not get neighbouring hashes.
  uint64_t key = (uint64_t{static_cast<uint32_t>(cell.x)} << 32) | static_cast<uint32_t>(cell.y);
  key ^= key >> 33;
  key *= 0xff51afd7ed558ccdull;
  key ^= key >> 33;
  return static_cast<size_t>(key);
}

COMPONENT(AmbientTemperatureGridBehaviour) {
  type.Authored(FIELDS(ObjectToAirTransferRate, AirToObjectTransferRate, GridSize));
  type.Runtime(FIELDS(World, BlockedCells));
}

void AmbientTemperatureGridBehaviour::OnCreate() { Instance = Ref(this); }

void AmbientTemperatureGridBehaviour::OnDestroy() { WaitForDiffusion(); }

// ---- Reading and writing

float AmbientTemperatureGridBehaviour::GetTemperatureAt(Vec2i cell) const {
  return ReadCell(World, cell, PhysicalBehaviour::AmbientTemperature);
}

float AmbientTemperatureGridBehaviour::GetTemperatureAtPoint(Vec2 point) const {
  if (!IsFinite(point)) return PhysicalBehaviour::AmbientTemperature;
  return GetTemperatureAt(WorldToGridPoint(point));
}

// Cells are centred on multiples of `GridSize`, not cornered on them. With a size of 2, a point at
// x = 2.9 gives 1.45 and so cell 1, whose world point is x = 2.
Vec2i AmbientTemperatureGridBehaviour::WorldToGridPoint(Vec2 point) const {
  const float size = static_cast<float>(GridSize);
  return {RoundToInt(point.x / size), RoundToInt(point.y / size)};
}

Vec2 AmbientTemperatureGridBehaviour::GridToWorldPoint(Vec2i cell) const {
  return Vec2(cell.x * GridSize, cell.y * GridSize);
}

void AmbientTemperatureGridBehaviour::ChangeTemperatureAt(Vec2 point, float celsiusChange) {
  if (!IsFinite(point)) return;
  const auto cell = World.Find(WorldToGridPoint(point));
  if (cell && cell->CanTransferTemperature) cell->Set(cell->Get() + celsiusChange);
}

void AmbientTemperatureGridBehaviour::ChangeTemperatureAt(Vec2i coordinates, float celsiusChange) {
  const auto cell = World.Find(coordinates);
  // Writes both values, so the change can be read at once and a sync with no newer average behind
  // it keeps it.
  if (cell && cell->CanTransferTemperature) cell->ForceSet(cell->Get() + celsiusChange);
}

void AmbientTemperatureGridBehaviour::SetTemperatureAt(Vec2 point, float celsius) {
  if (IsFinite(point)) SetTemperatureAt(WorldToGridPoint(point), celsius);
}

void AmbientTemperatureGridBehaviour::SetTemperatureAt(Vec2i coordinates, float celsius) {
  const auto cell = World.Find(coordinates);
  if (cell && cell->CanTransferTemperature) cell->Set(celsius);
}

void AmbientTemperatureGridBehaviour::EnsureExistence(Vec2i cell) { GetOrCreate(cell); }

std::shared_ptr<AmbientTemperatureGridBehaviour::Cell> AmbientTemperatureGridBehaviour::GetOrCreate(
    Vec2i cell) {
  return World.GetOrAdd(cell, [] { return std::make_shared<Cell>(PhysicalBehaviour::AmbientTemperature); });
}

void AmbientTemperatureGridBehaviour::Clear() { World.Clear(); }

// ---- Exchange with bodies

void AmbientTemperatureGridBehaviour::TransferHeat(PhysicalBehaviour& body) {
  // A body that a room clear removes must not warm the emptied air in its last step.
  if (!body.SimulateTemperature || !body.spriteRenderer || body.object->IsBeingDestroyed()) return;
  const Bounds box = body.spriteRenderer->WorldBounds();
  const Vec2 centre = box.Centre();
  // Limits the work for huge sprites. The corner below is derived from this limited size, so a
  // larger body is sampled in a window around its centre.
  const Vec2 size = Min(box.Size(), Vec2(kMostSampledSize));
  if (!IsFinite(centre) || !IsFinite(size)) return;
  const int columns = CeilToInt(size.x);
  const int rows = CeilToInt(size.y);
  if (columns < 1) return;

  // Shares the exchange out among the samples, so a large body does not trade more merely for
  // having more of them. A box of 2.5 by 1 gives 3 columns and 1 row, hence a third each.
  const float multiplier = 1.f / static_cast<float>(columns * rows);
  const Vec2 corner = centre - size / 2;
  for (int i = 0; i < columns; ++i) {
    for (int j = 0; j < rows; ++j) {
      // Samples are one world unit apart whatever `GridSize` is. With larger cells several samples
      // can land in the same cell, which then takes part once per sample.
      const auto cell = GetOrCreate(WorldToGridPoint(corner + Vec2(i, j)));
      Transfer(body, *cell, multiplier);
    }
  }
}

// Both new temperatures come from the values read before either is written. With a body at 100,
// air at 20, capacity 1, rates of 0.002 and a multiplier of 0.25, the share is 0.0005 and the two
// move 0.04 towards each other. A larger capacity slows the body's change and speeds up the air's.
// The clamp keeps a step from overshooting the other side's temperature.
void AmbientTemperatureGridBehaviour::Transfer(PhysicalBehaviour& body, Cell& cell, float multiplier) {
  if (!body.SimulateTemperature) return;
  const float bodyTemperature = body.Temperature;
  const float air = cell.Get();
  const float capacity = body.GetHeatCapacity();
  body.Temperature =
      bodyTemperature + (air - bodyTemperature) * Clamp01(AirToObjectTransferRate / capacity * multiplier);
  cell.ForceSet(air + (bodyTemperature - air) * Clamp01(capacity * ObjectToAirTransferRate * multiplier));
}

// ---- Diffusion

void AmbientTemperatureGridBehaviour::OnPhysicsStep() {
  if (!UserPreferenceManager::Current().AmbientTemperatureTransfer) return;
  if (!diffuseIsFree) return;
  // Cleared before the task is queued, not just when it starts; otherwise a second physics step in
  // between could queue another pass over the same `passEntries`.
  diffuseIsFree = false;

  // The component waits for the pass before it goes, so the pass may use it.
  pass.emplace([this, input = ReadDiffusionInput()] { Diffuse(input); });
}

AmbientTemperatureGridBehaviour::DiffusionInput AmbientTemperatureGridBehaviour::ReadDiffusionInput() const {
  DiffusionInput input{.ambient = PhysicalBehaviour::AmbientTemperature};
  if (const Ref<MapConfig> map = MapConfig::Instance; MapLoaderBehaviour::CurrentMap() && map && map->Bounds)
    input.mapBounds = map->Bounds->BoundingBox;
  return input;
}

void AmbientTemperatureGridBehaviour::WaitForDiffusion() {
  if (!pass) return;
  try {
    // Collecting the result also brings an exception from the pass over to this thread, where it
    // is logged instead of spreading further.
    pass->Get();
  } catch (const std::exception& error) {
    LogError("The air's temperature could not spread: {}", error.what());
  }
  pass.reset();
}

void AmbientTemperatureGridBehaviour::Diffuse(const DiffusionInput& input) {
  diffuseIsFree = false;
  // A Jacobi step: every average reads the values from before the pass.
  World.CopyTo(passEntries);
  // `Set` touches just the write value while the averages use the read value, so the order of the
  // entries does not matter.
  for (const auto& [coordinates, cell] : passEntries)
    cell->Set(GetAverageNeighbouringTemperature(*cell, coordinates, input));
  // Cells that the pass or the main thread added meanwhile are synced too.
  World.CopyTo(passEntries);
  for (const auto& [coordinates, cell] : passEntries) cell->Sync();
  // Lets go of the cells, so those cleared from `World` are not kept alive until the next pass. It
  // must come before the flag, because a new pass may refill this vector as soon as the flag is
  // up.
  passEntries.clear();
  diffuseIsFree = true;
}

float AmbientTemperatureGridBehaviour::GetAverageNeighbouringTemperature(Cell& centre, Vec2i coordinates,
                                                                         const DiffusionInput& input) {
  const float c = centre.Get();
  const float ambient = input.ambient;
  const Vec2i neighbours[] = {{coordinates.x - 1, coordinates.y},
                              {coordinates.x + 1, coordinates.y},
                              {coordinates.x, coordinates.y + 1},
                              {coordinates.x, coordinates.y - 1}};
  float values[4];
  for (int n = 0; n < 4; ++n) values[n] = ReadCell(World, neighbours[n], ambient);

  const auto isDifferenceAboveThreshold = [](float a, float b) {
    return std::abs(Clamp(a, -kGrowthClamp, kGrowthClamp) - Clamp(b, -kGrowthClamp, kGrowthClamp)) >
           kGrowthDifference;
  };
  const auto createCell = [&](Vec2i cell) {
    // Ends growth from this cell for later passes. The flag is tested once before the loop, so the
    // remaining neighbours can still be created in this call.
    centre.CanCreateNeighbours = false;
    World.TryAdd(cell, std::make_shared<Cell>(ambient));
  };
  // At an ambient of 20, a cell at 330 differs by 310 and may grow, while one at 320 differs by
  // exactly 300 and may not. Without map bounds the grid does not spread at all.
  if (centre.CanCreateNeighbours && input.mapBounds &&
      input.mapBounds->Contains(GridToWorldPoint(coordinates)) && isDifferenceAboveThreshold(c, ambient)) {
    for (int n = 0; n < 4; ++n) {
      if (isDifferenceAboveThreshold(values[n], c) && !World.Contains(neighbours[n]))
        createCell(neighbours[n]);
    }
  }
  // Missing neighbours count as ambient, which is how heat leaks away: a lone cell at 120 in air
  // of 20 becomes (120 + 4 * 20) / 5 = 40.
  return (c + (values[0] + values[1] + values[2] + values[3])) / 5;
}

// ---- Obsolete

void AmbientTemperatureGridBehaviour::ComputeBlockedCellPositions() {
  LogInfo("Computing blocked ambient temperature cell positions...");
  BlockedCells.Clear();
  const Ref<CameraControlBehaviour> camera = Global::main->CameraControlBehaviour;
  const Bounds box = camera->BoundingBox;
  // A line across the box shows which area was looked at.
  camera->PostRender.Add(this, [box](const CameraOverlay& overlay) {
    overlay.list->AddLine(box.min, box.max, kDebugLineWidth, colors::kCyan);
  });
  CallAfter(kDebugLineSeconds, [this, camera] {
    if (camera) camera->PostRender.Remove(Ref<Entity>(this));
  });
  // Both corners are rounded to cells and the loops include the last one, so cells on the edge of
  // the view are tested too.
  const Vec2i from = WorldToGridPoint(box.min);
  const Vec2i to = WorldToGridPoint(box.max);
  for (int x = from.x; x <= to.x; ++x) {
    for (int y = from.y; y <= to.y; ++y) {
      const Vec2i cell{x, y};
      for (Ref<Collider> collider : physics::OverlapPoint(GridToWorldPoint(cell), Layer::Bounds)) {
        if (collider->object->GetLayer() != Layer::Bounds) continue;
        // Being in the map is what marks a cell as blocked; the stored value is not consulted. One
        // matching collider is therefore enough.
        BlockedCells.TryAdd(cell, std::make_shared<bool>(true));
        break;
      }
    }
  }
}

// Answers from the last computation, so cells outside the camera's box at that time read as free.
bool AmbientTemperatureGridBehaviour::IsInsideWorldWall(Vec2i cell) const {
  return BlockedCells.Contains(cell);
}

}  // namespace game
