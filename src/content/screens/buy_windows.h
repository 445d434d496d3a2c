// The management window and the upgrade window.
#pragma once

namespace content {
namespace kit {
class Catalogue;
}

void AddBuyWindows(kit::Catalogue& catalogue);

}  // namespace content
