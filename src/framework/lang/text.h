// The label the framework's text helpers and language proxies write to: the widgets' own text label.
#pragma once

#include "engine/ui/text.h"

namespace framework {

using Text = engine::Text;

}  // namespace framework
