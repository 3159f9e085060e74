/*
 * Rings bells through a direct signal, a metronome's wire, a timed gate, the step buttons and the
 * piano dialog, and checks both what is heard and what changes on the bell. The evidence is mostly
 * the audio log: TakeStarted hands over the clips begun since it was last called, each with its
 * source and frame, so a test empties it just before the act it measures. A bell's note is an
 * index into one shared catalogue, from which the tests also take the clips and names they expect.
 */
#include <gmock/gmock.h>

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type_of.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text/world_text.h"
#include "interaction/connections/connections_test.h"
#include "interaction/context_menu/context_menu_options.h"
#include "interaction/dialogs/dialog_box.h"
#include "machines/signals/delay_box.h"
#include "machines/signals/metronome.h"
#include "machines/signals/use_wire.h"
#include "machines/sound/bells.h"
#include "machines/sound/piano.h"
#include "state/object_state_converter.h"

namespace game {
namespace {

class BellsTest : public ConnectionsTest {
 protected:
  Ref<UniversalBellBehaviour> TunedBell(Vec2 position) {
    return Hang("Tuned bell", position)->object->GetComponent<UniversalBellBehaviour>();
  }
  static const std::vector<BellClip>& Notes() { return Global::main->BellClips->BellClips; }
  // The dialog is inactive until a bell opens it, so a search of active objects alone would find
  // no keys before then.
  static Found<UiPianoKeyBehaviour> Keys() {
    return PianoDialogBox::Instance->object->GetComponentsInChildren<UiPianoKeyBehaviour>(
        Search::IncludeInactive);
  }
  /// The frames at which the source began a clip.
  static std::vector<int> StartsOf(const std::vector<audio::StartedClip>& started,
                                   const Ref<AudioSource>& source) {
    std::vector<int> frames;
    for (const auto& one : started)
      if (one.source == source) frames.push_back(one.frame);
    return frames;
  }
  // True when the menu would show the button now. One without a condition is always shown, and an
  // identity that the menu lacks counts as not offered.
  static bool Offers(Component& owner, std::string_view identity) {
    for (const ContextMenuButton& button : PhysicalBehaviour::Of(owner.object)->ContextMenuOptions->Buttons)
      if (button.Identity == identity) return !button.Condition || button.Condition();
    return false;
  }
  // Runs the actions without asking the button's condition, so whether it is on offer has to be
  // checked separately with Offers.
  static void Press(Component& owner, std::string_view identity) {
    for (const ContextMenuButton& button : PhysicalBehaviour::Of(owner.object)->ContextMenuOptions->Buttons)
      if (button.Identity == identity)
        for (const auto& action : button.Actions) action();
  }
};

TEST_F(BellsTest, TheCatalogueHasAKeyOnThePianoForEachNote) {
  // Also keeps the loop over the notes from passing on an empty catalogue.
  ASSERT_GE(Notes().size(), 12u);
  std::vector<std::string> keys;
  for (Ref<UiPianoKeyBehaviour> key : Keys()) keys.push_back(key->BellClip.Name);
  for (const BellClip& note : Notes()) {
    EXPECT_THAT(keys, testing::Contains(note.Name));
    // Holds in both directions: a black key must have "Sharp" in its enum name, and a white one
    // must not.
    EXPECT_EQ(note.IsBlackKey(), EnumName(note.Key).find("Sharp") != std::string::npos) << note.Name;
  }
  const BellClip sharp{"CSharp4", PianoKey::CSharpDFlat};
  // With true a black key shows its sharp name alone but keeps the line break; with false the flat
  // name fills the second line. A white key has one line either way.
  EXPECT_EQ(sharp.GetDisplayName(true), "C♯\n");
  EXPECT_EQ(sharp.GetDisplayName(false), "C♯\nD♭");
  EXPECT_EQ((BellClip{"E4", PianoKey::E}.GetDisplayName(true)), "E");
}

TEST_F(BellsTest, ASignalRingsTheNoteAndTheNoteSetsColourSoundAndLabel) {
  const auto bell = TunedBell({0, 3});
  // Drops the clips begun while the bell was being hung.
  audio::TakeStarted();
  Activate(bell->object);
  Frames();
  const auto started = audio::TakeStarted();
  // Other clips may begin in the same frame, so it is enough that the note is among them. A new
  // bell stands at index 0.
  EXPECT_TRUE(std::ranges::any_of(started, [&](auto& one) { return one.clip == Notes()[0].Clip; }));

  bell->SetBellIndex(7);
  const Body body = PhysicalBehaviour::Of(bell->object);
  EXPECT_THAT(body->OverrideImpactSounds, testing::ElementsAre(Notes()[7].Clip));
  EXPECT_EQ(body->OverrideShotSounds, body->OverrideImpactSounds);
  EXPECT_EQ(bell->DetailViewLabel->GetText(), Notes()[7].GetDisplayName(true));
  // Dividing by the number of notes, not by the last index, keeps the highest note short of the
  // gradient's end: with 12 notes, index 7 gives 0.583 and index 11 gives 0.917.
  EXPECT_EQ(bell->object->GetComponent<SpriteRenderer>()->color,
            bell->ColourGradient.Evaluate(7.0f / float(Notes().size())));
}

TEST_F(BellsTest, AMetronomeRingsItATenthOfASecondAfterEachTick) {
  const auto metronome = Hang("Metronome", {0, 3})->object->GetComponent<MetronomeBehaviour>();
  const auto bell = TunedBell({3, 3});
  ASSERT_TRUE(Lay<UseWireBehaviour>("UseWireTool", {0, 3}, {3, 3}));
  metronome->SetTempo(2);
  audio::TakeStarted();
  Activate(metronome->object);
  // Long enough for six ticks at half a second each and for the ring that trails the last one, but
  // too short for a seventh tick.
  RunFor(3.05f);
  std::vector<audio::StartedClip> started = audio::TakeStarted();
  const std::vector<int> ticks =
      StartsOf(started, PhysicalBehaviour::Of(metronome->object)->MainAudioSource());
  std::vector<int> rings = StartsOf(started, bell->ClipSource);
  // Stops the test if it fails, because the lines below read ticks[0] and pair the two lists by
  // index.
  ASSERT_EQ(ticks.size(), 6u);
  // The switching on itself leaves by the metronome's wire too.
  std::erase_if(rings, [&](int frame) { return frame < ticks[0]; });
  ASSERT_EQ(rings.size(), ticks.size());
  for (size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(rings[i] - ticks[i], 6, 1) << i;  // frames of 1/60 s
}

// The metronome ticks every 30 frames, and the gate lets a tick through only once 120 frames have
// passed since the last. The next tick after that is at most 30 frames away, which gives the
// bounds of 120 and 150.
TEST_F(BellsTest, ThroughATimedGateOfTwoSecondsTheMetronomesBellRingsEveryTwoToTwoAndAHalf) {
  const auto second = Hang("Metronome", {0, 3})->object->GetComponent<MetronomeBehaviour>();
  const auto gate = Hang("Timed gate", {1.5f, 3})->object->GetComponent<TimedGateBehaviour>();
  const auto gatedBell = TunedBell({3, 3});
  // The gate hangs halfway and is wired on both sides, so the bell can hear the metronome only
  // through it.
  ASSERT_TRUE(Lay<UseWireBehaviour>("UseWireTool", {0, 3}, {1.5f, 3}));
  ASSERT_TRUE(Lay<UseWireBehaviour>("UseWireTool", {1.5f, 3}, {3, 3}));
  second->SetTempo(2);
  gate->SetDuration(2);
  audio::TakeStarted();
  Activate(second->object);
  // Even at the longest spacing of 2.5 s, nine seconds hold three rings, and so two gaps to
  // measure.
  RunFor(9);
  const std::vector<int> gated = StartsOf(audio::TakeStarted(), gatedBell->ClipSource);
  ASSERT_GE(gated.size(), 3u);
  for (size_t i = 1; i < gated.size(); ++i) {
    EXPECT_GE(gated[i] - gated[i - 1], 120) << i;
    EXPECT_LE(gated[i] - gated[i - 1], 150) << i;
  }
}

TEST_F(BellsTest, TheStepButtonsStayWithinTheCatalogueAndPlayTheNewNote) {
  const auto bell = TunedBell({0, 3});
  EXPECT_FALSE(Offers(*bell, "bellDecrementNote"));
  EXPECT_TRUE(Offers(*bell, "bellIncrementNote"));
  audio::TakeStarted();
  Press(*bell, "bellIncrementNote");
  EXPECT_EQ(bell->BellClipIndex, 1);
  // No frame has run since the press, so the button's action itself must start the clip.
  EXPECT_EQ(audio::TakeStarted().back().clip, Notes()[1].Clip);
  bell->SetBellIndex(int(Notes().size()) - 1);
  EXPECT_FALSE(Offers(*bell, "bellIncrementNote"));
  EXPECT_TRUE(Offers(*bell, "bellDecrementNote"));
}

TEST_F(BellsTest, ASavedNoteBeyondTheCatalogueIsBroughtWithinIt) {
  for (const int saved : {-3, 999}) {
    const auto bell = TunedBell({0, 3});
    // Written straight to the field, past SetBellIndex, to stand for a number read from a save.
    bell->BellClipIndex = saved;
    const std::vector<Ref<GameObject>> original{bell->object};
    // The inner call turns the bell into its saved state, and the outer one builds a new bell from
    // that at (3, 0).
    const Ref<GameObject> copy =
        ObjectStateConverter::Convert(ObjectStateConverter::Convert(original, {}), {3, 0}).at(0);
    Frames(2);
    const int index = copy->GetComponent<UniversalBellBehaviour>()->BellClipIndex;
    // Each side goes to its nearest end: -3 becomes 0, and 999 becomes the last index.
    EXPECT_EQ(index, saved < 0 ? 0 : int(Notes().size()) - 1);
    // Both go, so that the next pass finds the places free.
    Destroy(bell->object);
    Destroy(copy);
  }
}

TEST_F(BellsTest, TheClapperNeverPassesItsStops) {
  const auto bell = TunedBell({0, 3});
  // Far more than the 30 used further down, to drive the clapper hard against its stops.
  bell->ClapperIntensity = 5000;
  float widest = 0;
  for (int strike = 0; strike < 10; ++strike) {
    bell->Play();
    // Twenty frames are a third of a second, so the next strike can meet a clapper that is still
    // swinging. The angle is read every frame so as not to miss the peak.
    for (int frame = 0; frame < 20; ++frame) {
      Frames();
      widest = Max(widest, std::abs(bell->ClapperAngle()));
    }
  }
  // The stops are at 24 degrees, with 0.01 for rounding. The lower bound below makes sure that the
  // clapper did get near them.
  EXPECT_LE(widest, 24.01f);
  EXPECT_GT(widest, 20);

  // Without gravity a strike's swing only dies away.
  physics::SetGravity({});
  bell->ClapperIntensity = 30;
  // Lets the hard swings die down, so that the angle taken next is one of rest.
  RunFor(5);
  const float before = bell->ClapperAngle();
  bell->Play();
  RunFor(3);
  // With no weight to pull it back, the clapper is still more than 5 degrees from where it began
  // after three seconds. It may have come to rest at any angle, hence the difference and not the
  // angle itself.
  EXPECT_GT(std::abs(bell->ClapperAngle() - before), 5);
}

TEST_F(BellsTest, ThePianoSetsEverySelectedBellAndPassesOverOneDeletedMeanwhile) {
  const auto first = TunedBell({0, 3});
  const auto second = TunedBell({2, 3});
  const auto third = TunedBell({4, 3});
  Selection().Select(std::vector<Body>{PhysicalBehaviour::Of(first->object),
                                       PhysicalBehaviour::Of(second->object),
                                       PhysicalBehaviour::Of(third->object)});
  // Each bell asks for the piano in turn, and the one dialog gathers all three.
  for (auto bell : {first, second, third}) Press(*bell, "bellSetNote");
  Frames();
  ASSERT_TRUE(PianoDialogBox::Instance->object->IsActiveSelf());
  EXPECT_EQ(PianoDialogBox::SelectedBellClip->Name, Notes()[0].Name);

  // Deleted while the open dialog still counts it among its bells, so applying has to pass over it
  // and yet reach the third.
  Destroy(second->object);
  Frames();
  audio::TakeStarted();
  for (Ref<UiPianoKeyBehaviour> key : Keys())
    if (key->BellClip.Name == Notes()[5].Name) key->Click();
  PianoDialogBox::Instance->ApplyClicked();
  Frames();
  EXPECT_FALSE(PianoDialogBox::Instance->object->IsActiveSelf());
  EXPECT_EQ(first->BellClipIndex, 5);
  EXPECT_EQ(third->BellClipIndex, 5);
  // Choosing on the piano plays the key, not the bells.
  EXPECT_EQ(audio::TakeStarted().size(), 1u);

  // A note that the catalogue lacks changes nothing, and says so.
  Press(*first, "bellSetNote");
  PianoDialogBox::SelectedBellClip = BellClip{"Nowhere", PianoKey::C};
  PianoDialogBox::Instance->ApplyClicked();
  Frames(2);
  EXPECT_EQ(first->BellClipIndex, 5);
  const auto dialogs = FindComponents<DialogBox>();
  EXPECT_TRUE(std::ranges::any_of(
      dialogs, [](auto dialog) { return dialog->Title == "Could not find the selected piano key..."; }));
}

TEST_F(BellsTest, AHandBellRocksRightThenLeft) {
  const Body body = Hang("Hand bell", {0, 3});
  std::vector<float> pushes;
  for (int strike = 0; strike < 4; ++strike) {
    // Stops the swing left from the last strike, so that the sign of the speed shows this strike's
    // push alone.
    body->rigidbody->SetVelocity({});
    Activate(body->object);
    Frames(2);
    pushes.push_back(body->rigidbody->Velocity().x);
  }
  EXPECT_GT(pushes[0], 0);
  EXPECT_LT(pushes[1], 0);
  EXPECT_GT(pushes[2], 0);
  EXPECT_LT(pushes[3], 0);
  // Goes up by one at each strike, in step with the change of side.
  EXPECT_EQ(body->object->GetComponent<BellBehaviour>()->Counter, 4);
}

}  // namespace
}  // namespace game
