/*
 * Checks that overlapping world controls share one pointer and that a picture is sized to its
 * frame. Both tests build their objects by hand and let frames pass before reading the outcome.
 */
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "interaction/widgets/cover_image.h"
#include "interaction/widgets/screen_ui_event_emitter.h"
#include "support/engine_test.h"

namespace game {
namespace {

using WidgetsTest = SandboxTest;

TEST_F(WidgetsTest, OfTwoWorldControlsOneAtATimeHasThePointer) {
  std::vector<Ref<ScreenUIEventEmitter>> controls;
  std::string events;
  for (const std::string name : {"a", "b"}) {
    const auto object = CreateObject(name);
    object->SetPosition({2, 3});
    object->AddComponent<BoxCollider>();
    const auto control = controls.emplace_back(object->AddComponent<ScreenUIEventEmitter>());
    // The name is captured by value because it ends with this round of the loop, while `events`
    // outlives the handlers' use here.
    control->OnMouseEnter.Add(control, [&events, name] { events += "+" + name; });
    control->OnMouseExit.Add(control, [&events, name] { events += "-" + name; });
    control->OnMouseDown.Add(control, [&events, name] { events += "!" + name; });
  }
  ClickAt(ToScreen({2, 3}));
  // The pointer has not moved, yet the control beneath must take over: the first one leaves, then
  // the second is entered, which gives "-a+b".
  controls[0]->object->SetActive(false);
  Frames();
  MoveMouse(ToScreen({5, 3}));
  Frames();
  EXPECT_EQ(events, "+a!a-a+b-b");
  EXPECT_FALSE(ScreenUIEventEmitter::IsMouseOverAny());
}

TEST_F(WidgetsTest, ASquarePictureCoversOrFitsItsRectangle) {
  const auto canvas = Instantiate(Load<Prefab>("Widgets/Canvas"));
  // In a frame of 200 by 100 a square that covers takes the longer side, 200, and one that is
  // contained takes the shorter, 100.
  for (const auto& [mode, side] :
       {std::pair(UiCoverImage::ImageMode::Cover, 200), std::pair(UiCoverImage::ImageMode::Contain, 100)}) {
    const auto frame = Instantiate(Load<Prefab>("Widgets/Panel"), canvas);
    const auto cover = frame->AddComponent<UiCoverImage>();
    cover->Mode = mode;
    cover->RectTransform = frame->GetComponent<RectTransform>();
    cover->RectTransform->SetSize({200, 100});
    cover->Image = Instantiate(Load<Prefab>("Widgets/Spinner"), frame)->GetComponent<Image>();
    Frames(2);
    EXPECT_EQ(cover->Image->Rect().Width(), side);
    EXPECT_EQ(cover->Image->Rect().Height(), side);
  }
}

}  // namespace
}  // namespace game
