/*
 * Simulates a lattice of cells whose density swings about 0 and dies away, and draws each one as a
 * dot. A physics step first applies the brush while the key is held, then moves every cell on;
 * drawing reads the current values after the frame. Cells do not affect one another.
 */
#include "world/environment/prototypes/pressure_grid_controller.h"

#include <algorithm>

#include "core/global.h"
#include "engine/input/input.h"
#include "engine/reflect/describe.h"
#include "engine/render/shapes/sketch_renderer.h"

namespace game {

ENUM(DotWidthMode, WorldUnits, ScreenPixels);

COMPONENT(PressureGridController) {
  type.Authored(FIELDS(Width, Height, GridScale, WidthMode, Retention, BalanceForce, BrushDistance));
}

void PressureGridController::OnCreate() {
  // Sized once: a later change of the width or height does not resize the grid. Negative sizes
  // become 0.
  cells = Grid<PressureCell>(std::max(Width, 0), std::max(Height, 0));
  dots = object->GetComponent<engine::SketchRenderer>();
  if (!dots) dots = object->AddComponent<engine::SketchRenderer>();
}

void PressureGridController::Brush(Vec2 point) {
  for (int x = 0; x < cells.Width; x++)
    for (int y = 0; y < cells.Height; y++)
      if (Distance(GetWorldPosition(x, y), point) < BrushDistance) cells.Get(x, y).Density.Current = 1;
}

void PressureGridController::Step() {
  for (PressureCell& cell : cells.Flat) {
    // With the default factors, a resting cell brushed to 1 stays at 1 for that step, then goes to
    // 0.4 and on to -0.32.
    cell.DensityVelocity.Current =
        cell.DensityVelocity.Previous * Retention - cell.Density.Previous * BalanceForce;
    cell.Density.Current += cell.DensityVelocity.Current;
  }
  for (PressureCell& cell : cells.Flat) {
    cell.Density.Previous = cell.Density.Current;
    cell.DensityVelocity.Previous = cell.DensityVelocity.Current;
  }
}

void PressureGridController::OnPhysicsStep() {
  if (engine::input::Held(Key::Backslash) && Global::main) Brush(Global::main->MousePosition);
  Step();
}

void PressureGridController::OnAfterFrame() {
  dots->widthsInPixels = WidthMode == DotWidthMode::ScreenPixels;
  cells.ForEach([&](const Grid<PressureCell>::Cell& cell) {
    const float density = cell.Value.Density.Current;
    // Only the colour is clamped, from white at 0 to red at 1; the width still shrinks below 5 for
    // a negative density.
    const float red = std::clamp(density, 0.f, 1.f);
    dots->Dot(GetWorldPosition(cell.X, cell.Y), density * 5 + 5, Color{1, 1 - red, 1 - red, 1});
  });
}

}  // namespace game
