/*
 * Runs the "Showcase" scene and judges it by what is heard and how its arms stand. A Knocker joins
 * each audio source and plays it on a collision, so silence at first and sound later show that
 * things fell and landed.
 */
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene.h"
#include "support/engine_test.h"

namespace engine {
namespace {

struct Knocker : Component {
  void Knock() { object->GetComponent<AudioSource>()->Play(); }
};

COMPONENT(Knocker) { type.Receives<msg::OnCollisionEnter2D>(&Knocker::Knock); }

using Showcase = EngineTest;

TEST_F(Showcase, CratesAreHeardToLandAndArmsLiftUntilTheyAreOverloaded) {
  audio::OpenLoopback();
  OpenScene("Showcase");
  for (Ref<AudioSource> source : FindComponents<AudioSource>()) source->object->AddComponent<Knocker>();
  const auto loudest = [] {
    float peak = 0;
    for (const float sample : audio::TakeHeard()) peak = Max(peak, std::abs(sample));
    return peak;
  };
  RunFor(0.2f);
  EXPECT_LT(loudest(), 0.001f);
  RunFor(2.8f);
  EXPECT_GT(loudest(), 0.05f);
  EXPECT_GT(FindObject("Barrel")->Position().y, 2);

  const Ref<GameObject> arm = FindObject("Arm");
  EXPECT_NEAR(arm->Rotation(), 40, 3);
  // A mirrored arm settles at the opposite angle.
  EXPECT_NEAR(FindObject("Mirrored arm")->Rotation(), -arm->Rotation(), 1);
  // The heavier arm overloads its hinge, and the joint is expected to be gone within 0.2 s.
  arm->GetComponent<Rigidbody>()->SetMass(30);
  RunFor(0.2f);
  EXPECT_FALSE(arm->GetComponent<HingeJoint>());
}

}  // namespace
}  // namespace engine
