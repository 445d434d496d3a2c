#include "engine/render/texture.h"

namespace engine {

std::shared_ptr<Texture> Texture::Make(int width, int height, std::vector<uint8_t> pixels) {
  auto texture = std::make_shared<Texture>();
  texture->width = width;
  texture->height = height;
  texture->pixels = std::move(pixels);
  texture->pixels.resize(static_cast<size_t>(width) * height * 4);
  return texture;
}

std::shared_ptr<Texture> Texture::MakeTarget(int width, int height) {
  auto texture = std::make_shared<Texture>();
  texture->width = width;
  texture->height = height;
  texture->renderTarget = true;
  return texture;
}

const std::shared_ptr<Texture>& Texture::White() {
  // Never written after it is made, so sharing one across engines keeps runs repeatable.
  static const std::shared_ptr<Texture> white = Make(1, 1, {255, 255, 255, 255});
  return white;
}

}  // namespace engine
