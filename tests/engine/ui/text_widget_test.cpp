/*
 * Edits a single text field through keys, pointer and clipboard and checks its text, its caret and
 * the events it raises. The fixture builds canvas, field, label and placeholder by itself, without
 * loading a scene, and writes the field's change, submit and end events into one list, so that
 * tests can compare their order. Pointer positions come from the label's own caret offsets and so
 * do not depend on the widths of a font.
 */
#include <gmock/gmock.h>

#include "engine/platform/window.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/interface.h"
#include "engine/ui/text.h"
#include "support/allocations.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;

/// A field of 300 by 60 units in the middle of the screen.
class TextWidgets : public EngineTest {
 protected:
  TextWidgets() {
    const auto canvas = CreateObject("Canvas")->AddComponent<Canvas>();
    const auto box = CreateObject("Field", canvas->object);
    RectTransform& rect = box->AddComponent<Image>()->Rect();
    rect.SetAnchor({Vec2(0.5f), Vec2(0.5f), Vec2(0.5f)});
    rect.SetSize({300, 60});
    field = box->AddComponent<InputField>();
    field->label = label = CreateObject("Label", box)->AddComponent<Text>();
    field->placeholder = CreateObject("Placeholder", box)->AddComponent<Text>();
    label->SetFontSize(40);

    field->onValueChanged.Add(field,
                              [this](const std::string& text) { events.push_back("changed " + text); });
    field->onSubmit.Add(field, [this](const std::string& text) { events.push_back("submit " + text); });
    field->onEndEdit.Add(field, [this](const std::string& text) { events.push_back("end " + text); });
    Frames();
  }
  // Quitting here, and not in the base class, matters: the listeners write to events, which still
  // exists in this body but is gone when the base destructor runs.
  ~TextWidgets() override { Quit(); }

  void Type(std::string_view text) {
    TypeText(text);
    Frames();
  }
  // The modifier stays down around the whole tap, and its release is followed by a frame so that
  // the next input starts without it.
  void Chord(Key modifier, Key key) {
    SetKey(modifier, true);
    TapKey(key);
    SetKey(modifier, false);
    Frames();
  }
  /// The gap before a character, on screen.
  Vec2 Gap(int position) const {
    // CaretOffset counts from the left edge of the label's area, so that edge is added before the
    // point goes from local to screen coordinates.
    return label->object->TransformPoint({label->Rect().Area().min.x + label->CaretOffset(position), 0});
  }

  Ref<InputField> field;
  Ref<Text> label;
  std::vector<std::string> events;
};

TEST_F(TextWidgets, AFieldTakesKeysOnlyWhileItHasTheFocus) {
  field->SetTextWithoutNotify("old");
  Type("x");
  // Gaining the focus by pointer selects the whole text, wherever the click lands. That is why
  // typing gives "я" and not a letter inserted into "old".
  ClickAt(Gap(1));
  Type("я箱");
  EXPECT_FALSE(field->placeholder->enabled);
  TapKey(Key::Backspace);
  // Enter ends the edit before it submits and drops the focus, so the "x" that follows leaves no
  // event.
  TapKey(Key::Enter);
  Type("x");
  EXPECT_THAT(events, ElementsAre("changed я", "changed я箱", "changed я", "end я", "submit я"));

  events.clear();
  TapAt(Gap(1));
  TapKey(Key::Delete);
  EXPECT_TRUE(field->placeholder->enabled);
  // Escape brings back the text from the start of this edit, "я", and reports it as a change. The
  // edit then ends without a submit.
  TapKey(Key::Escape);
  EXPECT_THAT(events, ElementsAre("changed ", "changed я", "end я"));
}

TEST_F(TextWidgets, ThePointerSelectsAndTheClipboardAndUndoWork) {
  field->SetText("<b>one two");
  field->Select();
  Frames();
  // The field shows markup as it was typed: "<b>" takes up positions 0 to 2, so gaps 3 and 6
  // enclose "one".
  Drag(Gap(3), Gap(6));
  Chord(Key::LeftControl, Key::X);
  EXPECT_EQ(window::ClipboardText(), "one");
  TapKey(Key::End);
  Chord(Key::LeftControl, Key::V);
  EXPECT_EQ(label->PlainText(), "<b> twoone");
  // Removes the word before the caret, "twoone", but leaves the space in front of it. Undo then
  // restores the word in one step.
  Chord(Key::LeftControl, Key::Backspace);
  EXPECT_EQ(field->GetText(), "<b> ");
  Chord(Key::LeftControl, Key::Z);
  EXPECT_EQ(field->GetText(), "<b> twoone");
}

TEST_F(TextWidgets, AFieldFiltersWhatIsEntered) {
  struct Case {
    InputContentType type;
    int limit;
    const char *pasted, *kept;
  };
  field->Select();
  // Decimal drops the "x", turns the comma into a point, and refuses a second point and a minus
  // that is not in front. A limit of 0 means no limit. The limit of 3 counts characters, not
  // bytes: "aя箱" takes six bytes in UTF-8.
  for (const Case& c : {Case{InputContentType::Decimal, 0, "-1x,5.-2", "-1.52"},
                        {InputContentType::Integer, 0, "1.5-", "15"},
                        {InputContentType::Standard, 3, "a\nя箱b", "aя箱"}}) {
    field->contentType = c.type;
    field->characterLimit = c.limit;
    window::SetClipboardText(c.pasted);
    // Selecting everything makes the paste replace what the previous case left behind.
    Chord(Key::LeftControl, Key::A);
    Chord(Key::LeftControl, Key::V);
    EXPECT_EQ(field->GetText(), c.kept);
  }
}

TEST_F(TextWidgets, ListenersMayRewriteTheTextOrCloseTheField) {
  // SetText raises the same event again from inside the listener, and the test for '#' ends that
  // recursion. Typing "a" gives "#a", then "#ab" and "#abc", where the field closes, so the "d"
  // from the same input is lost.
  field->onValueChanged.Add(field, [this](const std::string& text) {
    if (!text.starts_with('#')) field->SetText("#" + text);
    if (text == "#abc") field->object->SetActive(false);
  });
  field->Select();
  Type("abcd");
  EXPECT_EQ(field->GetText(), "#abc");
  EXPECT_EQ(events.back(), "end #abc");
}

TEST_F(TextWidgets, ALongLineScrollsWithTheCaret) {
  field->Select();
  // The line is far wider than the field. The end must show at the right edge while the caret is
  // there, and the start at the left edge after Home.
  Type(std::string(40, 'm'));
  EXPECT_EQ(label->CaretAt(label->Rect().ScreenBounds().max), 40);
  TapKey(Key::Home);
  EXPECT_EQ(label->CaretAt(label->Rect().ScreenBounds().min), 0);
}

TEST_F(TextWidgets, ACopyKeepsItsStyleAndFindsLinksAndSteadyTextAllocatesNothing) {
  label->SetStyle({.fontSize = 40, .align = TextAlign::Right});
  label->SetText("a <link=home>home");
  const auto copy = Instantiate(label->object, field->object)->GetComponent<Text>();
  Frames();
  const Bounds box = copy->Rect().ScreenBounds();
  // Right alignment puts "home" against the right edge, so a link found 10 pixels in from the
  // corner shows that the copy took over the style.
  EXPECT_EQ(copy->LinkAt(box.max - 10.0f), "home");
  EXPECT_FALSE(copy->LinkAt(box.Centre() - Vec2(10, 0)));

  // Painting once first lets the copy build what it needs. After that, setting the text it already
  // has and changing only its alpha must not allocate.
  ui::Paint();
  EXPECT_EQ(AllocationsIn([&] {
              copy->SetText(label->GetText());
              copy->color.a = 0.5f;
              ui::Paint();
            }),
            0u);
}

}  // namespace
}  // namespace engine
