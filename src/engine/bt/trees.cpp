#include "engine/bt/trees.h"

namespace engine {

Trees::~Trees() = default;
void Trees::Step() {}

}  // namespace engine
