/*
 * Parses the stored text through ToolMgr::HexToColor anew on each call.
 */
#include "framework/tools/colors.h"

#include "framework/tools/tool_mgr.h"

namespace framework {

engine::Color ColorLoadHelp::Color() const { return ToolMgr::HexToColor(ColorHex); }

}  // namespace framework
