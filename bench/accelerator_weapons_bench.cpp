#include "weapon_crowd.h"

namespace game::bench {
namespace {

/// Charged for most of a second and let go, again and again, with a full charge now and then.
const Weapon kAcceleratorGun{
    "Accelerator gun", {0, 1.2f}, 0, [](playtest::Playtest&, PhysicalBehaviour& gun, int frame) {
      const int cycle = frame % 180;
      if (cycle < 40 || (cycle >= 60 && cycle < 100) || (frame < 150 && cycle >= 120))
        ActivateContinuouslyByUser(gun);
    }};
const Weapon kWeavingCaster{
    "Weaving caster", {0, 1.2f}, 0, [](playtest::Playtest& game, PhysicalBehaviour& gun, int frame) {
      if (frame % 20 == 0) game.Activate(gun.object);
    }};

CROWD_BENCH(AcceleratorGun);
CROWD_BENCH(WeavingCaster);

/// A nuclear bomb set off among 500 bodies: 20 humans of 14 limbs and 220 crates. The counters are the worst
/// frame, outside drawing, from the blast until its ring has swept out, and the frame of the blast itself.
void NuclearBombAmongBodies(benchmark::State& state) {
  constexpr int kPeople = 20, kCrates = 220, kMeasuredFrames = 300;
  double worst = 0, first = 0;
  int worstFrame = 0;
  for (auto _ : state) {
    playtest::Playtest game({.start = playtest::Start::Sandbox});
    for (int i = 0; i < kPeople; ++i) game.SpawnItem("Human", {-60 + i * 6.f, 0});
    for (int i = 0; i < kCrates; ++i) {
      const int row = i / 44;
      game.SpawnItem("Crate", {-66 + (i % 44) * 3.f, 0.8f + row * 1.6f});
    }
    // Just above the top row of crates, so that it lands too softly to go off by itself.
    const Ref<GameObject> bomb = game.SpawnItem("Nuclear bomb", {0, 9});
    game.RunFor(2);
    game.Activate(bomb);
    for (int frame = 0; frame < kMeasuredFrames; ++frame) {
      const double milliseconds = game.Frames().milliseconds;
      if (frame < 2) first = Max(first, milliseconds);
      if (milliseconds > worst) worstFrame = frame;
      worst = Max(worst, milliseconds);
    }
  }
  state.counters["worst_ms"] = worst;
  state.counters["blast_frame_ms"] = first;
  state.counters["worst_frame"] = worstFrame;
}
BENCHMARK(NuclearBombAmongBodies)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game::bench
