#pragma once

#include <array>
#include <map>
#include <tuple>
#include <utility>

#include "engine/render/gl/list_program.h"
#include "engine/render/gl/surface.h"
#include "engine/render/render.h"

namespace engine::gl {

class PostChain;

/// All that drawing keeps on the graphics card between frames. A service; making it makes the context.
class Device {
 public:
  Device();
  ~Device();

  void Draw(const DrawList& list, const View& view, const Target& target);
  /// Covers the bound target, with the program in use.
  void DrawFullScreen();
  /// Replaces the target's pixels.
  void Copy(const Texture& source, const Target& target);
  /// Stretches all of one target over another of the same format, in one step and without a shader.
  void Blit(const Target& source, const Target& target);

  /// No texture is white.
  void Bind(const Texture* texture, int unit);
  /// The texture of that name among the globals, in place of none.
  void BindExtra(const Texture* texture, Symbol name, int unit);

  PostChain& Post() { return *post; }
  /// Since it was made.
  int DrawCalls() const { return drawCalls; }
  int DrawCalls(render::Pass of) const { return passCalls[static_cast<int>(of)]; }
  /// What the draw calls from now on are counted as. Gives the one before.
  render::Pass SetPass(render::Pass next) { return std::exchange(pass, next); }

 private:
  void UploadRecords(std::span<const Vec4> records);
  const ListProgram& ProgramFor(const DrawList::Batch& batch);
  void DrawBatch(const DrawList::Batch& batch, const View& view);
  void Count() {
    ++drawCalls;
    ++passCalls[static_cast<int>(pass)];
  }

  Handle quadLayout{Handle::Kind::VertexArray};
  Handle vertexLayout{Handle::Kind::VertexArray};
  Handle noLayout{Handle::Kind::VertexArray};
  Handle quadBuffer{Handle::Kind::Buffer};
  Handle vertexBuffer{Handle::Kind::Buffer};
  Handle indexBuffer{Handle::Kind::Buffer};
  Handle recordTexture{Handle::Kind::Texture};
  int recordRows = 0;
  int drawCalls = 0;
  render::Pass pass = render::Pass::World;
  std::array<int, render::kPassCount> passCalls{};
  Texture white{Pixmap(1, 1, {255, 255, 255, 255})};
  DrawList copyList;
  std::map<std::tuple<int, bool, DrawList::Clip>, ListProgram> programs;
  std::unique_ptr<PostChain> post;
};

}  // namespace engine::gl
