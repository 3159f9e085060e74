#pragma once

namespace engine::solver {

class Body;

/// Continuous collision, paid for only by bodies that cross a good part of their own thickness in a step.
/// Such a body is put back to where it first met something, with its velocity kept, so that the next step
/// solves and reports the impact like any other.
///
/// Every body has a circle at its core swept against static colliders. A continuous body has its whole
/// shape swept against everything.
void StopAtFirstImpact(Body& body);

}  // namespace engine::solver
