#include "engine/anim/animation.h"

namespace engine {

Animation::~Animation() = default;
void Animation::Step() {}

}  // namespace engine
