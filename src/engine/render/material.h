#pragma once

#include "engine/reflect/asset.h"
#include "engine/render/shader.h"
#include "engine/render/shader_values.h"
#include "engine/render/texture.h"

namespace engine {

enum class BlendMode {
  Alpha,
  /// Adds light: colour times alpha.
  Additive,
  /// Tints what lies behind.
  Multiply,
  /// The shader's colour is added as it is, and its alpha only hides what lies behind: glow and smoke in one.
  Premultiplied,
};

/// A shader with its values. Shared by all that use it: what differs between renderers belongs in
/// Renderer::values, which costs no draw call.
class Material : public Resource {
 public:
  /// None draws the texture times the colour.
  Asset<Shader> shader;
  BlendMode blend = BlendMode::Alpha;
  /// For lines, particles and meshes, which bring no sprite of their own.
  Asset<Texture> texture;
  ShaderValues values;
  /// A look of the whole surface, such as heat, soot or wear: lettering painted on a sprite of this material
  /// (an `unmirrored` sprite on a child) is drawn with it and its renderer's values too.
  bool coversLettering = false;

  const Shader& EffectiveShader() const { return shader ? *shader : Shader::Plain(); }
};

}  // namespace engine
