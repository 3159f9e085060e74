/*
 * Checks the devices that measure, carry or show heat: thermometers, ray guns, heating and cooling
 * elements, heat pipes, glowing materials and two small helper components. A test hangs items in
 * place, writes temperatures straight into their bodies, runs frames or a single physics step, and
 * compares bodies, displays and colours with values worked out by hand. Temperatures are held in
 * Celsius, and the preferred unit matters only for what is displayed or typed. Preferences are
 * shared between tests, so the fixture sets the air transfer before each one and puts the unit
 * back to Celsius afterwards.
 */
#include "core/messages.h"
#include "engine/reflect/type_of.h"
#include "engine/render/shapes/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text/world_text.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "interaction/connections/connections_test.h"
#include "interaction/context_menu/context_menu_options.h"
#include "interaction/dialogs/dialog_box.h"
#include "machines/damage/damagable_machinery.h"
#include "machines/signals/activation_propagation.h"
#include "state/undo.h"
#include "world/environment/devices/heat_pipe.h"
#include "world/environment/devices/heating_element.h"
#include "world/environment/devices/temperature_guides.h"
#include "world/environment/devices/temperature_looks.h"
#include "world/environment/devices/temperature_ray_gun.h"
#include "world/environment/devices/thermometers.h"

namespace game {
namespace {

const Symbol kProgress("_Progress");

class TemperatureDevicesTest : public ConnectionsTest {
 protected:
  TemperatureDevicesTest() { UserPreferenceManager::Current().AmbientTemperatureTransfer = false; }
  ~TemperatureDevicesTest() override { SetUnit(TemperatureUnit::Celsius); }

  template <class T>
  Ref<T> HangItem(std::string_view item, Vec2 position) {
    return Hang(item, position)->object->template GetComponent<T>();
  }
  static void SetUnit(TemperatureUnit unit) { UserPreferenceManager::Current().TemperatureUnit = unit; }
  // Sends a single signal, not a held trigger: without another one the gun falls silent by itself.
  static void Fire(Ref<TemperatureRayGunBehaviour> gun) {
    gun->object->Send<msg::UseContinuous>(ActivationPropagation::Plain());
  }
  /// Runs the offer of the component's body that has this identity.
  static void Choose(Ref<Component> on, std::string_view identity) {
    // The first button with a matching identity wins, and only the first of its actions runs. The
    // failure after the loop is reached only when no button matched.
    for (const ContextMenuButton& button : PhysicalBehaviour::Of(on->object)->ContextMenuOptions->Buttons)
      if (button.Identity == identity) return button.Actions.front()();
    ADD_FAILURE() << "no offer " << identity;
  }
  static std::string Placeholder() { return FindComponent<DialogBox>()->InputField->placeholder->GetText(); }
  /// Runs frames up to and including the next physics step, of which a frame has one at most.
  void Step() {
    // Counting steps instead of frames lets a test predict the effect of exactly one step, such as
    // 100 degrees falling to 75.
    const int before = Time::StepCount();
    while (Time::StepCount() == before) Frames();
  }
  // Needs an open dialog. The frames before give it time to appear, those after let the applied
  // value arrive before the caller reads it.
  void Enter(std::string_view text) {
    Frames(2);
    FindComponent<DialogBox>()->SetEnteredText(text);
    Click("Apply");
    Frames(2);
  }
};

TEST(ThermometerText, RoundsHalvesToEvenAndKeepsEachUnitWithinItsDigits) {
  // Worked values: 20.5 and -3.5 are ties and go to the even 20 and -4. 9000 °C would be 16232 °F
  // and stops at 9999, -900 °C would be -1588 °F and stops at -999. In Kelvin, 26.85 + 273.15
  // gives 300, and -280 would fall below zero, so it shows 0.
  const std::tuple<float, TemperatureUnit, const char*> cases[] = {
      {20.5f, TemperatureUnit::Celsius, "<mspace=0.27>20 'C"},
      {-3.5f, TemperatureUnit::Celsius, "<mspace=0.27>-4 'C"},
      {100, TemperatureUnit::Fahrenheit, "<mspace=0.27>212 'F"},
      {9000, TemperatureUnit::Fahrenheit, "<mspace=0.27>9999 'F"},
      {-900, TemperatureUnit::Fahrenheit, "<mspace=0.27>-999 'F"},
      {26.85f, TemperatureUnit::Kelvin, "<mspace=0.27>300  K"},
      {-280, TemperatureUnit::Kelvin, "<mspace=0.27>0  K"},
  };
  for (const auto& [degrees, unit, text] : cases)
    EXPECT_EQ(ThermometerBehaviour::Format(degrees, unit), text) << degrees << ' ' << EnumName(unit);
}

TEST_F(TemperatureDevicesTest, TheThermometerRewritesItsDisplayOnlyForChangesAboveTheThreshold) {
  const auto thermometer = HangItem<ThermometerBehaviour>("Thermometer", {0, 3});
  const auto text = [&] { return thermometer->TextMesh->GetText(); };
  thermometer->Phys->Temperature = 20;
  Frames(2);
  EXPECT_EQ(text(), "<mspace=0.27>20 'C");

  // A new unit shows only with the next change that counts.
  SetUnit(TemperatureUnit::Fahrenheit);
  thermometer->Phys->Temperature = 20.4f;
  Frames(2);
  EXPECT_EQ(text(), "<mspace=0.27>20 'C");
  // The change is measured from the value last shown, not from the last frame: 20.46 is only 0.06
  // above the previous temperature but 0.46 above the displayed 20. In the new unit it is 68.8,
  // shown as 69.
  thermometer->Phys->Temperature = 20.46f;
  Frames(2);
  EXPECT_EQ(text(), "<mspace=0.27>69 'F");

  // The display sorts with its body, so that what lies in front of the thermometer hides it.
  SpriteRenderer& body = *thermometer->object->GetComponent<SpriteRenderer>();
  body.sortingLayer = SortingLayer::Background;
  body.sortingOrder = 7;
  Frames(1, true);
  EXPECT_EQ(thermometer->TextMesh->sortingLayer, SortingLayer::Background);
  EXPECT_GT(thermometer->TextMesh->sortingOrder, thermometer->Light->sortingOrder);
  EXPECT_GT(thermometer->Light->sortingOrder, 7);

  Activate(thermometer->object);
  Frames();
  EXPECT_FALSE(thermometer->TextMesh->enabled || thermometer->Light->enabled);
  // Switched on again first, so that the dark display below comes from disabling the component and
  // not from the switch.
  Activate(thermometer->object);
  thermometer->enabled = false;
  Frames();
  EXPECT_FALSE(thermometer->TextMesh->enabled);
}

TEST_F(TemperatureDevicesTest, TheInfraredThermometerReadsWhatItsBeamFallsOnWithinSevenMetres) {
  const auto reader = HangItem<InfraredThermometer>("Infrared thermometer", {-1, 4});
  const Vec2 beam = reader->RayPoint->Position();
  const Body near = Hang("Steel beam", beam + Vec2(3.5f, 0));
  near->object->SetRotation(90);
  near->Temperature = 420;
  Activate(reader->object);
  Frames(2);
  ASSERT_TRUE(reader->Reading());
  EXPECT_NEAR(*reader->Reading(), 420, 1);
  EXPECT_EQ(reader->ValueText->GetText(), "420");
  EXPECT_EQ(reader->UnitText->GetText(), "°C");
  EXPECT_TRUE(reader->LineRenderer->enabled);

  SetUnit(TemperatureUnit::Kelvin);
  Frames();
  // 420 + 273.15 is 693.15, shown without decimals. Unlike the plain thermometer, this one takes
  // up a new unit at once, with no change of temperature.
  EXPECT_EQ(reader->ValueText->GetText(), "693");
  EXPECT_EQ(reader->UnitText->GetText(), "K");

  // Out of reach, and aimed at nothing.
  near->object->SetPosition(beam + Vec2(9, 0));
  Frames();
  EXPECT_FALSE(reader->Reading());
  EXPECT_EQ(reader->ValueText->GetText(), "");
  // With nothing hit, the line is still drawn, out to the full range.
  EXPECT_NEAR(Distance(reader->LineRenderer->positions.back(), beam), InfraredThermometer::RangeInUnits,
              0.01f);

  Activate(reader->object);
  Frames();
  EXPECT_FALSE(reader->ValueText->enabled || reader->LineRenderer->enabled);
}

TEST_F(TemperatureDevicesTest, TheInfraredThermometerReadsAcrossAMirror) {
  const auto reader = HangItem<InfraredThermometer>("Infrared thermometer", {-1, 3});
  const Vec2 beam = reader->RayPoint->Position();
  // The mirror stands on the ray and turns it upwards. The target lies 2.5 above the ray's line,
  // so it can be read only by way of the mirror.
  const Body mirror = Hang("Mirror", beam + Vec2(2, 0));
  mirror->object->SetRotation(-45);
  const Body target = Hang("Metal block", beam + Vec2(1.5f, 2.5f));
  target->Temperature = 150;
  Activate(reader->object);
  Frames(2);
  ASSERT_TRUE(reader->Reading());
  EXPECT_NEAR(*reader->Reading(), 150, 1);
  // Start, point on the mirror and point on the target.
  EXPECT_EQ(reader->LineRenderer->positions.size(), 3u);
}

TEST_F(TemperatureDevicesTest, MirroredDevicesAimTheOtherWay) {
  const auto flipped = [&](std::string_view item, Vec2 position) {
    const Ref<GameObject> root = SpawnItem(item, position, true);
    Frames();
    // Takes the weight off a flipped item so that it stays at its height and its beam keeps
    // pointing at the wall.
    root->GetComponent<PhysicalBehaviour>()->MakeWeightless();
    return root;
  };
  const auto reader = flipped("Infrared thermometer", {2, 4})->GetComponent<InfraredThermometer>();
  const auto gun = flipped("Cold ray gun", {2, 2})->GetComponent<TemperatureRayGunBehaviour>();
  // Stands to the left of both devices, so only beams that were flipped along with their items can
  // reach it.
  const Body wall = Hang("Steel beam", {-1, 3});
  wall->object->SetRotation(90);
  wall->Temperature = 300;
  Activate(reader->object);
  Fire(gun);
  Frames(2);
  ASSERT_TRUE(reader->Reading());
  // The tolerance is wide because the gun is cooling the same wall while the reader measures it.
  EXPECT_NEAR(*reader->Reading(), 300, 15);
  EXPECT_LT(wall->Temperature, 295) << "cooled by the gun";
  EXPECT_LT(gun->LineRenderer->positions[1].x, gun->LineRenderer->positions[0].x);

  // What takes no part in heat reads as the air around it.
  wall->SimulateTemperature = false;
  Frames();
  EXPECT_EQ(*reader->Reading(), PhysicalBehaviour::AmbientTemperature);
}

TEST_F(TemperatureDevicesTest, TheRayGunChangesWhatItHitsByItsDeltaTimesItsChargeAndStopsAfterTheSignal) {
  // A charge below 1 counts as 1, so 0.5 gives the plain delta of -5 in a step, while a charge of
  // 3 gives -15.
  for (const auto& [charge, factor] : {std::pair(0.5f, 1.f), std::pair(3.f, 3.f)}) {
    const auto gun = HangItem<TemperatureRayGunBehaviour>("Cold ray gun", {-1, 2});
    const Body target = Hang("Steel beam", gun->LineRenderer->object->Position() + Vec2(2, 0));
    target->object->SetRotation(90);
    target->Temperature = 500;
    Frames();
    gun->PhysicalBehaviour->SetCharge(charge);
    Fire(gun);
    // Read after the signal and right before the step, so that the difference holds the effect of
    // that one step.
    const float before = target->Temperature;
    Step();
    const float change = target->Temperature - before;
    // The charge decays a little in each step, and the air takes its share.
    EXPECT_NEAR(change, -5 * factor, 0.5f * factor) << charge;
    EXPECT_TRUE(gun->IsFiring() && gun->LineRenderer->enabled && gun->AudioSource->IsPlaying());

    RunFor(0.2f);
    EXPECT_FALSE(gun->IsFiring() || gun->LineRenderer->enabled || gun->AudioSource->IsPlaying());
    const float settled = target->Temperature;
    RunFor(0.2f);
    // One more step of firing would take at least about 5 degrees, so a drop below 2.5 shows that
    // the gun has really stopped.
    EXPECT_GT(target->Temperature, settled - 2.5f) << "only the air cools it now";
    // The next round hangs its gun and target at the same places, so these must go first.
    Destroy(gun->object);
    Destroy(target->object);
  }
}

TEST_F(TemperatureDevicesTest, AHeaterNeverCoolsACoolerNeverHeatsAndABrokenOneDoesNeither) {
  const auto heater = HangItem<HeatingElementBehaviour>("Heating element", {-1, 2});
  const auto cooler = HangItem<HeatingElementBehaviour>("Cooling element", {2, 2});
  TakeSounds("");
  for (auto element : {heater, cooler}) {
    element->TargetTemperature = 100;
    // Both bodies are 50 degrees above their target: the cooler has work to do, and the heater
    // must leave its body alone.
    element->PhysicalBehaviour->Temperature = 150;
    Activate(element->object);
  }
  Frames(2);
  EXPECT_EQ(TakeSounds("HeatingElementSwitch").size(), 2u) << "each is heard switching on";
  EXPECT_TRUE(heater->Activated && heater->ActivationLight->enabled);
  EXPECT_NEAR(heater->PhysicalBehaviour->Temperature, 150, 0.5f);
  EXPECT_LT(cooler->PhysicalBehaviour->Temperature, 148);

  // Now the heater's body is below the target, which is the one side on which a heater acts.
  heater->PhysicalBehaviour->Temperature = 20;
  Frames(2);
  EXPECT_GT(heater->PhysicalBehaviour->Temperature, 22);

  heater->DamagableMachineryBehaviour->SetAsBroken();
  // The heater was on before it broke. Had this use worked, it would now be off.
  Activate(heater->object);
  const float broken = heater->PhysicalBehaviour->Temperature;
  RunFor(0.2f);
  EXPECT_TRUE(heater->Activated);
  EXPECT_TRUE(TakeSounds("HeatingElementSwitch").empty()) << "a broken switch does not move";
  EXPECT_LE(heater->PhysicalBehaviour->Temperature, broken);
  // Repair alone is enough: the element is still switched on and resumes heating without another
  // use.
  heater->object->Send<msg::Repair>();
  Frames(2);
  EXPECT_GT(heater->PhysicalBehaviour->Temperature, broken);
}

TEST_F(TemperatureDevicesTest, AnElementGlowsByTheSquareOfItsShareOfTheRangeAndACoolerByItsColdness) {
  const auto heater = HangItem<HeatingElementBehaviour>("Heating element", {-1, 2});
  const auto cooler = HangItem<HeatingElementBehaviour>("Cooling element", {2, 2});
  for (const auto& [element, share] : {std::pair(heater, 0.5f), std::pair(cooler, 0.25f)}) {
    const Vec2 range = element->AllowedTemperatureRange;
    element->PhysicalBehaviour->Temperature = Lerp(range.x, range.y, share);
    Frames(1, true);
    // The heater at half its range glows with 0.5 squared, 0.25. The cooler at a quarter of its
    // range is three quarters cold, so it glows with 0.75 squared, 0.5625.
    const float glow = Square(element->ActiveCooling ? 1 - share : share);
    EXPECT_NEAR(element->Glow->color.r, element->Color.r * glow, 0.05f) << element->object->Name();
    EXPECT_NEAR(element->Glow->color.a, element->Color.a * glow, 0.02f) << element->object->Name();
  }
}

TEST_F(TemperatureDevicesTest, TheTargetDialogSpeaksThePreferredUnitAndKeepsWithinTheRange) {
  const auto heater = HangItem<HeatingElementBehaviour>("Heating element", {-1, 2});
  const auto second = HangItem<HeatingElementBehaviour>("Heating element", {2, 2});
  // Gives the two elements different ranges, so that the result tells whose range was applied.
  second->AllowedTemperatureRange = {0, 500};
  Selection().Select(std::vector<Body>{heater->PhysicalBehaviour, second->PhysicalBehaviour});
  Choose(heater, "setElementTemperatureFalse");
  // Both selected elements run their offer, but a single dialog must serve the whole selection.
  Choose(second, "setElementTemperatureFalse");
  Frames(2);
  EXPECT_EQ(FindComponents<DialogBox>().size(), 1u);
  EXPECT_EQ(Placeholder(), "Target temperature in Celsius (0 to 1000)");
  Enter("2000");
  // The range that the dialog stated holds for every element.
  EXPECT_EQ(heater->TargetTemperature, 1000);
  EXPECT_EQ(second->TargetTemperature, 1000);

  // Without a selection the offer concerns the heater alone.
  Selection().ClearSelection();
  SetUnit(TemperatureUnit::Fahrenheit);
  Choose(heater, "setElementTemperatureFalse");
  Frames(2);
  EXPECT_EQ(Placeholder(), "Target temperature in Fahrenheit (32 to 1832)");
  // The field starts with the current target in the preferred unit: 1000 °C is 1000 * 1.8 + 32 =
  // 1832 °F. The entry takes the way back, so 212 is stored as 100.
  EXPECT_EQ(FindComponent<DialogBox>()->EnteredText(), "1832");
  Enter("212");
  EXPECT_NEAR(heater->TargetTemperature, 100, 0.001f);
}

TEST_F(TemperatureDevicesTest, AHeatPipeIsARigidRodThatAveragesItsEndsAndShowsTheirMeanLessTheAir) {
  const Body hot = Hang("Metal block", {0, 3});
  const Body cold = Hang("Metal block", {3, 3});
  const auto pipe = Lay<HeatPipeBehaviour>("HeatPipeTool", {0, 3}, {3, 3});
  ASSERT_TRUE(pipe);
  // The joint must hold its length both ways. A joint with only a maximum distance would slacken
  // like a rope when its ends come closer.
  EXPECT_FALSE(pipe->typedJoint->MaxDistanceOnly());
  EXPECT_EQ(pipe->WireMaterial, Load<Material>("Materials/HeatPipe"));
  EXPECT_EQ(pipe->WireWidth, 0.1f);
  EXPECT_EQ(pipe->lineRenderer->positions.size(), 2u);

  hot->Temperature = 200;
  cold->Temperature = 0;
  Controller().SetToolByTypeName("DragTool");
  const float heatCapacity = hot->GetHeatCapacity();
  // The calculation below uses one share for both blocks, which holds only if their heat
  // capacities are equal.
  ASSERT_NEAR(heatCapacity, cold->GetHeatCapacity(), 1e-6f);
  Step();
  // The part of the temperature difference that one step moves, at most all of it. With 200
  // degrees between the ends, the hot block loses 200 * share.
  const float share = Min(0.5f * 0.2f / heatCapacity, 1);
  EXPECT_NEAR(hot->Temperature, 200 - 200 * share, 0.5f);
  // What one block loses the other gains, so the mean stays at 100. The pipe shows it drawn a
  // fifth of the way to the air's 18 degrees: 80 + 3.6 = 83.6.
  EXPECT_NEAR(pipe->CableTemperature(), 0.8f * 100 + 0.2f * 18, 0.2f);
  Frames(1, true);
  // The glow is the square of the temperature's share of 1000, here about 0.0836 squared, or
  // 0.007.
  EXPECT_NEAR(pipe->lineRenderer->values.GetFloat(kProgress), Square(pipe->CableTemperature() / 1000),
              0.001f);

  // A copy is a rod that carries heat too.
  CopyAndPaste({hot, cold}, {0, 3});
  ASSERT_EQ(Count<HeatPipeBehaviour>(), 2);
  const Ref<HeatPipeBehaviour> copy = FindComponents<HeatPipeBehaviour>()[1];
  Frames(2);
  EXPECT_FALSE(copy->typedJoint->MaxDistanceOnly());
  // Reads both ends anew at each call, so that the checks after the step see the current values.
  const auto ends = [&] {
    return std::pair(copy->physicalBehaviour->Temperature, copy->otherPhysicalBehaviour->Temperature);
  };
  copy->physicalBehaviour->Temperature = 300;
  copy->otherPhysicalBehaviour->Temperature = 0;
  Step();
  // The ends are 300 apart, so a full transfer would move 300 * share. A third of that is enough
  // to show that the copy carries heat.
  EXPECT_LT(ends().first, 300 - 100 * share);
  EXPECT_GT(ends().second, 100 * share);

  // The paste was the last act and laying the pipe the one before it, so the pipe goes with the
  // second undo.
  TapAction("undo");
  TapAction("undo");
  Frames(2);
  EXPECT_FALSE(pipe);
}

TEST_F(TemperatureDevicesTest, HotMetalGlowsByTheSquareOfItsShareAndAWrongMaterialIsReported) {
  const Body beam = Hang("Steel beam", {0, 3});
  beam->Temperature = 500;
  Frames(1, true);
  // 500 is half of 1000, and 0.5 squared is 0.25.
  EXPECT_NEAR(beam->object->GetComponent<SpriteRenderer>()->values.GetFloat(kProgress), 0.25f, 0.01f);

  const Body crate = Hang("Crate", {3, 3});
  // The crate does not have the material that this component works with. Adding it must lead to a
  // warning in the log, not to a crash.
  crate->object->AddComponent<GlowingHotMetalBehaviour>();
  EXPECT_THAT(TakeLog().warnings, testing::Contains(testing::HasSubstr("Incorrect material set on")));
}

TEST_F(TemperatureDevicesTest, TheHeatSensitiveBlockTakesTheColourOfItsTemperature) {
  const auto block = HangItem<VertexColourBasedOnTemperatureBehaviour>("Heat-sensitive block", {0, 3});
  const Vec2 range = block->TemperatureRange;
  for (const float share : {0.f, 0.5f, 1.f}) {
    block->PhysicalBehaviour->Temperature = Lerp(range.x, range.y, share);
    Frames();
    // Comparing hex codes ignores differences too small to change a digit.
    EXPECT_EQ(block->SpriteRenderer->color.ToHex(), block->Gradient.Evaluate(share).ToHex()) << share;
  }
  // Far above the range, the colour must stay at the gradient's end.
  block->PhysicalBehaviour->Temperature = range.y * 3;
  Frames();
  EXPECT_EQ(block->SpriteRenderer->color.ToHex(), block->Gradient.Evaluate(1).ToHex());
}

TEST_F(TemperatureDevicesTest, TheTemperatureHelpersPullTogetherOrTowardsATarget) {
  const Body a = Hang("Metal block", {0, 3}), b = Hang("Metal block", {3, 3});
  const auto transfer = a->object->AddComponent<TemperatureTransferBehaviour>();
  transfer->Other = b;
  transfer->GuideSpeed = 0.25f;
  a->Temperature = 100;
  b->Temperature = 0;
  Step();
  // The ends are 100 apart and the speed is 0.25, so each moves 25 degrees towards the other in
  // one step.
  EXPECT_NEAR(a->Temperature, 75, 0.5f);
  EXPECT_NEAR(b->Temperature, 25, 0.5f);

  b->SimulateTemperature = false;
  Step();
  // With a partner that takes no part in heat the transfer stops altogether, so this side keeps
  // its temperature as well.
  EXPECT_NEAR(a->Temperature, 75, 0.5f);

  // The guide holds also a body that takes no part in heat.
  const auto guide = b->object->AddComponent<GuideTemperatureBehaviour>();
  guide->TargetTemperature = 500;
  // A speed above 1 could carry the body past the target. It must land exactly on 500 in a single
  // step.
  guide->GuideSpeed = 2;
  Step();
  EXPECT_EQ(b->Temperature, 500);
  guide->enabled = false;
  b->Temperature = 10;
  Step();
  EXPECT_EQ(b->Temperature, 10);
}

}  // namespace
}  // namespace game
