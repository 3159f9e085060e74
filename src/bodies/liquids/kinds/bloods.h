#pragma once

#include "bodies/liquids/liquid.h"

namespace game {

/// Harmless to flesh. In an android it causes a short circuit now and then.
class Blood : public Liquid {
 public:
  static constexpr std::string_view ID = "BLOOD";

  Blood() : Liquid({0.65f, 0, 0}, "Human blood") {}
  void OnUpdate(BloodContainer& container) const override;

 protected:
  using Liquid::Liquid;
};

/// Blood without a colour or a name.
class NeutralBlood : public Blood {
 public:
  static constexpr std::string_view ID = "NEUTRAL BLOOD";

  NeutralBlood() : Blood(colors::kBlack, "") {}
};

/// An acid to every species but its own: a trace eats through a limb in about 15 seconds.
class SedgeBlood : public Blood {
 public:
  static constexpr std::string_view ID = "SEDGE BLOOD";

  SedgeBlood() : Blood({0.03f, 0.57f, 0}, "Sedge blood") {}
  void OnEnterLimb(LimbBehaviour& limb) const override;

 protected:
  using Blood::Blood;

 private:
  Routine Corrode(Ref<LimbBehaviour> limb) const;
};

/// Sedge blood in all but its looks.
class AcidLiquid : public SedgeBlood {
 public:
  static constexpr std::string_view ID = "ACID";

  AcidLiquid() : SedgeBlood({0.49f, 0.44f, 0.52f}, "Acid") {}
};

/// An android's blood. It numbs flesh and stops the heart.
class Oil : public Liquid {
 public:
  static constexpr std::string_view ID = "OIL";

  Oil() : Liquid({0, 0.04689861f, 0.1803922f}, "Oil") {}
  void OnEnterLimb(LimbBehaviour& limb) const override;
  void OnUpdate(BloodContainer& container) const override;
};

}  // namespace game
