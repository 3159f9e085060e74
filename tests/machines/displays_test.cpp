/*
 * Tests text displays, the television, the particle machine and the barrier beam by using them as
 * a player would and reading the state of their components. Most tests hang a device in the air
 * through the fixture, switch it with a signal and compare its renderers, sounds and particles;
 * two further fixtures let items stand on the sandbox floor. Copies made through the saved form
 * show which state outlives saving. Several devices react at once to being used, disabled or hit,
 * and those checks run with no frame between; where a test runs frames first, the device needs
 * them to start up or to catch up.
 */
#include <gmock/gmock.h>

#include <ctime>

#include "core/messages.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/queries.h"
#include "engine/platform/host.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/shapes/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text/world_text.h"
#include "engine/render/video_player.h"
#include "frontend/settings/preferences.h"
#include "interaction/connections/connections_test.h"
#include "interaction/context_menu/context_menu_options.h"
#include "machines/displays/display.h"
#include "machines/displays/obstruction_emitter.h"
#include "machines/displays/particle_machine.h"
#include "machines/displays/television.h"
#include "state/object_state_converter.h"
#include "weapons/ballistics/shot.h"
#include "world/maps/map_loader.h"
#include "world/view/light_sprite.h"

namespace game {
namespace {

using testing::Contains;

class DisplaysTest : public ConnectionsTest {
 protected:
  // Looks for the device on the hung object itself, so one that sits on a child, like the damage
  // meter's display, has to be fetched with a search through the children.
  template <class Device>
  Ref<Device> Spawn(std::string_view item, Vec2 position) {
    return Hang(item, position)->object->template GetComponent<Device>();
  }
  /// A copy made as saving and loading make one.
  static Ref<GameObject> SavedCopy(Ref<GameObject> original, Vec2 offset) {
    const std::vector<Ref<GameObject>> objects{original};
    // The inner call turns the object into its saved form, and the outer one builds new objects
    // from that, moved by the offset.
    return ObjectStateConverter::Convert(ObjectStateConverter::Convert(objects, {}), offset).at(0);
  }
  /// Sets the frozen clock so that the local time reads as given, whatever the time zone.
  static void SetLocalTime(int month, int day, int hour, int minute, int second) {
    // The wanted time is first set as if it were UTC, and the local time read back then shows the
    // zone's offset. In a zone two hours ahead, 1:30 reads back as 3:30, so the clock is moved two
    // hours back, to 23:30 UTC of the day before, which is 1:30 there.
    host::Overridden().now = {2025, month, day, hour, minute, second};
    const host::DateTime local = host::LocalNow();
    // The C calendar counts months from 0 and years from 1900, hence the shifts here and in the
    // conversion back.
    std::tm parts{.tm_sec = local.second,
                  .tm_min = local.minute,
                  .tm_hour = local.hour,
                  .tm_mday = local.day,
                  .tm_mon = local.month - 1,
                  .tm_year = local.year - 1900};
    // Taking the local parts for UTC and subtracting the true time leaves the zone's offset in
    // seconds.
    const std::time_t wanted = host::UnixTime() - (timegm(&parts) - host::UnixTime());
    std::tm utc{};
    gmtime_r(&wanted, &utc);
    host::Overridden().now = {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                              utc.tm_hour,        utc.tm_min,     utc.tm_sec};
  }
  /// The pool of light below a screen.
  static Ref<SpriteRenderer> LightOf(const SpriteRenderer& screen) {
    return screen.object->GetComponentInChildren<LightSprite>()->object->GetComponent<SpriteRenderer>();
  }
  // Finds a context menu entry by its identity. It throws when there is none, so a missing entry
  // fails the test there instead of handing back a reference to nothing.
  static ContextMenuButton& Button(Component& owner, std::string_view identity) {
    for (ContextMenuButton& button : PhysicalBehaviour::Of(owner.object)->ContextMenuOptions->Buttons)
      if (button.Identity == identity) return button;
    throw std::runtime_error("no such button");
  }
  // Runs the entry's actions directly, without opening the menu.
  static void Press(ContextMenuButton& button) {
    for (const auto& action : button.Actions) action();
  }
};

// ---- Text displays

TEST_F(DisplaysTest, TextTypedIntoSelectedDisplaysShowsOnThemAllAndSurvivesSaving) {
  std::vector<Ref<DisplayBehaviour>> displays;
  std::vector<Body> bodies;
  for (int i = 0; i < 3; ++i) {
    // The displays hang at x = -3, 0 and 3, far enough apart to be pointed at singly.
    displays.push_back(Spawn<DisplayBehaviour>("Text display", {-3.f + 3.f * i, 3}));
    bodies.push_back(displays.back()->PhysicalBehaviour);
  }
  Controller().SetToolByTypeName("DragTool");
  Selection().Select(bodies);
  PointAt(bodies[1]->object->Position());
  Frames(2);
  // The menu is opened on the middle display alone; that the text reaches the other two comes from
  // their being selected.
  ClickAt(ToScreen(bodies[1]->object->Position()), Key::MouseRight);
  Frames(2);
  ASSERT_TRUE(IsMenuOpen());
  Click("Change what the display displays on its display");
  Frames(2);
  TypeText("Now open");
  TapKey(Key::Enter);
  Frames(2);
  for (const Ref<DisplayBehaviour>& display : displays) {
    EXPECT_EQ(display->Value, "Now open");
    EXPECT_EQ(display->TextMesh->GetText(), "Now open");
  }

  // A new display is lit, so one signal turns it off.
  Activate(displays[0]->object);
  EXPECT_FALSE(displays[0]->Activated || displays[0]->Light->enabled || displays[0]->TextMesh->enabled);
  // The pool of light follows its own screen: the neighbour, which got no signal, keeps its light.
  EXPECT_FALSE(LightOf(*displays[0]->Light)->enabled);
  EXPECT_TRUE(LightOf(*displays[1]->Light)->enabled);
  // A dark copy must keep its text even though it does not show it, and the lit copy below must
  // come back lit, so both states are seen to be saved.
  const auto copy = SavedCopy(displays[0]->object, {0, 3})->GetComponent<DisplayBehaviour>();
  Frames();
  EXPECT_EQ(copy->TextMesh->GetText(), "Now open");
  EXPECT_FALSE(copy->Activated || copy->TextMesh->enabled);
  const auto lit = SavedCopy(displays[1]->object, {0, 3})->GetComponent<DisplayBehaviour>();
  Frames();
  EXPECT_TRUE(lit->Activated && lit->TextMesh->enabled && lit->Light->enabled);
  EXPECT_EQ(lit->TextMesh->GetText(), "Now open");
}

TEST_F(DisplaysTest, OnlyAnExactMatchOfTheTypedTextSetsOffItsEvent) {
  const auto display = Spawn<DisplayBehaviour>("Text display", {0, 3});
  int raised = 0;
  display->DontMindMe.push_back({"Open sesame", {}});
  display->DontMindMe.back().Event.Add(nullptr, [&] { ++raised; });
  // These differ from the wanted text in case, by a trailing space and by stopping short, and none
  // of them may raise the event.
  for (const char* text : {"open sesame", "Open sesame ", "Open"}) display->SetText(text);
  EXPECT_EQ(raised, 0);
  display->SetText("Open sesame");
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(display->TextMesh->GetText(), "Open sesame");
}

TEST_F(DisplaysTest, OneNewDisplayInTenStartsWithARandomText) {
  // Counts how many of 300 new items start with the given text. Each is destroyed at once, since
  // all of them are made in the same place.
  const auto count = [&](std::string_view item, std::string_view text) {
    int matching = 0;
    for (int i = 0; i < 300; ++i) {
      const Ref<GameObject> display = SpawnItem(item, {0, 30});
      matching += display->GetComponentInChildren<DisplayBehaviour>()->Value == text;
      DestroyNow(display);
    }
    return matching;
  };
  // The template's own text, nine times in ten.
  EXPECT_NEAR(count("Text display", "Text"), 270, 25);
  // A meter has no start texts, so the tenth is empty.
  const int empty = count("Damage meter target", "");
  // With 300 draws at one in ten, 30 are expected with a standard deviation of about 5, so a
  // margin of 20 leaves nearly four deviations for luck.
  EXPECT_NEAR(empty, 30, 20);
  EXPECT_GT(empty, 0);
}

TEST_F(DisplaysTest, ADisabledOrBrokenDisplayGoesDarkAndIgnoresUse) {
  const auto display = Spawn<DisplayBehaviour>("Text display", {0, 3});
  display->enabled = false;
  // No frame runs after the disabling, so the display must go dark as part of it.
  EXPECT_FALSE(display->Activated || display->TextMesh->enabled);
  Activate(display->object);
  EXPECT_FALSE(display->Activated);

  const auto broken = Spawn<DisplayBehaviour>("Text display", {3, 3});
  // One shot need not break the display, so shots go on until one disables it, with 200 as the
  // limit that keeps the loop finite.
  for (int shot = 0; shot < 200 && broken->enabled; ++shot)
    broken->object->Send<msg::Shot>({kUp, broken->object->Position(), 10, true, {}});
  Frames();
  EXPECT_FALSE(broken->enabled || broken->TextMesh->enabled);
}

TEST_F(DisplaysTest, AHologramIsHeardWhileItIsOnAndATextDisplayIsQuiet) {
  const auto hologram = Spawn<DisplayBehaviour>("Hologram display", {0, 3});
  // A text display has no hum source at all, so the reference itself is empty.
  EXPECT_FALSE(Spawn<DisplayBehaviour>("Text display", {3, 3})->Hum);
  ASSERT_TRUE(hologram->Hum && hologram->Hum->clip);
  Frames();
  EXPECT_TRUE(hologram->Hum->IsPlaying());
  Activate(hologram->object);
  EXPECT_FALSE(hologram->Hum->IsPlaying());
  Activate(hologram->object);
  EXPECT_TRUE(hologram->Hum->IsPlaying());
  hologram->enabled = false;
  EXPECT_FALSE(hologram->Hum->IsPlaying());
}

TEST_F(DisplaysTest, TheDamageMeterShowsEachShotOnItsDisplayAndAsANotification) {
  const Body plate = Hang("Damage meter target", {0, 4});
  const auto meter = plate->object->GetComponentInChildren<DisplayBehaviour>();
  // Clears earlier log entries, so that the notification found below comes from this shot.
  TakeLog();
  plate->object->Send<msg::Shot>({kUp, plate->object->Position(), 12.3456f, true, {}});
  // The damage is rounded to three decimals: 12.3456 becomes 12.346.
  EXPECT_EQ(meter->Value, "12.346");
  EXPECT_EQ(meter->TextMesh->GetText(), "12.346");
  RunFor(0.2f);
  EXPECT_THAT(TakeLog().notifications, Contains("12.346"));
}

// ---- Television

TEST_F(DisplaysTest, ATelevisionPlaysPictureAndSoundAndSlowsInSlowMotion) {
  const auto tv = Spawn<TelevisionBehaviour>("Television", {0, 3});
  EXPECT_FALSE(tv->ScreenRenderer->enabled || tv->Audio->IsPlaying());
  Activate(tv->object);
  EXPECT_TRUE(tv->ScreenRenderer->enabled && tv->Audio->IsPlaying() && tv->Video->IsPlaying());
  // The first picture is kept, so that a different sprite a second later shows that the film
  // moves.
  const Asset<Sprite> first = tv->ScreenRenderer->sprite;
  RunFor(1);
  EXPECT_NEAR(tv->videoTime, 1, 0.05);
  EXPECT_NE(tv->ScreenRenderer->sprite, first);
  // A copy of a set that plays goes on from where it was, picture and sound together.
  const auto copy = SavedCopy(tv->object, {3, 0})->GetComponent<TelevisionBehaviour>();
  Frames();
  EXPECT_TRUE(copy->Activated && copy->ScreenRenderer->enabled && copy->Audio->IsPlaying());
  EXPECT_NEAR(copy->Video->Time(), 1, 0.05);
  EXPECT_NEAR(copy->Audio->PlaybackTime(), 1, 0.05);
  // The copy has served its purpose and is removed before the slow motion part.
  Destroy(copy->object);

  UserPreferenceManager::Current().SlowMotionSpeed = 25;
  Global::main->ToggleSlowmotion();
  // The measurement begins only after two seconds in slow motion, so the change of speed itself is
  // not part of it.
  RunFor(2);
  const double before = tv->videoTime;
  RunFor(1);
  // The video may start over between the two readings. Adding its length and taking the remainder
  // undoes that: with a length of 10, going from 9.9 to 0.15 gives -9.75, then 0.25. Without a
  // restart the added length drops out again.
  EXPECT_NEAR(std::fmod(tv->videoTime - before + tv->Video->Length(), tv->Video->Length()), 0.25, 0.05);
  EXPECT_FLOAT_EQ(tv->Audio->pitch, 0.25f);

  // Switched off and on, the programme starts again from its beginning, with picture and sound together.
  Activate(tv->object);
  EXPECT_FALSE(tv->ScreenRenderer->enabled || tv->Audio->IsPlaying());
  Activate(tv->object);
  Frames();
  EXPECT_NEAR(tv->videoTime, tv->Audio->PlaybackTime(), 0.05);
}

TEST_F(DisplaysTest, ATelevisionBreaksForGoodFromShotsPulsesHeatAndHardKnocks) {
  const auto shot = Spawn<TelevisionBehaviour>("Television", {-4, 3});
  Activate(shot->object);
  // Damage of 1 is enough, and the set breaks within the call, before any frame.
  shot->object->Send<msg::Shot>({kUp, shot->object->Position(), 1, true, {}});
  EXPECT_TRUE(shot->Broken);
  EXPECT_FALSE(shot->ScreenRenderer->enabled || shot->Audio->IsPlaying() ||
               LightOf(*shot->ScreenRenderer)->enabled);
  EXPECT_EQ(shot->MyRenderer->sprite, shot->BrokenTelly);
  // Use must not bring a broken set back to life.
  Activate(shot->object);
  EXPECT_FALSE(shot->ScreenRenderer->enabled || shot->Audio->IsPlaying());
  const auto copy = SavedCopy(shot->object, {0, 3})->GetComponent<TelevisionBehaviour>();
  Frames();
  EXPECT_TRUE(copy->Broken && !copy->ScreenRenderer->enabled);
  EXPECT_EQ(copy->MyRenderer->sprite, copy->BrokenTelly);

  const auto pulsed = Spawn<TelevisionBehaviour>("Television", {0, 3});
  pulsed->object->Send<msg::OnEMPHit>();
  EXPECT_TRUE(pulsed->Broken);
  const auto heated = Spawn<TelevisionBehaviour>("Television", {4, 3});
  // Unlike a shot or a pulse, heat is noticed only when a frame runs.
  PhysicalBehaviour::Of(heated->object)->Temperature = 350;
  Frames();
  EXPECT_TRUE(heated->Broken) << PhysicalBehaviour::Of(heated->object)->Temperature;

  // The threshold itself is still survived: with a threshold of 1, an impulse of 1 leaves the set
  // whole and 1.01 breaks it.
  for (const auto& [impulse, breaks] : {std::pair{0.5f, false}, {1.f, false}, {1.01f, true}}) {
    const auto knocked = Spawn<TelevisionBehaviour>("Television", {8, 3});
    knocked->BreakingTreshold = 1;
    const ContactPoint contact{.normalImpulse = impulse};
    // The collision handler is called directly with a contact made by hand, because a real
    // collision would not give an exact impulse. The collision only refers to the contact, which
    // therefore has to outlive the call.
    knocked->OnCollisionEnter2D({.contacts = std::span(&contact, 1)});
    EXPECT_EQ(knocked->Broken, breaks) << impulse;
    Destroy(knocked->object);
  }
}

using TelevisionOnTheFloor = SandboxTest;

// Here the set keeps its own threshold and the impulses come from real landings, so this test ties
// the threshold to ordinary handling. A change to the threshold or to the set's weight has to keep
// the low drop below it and the high one above it.
TEST_F(TelevisionOnTheFloor, SurvivesBeingSetDownButNotAFall) {
  const Ref<GameObject> setDown = SpawnItem("Television", {-3, 0.8f});
  const Ref<GameObject> dropped = SpawnItem("Television", {3, 3});
  RunFor(2);
  EXPECT_FALSE(setDown->GetComponent<TelevisionBehaviour>()->Broken);
  EXPECT_TRUE(dropped->GetComponent<TelevisionBehaviour>()->Broken);
}

// Night runs from just after midnight to just before three: 0:00:00 and 3:00:00 are outside it and
// 0:00:01 is inside. On the special day its own programme wins even at 1:30, so the night checks
// expect false there.
TEST_F(DisplaysTest, TheClockChoosesTheNightAndTheSpecialDayProgrammes) {
  struct Case {
    int month, day, hour, minute, second;
    bool night;
    bool specialDay;
  };
  for (const Case& when : {Case{3, 1, 1, 30, 0, true, false}, Case{3, 1, 0, 0, 0, false, false},
                           Case{3, 1, 0, 0, 1, true, false}, Case{3, 1, 3, 0, 0, false, false},
                           Case{12, 5, 1, 30, 0, false, true}, Case{12, 5, 15, 0, 0, false, true}}) {
    // The clock is set before the television is made, because the set has its programme by the
    // time it is spawned, without being switched on.
    SetLocalTime(when.month, when.day, when.hour, when.minute, when.second);
    const auto tv = Spawn<TelevisionBehaviour>("Television", {0, 3});
    const std::string at =
        fmt::format("{}-{} {}:{}:{}", when.month, when.day, when.hour, when.minute, when.second);
    EXPECT_EQ(tv->IsAlt(), when.night) << at;
    EXPECT_EQ(tv->Video->clip == tv->MessageVideo, when.night) << at;
    EXPECT_EQ(tv->Audio->clip == tv->MessageAudio, when.night) << at;
    EXPECT_EQ(tv->Video->clip == tv->B3Video, when.specialDay) << at;
    EXPECT_EQ(tv->MyRenderer->sprite == tv->AltTelly, when.night) << at;
    // A set broken at night shows the night's broken look.
    tv->Break();
    EXPECT_EQ(tv->MyRenderer->sprite, when.night ? tv->AltBrokenTelly : tv->BrokenTelly) << at;
    // The next case hangs its set in the same place.
    Destroy(tv->object);
  }
}

TEST_F(DisplaysTest, ASetCarriedToTheSpecialPlaceSwitchesProgrammeAndBack) {
  MapLoaderBehaviour::CurrentMap() = Load<Map>("Maps/Outdoor field");
  const auto tv = Spawn<TelevisionBehaviour>("Television", {0, 3});
  // The special place belongs to one map, so the test means something only if that map is the
  // current one.
  ASSERT_EQ(tv->B2Map, MapLoaderBehaviour::CurrentMap());
  // The usual clip is remembered because the set must return to this very one.
  const Asset<VideoClip> usual = tv->Video->clip;
  Activate(tv->object);
  RunFor(1);
  // At 7 from the special place the set switches over, and at 8.5 it switches back, so the border
  // lies between the two.
  tv->object->SetPosition(tv->B2Pos + Vec2(7, 0));
  Frames();
  EXPECT_EQ(tv->Video->clip, tv->B2Video);
  EXPECT_EQ(tv->Audio->clip, tv->B2Audio);
  // The new programme begins at its start instead of taking over the second already played.
  EXPECT_LT(tv->videoTime, 0.05);
  EXPECT_TRUE(tv->Audio->IsPlaying() && tv->ScreenRenderer->enabled);

  // Lets the special programme run on, so that a time near 0 afterwards can only come from a
  // restart.
  RunFor(1);
  tv->object->SetPosition(tv->B2Pos + Vec2(8.5f, 0));
  Frames();
  EXPECT_EQ(tv->Video->clip, usual);
  EXPECT_LT(tv->videoTime, 0.05);
}

// ---- Particle machine

TEST_F(DisplaysTest, TheParticleMachinePlaysEachEffectWhoseFlagIsSetWhileOn) {
  const auto machine = Spawn<ParticleMachineBehaviour>("Particle machine", {0, 3});
  // With the smoke flag cleared, switching on plays nothing, so whatever plays later was started
  // by the buttons.
  machine->EmitSmoke = false;
  Activate(machine->object);
  // Gives the state of smoke, fire and electricity, in that order.
  const auto playing = [&] {
    return std::tuple{machine->SmokeParticles->IsPlaying(), machine->FireParticles->IsPlaying(),
                      machine->ElectricityParticles->IsPlaying()};
  };
  EXPECT_EQ(playing(), std::tuple(false, false, false));

  ContextMenuButton& fire = Button(*machine, "pmfire");
  // The label is worked out on each call, so the same button reads differently once it has been
  // pressed.
  EXPECT_EQ(fire.LabelGetter(), "<color=blue><u>Enable fire");
  EXPECT_EQ(fire.Description, "Toggle fire");
  Press(fire);
  EXPECT_EQ(fire.LabelGetter(), "Disable fire");
  EXPECT_EQ(playing(), std::tuple(false, true, false));
  EXPECT_TRUE(machine->FireParticles->object->GetComponent<AudioSource>()->IsPlaying());
  Press(Button(*machine, "pmelectricity"));
  EXPECT_EQ(playing(), std::tuple(false, true, true));

  // Disabling stops the effects but leaves their flags alone, which is why the same two resume
  // when the machine is enabled again.
  machine->enabled = false;
  EXPECT_EQ(playing(), std::tuple(false, false, false));
  machine->enabled = true;
  EXPECT_EQ(playing(), std::tuple(false, true, true));
  const auto copy = SavedCopy(machine->object, {0, 3})->GetComponent<ParticleMachineBehaviour>();
  Frames();
  EXPECT_TRUE(copy->FireParticles->IsPlaying() && copy->ElectricityParticles->IsPlaying());
  Activate(machine->object);
  EXPECT_EQ(playing(), std::tuple(false, false, false));
}

// ---- Barrier beam

TEST_F(DisplaysTest, TheBarrierReachesTheFirstObstacleButNotItsOwnParts) {
  const auto emitter = Spawn<ObstructionEmitterBehaviour>("Barrier beam emitter", {0, 3});
  // A static body keeps the emitter at y = 3, the height that the distances below are reckoned
  // from.
  PhysicalBehaviour::Of(emitter->object)->rigidbody->SetType(BodyType::Static);
  Activate(emitter->object);
  Frames();
  // The line ends at the full 10 and the solid wall 0.1 short of that, here and behind an obstacle
  // alike.
  EXPECT_NEAR(emitter->WallLength(), 9.9f, 0.02f);
  EXPECT_NEAR(emitter->LineRenderer->positions[1].y, 10, 0.02f);
  EXPECT_TRUE(emitter->EdgeCollider->enabled && emitter->AudioSource->IsPlaying());

  // A fixed wall cuts it, also one put into it while it is on.
  const Body wall = Float("Beam", {0, 6.5f});
  // Made static, the wall is an obstacle that stays where it is put.
  wall->rigidbody->SetType(BodyType::Static);
  RunFor(0.1f);
  // The circle's centre stops short of the surface by its radius.
  const float gap = 6.5f - wall->object->GetComponent<Collider>()->WorldBounds().Size().y / 2 - 3 -
                    ObstructionEmitterBehaviour::kCastRadius;
  EXPECT_NEAR(emitter->LineRenderer->positions[1].y, gap, 0.02f);
  EXPECT_NEAR(emitter->WallLength(), gap - 0.1f, 0.02f);
  Destroy(wall->object);
  // The beam has to grow back to its full length once the obstacle is gone.
  RunFor(0.1f);
  EXPECT_NEAR(emitter->WallLength(), 9.9f, 0.02f);

  // Disabled, it lets things through and keeps humming.
  emitter->enabled = false;
  EXPECT_FALSE(emitter->EdgeCollider->enabled || emitter->LineRenderer->enabled);
  EXPECT_TRUE(emitter->AudioSource->IsPlaying());
  Activate(emitter->object);
  // The emitter was on when it was disabled, so a signal that is ignored leaves it on.
  EXPECT_TRUE(emitter->Activated);
  // Enabled again, it hums on from a place of its own choosing, not from the start of the loop.
  emitter->enabled = true;
  EXPECT_TRUE(emitter->EdgeCollider->enabled && emitter->AudioSource->IsPlaying());
  EXPECT_GT(emitter->AudioSource->PlaybackTime(), 0);
}

using BarrierOnTheFloor = SandboxTest;

TEST_F(BarrierOnTheFloor, StopsAThrownCrateAndStaysStanding) {
  const Ref<GameObject> emitter = SpawnItem("Barrier beam emitter", {3, 0.6f});
  RunFor(1);
  const Ref<Rigidbody> body = emitter->GetComponent<Rigidbody>();
  // Taken before switching on, so that the wall's effect on the balance shows as a shift of this
  // point.
  const Vec2 centre = body->CentreOfMass();
  Activate(emitter);
  // The wall weighs nothing, or the emitter would be a pole balanced on its end.
  RunFor(0.1f);
  EXPECT_NEAR(Distance(body->CentreOfMass(), centre), 0, 0.01f);
  const Ref<GameObject> crate = SpawnItem("Crate", {0, 1.5f});
  // The crate flies from x = 0 towards the emitter at x = 3, and without the wall it could pass
  // over.
  crate->GetComponent<Rigidbody>()->SetVelocity({9, 3});
  RunFor(5);
  EXPECT_LT(crate->Position().x, emitter->Position().x - 0.5f);
  // The angle is compared the short way round, so a rotation of 350 counts as a tilt of 10.
  EXPECT_LT(std::abs(DeltaAngle(emitter->Rotation(), 0)), 30);
}

TEST_F(BarrierOnTheFloor, LetsACrateThatFallsOntoItsEndSinkWithIt) {
  const Ref<GameObject> emitter = SpawnItem("Barrier beam emitter", {3, 0.6f});
  RunFor(0.5f);
  // Fixed in place, the emitter cannot be pushed over by the crate, and only the wall's own
  // behaviour is tested.
  emitter->GetComponent<Rigidbody>()->SetType(BodyType::Static);
  const auto beam = emitter->GetComponent<ObstructionEmitterBehaviour>();
  // A shorter reach leaves the crate, made at 5.5, above the end of the wall, so that it falls
  // onto the end and does not start inside the wall.
  beam->MaximumDistance = 3;
  Activate(emitter);
  const Ref<GameObject> crate = SpawnItem("Crate", {3, 5.5f});
  // The wall gives way below it; it is never run through the crate and throws it aside.
  while (crate->Position().y > 1.5f) {
    // The position is checked after every frame, so that even a brief push sideways fails the
    // test.
    Frames();
    ASSERT_NEAR(crate->Position().x, 3, 0.05f) << crate->Position().y;
  }
  // From a reach of 3 the wall has been pressed down to less than 1 by the crate above it.
  EXPECT_LT(beam->WallLength(), 1);
}
}  // namespace
}  // namespace game
