// A label as localisation sees it: the text it shows and the range best fit may pick a font size from, named as
// the widgets' text label names them. The proxies and Util's text setters use these fields alone, so the label
// widget can take this component's place without them changing; a label redoes its layout by itself when they
// change.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace framework {

class Text : public engine::Component {
 public:
  std::string text;
  float minSize = 10;
  float maxSize = 40;
};

}  // namespace framework
