// The scroll-list demo: a grid and a list side by side over the same number of items (100 to 20,000, chosen by
// four buttons), with counters that show how few view objects the lists make.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "screens/list/virtual_grid_scroll_list.h"

namespace engine {
class Button;
class Engine;
class Image;
class Text;
}  // namespace engine

namespace devpanel {

struct DemoGridItemData {
  int index = 0;
  std::string title;
  engine::Color color{1};
};

struct DemoListItemData {
  int index = 0;
  std::string title;
  std::string desc;
  int price = 0;
};

class DemoGridItemView : public screens::VirtualGridView<DemoGridItemData> {
 public:
  explicit DemoGridItemView(engine::Object& cell);

 protected:
  void OnBind(const DemoGridItemData& data, int index) override;

 private:
  engine::Handle<engine::Image> bg_;
  engine::Handle<engine::Text> titleText_;
  engine::Handle<engine::Text> indexText_;
};

class DemoVerticalItemView : public screens::VirtualGridView<DemoListItemData> {
 public:
  static constexpr engine::Color kEvenRow{1, 0.97f, 0.90f, 1};
  static constexpr engine::Color kOddRow{0.97f, 0.93f, 0.84f, 1};

  explicit DemoVerticalItemView(engine::Object& row);

 protected:
  void OnBind(const DemoListItemData& data, int index) override;

 private:
  engine::Handle<engine::Text> titleText_;
  engine::Handle<engine::Text> descText_;
  engine::Handle<engine::Text> badgeText_;
  engine::Handle<engine::Image> rootImage_;
};

// The standard HSV to RGB conversion, all parts 0 to 1.
engine::Color HsvToRgb(float hue, float saturation, float value);

class VirtualGridScrollListDemoController : public engine::Component {
 public:
  static constexpr int kStartCount = 1000;
  static constexpr double kStatsInterval = 0.2;

  // Set by the scene.
  engine::Handle<engine::ScrollRect> gridScroll, listScroll;
  engine::Handle<engine::RectTransform> gridViewport, gridContent, listViewport, listContent;
  engine::Handle<engine::Object> gridTemplate, listTemplate;
  engine::Handle<engine::Text> gridStats, listStats, summaryText;
  engine::Handle<engine::Button> button100, button1000, button5000, button20000;

  VirtualGridScrollListDemoController() = default;
  // A copy shares no lists: they are made again when the copy wakes.
  VirtualGridScrollListDemoController(const VirtualGridScrollListDemoController& other);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void LoadData(int count);
  void RefreshStats();

  using GridList = screens::VirtualGridScrollList<DemoGridItemView, DemoGridItemData>;
  using VerticalList = screens::VirtualGridScrollList<DemoVerticalItemView, DemoListItemData>;
  [[nodiscard]] GridList* gridList() const { return gridList_.get(); }
  [[nodiscard]] VerticalList* verticalList() const { return verticalList_.get(); }
  [[nodiscard]] const std::vector<DemoGridItemData>& gridDatas() const { return gridDatas_; }
  [[nodiscard]] const std::vector<DemoListItemData>& listDatas() const { return listDatas_; }

 private:
  void InitLists();
  void InitButtons();
  void BuildGridData(int count);
  void BuildListData(int count);

  std::unique_ptr<GridList> gridList_;
  std::unique_ptr<VerticalList> verticalList_;
  std::vector<DemoGridItemData> gridDatas_;
  std::vector<DemoListItemData> listDatas_;
  double nextRefreshTime_ = 0;
  int currentCount_ = 0;
  std::vector<std::pair<engine::Handle<engine::Button>, uint32_t>> clicks_;
};

// The scene: the demo's two lists, buttons and counters on one screen.
void BuildScrollDemoScene(engine::Engine& engine);

}  // namespace devpanel
