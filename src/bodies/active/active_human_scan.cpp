// What an acting person notices around it: the most pressing thing to face, and whom to fight.

#include <algorithm>

#include "bodies/active/active_human.h"
#include "bodies/active/eval_threat.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/queries.h"
#include "interaction/tools/tool_behaviour.h"
#include "state/optout.h"

namespace game {
namespace {

constexpr float kScanRadius = 17;
constexpr size_t kCandidates = 3;

bool IsSedge(const GameObject& object) { return object.Name() == "Sedge"; }

float RootDistance(const GameObject& a, const GameObject& b) { return Distance(a.Position(), b.Position()); }

}  // namespace

// Without a team, everybody else alive is an enemy. With one, a person who has no
// ActiveHumanBehaviour is none, and neither is someone on team 0 unless berserk.
bool ActiveHumanBehaviour::IsEnemy(const PersonBehaviour& other) const {
  if (other.object == object || !other.IsAlive()) return false;
  if (!hasTeam) return true;
  const Ref<ActiveHumanBehaviour> them = other.object->GetComponent<ActiveHumanBehaviour>();
  if (!them) return false;
  // A berserk person without a team is everyone's enemy.
  return (them->Berserk && them->team == 0) || (them->team != 0 && them->team != team);
}

void ActiveHumanBehaviour::findFocus() {
  const Vec2 centre = head->object->Position();
  // ETs is built anew in each scan, while GOs keeps what earlier scans noted. A thing still in GOs
  // is therefore passed over, but a person found through a limb comes up again, because the root
  // goes into GOs and not the limb.
  ETs.clear();
  // What is gone can be seen no more, and a long game deletes a great deal.
  std::erase_if(GOs, [](const Ref<GameObject>& seen) { return !seen; });
  for (const Ref<Collider>& collider : physics::OverlapCircle(centre, kScanRadius)) {
    Ref<GameObject> seen = collider->object;
    if (seen->IsWithin(object) || seen->GetComponent<Optout>() || seen->GetComponent<Undraggable>() ||
        GOs.contains(seen) || seen == Melee || seen == Gun)
      continue;
    if (const Ref<LimbBehaviour> limb = seen->GetComponent<LimbBehaviour>(); limb && limb->Person)
      seen = limb->Person->object;
    Ref<EvalThreat> rating = seen->GetComponent<EvalThreat>();
    if (!rating) rating = seen->AddComponent<EvalThreat>();
    // The limbs of one person all lead to the same rating, which may stand in the list once.
    if (std::find(ETs.begin(), ETs.end(), rating) == ETs.end()) ETs.push_back(rating);
    GOs.insert(seen);
  }

  // Among equals the farthest come first, so that the nearest are the ones taken from the end.
  std::stable_sort(ETs.begin(), ETs.end(), [&](const Ref<EvalThreat>& a, const Ref<EvalThreat>& b) {
    // The sign is left out, so people (4) outrank creatures (3), unfired guns (2), and then tools
    // and dangerous things alike (1). Of two people 5 and 10 away, the nearer ends up last and is
    // taken first.
    const int levelA = std::abs(a->threatLevel), levelB = std::abs(b->threatLevel);
    if (levelA != levelB) return levelA < levelB;
    return Distance(a->object->Position(), centre) > Distance(b->object->Position(), centre);
  });

  SmallVector<Ref<EvalThreat>, kCandidates> candidates;
  if (!GOs.empty()) {
    // An entry refused below still uses up one of the three turns. The bound by ETs.size() also
    // keeps the unsigned index from wrapping round.
    for (size_t taken = 0; taken < Min(kCandidates, ETs.size()); ++taken) {
      const Ref<EvalThreat>& entry = ETs[ETs.size() - 1 - taken];
      if (!entry) continue;
      if (entry->object->GetComponent<PersonBehaviour>()) {
        if (entry->threatLevel == EvalThreat::kPerson && entry->object != object) candidates.push_back(entry);
      } else if (!Berserk && !hasTeam) {
        candidates.push_back(entry);
      }
    }
  }

  if (closestEnemy && !closestEnemy->IsAlive()) closestEnemy = nullptr;
  if (closestPerson && !closestPerson->IsAlive()) closestPerson = nullptr;
  if (closestSedge) {
    const Ref<AliveBehaviour> sedge = AliveBehaviour::AliveByTransform(closestSedge);
    if (!sedge || !sedge->IsAlive()) closestSedge = nullptr;
  }

  // With no candidates, the threat level and the focus stay as they were before the scan.
  if (!candidates.empty()) {
    const Ref<EvalThreat>& first = candidates[0];
    if (!first) {
      threatLevel = 0;
      focusObject = nullptr;
    } else {
      threatLevel = first->threatLevel;
      focusObject = first->object;
    }
    if (focusObject && (threatLevel != 0 || Berserk)) {
      // Points away from the focus: with the person at x 5 and the focus at 3, it is 1.
      threatDir = object->Position().x >= focusObject->Position().x ? 1 : -1;
      const bool armed = hasMelee > 0 || hasGun > 0;
      float nearest = kInfinity;
      for (const Ref<EvalThreat>& candidate : candidates) {
        if (!candidate) continue;
        const Ref<PersonBehaviour> person = candidate->object->GetComponent<PersonBehaviour>();
        const bool sedgeToFight =
            candidate->threatLevel == EvalThreat::kPerson && IsSedge(*focusObject) && armed;
        // The last candidate to match decides: a berserk or attacking person raises the level from
        // -4 to 1, and an unfired gun after it sets -2.
        if (!Berserk && !hasTeam) {
          if (threatLevel == EvalThreat::kPerson && person)
            if (const auto them = person->object->GetComponent<ActiveHumanBehaviour>())
              if (them->Berserk || them->attacking || !person->IsAlive())
                threatLevel = EvalThreat::kDangerous;
          if (sedgeToFight) closestSedge = focusObject;
          if (candidate->threatLevel == EvalThreat::kUnfiredGun) threatLevel = EvalThreat::kUnfiredGun;
        } else if (threatLevel == EvalThreat::kPerson) {
          if (person && IsEnemy(*person)) {
            // nearest starts afresh in each scan, so the closest enemy among these candidates
            // replaces one remembered from before, even if that one is nearer.
            const float distance = RootDistance(*object, *person->object);
            if (distance < nearest) {
              nearest = distance;
              closestEnemy = person;
            }
          }
          if (sedgeToFight) closestSedge = focusObject;
        }
      }
    }
  }

  float nearest = kInfinity;
  // kScanRadius does not apply here: the nearest living person of the whole scene is taken,
  // however far away.
  for (const auto& [root, living] : AliveBehaviour::AllLiving()) {
    const auto* person = dynamic_cast<const PersonBehaviour*>(living.Get());
    if (!person || root == object || !person->IsAlive()) continue;
    if (const float distance = RootDistance(*object, *root); distance < nearest) {
      nearest = distance;
      closestPerson = const_cast<PersonBehaviour*>(person);
    }
  }
}

}  // namespace game
