/*
 * Uploads a draw list to OpenGL ES and draws it, one call for each batch. Records go into a float
 * texture that shaders read by index; indices, vertices and quads go into buffers. Triangles and
 * quads share the shader's first four inputs but have separate layouts: the vertex one is pointed
 * once, at construction, the quad one again for each batch. Copy takes this same path with a list
 * of one quad, while Blit and DrawFullScreen bypass it.
 */
#include "engine/render/gl/device.h"

#include <bit>
#include <cstddef>

#include "engine/render/gl/post_chain.h"
#include "engine/render/material.h"

namespace engine::gl {
namespace {

// The values are the input locations in kVertex. The order matters too: triangles enable only
// those up to kTag.
enum Attribute : GLuint { kPlace, kColor, kCustom, kTag, kAxes, kUvRect, kAttributeCount };

// GL takes the offset of an attribute in the bound buffer in the place of a pointer.
const void* Offset(size_t bytes) {
  return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

void PointAtVector(Attribute attribute, GLsizei stride, size_t offset) {
  glVertexAttribPointer(attribute, 4, GL_FLOAT, GL_FALSE, stride, Offset(offset));
}

void PointAtVertices(GLsizei stride, size_t start) {
  // Four floats are read from here, so the uv must directly follow the position in Vertex.
  PointAtVector(kPlace, stride, start + offsetof(Vertex, position));
  PointAtVector(kColor, stride, start + offsetof(Vertex, color));
  PointAtVector(kCustom, stride, start + offsetof(Vertex, custom));
  // The shader's input is an ivec3, so this needs the integer call. Quads pass through here too,
  // so PackedQuad must have these fields at PackedVertex's offsets.
  glVertexAttribIPointer(kTag, 3, GL_INT, stride, Offset(start + offsetof(DrawList::PackedVertex, tag)));
}

// OpenGL ES 3.0 cannot start a draw at a later instance, so the pointers move instead.
void PointAtQuads(int first) {
  constexpr GLsizei kStride = sizeof(DrawList::PackedQuad);
  const size_t start = static_cast<size_t>(first) * kStride;
  PointAtVertices(kStride, start);
  PointAtVector(kAxes, kStride, start + offsetof(DrawList::PackedQuad, right));
  PointAtVector(kUvRect, kStride, start + offsetof(DrawList::PackedQuad, uv));
}

template <class T>
void Fill(GLenum binding, const Handle& buffer, std::span<const T> items) {
  glBindBuffer(binding, buffer.Get());
  if (!items.empty())
    glBufferData(binding, static_cast<GLsizeiptr>(items.size_bytes()), items.data(), GL_STREAM_DRAW);
}

}  // namespace

// PostChain is made last of the members but before this body runs, so the layouts are not set up
// yet.
Device::Device() : post(std::make_unique<PostChain>(*this)) {
  glDisable(GL_DITHER);

  glBindVertexArray(quadLayout.Get());
  for (GLuint attribute = 0; attribute < kAttributeCount; ++attribute) {
    glEnableVertexAttribArray(attribute);
    // Each quad is one instance, and its four corners see the same values.
    glVertexAttribDivisor(attribute, 1);
  }

  glBindVertexArray(vertexLayout.Get());
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.Get());
  for (GLuint attribute = 0; attribute <= kTag; ++attribute) glEnableVertexAttribArray(attribute);
  PointAtVertices(sizeof(DrawList::PackedVertex), 0);

  glActiveTexture(GL_TEXTURE0 + kRecordsUnit);
  glBindTexture(GL_TEXTURE_2D, recordTexture.Get());
  // Without this the default filter expects mipmaps, which the texture lacks, and look-ups would
  // fail.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

Device::~Device() = default;

void Device::Draw(const DrawList& list, const View& view, const Target& target) {
  if (list.Batches().empty()) return;
  UploadRecords(list.Records());
  // The index buffer binding belongs to the bound layout, so this must precede the first Fill.
  glBindVertexArray(vertexLayout.Get());
  Fill(GL_ELEMENT_ARRAY_BUFFER, indexBuffer, list.Indices());
  Fill(GL_ARRAY_BUFFER, vertexBuffer, list.Vertices());
  Fill(GL_ARRAY_BUFFER, quadBuffer, list.Quads());  // stays bound, for PointAtQuads

  target.Bind();
  glEnable(GL_BLEND);
  for (const DrawList::Batch& batch : list.Batches()) DrawBatch(batch, view);
}

void Device::UploadRecords(std::span<const Vec4> records) {
  const int fullRows = static_cast<int>(records.size() / kRecordsPerRow);
  const int rest = static_cast<int>(records.size() % kRecordsPerRow);
  glActiveTexture(GL_TEXTURE0 + kRecordsUnit);
  // Keeps a row spare for the remainder: two and a half rows of records need three, so four are
  // allocated. Reallocating loses the contents, but all records are uploaded below anyway.
  if (fullRows >= recordRows) {
    recordRows = static_cast<int>(std::bit_ceil(fullRows + 1u));
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kRecordsPerRow, recordRows, 0, GL_RGBA, GL_FLOAT, nullptr);
  }
  if (fullRows > 0) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kRecordsPerRow, fullRows, GL_RGBA, GL_FLOAT, records.data());
  }
  if (rest > 0)
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, fullRows, rest, 1, GL_RGBA, GL_FLOAT, records.last(rest).data());
}

const ListProgram& Device::ProgramFor(const DrawList::Batch& batch) {
  // Builds a program only for a new key; map entries stay put, so the reference remains good.
  return programs.try_emplace({batch.shader->Id(), batch.triangles, batch.clip}, batch).first->second;
}

void Device::DrawBatch(const DrawList::Batch& batch, const View& view) {
  ProgramFor(batch).Use(batch, view);
  Bind(batch.texture, kTextureUnit);
  if (batch.clipTexture) Bind(batch.clipTexture, kMaskUnit);
  const std::vector<Symbol>& extras = batch.shader->Source().textures;
  for (size_t i = 0; i < extras.size(); ++i) {
    BindExtra(batch.extraTextures[i], extras[i], kFirstExtraUnit + static_cast<int>(i));
  }
  // Colours arrive premultiplied, and additive ones with alpha 0, which keeps the whole
  // background. Multiplying, an opaque 0.5 over 0.8 gives 0.4.
  glBlendFunc(batch.multiply ? GL_DST_COLOR : GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  if (batch.triangles) {
    glBindVertexArray(vertexLayout.Get());
    glDrawElements(GL_TRIANGLES, batch.count, GL_UNSIGNED_INT, Offset(batch.first * sizeof(uint32_t)));
  } else {
    glBindVertexArray(quadLayout.Get());
    PointAtQuads(batch.first);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, batch.count);
  }
  Count();
}

void Device::DrawFullScreen() {
  glBindVertexArray(noLayout.Get());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  Count();
}

void Device::Copy(const Texture& source, const Target& target) {
  const View view = View::OfPixels(Vec2(target.width, target.height));
  copyList.Clear();
  copyList.SetBrush(nullptr, &source);
  copyList.Add(Quad::Of(view.bounds));
  // Draw blends, so old pixels would show through a transparent source.
  target.Clear({0, 0, 0, 0});
  Draw(copyList, view, target);
}

void Device::Blit(const Target& source, const Target& target) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer);
  glBlitFramebuffer(0, 0, source.width, source.height, 0, 0, target.width, target.height, GL_COLOR_BUFFER_BIT,
                    GL_LINEAR);
  // Leaves the default framebuffer bound, so a later pass must bind its own target.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Device::Bind(const Texture* texture, int unit) { (texture ? *texture : white).Surface().Bind(unit); }

void Device::BindExtra(const Texture* texture, Symbol name, int unit) {
  Bind(texture ? texture : Shader::Globals().FindTexture(name), unit);
}

}  // namespace engine::gl
