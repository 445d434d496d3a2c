#include "engine/ui/ui.h"

namespace engine {

Ui::~Ui() = default;
void Ui::DispatchPointer() {}
void Ui::Layout() {}

}  // namespace engine
