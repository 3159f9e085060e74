/*
 * Works the right-click menu as a player does, by pointing at a body, opening the menu there and
 * clicking an entry by its label, and then checks what became of the body. The helpers run a few
 * frames between steps, so that input and menu can catch up before the next one. Flip and paste
 * make new bodies, which the tests pick up through `Newest` right after the action, before
 * anything else is spawned. Tests that depend on exact positions or on a steady state pause the
 * world first.
 */
#include <gmock/gmock.h>

#include "core/freeze_behaviour.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/rect_transform.h"
#include "interaction/arrange/layer_editor.h"
#include "interaction/arrange/serialised_layer.h"
#include "interaction/context_menu/appearance_options.h"
#include "interaction/dialogs/dialog_box.h"
#include "interaction/tools/tools_test.h"
#include "world/view/camera_control.h"

namespace game {
namespace {

class ContextMenuTest : public ToolsTest {
 protected:
  Body Put(std::string_view item, Vec2 position) {
    const Ref<GameObject> root = SpawnItem(item, position);
    Frames(2);
    return root->GetComponent<PhysicalBehaviour>();
  }
  // The ASSERT ends this helper but not the test that called it, so later steps still run after a
  // menu has failed to open.
  void OpenOn(Vec2 world) {
    PointAt(world);
    Frames(2);
    ClickAt(ToScreen(world), Key::MouseRight);
    Frames(2);
    ASSERT_TRUE(IsMenuOpen());
  }
  // Reads the position at the time of the call, so a body that has moved since it was spawned is
  // still hit.
  void Choose(std::string_view entry, Body on) {
    OpenOn(on->object->Position());
    Click(entry);
    Frames(2);
  }
  // Relies on new bodies being added at the end of the list, and gives one part, not the root,
  // when an item has several.
  static Body Newest() { return Global::main->PhysicalObjectsInWorld.back(); }
  // Tells a dimmed entry from a live one; the entry's object has to exist in either case.
  static bool IsUsable(std::string_view entry) {
    return FindObject(entry)->GetComponent<Button>()->Interactable();
  }
};

/// Draws that keep a fresh fire alight for a few frames.

TEST_F(ContextMenuTest, EachStateIsSetAndReversedByItsEntry) {
  const Body crate = Put("Crate", {2, 0.46f});
  // A reference, not a copy, so that the check for "Follow" sees the list as it is after each
  // choice.
  const auto& followed = Global::main->CameraControlBehaviour->CurrentlyFollowing;
  const std::tuple<const char*, const char*, std::function<bool()>> entries[] = {
      {"Freeze", "Unfreeze", [&] { return !crate->rigidbody->IsDynamic(); }},
      {"Make weightless", "Restore weight", [&] { return crate->IsWeightless; }},
      {"Disable collisions", "Enable collisions", [&] { return crate->object->GetLayer() == Layer::Debris; }},
      {"Ignite", "Extinguish", [&] { return crate->OnFire(); }},
      {"Arrange", "Stop arranging", [] { return LayerEditorController::IsOpen(); }},
      {"Follow", "Stop following", [&] { return Contains(followed, crate); }}};
  // A fresh flame may die down by chance in the steps that the menu takes to close and open again, so time
  // stands still while the entries are chosen: each state holds until its entry reverses it.
  Global::main->SetPaused(true);
  for (const auto& [on, off, holds] : entries) {
    Choose(on, crate);
    EXPECT_TRUE(holds() && !IsMenuOpen()) << on;
    Choose(off, crate);
    EXPECT_FALSE(holds()) << off;
  }
  Global::main->SetPaused(false);
}

TEST_F(ContextMenuTest, StaysOnScreenAndDimsWhatCannotBeDoneAfterADeletion) {
  const Body crate = Put("Crate", {2, 0.46f});
  Choose("Delete", crate);
  EXPECT_FALSE(crate);
  // This is the bottom right corner of a screen 1280 wide, where a menu that opened without being
  // shifted would run over the edge. The bounds below allow half a pixel for rounding.
  ContextMenuBehaviour::Instance->Show({1279, 1});
  Frames(30);
  EXPECT_FALSE(IsUsable("Copy") || IsUsable("Freeze") || IsUsable("Paste"));
  const Bounds box = RectTransform::Of(*ContextMenuBehaviour::Instance->object).ScreenBounds();
  EXPECT_TRUE(box.max.x <= 1280.5f && box.min.y >= -0.5f);
}

TEST_F(ContextMenuTest, OffersOfSeveralObjectsMergeAndReachThemAll) {
  const std::vector<Body> shapes{Put("Paintable square", {0, 0.4f}), Put("Paintable circle", {2, 0.4f})};
  Selection().Select(shapes);
  // Opened on one shape while both are selected: a single dialog has to come up, and its answer
  // has to reach both.
  Choose("Set object temperature", shapes[0]);
  ASSERT_EQ(FindComponents<DialogBox>().size(), 1u);
  FindComponent<DialogBox>()->SetEnteredText("90");
  Click("Apply");
  Frames(2);
  for (Body shape : shapes) EXPECT_NEAR(shape->Temperature, 90, 2);

  shapes[0]->object->GetComponent<EditableTintBehaviour>()->SetTint(colors::kRed);
  // The red was given to the first shape alone. Applying the picker unchanged must carry that
  // colour over to the second.
  Choose("Change the colour of this object", shapes[0]);
  Click("Apply");
  EXPECT_EQ(shapes[1]->object->GetComponent<EditableTintBehaviour>()->Tint, colors::kRed);
}

TEST_F(ContextMenuTest, FlipMirrorsInPlaceKeepsTheStateAndStaysUndoable) {
  const Body stand = Put("Stage stand", {2, 0.58f});
  for (const char* entry : {"Freeze", "Disable collisions", "Make invisible"}) Choose(entry, stand);
  const Vec2 place = stand->object->Position();
  Choose("Flip", stand);
  // Flip puts a new body in place of the old one, so `stand` turns null and the result has to be
  // fetched anew.
  const Body flipped = Newest();
  EXPECT_FALSE(stand);
  EXPECT_LT(Distance(flipped->object->Position(), place), 0.01f);
  EXPECT_EQ(flipped->object->LocalScale(), Vec2(-1, 1));
  EXPECT_EQ(flipped->object->GetLayer(), Layer::Debris);
  EXPECT_FALSE(flipped->rigidbody->IsDynamic() || flipped->spriteRenderer->enabled);
  TapAction("undo");
  EXPECT_FALSE(flipped);

  // This one comes from `Make` and not from `SpawnItem`. Flip must leave it alive instead of
  // removing what it cannot replace.
  const Body debris = Make("Block", {2, 0.5f});
  Frames(2);
  Choose("Flip", debris);
  EXPECT_TRUE(debris);
}

TEST_F(ContextMenuTest, FlipLeavesItemsOfSeveralPartsWhereTheyWere) {
  Pause();
  for (const char* item : {"Chest", "Table", "Lantern", "Stage stand"}) {
    const Ref<GameObject> root = SpawnItem(item, {3, 2});
    Frames(2);
    const Vec2 place = root->Position();
    Choose("Flip", root->GetComponent<PhysicalBehaviour>());
    // The last body listed may be just a part of the item, while place and scale are compared at
    // the root.
    const Ref<GameObject> flipped = Newest()->object->Root();
    EXPECT_FALSE(root) << item;
    EXPECT_LT(Distance(flipped->Position(), place), 0.03f) << item;
    EXPECT_EQ(flipped->LocalScale().x, -1) << item;
    Destroy(flipped);
    Frames(2);
  }
}

TEST_F(ContextMenuTest, APlantedTreeStaysPutAndItsCopiesKeepThePlayersChoice) {
  const Body tree = Put("Tree", {3, 4});
  RunFor(0.5f);
  EXPECT_FALSE(tree->rigidbody->IsDynamic());
  // Copies the tree from wherever it is now, pastes at `at` and tells whether the copy is held
  // still.
  const auto pastedIsFrozen = [&](Vec2 at) {
    OpenOn(tree->object->Position());
    Click("Copy");
    OpenOn(at);
    Click("Paste");
    Frames(3);
    return !Newest()->rigidbody->IsDynamic();
  };
  EXPECT_TRUE(pastedIsFrozen({6.5f, 2}));
  // From here on the copy has to follow the player's choice, and not be frozen again for being a
  // tree. The second paste goes higher up, clear of the first.
  Choose("Unfreeze", tree);
  EXPECT_TRUE(tree->rigidbody->IsDynamic());
  EXPECT_FALSE(pastedIsFrozen({6.5f, 5}));
}

TEST_F(ContextMenuTest, TheArrangedOrderSurvivesCopyAndPaste) {
  Pause();
  const Body behind = Put("Crate", {2, 2});
  const Body inFront = Put("Barrel", {2.5f, 2});
  inFront->spriteRenderer->sortingOrder = 7;
  Selection().Select(behind);
  TapAction("arrangeFront");
  // The barrel's order of 7 is the highest, so the crate brought to the front gets 7 + 1 = 8.
  EXPECT_EQ(behind->spriteRenderer->sortingOrder, 8);

  TapAction("arrangeSelection");
  // The crate is already foremost in its layer, so one more step takes it into the next layer.
  Click("One step forward");
  EXPECT_EQ(behind->spriteRenderer->sortingLayer, SortingLayer::Foreground);
  TapKey(Key::Escape);
  EXPECT_FALSE(LayerEditorController::IsOpen() || Global::main->GetPausedMenu());

  // Left of the crate's centre, because the barrel at 2.5 now shares part of its area.
  OpenOn({1.7f, 2});
  Click("Copy");
  OpenOn({4, 6});
  Click("Paste");
  Frames(2);
  // The barrel was the last body before the paste, so this shows that something was really added.
  EXPECT_NE(Newest(), inFront);
  EXPECT_EQ(Newest()->spriteRenderer->sortingLayer, SortingLayer::Foreground);
}

TEST_F(ContextMenuTest, ArrangingPassesOverASelectedBodyThatIsSwitchedOff) {
  Pause();
  const Body crate = Put("Crate", {2, 2}), barrel = Put("Barrel", {3, 2});
  Selection().Select(std::vector{crate, barrel});
  // Switched off after being selected, so the selection still holds it when the actions run.
  barrel->object->SetActive(false);
  for (const char* action : {"arrangeSelection", "arrangeFront"}) TapAction(action);
  EXPECT_TRUE(LayerEditorController::IsOpen());
  EXPECT_FALSE(barrel->object->GetComponent<SerialisedLayerBehaviour>());
}

TEST_F(ContextMenuTest, HotKeysActWithoutLeavingItOpen) {
  const Body crate = Put("Crate", {2, 0.46f});
  Selection().Select(crate);
  for (const char* action : {"freezeSelection", "igniteSelection"}) TapAction(action);
  EXPECT_TRUE(crate->object->GetComponent<FreezeBehaviour>());
  EXPECT_GT(crate->BurnIntensity, 0.9f);
  EXPECT_FALSE(IsMenuOpen());
}

TEST_F(ContextMenuTest, GoesWhenThePauseMenuOpensOverIt) {
  OpenOn(Put("Crate", {2, 0.46f})->object->Position());
  TapKey(Key::Escape);
  EXPECT_TRUE(Global::main->GetPausedMenu());
  EXPECT_FALSE(IsMenuOpen());
  // Looks at the object's own switch, which a hidden parent would not change.
  EXPECT_FALSE(ContextMenuBehaviour::Instance->object->IsActiveSelf());
}

}  // namespace
}  // namespace game
