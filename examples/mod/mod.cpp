// Glowworks: an example of a mod, from its entry points to the classes that it hands the game.

#include "bodies/liquids/blood_container.h"
#include "core/physical/physical_behaviour.h"
#include "glowworks.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "mods/mod_api.h"
#include "mods/modification.h"

namespace Mod {

using namespace engine;
using namespace game;
using namespace Glowworks;

/// The class that "mod.json" names as its entry point, "Mod.Mod".
struct Mod {
  /// Once, when the game has loaded the mod: what outlives the maps.
  static void OnLoad();
  /// Each time a map fills its catalog: everything that belongs to the map.
  static void Main();
  /// Once, as the game quits.
  static void OnUnload();
};

void Mod::OnLoad() {
  // Listed in the key editor under "Modded" from now on.
  ModAPI::RegisterInput("Switch the glow crates", GlowKey::Codename, Key::M);
}

void Mod::Main() {
  // Paths are relative to this mod's folder.
  Pictures& pictures = Pictures::Get();
  pictures.crate = ModAPI::LoadSprite("glow_crate.png");
  pictures.crateLit = ModAPI::LoadSprite("glow_crate_lit.png");
  pictures.flask = ModAPI::LoadSprite("flask_of_lumen.png");
  pictures.category = ModAPI::LoadSprite("category.png");
  pictures.brush = ModAPI::LoadSprite("brush.png", 5);

  ModAPI::RegisterCategory("Glowworks", "Things that glow in the dark", pictures.category);
  const Asset<Category> page = ModAPI::FindCategory("Glowworks");
  ModAPI::RegisterLiquid(Lumen::ID, std::make_shared<Lumen>());

  ModAPI::Register(Modification{
      .OriginalItem = ModAPI::FindSpawnable("Crate"),
      .NameOverride = "Glow crate",
      .DescriptionOverride = "A crate painted with luminous paint. Use it to switch its glow.",
      .CategoryOverride = page,
      .ThumbnailOverride = pictures.crateLit,
      .AfterSpawn = [](Ref<GameObject> crate) { crate->AddComponent<GlowCrate>(); },
  });
  ModAPI::Register(Modification{
      .OriginalItem = ModAPI::FindSpawnable("Empty flask"),
      .NameOverride = "Flask of lumen",
      .DescriptionOverride = "A liquid that makes whoever it flows through glow green.",
      .CategoryOverride = page,
      .ThumbnailOverride = pictures.flask,
      .AfterSpawn =
          [](Ref<GameObject> flask) {
            const auto container = flask->GetComponentInChildren<BloodContainer>();
            container->ClearLiquid();
            container->AddLiquid(Liquid::GetLiquid(Lumen::ID), 2.8f);
          },
  });

  ModAPI::RegisterTool<GlowBrushTool>("Glow brush", "Lights up whatever it touches, or puts the light out",
                                      pictures.brush);
  ModAPI::Register<GlowKey>();

  // Subscriptions last until the next map fills its catalog, when "Main" makes them again.
  ModAPI::OnItemActivated().Add(nullptr, [](Ref<PhysicalBehaviour> body) {
    if (const auto crate = body->object->GetComponent<GlowCrate>()) crate->Toggle();
  });
}

void Mod::OnUnload() {
  // The pictures are let go before the game's own resources are.
  Pictures::Get() = {};
}

}  // namespace Mod

MOD_EXPORTS(Mod::Mod, (Main, OnLoad, OnUnload),
            (Glowworks::GlowCrate, Glowworks::GlowBrushTool, Glowworks::GlowKey));
