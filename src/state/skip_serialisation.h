#pragma once

namespace game {

/// Keeps a component class, and all classes derived from it, out of snapshots:
/// `type.Mark(SkipSerialisationAttribute{})`. A single member stays out by not being `Saved`.
struct SkipSerialisationAttribute {};

}  // namespace game
