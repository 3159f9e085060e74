/*
 * Drives the static input system through its public calls: a test begins a scene in some universe,
 * presses keys or actions, lets frames pass and then asks what is down, held or up. Other tests
 * put binding text into the store first, since a scene begun afterwards reads it. The bindings are
 * state shared by these calls, so the order of storing, beginning, saving and loading matters.
 */
#include "interaction/input/input_system.h"

#include "engine/platform/store.h"
#include "support/engine_test.h"

namespace game {
namespace {

using InputSystemTest = EngineTest;

TEST_F(InputSystemTest, EveryActionHasADefaultKeyOfItsOwn) {
  InputSystem::BeginScene(ActionUniverse::Game);
  EXPECT_EQ(InputSystem::Actions().size(), 57u);
  for (const auto& [name, action] : InputSystem::Actions()) {
    EXPECT_NE(action->Key, Key::None) << name;
    for (const auto& [otherName, other] : InputSystem::Actions()) {
      // Two actions may share a key as long as their universes do not match.
      if (other == action || !Utils::UniverseMatches(action->Universe, other->Universe)) continue;
      EXPECT_NE(action->Key, other->Key) << name << " and " << otherName;
    }
  }
}

TEST_F(InputSystemTest, ActionsFireOnlyInTheirUniverse) {
  InputSystem::BeginScene(ActionUniverse::MapEditor);
  for (const char* action : {"fast", "selectMultiple", "pan"}) SetAction(action, true);
  Frames();
  EXPECT_FALSE(InputSystem::Held("fast"));
  EXPECT_TRUE(InputSystem::Held("selectMultiple"));
  EXPECT_TRUE(InputSystem::Held("pan"));
  // No frame runs between this change and the next check, so the universe has to be consulted when
  // the action is queried.
  InputSystem::SetCurrentUniverse(ActionUniverse::None);
  EXPECT_FALSE(InputSystem::Held("pan"));

  EXPECT_EQ(InputSystem::GetDisplayText("dance"), "?");
  EXPECT_EQ(TakeLog().warnings, std::vector<std::string>{"Could not retrieve control dance"});
}

TEST_F(InputSystemTest, AModifierMustBeHeldInTheSameFrame) {
  InputSystem::AddDefault({.Codename = "zap", .DefaultKey = Key::MouseLeft, .SecondaryKey = Key::LeftShift});
  EXPECT_EQ(InputSystem::GetDisplayText("zap"), "Left Mouse+LeftShift");
  const auto step = [&](Key key, bool down) {
    SetKey(key, down);
    Frames();
    // The three digits are Down, Held and Up, so "110" means pressed in this frame and held.
    return fmt::format("{:d}{:d}{:d}", InputSystem::Down("zap"), InputSystem::Held("zap"),
                       InputSystem::Up("zap"));
  };
  EXPECT_EQ(step(Key::MouseLeft, true), "000");
  // Adding the modifier late makes the action held, but not down, because its main key went down a
  // frame earlier.
  EXPECT_EQ(step(Key::LeftShift, true), "010");
  EXPECT_EQ(step(Key::MouseLeft, false), "001");
  EXPECT_EQ(step(Key::MouseLeft, true), "110");
  // Letting go of the modifier ends the hold without an Up; that takes the release of the main key
  // while the modifier is held, as in the "001" step.
  EXPECT_EQ(step(Key::LeftShift, false), "000");
  EXPECT_EQ(step(Key::MouseLeft, false), "000");
}

TEST_F(InputSystemTest, StoredBindingsWinOverDefaultsAndSurviveASave) {
  store::SetString(InputSystem::FilePath, R"({"undo": {"Key": 112, "Universe": 2}, "modded": {"Key": 109}})");
  InputSystem::BeginScene(ActionUniverse::Game);
  InputSystem::Save();
  // With the bindings in memory gone, the checks below can be met only by what Load brings back.
  InputSystem::Actions().clear();
  InputSystem::Load();
  EXPECT_EQ(InputSystem::GetDisplayText("undo"), "P");
  EXPECT_EQ(InputSystem::GetDisplayText("pause"), "Escape");
  EXPECT_EQ(InputSystem::Actions().at("modded")->Universe, ActionUniverse::None);
}

TEST_F(InputSystemTest, ADamagedTextLeavesTheBindingsUsable) {
  const std::string nested =
      R"({"undo": {"Key": )" + std::string(50000, '[') + std::string(50000, ']') + "}}";
  for (const std::string& text : std::vector<std::string>{
           "", "null", "[1]", R"({"undo": {"Ke)", R"({"undo": null})", nested,
           R"({"copy": {"Key": -9, "SecondaryKey": 99999, "Universe": 1}, "undo": {"Key": 1e99}})"}) {
    store::SetString(InputSystem::FilePath, text);
    InputSystem::BeginScene(ActionUniverse::Game);
    EXPECT_EQ(InputSystem::GetDisplayText("undo"), "Z") << text.substr(0, 40);
    EXPECT_FALSE(InputSystem::Held("copy"));
  }
  // Relies on the last text of the loop: copy is read before the number 1e99 in undo fails, so its
  // odd keys remain, while undo keeps its default.
  EXPECT_EQ(InputSystem::GetDisplayText("copy"), "-9+99999") << "what was read before the failure stays";
}

}  // namespace
}  // namespace game
