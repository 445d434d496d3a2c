/*
 * Collects each reported key once, by exact spelling, in NewKey; a key that a table row holds in
 * another letter case goes into IgnoreCase as well, not instead.
 */
#include "devpanel/listen_new_key.h"

#include <algorithm>
#include <cctype>

#include "framework/bus/send.h"
#include "framework/lang/ref_language.h"

namespace devpanel {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    // The casts matter because std::tolower is undefined for negative char values.
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

// Registered for the component's whole life: the bus drops the handler with the component.
void ListenNewKey::Awake() {
  framework::Send::RegisterMsg(framework::SendType::LossLanguage,
                               framework::BroadcastCallBack::Of<&ListenNewKey::OnLossLanguage>(*this));
}

void ListenNewKey::OnLossLanguage(const framework::Payload& objs) {
  const std::string key(objs.Get<std::string_view>(0));
  // The test is case-sensitive, so "Title" and "title" are two entries; a repeated key also skips
  // the table search.
  if (std::ranges::find(NewKey, key) != NewKey.end()) return;
  const auto* row = framework::RefLanguage::FindFirst(
      [&](const framework::RefLanguage& candidate) { return SameIgnoringCase(candidate.Key, key); });
  if (row) IgnoreCase.push_back(key);
  NewKey.push_back(key);
}

}  // namespace devpanel
