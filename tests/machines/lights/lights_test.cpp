// Bulbs, LED bulbs, glow tubes and floodlights.

#include "core/behaviours/variation.h"
#include "core/messages.h"
#include "core/physical/body_test.h"
#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "machines/lights/bulb.h"
#include "machines/lights/floodlight.h"
#include "machines/lights/glowtube.h"
#include "machines/lights/lantern_lights.h"
#include "machines/lights/led_bulb.h"
#include "weapons/ballistics/shot.h"

namespace game {
namespace {

class LightsTest : public BodyTest {
 protected:
  /// An item hanging still in the air.
  template <class T>
  Ref<T> Hang(std::string_view item, Vec2 at) {
    // The item gets a frame to start up before its weight is taken away. It then stays where it
    // was put, so the tests can strike it or wait without its falling.
    const Ref<GameObject> made = SpawnItem(item, at);
    Frames();
    made->GetComponent<PhysicalBehaviour>()->MakeWeightless();
    return made->GetComponent<T>();
  }
};

TEST_F(LightsTest, ABulbShotTwiceShattersOnceAndStaysBroken) {
  const Ref<BulbBehaviour> bulb = Hang<BulbBehaviour>("Light bulb", {0, 3});
  bulb->Use();
  RunFor(0.5f);
  EXPECT_GT(bulb->FilamentTemp, 100) << "lit without charge, at about half its maximum";
  // Drops the sounds of switching on, so that only those of breaking are counted.
  audio::TakeStarted();
  // Both shots arrive before the first has taken effect, so the second must not start another
  // break.
  for (int i = 0; i < 2; ++i) bulb->object->Send<msg::Shot>(game::Shot{.damage = 1});
  // The break falls between 0.04 and 0.14 seconds after the shots.
  RunFor(0.04f);
  EXPECT_FALSE(bulb->Broken) << "a shot breaks it a moment later";
  RunFor(0.1f);
  EXPECT_TRUE(bulb->Broken);
  // A bulb that is already broken is told to break once more; the single pop counted below covers
  // this as well as the two shots.
  bulb->object->Send<msg::Break>(Vec2{});
  Frames();
  EXPECT_EQ(TakeSounds("BulbPop").size(), 1u);
  EXPECT_FALSE(bulb->LightSprite->enabled);
  EXPECT_TRUE(bulb->OtherPart->IsActiveSelf());
  EXPECT_FALSE(bulb->OtherPart->Parent()) << "the glass falls away";
}

TEST_F(LightsTest, ABulbBreaksFromAKnockAtItsThresholdAndLetsWhatHitItFlyOn) {
  struct Case {
    float speed;
    bool breaks;
  };
  float x = 0;
  for (const Case& c : {Case{0.5f, false}, Case{12, true}}) {
    SCOPED_TRACE(c.speed);
    const Ref<BulbBehaviour> bulb = Hang<BulbBehaviour>("Light bulb", {x, 3});
    // The block starts 0.75 to the left of the bulb, close to its height, and flies straight at
    // it.
    const Body ball = Float("Block", {x - 0.75f, 3.08f});
    ball->rigidbody->SetVelocity({c.speed, 0});
    RunFor(0.5f);
    EXPECT_EQ(bulb->Broken, c.breaks);
    if (c.breaks) {
      // A block that comes at 12 must leave at more than 9.6, so the breaking glass takes little
      // of its speed.
      EXPECT_GT(ball->rigidbody->Velocity().x, c.speed * 0.8f);
    }
    // The bulbs and blocks stay in the scene, so the next case is set up 20 further on.
    x += 20;
  }
}

TEST_F(LightsTest, ABulbBurnsOutWithTooMuchChargeOrHeatAndStaysDarkAfterAPulse) {
  const Ref<BulbBehaviour> charged = Hang<BulbBehaviour>("Light bulb", {0, 3});
  charged->Use();
  const Ref<BulbBehaviour> cooked = Hang<BulbBehaviour>("Light bulb", {3, 3});
  const Ref<BulbBehaviour> pulsed = Hang<BulbBehaviour>("Light bulb", {6, 3});
  pulsed->Use();
  // The pulse comes while the bulb is lit, so its light has to go out without the bulb breaking.
  pulsed->object->Send<msg::OnEMPHit>();
  for (int i = 0; i < 60; ++i) {
    // Charge fades and heat spreads, so both are set again before each of the 60 frames to hold
    // them at the tested level.
    charged->PhysicalBehaviour->SetCharge(0.3f);
    cooked->PhysicalBehaviour->Temperature = 400;
    Frames();
  }
  EXPECT_TRUE(charged->Broken) << "charge above a quarter drives the filament past its maximum";
  EXPECT_TRUE(cooked->Broken) << "even while off";
  EXPECT_FALSE(pulsed->Broken);
  EXPECT_EQ(pulsed->LightSprite->color.a, 0);
}

TEST_F(LightsTest, AnLEDBulbShinesFromAFifthOfItsColourUpWithCharge) {
  const Ref<LEDBulbBehaviour> led = Hang<LEDBulbBehaviour>("LED bulb", {0, 3});
  led->SetColour({1, 0.5f, 0, 1});
  led->Use();
  // Charge fades between steps, so each reading is checked against the charge that it had.
  for (auto [charge, red] : {std::pair{0.f, 0.2f}, {5.f, 1.f}, {10.f, 1.8f}}) {
    // The colour is 0.2 plus 0.8 times a fifth of the charge, so a charge of 5 gives 1 and a
    // charge of 10 gives 1.8: it is not cut off at full colour.
    led->PhysicalBehaviour->SetCharge(charge);
    Frames();
    const float now = led->PhysicalBehaviour->Charge();
    EXPECT_NEAR(now, charge, charge * 0.06f);
    EXPECT_NEAR(led->LightSprite->color.r, 0.2f + 0.8f * now / 5, 0.011f);
    EXPECT_NEAR(led->LightSprite->color.r, red, red * 0.06f);
    // The chosen colour has half as much green as red, and the ratio must hold at any of these
    // charges.
    EXPECT_NEAR(led->LightSprite->color.g, led->LightSprite->color.r / 2, 0.011f);
  }
  EXPECT_TRUE(led->LightSprite->enabled);
  led->Use();
  EXPECT_FALSE(led->LightSprite->enabled);
  // Switched off, the bulb's mask returns to a fixed opacity.
  EXPECT_FLOAT_EQ(led->BulbMask->color.a, 0.53f);
}

TEST_F(LightsTest, AGlowTubeBurstsOnceAtFarTooMuchChargeAndItsLightAndBuzzFade) {
  const Ref<GlowtubeBehaviour> tube = Hang<GlowtubeBehaviour>("Glow tube", {0, 3});
  audio::TakeStarted();
  tube->Use();
  Frames();
  EXPECT_EQ(TakeSounds("GlowTubeStrike").size(), 1u) << "it is heard striking";
  EXPECT_TRUE(tube->Buzz->IsPlaying());
  tube->Use();
  Frames();
  EXPECT_FALSE(tube->Buzz->IsPlaying()) << "and is silent when off";
  tube->Use();
  Frames();
  // Colour and loudness are noted while the whole tube is lit, as the measure for the fading after
  // the burst.
  const float lit = tube->LightSprite->color.r;
  const float loud = tube->Buzz->volume;
  EXPECT_GT(lit, 0);
  // The charge is set once only, since a single frame at this level has to burst the tube.
  tube->PhysicalBehaviour->SetCharge(900);
  Frames();
  EXPECT_TRUE(tube->Broken);
  EXPECT_FALSE(FindComponents<ParticleSystem>().empty());
  RunFor(2);
  EXPECT_LT(tube->Buzz->volume, loud * 0.75f) << "its buzz fades as the gas escapes";
  // Together with the two seconds before, this makes 4.5 seconds after the burst, by when light
  // and buzz must both be gone.
  RunFor(2.5f);
  EXPECT_LE(tube->LightSprite->color.r, 0.001f);
  EXPECT_FALSE(tube->Buzz->IsPlaying());
}

TEST_F(LightsTest, AGlowTubeSurvivesAShotOfFiftyButNotMore) {
  const Ref<GlowtubeBehaviour> tube = Hang<GlowtubeBehaviour>("Glow tube", {0, 3});
  // The limit itself is survived, and a shot above it bursts the tube within the call, with no
  // frame between.
  tube->object->Send<msg::Shot>(game::Shot{.damage = 50});
  EXPECT_FALSE(tube->Broken);
  tube->object->Send<msg::Shot>(game::Shot{.damage = 51});
  EXPECT_TRUE(tube->Broken);
}

TEST_F(LightsTest, AFloodlightSwitchesItsBeamAndHumAndGoesOffWhenDisabled) {
  const Ref<SingleFloodlightBehaviour> lamp = Hang<SingleFloodlightBehaviour>("Floodlight", {0, 3});
  audio::TakeStarted();
  lamp->Use();
  Frames();
  EXPECT_TRUE(lamp->ToToggle->IsActiveSelf());
  EXPECT_EQ(TakeSounds("FloodlightSwitch").size(), 1u);
  EXPECT_TRUE(lamp->SwitchSoundSource->IsPlaying());
  // Disabling does more than hide the beam: it also clears the switched-on state.
  lamp->enabled = false;
  Frames();
  EXPECT_FALSE(lamp->Activated);
  EXPECT_FALSE(lamp->ToToggle->IsActiveSelf());
  EXPECT_FALSE(lamp->SwitchSoundSource->IsPlaying());
}

TEST_F(LightsTest, ACarvedLanternShinesOnlyThroughACarvedFace) {
  const Ref<JackOLaternBehaviour> lantern = Hang<JackOLaternBehaviour>("Carved lantern", {0, 3});
  const Ref<RandomSpriteBehaviour> faces = lantern->object->GetComponent<RandomSpriteBehaviour>();
  // The order takes the light from on to off and back on, so both changes are tested.
  for (auto [face, lit] : {std::pair{0, true}, {2, false}, {1, true}}) {
    faces->chosenIndex = face;
    // Setting the index alone only records the choice; this call applies it, and the light must
    // follow without a frame.
    faces->SetSpriteToIndex();
    EXPECT_EQ(lantern->LightSprite->enabled, lit) << face;
  }
}

}  // namespace
}  // namespace game
