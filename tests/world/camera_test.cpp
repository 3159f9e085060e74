/*
 * Drives the sandbox camera through mouse, wheel and key input, or by setting its target directly,
 * and checks where the view ends up. It also covers what depends on the view: the label of
 * followed bodies, the shake, the listener's volume, the backdrop, objects that keep in step with
 * the zoom, and distant echoes. Input takes effect only as frames run, so the helpers move frames
 * on after each change.
 */
#include "engine/render/camera.h"

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "frontend/settings/preferences.h"
#include "interaction/dialogs/dialog_box.h"
#include "support/engine_test.h"
#include "world/view/camera_control.h"
#include "world/view/camera_listener.h"
#include "world/view/camera_shake.h"
#include "world/view/distant_sound.h"
#include "world/view/following_view.h"
#include "world/view/view_helpers.h"

namespace game {
namespace {

constexpr Vec2 kPointer{900, 200};

class ViewTest : public SandboxTest {
 protected:
  ViewTest() {
    // The view ignores input while the pointer is at the edge of the screen, so it starts well
    // inside.
    MoveMouse(kPointer);
    Frames();
  }

  // Local to the rig, because a shake moves the root object and must not count as panning.
  Vec2 Centre() const { return camera->object->LocalPosition(); }
  void Hold(std::string_view action, float seconds) {
    SetAction(action, true);
    RunFor(seconds);
    SetAction(action, false);
    // Lets the release be seen before the caller looks at the view or presses the next key.
    Frames(2);
  }
  void Wheel(float notches, int times) {
    for (int i = 0; i < times; ++i) {
      TurnWheel(notches);
      Frames(2);
    }
  }
  Ref<PhysicalBehaviour> Block(std::string_view name, Vec2 position) {
    const Ref<GameObject> block = Instantiate(Load<Prefab>("Tests/ViewBlock"), position);
    block->SetName(name);
    return block->GetComponent<PhysicalBehaviour>();
  }

  const Ref<Camera> camera = Camera::Main();
  const Ref<CameraControlBehaviour> control = Global::main->CameraControlBehaviour;
};

TEST_F(ViewTest, TheWheelZoomsTowardsThePointerWithinLimits) {
  const Vec2 pointedAt = camera->ScreenToWorld(kPointer);
  Wheel(1, 5);
  // Each notch multiplies the size by 0.9, so five notches take it from 5 to about 2.95.
  EXPECT_NEAR(camera->orthographicSize, 5 * std::pow(0.9f, 5), 1e-3);
  EXPECT_LT(Distance(ToScreen(pointedAt), kPointer), 0.1f);

  Wheel(3, 20);
  const Vec2 atTheLimit = Centre();
  // At the limit, further turns must not move the centre either, or the view would creep towards
  // the pointer without zooming.
  Wheel(3, 2);
  EXPECT_EQ(camera->orthographicSize, 0.2f);
  EXPECT_EQ(Centre(), atTheLimit);
  Wheel(-10, 20);
  EXPECT_EQ(camera->orthographicSize, 1000);
}

TEST_F(ViewTest, ADragKeepsTheGrabbedPointUnderThePointer) {
  const Vec2 grabbed = camera->ScreenToWorld(kPointer);
  SetAction("pan", true);
  Frames();
  for (const Vec2 pointer : {Vec2{700, 300}, Vec2{1000, 500}}) {
    MoveMouse(pointer);
    Frames();
    EXPECT_LT(Distance(ToScreen(grabbed), pointer), 0.1f);
  }
}

TEST_F(ViewTest, KeysPanWhilePausedAndStopPastTheMap) {
  Global::main->SetPaused(true);
  LookAt({0, 0}, 10);
  Hold("panRight", 1);
  // At size 10 a second of panning covers 40 units, and the pause does not stop it.
  EXPECT_NEAR(Centre().x, 40, 0.01);
  Hold("panRight", 12);
  Hold("panDown", 2);
  // Twelve more seconds would reach 40 + 480 = 520, but the centre stops at 458. Downwards, two
  // seconds would cover 80 and it stops at 50.
  EXPECT_EQ(Centre(), Vec2(408 + 50, -50));
}

TEST_F(ViewTest, InputIsIgnoredAtTheEdgeAndUnderADialogOrThePauseMenu) {
  const auto responds = [&] {
    // Each call starts from the same view, so one case cannot affect the next. Either a pan or a
    // zoom counts as a response.
    LookAt({0, 0}, 5);
    Hold("panUp", 0.1f);
    Hold("zoomIn", 0.1f);
    return Centre() != Vec2(0, 0) || camera->orthographicSize != 5;
  };
  MoveMouse({0, 300});
  EXPECT_FALSE(responds());
  MoveMouse(kPointer);
  Global::main->OpenPauseMenu();
  EXPECT_FALSE(responds());
  Global::main->ClosePauseMenu();
  const Ref<DialogBox> dialog = DialogBoxManager::Notification("Wait");
  EXPECT_FALSE(responds());
  dialog->Close();
  EXPECT_TRUE(responds());
}

TEST_F(ViewTest, FollowsBodiesUntilTheyAreGoneOrThePlayerPans) {
  const auto left = Block("UpperArm(Clone)", {10, 0.5f}), right = Block("Head", {20, 0.5f});
  const Ref<Text> label = FindComponent<FollowingViewBehaviour>()->Text;
  control->CurrentlyFollowing = {left, right};
  Frames(2);
  EXPECT_NEAR(Centre().x, 15, 0.01);
  // The label drops the "(Clone)" suffix and splits the name into words. The view centres on the
  // mean of the bodies, (10 + 20) / 2 = 15.
  EXPECT_EQ(label->PlainText(), "Upper Arm, Head");
  Destroy(left->object);
  Frames(2);
  EXPECT_NEAR(Centre().x, 20, 0.01);
  Hold("panLeft", 0.1f);
  // Panning by hand ends the following for good instead of fighting with it.
  EXPECT_TRUE(control->CurrentlyFollowing.empty());
  EXPECT_EQ(label->PlainText(), "");
}

TEST_F(ViewTest, AHeavyFallShakesTheViewForUnderASecond) {
  const Ref<GameObject> rig = camera->object->Root();
  const auto block = Block("Weight", {0, 6});
  Frames();
  block->rigidbody->SetMass(30);
  // The impact moves the rig, not the camera within it. A second later the rig has to be back at
  // its origin.
  ASSERT_TRUE(RunUntil([&] { return Length(rig->Position()) > 0.005f; }, 2));
  RunFor(1);
  EXPECT_LT(Length(rig->Position()), 0.001f);

  // NaN would survive any gradual decay, so it has to be refused at the start.
  CameraShakeBehaviour::main->Shake(std::nanf(""), {});
  Frames();
  EXPECT_EQ(CameraShakeBehaviour::main->shakeIntensity, 0);
}

TEST_F(ViewTest, AFarViewIsQuieterAndItsBackdropStillFits) {
  const auto listener = camera->object->GetComponent<AudioListener>();
  EXPECT_EQ(listener->volume, 1);
  LookAt({100, 50}, 500);
  Frames();
  // The distance is capped at 1, however far out the view goes.
  EXPECT_EQ(CameraListenerBehaviour::NormalisedDistance, 1);
  EXPECT_LT(listener->volume, 1);
  const Bounds backdrop = FindObject("Backdrop")->GetComponent<SpriteRenderer>()->WorldBounds();
  EXPECT_LT(Distance(backdrop.min, camera->CurrentView().bounds.min), 0.01f);

  CameraListenerBehaviour::main->Mute();
  Frames();
  EXPECT_EQ(listener->volume, 0);
}

TEST_F(ViewTest, HelpersAreInStepWithTheViewInTheFrameOfAChange) {
  const auto icon = CreateObject("Icon")->AddComponent<IgnoreCameraZoom>();
  const auto parallax = camera->object->AddComponent<ParallaxBehaviour>();
  parallax->Container = CreateObject("Hills", camera->object);
  parallax->Depth = 30;
  // One frame has to carry the new target to the camera and from there to both helpers. If a
  // helper ran before the camera, it would still show the old view.
  control->targetPos = {8, 20};
  control->targetZoom = 10;
  Frames();
  EXPECT_EQ(icon->object->LocalScale(), Vec2(10, 10));
  // The container moves back by a quarter of the camera's (8, 20), and its scale is three quarters
  // of the zoom of 10.
  EXPECT_EQ(parallax->Container->LocalPosition(), Vec2(-2, -5));
  EXPECT_EQ(parallax->Container->LocalScale(), Vec2(7.5f, 7.5f));
}

TEST_F(ViewTest, EchoesObeyTheirPreference) {
  for (const bool on : {true, false}) {
    UserPreferenceManager::Current().DistantSoundEffects = on;
    // Discards what started earlier, so that only the echoes are counted.
    audio::TakeStarted();
    for (int type = 0; type <= 6; ++type)
      DistantSoundBehaviour::Instance->Play(static_cast<DistantSoundBehaviour::SoundType>(type), {});
    // Seven values are played but six clips start, so not every value has a clip.
    EXPECT_EQ(audio::TakeStarted().size(), on ? 6u : 0u);
  }
}

}  // namespace
}  // namespace game
