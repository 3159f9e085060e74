#pragma once

#include "engine/ui/widget.h"

namespace engine {

/// The root of a piece of interface. It covers the screen, and is scaled so that `referenceSize` just fits:
/// on a screen of another shape one side has more units, and neither ever has fewer. A screen taller than
/// wide fits the reference turned upright instead.
///
/// Inside another canvas it keeps its own rectangle, and only lifts what is below it out of the clipping
/// and the order of its surroundings, as a pop-up needs.
///
/// Disabling it hides everything below, and keeps the pointer off it, without deactivating anything.
class Canvas : public Widget {
 public:
  Vec2 referenceSize{1920, 1080};
  /// Higher is in front; of two that are equal, the one enabled later.
  int order = 0;

  /// Pixels to a canvas unit.
  float ScaleFactor() const;

  /// Fits a root canvas to the screen and lays out whatever changed in it.
  void UpdateLayout();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool IsRoot() const;
  void FitScreen();
};

/// Fades or locks its object and everything below it.
class CanvasGroup : public Widget {
 public:
  float alpha = 1;
  /// When false the pointer passes through.
  bool blocksPointer = true;

  bool Interactable() const { return interactable; }
  void SetInteractable(bool value);

 private:
  bool interactable = true;
};

/// Its object and everything below it show, and take the pointer, only inside its rectangle. In a layout it
/// prefers the size of its first child, and makes do with any.
class Clip : public Widget {};

}  // namespace engine
