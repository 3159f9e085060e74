#pragma once

#include <optional>

#include "core/optional_values.h"
#include "core/prelude.h"
#include "engine/render/sorting.h"

namespace game {

class PhysicalBehaviour;

/// Keeps the place in the drawing order that the player gave a body, and moves it among its neighbours.
class SerialisedLayerBehaviour : public Component {
 public:
  struct Sorting {
    SortingLayer layer = SortingLayer::Default;
    int order = 0;
  };
  struct Neighbour {
    Ref<PhysicalBehaviour> body;
    int order = 0;
  };

  /// World units.
  static constexpr float NearbySearchRadius = 10;
  // The values of `lastSelected`.
  static constexpr int kUp = 1;
  static constexpr int kDown = -1;
  static constexpr int kFront = 2;
  static constexpr int kBack = -2;

  Ref<PhysicalBehaviour> phys;
  /// Where one is inactive, the body keeps its original.
  OptionalInt SortingLayerID;
  OptionalInt SortingOrder;
  Sorting OriginalSorting;
  /// The last command, or 0.
  int lastSelected = 0;

  void OnCreate() override;
  void OnFirstFrame() override { SetOrder(SortingLayerID, SortingOrder); }

  /// A body is sorted by its sorting group if it has one, else by its sprite renderer.
  static Sorting GetSortingFor(const PhysicalBehaviour& body);
  static void SetSortingFor(PhysicalBehaviour& body, Sorting sorting);
  /// Among the bodies near `point` on one layer.
  static std::optional<Neighbour> FindTopmostAround(Vec2 point, SortingLayer layer);
  static std::optional<Neighbour> FindBottommostAround(Vec2 point, SortingLayer layer);

  void SetOrder(Sorting sorting) { SetOrder(static_cast<int>(sorting.layer), sorting.order); }
  void SetOrder(OptionalInt layer, OptionalInt order);
  /// Puts the body back where its template had it.
  void RestoreOriginalSorting() { SetOrder(OriginalSorting); }

  void BringToFront();
  void SendToBack();
  /// Level with the frontmost neighbour.
  void SetMiddleOrder() { SetOrder(Outermost(1)); }
  /// One step up or down, which leads into the next layer from the end of this one.
  void MoveLayer(int delta);

  /// The layer next to `layer`, towards the viewer for a positive `direction`.
  static std::optional<SortingLayer> NextLayer(SortingLayer layer, int direction);

 private:
  /// The place of the frontmost (1) or hindmost (-1) of itself and the other items around.
  Sorting Outermost(int direction) const;
};

}  // namespace game
