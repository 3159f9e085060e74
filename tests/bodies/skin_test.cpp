/*
 * Exercises the skin of a two-limbed dummy together with what hangs on it: wounds, acid, the gore
 * string between the limbs, shards, health markers and the status panel. The fixture builds the
 * dummy and keeps references to its upper and lower limb, the upper one's skin and the lower one's
 * string. Tests write damage or health straight into these, let frames or seconds pass, and read
 * back the stored wounds, the text, or the colour of a pixel in a screenshot. Limbs get destroyed
 * in several tests, after which the fixture's references to them must not be used.
 */
#include <gmock/gmock.h>

#include <set>

#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/gore/disintegration_counter.h"
#include "bodies/gore/gore_string.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/skin/limb_sprite_cache.h"
#include "bodies/skin/skin_material_handler.h"
#include "bodies/status/limb_status.h"
#include "bodies/status/limb_status_view.h"
#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "frontend/settings/preferences.h"
#include "frontend/settings/video_settings_init.h"
#include "support/engine_test.h"

namespace game {
namespace {

using testing::HasSubstr;

constexpr Vec2 kPlace{3, 3};

class Tissue : public SandboxTest {
 protected:
  // The pictures are of the skin's own colours, not of the hall's lamps, which are still dark.
  Tissue() {
    // The members further down are initialised before this body runs, so the dummy is already
    // there when the lights go out. The changed preference is applied by the call to Sync.
    UserPreferenceManager::Current().Lighting = false;
    Global::main->VideoSettingsInitBehaviour->Sync();
    Frames(2);
  }

  static Ref<GameObject> Dummy(Vec2 position) { return Instantiate(Load<Prefab>("Tests/Dummy"), position); }
  // Decodes one stored vector, whose z is the intensity.
  DamagePoint Wound(int index) const { return DamagePoint::FromVector(skin.damagePoints[index]); }
  // Colour of the pixel at an offset from the dummy's place. The camera is moved close first and
  // given two frames before the picture is taken.
  Color32 SeenAt(Vec2 offset) {
    LookAt(kPlace, 0.6f);
    Frames(2);
    const Vec2 screen = ToScreen(kPlace + offset);
    const Pixmap picture = Shot();
    // Screen y counts from the bottom and picture rows from the top: in a picture 600 high, y =
    // 100 is row 499.
    return picture.At(ToInt(screen.x), picture.height - 1 - ToInt(screen.y));
  }

  Ref<GameObject> root = Dummy(kPlace);
  LimbBehaviour& upper = *root->Find("Upper")->GetComponent<LimbBehaviour>();
  LimbBehaviour& lower = *root->Find("Lower")->GetComponent<LimbBehaviour>();
  SkinMaterialHandler& skin = *upper.SkinMaterialHandler;
  GoreStringBehaviour& string = *lower.goreString;
};

TEST_F(Tissue, NearWoundsOfOneKindMergeAndReachTheNeighbour) {
  skin.AddDamagePoint(DamageType::Blunt, kPlace, 30);
  skin.AddDamagePoint(DamageType::Blunt, kPlace + Vec2(0.2f, 0), 50);
  skin.AddDamagePoint(DamageType::Blunt, kPlace + Vec2(0.6f, 0), 50);
  skin.AddDamagePoint(DamageType::Bullet, kPlace, 500);
  skin.AddDamagePoint(DamageType::Stab, kPlace, 0);
  // The second bruise is 0.2 away and merges with the first, the third is 0.6 away and stays
  // separate, the bullet is of another kind, and the stab without strength leaves nothing.
  EXPECT_EQ(skin.currentDamagePointCount, 3);
  // Intensity is a tenth of the damage, and the merged wound reads 5, the stronger of 3 and 5, at
  // the place of the first.
  EXPECT_EQ(Wound(0), (DamagePoint{0, 0, 5, DamageType::Blunt}));
  // A damage of 500 ends at 10, not 50: intensity has a ceiling.
  EXPECT_EQ(Wound(2), (DamagePoint{0, 0, 10, DamageType::Bullet}));
  EXPECT_NEAR(lower.SkinMaterialHandler->damagePoints[0].y, 0.45f, 1e-3f);

  // A wound that has all but faded gives up its slot, even to one of another kind.
  skin.damagePoints[0].z = 0.005f;
  skin.AddDamagePoint(DamageType::Stab, kPlace, 10);
  EXPECT_EQ(Wound(0), (DamagePoint{0, 0, 1, DamageType::Stab}));
}

TEST_F(Tissue, WoundsFadeOnlyWhileTheLimbLivesAndHolesOnlyOnceItStopsBleeding) {
  for (DamageType type : {DamageType::Blunt, DamageType::Bullet, DamageType::Dismemberment})
    skin.AddDamagePoint(type, kPlace, 10);
  upper.CirculationBehaviour->BleedingRate = 2;
  RunFor(2);
  // A bruise loses a twentieth per second: 1 * 0.95 * 0.95 = 0.9025 after two.
  EXPECT_NEAR(Wound(0).Intensity, 0.95f * 0.95f, 0.005f);
  EXPECT_EQ(Wound(1).Intensity, 1);

  upper.CirculationBehaviour->BleedingRate = 0;
  RunFor(1);
  EXPECT_LT(Wound(1).Intensity, 1);
  // The mark of a lost limb stays at full strength although the limb is alive and no longer
  // bleeds.
  EXPECT_EQ(Wound(2).Intensity, 1);

  upper.Health = 0;
  const DamagePoint atDeath = Wound(0);
  RunFor(1);
  EXPECT_EQ(Wound(0), atDeath);
  EXPECT_NEAR(skin.RottenProgress(), 0.002f, 1e-4f);
}

TEST_F(Tissue, ADamagedSaveCannotReachOutsideTheWoundList) {
  // The count is brought into range before the new wound is added: 9999 becomes 128 and stays
  // there, -4 becomes 0 and then 1, and 100 is kept and becomes 101.
  for (const auto& [saved, expected] : {std::pair{9999, 128}, {-4, 1}, {100, 101}}) {
    skin.currentDamagePointCount = saved;
    // Lists shorter than the count would be read past their end, so loading has to restore their
    // length as well.
    skin.damagePoints.resize(3);
    skin.damagePointTimeStamps.clear();
    skin.OnAfterDeserialise();
    skin.AddDamagePoint(DamageType::Burn, kPlace + Vec2(0.1f), 5);
    EXPECT_EQ(skin.currentDamagePointCount, expected);
    EXPECT_EQ(skin.damagePointTimeStamps.size(), 128u);
  }
}

TEST_F(Tissue, ABladeThatPassesThroughLeavesAnExitWound) {
  PhysicalBehaviour& knife = *SpawnItem("Knife", kPlace)->GetComponent<PhysicalBehaviour>();
  knife.rigidbody->SetGravityScale(0);
  const SharpAxis& edge = knife.Properties->SharpAxes.front();
  // The knife was spawned at the same place, so the difference moves its tip exactly there. The
  // last term pushes the tip a further 0.25 through the limb.
  knife.object->SetPosition(kPlace + (kPlace - knife.GetSharpEnd(edge)) + edge.Axis * 0.25f);
  knife.DoStab(*upper.PhysicalBehaviour, edge, {});
  skin.Stabbed({.stabber = &knife, .point = kPlace});
  RunFor(0.2f);
  // Asserted, because the next line reads the second wound.
  ASSERT_GE(skin.currentDamagePointCount, 2);
  EXPECT_GT(Dot(Vec2(Wound(1).X, Wound(1).Y), edge.Axis), 0.1f);
}

TEST_F(Tissue, AcidBaresFleshAndThenBone) {
  const Vec2 betweenRibs{-0.09f, 0.08f};
  EXPECT_GT(SeenAt(betweenRibs).g, 120);
  skin.SetAcidProgress(0.65f);
  const Color32 flesh = SeenAt(betweenRibs);
  // Flesh is told from skin by its hue: red more than one and a half times green.
  EXPECT_GT(flesh.r, flesh.g * 3 / 2);
  skin.SetAcidProgress(1);
  EXPECT_GT(SeenAt({}).g, 140);
  // Fully eaten, the limb still shows bright bone in the middle, but between the ribs one looks
  // through it.
  EXPECT_LE(SeenAt(betweenRibs).r, SeenAt(betweenRibs).b + 10) << "the wall behind";
}

TEST_F(Tissue, AWoundedCrowdAddsNoDrawCalls) {
  LookAt(kPlace);
  const int alone = Frames(2, true).drawCalls;
  for (int i = 0; i < 8; ++i) {
    const Vec2 place(i - 1, 5);
    Dummy(place)->GetComponentInChildren<SkinMaterialHandler>()->AddDamagePoint(DamageType::Bullet, place,
                                                                                50);
  }
  // Equality means that the wounded bodies are drawn in the same batches as the first, with no
  // material of their own.
  EXPECT_EQ(Frames(2, true).drawCalls, alone);
}

TEST_F(Tissue, StrandsHoldAtFirstThenSnapOneByOneAndLastlyAllAtOnce) {
  const auto whole = [&] {
    return std::count_if(string.Strands().begin(), string.Strands().end(),
                         [](const auto& strand) { return strand.Thickness > 0; });
  };
  // A kinematic body is not moved by the pull, so the strands stay under strain instead of drawing
  // the upper limb down.
  upper.PhysicalBehaviour->rigidbody->SetType(BodyType::Kinematic);
  lower.object->SetPosition(kPlace - Vec2(0, 1));
  // Very soft, so that the spring does not quickly close the gap of one unit that was just made.
  string.JointFreq = 0.01f;
  string.CreateJoint();
  RunFor(0.7f);
  EXPECT_GE(whole(), 5);
  RunFor(0.2f);
  EXPECT_EQ(whole(), 1);

  // A stiff spring breaks the last strand, and with it go the joint, the flag that would restore
  // it on loading, and the string's object.
  string.Joint->SetFrequency(10);
  Frames(4);
  EXPECT_FALSE(string.Joint);
  EXPECT_FALSE(string.HadJointWhenSerialised);
  EXPECT_FALSE(FindObject("Gore string"));
}

TEST_F(Tissue, AStringEndsWithTheLimbThatItHangsOn) {
  string.CreateJoint();
  // The second call must leave the first joint alone and log an error, which the next line
  // expects.
  string.CreateJoint();
  ExpectLoggedError("again after it has already been created");
  upper.PhysicalBehaviour->Disintegrate();
  Frames(2);
  EXPECT_FALSE(lower.object->GetComponent<SpringJoint>());
}

TEST_F(Tissue, APersonLastsUntilItsLastPieceHasDisintegrated) {
  const Ref<PhysicalBehaviour> shard = SpawnItem("Crate", {8, 1})->GetComponent<PhysicalBehaviour>();
  // Makes the crate count as a piece of the person although it is not among its children.
  root->GetComponent<DisintegrationCounterBehaviour>()->RegisterPseudoChild(shard);
  Frames(2);
  shard->Disintegrate();
  // The counter must also cope with a piece that is destroyed right after it was counted.
  Destroy(shard->object);
  Frames();
  upper.PhysicalBehaviour->Disintegrate();
  Frames();
  ASSERT_TRUE(root);
  lower.PhysicalBehaviour->Disintegrate();
  Frames();
  EXPECT_FALSE(root);
}

TEST_F(Tissue, ACrushedLimbLeavesShardsOfTheLayersThatItStillHad) {
  UserPreferenceManager::Current().ProceduralFragments = true;
  upper.ShatteredObjectChance = 1;
  // Enough acid to take the skin layer away, so that just two layers are left to break.
  skin.SetAcidProgress(0.7f);
  upper.Crush();
  std::set<std::string> layers;
  for (Ref<GameObject> shard : upper.DestroyWith)
    layers.insert(shard->GetComponent<SpriteRenderer>()->sprite->name);
  // The set sorts the names and drops repeats, so the order is alphabetical however many shards
  // there are.
  EXPECT_THAT(layers, testing::ElementsAre("DummyLimb.bone", "DummyLimb.flesh"));
  RunFor(0.2f);
}

TEST_F(Tissue, MarkersFollowTheSwitchAndShowHealth) {
  const LimbStatusBehaviour& marker = *upper.myStatus->GetComponent<LimbStatusBehaviour>();
  EXPECT_FALSE(marker.object->IsActive());
  LookAt(kPlace);
  // Gone before the switch is thrown, so its marker has to stay hidden.
  lower.PhysicalBehaviour->Disintegrate();
  Global::main->ToggleLimbStatus();
  upper.Health = 50;
  upper.object->SetRotation(40);
  Frames(2);
  EXPECT_FALSE(lower.myStatus->IsActive());
  // The limb is turned by 40 degrees, but its marker stays level.
  EXPECT_EQ(marker.object->Rotation(), 0);
  EXPECT_NEAR(marker.Bar->LocalScale().x, 4.5f / 35, 1e-4f);
  // The bar shrinks towards one side: its middle sits half its scale, 2.25 / 35, to the left of
  // the limb.
  EXPECT_NEAR(marker.Bar->Position().x, kPlace.x - 2.25f / 35, 1e-3f);
  upper.Health = 0;
  Frames();
  EXPECT_EQ(marker.SpriteRenderer->sprite, marker.DeadSprite);
}

TEST_F(Tissue, ThePanelSumsUpItsLimbsUntilOneIsGone) {
  LimbStatusViewBehaviour& panel = *LimbStatusViewBehaviour::Main;
  EXPECT_FALSE(panel.object->IsActive());
  panel.Limbs = {&upper, &lower};
  panel.object->SetActive(true);
  upper.BruiseCount = 2;
  upper.Broken = upper.LungsPunctured = true;
  upper.Health = 50;
  // Half the skin of one limb out of two, which the panel shows as 25%.
  skin.SetAcidProgress(0.5f);
  RunFor(1.1f);
  EXPECT_EQ(panel.LimbDamageSourceStats->GetText(),
            "<b>2 limbs selected</b>\n<color=#FF5555>punctured lungs\n</color>2 bruises\n1 broken bone\n"
            "25% skin damage\n");
  // Averaged in the same way: one limb at half health and one unhurt make 75%.
  EXPECT_THAT(panel.BloodInformation->GetText(), HasSubstr("integrity\n75%"));
  Destroy(lower.object);
  RunFor(1.1f);
  EXPECT_FALSE(panel.object->IsActive());
}

TEST_F(Tissue, TheCacheCutsEachSetOfTexturesOnce) {
  LimbSpriteCache& cache = *CreateObject("Cache")->AddComponent<LimbSpriteCache>();
  const Asset<Sprite> original = skin.renderer->sprite;
  const Asset<Texture> texture = MakeAsset<Texture>(64, 64);
  const LimbSprites doubled = cache.LoadFor(original, texture, texture, nullptr, 2);
  EXPECT_EQ(doubled.Flesh->Width(), 22);
  // Doubling the scale gives the sprite more pixels but leaves its size in the world unchanged.
  EXPECT_EQ(doubled.Skin->Size(), original->Size());
  EXPECT_FALSE(doubled.Bone);
  // This literal is the next float above 2, so the lookup has to treat nearly equal scales as one.
  EXPECT_EQ(cache.LoadFor(original, texture, texture, nullptr, 2.0000002f), doubled);
  EXPECT_NE(cache.LoadFor(original, texture, texture, nullptr, 1), doubled);
}

}  // namespace
}  // namespace game
