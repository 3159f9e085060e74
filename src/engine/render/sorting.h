#pragma once

#include <cstdint>

#include "engine/scene/component.h"

namespace engine {

/// From back to front. The numbers are stored in saved contraptions.
enum class SortingLayer : int8_t { Bottom = -2, Background = -1, Default = 0, Foreground = 1, Top = 2 };

class SortingGroup;

/// A place in the drawing order: by layer, then by order, higher in front. Between equals the shader
/// decides, then the material's texture, and then age, newer in front.
class Sortable : public Component {
 public:
  SortingLayer sortingLayer = SortingLayer::Default;
  int sortingOrder = 0;

  /// The nearest enabled group that it is sorted within, or null.
  const SortingGroup* Group() const {
    if (groupStale) FindGroup();
    return group;
  }

  /// Overrides must call this.
  void OnParentChanged() override { groupStale = true; }

 protected:
  Sortable() = default;

 private:
  friend SortingGroup;
  void FindGroup() const;

  mutable const SortingGroup* group = nullptr;
  mutable bool groupStale = true;
};

/// Keeps the renderers on and below its object together: they are sorted among themselves, and the
/// group takes one place among everything else.
class SortingGroup : public Sortable {
 public:
  void OnEnable() override { Regroup(); }
  void OnDisable() override { Regroup(); }

 private:
  friend class DrawQueue;
  void Regroup();

  // Its number in the queue, which holds only for that one filling.
  mutable uint32_t queueFilling = 0;
  mutable uint32_t queueNumber = 0;
};

}  // namespace engine
