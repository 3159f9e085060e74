#include <cmath>

#include "core/physical/body_test.h"
#include "engine/physics/rigidbody.h"
#include "world/environment/ambient_temperature_grid.h"
#include "world/environment/temperature_target_rectangle.h"

namespace game {
namespace {

using Grid = AmbientTemperatureGridBehaviour;

class AmbientTemperature : public BodyTest {
 protected:
  AmbientTemperature() { LookAt({0, 5}, 10); }
  ~AmbientTemperature() override { UserPreferenceManager::Current().AmbientTemperatureTransfer = false; }

  static Grid& grid() { return *Grid::Instance; }
  /// One pass on this thread, while no other can start.
  static void Pass() {
    ASSERT_FALSE(UserPreferenceManager::Current().AmbientTemperatureTransfer);
    grid().Diffuse(grid().ReadDiffusionInput());
  }
  static void SetCell(Vec2i cell, float celsius) { grid().GetOrCreate(cell)->ForceSet(celsius); }
};

TEST_F(AmbientTemperature, PointsFallIntoCellsByRoundingHalvesToEven) {
  const std::pair<Vec2, Vec2i> cases[] = {{{0.5f, 1.5f}, {0, 2}},
                                          {{-0.5f, -1.5f}, {0, -2}},
                                          {{-2.5f, 2.4f}, {-2, 2}},
                                          {{kInfinity, NAN}, {2147483520, 0}},
                                          {{-1e30f, 3.6f}, {-2147483520, 4}}};
  for (const auto& [point, cell] : cases) EXPECT_EQ(grid().WorldToGridPoint(point), cell) << point.x;
  EXPECT_EQ(grid().GridToWorldPoint({-3, 4}), Vec2(-3, 4));
  // A point that is no number reads as the open air and leaves the grid alone.
  EXPECT_EQ(grid().GetTemperatureAtPoint({NAN, 0}), PhysicalBehaviour::AmbientTemperature);
  grid().ChangeTemperatureAt(Vec2(NAN, NAN), 100);
  EXPECT_EQ(grid().World.Size(), 0u);
}

TEST_F(AmbientTemperature, APassAveragesWithTheAmbientAirAndGrowsOnlyAroundExtremes) {
  ASSERT_EQ(PhysicalBehaviour::AmbientTemperature, 18);
  EXPECT_EQ(grid().GetTemperatureAtPoint({3, 3}), 18);

  SetCell({0, 5}, 100);
  Pass();
  EXPECT_FLOAT_EQ(grid().GetTemperatureAt({0, 5}), (100 + 4 * 18) / 5.f);
  EXPECT_EQ(grid().World.Size(), 1u);

  // Clamped to 350, 300 is not enough away from 18; -300 is.
  const std::pair<float, size_t> growth[] = {{300, 1}, {400, 5}, {-300, 5}};
  for (const auto& [celsius, cells] : growth) {
    grid().Clear();
    SetCell({0, 5}, celsius);
    Pass();
    EXPECT_EQ(grid().World.Size(), cells) << celsius;
  }
  // New neighbours start at ambient, and then take their share.
  EXPECT_FLOAT_EQ(grid().GetTemperatureAt({1, 5}), 18);
  grid().Clear();
  EXPECT_EQ(grid().GetTemperatureAt({0, 5}), 18);

  // Outside the map the air does not grow.
  SetCell({0, -50}, 1000);
  Pass();
  EXPECT_EQ(grid().World.Size(), 1u);
}

TEST_F(AmbientTemperature, APassIsAJacobiStep) {
  SetCell({0, 5}, 100);
  SetCell({1, 5}, 50);
  Pass();
  EXPECT_FLOAT_EQ(grid().GetTemperatureAt({0, 5}), (100 + 50 + 3 * 18) / 5.f);
  EXPECT_FLOAT_EQ(grid().GetTemperatureAt({1, 5}), (50 + 100 + 3 * 18) / 5.f);
}

TEST_F(AmbientTemperature, ChangesReachOnlyCellsThatExist) {
  grid().ChangeTemperatureAt(Vec2i{2, 2}, 10);
  grid().SetTemperatureAt(Vec2i{2, 2}, 50);
  EXPECT_EQ(grid().World.Size(), 0u);

  grid().EnsureExistence({2, 2});
  grid().ChangeTemperatureAt(Vec2i{2, 2}, 10);
  EXPECT_EQ(grid().GetTemperatureAt({2, 2}), 28);
  // These two write only what a pass is about to replace.
  grid().SetTemperatureAt(Vec2(2, 2), 500);
  grid().ChangeTemperatureAt(Vec2(2, 2), 500);
  EXPECT_EQ(grid().GetTemperatureAt({2, 2}), 28);
}

TEST_F(AmbientTemperature, ABodyAndACellMeetHalfway) {
  const Body block = Float("Block", {0.3f, 5.3f});
  Frames();
  block->ObjectArea = 10;
  block->rigidbody->SetMass(1);
  ASSERT_FLOAT_EQ(block->GetHeatCapacity(), 1);
  block->Temperature = 100;
  const auto cell = grid().GetOrCreate({0, 5});
  grid().Transfer(*block, *cell, 1);
  EXPECT_NEAR(block->Temperature, 99.836f, 0.001f);
  EXPECT_NEAR(cell->ReadTemperature, 18.164f, 0.001f);
  EXPECT_EQ(cell->WriteTemperature, cell->ReadTemperature);
}

TEST_F(AmbientTemperature, ABodySamplesTheAirUnitByUnitUpToThirtyUnits) {
  // The sprite of the block is a little over one unit high, so it takes two rows.
  const std::pair<Vec2, size_t> cases[] = {{{0.4f, 0.4f}, 1}, {{100, 1}, 60}, {{2.5f, 1}, 6}};
  for (const auto& [size, cells] : cases) {
    const Body block = Float("Block", {0.3f, 20.3f});
    block->object->SetLocalScale(size);
    block->Temperature = 60;
    grid().Clear();
    grid().TransferHeat(*block);
    EXPECT_EQ(grid().World.Size(), cells) << size.x;
    DestroyNow(block->object);
  }
  // The lone sample of the small block lies at its lower left corner.
  const Body small = Float("Block", {0.3f, 20.3f});
  small->object->SetLocalScale(Vec2(0.4f));
  grid().Clear();
  grid().TransferHeat(*small);
  EXPECT_TRUE(grid().World.Contains({0, 20}));
}

TEST_F(AmbientTemperature, AHotBodyWarmsTheAirAroundIt) {
  UserPreferenceManager::Current().AmbientTemperatureTransfer = true;
  const Body beam = Float("Beam", {0, 5});
  beam->Temperature = 1000;
  RunFor(1);
  // The air leaks its heat to the ambient air around it at every pass, so it warms only a little.
  EXPECT_GT(grid().GetTemperatureAtPoint({0, 5}), 18.05f);
  EXPECT_LT(beam->Temperature, 1000);
}

TEST_F(AmbientTemperature, ARectangleHoldsTheAirAtItsTarget) {
  const Ref<GameObject> source = Instantiate(Load<Prefab>("Tests/Heat/Rectangle"), Vec2(10, 10));
  const auto rectangle = source->GetComponent<TemperatureTargetRectangleBehaviour>();
  RunFor(0.5f);
  EXPECT_EQ(grid().World.Size(), 0u) << "only while the air is simulated";

  UserPreferenceManager::Current().AmbientTemperatureTransfer = true;
  RunFor(3);
  // Size 2 by 2: cells 9 and 10 each way.
  EXPECT_GT(grid().GetTemperatureAt({9, 9}), 300);
  EXPECT_GT(grid().GetTemperatureAt({10, 10}), 300);
  EXPECT_LT(grid().GetTemperatureAt({10, 10}), rectangle->TargetAmbientTemperature);
  EXPECT_LT(grid().GetTemperatureAt({12, 12}), grid().GetTemperatureAt({10, 10}));

  UserPreferenceManager::Current().AmbientTemperatureTransfer = false;
  grid().WaitForDiffusion();
  const float held = grid().GetTemperatureAt({10, 10});
  RunFor(0.5f);
  EXPECT_EQ(grid().GetTemperatureAt({10, 10}), held) << "cells keep their values while it is off";

  UserPreferenceManager::Current().AmbientTemperatureTransfer = true;
  grid().Clear();
  rectangle->Size = {0, 3};
  RunFor(0.5f);
  EXPECT_EQ(grid().GetTemperatureAt({10, 10}), 18);
}

// Run under the thread sanitizer too: the pass goes on while the main thread writes, clears and leaves.
TEST_F(AmbientTemperature, ThePassSurvivesRoomClearsAndTheEndOfTheScene) {
  UserPreferenceManager::Current().AmbientTemperatureTransfer = true;
  for (int i = 0; i < 12; ++i) Float("Beam", {i * 3.f - 18, 6})->Temperature = 900;
  // Room clears leave it, far enough away to keep its warmth from the bodies for a while.
  Instantiate(Load<Prefab>("Tests/Heat/Rectangle"), Vec2(0, 60));
  RunFor(2);
  ASSERT_GT(grid().World.Size(), 40u);

  for (int round = 0; round < 3; ++round) {
    Click("Clear scene");
    Frames(3);
    Click("Clear");
    EXPECT_EQ(grid().GetTemperatureAtPoint({0, 6}), 18);
    Float("Beam", {0, 6})->Temperature = 900;
    RunFor(0.5f);
  }
  EXPECT_GT(grid().GetTemperatureAtPoint({0, 6}), 18);
  OpenScene("Menu");
  EXPECT_FALSE(Grid::Instance);
}

// The clear empties the air before the brazier it dooms is gone, and the physics steps between must not
// warm it again.
TEST_F(AmbientTemperature, ARoomClearLeavesTheAirAmbientAroundTheHeatSourcesItRemoves) {
  UserPreferenceManager::Current().AmbientTemperatureTransfer = true;
  const Ref<GameObject> brazier = SpawnItem("Brazier", {0, 1});
  RunFor(1);
  ASSERT_GT(grid().GetTemperatureAtPoint(brazier->Find("Fire")->Position() + Vec2(0, 1)), 100);

  Click("Clear scene");
  Frames(3);
  Click("Clear");
  for (int x = -3; x <= 3; ++x)
    for (int y = 0; y <= 5; ++y) EXPECT_EQ(grid().GetTemperatureAt({x, y}), 18) << x << ", " << y;
}

}  // namespace
}  // namespace game
