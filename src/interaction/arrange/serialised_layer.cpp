/*
 * Reads and writes a body's layer and order, and works out new places by comparing it with the
 * bodies in a radius around it. The commands first record themselves in lastSelected, then find a
 * target from the neighbours and pass it to SetOrder. SetOrder stores the choice in the saved
 * fields and applies it to the sortable. OnCreate has to capture the original sorting before the
 * first frame applies saved values over it.
 */
#include "interaction/arrange/serialised_layer.h"

#include "core/global.h"
#include "core/joints/sorting_layers.h"
#include "core/physical/physical_behaviour.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"

namespace game {
namespace {

using Neighbour = SerialisedLayerBehaviour::Neighbour;

/// Orders come from saved files too, and must leave room for a step.
constexpr int kLargestOrder = 1 << 30;

// Null if the body has neither, so callers check the result.
Sortable* SortableOf(const PhysicalBehaviour& body) {
  return body.SortingGroup ? static_cast<Sortable*>(body.SortingGroup.Get()) : body.spriteRenderer.Get();
}

NeighbourIndex::Bodies Around(Vec2 point) {
  return Global::main->GetPhysicsObjectsNearPositionAccurate(point,
                                                             SerialisedLayerBehaviour::NearbySearchRadius);
}

// Multiplying by direction lets one comparison serve both ends: for -1, orders 3 and 5 compare as
// -3 and -5, so 3 wins. On a tie the body found first stays.
std::optional<Neighbour> FindOutermostAround(Vec2 point, SortingLayer layer, int direction) {
  std::optional<Neighbour> found;
  for (Ref<PhysicalBehaviour> body : Around(point)) {
    const auto sorting = SerialisedLayerBehaviour::GetSortingFor(*body);
    if (sorting.layer == layer && (!found || sorting.order * direction > found->order * direction))
      found = {body, sorting.order};
  }
  return found;
}

}  // namespace

COMPONENT(SerialisedLayerBehaviour) {
  type.Saved(FIELDS(SortingLayerID, SortingOrder, lastSelected));
  type.Runtime(FIELDS(phys, OriginalSorting));
}

void SerialisedLayerBehaviour::OnCreate() {
  phys = object->GetComponent<PhysicalBehaviour>();
  OriginalSorting = GetSortingFor(*phys);
}

SerialisedLayerBehaviour::Sorting SerialisedLayerBehaviour::GetSortingFor(const PhysicalBehaviour& body) {
  const Sortable* sortable = SortableOf(body);
  return sortable ? Sorting{sortable->sortingLayer, sortable->sortingOrder} : Sorting{};
}

void SerialisedLayerBehaviour::SetSortingFor(PhysicalBehaviour& body, Sorting sorting) {
  if (Sortable* sortable = SortableOf(body)) {
    sortable->sortingLayer = sorting.layer;
    sortable->sortingOrder = Clamp(sorting.order, -kLargestOrder, kLargestOrder);
  }
}

std::optional<Neighbour> SerialisedLayerBehaviour::FindTopmostAround(Vec2 point, SortingLayer layer) {
  return FindOutermostAround(point, layer, 1);
}

std::optional<Neighbour> SerialisedLayerBehaviour::FindBottommostAround(Vec2 point, SortingLayer layer) {
  return FindOutermostAround(point, layer, -1);
}

// The step writes its result into the local copy of the layer, which counts only if the call
// succeeds.
std::optional<SortingLayer> SerialisedLayerBehaviour::NextLayer(SortingLayer layer, int direction) {
  const auto step = direction > 0 ? SortingLayers::GetLayerAbove : SortingLayers::GetLayerUnder;
  return step(static_cast<int>(layer), layer) ? std::optional(layer) : std::nullopt;
}

void SerialisedLayerBehaviour::SetOrder(OptionalInt layer, OptionalInt order) {
  SortingLayerID = layer;
  SortingOrder = order;
  // Starts from the original rather than the current place, so that an inactive value undoes an
  // earlier choice.
  Sorting sorting = OriginalSorting;
  if (layer.Active) SortingLayers::TryGetLayerIdForLayerValue(layer.Value, sorting.layer);
  if (order.Active) sorting.order = order.Value;
  SetSortingFor(*phys, sorting);
}

SerialisedLayerBehaviour::Sorting SerialisedLayerBehaviour::Outermost(int direction) const {
  Sorting outermost = GetSortingFor(*phys);
  for (Ref<PhysicalBehaviour> body : Around(object->Position())) {
    // Skips the body itself and the other parts of its item, which would otherwise count as
    // neighbours.
    if (body->object->Root() == object->Root()) continue;
    const Sorting other = GetSortingFor(*body);
    if (direction > 0 ? other.layer > outermost.layer : other.layer < outermost.layer)
      outermost.layer = other.layer;
    if (other.layer == outermost.layer && other.order * direction > outermost.order * direction)
      outermost.order = other.order;
  }
  return outermost;
}

void SerialisedLayerBehaviour::BringToFront() {
  lastSelected = kFront;
  const Sorting front = Outermost(1);
  // The search starts from the body's own place, so repeating the command keeps raising it: beside
  // a neighbour at 7 in the same layer, order 4 becomes 8, then 9.
  SetOrder({front.layer, front.order + 1});
}

void SerialisedLayerBehaviour::SendToBack() {
  lastSelected = kBack;
  const Sorting back = Outermost(-1);
  SetOrder({back.layer, back.order - 1});
}

void SerialisedLayerBehaviour::MoveLayer(int delta) {
  lastSelected = delta;
  const Sorting now = GetSortingFor(*phys);
  const int direction = delta > 0 ? 1 : -1;
  const std::optional<Neighbour> last = FindOutermostAround(object->Position(), now.layer, direction);
  const std::optional<SortingLayer> next = NextLayer(now.layer, direction);
  // Within the layer until this body is the outermost around. A delta of 0 has direction -1 and
  // must leave here too, or it could change the layer.
  if (delta == 0 || !last || last->body != phys || !next) return SetOrder({now.layer, now.order + delta});

  const std::optional<Neighbour> first = FindOutermostAround(object->Position(), *next, -direction);
  // Enters just past the nearest end of the next layer: going up, a hindmost neighbour at 3 gives
  // 4. With no neighbour there, the order is 0.
  SetOrder({*next, first ? first->order + direction : 0});
}

}  // namespace game
