/*
 * Turns a list of limbs into two blocks of text and four level bars. OnFrame counts real time and
 * calls Refresh, which first checks that the list has limbs and that none is gone, then builds the
 * texts from the helpers below and scales the bars. The helpers all reduce the list through Sum
 * and take that check for granted: they dereference each limb and divide by the count.
 */
#include "bodies/status/limb_status_view.h"

#include <algorithm>
#include <span>

#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "bodies/skin/skin_material_handler.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/temperature.h"
#include "engine/reflect/describe.h"
#include "engine/ui/text.h"
#include "frontend/settings/preferences.h"

namespace game {
namespace {

using Limb = const LimbBehaviour&;
using LimbList = std::span<const Ref<LimbBehaviour>>;

// The floor for UpdateInterval: at 0, a refresh still waits until more than a sixtieth of a second
// has passed.
constexpr float kShortestInterval = 1.f / 60;

// The cast lets a measure return a bool, a count or a fraction, so a sum of bools is the number of
// limbs that pass.
float Sum(LimbList limbs, auto measure) {
  float sum = 0;
  for (Ref<LimbBehaviour> limb : limbs) sum += static_cast<float>(measure(*limb));
  return sum;
}

// The list must not be empty, as its size is the divisor.
float Mean(LimbList limbs, auto measure) { return Sum(limbs, measure) / static_cast<float>(limbs.size()); }
int Percentage(LimbList limbs, auto measure) { return RoundToInt(Mean(limbs, measure) * 100); }
// Meant for yes-or-no tests; with measures that can be negative, a sum above 0 would not mean that
// one limb passed.
bool Any(LimbList limbs, auto test) { return Sum(limbs, test) > 0; }

std::string StateLines(LimbList limbs) {
  std::string text;
  // One dead limb with a brain is enough for this line, even if the others live. Without such a
  // limb, it appears only when no limb in the list is alive.
  if (Any(limbs, [](Limb limb) { return limb.HasBrain && !limb.IsConsideredAlive(); }) ||
      !Any(limbs, [](Limb limb) { return limb.IsConsideredAlive(); }))
    text += "dead\n";

  const auto add = [&](std::string_view state, auto test) {
    if (Any(limbs, test)) text += fmt::format("{}\n", state);
  };
  add("bleeding", [](Limb limb) { return limb.CirculationBehaviour->BleedingRate > 0.5f; });
  add("internal bleeding",
      [](Limb limb) { return limb.CirculationBehaviour->InternalBleedingIntensity > 0.1f; });
  add("punctured lungs", [](Limb limb) { return limb.LungsPunctured; });
  add("numb", [](Limb limb) { return limb.Numbness > 0.5f; });
  add("dismembered", [](Limb limb) { return limb.IsDismembered; });
  // Only a limb that pumped at the start can count here: its heart has stopped if it is no longer
  // a pump or the limb itself is dead.
  add("heart stopped", [](Limb limb) {
    const CirculationBehaviour& blood = *limb.CirculationBehaviour;
    return blood.WasInitiallyPumping && (!blood.IsPump || !limb.IsConsideredAlive());
  });
  add("brain-dead", [](Limb limb) { return limb.HasBrain && limb.Person->Braindead; });
  add("brain damage", [](Limb limb) { return limb.HasBrain && limb.Person->BrainDamaged; });
  return text;
}

std::string InjuryLines(LimbList limbs) {
  std::string text;
  const auto addCount = [&](std::string_view injury, auto measure) {
    if (const int count = RoundToInt(Sum(limbs, measure)); count > 0)
      text += fmt::format("{} {}{}\n", count, injury, count == 1 ? "" : "s");
  };
  addCount("bruise", [](Limb limb) { return limb.BruiseCount; });
  addCount("stab wound", [](Limb limb) { return limb.CirculationBehaviour->StabWoundCount; });
  addCount("gunshot wound", [](Limb limb) { return limb.CirculationBehaviour->GunshotWoundCount; });
  // A single limb gets the words without a number, while several get a count of the broken ones.
  // Reading front() relies on the list not being empty.
  if (limbs.size() > 1)
    addCount("broken bone", [](Limb limb) { return limb.Broken; });
  else if (limbs.front()->Broken)
    text += "broken bone\n";

  // The share is tested after rounding, so a trace is left out: a mean of 0.004 becomes 0% and
  // gives no line. One limb burnt to 0.5 among three gives 17%.
  const auto addShare = [&](std::string_view injury, auto measure) {
    if (const int share = Percentage(limbs, measure); share > 0)
      text += fmt::format("{}% {}\n", share, injury);
  };
  addShare("burnt", [](Limb limb) { return Clamp01(limb.PhysicalBehaviour->BurnProgress); });
  addShare("rotted", [](Limb limb) { return limb.SkinMaterialHandler->RottenProgress(); });
  addShare("skin damage", [](Limb limb) { return limb.SkinMaterialHandler->AcidProgress(); });
  return text;
}

// The temperature is averaged in Celsius and converted once at the end. Only integrity is clamped
// here; blood amount and pressure are shown as their means come out.
std::string BloodLines(LimbList limbs) {
  const float temperature = Mean(limbs, [](Limb limb) { return limb.InternalTemperature; });
  return fmt::format(
      "integrity\n{}%\n\nblood amount\n{}%\n\nblood pressure\n{}%\n\ninternal temp.\n{} {}",
      Percentage(limbs, [](Limb limb) { return Clamp01(limb.Health / limb.InitialHealth); }),
      Percentage(limbs, [](Limb limb) { return limb.CirculationBehaviour->GetAmountOfBlood(); }),
      Percentage(limbs, [](Limb limb) { return limb.CirculationBehaviour->BloodFlow; }),
      RoundToInt(Utils::CelsiusToPreference(temperature)),
      Utils::GetTemperatureUnitSuffix(UserPreferenceManager::Current().TemperatureUnit));
}

}  // namespace

COMPONENT(LimbStatusViewBehaviour) {
  type.Authored(FIELDS(UpdateInterval, LimbDamageSourceStats, BloodInformation, ConsciousnessBar, ShockBar,
                       OxygenBar, AdrenalineBar, Limbs));
}

void LimbStatusViewBehaviour::OnFrame() {
  sinceRefresh += Time::RealDelta();
  if (sinceRefresh <= Max(UpdateInterval, kShortestInterval)) return;
  // The time beyond the interval is dropped, not carried over, so a long frame leads to one
  // refresh and no catching up.
  sinceRefresh = 0;
  Refresh();
}

void LimbStatusViewBehaviour::Refresh() {
  // The test for an empty list keeps Mean and front() valid further on, and the test for lost
  // limbs keeps the helpers from following a null reference.
  if (Limbs.empty() ||
      std::any_of(Limbs.begin(), Limbs.end(), [](Ref<LimbBehaviour> limb) { return !limb; })) {
    LimbDamageSourceStats->SetText("");
    BloodInformation->SetText("");
    object->SetActive(false);
    return;
  }
  LimbDamageSourceStats->SetText(fmt::format("<b>{0} limbs selected</b>\n<color=#FF5555>{1}</color>{2}",
                                             Limbs.size(), StateLines(Limbs), InjuryLines(Limbs)));
  BloodInformation->SetText(BloodLines(Limbs));
  ShowLevels();
}

void LimbStatusViewBehaviour::ShowLevels() {
  const auto show = [&](Ref<GameObject> bar, float PersonBehaviour::*level) {
    // The mean is over limbs, not people, so a person weighs as much as they have limbs in the
    // list: three limbs of someone at 1 and one of someone at 0 give a bar of 0.75.
    bar->SetLocalScale({1, Mean(Limbs, [&](Limb limb) { return Clamp01((*limb.Person).*level); })});
  };
  show(ConsciousnessBar, &PersonBehaviour::Consciousness);
  show(ShockBar, &PersonBehaviour::ShockLevel);
  show(OxygenBar, &PersonBehaviour::OxygenLevel);
  show(AdrenalineBar, &PersonBehaviour::AdrenalineLevel);
}

}  // namespace game
