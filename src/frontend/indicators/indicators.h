#pragma once

#include "core/prelude.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class ThermalVisionBehaviour;

/// Shows each of the sandbox's indicators only while it has something to say.
class StatusController : public Component {
 public:
  Ref<game::ThermalVisionBehaviour> ThermalVisionBehaviour;
  Ref<GameObject> TimeScaleView;
  Ref<GameObject> FramerateView;
  Ref<GameObject> ThermalVisionView;
  Ref<GameObject> LimbStatusView;

  void OnFrame() override;
};

class TimeScaleViewBehaviour : public Component {
 public:
  Ref<engine::Text> Text;

  void OnFrame() override;
};

class FramerateViewBehaviour : public Component {
 public:
  Ref<engine::Text> Text;

  void OnFrame() override;

 private:
  int framesRenderedLastSecond = 0;
  float t = 0;  // real seconds
};

/// Lights the image on its object while one of the hub's states holds.
class StateToggle : public Component {
 public:
  void OnCreate() override;
  void OnFrame() override;

 protected:
  virtual bool Visible() const = 0;

 private:
  Ref<Image> image;
};

class SlowmotionToggle : public StateToggle {
  bool Visible() const override;
};

class TimeToggle : public StateToggle {
  bool Visible() const override;
};

class LimbStatusToggle : public StateToggle {
  bool Visible() const override;
};

class ThermalVisionToggle : public StateToggle {
  bool Visible() const override;
};

}  // namespace game
