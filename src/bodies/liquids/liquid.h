#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/prelude.h"

namespace game {

class BloodContainer;
class LimbBehaviour;

/// A kind of liquid. It has no state: one instance stands for the kind in every holder of the scene, and is
/// compared by address. A pointer to a registered kind stays good until the next sandbox begins.
class Liquid {
 public:
  static constexpr float LiterToLiquidUnit = 2.8f;
  static constexpr float LiquidUnitToLiter = 1 / LiterToLiquidUnit;

  /// Channels may exceed 1.
  engine::Color Color;

  /// Without a display name it shows its identifier.
  explicit Liquid(engine::Color colour = {}, std::optional<std::string> displayName = {})
      : Color(colour), displayName(std::move(displayName)) {}
  Liquid(const Liquid&) = delete;
  virtual ~Liquid() = default;

  // The hooks may add and remove liquid, crush limbs or explode.

  /// Right after `OnEnterContainer`, if the holder is a limb's circulation.
  virtual void OnEnterLimb(LimbBehaviour&) const {}
  /// The holder had none of it until now.
  virtual void OnEnterContainer(BloodContainer&) const {}
  /// The holder has no more of it.
  virtual void OnExitContainer(BloodContainer&) const {}
  /// Once a second, for each holder that has some.
  virtual void OnUpdate(BloodContainer&) const {}
  virtual std::string GetDisplayName() const;

  // ---- The registry. Identifiers are upper case, and are what templates and saves hold.

  /// Logs an error and changes nothing if the identifier is taken.
  static void Register(std::string_view identity, std::shared_ptr<Liquid> liquid);
  /// Logs an error and gives null if there is none.
  static const Liquid* GetLiquid(std::string_view identity);
  /// The same without the error.
  static const Liquid* Find(std::string_view identity);
  static bool HasID(std::string_view id) { return Find(id) != nullptr; }
  static bool HasLiquid(const Liquid* liquid) { return liquid && liquid->registered; }
  /// Empty if it is not registered.
  static std::string GetIdentity(const Liquid* instance);
  static std::span<const Liquid* const> GetAll();
  static void ClearLiquidRegistry();
  /// For the hub: forgets the last scene's kinds and recipes, and registers the game's own.
  static void BeginScene();

 private:
  std::optional<std::string> displayName;
  bool registered = false;
};

/// A kind that acts on a limb again every second, until it wears off there. In other holders it keeps.
class TemporaryBodyLiquid : public Liquid {
 public:
  using Liquid::Liquid;

  /// The chance that it wears off in any one second is the square of this.
  virtual float RemovalChancePerSecond() const { return 0.8f; }
  virtual bool ShouldCallOnEnterEveryUpdate() const { return true; }
  void OnUpdate(BloodContainer& container) const override;
};

/// A link in the list of the game's own kinds: see `BUILT_IN_LIQUID`.
struct BuiltInLiquid {
  BuiltInLiquid(std::string_view id, std::shared_ptr<Liquid> (*make)());

  std::string_view id;
  std::shared_ptr<Liquid> (*make)();
  const BuiltInLiquid* next;
};

}  // namespace game

/// In the source file of a kind: registers an instance under its `ID` in every sandbox.
#define BUILT_IN_LIQUID(Kind) BUILT_IN_LIQUID_AT(Kind, __LINE__)
#define BUILT_IN_LIQUID_AT(Kind, Line) BUILT_IN_LIQUID_NAMED(Kind, Line)
#define BUILT_IN_LIQUID_NAMED(Kind, Line)                  \
  static const ::game::BuiltInLiquid kBuiltInLiquid##Line( \
      Kind::ID, []() -> std::shared_ptr<::game::Liquid> { return std::make_shared<Kind>(); })
