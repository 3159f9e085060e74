#pragma once

#include "core/prelude.h"
#include "core/utils/grid.h"

namespace engine {
class SketchRenderer;
}

namespace game {

/// How the widths of a prototype's dots are read.
enum class DotWidthMode { WorldUnits, ScreenPixels };

/// One cell of the pressure prototype: a damped oscillator of its own.
struct PressureCell {
  Prev<float> Density;
  Prev<float> DensityVelocity;
};

/// An experiment in air pressure: a square of independent damped density cells drawn as dots.
/// Nothing reads it; in a scene it runs by itself, fed by holding the backslash key at the pointer.
class PressureGridController final : public Component {
 public:
  int Width = 64;  // cells
  int Height = 64;
  float GridScale = 10;  // world units between cells
  DotWidthMode WidthMode = DotWidthMode::WorldUnits;
  float Retention = 0.8f;     // of the last step's velocity
  float BalanceForce = 0.6f;  // pull of the density back to 0
  float BrushDistance = 5;    // world units

  Grid<PressureCell>& Cells() { return cells; }

  Vec2 GetWorldPosition(int x, int y) const { return {x * GridScale, y * GridScale}; }
  /// Sets the density of every cell near `point` to 1.
  void Brush(Vec2 point);
  /// One damped step of every cell.
  void Step();

  void OnCreate() override;
  void OnPhysicsStep() override;
  void OnAfterFrame() override;

 private:
  Grid<PressureCell> cells{0, 0};
  Ref<engine::SketchRenderer> dots;
};

}  // namespace game
