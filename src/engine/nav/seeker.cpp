/*
 * Hands each request to Navigation, which numbers it and later fills in lastPath.
 */
#include "engine/nav/seeker.h"

#include "engine/core/engine.h"
#include "engine/nav/navigation.h"

namespace engine {

void Seeker::StartPath(vec3 start, vec3 goal, Done onDone) {
  Engine::Current().navigation().Request(*this, start, goal, std::move(onDone));
}

}  // namespace engine
