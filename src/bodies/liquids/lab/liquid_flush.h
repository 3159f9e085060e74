#pragma once

#include "core/prelude.h"
#include "interaction/context_menu/context_menu_options.h"

namespace engine {
class AudioClip;
}

namespace game {

class BloodContainer;
class LiquidContainerController;
class PhysicalBehaviour;

/// What the laboratory machines share: a flush that empties the holder in about a second and a half,
/// for as long as its sound lasts at least and never longer than 5 s.
///
/// Run it as a routine of the component that owns `busy`, so that it ends with it. It does nothing while
/// `busy` is set, and sets it for its own run.
Routine FlushLiquid(BloodContainer& holder, PhysicalBehaviour* body, const Asset<AudioClip>& sound,
                    bool& busy);

/// Shows how full the holder is, in the colour of its mixture. The fill may be none.
void ShowFill(BloodContainer& holder, LiquidContainerController* fill);

/// The flush button of a machine, on offer while it is not busy.
template <class Machine>
void AddFlushButton(Machine& machine) {
  AddContextMenuButton(&machine, {[&machine] { return !machine.isBusy; }, "flushLiquidIdentifier", "Flush",
                                  "Drain the container of its contents", [&machine] { machine.TryFlush(); }});
}

}  // namespace game
