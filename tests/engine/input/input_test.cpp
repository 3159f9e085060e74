/*
 * Posts raw key, text, mouse and touch events and checks what the game sees of them frame by
 * frame. Posted events wait until BeginFrame, which may hold some back for a later frame so that
 * short presses are not lost. Keys, keystrokes, touches and the pointer are different views of the
 * same events: the left button appears as a touch, and a finger as the left button. The state is
 * shared by the whole process, so the fixture resets it around each test.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/input/events.h"

namespace engine::input {
namespace {

class InputTest : public testing::Test {
 protected:
  InputTest() { Reset(); }
  ~InputTest() override { Reset(); }

  /// Runs a frame and tells what the key did in it.
  static std::string Next(Key key) {
    BeginFrame();
    return std::string(Pressed(key) ? "P" : "") + (Held(key) ? "H" : "") + (Released(key) ? "R" : "");
  }
};

TEST_F(InputTest, KeysKeepTheirStoredNumbersAndNames) {
  EXPECT_EQ(KeyName(Key{27}), "Escape");
  EXPECT_EQ(KeyNamed("MouseLeft"), Key{323});
  EXPECT_EQ(KeyNamed("MouseRight"), Key{324});
  EXPECT_EQ(KeyNamed("MouseMiddle"), Key{325});
  EXPECT_EQ(KeyNamed("Nonsense"), std::nullopt);
  EXPECT_TRUE(std::is_sorted(AllKeys().begin(), AllKeys().end()));
  // Numbers that belong to no key are ignored when posted, whether negative, in a gap or far too
  // large.
  for (const Key unknown : {Key::None, Key{-1}, Key{300}, Key{100000}}) {
    PostKey(unknown, true);
    EXPECT_EQ(Next(unknown), "");
  }
}

TEST_F(InputTest, PressesWithinOneFrameAreAllSeen) {
  for (const bool down : {true, false, true}) PostKey(Key::F, down);
  // A key changes once per frame at most. Down, up and down posted together are therefore spread
  // over three frames, and the fourth shows the key simply held.
  for (const char* expected : {"PH", "R", "PH", "H"}) EXPECT_EQ(Next(Key::F), expected);

  PostKey(Key::F, true);
  EXPECT_EQ(Next(Key::F), "H") << "a repeat is no new press";
  // The repeat still counts as a keystroke, as text fields need it to.
  EXPECT_EQ(Keystrokes().size(), 1u);
}

TEST_F(InputTest, AModifierOutlastsTheFrameOfItsShortcut) {
  PostKey(Key::LeftControl, true);
  BeginFrame();
  PostKey(Key::Z, true);
  // The release arrives in the same frame as Z but is put off to the next one, so the shortcut
  // still finds Control held.
  PostKey(Key::LeftControl, false);
  EXPECT_EQ(Next(Key::Z), "PH");
  EXPECT_TRUE(Held(Key::LeftControl));
  EXPECT_TRUE(Keystrokes()[0].control);
  EXPECT_EQ(Next(Key::LeftControl), "R");
}

TEST_F(InputTest, TypingKeepsItsOrderAndSkipsBrokenBytes) {
  PostText("я\xff");
  PostKey(Key::Backspace, true);
  PostText("中");
  BeginFrame();
  // Two characters and the Backspace between them; the stray byte 0xFF yields no keystroke.
  ASSERT_EQ(Keystrokes().size(), 3u);
  EXPECT_EQ(Keystrokes()[0].character, U'я');
  EXPECT_EQ(Keystrokes()[1].key, Key::Backspace);
  EXPECT_EQ(Keystrokes()[2].character, U'中');
}

TEST_F(InputTest, TheLeftButtonIsATouchThroughItsRelease) {
  PostMouseMove({10, 20});
  PostKey(Key::MouseLeft, true);
  PostMouseMove({15, 20});
  BeginFrame();
  ASSERT_EQ(Touches().size(), 1u);
  EXPECT_EQ(Touches()[0].phase, TouchPhase::Began);
  // The move to (15, 20) came after the press and waits a frame, so the touch begins where the
  // button went down.
  EXPECT_EQ(PointerPosition(), Vec2(10, 20));

  BeginFrame();
  EXPECT_EQ(Touches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(Touches()[0].delta, Vec2(5, 0));
  BeginFrame();
  EXPECT_EQ(Touches()[0].phase, TouchPhase::Stationary);

  PostKey(Key::MouseLeft, false);
  EXPECT_EQ(Next(Key::MouseLeft), "R");
  // The ended touch stays listed for one frame, so that its end can be seen.
  ASSERT_EQ(Touches().size(), 1u);
  EXPECT_EQ(Touches()[0].phase, TouchPhase::Ended);
  EXPECT_FALSE(IsTouchMode());
  BeginFrame();
  EXPECT_TRUE(Touches().empty());
}

TEST_F(InputTest, TheFirstFingerIsThePointerUntilTheMouseIsUsedAgain) {
  PostTouch(7, {100, 100}, true);
  PostTouch(3, {200, 100}, true);
  EXPECT_EQ(Next(Key::MouseLeft), "PH");
  EXPECT_TRUE(IsTouchMode());

  PostMouseMove({1, 1});
  EXPECT_EQ(Next(Key::MouseLeft), "H");
  EXPECT_EQ(PointerPosition(), Vec2(100, 100)) << "a nudged mouse does not take a drag away";

  PostTouch(7, {100, 100}, false);
  EXPECT_EQ(Next(Key::MouseLeft), "R");
  // The lifted finger is still listed as ended. One frame later the second finger takes over the
  // pointer, without causing a new press.
  EXPECT_EQ(Touches().size(), 2u);
  EXPECT_EQ(Next(Key::MouseLeft), "");
  EXPECT_EQ(PointerPosition(), Vec2(200, 100));

  PostTouch(3, {200, 100}, false);
  PostMouseMove({5, 5});
  BeginFrame();
  // The frame that reports the last finger's end still belongs to touch; the mouse takes over in
  // the next.
  EXPECT_TRUE(IsTouchMode());
  BeginFrame();
  EXPECT_FALSE(IsTouchMode());
  EXPECT_EQ(PointerPosition(), Vec2(5, 5));
}

TEST_F(InputTest, LosingTheFocusLetsGoOfEverything) {
  PostKey(Key::W, true);
  PostKey(Key::MouseLeft, true);
  PostReleaseAll();
  // The press was posted before the focus was lost and is still seen; the release follows a frame
  // later.
  EXPECT_EQ(Next(Key::W), "PH");
  EXPECT_EQ(Next(Key::W), "R");
  EXPECT_EQ(Touches()[0].phase, TouchPhase::Canceled);

  // The real release that comes afterwards finds the button already up and changes nothing.
  PostKey(Key::MouseLeft, false);
  EXPECT_EQ(Next(Key::MouseLeft), "");
  EXPECT_TRUE(Touches().empty());
}

}  // namespace
}  // namespace engine::input
