#pragma once
// A texture drawn over the element's rect (a video's frames, a render target), tinted by its colour.
// uvRect picks the part of the texture shown, in fractions, (0, 0) at the texture's bottom left. Without a
// texture, or with an empty one, it draws its colour alone.
//
// The texture is either CPU pixels (Texture, uploaded when its revision moves) or a render texture that a
// camera draws into: that one is shown straight from the graphics device, as drawn earlier in the same
// frame, with nothing copied back. Setting one drops the other.
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect.h"

namespace zk::ui {

class RawImage : public Graphic {
 public:
  GraphicKind kind() const override { return GraphicKind::Texture; }

  const TexturePtr& texture() const { return texture_; }
  void setTexture(TexturePtr t) {
    texture_ = std::move(t);
    if (texture_) renderTexture_.reset();
  }
  const RenderTexturePtr& renderTexture() const { return renderTexture_; }
  void setRenderTexture(RenderTexturePtr t) {
    renderTexture_ = std::move(t);
    if (renderTexture_) texture_.reset();
  }
  const Rect& uvRect() const { return uvRect_; }
  void setUvRect(const Rect& r) { uvRect_ = r; }

 private:
  TexturePtr texture_;
  RenderTexturePtr renderTexture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace zk::ui
