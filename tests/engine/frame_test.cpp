// What must hold for a whole frame, with every part of the engine at work in it.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "engine/reflect/describe.h"
#include "playtest/playtest.h"
#include "support/allocations.h"

namespace engine {
namespace {

/// Hops at random, is blown sideways by the mouse, and knocks when it lands.
class Restless : public Component {
 public:
  Asset<AudioClip> knock;

  void OnFirstFrame() override {
    body = object->GetComponent<Rigidbody>();
    // The wait, the sideways push and thus the whole run depend on random numbers, which is what
    // lets the seed show in the poses.
    StartRoutine(Hop());
  }
  void OnPhysicsStep() override {
    if (input::Held(Key::MouseLeft)) body->AddForce({1, 0});
  }
  void Land() { object->GetComponent<AudioSource>()->PlayOneShot(knock); }

 private:
  Routine Hop() {
    while (true) {
      co_await Seconds(Random::Range(1, 2));
      body->AddImpulse({Random::Range(-0.2f, 0.2f), 3});
    }
  }

  Ref<Rigidbody> body;
};

COMPONENT(Restless) {
  type.Authored(FIELDS(knock));
  type.Receives<msg::OnCollisionEnter2D>(&Restless::Land);
}

class BusyScene : public playtest::Playtest {
 public:
  explicit BusyScene(std::uint64_t seed)
      : Playtest({.seed = seed, .width = 320, .height = 180, .content = {"test-data"}}) {
    OpenScene("Busy");
  }
  // Runs before the base class is torn down, so each test that plays this scene also fails on a
  // logged error.
  ~BusyScene() { EXPECT_EQ(TakeLog().errors, std::vector<std::string>()); }

  /// About two seconds, with the mouse in use.
  void Play(bool draw) {
    Drag({10, 10}, {100, 100});
    Frames(100, draw);
  }
};

std::vector<float> PosesAfterPlay(std::uint64_t seed, bool draw) {
  BusyScene scene(seed);
  for (int round = 0; round < 3; ++round) scene.Play(draw);
  std::vector<float> poses;
  for (const Ref<Rigidbody> body : FindComponents<Rigidbody>()) {
    // Position and rotation are compared bit for bit later; a tolerance would hide a small drift
    // between runs.
    poses.insert(poses.end(), {body->Position().x, body->Position().y, body->Rotation()});
  }
  return poses;
}

TEST(Frame, TheSameSeedAndInputGiveTheSameRunDrawnOrNot) {
  const std::vector<float> first = PosesAfterPlay(1, false);
  // Another seed has to give another result, or the equality below would hold even for a scene in
  // which nothing random happens.
  EXPECT_NE(PosesAfterPlay(2, false), first);
  EXPECT_EQ(PosesAfterPlay(1, true), first);
}

TEST(Frame, AllocatesNothingOnceItIsSteady) {
  BusyScene scene(1);
  // The warm-up lets pools and buffers grow to their final size. Its last round draws, so that the
  // buffers for drawing have grown too before anything is counted.
  for (int round = 0; round < 20; ++round) scene.Play(round == 19);
  EXPECT_EQ(AllocationsIn([&] { scene.Play(false); }), 0u);
  // Counted apart from the run without drawing, so a failure tells which half allocates.
  EXPECT_EQ(AllocationsIn([&] { scene.Play(true); }), 0u);
}

}  // namespace
}  // namespace engine
