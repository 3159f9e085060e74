#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/prelude.h"
#include "engine/reflect/type_of.h"
#include "interaction/input/action_representation.h"
#include "mods/mod_event.h"

namespace engine {
class Material;
class Sprite;
class Texture;
}  // namespace engine

namespace game {

class Cartridge;
class Category;
class FirearmBehaviour;
class LightSprite;
class LinkDeviceBehaviour;
class Liquid;
class PersonBehaviour;
class PhysicalBehaviour;
class PhysicalProperties;
class PinBehaviour;
class SpawnableAsset;
class ToolBehaviour;
class WireBehaviour;
struct ModMetaData;
struct Modification;
struct UserSpawnEventArgs;

/// What mods program against. Its failures (std::logic_error for a call at the wrong time,
/// std::invalid_argument for a bad argument) are thrown to the mod code that called it; the game catches them
/// around every entry point and after-spawn action.
class ModAPI {
 public:
  /// The world size of one sprite pixel, at 35 pixels to a unit.
  static constexpr float PixelSize = 1.0f / 35;

  // ---- Which mod is running

  /// For as long as it exists, calls into this class are on behalf of that mod. The game opens one around
  /// each entry point and after-spawn action.
  class Context {
   public:
    explicit Context(const std::shared_ptr<ModMetaData>& mod)
        : outer(metadata), outerWasValid(std::exchange(metaDataIsValid, true)) {
      metadata = mod;
    }
    Context(const Context&) = delete;
    ~Context() {
      metaDataIsValid = outerWasValid;
      if (outerWasValid) metadata = outer;
    }

   private:
    std::shared_ptr<ModMetaData> outer;
    bool outerWasValid;
  };

  /// Whether a context is open. Once it closes, `metadata` still names the last mod.
  static inline bool metaDataIsValid = false;
  static inline std::shared_ptr<ModMetaData> metadata;

  /// The mod whose code is running. Throws outside an entry point or after-spawn action.
  static const std::shared_ptr<ModMetaData>& Metadata();

  // ---- Events. Subscribe with `Add(owner, listener)`; the listener may take (sender, argument).

  /// After each spawn from the catalog, once the item's mod has changed it. The sender is the catalog.
  static ModEvent<UserSpawnEventArgs>& OnItemSpawned() { return Service<Events>().itemSpawned; }
  /// When a body is destroyed, and when it disintegrates: a disintegrated body is announced twice.
  static ModEvent<UserSpawnEventArgs>& OnItemRemoved() { return Service<Events>().itemRemoved; }
  /// Each time a body hears "Use".
  static ModEvent<Ref<PhysicalBehaviour>>& OnItemActivated() { return Service<Events>().itemActivated; }
  /// For each body that joins or leaves the selection. The sender is the selection controller.
  static ModEvent<Ref<PhysicalBehaviour>>& OnItemSelected() { return Service<Events>().itemSelected; }
  static ModEvent<Ref<PhysicalBehaviour>>& OnItemDeselected() { return Service<Events>().itemDeselected; }
  /// When a connection has been set up, which it is again after a paste or a load, and as it is destroyed.
  static ModEvent<Ref<WireBehaviour>>& OnWireCreated() { return Service<Events>().wireCreated; }
  static ModEvent<Ref<WireBehaviour>>& OnWireDestroyed() { return Service<Events>().wireDestroyed; }
  static ModEvent<Ref<PinBehaviour>>& OnPinCreated() { return Service<Events>().pinCreated; }
  static ModEvent<Ref<PinBehaviour>>& OnPinDestroyed() { return Service<Events>().pinDestroyed; }
  static ModEvent<Ref<LinkDeviceBehaviour>>& OnLinkCreated() { return Service<Events>().linkCreated; }
  static ModEvent<Ref<LinkDeviceBehaviour>>& OnLinkDestroyed() { return Service<Events>().linkDestroyed; }
  /// Nothing in the game raises this one; a mod's own gun may, through `InvokeGunShot`.
  static ModEvent<Ref<FirearmBehaviour>>& OnGunShot() { return Service<Events>().gunShot; }
  /// For each person that dies.
  static ModEvent<Ref<PersonBehaviour>>& OnDeath() { return Service<Events>().death; }

  static void InvokeItemSpawned(Ref<Entity> sender, const UserSpawnEventArgs& spawn);
  static void InvokeItemRemoved(Ref<Entity> sender, const UserSpawnEventArgs& removal);
  static void InvokeItemActivated(Ref<Entity> sender, Ref<PhysicalBehaviour> body);
  static void InvokeItemSelected(Ref<Entity> sender, Ref<PhysicalBehaviour> body);
  static void InvokeItemDeselected(Ref<Entity> sender, Ref<PhysicalBehaviour> body);
  static void InvokeWireCreated(Ref<Entity> sender, Ref<WireBehaviour> wire);
  static void InvokeWireDestroyed(Ref<Entity> sender, Ref<WireBehaviour> wire);
  static void InvokePinCreated(Ref<Entity> sender, Ref<PinBehaviour> pin);
  static void InvokePinDestroyed(Ref<Entity> sender, Ref<PinBehaviour> pin);
  static void InvokeLinkCreated(Ref<Entity> sender, Ref<LinkDeviceBehaviour> link);
  static void InvokeLinkDestroyed(Ref<Entity> sender, Ref<LinkDeviceBehaviour> link);
  static void InvokeGunShot(Ref<Entity> sender, Ref<FirearmBehaviour> gun);
  static void InvokeDeath(Ref<Entity> sender, Ref<PersonBehaviour> person);
  /// Drops every subscriber of every event, the game's own too. Runs before the mods' main entry points run
  /// again, which then subscribe afresh.
  static void ClearEvents();

  // ---- Finding the game's content by name. None when there is no such thing.

  /// Through the catalog, by name and then former name, while a map is loaded; else among the item
  /// resources by name alone. Within a mod's call, the item that replaced it for the mod's game version.
  static Asset<SpawnableAsset> FindSpawnable(std::string_view name);
  /// Among the catalog's pages, then those of mods; by name or former name.
  static Asset<Category> FindCategory(std::string_view name);
  /// A copy of its own, such as "9mm" or "30-06 Springfield".
  static Asset<Cartridge> FindCartridge(std::string_view name);
  /// A copy of its own, such as "Metal" or "Wood".
  static Asset<PhysicalProperties> FindPhysicalProperties(std::string_view name);
  /// One of those published in the menu scene.
  static Asset<Material> FindMaterial(std::string_view name);

  // ---- Pictures from the running mod's folder. Within a mod's call only.

  /// `scale` multiplies the 35 pixels to a unit. The first load of a file is kept for the scene, and later
  /// calls get it whatever they ask. None for a file that is not there, logged.
  static Asset<Sprite> LoadSprite(std::string_view path, float scale = 1, bool pixelated = true);
  static Asset<Texture> LoadTexture(std::string_view path, bool pixelated = true);

  // ---- Registration

  /// A new catalog item, made from another. Within a mod's call only.
  static void Register(Modification modification);
  /// A component of which each sandbox gets one instance on an object of its own.
  template <class T>
  static void Register() {
    RegisterBackgroundScript(TypeOf<T>());
  }
  /// A tool, or a power, for the tool bar of the loaded map. `parent` names the entry behind whose button it
  /// sits; empty puts it at the top level.
  template <std::derived_from<ToolBehaviour> T>
  static void RegisterTool(std::string name, std::string description, Asset<Sprite> icon,
                           std::string parent = "") {
    if (RegisterCustomTool(TypeOf<T>(), std::move(name), std::move(description), std::move(icon),
                           std::move(parent), false))
      LogInfo("{} registered as tool", TypeOf<T>().name);
  }
  template <std::derived_from<ToolBehaviour> T>
  static void RegisterPower(std::string name, std::string description, Asset<Sprite> icon,
                            std::string parent = "") {
    if (RegisterCustomTool(TypeOf<T>(), std::move(name), std::move(description), std::move(icon),
                           std::move(parent), true))
      LogInfo("{} registered as power", TypeOf<T>().name);
  }
  /// A page of the loaded map's catalog. `name` is also its text key.
  static void RegisterCategory(std::string name, std::string description, Asset<Sprite> icon);
  /// An action that players can bind in the key editor, and mods ask `InputSystem` for by `identifier`.
  static void RegisterInput(std::string name, std::string identifier, Key defaultKey);
  /// Actions that mods have registered, in order. An identifier keeps its first registration for the run.
  static std::vector<ActionRepresentation>& ModdedControlInputEntries() { return Service<Inputs>().entries; }
  /// A kind of liquid for this sandbox, while one is loaded. Identifiers are upper case.
  static void RegisterLiquid(std::string_view identifier, std::shared_ptr<Liquid> liquid);
  /// Within an after-spawn action: keeps the parts of the template that modded items usually lose.
  static void KeepExtraObjects();

  // ---- Making things

  /// A bare body of metal with the sprite and a box around it, which the caller completes: it is in no
  /// catalog, undo history or event.
  static Ref<GameObject> CreatePhysicalObject(std::string_view name, Asset<Sprite> sprite);
  /// A light from the template "Prefabs/ModLightPrefab" on a new child of `parent`, at its origin. The radius
  /// is in world units; a brightness above 1 outshines white.
  static Ref<LightSprite> CreateLight(Ref<GameObject> parent, Color color, float radius, float brightness);
  /// One of the effects published in the menu scene, such as "Explosion"; none for an unknown name, or when
  /// its pool has run dry.
  static Ref<GameObject> CreateParticleEffect(std::string_view name, Vec2 position);
  /// Shows the text as a notification.
  static void Notify(std::string_view text);
  template <class T>
  requires(!std::is_convertible_v<const T&, std::string_view>) static void Notify(const T& value) {
    Notify(std::string_view(fmt::format("{}", value)));
  }

  // ---- JSON files inside the mods folder (include "mods/mod_json.h"). Paths are relative to it and end in
  // ".json"; one that leads out of it throws.

  /// Replaces the whole file; its folder must exist. Vectors and colours are written as arrays.
  template <class T>
  static void SerialiseJSON(const T& value, std::string_view path);
  /// Parse failures reach the caller.
  template <class T>
  static T DeserialiseJSON(std::string_view path);
  /// Nothing happens when there is no such file.
  static void DeleteJSON(std::string_view path);

 private:
  struct Events {
    ModEvent<UserSpawnEventArgs> itemSpawned;
    ModEvent<UserSpawnEventArgs> itemRemoved;
    ModEvent<Ref<PhysicalBehaviour>> itemActivated;
    ModEvent<Ref<PhysicalBehaviour>> itemSelected;
    ModEvent<Ref<PhysicalBehaviour>> itemDeselected;
    ModEvent<Ref<WireBehaviour>> wireCreated;
    ModEvent<Ref<WireBehaviour>> wireDestroyed;
    ModEvent<Ref<PinBehaviour>> pinCreated;
    ModEvent<Ref<PinBehaviour>> pinDestroyed;
    ModEvent<Ref<LinkDeviceBehaviour>> linkCreated;
    ModEvent<Ref<LinkDeviceBehaviour>> linkDestroyed;
    ModEvent<Ref<FirearmBehaviour>> gunShot;
    ModEvent<Ref<PersonBehaviour>> death;
  };
  struct Inputs {
    std::vector<ActionRepresentation> entries;
  };

  static void RegisterBackgroundScript(const TypeInfo& type);
  /// False, logged, when no map is loaded.
  static bool RegisterCustomTool(const TypeInfo& type, std::string name, std::string description,
                                 Asset<Sprite> icon, std::string parent, bool power);
  static void CheckJsonExtension(std::string_view path);
  /// Throws unless the path lies inside the mods folder.
  static std::filesystem::path ResolveJsonPath(std::string_view path);
  static void WriteJsonFile(const nlohmann::json& json, std::string_view path);
  static nlohmann::json ReadJsonFile(std::string_view path);
};

}  // namespace game
