#include "engine/audio/audio.h"

namespace engine {

Audio::~Audio() = default;
void Audio::Step() {}

}  // namespace engine
