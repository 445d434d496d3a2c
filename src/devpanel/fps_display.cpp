#include "devpanel/fps_display.h"

#include <fmt/format.h>

#include <cmath>

#include "devpanel/dev_widgets.h"
#include "engine/core/engine.h"
#include "engine/ui/effects.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace devpanel {
namespace {

constexpr int kOverEverything = 1000;
// The label box is sized for the default type and grows with it.
constexpr float kBoxFontSize = 16;

// Two decimals, a value exactly halfway going to the even neighbour (the default rounding mode).
float TwoDecimals(float value) { return static_cast<float>(std::nearbyint(static_cast<double>(value) * 100) / 100); }

std::string Decimals(float value) {
  std::string text = fmt::format("{:.2f}", value);
  if (text.starts_with("0.")) text.erase(0, 1);
  return text;
}

}  // namespace

float FPSDisplay::GetIntervalFPS() const { return static_cast<float>(intervalFrameCount_) / elapsedIntervalTime_; }

float FPSDisplay::GetIntervalFrameMS() const {
  return elapsedIntervalTime_ * 1000 / static_cast<float>(intervalFrameCount_);
}

std::string FPSDisplay::GetFPSText() const { return fmt::format("FPS: {} ({} ms)", Decimals(fps), Decimals(frameMS)); }

void FPSDisplay::Start() {
  if (!textMesh) PlaceOwnLabel();
}

void FPSDisplay::Update() {
  ++intervalFrameCount_;
  elapsedIntervalTime_ += engine::Engine::Current().time().unscaledDeltaTime();
  if (elapsedIntervalTime_ >= updateInterval) {
    fps = TwoDecimals(GetIntervalFPS());
    frameMS = TwoDecimals(GetIntervalFrameMS());
    elapsedIntervalTime_ = 0;
    intervalFrameCount_ = 0;
  }
  engine::Text* label = textMesh ? textMesh.get() : ownLabel_.get();
  if (!label) return;
  label->text = GetFPSText();
  label->size = static_cast<float>(size);
  label->maxSize = label->size;
  label->color = colour;
}

void FPSDisplay::PlaceOwnLabel() {
  // Its own canvas over everything; the label box hangs from the chosen top corner, its text against that side.
  engine::Object& canvas = MakeCanvas("FPSDisplayCanvas", kOverEverything);
  canvas.SetParent(&object(), false);
  const bool right = alignment == Alignment::Right;
  const engine::vec2 corner{right ? 1.0f : 0.0f, 1};
  engine::Text& label =
      MakeLabelAt("FPS", canvas, corner, {right ? -position.x : position.x, -position.y},
                  kLabelBox * (static_cast<float>(size) / kBoxFontSize), "", static_cast<float>(size), colour);
  label.alignment = right ? engine::Alignment::UpperRight : engine::Alignment::UpperLeft;
  label.bestFit = false;
  // A dark edge keeps the readout legible over any picture.
  auto& edge = label.object().Add<engine::OutlineEffect>();
  edge.effectColor = {0, 0, 0, 0.8f};
  ownLabel_ = &label;
}

}  // namespace devpanel
