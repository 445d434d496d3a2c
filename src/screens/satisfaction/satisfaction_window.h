// The passengers' satisfaction of the current world in three places: the face on the main screen with a dot
// for a world with a complaint the player has not looked at, the toast that slides in for each complaint that
// is resolved, and the window with the score, the income effect and the list of complaints, unresolved first,
// each with a button to the upgrade that resolves it. Nothing here changes the complaints.
#pragma once

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "framework/bus/payload.h"
#include "framework/bus/send.h"
#include "framework/window/window_mgr.h"
#include "progression/complaints/passenger_complaint_record.h"
#include "screens/built.h"
#include "screens/list/virtual_grid_scroll_list.h"

namespace game {

enum class SatisfactionExpressionType { Happy = 0, Common = 1, Sad = 2 };

class SatisfactionStateHelper {
 public:
  static constexpr int SadMaxSatisfaction = 30;
  static constexpr int CommonMaxSatisfaction = 70;

  [[nodiscard]] static SatisfactionExpressionType GetExpressionType(int satisfaction);
  // "-10%", "0%" or "+10%": what satisfaction does to passenger income.
  [[nodiscard]] static std::string GetIncomeStateText();
  [[nodiscard]] static const char* GetStateDescriptionText(int satisfaction);
  [[nodiscard]] static engine::Color GetStateColor(int satisfaction);
};

class SatisfactionExpressionView {
 public:
  explicit SatisfactionExpressionView(engine::Object& group);

  void Refresh(int satisfaction);

  engine::Handle<engine::Object> happyExpression;
  engine::Handle<engine::Object> commonExpression;
  engine::Handle<engine::Object> sadExpression;
};

class MainSatisfactionButton : public engine::Live {
 public:
  explicit MainSatisfactionButton(engine::Object& item);
  ~MainSatisfactionButton() override;

  void SetData();
  void ClearData();
  void OnUpdate();
  void Refresh();
  void Refresh(int satisfaction);
  void RefreshTip();
  [[nodiscard]] static bool GetHasNewComplaint(int worldIndex);
  [[nodiscard]] static int GetCurWorldIndex();
  void OnPassengerComplaintCreated(const framework::Payload& objs);
  void OnWorldChange(const framework::Payload& objs);
  void OnWindowOpen(const framework::Payload& objs);
  void ClearCurWorldNewComplaint();
  void OpenSatisfactionWindow();

  engine::Handle<engine::Button> button;
  engine::Handle<engine::Object> tipGO;
  std::unique_ptr<SatisfactionExpressionView> expressionView;
  int lastSatisfaction = -1;

 private:
  [[nodiscard]] std::array<framework::Subscription, 3> Subscriptions();

  std::optional<engine::Listeners<>::Id> clickId_;
};

// One complaint row: the passenger's words, name and time, a tick when resolved, else a button to its upgrade.
class SatisfactionOpinionView : public screens::VirtualGridView<PassengerComplaintRecord> {
 public:
  using GoUpgrade = std::function<void(const PassengerComplaintRecord&)>;

  SatisfactionOpinionView(engine::Object& row, GoUpgrade onClickGoUpgrade);

  void OnBind(const PassengerComplaintRecord& data, int index) override;
  void OnClickUpgrade();
  // "12:30 PM" from seconds of the game day; the hour after midnight reads 12.
  [[nodiscard]] static std::string FormatTime(int dayTime);

  engine::Handle<engine::Text> opinionContent;
  engine::Handle<engine::Text> nameText;
  engine::Handle<engine::Text> timeText;
  engine::Handle<engine::Object> finishGO;
  engine::Handle<engine::Button> btnGO;
  GoUpgrade onClickGoUpgrade;
  PassengerComplaintRecord currentRecord;
};

// The toast of a resolved complaint: slides in, pops its tick, stays, slides out; later ones queue behind.
class MainOpinionCompleteView : public SatisfactionOpinionView {
 public:
  static constexpr float SlideInDuration = 0.65f;
  static constexpr float CheckScaleDuration = 0.4f;
  static constexpr float StayDuration = 1.2f;
  static constexpr float SlideOutDuration = 0.35f;
  static constexpr float HideExtraOffsetX = 80;

  explicit MainOpinionCompleteView(engine::Object& toast);
  ~MainOpinionCompleteView() override;

  void SetData();
  void ClearData();
  void OnPassengerComplaintHandled(const framework::Payload& objs);
  void PlayNext();
  [[nodiscard]] engine::vec3 GetHideLocalPos() const;

  engine::Handle<engine::RectTransform> rectTransform;
  engine::Handle<engine::Object> checkTransform;
  std::deque<PassengerComplaintRecord> pendingRecords;
  engine::vec3 showLocalPos{0};
  engine::Sequence sequence;
};

class SatisfactionStatePanel {
 public:
  static constexpr engine::Color SadStateColor{219 / 255.0f, 65 / 255.0f, 63 / 255.0f, 1};
  static constexpr engine::Color CommonStateColor{1, 198 / 255.0f, 0, 1};
  static constexpr engine::Color HappyStateColor{115 / 255.0f, 212 / 255.0f, 87 / 255.0f, 1};

  explicit SatisfactionStatePanel(engine::Object& item);

  void Refresh(int satisfaction);

  engine::Handle<engine::Image> sliderValue;
  engine::Handle<engine::Text> incomeState;
  engine::Handle<engine::Text> stateText;
  std::unique_ptr<SatisfactionExpressionView> expressionView;
  engine::Handle<engine::Object> Rice;
  engine::Handle<engine::Object> Drop;
};

class SatisfactionOpinionPanel : public engine::Live {
 public:
  static constexpr const char* RemainOpinionFormat = "<color=#FF438D><b>{0}</b></color> unprocessed";

  explicit SatisfactionOpinionPanel(engine::Object& item);

  void Refresh(const std::vector<PassengerComplaintRecord>& records);
  void SortRecordsForDisplay();
  [[nodiscard]] int GetUnhandledCount() const;
  void OnClickGoUpgrade(const PassengerComplaintRecord& record);

  engine::Handle<engine::ScrollRect> scrollRect;
  engine::Handle<engine::Text> remainText;
  engine::Handle<engine::Object> emptyGO;  // the cheerful line shown while there is no complaint
  std::unique_ptr<screens::OffsetVirtualGridScrollList<SatisfactionOpinionView, PassengerComplaintRecord>> opinionList;
  std::vector<PassengerComplaintRecord> showRecords;
};

class SatisfactionWindow : public framework::BaseWindowWrapper<SatisfactionWindow> {
 public:
  ~SatisfactionWindow() override;

  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;
  void RefreshView();

  engine::Handle<engine::Button> btnClose;
  Built<SatisfactionStatePanel> statePanel;
  Built<SatisfactionOpinionPanel> opinionPanel;

 private:
  engine::Listeners<>::Id closeClick_ = 0;
};

}  // namespace game
