#pragma once
// A texture drawn over the element's rect (a video's frames, a render target), tinted by its colour.
// uvRect picks the part of the texture shown, in fractions, (0, 0) at the texture's bottom left. Without a
// texture, or with an empty one, it draws its colour alone.
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect.h"

namespace zk::ui {

class RawImage : public Graphic {
 public:
  GraphicKind kind() const override { return GraphicKind::Texture; }

  const TexturePtr& texture() const { return texture_; }
  void setTexture(TexturePtr t) { texture_ = std::move(t); }
  const Rect& uvRect() const { return uvRect_; }
  void setUvRect(const Rect& r) { uvRect_ = r; }

 private:
  TexturePtr texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace zk::ui
