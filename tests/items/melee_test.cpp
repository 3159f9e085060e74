/*
 * Throws each bladed item at a foam block from the left and then from the right, and checks that
 * the block reports being stabbed.
 */
#include "core/physical/physical_behaviour.h"
#include "engine/physics/physics.h"
#include "support/engine_test.h"

namespace game {
namespace {

using MeleeTest = SandboxTest;

TEST_F(MeleeTest, EveryBladeLodgesInFoamFromEitherSide) {
  const struct {
    const char* item;
    float reach;
    float degrees = 0;
  } blades[] = {{"Knife", 0.3f},  {"Sword", 0.72f},      {"Spear", 1.26f},
                {"Spike", 0.49f}, {"Spike", 0.49f, 180}, {"Axe", 0.25f}};
  for (const auto& [item, reach, degrees] : blades) {
    for (const float side : {1.f, -1.f}) {
      const auto foam = Instantiate(Load<Prefab>("Items/FoamBlock"), {0, 20});
      // The blade starts 1.2 beyond its reach, on the side it flies from: with side 1 the knife
      // starts at x = -1.5 and flies right.
      const auto blade =
          Instantiate(Load<Prefab>(std::string("Items/") + item), {-side * (reach + 1.2f), 20}, degrees);
      blade->SetLocalScale({side, 1});
      blade->GetComponent<Rigidbody>()->SetVelocity({side * 9, 0});
      RunFor(0.7f);
      EXPECT_TRUE(foam->GetComponent<PhysicalBehaviour>()->IsBeingStabbed()) << item << " " << side;
      Destroy(foam);
      Destroy(blade);
      Frames();
    }
  }
}

}  // namespace
}  // namespace game
