/*
 * Holds each power at a point and checks bodies placed within and beyond its effect, along with
 * the sounds and particles that go with it. Pointer speed decides what fire and lightning do: a
 * held or slow pointer acts on what is near, while a quick sweep throws a blast or a bolt along
 * its direction. Sounds are taken from a record that is emptied by reading, so each check covers
 * only what was played since the last one.
 */
#include "engine/audio/audio_source.h"
#include "interaction/tools/tools_test.h"

namespace game {
namespace {

using PowersTest = ToolsTest;

TEST_F(PowersTest, AreaPowersMoveWhatIsInReachAndShowAndSoundForTheWholeHold) {
  const struct {
    // The name builds both the tool's type name and its effect object's name, such as
    // "PushPowerTool" and "Push tool effect".
    const char* name;
    Vec2 direction;
  } powers[] = {{"Push", kRight}, {"Pull", kLeft}, {"Lift", kUp}};
  for (const auto& [name, direction] : powers) {
    // One block is 12 units from the pointer and the other 17, so the reach has to end between
    // them.
    const Body near = Float("Block", {12, 4}), far = Float("Block", {-17, 4});
    Controller().SetToolByTypeName(fmt::format("{}PowerTool", name));
    PressAt({0, 4});
    RunFor(0.5f);
    EXPECT_GT(Dot(near->rigidbody->Velocity(), direction), 3) << name;
    EXPECT_EQ(far->rigidbody->Velocity(), Vec2{}) << name;

    const Ref<GameObject> effectObject = FindObject(fmt::format("{} tool effect", name));
    const Ref<ParticleSystem> effect = effectObject->GetComponent<ParticleSystem>();
    const Ref<AudioSource> sound = effectObject->GetComponent<AudioSource>();
    EXPECT_TRUE(effect->IsEmitting()) << name;
    EXPECT_TRUE(sound->IsPlaying()) << name;
    LetGo();
    EXPECT_FALSE(effect->IsEmitting()) << name;
    EXPECT_FALSE(sound->IsPlaying()) << name;
    Destroy(near->object);
    Destroy(far->object);
  }
}

TEST_F(PowersTest, FireIgnitesNearbyAndOnlyASweepThrowsIt) {
  const Body near = Float("Block", {0, 5.2f}, "Wood");
  const Body ahead = Float("Block", {14, 4}, "Wood"), aside = Float("Block", {8, 8}, "Wood");
  Controller().SetToolByTypeName("PyroPowerTool");
  Frames(3);
  // The pointer jumps to the finger, which is no sweep.
  SetFinger(0, ToScreen({0, 4}), true);
  RunFor(0.3f);
  EXPECT_TRUE(near->OnFire());
  EXPECT_TRUE(TakeSounds("PyroBlast").empty());

  // Two steps of 3 units in consecutive frames make a sweep to the right. It points at the block
  // at x = 14 and passes 4 units below the one at {8, 8}.
  for (const float x : {3.f, 6.f}) {
    SetFinger(0, ToScreen({x, 4}), true);
    Frames();
  }
  Frames(3);
  EXPECT_GT(ahead->BurnProgress, 0);
  EXPECT_EQ(aside->BurnProgress, 0);
  EXPECT_FALSE(TakeSounds("PyroBlast").empty());
}

TEST_F(PowersTest, LightningChargesWhatIsHeldAndAFlickThrowsOneBoltPerCooldown) {
  const Body under = Float("Block", {0, 4}, "Metal"), target = Float("Block", {16, 4}, "Metal");
  Controller().SetToolByTypeName("LightningTool");
  PressAt({0, 4});
  // Half a unit over 30 frames is under 0.02 a frame, compared with 1.75 a frame in the flick that
  // follows.
  SweepTo({0.5f, 4}, 30);
  EXPECT_GT(under->Charge(), 0.5f) << "charged while held";
  EXPECT_TRUE(TakeSounds("LightningPowerThunder").empty()) << "a slow drag throws nothing";

  SweepTo({4, 4}, 2);
  Frames();
  EXPECT_GT(target->Charge(), 100) << "the bolt brings 150, which starts to leak away at once";
  EXPECT_EQ(TakeSounds("LightningPowerThunder").size(), 1u);
  // Both the way back and the second flick forward are as quick as the first, so only the cooldown
  // can keep them silent.
  SweepTo({0.5f, 4}, 2);
  SweepTo({4, 4}, 2);
  EXPECT_TRUE(TakeSounds("LightningPowerThunder").empty()) << "not within its cooldown";
  LetGo();
}

TEST_F(PowersTest, AFlickThatEndsOnABodyStrikesItRatherThanWhatLiesBeyond) {
  const Body near = Float("Block", {4, 4}, "Metal"), beyond = Float("Block", {16, 4}, "Metal");
  Controller().SetToolByTypeName("LightningTool");
  PressAt({0, 4});
  // In one frame, so that the bolt is thrown from inside the block.
  SweepTo({4, 4}, 1);
  Frames();
  EXPECT_EQ(TakeSounds("LightningPowerThunder").size(), 1u);
  EXPECT_GT(near->Charge(), 100);
  // The far block lies on the line of the flick, so it would be charged if the bolt passed over
  // the body it starts in.
  EXPECT_LT(beyond->Charge(), 1);
  LetGo();
}

TEST_F(PowersTest, LightningAnswersAnUnhurriedFlickAsWellAsAQuickOne) {
  const Body target = Float("Block", {16, 4}, "Metal");
  Controller().SetToolByTypeName("LightningTool");
  PressAt({0, 4});
  // Eight screen pixels a frame: a brisk move of the hand, well short of a fling across the screen.
  const float pixelsPerUnit = Length(ToScreen({1, 4}) - ToScreen({0, 4}));
  // Dividing by the pixels per unit turns 24 pixels into world units, whatever the camera's zoom.
  SweepTo({24 / pixelsPerUnit, 4}, 3);
  EXPECT_EQ(TakeSounds("LightningPowerThunder").size(), 1u);
  EXPECT_GT(target->Charge(), 100);
  LetGo();
}

}  // namespace
}  // namespace game
