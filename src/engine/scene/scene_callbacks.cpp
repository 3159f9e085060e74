/*
 * Turns changes of activity into component callbacks and runs the callbacks of each phase.
 * Activity is recomputed down a tree first; each component it changed is then compared with its
 * `life` flags and given what is due. A component that starts to run waits in `awaitingFirstFrame`
 * until the next `Tick`, where `Start` gives it its first frame and enters it in the tick lists of
 * its class. `Tick` walks the lists of one phase, class by class, while components may come and
 * go.
 */
#include <algorithm>
#include <string_view>
#include <tuple>

#include "engine/base/prefetch.h"
#include "engine/base/service.h"
#include "engine/reflect/type.h"
#include "engine/scene/rehearsal.h"
#include "engine/scene/scene_state.h"

namespace engine {
namespace {

struct PhaseCall {
  void (Component::*method)();
  // Measured once, rather than at each of the many calls.
  std::string_view name;
};

// Indexed by `Phase`; the same number is the phase's bit in `TypeInfo::callbacks`, so the rows
// must keep the order of the enumeration.
constexpr PhaseCall kPhaseCalls[kPhaseCount] = {{&Component::OnPhysicsStep, "OnPhysicsStep"},
                                                {&Component::OnFrame, "OnFrame"},
                                                {&Component::OnAfterFrame, "OnAfterFrame"},
                                                {&Component::OnBeforeDraw, "OnBeforeDraw"}};

constexpr uint16_t kPhaseCallbacks = (1 << kPhaseCount) - 1;
/// How far ahead of the call a ticked component's memory is asked for.
constexpr size_t kComponentsAhead = 4;

}  // namespace

// Stops at an object whose activity stays as it was, since those below depend on it and on their
// own switches. It runs no callbacks, so the tree cannot change during the walk.
void Scene::UpdateActive(GameObject& object, ComponentList& changed) {
  const bool active = object.activeSelf && !object.dormant && (!object.parent || object.parent->active);
  if (active == object.active) return;
  object.active = active;
  for (const auto& attached : object.components) changed.push_back(attached.component);
  for (GameObject* child : object.children) UpdateActive(*child, changed);
}

void Scene::Refresh(GameObject& top) {
  GameObject* const tops[] = {&top};
  Refresh(tops);
}

void Scene::Refresh(std::span<GameObject* const> tops) {
  ComponentList changed;
  for (GameObject* top : tops) UpdateActive(*top, changed);
  // The engine's components come first and go last, so that the others can always use them.
  for (Component* component : changed)
    if (component->GetType().builtIn == component->object->active) Refresh(*component);
  // The rest. A component from the first pass finds `running` equal to `life.running` here, so it
  // gets no callback twice.
  for (Component* component : changed) Refresh(*component);
}

void Scene::Refresh(Component& component) {
  Component::Life& life = component.life;
  // The flags are set before their callbacks, so that a callback that leads back here is not
  // called again.
  if (!life.created && !life.destroyed && component.object->active) {
    life.created = true;
    Guarded(&component, "OnCreate", [&] { component.OnCreate(); });
  }

  // Worked out after `OnCreate`, which may have switched the component or its object off.
  const bool running = life.created && !life.destroyed && component.enabled && component.object->active;
  if (running != life.running) {
    life.running = running;
    // `queued` keeps a component that is switched off and on before the next tick from being
    // entered twice.
    if (running && !life.started && !life.queued &&
        (component.GetType().callbacks & (kPhaseCallbacks | callback::kFirstFrame))) {
      life.queued = true;
      awaitingFirstFrame.push_back(component);
    }
    UpdateTickLists(component);
    if (running)
      Guarded(&component, "OnEnable", [&] { component.OnEnable(); });
    else
      Guarded(&component, "OnDisable", [&] { component.OnDisable(); });
  }
  // This goes by the object: disabling just the component leaves its routines running.
  if (!component.object->active) component.StopAllRoutines();
}

void Scene::UpdateTickLists(Component& component) {
  if (!component.life.started) return;
  const TypeInfo& type = component.GetType();
  // Callbacks 0b0110 with idle phases 0b0010 leave 0b0100: only phase 2 is listed.
  const int wanted = component.life.running ? type.callbacks & ~component.idlePhases : 0;
  for (int phase = 0; phase < kPhaseCount; ++phase) {
    uint32_t& index = component.tickIndex[phase];
    const bool listed = index != Component::kUnlisted;
    if (listed == ((wanted >> phase & 1) != 0)) continue;
    TickList& list = classes[type.index]->lists[phase];
    if (listed) {
      // Erasing here would shift the entries under a walk in `Tick` and falsify the `tickIndex` of
      // those behind.
      list.components[index] = nullptr;
      list.hasHoles = true;
      index = Component::kUnlisted;
    } else {
      index = static_cast<uint32_t>(list.components.size());
      list.components.push_back(&component);
    }
  }
}

void Scene::Schedule(const TypeInfo& type) {
  ClassState& state = StateOf(type);
  const auto earlier = [](const TickList* a, const TickList* b) {
    return std::tie(a->type->order, a->type->name) < std::tie(b->type->order, b->type->name);
  };
  for (int phase = 0; phase < kPhaseCount; ++phase) {
    if (!(type.callbacks >> phase & 1)) continue;
    TickList* list = &state.lists[phase];
    list->type = &type;
    // Pointers to the lists hold while `classes` grows, because each `ClassState` is allocated on
    // its own.
    schedule[phase].insert(std::upper_bound(schedule[phase].begin(), schedule[phase].end(), list, earlier),
                           list);
  }
}

void Scene::Start(Component& component) {
  if (!component.life.running || component.life.started) return;
  // Set first, since `UpdateTickLists` ignores a component that has not started.
  component.life.started = true;
  if (!std::exchange(StateOf(component.GetType()).scheduled, true))
    unscheduled.push_back(&component.GetType());
  UpdateTickLists(component);
  Guarded(&component, "OnFirstFrame", [&] { component.OnFirstFrame(); });
}

void Scene::Rehearse(std::span<const Ref<GameObject>> tops) {
  const auto forEach = [&](const auto& visit) {
    for (Ref<GameObject> top : tops)
      if (top)
        for (Ref<Component> component : top->GetComponentsInChildren<Component>()) visit(*component);
  };
  // Twice, for the components that the first round adds.
  for (int round = 0; round < 2; ++round) forEach([&](Component& component) { Start(component); });
  for (const Phase phase : {Phase::Frame, Phase::PhysicsStep, Phase::AfterFrame, Phase::BeforeDraw}) {
    const int p = static_cast<int>(phase);
    forEach([&](Component& component) {
      if (component.tickIndex[p] == Component::kUnlisted) return;
      Guarded(&component, kPhaseCalls[p].name, [&] { (component.*kPhaseCalls[p].method)(); });
    });
  }
}

void Rehearse(std::span<const Ref<GameObject>> roots) { Service<Scene>().Rehearse(roots); }

void Scene::RunFirstFrames() {
  // The queue grows while it is walked.
  for (size_t i = 0; i < awaitingFirstFrame.size(); ++i) {  // NOLINT(modernize-loop-convert)
    // Taken out as a pointer, because `Start` may grow the queue and move its entries.
    Component* component = awaitingFirstFrame[i].Get();
    if (!component) continue;
    // Cleared even if `Start` then declines, so that a component that is off by now is queued
    // again when it next runs.
    component->life.queued = false;
    Start(*component);
  }
  awaitingFirstFrame.clear();
}

void Scene::Tick(Phase phase) {
  // Comes before the walk, so that a component started here can be called in this same phase.
  RunFirstFrames();
  for (const TypeInfo* type : unscheduled) Schedule(*type);
  unscheduled.clear();

  const int p = static_cast<int>(phase);
  const PhaseCall call = kPhaseCalls[p];
  for (TickList* list : schedule[p]) {
    std::vector<Component*>& components = list->components;
    if (std::exchange(list->hasHoles, false)) {
      std::erase(components, nullptr);
      // [A, null, C] becomes [A, C], and C's index goes from 2 to 1.
      for (uint32_t i = 0; i < components.size(); ++i) components[i]->tickIndex[p] = i;
    }
    // By index, over those there were: a callback may add components of its class.
    for (size_t i = 0, count = components.size(); i < count; ++i) {  // NOLINT(modernize-loop-convert)
      // A crowd's components do not fit the caches: start loading the ones a few calls ahead, and then the
      // start of their objects, which most callbacks read.
      if (i + 2 * kComponentsAhead < count) __builtin_prefetch(components[i + 2 * kComponentsAhead]);
      if (i + kComponentsAhead < count)
        if (const Component* later = components[i + kComponentsAhead]) PrefetchLines(later->object, 2);
      if (Component* component = components[i])
        Guarded(component, call.name, [&] { (component->*call.method)(); });
    }
  }
}

}  // namespace engine
