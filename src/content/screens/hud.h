// The top bar and the main screen.
#pragma once

namespace content {
namespace kit {
class Catalogue;
}

void AddHud(kit::Catalogue& catalogue);

}  // namespace content
