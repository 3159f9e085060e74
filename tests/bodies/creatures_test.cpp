#include <functional>
#include <unordered_set>

#include "bodies/armour/armor_parachute.h"
#include "bodies/creatures/sedge.h"
#include "bodies/grip/grip_behaviour.h"
#include "bodies/liquids/kinds/bloods.h"
#include "bodies/person_test.h"
#include "core/messages.h"
#include "core/no_collide.h"
#include "engine/physics/joint.h"
#include "engine/render/sprite_renderer.h"
#include "machines/signals/activation_propagation.h"

namespace game {
namespace {

class CreatureTest : public PersonTest {
 protected:
  /// Globs spat while it runs, each counted once.
  int SpitsIn(
      float seconds, const std::function<void()>& eachFrame = [] {}) {
    std::unordered_set<Ref<SedgeProjectileBehaviour>> seen;
    for (int frame = 0; frame < FramesIn(seconds); ++frame) {
      eachFrame();
      Frames();
      for (Ref<SedgeProjectileBehaviour> glob : FindComponents<SedgeProjectileBehaviour>()) seen.insert(glob);
    }
    return static_cast<int>(seen.size());
  }
  static int FramesIn(float seconds) { return static_cast<int>(seconds * 60); }

  static float SedgeBloodIn(const LimbBehaviour& limb) {
    return limb.CirculationBehaviour->GetAmount(Liquid::GetLiquid(SedgeBlood::ID));
  }
  /// A glob thrown at the limb from just beside it.
  void SpitAt(LimbBehaviour& limb, float acidChance) {
    const Ref<GameObject> glob =
        Instantiate(Load<Prefab>("Prefabs/SedgeSpit"), limb.object->Position() + kLeft * 0.4f, 0);
    glob->GetComponent<SedgeProjectileBehaviour>()->AcidChance = acidChance;
    glob->GetComponent<Rigidbody>()->SetVelocity(kRight * 8);
    RunFor(0.3f);
    EXPECT_FALSE(glob) << "it bursts on what it hits";
  }
};

TEST_F(CreatureTest, ASedgeSpitsAtAPersonItSeesButNeverAtASedge) {
  PersonBehaviour& sedge = Standing(0, "Sedge");
  PersonBehaviour& other = Standing(1.5f, "Sedge");
  EXPECT_EQ(other.object->Name(), "Sedge");
  EXPECT_EQ(SpitsIn(10), 0);

  // A mouth that cannot move spits at nothing, however long a human stands there; once it can, it spits.
  Destroy(other.object);
  PersonBehaviour& human = Standing(-2.5f, "Human");
  const auto numb = [&] { sedge.Limbs[kHead]->Numbness = 1; };
  EXPECT_EQ(SpitsIn(20, numb), 0);
  // Once it can, it spits sooner or later, and what it spits hurts. The human who stood there may have come
  // to harm meanwhile (it may fall, and bleed), so a fresh one takes its place.
  Destroy(human.object);
  PersonBehaviour& fresh = Standing(-2.5f, "Human");
  const float health = fresh.AverageHealth();
  const auto hurt = [&] { return fresh.AverageHealth() < health - 0.001f; };
  int spits = 0;
  for (int second = 0; second < 60 && (spits == 0 || !hurt()); ++second) spits += SpitsIn(1);
  EXPECT_GT(spits, 0);
  EXPECT_TRUE(hurt()) << fresh.AverageHealth();
}

TEST_F(CreatureTest, AGlobHurtsAndMayPoisonFleshButNeverAnAndroid) {
  struct Case {
    const char* species;
    float acidChance;
    bool poisoned;
  };
  for (const Case& each : {Case{"Human", 1, true}, Case{"Human", 0, false}, Case{"Android", 1, false}}) {
    PersonBehaviour& person = Standing(0, each.species);
    LimbBehaviour& chest = *person.Limbs[kChest];
    const float health = chest.Health;
    SpitAt(chest, each.acidChance);
    EXPECT_LT(chest.Health, health) << each.species;
    EXPECT_EQ(SedgeBloodIn(chest) > 0, each.poisoned) << each.species << " " << each.acidChance;
    Destroy(person.object);
    Frames();
  }
}

TEST_F(CreatureTest, EyesWanderOverTheirLimbAndCloseWhenItPassesOut) {
  PersonBehaviour& sedge = Standing(0, "Sedge");
  const Found<SedgeEyeBehaviour> eyes = sedge.object->GetComponentsInChildren<SedgeEyeBehaviour>();
  ASSERT_FALSE(eyes.empty());
  SedgeEyeBehaviour& eye = *eyes[0];
  std::unordered_set<float> places;
  for (int second = 0; second < 8; ++second) {
    RunFor(1);
    const Vec2 at = eye.object->LocalPosition();
    places.insert(at.x);
    EXPECT_TRUE(eye.Container.Grown(5 * eye.SmallRandomRadius).Contains(at)) << at.x << ", " << at.y;
  }
  EXPECT_GT(places.size(), 3u);
  EXPECT_TRUE(eye.Renderer->enabled);

  sedge.Consciousness = 0.2f;
  Frames();
  EXPECT_FALSE(eye.Renderer->enabled);
}

TEST_F(CreatureTest, OnlyABadlyDamagedAndroidLimbSparks) {
  // The healthier first, so that no spark of the other is still about.
  for (const float share : {0.1f, 0.09f}) {
    PersonBehaviour& android = Standing(0, "Android");
    std::unordered_set<Ref<GameObject>> sparks;
    for (int frame = 0; frame < FramesIn(40); ++frame) {
      for (Ref<LimbBehaviour> limb : android.Limbs) limb->Health = share * limb->InitialHealth;
      Frames();
      for (Ref<GameObject> root : RootObjects())
        if (root->Name() == "AndroidSpark") sparks.insert(root);
    }
    // About one in 2000 steps for each of the fourteen limbs.
    if (share < 0.1f)
      EXPECT_GT(sparks.size(), 4u);
    else
      EXPECT_TRUE(sparks.empty());
    Destroy(android.object);
    Frames();
  }
}

TEST_F(CreatureTest, ArmourStrapsOntoTheLimbItIsMadeForOnly) {
  PersonBehaviour& person = Standing();
  // Each is put down where it touches the limb, as the player drops it there.
  const Ref<GameObject> onArm = SpawnItem("Helmet", Where(person, kHand) + kRight * 0.1f);
  const Ref<GameObject> onHead = SpawnItem("Helmet", Where(person, kHead) + kUp * 0.1f);
  const Ref<GameObject> vest = SpawnItem("Vest", Where(person, kChest) + kRight * 0.1f);
  RunFor(2);

  EXPECT_FALSE(onArm->GetComponent<ArmorParachute>()->IsEquipped());
  EXPECT_FALSE(onArm->GetComponents<NoCollide>().empty()) << "it did touch the arm";
  for (const auto& [armour, part] : {std::pair{onHead, kHead}, std::pair{vest, kChest}}) {
    ASSERT_TRUE(armour->GetComponent<ArmorParachute>()->IsEquipped()) << armour->Name();
    const LimbBehaviour& limb = *person.Limbs[part];
    EXPECT_EQ(armour->GetComponent<FixedJoint>()->ConnectedBody(), limb.PhysicalBehaviour->rigidbody);
    EXPECT_EQ(armour->GetComponent<SpriteRenderer>()->sortingOrder,
              limb.object->GetComponent<SpriteRenderer>()->sortingOrder + 1);
    EXPECT_LT(Distance(armour->Position(), limb.object->Position()), 0.05f) << armour->Name();
    EXPECT_TRUE(armour->GetComponent<PhysicalBehaviour>()->HoldingPositions.empty());
  }
  EXPECT_TRUE(IsUpright(person));
}

TEST_F(CreatureTest, ArmourPassesThroughWhatItsWearerHoldsOnceAndOutlivesTheWearer) {
  PersonBehaviour& person = Standing();
  GripBehaviour& hand = *person.Limbs[kHand]->GripBehaviour;
  const Ref<GameObject> knife = SpawnItem("Knife", hand.GripPoint() + kDown * 0.3f);
  Frames();
  hand.object->Broadcast<msg::Use>(ActivationPropagation::Plain());
  ASSERT_TRUE(hand.isHolding);

  // Strapped onto the forearm that holds the knife, so that the wearer's hand is the joined body.
  const Ref<GameObject> guard = SpawnItem("Vest", hand.object->Position() + kRight * 0.1f);
  ArmorParachute& armour = *guard->GetComponent<ArmorParachute>();
  armour.armorPiece = "LowerArmFront";
  RunFor(1);
  ASSERT_TRUE(armour.IsEquipped());
  const size_t pairs = guard->GetComponents<NoCollide>().size();
  RunFor(2);
  EXPECT_EQ(guard->GetComponents<NoCollide>().size(), pairs) << "one for each object, not for each frame";
  bool withKnife = false;
  for (Ref<NoCollide> pair : guard->GetComponents<NoCollide>())
    for (Ref<Collider> collider : pair->NoCollideSetB) withKnife |= collider && collider->object == knife;
  EXPECT_TRUE(withKnife);

  Destroy(person.object);
  RunFor(1);
  EXPECT_TRUE(guard);
}

}  // namespace
}  // namespace game
