/*
 * Breaks chainsaws by messages and by changed physical values, and checks their state, looks,
 * sound, repair and explosion. The fixture hangs each saw at a new place, sends it damage directly
 * without a weapon, and works its context menu as a player would. A saw that must survive is put
 * through the same cause as one that must break, and a broken saw is also saved and rebuilt to see
 * that the damage goes with it.
 */
#include "core/messages.h"
#include "engine/audio/audio_source.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "interaction/context_menu/context_menu_options.h"
#include "machines/damage/damagable_machinery.h"
#include "state/object_state_converter.h"
#include "weapons/ballistics/shot.h"
#include "weapons/blast_test.h"
#include "weapons/melee/chainsaw.h"

namespace game {
namespace {

class MachineDamageTest : public BlastTest {
 protected:
  using Machine = Ref<DamagableMachineryBehaviour>;

  Machine NewSaw() {
    // Saws stand 10 units apart, at 10, 20 and so on, so an explosion with a range of 2 cannot
    // reach the next one.
    const auto saw = Hang("Chainsaw", {nextX += 10, 5});
    Frames(2);
    return saw->object->GetComponent<DamagableMachineryBehaviour>();
  }
  static void Shoot(Machine machine, float damage) {
    machine->object->Send<msg::Shot>({kUp, machine->object->Position(), damage, true, {}});
  }
  static bool LooksBroken(Machine machine) {
    return machine->object->GetComponent<SpriteRenderer>()->material ==
           Load<Material>("Materials/BrokenMachine");
  }
  /// False if the menu does not offer it.
  static bool Choose(Machine machine, std::string_view identity) {
    for (const ContextMenuButton& button : machine->PhysicalBehaviour->ContextMenuOptions->Buttons) {
      // A button whose condition fails counts as not offered, so a false result tells either that
      // it is missing or that it does not apply now.
      if (button.Identity != identity || !button.Condition()) continue;
      button.Actions.front()();
      return true;
    }
    return false;
  }

  float nextX = 0;
};

TEST_F(MachineDamageTest, EachCauseBreaksItUnlessItIsIndestructible) {
  const std::pair<const char*, void (*)(Machine)> causes[] = {
      {"shot", [](Machine m) { Shoot(m, 101); }},
      {"fragment", [](Machine m) { m->object->Send<msg::OnFragmentHit>(11); }},
      {"slice", [](Machine m) { m->object->Send<msg::Slice>(); }},
      {"pulse", [](Machine m) { m->object->Send<msg::OnEMPHit>(); }},
      {"heat", [](Machine m) { m->PhysicalBehaviour->Temperature = 2000; }},
      {"water", [](Machine m) { m->Waterproof = false, m->PhysicalBehaviour->Wetness = 1; }}};
  for (const auto& [name, apply] : causes) {
    const Machine plain = NewSaw(), tough = NewSaw();
    Choose(tough, "machineryIndestructible");
    // The cause is applied again in every frame, for up to 120 frames, since heat and water need
    // not break a machine at the first touch. The loop ends as soon as the plain saw breaks, and
    // until then both saws get the same treatment.
    for (int frame = 0; frame < 120 && !plain->Destroyed; ++frame, Frames()) apply(plain), apply(tough);
    EXPECT_TRUE(plain->Destroyed && LooksBroken(plain)) << name;
    EXPECT_EQ(tough->Health, 10) << name;
  }
}

TEST_F(MachineDamageTest, ABrokenSawIsSilentAlsoAsACopyUntilItIsRepaired) {
  const Machine original = NewSaw();
  Shoot(original, 60);
  // Damage is not on the scale of Health, which is 10 for a whole saw: after 60 the saw still
  // works and repair is not offered, and the second 60 breaks it.
  EXPECT_FALSE(Choose(original, "repairMachinery"));
  Shoot(original, 60);

  const std::vector<Ref<GameObject>> saved{original->object};
  const Ref<GameObject> copy =
      ObjectStateConverter::Convert(ObjectStateConverter::Convert(saved, {}), {5, 0}).at(0);
  const Machine machine = copy->GetComponent<DamagableMachineryBehaviour>();
  const Ref<AudioSource> engine = copy->GetComponent<ChainsawBehaviour>()->IdleLoop;
  // The copy gets a few frames to start its engine, so silence here means that the restored damage
  // holds the engine back.
  Frames(3);
  EXPECT_TRUE(LooksBroken(machine));
  EXPECT_FALSE(engine->IsPlaying() || copy->Find("Exhaust")->IsActive());

  copy->Send<msg::Repair>();
  Frames();
  // The repair message brings back a quarter of the full 10, while the menu's repair further down
  // restores all of it.
  EXPECT_EQ(machine->Health, 2.5f);
  EXPECT_TRUE(engine->IsPlaying() && !LooksBroken(machine));
  EXPECT_TRUE(Choose(original, "repairMachinery"));
  EXPECT_EQ(original->Health, 10);
}

TEST_F(MachineDamageTest, ItExplodesOnceFromDamageAndNeverFromAPulse) {
  const Machine shot = NewSaw(), pulsed = NewSaw();
  for (Machine machine : {shot, pulsed}) {
    machine->ExplodesOnBreak = true;
    machine->Explosion = {
        .FragmentationRayCount = 8, .Range = 2, .FragmentForce = 1, .CreateParticlesAndSound = true};
  }
  // Breaking this way sets off no explosion even with ExplodesOnBreak set, and the repair that
  // follows has no effect.
  pulsed->BreakPermanently();
  pulsed->Repair();
  EXPECT_TRUE(pulsed->Destroyed);
  EXPECT_EQ(CountRoots("Explosion"), 0);
  Shoot(shot, 200);
  // No frame passes between the two shots, so the second meets a machine that is already broken
  // and must not set off another explosion.
  Shoot(shot, 200);
  EXPECT_EQ(CountRoots("Explosion"), 1);
}

}  // namespace
}  // namespace game
