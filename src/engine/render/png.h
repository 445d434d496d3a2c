// Writes RGBA pixels, rows from the top, as a PNG file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace engine {

bool WritePng(const std::filesystem::path& path, int width, int height, std::span<const uint8_t> rgba);

}  // namespace engine
