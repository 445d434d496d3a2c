/*
 * Builds shared textures from pixels or as render targets, and keeps one white texture made on
 * first use.
 */
#include "engine/render/texture.h"

namespace engine {

std::shared_ptr<Texture> Texture::Make(int width, int height, std::vector<uint8_t> pixels) {
  auto texture = std::make_shared<Texture>();
  texture->width = width;
  texture->height = height;
  // Given pixels must already hold width * height * 4 bytes, as nothing checks them; none gives
  // zeros, so 2 by 2 gets 16.
  texture->pixels =
      pixels.empty() ? std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0) : std::move(pixels);
  texture->version = 1;
  return texture;
}

std::shared_ptr<Texture> Texture::MakeTarget(int width, int height) {
  auto texture = std::make_shared<Texture>();
  texture->width = width;
  texture->height = height;
  texture->renderTarget = true;
  texture->version = 1;
  return texture;
}

const std::shared_ptr<Texture>& Texture::White() {
  static const std::shared_ptr<Texture> white = Make(1, 1, {255, 255, 255, 255});
  return white;
}

}  // namespace engine
