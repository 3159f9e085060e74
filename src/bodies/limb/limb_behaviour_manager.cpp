#include "bodies/limb/limb_behaviour_manager.h"

#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/g_force_measure.h"
#include "bodies/person/person_behaviour.h"
#include "engine/reflect/describe.h"

namespace game {
namespace {

struct AllLimbs : std::vector<Ref<LimbBehaviour>> {
  /// A limb has been destroyed since the list was last cleared of them.
  bool holdsDestroyed = false;
  Ref<LimbBehaviourManager> manager;
  /// Counts the frame passes, so that each person has one frame in each.
  uint32_t framePasses = 0;
};

/// One past the last of the limbs from `first` on that belong to the same person as it.
size_t EndOfPerson(const std::vector<Ref<LimbBehaviour>>& limbs, size_t first) {
  const auto personOf = [](const LimbBehaviour* limb) { return limb ? limb->Person.Get() : nullptr; };
  const PersonBehaviour* person = personOf(limbs[first].Get());
  size_t end = first + 1;
  while (end < limbs.size() && (!limbs[end] || personOf(limbs[end].Get()) == person)) ++end;
  return end;
}

/// As the scene would, had it kept the component on its list.
void StepIfRunning(Component* component) {
  if (component && component->IsActiveAndEnabled())
    Guarded(component, "OnPhysicsStep", [component] { component->OnPhysicsStep(); });
}
void FrameIfRunning(Component* component) {
  if (component && component->IsActiveAndEnabled())
    Guarded(component, "OnFrame", [component] { component->OnFrame(); });
}

}  // namespace

COMPONENT(LimbBehaviourManager) {}

std::vector<Ref<LimbBehaviour>>& LimbBehaviourManager::Limbs() { return Service<AllLimbs>(); }

void LimbBehaviourManager::NoteDestroyedLimb() { Service<AllLimbs>().holdsDestroyed = true; }

bool LimbBehaviourManager::IsPresent() {
  const LimbBehaviourManager* manager = Service<AllLimbs>().manager.Get();
  return manager && manager->IsActiveAndEnabled();
}

void LimbBehaviourManager::OnCreate() { Service<AllLimbs>().manager = this; }

// A crowd does not fit the caches, so each person is taken through the step whole before the next: the
// circulations of its limbs, then their acceleration sensors, then the limbs themselves, each in the
// order of the list. What the first reads of a person is still at hand for the next. None of the three
// reaches into another person, so only the order between people differs from three passes over everybody.
void LimbBehaviourManager::OnPhysicsStep() {
  const std::vector<Ref<LimbBehaviour>>& limbs = Limbs();
  // By index, and to the end of the list as it grows: what is appended is stepped too.
  for (size_t first = 0; first < limbs.size();) {
    const size_t end = EndOfPerson(limbs, first);
    for (size_t i = first; i < end; ++i)
      if (LimbBehaviour* limb = limbs[i].Get()) StepIfRunning(limb->CirculationBehaviour.Get());
    for (size_t i = first; i < end; ++i)
      if (LimbBehaviour* limb = limbs[i].Get()) StepIfRunning(limb->GForce());
    for (size_t i = first; i < end; ++i)
      if (LimbBehaviour* limb = limbs[i].Get(); limb && limb->ShouldUpdate())
        Guarded(limb, "ManagedFixedUpdate", [limb] { limb->ManagedFixedUpdate(); });
    first = end;
  }
}

// Each frame likewise: the circulations of a person's limbs, then the limbs, then the person, who measures
// them.
void LimbBehaviourManager::OnFrame() {
  AllLimbs& limbs = Service<AllLimbs>();
  const uint32_t pass = ++limbs.framePasses;
  for (size_t first = 0; first < limbs.size();) {
    const size_t end = EndOfPerson(limbs, first);
    for (size_t i = first; i < end; ++i)
      if (LimbBehaviour* limb = limbs[i].Get()) FrameIfRunning(limb->CirculationBehaviour.Get());
    PersonBehaviour* person = nullptr;
    for (size_t i = first; i < end; ++i) {
      LimbBehaviour* limb = limbs[i].Get();
      if (!limb) continue;
      person = limb->Person.Get();
      if (limb->ShouldUpdate()) Guarded(limb, "ManagedUpdate", [limb] { limb->ManagedUpdate(); });
    }
    if (person) person->FrameAfterLimbs(pass);
    first = end;
  }
}

// Limbs have nothing to do after the frame. Dropping the destroyed ones here, all at once, keeps the
// clearing of a crowd linear; a frame in which none went does not walk the list.
void LimbBehaviourManager::OnAfterFrame() {
  AllLimbs& limbs = Service<AllLimbs>();
  if (!std::exchange(limbs.holdsDestroyed, false)) return;
  std::erase_if(limbs, [](Ref<LimbBehaviour> limb) { return !limb; });
}

}  // namespace game
