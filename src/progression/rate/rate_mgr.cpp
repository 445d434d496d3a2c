/*
 * Shows the rate window at a train's departure and passes a yes on to the SDK's review prompt.
 * RateMgr listens for TrackDriveOut and decides by the saved flag and the bed count; RateWindow
 * only handles the two buttons, and either answer closes it.
 */
#include "progression/rate/rate_mgr.h"

#include "engine/core/bind.h"
#include "framework/bus/send.h"
#include "framework/save/local_save.h"
#include "sdk/core/rate.h"
#include "train/model/carriage_mgr.h"

namespace game {

using framework::BroadcastCallBack;
using framework::Send;
using framework::SendType;

void RateMgr::Init() {
  // Loaded before the listener is added, so the first departure already sees the saved answer.
  InitHasShowRate();
  Send::RegisterMsg(SendType::TrackDriveOut, BroadcastCallBack::Of<&RateMgr::OnTrackDriveOut>(*this));
}

void RateMgr::ClearMsg() {
  Send::UnregisterMsg(SendType::TrackDriveOut, BroadcastCallBack::Of<&RateMgr::OnTrackDriveOut>(*this));
}

void RateMgr::InitHasShowRate() { hasShowRate_ = framework::LocalSave::GetBool(HasShowRate_SAVE_KEY, false); }

void RateMgr::SetHasShowRate(bool shown) {
  hasShowRate_ = shown;
  framework::LocalSave::SetBool(HasShowRate_SAVE_KEY, shown);
}

void RateMgr::ShowRate() { sdk::BVRateMgr::ShowRate(); }

// One bed is not enough; the second makes the prompt possible.
bool RateMgr::CanShowRate() { return CarriageMgr::Instance().HasBedNum() > 1; }

void RateMgr::OnTrackDriveOut(const framework::Payload& /*objs*/) {
  if (hasShowRate_ || !CanShowRate()) return;
  // Saved before the window opens: the prompt never returns, whatever happens next.
  SetHasShowRate(true);
  framework::WindowMgr::Instance().OpenWindow<RateWindow>();
}

void RateWindow::InitCtrl() {
  if (auto* yes = object().Find("Root/BG/btnYes")) btnYes = yes->Get<engine::Button>();
  if (auto* no = object().Find("Root/BG/btnNo")) btnNo = no->Get<engine::Button>();
}

void RateWindow::OnPreOpen() {
  // The ids are kept so that OnPreClose removes exactly these listeners. Left in place, they would
  // pile up with each opening and one tap would run the handler several times.
  if (btnYes) yesId_ = btnYes->onClick.Add(engine::Bind(*this, &RateWindow::OnYes));
  if (btnNo) noId_ = btnNo->onClick.Add(engine::Bind(*this, &RateWindow::OnNo));
}

void RateWindow::OnPreClose() {
  if (btnYes) btnYes->onClick.Remove(yesId_);
  if (btnNo) btnNo->onClick.Remove(noId_);
}

void RateWindow::OnYes() {
  RateMgr::ShowRate();
  CloseWindow();
}

void RateWindow::OnNo() { CloseWindow(); }

}  // namespace game
