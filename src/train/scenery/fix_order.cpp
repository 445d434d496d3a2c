/*
 * Puts the listed objects under this one, then numbers them by list position once all share that
 * parent.
 */
#include "train/scenery/fix_order.h"

namespace game {

void FixOrder::OnEnable() {
  for (auto& node : transformsOrder)
    if (node) node->SetParent(&object(), true);
  for (size_t i = 0; i < transformsOrder.size(); ++i)
    if (auto& node = transformsOrder[i]) node->SetSiblingIndex(static_cast<int>(i));
}

}  // namespace game
