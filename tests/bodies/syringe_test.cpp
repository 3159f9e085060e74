/*
 * Follows syringes from the moment they are thrown at a limb to the effects of their liquids on
 * the whole person. A thrown syringe lodges, lists the containers it feeds, and then pushes or
 * pulls liquid in each physics step; the blood carries the liquid on to other limbs, where it
 * acts. Most tests wait for the syringe to lodge before they change or measure anything, because
 * nothing flows until then. Others cover copying by snapshot, the modes set by activation, the
 * splash of a burst syringe and the leap at people in view. The last puts each known liquid into
 * each species of the catalog and looks for values that are no longer numbers.
 */
#include "bodies/syringes/syringes.h"

#include "bodies/liquids/kinds/bloods.h"
#include "bodies/liquids/kinds/drugs.h"
#include "bodies/skin/skin_material_handler.h"
#include "core/messages.h"
#include "engine/physics/queries.h"
#include "engine/render/particles/particle_system.h"
#include "frontend/stats/local_stats.h"
#include "machines/signals/activation_propagation.h"
#include "person_test.h"
#include "weapons/ballistics/shot.h"

namespace game {
namespace {

class SyringeTest : public PersonTest {
 protected:
  /// Flung needle first at the limb from the left, at the limb's height.
  SyringeBehaviour& Throw(std::string_view item, const LimbBehaviour& limb) {
    // Reads the limb's position at the moment of the throw, so it also hits a body that has
    // fallen. The syringe covers the 1.2 units at speed 12 in about a tenth of a second, level
    // because it has no gravity.
    const Vec2 target = limb.object->Position();
    const Ref<GameObject> syringe = SpawnItem(item, target - Vec2{1.2f, 0});
    syringe->GetComponent<Rigidbody>()->SetVelocity({12, 0});
    syringe->GetComponent<Rigidbody>()->SetGravityScale(0);
    return *syringe->GetComponent<SyringeBehaviour>();
  }
  // The containers fed by the syringe double as the sign that it is stuck in something.
  bool IsLodged(const SyringeBehaviour& syringe) const { return !syringe.PushTargets().empty(); }

  static const Liquid* Kind(std::string_view id) { return Liquid::GetLiquid(id); }
  /// Runs an entry of the syringe's context menu, which must be on offer.
  static void Choose(const SyringeBehaviour& syringe, std::string_view label) {
    // Hides the base version for limbs. Here the whole label has to match, markup included, and an
    // entry whose condition fails is passed over even if its label fits.
    for (const ContextMenuButton& button : PhysicalBehaviour::Of(syringe.object)->ContextMenuOptions->Buttons)
      if (button.Condition() && button.LabelGetter() == label) return button.Actions.at(0)();
    ADD_FAILURE() << label << " is not on offer";
  }
};

TEST_F(SyringeTest, ANewSyringeIsFullAndARebuiltOneKeepsWhatItHeld) {
  const Ref<GameObject> syringe = SpawnItem("Mending syringe", {0, 3});
  Frames();
  SyringeBehaviour& mending = *syringe->GetComponent<SyringeBehaviour>();
  EXPECT_FLOAT_EQ(mending.GetAmount(Kind(MendingSerum::ID)), 1.4f);
  // An infinite source would refill what is drained, so this comes first.
  mending.Finite = true;
  mending.Drain(0.9f);

  const std::vector<ObjectState> states = ObjectStateConverter::Convert(std::span(&syringe, 1), {});
  const Ref<GameObject> copy = ObjectStateConverter::Convert(states, {2, 0}).at(0);
  Frames(2);
  // 1.4 - 0.9 = 0.5. A rebuilt syringe that filled itself on its first frame, as a new one does,
  // would read 1.4.
  EXPECT_NEAR(copy->GetComponent<SyringeBehaviour>()->TotalLiquidAmount(), 0.5f, 1e-4f);
}

TEST_F(SyringeTest, ALodgedSyringeInjectsAHundredthOfAUnitEachStep) {
  PersonBehaviour& person = Standing();
  CirculationBehaviour& head = *person.Limbs[kHead]->CirculationBehaviour;
  SyringeBehaviour& syringe = Throw("Knockout syringe", *person.Limbs[kHead]);
  ASSERT_TRUE(RunUntil([&] { return IsLodged(syringe); }, 1));
  EXPECT_EQ(syringe.PushTargets().at(0), Ref<BloodContainer>(&head));
  // Still an infinite source up to here, so the count starts from a full 1.4 whatever was injected
  // since it lodged.
  syringe.Finite = true;
  RunFor(0.2f);
  // Ten steps of 0.02 seconds bring it to 1.3. The tolerance allows one step more or less.
  EXPECT_NEAR(syringe.TotalLiquidAmount(), 1.4f - 10 * 0.01f, 0.011f);
  // About half of what was injected is asked for, as the blood carries some of it on.
  EXPECT_GT(head.GetAmount(Kind(KnockoutPoisonLiquid::ID)), 0.05f);
}

TEST_F(SyringeTest, ALimbThatHoldsHalfAUnitOfTheSyringesOwnKindTakesNoMore) {
  PersonBehaviour& person = Standing();
  const Liquid* serum = Kind(WaterBreathingSerum::ID);
  SyringeBehaviour& syringe = Throw("Water breathing syringe", *person.Limbs[kChest]);
  ASSERT_TRUE(RunUntil([&] { return IsLodged(syringe); }, 1));
  // Whatever limbs it went into; an arm may have been in the way.
  const std::vector<Ref<BloodContainer>> limbs = syringe.PushTargets();
  syringe.Finite = true;
  // Room to spare, so that only the serum already there holds the syringe back.
  for (Ref<BloodContainer> limb : limbs) {
    // Emptied first, so that what flowed in while the syringe lodged does not count. Together the
    // two doses make 0.9.
    limb->ClearLiquid();
    limb->AddLiquid(Kind(Blood::ID), 0.2f);
    limb->AddLiquid(serum, 0.7f);
  }
  Frames(3);
  // With 0.7 of the serum present, above the limit of a half, not a drop may leave the syringe.
  EXPECT_FLOAT_EQ(syringe.TotalLiquidAmount(), 1.4f);

  // With the serum taken out and the blood left in, the same limbs accept it again, which shows
  // that it was the serum that held the syringe back.
  for (Ref<BloodContainer> limb : limbs) limb->RemoveLiquid(serum, limb->GetAmount(serum));
  Frames(3);
  EXPECT_LT(syringe.TotalLiquidAmount(), 1.39f);
}

TEST_F(SyringeTest, ACopyOfALodgedSyringeGoesOnInjectingIntoTheCopyOfItsLimb) {
  PersonBehaviour& person = Standing();
  SyringeBehaviour& syringe = Throw("Mending syringe", *person.Limbs[kChest]);
  ASSERT_TRUE(RunUntil([&] { return IsLodged(syringe); }, 1));
  // Both go into one conversion, so that the link from the syringe to the limb can be mapped onto
  // the copies. The copies come back in the same order: person, then syringe.
  const Ref<GameObject> roots[] = {person.object, syringe.object};
  const std::vector<ObjectState> states = ObjectStateConverter::Convert(roots, {});
  const std::vector<Ref<GameObject>> copies = ObjectStateConverter::Convert(states, {6, 0});
  Frames(2);
  const SyringeBehaviour& copy = *copies.at(1)->GetComponent<SyringeBehaviour>();
  const PersonBehaviour& other = *copies.at(0)->GetComponent<PersonBehaviour>();
  ASSERT_TRUE(IsLodged(copy));
  // Compared by object, since one side is a blood container and the other a limb. It must be the
  // copied chest, not the one the original is stuck in.
  EXPECT_EQ(copy.PushTargets().at(0)->object, other.Limbs[kChest]->object);
}

TEST_F(SyringeTest, KnockoutPoisonInTheHeadPutsThePersonOut) {
  PersonBehaviour& person = Standing();
  SyringeBehaviour& syringe = Throw("Knockout syringe", *person.Limbs[kHead]);
  ASSERT_TRUE(RunUntil([&] { return IsLodged(syringe); }, 1));
  // Each second the poison wears off in the head before it acts there with a chance of 0.64, and the syringe
  // brings it back.
  EXPECT_TRUE(RunUntil([&] { return person.Consciousness < 0.1f; }, 15));
  // Gives the unconscious body time to fall before its height is measured.
  RunFor(1.5f);
  EXPECT_FALSE(IsUpright(person));
}

TEST_F(SyringeTest, DeathPoisonKillsAndLifeSerumRevivesAndFadesTheWounds) {
  PersonBehaviour& person = Standing();
  LimbBehaviour& head = *person.Limbs[kHead];
  SyringeBehaviour& death = Throw("Death syringe", head);
  EXPECT_TRUE(RunUntil([&] { return !person.IsAlive(); }, 3));
  // Until it has worn off everywhere it would kill again.
  Destroy(death.object);
  // Done after the syringe is destroyed, which would otherwise go on injecting.
  for (Ref<LimbBehaviour> limb : person.Limbs) limb->CirculationBehaviour->ClearLiquid();
  // Appended at the end with intensity 1, so that the last entry can be read back once the serum
  // has had time to fade it.
  head.SkinMaterialHandler->damagePoints.push_back({0, 0, 1, 0});
  // The counter is not reset here, so the test looks at its growth by one, not at its value.
  const float revived = NonSteamStatManager::Stats().GetStat(NonSteamStatManager::EntitiesRevived);

  Throw("Life syringe", head);
  EXPECT_TRUE(RunUntil([&] { return person.IsAlive(); }, 3));
  EXPECT_EQ(NonSteamStatManager::Stats().GetStat(NonSteamStatManager::EntitiesRevived), revived + 1);
  RunFor(2);
  EXPECT_LT(head.SkinMaterialHandler->damagePoints.back().z, 0.5f);
  EXPECT_EQ(person.OxygenLevel, 1);
}

TEST_F(SyringeTest, AcidEatsALimbToTheBoneSpreadsWithTheBloodAndKills) {
  PersonBehaviour& person = Standing();
  LimbBehaviour& head = *person.Limbs[kHead];
  SyringeBehaviour& acid = Throw("Acid syringe", head);
  ASSERT_TRUE(RunUntil([&] { return IsLodged(acid); }, 1));
  // The acid works slowly: after ten seconds the person still lives, though the chest, which was
  // not injected, is already affected. Death has to follow within eight more.
  RunFor(10);
  EXPECT_TRUE(person.IsAlive());
  EXPECT_GT(person.Limbs[kChest]->SkinMaterialHandler->AcidProgress(), 0.1f) << "it spreads with the blood";
  EXPECT_TRUE(RunUntil([&] { return !person.IsAlive(); }, 8));
  EXPECT_GT(head.SkinMaterialHandler->AcidProgress(), 0.9f);
}

TEST_F(SyringeTest, ReanimationAgentInACorpsesHeadRaisesItAndItRots) {
  PersonBehaviour& person = Standing();
  // One more than its health takes each limb below zero, whatever it started with.
  for (Ref<LimbBehaviour> limb : person.Limbs) limb->Damage(limb->Health + 1);
  ASSERT_TRUE(RunUntil([&] { return !person.IsAlive(); }, 1));
  RunFor(2);

  Throw("Reanimation syringe", *person.Limbs[kHead]);
  EXPECT_TRUE(RunUntil([&] { return person.IsAlive(); }, 3));
  EXPECT_TRUE(person.Limbs[kHead]->IsZombie);
  // Read once the person is up again, so that rot gathered as a corpse is not counted as the
  // zombie's.
  const float rot = person.Limbs[kHead]->SkinMaterialHandler->RottenProgress();
  RunFor(3);
  EXPECT_TRUE(person.IsAlive());
  EXPECT_GT(person.Limbs[kHead]->SkinMaterialHandler->RottenProgress(), rot);
}

TEST_F(SyringeTest, WaterBreathingSerumKeepsAHeadUnderWaterInAir) {
  PersonBehaviour& breathing = Standing(-2);
  PersonBehaviour& holding = Standing(2);
  // Injected into the arm, not the head: the serum has two seconds to travel there with the blood.
  Throw("Water breathing syringe", *breathing.Limbs[kArm]);
  RunFor(2);
  // Returns false on purpose, so that the wait runs its full 15 seconds and the heads are made wet
  // again at each check before they can dry.
  const auto underWater = [&] {
    for (PersonBehaviour* person : {&breathing, &holding})
      person->Limbs[kHead]->PhysicalBehaviour->Wetness = 1;
    return false;
  };
  RunUntil(underWater, 15);
  EXPECT_GT(breathing.OxygenLevel, 0.97f);
  // The untreated person shows that the water does take away oxygen; without that the first check
  // would prove nothing.
  EXPECT_LT(holding.OxygenLevel, 0.75f);
}

TEST_F(SyringeTest, AnEmptySyringeSetToPullFillsWithBlood) {
  PersonBehaviour& person = Standing();
  SyringeBehaviour& syringe = Throw("Empty syringe", *person.Limbs[kChest]);
  ASSERT_TRUE(RunUntil([&] { return IsLodged(syringe); }, 1));
  EXPECT_EQ(syringe.TotalLiquidAmount(), 0);
  Choose(syringe, "Set to pull");
  // Pulling goes on until the syringe holds as much as a full one, 1.4.
  EXPECT_TRUE(RunUntil([&] { return syringe.TotalLiquidAmount() >= 1.4f; }, 5));
  // The amount of blood equals the total, so nothing else was drawn in.
  EXPECT_FLOAT_EQ(syringe.GetAmount(Kind(Blood::ID)), syringe.TotalLiquidAmount());
}

TEST_F(SyringeTest, UseSwitchesTheModeByChannelAndAnInfiniteSourceStaysFull) {
  using enum BloodContainer::PressureDirection;
  // For a finite syringe, green swaps push and pull and turns none into push, red sets push and
  // blue sets pull. An infinite source ends up pushing, even on blue.
  const struct {
    bool finite;
    BloodContainer::PressureDirection before;
    uint16_t channel;
    BloodContainer::PressureDirection after;
  } cases[] = {
      {true, Push, ActivationPropagation::Green, Pull}, {true, Pull, ActivationPropagation::Green, Push},
      {true, None, ActivationPropagation::Green, Push}, {true, None, ActivationPropagation::Red, Push},
      {true, Push, ActivationPropagation::Blue, Pull},  {false, Pull, ActivationPropagation::Red, Push},
      {false, Push, ActivationPropagation::Blue, Push},
  };
  SyringeBehaviour& syringe = *SpawnItem("Coagulation syringe", {0, 3})->GetComponent<SyringeBehaviour>();
  Frames();
  for (const auto& [finite, before, channel, after] : cases) {
    syringe.Finite = finite;
    syringe.PressureMode = before;
    Activate(syringe.object, channel);
    EXPECT_EQ(syringe.PressureMode, after) << finite << " " << static_cast<int>(before) << " " << channel;
  }

  syringe.Finite = false;
  // Leaves 0.4, which an infinite source makes up within a frame.
  syringe.Drain(1);
  Frames();
  EXPECT_FLOAT_EQ(syringe.TotalLiquidAmount(), 1.4f);
  syringe.PressureMode = None;
  // Starting from no pressure at all shows that this entry also sets the syringe to push.
  Choose(syringe, "<color=blue><u>Disable infinite source");
  EXPECT_TRUE(syringe.Finite);
  EXPECT_EQ(syringe.PressureMode, Push);
}

TEST_F(SyringeTest, AShotBurstsAFullSyringeInItsColourOverTheLimbsNearbyButNotAnEmptyOne) {
  PersonBehaviour& person = Standing();
  PersonBehaviour& android = Standing(0.9f, "Android");
  // Halfway between the human and the android, so that the splash can reach both.
  const Vec2 beside = Where(person, kChest) + Vec2{0.45f, 0};
  SyringeBehaviour& empty =
      *SpawnItem("Empty syringe", beside + Vec2{0, 0.4f})->GetComponent<SyringeBehaviour>();
  SyringeBehaviour& full = *SpawnItem("Death syringe", beside)->GetComponent<SyringeBehaviour>();
  Frames();
  // Taken now, because the syringe will be gone when the colour of its splash is checked.
  const Color colour = full.GetComputedColor();
  for (SyringeBehaviour* syringe : {&empty, &full}) syringe->object->Send<msg::Shot>(game::Shot{.damage = 1});

  // References that can be tested after the objects are destroyed; the plain C++ references above
  // would dangle.
  const Ref<GameObject> bursting = full.object, staying = empty.object;
  // The burst comes with a short delay: the syringe is still there after 0.03 seconds and gone by
  // 0.06.
  RunFor(0.03f);
  EXPECT_TRUE(bursting);
  RunFor(0.03f);
  EXPECT_FALSE(bursting);
  EXPECT_TRUE(staying);
  const Ref<GameObject> splash = FindObject("SyringeExplosion");
  ASSERT_TRUE(splash);
  EXPECT_EQ(splash->GetComponent<ParticleSystem>()->color, colour);

  const Liquid* poison = Kind(InstantDeathPoisonLiquid::ID);
  EXPECT_GT(person.Limbs[kChest]->CirculationBehaviour->GetAmount(poison), 0.02f);
  EXPECT_LT(person.Limbs[kFoot]->CirculationBehaviour->GetAmount(poison), 0.01f)
      << "only what the blood brings";
  // Exactly zero: the android's chest takes in nothing, though it stands as close as the human's.
  EXPECT_EQ(android.Limbs[kChest]->CirculationBehaviour->GetAmount(poison), 0);
}

TEST_F(SyringeTest, ASyringeHitTwiceAtOnceBurstsOnce) {
  const Ref<GameObject> syringe = SpawnItem("Adrenaline syringe", {0, 3});
  Frames();
  // No frame passes between the two hits, so the second arrives while the first burst is still
  // pending.
  syringe->Send<msg::ExitShot>(game::Shot{.damage = 1});
  syringe->Send<msg::OnFragmentHit>(1.f);
  Frames();
  EXPECT_EQ(FindComponents<SyringeExplosionBehaviour>().size(), 1u);
}

// Each limb in the splash takes three times the share of every collider there, limb or not.
TEST_F(SyringeTest, TheSplashDosesEachLimbByTheNumberOfCollidersAround) {
  PersonBehaviour& person = Standing();
  const Liquid* serum = Kind(WaterBreathingSerum::ID);
  const Vec2 at = Where(person, kChest);
  const Ref<GameObject> splash = Instantiate(Load<Prefab>("Prefabs/SyringeExplosion"), at);
  SyringeExplosionBehaviour& explosion = *splash->GetComponent<SyringeExplosionBehaviour>();
  // Filled in before the splash has its first frame, in which it hands out its doses.
  explosion.Liquids = {serum};
  explosion.Amount = 0.1f;
  // Counted with the splash's own radius and before any frame, while the bodies are where the
  // splash will find them.
  const size_t around = physics::OverlapCircle(at, explosion.Radius).size();
  ASSERT_GT(around, 2u);
  Frames();
  // With 12 colliders around, for example, a share is 0.1 / 12 and the chest gets three of them,
  // 0.025.
  EXPECT_NEAR(person.Limbs[kChest]->CirculationBehaviour->GetAmount(serum), 0.1f / around * 3, 0.002f);
}

TEST_F(SyringeTest, AFreeSyringeLeapsAtAPersonInViewAndAgainOnceWhatItWasInIsGone) {
  Standing(-2);
  Standing(2);
  // Hovering at chest height, where it sees most of either.
  const Ref<GameObject> root = SpawnItem("Knockout syringe", {0, 1.3f});
  const Ref<Rigidbody> body = root->GetComponent<Rigidbody>();
  body->SetGravityScale(0);
  SyringeBehaviour& syringe = *root->GetComponent<SyringeBehaviour>();
  Frames();
  // A leap may miss, so it is tried up to 40 times, with 0.4 seconds of flight after each.
  for (int tries = 0; tries < 40 && !IsLodged(syringe); ++tries) {
    Activate(root);
    RunFor(0.4f);
  }
  ASSERT_TRUE(IsLodged(syringe));
  const float angle = root->Rotation();
  Activate(root);
  EXPECT_EQ(root->Rotation(), angle) << "a lodged syringe does not turn to leap";

  // Whoever it was in is deleted: the syringe is free to leap at the other.
  Destroy(syringe.PushTargets().at(0)->object->Root());
  // Time for the syringe to notice that its limb is gone and to clear its targets.
  RunFor(0.5f);
  EXPECT_FALSE(IsLodged(syringe));
  // Stopped first, so that speed measured below comes from a new leap and not from the old motion.
  body->SetVelocity({});
  bool leapt = false;
  for (int tries = 0; tries < 40 && !leapt; ++tries) {
    Activate(root);
    Frames();
    // Looked at one frame after the activation; here the leap itself counts, not whether it hits.
    leapt = Length(body->Velocity()) > 1;
  }
  EXPECT_TRUE(leapt);
}

// Whichever species the catalog offers, each liquid in it leaves it a number in every respect.
TEST_F(SyringeTest, EveryLiquidInEverySpeciesRunsOnAndLeavesEveryLevelANumber) {
  // Gathered from the catalog by component, so that a species added later is tested without a
  // change here.
  std::vector<std::string> species;
  for (const playtest::CatalogItem& item : Catalog())
    if (std::ranges::find(item.components, "PersonBehaviour") != item.components.end())
      species.push_back(item.name);
  // Guards against an empty list, with which the loops below would pass without testing anything.
  ASSERT_GE(species.size(), 2u);

  // Lets infinity through; just NaN is refused.
  const auto isNumber = [](float value) { return !std::isnan(value); };
  for (const Liquid* liquid : Liquid::GetAll()) {
    const std::string identity = Liquid::GetIdentity(liquid);
    std::vector<Ref<PersonBehaviour>> people;
    // Placed three units apart from x = -3 on, so that the bodies do not start inside one another.
    for (size_t i = 0; i < species.size(); ++i)
      people.push_back(&Spawn(3 * static_cast<float>(i) - 3, species[i]));
    // Newly spawned people have not had their first frame, and the liquids are to enter limbs that
    // are set up.
    Frames(2);
    for (const Ref<PersonBehaviour>& person : people)
      for (const Part part : {kHead, kChest, kThigh})
        person->Limbs[part]->CirculationBehaviour->AddLiquid(liquid, 0.5f);
    RunFor(2.5f);

    for (const Ref<PersonBehaviour>& person : people) {
      // Limbs may be lost, but the person itself has to outlast the liquid. Asserted, as the lines
      // below dereference it.
      ASSERT_TRUE(person) << identity;
      const std::string where = identity + " in " + person->object->Name();
      for (const float level : {person->Consciousness, person->ShockLevel, person->PainLevel,
                                person->AdrenalineLevel, person->OxygenLevel, person->SeizureTime})
        EXPECT_PRED1(isNumber, level) << where;
      for (const Ref<LimbBehaviour>& limb : person->Limbs) {
        if (!limb) continue;  // blown off
        for (const float value :
             {limb->Health, limb->InitialHealth, limb->Numbness, limb->BaseStrength, limb->BreakingThreshold,
              limb->SkinMaterialHandler->AcidProgress(), limb->SkinMaterialHandler->RottenProgress(),
              limb->PhysicalBehaviour->Temperature, limb->CirculationBehaviour->TotalLiquidAmount(),
              limb->CirculationBehaviour->BloodFlow}) {
          EXPECT_PRED1(isNumber, value) << where << " " << limb->object->Name();
        }
        for (const BloodContainer::Entry& entry : limb->CirculationBehaviour->LiquidDistribution())
          EXPECT_PRED1(isNumber, entry.amount.Raw()) << where;
      }
    }
    // Cleared away before the next liquid, whose people are spawned on the same spots.
    for (const Ref<PersonBehaviour>& person : people) Destroy(person->object);
    Frames(2);
  }
}

}  // namespace
}  // namespace game
