#pragma once

#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/gl/program.h"
#include "engine/render/view.h"

namespace engine::gl {

/// The width of the texture that holds a draw list's records.
constexpr int kRecordsPerRow = 512;

/// A game's shader, built into a program for one kind of batch.
class ListProgram {
 public:
  /// A shader that does not compile is logged, and draws magenta.
  explicit ListProgram(const DrawList::Batch& batch);

  void Use(const DrawList::Batch& batch, const View& view) const;

 private:
  Program program;
  GLint toPixelsLocation;
  GLint centreLocation;
  std::vector<GLint> uniformLocations;
};

}  // namespace engine::gl
