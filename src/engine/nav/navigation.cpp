#include "engine/nav/navigation.h"

namespace engine {

Navigation::~Navigation() = default;
void Navigation::Step() {}

}  // namespace engine
