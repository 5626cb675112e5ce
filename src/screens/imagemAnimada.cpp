// Sprite frames on an interface image.
#include "screens/imagemAnimada.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

// The sprite is kept even when there is no image or frame to draw, so sprite() returns the last
// one set regardless.
void imagemAnimada::setSprite(const astro::Sprite& sprite) {
  atual = sprite;
  auto* imagem = gameObject().getComponent<astro::Image>();
  const astro::AtlasFrame* frame = sprite.frameData();
  if (!imagem || !frame) return;
  imagem->setSprite(sprite.atlas->imagePath().string(), SDL_Rect{frame->x, frame->y, frame->w, frame->h});
}
