#include "engine/store/store.h"

namespace engine {

Store::~Store() = default;
void Store::Flush() {}

}  // namespace engine
