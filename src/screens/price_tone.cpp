/*
 * Switches a button between its own colours, remembered at construction, and the shared lock
 * colours.
 */
#include "screens/price_tone.h"

#include "framework/tools/colors.h"

namespace game {

using framework::ColorDistribute;

// Build it while the button still has its normal colours, since whatever is found here comes back
// as the affordable look.
PriceTone::PriceTone(engine::Object* button, engine::Text* price) {
  if (button) {
    if (auto* face = button->Get<engine::Image>()) {
      face_ = engine::Handle<engine::Image>(face);
      openFace_ = face->color;
    }
    if (auto* lip = button->Get<engine::ShadowEffect>()) {
      lip_ = engine::Handle<engine::ShadowEffect>(lip);
      openLip_ = lip->effectColor;
    }
  }
  if (price) {
    price_ = engine::Handle<engine::Text>(price);
    openPrice_ = price->color;
  }
}

// Parts that were not found are skipped, so a button without a price text works too.
void PriceTone::Show(bool affordable) {
  if (face_) face_->color = affordable ? openFace_ : ColorDistribute::BtnLock.Color();
  if (lip_) lip_->effectColor = affordable ? openLip_ : ColorDistribute::ShadowLock.Color();
  if (price_) price_->color = affordable ? openPrice_ : ColorDistribute::TextLock.Color();
}

}  // namespace game
