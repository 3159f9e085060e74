/*
 * Draws the thermal overlay, shows the temperature under the pointer, and switches objects that
 * exist only in thermal vision. While the overlay is on, OnFrame calls Refresh at the preferred
 * rate; Refresh samples a square lattice of points, writes heat and opacity for each and uploads
 * the result as a texture. Toggling raises an event, which the switched objects join through the
 * static Instance. The readout works by itself, with queries at a single point.
 */
#include "world/view/thermal_vision.h"

#include <cmath>
#include <span>

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/temperature.h"
#include "engine/base/numbers.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/reflect/describe.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text/world_text.h"
#include "frontend/settings/preferences.h"
#include "interaction/dialogs/dialog_box.h"
#include "interaction/input/input_system.h"
#include "world/environment/ambient_temperature_grid.h"
#include "world/environment/lava.h"

namespace game {
namespace {

const Symbol kHeatData("_HeatData");

/// Bodies this far from the ambient temperature are fully opaque; the air only half.
constexpr float kOpaqueDifference = 5;  // degrees
constexpr float kAirOpacity = 0.5f;
/// The readout stops here and shows a "+".
constexpr float kTopOfScale = 99999;  // degrees Celsius

constexpr int kSide = ThermalVisionBehaviour::ThermalVisionResolution;
// There is one gap fewer than there are points, so the outermost points lie right on the square's
// edges. Five points would be 0.25 apart.
constexpr float kSpacing = 1.f / (kSide - 1);  // of the overlay's unit square

/// The lattice's columns and rows that a box in the world may cover, in the lattice's own coordinates.
struct LatticeRange {
  // Starts out empty, with each end before its start, and stays so if the constructor returns
  // early.
  int columnFrom = 0, columnTo = -1, rowFrom = 0, rowTo = -1;

  LatticeRange(const Affine& worldToLattice, const Bounds& box) {
    const Bounds local = worldToLattice.Box(box);
    // Converting a NaN or an infinity to an integer is undefined, so such a box covers nothing.
    if (!std::isfinite(local.min.x) || !std::isfinite(local.max.y) || !std::isfinite(local.max.x) ||
        !std::isfinite(local.min.y))
      return;
    // Rounding inwards keeps just the points inside the box: 2.3 to 5.8 covers 3 to 5, while 2.3
    // to 2.8 gives 3 to 2, which is empty.
    columnFrom = Max(CeilToInt(local.min.x), 0);
    columnTo = Min(FloorToInt(local.max.x), kSide - 1);
    rowFrom = Max(CeilToInt(local.min.y), 0);
    rowTo = Min(FloorToInt(local.max.y), kSide - 1);
  }
  bool IsEmpty() const { return columnFrom > columnTo || rowFrom > rowTo; }
  bool HasRow(int row) const { return row >= rowFrom && row <= rowTo; }
  bool HasColumn(int column) const { return column >= columnFrom && column <= columnTo; }
};

float TemperatureOf(const PhysicalBehaviour& body) {
  // A body that does not simulate temperature counts as ambient, and so comes out fully
  // transparent in the overlay.
  return body.SimulateTemperature ? body.Temperature : PhysicalBehaviour::AmbientTemperature;
}

}  // namespace

// ---- The overlay

COMPONENT(ThermalVisionBehaviour) {
  type.Authored(
      FIELDS(ThermalVisionEnabled, SpriteRenderer, ToRead, MinTemp, MaxTemp, OnThermalVisionToggle));
  type.Operations(METHODS(ToggleThermalVision, StartThermalVision, StopThermalVision));
}

void ThermalVisionBehaviour::OnCreate() {
  // OpenGL ES 3 samples two channels of eight bits on every graphics card, so there is no fallback to offer.
  materialInstance = MakeAsset<Material>(*SpriteRenderer->material);
  // Writes into the material's copy, which must therefore exist by now. The copy keeps this
  // overlay's texture out of the material it was made from.
  SetupTexture();
  Upload();
  SpriteRenderer->material = materialInstance;
  Instance = Ref(this);
  OnThermalVisionToggle();
}

void ThermalVisionBehaviour::OnDestroy() {
  tex = nullptr;
  materialInstance = nullptr;
}

void ThermalVisionBehaviour::SetupTexture() {
  // Two bytes a texel, one for heat and one for opacity.
  tex = MakeAsset<Texture>(kSide, kSide, TextureFormat::RG8);
  tex->wrap = WrapMode::Clamp;
  tex->mipmaps = false;
  materialInstance->values.SetTexture(kHeatData, tex);
}

void ThermalVisionBehaviour::Upload() { tex->Write(std::as_bytes(std::span(data))); }

void ThermalVisionBehaviour::OnFrame() {
  if (!DialogBox::IsAnyDialogboxOpen() && !Global::ActiveUiBlock() && InputSystem::Up("toggleThermalVision"))
    ToggleThermalVision();
  if (!ThermalVisionEnabled) return;
  if (!tex) SetupTexture();

  t += Time::RealDelta();
  // A rate of 0 in a hand-edited file would stop the picture for good.
  const int rate = Max(UserPreferenceManager::Current().ThermalVisionUpdateRate, 1);
  // Real time is counted, so the picture does not depend on game speed. At a rate of 10 it is
  // redone once more than 0.1 seconds have built up; the excess is dropped, so the rate is an
  // upper limit.
  if (t <= 1.f / static_cast<float>(rate)) return;
  Refresh();
  t = 0;
}

void ThermalVisionBehaviour::ToggleThermalVision() {
  ThermalVisionEnabled = !ThermalVisionEnabled;
  if (ThermalVisionEnabled)
    StartThermalVision();
  else
    StopThermalVision();
}

void ThermalVisionBehaviour::StartThermalVision() {
  // Set again here because this can also be called directly. It must come before the event, as
  // listeners read the flag.
  ThermalVisionEnabled = true;
  SpriteRenderer->enabled = true;
  OnThermalVisionToggle();
}

void ThermalVisionBehaviour::StopThermalVision() {
  ThermalVisionEnabled = false;
  SpriteRenderer->enabled = false;
  OnThermalVisionToggle();
}

uint8_t ThermalVisionBehaviour::CelsiusToData(float celsius) const {
  // With limits of 0 and 100, 25 degrees gives 63.75 and is stored as 64. Temperatures beyond the
  // limits take the end values, which keeps the result within a byte.
  const float heat = InverseLerp(MinTemp, MaxTemp, Clamp(celsius, MinTemp, MaxTemp)) * 255;
  return static_cast<uint8_t>(RoundToInt(heat));
}

uint8_t ThermalVisionBehaviour::GetAlphaFor(float celsius, float multiplier) {
  // The sign is dropped, so cold things stand out as much as hot ones. A body 2.5 degrees off is
  // about half opaque, and air as far off about a quarter.
  const float difference = std::abs(PhysicalBehaviour::AmbientTemperature - celsius);
  return static_cast<uint8_t>(ToInt(multiplier * 255 * Min(difference / kOpaqueDifference, 1)));
}

void ThermalVisionBehaviour::Refresh() {
  const Affine overlay = SpriteRenderer->object->Matrix();
  // From the world to columns and rows of the lattice.
  const Affine toLattice =
      Affine{{kSide - 1.f, 0}, {0, kSide - 1.f}, Vec2((kSide - 1) / 2.f)} * overlay.Inverse();
  // The upright box around the overlay, which is larger than the overlay itself when that is
  // rotated.
  const Bounds area = overlay.Box({{-0.5f, -0.5f}, {0.5f, 0.5f}});
  const float ambient = PhysicalBehaviour::AmbientTemperature;
  const bool airIsSimulated = UserPreferenceManager::Current().AmbientTemperatureTransfer;
  const Ref<AmbientTemperatureGridBehaviour> grid = AmbientTemperatureGridBehaviour::Instance;
  const uint8_t ambientHeat = CelsiusToData(ambient);

  // Only what lies over the area is looked at, and only at the texels that its box covers.
  SmallVector<LatticeRange, 4> lavaRanges;
  for (const auto& lava : LavaBehaviour::lavas) {
    if (!lava || !lava->Trigger) continue;
    const Bounds box = lava->Trigger->WorldBounds();
    if (box.Intersects(area)) lavaRanges.push_back(LatticeRange(toLattice, box));
  }
  struct Candidate {
    Ref<Collider> collider;
    LatticeRange range;
    uint8_t heat = 0;
    uint8_t alpha = 0;
  };
  SmallVector<Candidate, 64> candidates;
  for (const Ref<Collider> collider : physics::OverlapBox(area.Centre(), area.Size(), 0, ToRead)) {
    const Ref<PhysicalBehaviour> body = PhysicalBehaviour::Of(collider->object);
    if (!body) continue;
    const LatticeRange range(toLattice, collider->WorldBounds());
    if (range.IsEmpty()) continue;
    const float temperature = TemperatureOf(*body);
    // Heat and opacity are worked out once for each collider rather than at each texel it covers.
    candidates.push_back({collider, range, CelsiusToData(temperature), GetAlphaFor(temperature, 1)});
  }

  // Points into the candidates, which must not grow from here on, as growing could move them.
  SmallVector<const Candidate*, 64> inRow;
  for (int row = 0; row < kSide; ++row) {
    inRow.clear();
    for (const Candidate& candidate : candidates)
      if (candidate.range.HasRow(row)) inRow.push_back(&candidate);
    bool lavaInRow = false;
    for (const LatticeRange& range : lavaRanges) lavaInRow |= range.HasRow(row);

    for (int column = 0; column < kSide; ++column) {
      const int texel = row * kSide + column;
      // The reverse of toLattice: column 0 lies at -0.5 and the last at 0.5. The two must agree,
      // or the ranges would pick the wrong texels.
      const Vec2 point = overlay.Point(Vec2(column * kSpacing - 0.5f, row * kSpacing - 0.5f));

      if (lavaInRow) {
        bool maybeLava = false;
        for (const LatticeRange& range : lavaRanges)
          maybeLava |= range.HasRow(row) && range.HasColumn(column);
        if (maybeLava) {
          // The box is only a first sieve. Where the lookup finds no lava, the texel goes on to
          // bodies and air.
          if (const auto lava = LavaBehaviour::GetLavaAtPoint(point)) {
            SetHeatAt(texel, CelsiusToData(lava->LavaTemperature));
            SetAlphaAt(texel, 255);
            // Lava hides any body at the same point.
            continue;
          }
        }
      }

      const Candidate* hit = nullptr;
      for (const Candidate* candidate : inRow) {
        // The box test spares most points the exact one. Where colliders overlap, the first in the
        // query's order wins.
        if (candidate->range.HasColumn(column) && candidate->collider->Contains(point)) {
          hit = candidate;
          break;
        }
      }
      if (hit) {
        SetHeatAt(texel, hit->heat);
        SetAlphaAt(texel, hit->alpha);
      } else if (!airIsSimulated) {
        // Heat is written even though nothing shows, or the texel would keep the value of an
        // earlier refresh.
        SetHeatAt(texel, ambientHeat);
        SetAlphaAt(texel, 0);
      } else {
        // Without a grid the air counts as ambient, which makes it transparent.
        const float air = grid ? grid->GetTemperatureAtPoint(point) : ambient;
        SetHeatAt(texel, CelsiusToData(air));
        SetAlphaAt(texel, GetAlphaFor(air, kAirOpacity));
      }
    }
  }
  Upload();
}

// ---- The readout

COMPONENT(ThermalVisionTempDisplayBehaviour) { type.Authored(FIELDS(ToRead, Text)); }

// Gives the text a value even if the pause menu keeps OnFrame from setting one.
void ThermalVisionTempDisplayBehaviour::OnFirstFrame() { SetText(PhysicalBehaviour::AmbientTemperature); }

void ThermalVisionTempDisplayBehaviour::OnFrame() {
  if (!Global::main || Global::main->GetPausedMenu()) return;
  const Vec2 pointer = Global::main->MousePosition;
  object->SetPosition(pointer);

  // Bodies come first here, unlike in the overlay.
  for (const Ref<Collider> collider : physics::OverlapPoint(pointer, ToRead)) {
    // A collider without a body is passed over, so that one beneath it can still answer.
    if (const Ref<PhysicalBehaviour> body = PhysicalBehaviour::Of(collider->object)) {
      SetText(TemperatureOf(*body));
      return;
    }
  }
  if (const auto lava = LavaBehaviour::GetLavaAtPoint(pointer)) {
    SetText(lava->LavaTemperature);
  } else if (const auto grid = AmbientTemperatureGridBehaviour::Instance;
             grid && UserPreferenceManager::Current().AmbientTemperatureTransfer) {
    SetText(grid->GetTemperatureAtPoint(pointer));
  } else {
    SetText(PhysicalBehaviour::AmbientTemperature);
  }
}

void ThermalVisionTempDisplayBehaviour::SetText(float celsius) {
  const float clamped = Clamp(celsius, Utils::kAbsoluteZero, kTopOfScale);
  // In double, so that -273.15 stays below the half and reads as -273.1.
  // Adding 0 turns -0 into 0.
  const double shown = std::rint(static_cast<double>(Utils::CelsiusToPreference(clamped)) * 10) / 10 + 0.0;
  const std::string_view unit =
      Utils::GetTemperatureUnitSuffix(UserPreferenceManager::Current().TemperatureUnit);
  // The "+" goes by the unclamped Celsius value, whatever unit is shown: 150000 reads as the top
  // of the scale with a "+". Without it the format leaves a space at the end, which the loop takes
  // off.
  std::string text = fmt::format("{} {} {}", FormatFloat(static_cast<float>(shown)), unit,
                                 celsius >= kTopOfScale ? "+" : "");
  while (!text.empty() && text.back() == ' ') text.pop_back();
  Text->SetText(text);
}

// ---- Things seen only in thermal vision

COMPONENT(ExistInThermalVision) { type.Operations(METHODS(ThermalVisionToggled)); }

// Joins in the first frame, since Instance is set in the overlay's OnCreate. With no overlay the
// object is left as it is.
void ExistInThermalVision::OnFirstFrame() {
  const Ref<ThermalVisionBehaviour> vision = ThermalVisionBehaviour::Instance;
  if (!vision) return;
  vision->OnThermalVisionToggle.Add(this, &ExistInThermalVision::ThermalVisionToggled);
  // The event only reports changes, so the present state has to be applied here.
  ThermalVisionToggled();
}

void ExistInThermalVision::OnDestroy() {
  if (const Ref<ThermalVisionBehaviour> vision = ThermalVisionBehaviour::Instance)
    vision->OnThermalVisionToggle.Remove(Ref<Entity>(this));
}

void ExistInThermalVision::ThermalVisionToggled() {
  const Ref<ThermalVisionBehaviour> vision = ThermalVisionBehaviour::Instance;
  // This object must stay subscribed while inactive, because the event is what brings it back. A
  // missing overlay counts as switched off.
  object->SetActive(vision && vision->ThermalVisionEnabled);
}

}  // namespace game
