/*
 * Keeps the registry that maps identifiers to the kinds of liquid, and rebuilds it for each scene.
 * The game's own kinds link themselves into a list during static initialisation, and `BeginScene`
 * walks that list to make and register a fresh instance of each. Lookups hand out plain pointers,
 * while the registry shares ownership of the instances. Recipes are reset last, because they look
 * their kinds up by identifier.
 */
#include "bodies/liquids/liquid.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "bodies/liquids/blood_container.h"
#include "bodies/liquids/liquid_recipes.h"

namespace game {
namespace {

// A kind registered under two identifiers has two entries in `byIdentity` but one each in `kinds`
// and `owned`.
struct LiquidRegistry {
  // The transparent comparison lets `Find` search with a string view without building a string.
  std::map<std::string, const Liquid*, std::less<>> byIdentity;
  std::vector<const Liquid*> kinds;
  /// Outlasts `ClearLiquidRegistry`, because the scene's holders still point at these.
  std::vector<std::shared_ptr<Liquid>> owned;
};

// Constant-initialised, so it is already null when the first static `BuiltInLiquid` in any source
// file links itself in, whatever order they are constructed in.
constinit const BuiltInLiquid* firstBuiltIn = nullptr;

/// Sorted, since the order in which they were linked differs from build to build.
std::vector<const BuiltInLiquid*> BuiltInsByIdentity() {
  std::vector<const BuiltInLiquid*> builtIns;
  for (const BuiltInLiquid* link = firstBuiltIn; link; link = link->next) builtIns.push_back(link);
  std::sort(builtIns.begin(), builtIns.end(), [](auto* a, auto* b) { return a->id < b->id; });
  return builtIns;
}

// Cuts the namespace off the demangled name: "game::TemporaryBodyLiquid" gives
// "TemporaryBodyLiquid". Without a colon `rfind` gives `npos`, which wraps to 0 when 1 is added,
// so the whole name stays. The demangler allocates with `malloc`, hence `std::free`.
std::string ClassNameOf(const Liquid& liquid) {
  const char* mangled = typeid(liquid).name();
  const std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr),
                                                     std::free);
  const std::string name = plain ? plain.get() : mangled;
  return name.substr(name.rfind(':') + 1);
}

}  // namespace

BuiltInLiquid::BuiltInLiquid(std::string_view id, std::shared_ptr<Liquid> (*make)())
    : id(id), make(make), next(std::exchange(firstBuiltIn, this)) {}

std::string Liquid::GetDisplayName() const {
  if (displayName) return *displayName;
  return registered ? GetIdentity(this) : ClassNameOf(*this);
}

void Liquid::Register(std::string_view identity, std::shared_ptr<Liquid> liquid) {
  if (!liquid) return;
  LiquidRegistry& registry = Service<LiquidRegistry>();
  if (!registry.byIdentity.emplace(identity, liquid.get()).second) {
    LogError("A liquid that matches \"{}\" is already registered.", identity);
    return;
  }
  // A further identifier for a kind that is already registered ends here, as an alias, so that the
  // kind is not listed twice.
  if (std::exchange(liquid->registered, true)) return;
  registry.kinds.push_back(liquid.get());
  registry.owned.push_back(std::move(liquid));
}

const Liquid* Liquid::Find(std::string_view identity) {
  const auto& byIdentity = Service<LiquidRegistry>().byIdentity;
  const auto found = byIdentity.find(identity);
  return found == byIdentity.end() ? nullptr : found->second;
}

const Liquid* Liquid::GetLiquid(std::string_view identity) {
  const Liquid* liquid = Find(identity);
  if (!liquid) LogError("There is no liquid in the registry that matches \"{}\"", identity);
  return liquid;
}

// Searches in the order of the identifiers, so a kind with several gives the alphabetically first.
std::string Liquid::GetIdentity(const Liquid* instance) {
  for (const auto& [identity, liquid] : Service<LiquidRegistry>().byIdentity)
    if (liquid == instance) return identity;
  return {};
}

std::span<const Liquid* const> Liquid::GetAll() { return Service<LiquidRegistry>().kinds; }

void Liquid::ClearLiquidRegistry() {
  LiquidRegistry& registry = Service<LiquidRegistry>();
  // `HasLiquid` reads this flag from the instance itself, so it must be lowered while `owned`
  // still reaches them all.
  for (const auto& liquid : registry.owned) liquid->registered = false;
  registry.kinds.clear();
  registry.byIdentity.clear();
}

void Liquid::BeginScene() {
  // Must come before `owned` is emptied, which may destroy the instances whose flags it lowers.
  // From then on, pointers to the last scene's kinds may dangle, including those in the recipes
  // until they are replaced below.
  ClearLiquidRegistry();
  Service<LiquidRegistry>().owned.clear();
  for (const BuiltInLiquid* builtIn : BuiltInsByIdentity()) Register(builtIn->id, builtIn->make());
  LiquidMixingController::ResetToBuiltInRecipes();
}

void TemporaryBodyLiquid::OnUpdate(BloodContainer& container) const {
  LimbBehaviour* limb = container.OwningLimb();
  if (!limb) return;
  // With the default of 0.8 the chance is 0.64 at each update. The limb is still acted on below in
  // the update in which the liquid wears off.
  if (Random::Value() < Square(RemovalChancePerSecond()))
    container.RemoveLiquid(this, container.GetAmount(this));
  if (ShouldCallOnEnterEveryUpdate()) OnEnterLimb(*limb);
}

}  // namespace game
