#include "engine/tween/tweens.h"

namespace engine {

Tweens::~Tweens() = default;
void Tweens::Step() {}

}  // namespace engine
