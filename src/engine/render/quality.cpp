#include "engine/render/quality.h"

namespace engine {

Quality::~Quality() = default;
void Quality::Apply() {}

}  // namespace engine
