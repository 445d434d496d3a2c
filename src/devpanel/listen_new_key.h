// Collects the text keys that the language table lacks, as the table reports them on the bus, for a developer
// to read. Keys that a row holds in another letter case are noted apart: they are typing slips, not gaps.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "framework/bus/payload.h"

namespace devpanel {

class ListenNewKey : public engine::Component {
 public:
  std::vector<std::string> NewKey;
  std::vector<std::string> IgnoreCase;

  void Awake() override;
  void OnLossLanguage(const framework::Payload& objs);
};

}  // namespace devpanel
