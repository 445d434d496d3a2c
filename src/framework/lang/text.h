// A label as localisation sees it: the text it shows and the range best fit may pick a font size from. The
// proxies and Util's text setters work through this component alone, so that the label widget can take its place
// without them changing.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace framework {

class Text : public engine::Component {
 public:
  std::string text;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  int layoutRebuilds = 0;  // how often the layout was asked to be rebuilt

  void SetLayoutDirty() { ++layoutRebuilds; }
};

}  // namespace framework
