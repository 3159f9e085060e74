/*
 * Puts props into the sandbox and checks what a player would hear and see of them: the sound of a
 * blow, the height of a rebound, a signal flag going up and down, and lettering on mirrored items.
 * Sounds are read from the list of started clips, which is emptied by reading it, so each check
 * covers what has begun since the last one. Props of earlier cases are left in place, and each new
 * one is spawned further along x to keep clear of them.
 */
#include <algorithm>

#include "core/messages.h"
#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "machines/signals/activation_propagation.h"
#include "support/engine_test.h"

namespace game {
namespace {

using PropsTest = SandboxTest;

TEST_F(PropsTest, MakeTheirOwnSoundWhenStruck) {
  const std::pair<std::string, std::string> cases[] = {{"Gong", "Gong"},
                                                       {"Rattle", "Rattle"},
                                                       {"Sandbag", "Sand"},
                                                       {"Bat", "BatKnock"},
                                                       {"Vase", "CeramicBreak"}};
  float x = 0;
  for (const auto& [item, sound] : cases) {
    x += 20;
    LookAt({x, 1});
    // The gong is struck near the ground by a brick thrown from its left; the others are dropped
    // from a height of 5.
    const Ref<GameObject> prop = Instantiate(Load<Prefab>("Items/" + item), {x, item == "Gong" ? 0.9f : 5});
    if (item == "Gong")
      Instantiate(Load<Prefab>("Items/Brick"), {x - 1.5f, 1})->GetComponent<Rigidbody>()->SetVelocity({8, 0});
    // A shaken rattle sounds only by chance, so it may take another drop.
    bool heard = false;
    for (int drop = 0; drop < 4 && !heard; ++drop) {
      // The prop may be gone after the first drop, so the reference is tested before it is lifted
      // again.
      if (drop > 0 && prop) prop->SetPosition({x, 5});
      RunFor(3);
      heard = std::ranges::any_of(audio::TakeStarted(), [&sound = sound](const auto& one) {
        // Matching by prefix accepts clips whose names go on after the given word.
        return one.clip->name.starts_with(sound);
      });
    }
    EXPECT_TRUE(heard) << item;
  }
}

// Only a ball should bounce like one: a belt, a tread or a grip lands with a thud.
TEST_F(PropsTest, OnlyTheRubberBallBouncesHighWhenDropped) {
  const std::pair<std::string, bool> cases[] = {{"Rubber ball", true},
                                                {"Moving belt surface", false},
                                                {"Motorised wheel", false},
                                                {"Contact electrode", false}};
  float x = 0;
  for (const auto& [item, bounces] : cases) {
    x += 20;
    const Ref<GameObject> root = SpawnItem(item, {x, 2.5f});
    const Ref<Rigidbody> body = root->GetComponentInChildren<Rigidbody>();
    // An upward speed means that the body has struck the floor and is on its way back up.
    ASSERT_TRUE(RunUntil([&] { return body->Velocity().y > 0; }, 2)) << item << " never lands";
    float highest = 0;
    // The frame runs in the loop's increment, so the height at the moment of rebound counts as
    // well.
    for (int frame = 0; frame < 60; ++frame, Frames())
      highest = std::max(highest, body->object->Position().y);
    EXPECT_EQ(highest > 1.2f, bounces) << item << " rebounds to " << highest;
  }
}

// Reading takes every started clip off the list, not only the matching ones, so two counts in a
// row cannot look at the same sounds.
int CountStarted(std::string_view clip) {
  return static_cast<int>(std::ranges::count_if(
      audio::TakeStarted(), [&](const audio::StartedClip& one) { return one.clip->name.starts_with(clip); }));
}

TEST_F(PropsTest, SignalFlagIsUpOnlyWhileUsedAndIsHeardGoingEachWay) {
  const auto mast = Instantiate(Load<Prefab>("Items/SignalFlag"), {0, 0.95f});
  const auto flag = mast->Find("Flag"), arm = mast->Find("Arm");
  const float lowered = flag->LocalPosition().y;
  RunFor(0.5f);
  // Drops whatever was heard while the mast settled.
  audio::TakeStarted();
  for (int frame = 0; frame < 60; ++frame) {
    // The signal is sent anew before every frame, as a held key would do; the flag goes down once
    // the signals stop.
    mast->Send<msg::UseContinuous>(ActivationPropagation::FromUser());
    Frames();
  }
  EXPECT_GT(flag->LocalPosition().y, lowered + 0.6f);
  EXPECT_NEAR(arm->LocalRotation(), 0, 7);
  EXPECT_EQ(CountStarted("SignalFlagHoist"), 1) << "once as it sets off, not for every signal";
  RunFor(1);
  EXPECT_EQ(flag->LocalPosition().y, lowered);
  EXPECT_EQ(CountStarted("SignalFlagLower"), 1);
  RunFor(1);
  // The shorter prefix covers both the hoisting and the lowering clip.
  EXPECT_EQ(CountStarted("SignalFlag"), 0) << "nor while it rests";
}

// Lettering lies on an object of its own, which keeps it readable on a mirrored item and where it belongs.
TEST_F(PropsTest, LetteringReadsTheRightWayRoundWhereItBelongsOnAMirroredItem) {
  const char* const lettered[] = {"Delay box",       "Temperature gauge", "Pressure gauge",
                                  "Heavy generator", "Particle machine",  "Jet engine",
                                  "Metal block",     "Sandbag",           "Aerial bomb"};
  float x = -60;
  for (const char* item : lettered) {
    for (const bool flipped : {false, true}) {
      x += 8;
      const Ref<GameObject> root = SpawnItem(item, {x, 2}, flipped);
      const Ref<GameObject> label = root->Find("Label");
      ASSERT_TRUE(label) << item;
      const Ref<SpriteRenderer> lettering = label->GetComponent<SpriteRenderer>();
      EXPECT_TRUE(lettering->unmirrored) << item;
      const Bounds body = root->GetComponent<SpriteRenderer>()->WorldBounds();
      const Bounds on = lettering->WorldBounds();
      // Holding both corners of the lettering means holding its whole box.
      EXPECT_TRUE(body.Contains(on.min) && body.Contains(on.max)) << item << (flipped ? " mirrored" : "");
      // Mirroring puts it on the other side of the middle.
      const float side = on.Centre().x - body.Centre().x;
      // A label at local x 0.3 should lie 0.3 right of the item's middle, and 0.3 left of it when
      // flipped.
      const float expected = (flipped ? -1 : 1) * label->LocalPosition().x;
      EXPECT_NEAR(side, expected, 0.02f) << item << (flipped ? " mirrored" : "");
    }
  }
}

}  // namespace
}  // namespace game
