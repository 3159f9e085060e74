#pragma once

#include "core/prelude.h"

namespace game {

class ActivationPropagation;
struct IUseEmitter;

namespace Utils {

/// Fires every activation wire on the component's object once, whatever its channel.
void SendAllChannelIsolatedActivation(const Component& source);
/// The same for one tick of a held signal. Does nothing while the game is paused.
void SendAllChannelContinuousIsolatedActivation(const Component& source);

/// These tell those who watch `target` of a signal.
namespace Activations {
void SendOnce(const ActivationPropagation& signal, IUseEmitter& target);
void SendContinuous(const ActivationPropagation& signal, IUseEmitter& target);
}  // namespace Activations

}  // namespace Utils
}  // namespace game
