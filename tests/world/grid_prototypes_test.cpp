/*
 * Checks a fixed-size grid by exact results and error texts, then steps two cell simulations by
 * hand and compares single cells with worked numbers. The grid tests need no engine, while the
 * controller tests hang a component on a fresh object inside the engine fixture. State carries
 * over from step to step within a test, so the expected values hold only in the order of calls
 * given.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/utils/grid.h"
#include "support/engine_test.h"
#include "world/environment/prototypes/pressure_grid_controller.h"
#include "world/environment/prototypes/radiation_grid_controller.h"

namespace game {
namespace {

// Returns the text of the out_of_range error the call throws, or an empty string if it throws
// nothing, so comparing with a message also fails when no error came. An exception of another type
// passes through and fails the test.
std::string RangeError(auto&& call) {
  try {
    call();
  } catch (const std::out_of_range& error) {
    return error.what();
  }
  return "";
}

TEST(GridTest, ChecksItsRangeXFirstAndWalksColumnByColumn) {
  Grid<int> grid(64, 2);
  EXPECT_FALSE(grid.TryGet(-1, 0).first);
  EXPECT_EQ(RangeError([&] { grid.Get(-1, 0); }), "X (-1) is out of range (0, 63)");
  // Both coordinates are out of range on this 64 by 2 grid; the text names X because X is checked
  // first.
  EXPECT_EQ(RangeError([&] { grid.Set(64, 5, 1); }), "X (64) is out of range (0, 63)");
  EXPECT_EQ(RangeError([&] { grid.Get(0, 2); }), "Y (2) is out of range (0, 1)");
  EXPECT_EQ(RangeError([&] { grid.GetCoordinatesFromIndex(128); }), "Index (128) is out of range (128)");
  // Cells are stored row by row, so index 65 is x 1 + y 1 × 64.
  EXPECT_EQ(grid.GetCoordinatesFromIndex(65), std::make_pair(1, 1));
  grid.Set(3, 1, 7);
  EXPECT_EQ(grid.Flat[3 + 64], 7);
  EXPECT_EQ(grid.TryGet(3, 1), std::make_pair(true, 7));

  const Grid<int> small(2, 2, {0, 1, 2, 3});
  std::string walk;
  // The rows are 0 1 and 2 3. Walking y within x reads 0, 2, then 1, 3.
  small.ForEach([&](const Grid<int>::Cell& cell) { walk += std::to_string(cell.Value); });
  EXPECT_EQ(walk, "0213");
  EXPECT_THROW(Grid<int>(3, 3, std::vector<int>(8)), std::invalid_argument);
}

TEST(GridTest, ComparesAndWritesBlocks) {
  Grid<int> grid(4, 3);
  const Grid<int> block(2, 2, {1, 2, 3, 4});
  // A block without cells has nothing that could differ, so it matches.
  EXPECT_TRUE(grid.BlockEquals(Grid<int>(0, 0), 0, 0));
  EXPECT_FALSE(grid.BlockEquals(block, 1, 2));
  // The offsets come as y, then x: (1, 2) puts the block's first cell at x 2, y 1 and its last,
  // the 4, at x 3, y 2.
  grid.WriteBlock(block, 1, 2);
  EXPECT_TRUE(grid.BlockEquals(block, 1, 2));
  EXPECT_EQ(grid.Get(3, 2), 4);
  // Hanging over the right edge never matches, and writing there stops at the first cell outside,
  // which in the column-by-column walk is (4, 0), after (3, 0) and (3, 1) were written.
  EXPECT_FALSE(grid.BlockEquals(block, 0, 3));
  EXPECT_THROW(grid.WriteBlock(block, 0, 3), std::out_of_range);
  EXPECT_EQ(grid.Get(3, 0), 1);
  EXPECT_EQ(grid.Get(3, 1), 3);
}

using GridPrototypes = EngineTest;

TEST_F(GridPrototypes, PressureCellsOscillateAndDieDown) {
  const Ref<PressureGridController> pressure =
      CreateObject("Pressure")->AddComponent<PressureGridController>();
  pressure->Brush({20, 30});  // cell (2, 3) and none of its neighbours, 10 units away
  int touched = 0;
  for (const PressureCell& cell : pressure->Cells().Flat) touched += cell.Density.Current == 1;
  EXPECT_EQ(touched, 1);
  const PressureCell& cell = pressure->Cells().Get(2, 3);
  pressure->Step();  // the step of the brush itself, which moves from what was there before
  EXPECT_FLOAT_EQ(cell.Density.Current, 1);
  pressure->Step();
  // The numbers fit a velocity that keeps 0.8 of itself and loses 0.6 of the density: 0 - 0.6 × 1
  // = -0.6 and 1 - 0.6 = 0.4, then -0.48 - 0.24 = -0.72 and 0.4 - 0.72 = -0.32.
  EXPECT_FLOAT_EQ(cell.DensityVelocity.Current, -0.6f);
  EXPECT_FLOAT_EQ(cell.Density.Current, 0.4f);
  pressure->Step();
  EXPECT_FLOAT_EQ(cell.DensityVelocity.Current, -0.72f);
  EXPECT_FLOAT_EQ(cell.Density.Current, -0.32f);
  for (int step = 0; step < 100; step++) pressure->Step();
  EXPECT_LT(std::abs(cell.Density.Current), 0.01f);
  EXPECT_EQ(pressure->Cells().Get(3, 3).Density.Current, 0);
  Frames(2, true);  // draws a dot a cell without complaint
}

TEST_F(GridPrototypes, RadiationCellsOvershootAndMakeNoNeighbours) {
  const Ref<RadiationGridController> radiation =
      CreateObject("Radiation")->AddComponent<RadiationGridController>();
  Frames(1);
  EXPECT_EQ(radiation->CellCount(), 64u * 64u);
  radiation->SetCell({10, 10}, 1);
  // Velocity 1 from the set: u = 1 - 0.4 - 8 × 0.3, times 0.99.
  radiation->UpdateGrid();
  // That is 1 - 1.8 × 0.99 = -0.782, already below zero after one update.
  EXPECT_NEAR(radiation->Find({10, 10})->Value, 1 + (1 - 0.4f - 2.4f) * 0.99f, 1e-5f);
  EXPECT_NEAR(radiation->Find({11, 10})->Value, 0.3f * 0.99f, 1e-6f);

  // At rest with velocity 0, the coupling overshoots past zero.
  RadiationGridController::Cell& lone =
      const_cast<RadiationGridController::Cell&>(*radiation->Find({40, 40}));
  // The cell starts at value 1, so it ends at 1 - (0.4 + 2.4) × 0.99 = -1.772.
  lone = {0, 1, 0};
  radiation->UpdateGrid();
  EXPECT_NEAR(lone.Value, -1.772f, 1e-5f);

  // The results fit cells 0.2 wide with the fraction dropped towards zero: -0.3 gives -1.5 and so
  // -1, where rounding down would give -2.
  EXPECT_EQ(radiation->WorldToGridPos({-0.3f, 100.1f}), Vec2i(-1, 500));
  radiation->SetCell({-1, 500}, 1);
  radiation->UpdateGrid();
  // Only the cell that was set is added; the update creates none of its eight neighbours.
  EXPECT_EQ(radiation->CellCount(), 64u * 64u + 1);
  // No cell exists there, so the fallback passed in comes back.
  EXPECT_EQ(radiation->GetCell({-5, -5}, 0.25f), 0.25f);
}

}  // namespace
}  // namespace game
