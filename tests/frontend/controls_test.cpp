/*
 * Rebinds keys through the rows of the controls page and checks that the rows, the actions in
 * InputSystem and the shared editing flags agree. The tests open the page in the running sandbox,
 * find a row by the codename of its action and let it listen while keys and pointer are simulated.
 * At most one row may listen at a time, which static members of the row class keep track of, so
 * they have to be cleared however the listening ends. The last test needs no page and compares a
 * bare row with actions directly.
 */
#include <gmock/gmock.h>

#include "core/global.h"
#include "engine/input/input.h"
#include "engine/platform/store.h"
#include "engine/platform/window.h"
#include "engine/reflect/type_of.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frontend/settings/preferences.h"
#include "frontend/settings/trigger_editor.h"
#include "interaction/input/input_system.h"
#include "support/engine_test.h"

namespace game {
namespace {

class ControlsTest : public SandboxTest {
 protected:
  /// Opens the controls page, as F1 does.
  void OpenControls() {
    TapKey(Key::F1);
    Frames(2);
    // A failed ASSERT leaves only this helper, not the test that called it, so the test still runs
    // on with the failure recorded.
    ASSERT_TRUE(Global::main->GetPausedMenu());
  }
  // Looks at inactive rows as well, so a null result means that the list has no row for the
  // action, not that the row is merely hidden.
  static Ref<TriggerEditorBehaviour> Row(std::string_view codename) {
    for (const auto row : FindComponents<TriggerEditorBehaviour>(Search::IncludeInactive))
      if (row->ActionName == codename) return row;
    return nullptr;
  }
  static std::string Label(const Ref<TriggerEditorBehaviour>& row) { return row->Text->PlainText(); }
  static const InputAction& Action(std::string_view codename) { return *InputSystem::Actions().at(codename); }
};

TEST_F(ControlsTest, AKeyReleasedWhileAnotherIsHeldBecomesABindingWithAModifierThatOutlastsTheScene) {
  OpenControls();
  const auto row = Row("spawnRight");
  ASSERT_TRUE(row);
  EXPECT_EQ(Label(row), "E");
  row->StartWaiting();
  Frames(2);
  EXPECT_EQ(Label(row), "Press any button...");
  EXPECT_TRUE(TriggerEditorBehaviour::IsBeingEdited);
  EXPECT_FALSE(window::CursorVisible());

  SetKey(Key::LeftShift, true);
  Frames(2);
  // A goes up while LeftShift is still down, which makes A the key and LeftShift its modifier.
  // Letting go of LeftShift afterwards must not count as another binding.
  TapKey(Key::A);
  Frames(2);
  EXPECT_EQ(Label(row), "LeftShift + A");
  SetKey(Key::LeftShift, false);
  Frames(2);
  EXPECT_FALSE(TriggerEditorBehaviour::IsBeingEdited || TriggerEditorBehaviour::someoneIsWaiting);
  EXPECT_TRUE(window::CursorVisible());
  EXPECT_EQ(Action("spawnRight").Key, Key::A);
  EXPECT_EQ(Action("spawnRight").SecondaryKey, Key::LeftShift);

  // "left" has A too: both rows say so.
  const auto left = Row("left");
  EXPECT_EQ(row->Image->color.r, 0.25f);
  EXPECT_EQ(left->Image->color.r, 0.25f);
  EXPECT_EQ(Row("spawnLeft")->Image->color.r, 0);

  // The new binding is read from InputSystem again after the scene has been reopened, so it cannot
  // live in the rows alone.
  OpenScene("Sandbox");
  Frames(2);
  EXPECT_EQ(Action("spawnRight").Key, Key::A);
  EXPECT_EQ(Action("spawnRight").SecondaryKey, Key::LeftShift);
}

TEST_F(ControlsTest, MovingThePointerFarOrClosingTheMenuWhileListeningKeepsTheOldBinding) {
  OpenControls();
  const auto row = Row("copy");
  MoveMouse({400, 300});
  // The pointer has to arrive before listening starts, because the distance is measured from where
  // it is at that moment.
  Frames();
  row->StartWaiting();
  Frames(2);
  EXPECT_FALSE(Row("paste")->IsWaiting());
  Row("paste")->StartWaiting();  // only one listens
  EXPECT_FALSE(Row("paste")->IsWaiting());
  // 150 pixels from the start are still tolerated, 220 are not. The second move is only 70 pixels
  // long, so it is the distance from the start that counts and not the latest step.
  MoveMouse({400, 450});
  Frames(2);
  EXPECT_TRUE(row->IsWaiting());
  MoveMouse({400, 520});
  Frames(2);
  EXPECT_FALSE(row->IsWaiting());
  EXPECT_EQ(Label(row), "C");

  row->StartWaiting();
  Frames(2);
  // The menu closes under a row that is still listening. The row has to clear the shared flags and
  // show the cursor again without any key or pointer move to end it.
  Global::main->SetPausedMenu(false);
  Frames(2);
  EXPECT_FALSE(TriggerEditorBehaviour::IsBeingEdited || TriggerEditorBehaviour::someoneIsWaiting);
  EXPECT_TRUE(window::CursorVisible());
  // This is the row's field that holds its key, not the test helper of the same name that presses
  // keys.
  EXPECT_EQ(row->SetKey, Key::C);
  EXPECT_EQ(Action("copy").Key, Key::C);
  TapKey(Key::Escape);  // the pause key answers again
  Frames(2);
  EXPECT_TRUE(Global::main->GetPausedMenu());
}

TEST_F(ControlsTest, TheListLeavesOutHiddenAndEditorActionsYetEveryActionIsBound) {
  OpenControls();
  EXPECT_FALSE(Row("drag"));
  EXPECT_FALSE(Row("selectMultiple"));
  // Actions without a row still have their default keys, so being left out of the list must not
  // leave an action unbound.
  EXPECT_EQ(Action("selectMultiple").Key, Key::LeftShift);
  EXPECT_EQ(Action("selectMultiple").Universe, ActionUniverse::MapEditor);
  EXPECT_EQ(Action("drag").Key, Key::MouseLeft);
  std::vector<std::string> headings;
  for (const auto editor : FindComponents<ControlSchemeEditorBehaviour>(Search::IncludeInactive))
    for (const auto child : editor->Container->Children())
      if (!child->GetComponent<ActionControlBehaviour>())
        headings.push_back(child->GetComponentInChildren<Text>()->PlainText());
  EXPECT_THAT(headings, testing::ElementsAre("General", "User Interface", "Camera"));

  const auto row = Row("undo");
  // Clearing a binding reaches the action too, and the row then hides its button for unbinding,
  // since nothing is left to remove.
  row->Unbind();
  Frames();
  EXPECT_EQ(Label(row), "None");
  EXPECT_FALSE(row->UnbindButton->IsActive());
  EXPECT_EQ(Action("undo").Key, Key::None);
}

TEST_F(ControlsTest, ItsRowsFollowALanguageChosenWhileTheSceneRuns) {
  OpenControls();
  UserPreferenceManager::Current().Language = static_cast<decltype(Preferences::Language)>(3);
  // Writing the preference tells nobody, so the event is raised by hand with the description of
  // the member that changed.
  UserPreferenceManager::OnSettingsChangedEvent()(*TypeOf<Preferences>().FindMember("Language"));
  Frames(2);
  // The row is looked up only after the change, since the list may have been built anew and an
  // earlier reference could be stale.
  const auto row = Row("undo");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->object->GetComponentInParent<ActionControlBehaviour>()->Action->PlainText(), "Отменить");
  EXPECT_EQ(Label(row), "Z");
  const auto editor = FindComponents<ControlSchemeEditorBehaviour>(Search::IncludeInactive).front();
  EXPECT_EQ(editor->Container->Children().front()->GetComponentInChildren<Text>()->PlainText(), "Общие");
}

class TriggerEditorTest : public EngineTest {};

TEST_F(TriggerEditorTest, BindingsConflictWhereTheirUniversesMeetAndTheyShareAnyKey) {
  struct Case {
    ActionUniverse rowUniverse;
    Key key, modifier;
    ActionUniverse actionUniverse;
    Key actionKey, actionModifier;
    bool conflicting;
  };
  using enum ActionUniverse;
  // Both conditions must hold: the universes overlap and a key is shared. All meets Game, but None
  // does not even meet itself. Keys are compared across roles, so LeftShift as a modifier clashes
  // with LeftShift as a main key, whereas Key::None on both sides is not a shared key.
  const Case cases[] = {
      {Game, Key::A, Key::None, MapEditor, Key::A, Key::None, false},
      {Game, Key::A, Key::None, All, Key::A, Key::None, true},
      {None, Key::A, Key::None, None, Key::A, Key::None, false},
      {Game, Key::A, Key::LeftShift, Game, Key::B, Key::LeftShift, true},  // only the modifier
      {Game, Key::A, Key::LeftShift, Game, Key::LeftShift, Key::None, true},
      {Game, Key::A, Key::None, Game, Key::B, Key::None, false},
      {Game, Key::None, Key::None, Game, Key::None, Key::None, false},
  };
  const auto row = CreateObject("Row")->AddComponent<TriggerEditorBehaviour>();
  for (const Case& test : cases) {
    // One row serves all the cases, so its universe, key and modifier are all set again each time.
    row->Universe = test.rowUniverse;
    row->SetKey = test.key;
    row->SetSecondaryKey = test.modifier;
    const InputAction action(test.actionKey, test.actionModifier, test.actionUniverse);
    EXPECT_EQ(TriggerEditorBehaviour::AreConflicting(*row, action), test.conflicting)
        << KeyName(test.key) << " " << KeyName(test.actionKey);
  }
}

}  // namespace
}  // namespace game
