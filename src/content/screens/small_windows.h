// The settings, languages, dialogue, message toast, loading and satisfaction windows.
#pragma once

namespace content {
namespace kit {
class Catalogue;
}

void AddSmallWindows(kit::Catalogue& catalogue);

}  // namespace content
