// A virtualised list or grid of item views inside a scroll view. It holds any number of items but owns objects
// only for the rows in view plus `extraRowBuffer` rows beyond each edge: a view whose row leaves that range is
// hidden and kept on a stack, and a row that enters takes a view from the stack or a new copy of the template.
// It lays the views out itself (the content's layout group and size fitter are switched off), as a grid of
// cells with a fixed number of columns, or as a list of full-width rows.
//
//   VirtualGridScrollList<CellView, CellData> list(scroll, viewport, content, cellTemplate, 3, {200, 200},
//       {10, 10}, Padding{}, [](engine::Object& cell) { return std::make_unique<CellView>(cell); });
//   list.SetData(items);   // whenever the items change; the list keeps a copy
//   list.Dispose();        // when the screen is done with it
//
// Every refresh binds every visible view again, so OnBind must be cheap and set every widget it uses: a reused
// view still shows its previous item until bound. The list never destroys a view object. A row pitch (cell
// height plus vertical spacing) of zero or less has no rows to scroll through: the constructor refuses it.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "engine/core/bind.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace screens {

// The view of one item: an object cloned from the list's template, bound to one item at a time.
template <class TData>
class VirtualGridView : public engine::Live {
 public:
  explicit VirtualGridView(engine::Object& object) : object_(object), rect_(object.Get<engine::RectTransform>()) {}
  ~VirtualGridView() override = default;
  VirtualGridView(const VirtualGridView&) = delete;
  VirtualGridView& operator=(const VirtualGridView&) = delete;

  void Bind(const TData& data, int index) {
    index_ = index;
    if (engine::Object* object = object_.get()) object->SetActive(true);
    OnBind(data, index);
  }
  virtual void Recycle() {
    if (engine::Object* object = object_.get()) object->SetActive(false);
  }

  [[nodiscard]] engine::Object* object() const { return object_.get(); }
  [[nodiscard]] engine::RectTransform* rect() const { return rect_.get(); }
  // The item last bound; a cached view keeps it.
  [[nodiscard]] int index() const { return index_; }

 protected:
  virtual void OnBind(const TData& data, int index) = 0;

 private:
  engine::Handle<engine::Object> object_;
  engine::Handle<engine::RectTransform> rect_;
  int index_ = -1;
};

template <class TView, class TData>
class VirtualGridScrollList : public engine::Live {
 public:
  using CreateView = std::function<std::unique_ptr<TView>(engine::Object&)>;

  VirtualGridScrollList(engine::ScrollRect* scrollRect, engine::RectTransform& viewport, engine::RectTransform& content,
                        engine::Object& itemTemplate, int columnCount, engine::vec2 cellSize, engine::vec2 spacing,
                        std::optional<engine::Padding> padding, CreateView createView, bool useGridLayout = true,
                        int extraRowBuffer = 1)
      : scroll_(scrollRect),
        viewport_(viewport),
        content_(content),
        template_(itemTemplate),
        columnCount_(std::max(1, columnCount)),
        cellSize_(cellSize),
        spacing_(spacing),
        padding_(padding.value_or(engine::Padding{})),
        createView_(std::move(createView)),
        useGridLayout_(useGridLayout),
        extraRowBuffer_(std::max(0, extraRowBuffer)) {
    if (GetBaseRowHeight() <= 0)
      throw std::invalid_argument(
          fmt::format("a virtual list needs a row pitch above zero; cell height {} and vertical spacing {} give {}",
                      cellSize.y, spacing.y, GetBaseRowHeight()));
    FindLayout(content);
    DisableAutoLayout(content);
    SetupTemplate(itemTemplate);
    SetupContent(content);
    RegisterEvents();
  }
  ~VirtualGridScrollList() override { Unsubscribe(); }
  VirtualGridScrollList(const VirtualGridScrollList&) = delete;
  VirtualGridScrollList& operator=(const VirtualGridScrollList&) = delete;

  void SetData(std::span<const TData> items, bool resetToTop = true) {
    datas_.assign(items.begin(), items.end());
    UpdateContentHeight();
    if (resetToTop) SetContentY(0);
    RefreshVisible();
  }

  void RefreshVisible() {
    if (datas_.empty()) {
      RecycleAllActiveViews();
      return;
    }
    const auto [start, end] = GetVisibleIndexRange();
    visibleIndexes_.clear();
    for (int index = start; index <= end; ++index) visibleIndexes_.push_back(index);
    RecycleInvisibleViews(start, end);
    for (int index : visibleIndexes_) EnsureView(index);
  }

  void RefreshItem(int index) {
    if (index < 0 || index >= Count()) return;
    if (auto found = activeViews_.find(index); found != activeViews_.end()) BindView(*found->second, index);
  }

  // The active view of an index; cached views are never returned.
  bool TryGetView(int index, TView*& view) const {
    auto found = activeViews_.find(index);
    view = found == activeViews_.end() ? nullptr : found->second;
    return view != nullptr;
  }

  // Scrolls the item into view and returns its view; null when the list is empty.
  TView* GetOrScrollToView(int index) {
    if (datas_.empty()) return nullptr;
    index = ClampIndex(index);
    ScrollTo(index);
    RefreshVisible();
    TView* view = nullptr;
    TryGetView(index, view);
    return view;
  }

  // Moves the content so the item's row is at the top, as far as the content allows. The views follow at the
  // next refresh (the scroll view's change event, or RefreshVisible).
  void ScrollTo(int index) {
    if (datas_.empty()) return;
    const float target = GetRowTop(GetRowByIndex(ClampIndex(index)));
    SetContentY(std::clamp(target, 0.0f, ScrollLimit()));
  }

  // Empties the list; its views go to the stack.
  void Clear() {
    datas_.clear();
    UpdateContentHeight();
    RecycleAllActiveViews();
  }

  void Dispose() {
    Unsubscribe();
    Clear();
  }

  [[nodiscard]] int Count() const { return static_cast<int>(datas_.size()); }
  [[nodiscard]] int ActiveViewCount() const { return static_cast<int>(activeViews_.size()); }
  [[nodiscard]] int CreatedViewCount() const { return static_cast<int>(views_.size()); }
  [[nodiscard]] int CachedViewCount() const { return static_cast<int>(cachedViews_.size()); }

  // --- row arithmetic, in grid mode or in list mode
  [[nodiscard]] int GetRowByIndex(int index) const { return useGridLayout_ ? index / columnCount_ : index; }
  [[nodiscard]] int GetColumnByIndex(int index) const { return useGridLayout_ ? index % columnCount_ : 0; }
  [[nodiscard]] int GetIndexByRow(int row) const { return useGridLayout_ ? row * columnCount_ : row; }
  [[nodiscard]] int GetRowCount() const {
    if (datas_.empty()) return 0;
    return useGridLayout_ ? (Count() + columnCount_ - 1) / columnCount_ : Count();
  }
  [[nodiscard]] int GetRowItemCount(int row) const {
    if (!useGridLayout_ || datas_.empty()) return 1;
    const int remaining = Count() - row * columnCount_;
    return remaining < 0 ? 0 : std::min(columnCount_, remaining);
  }

  // The distance from one row's top to the next; above zero.
  [[nodiscard]] float GetBaseRowHeight() const { return cellSize_.y + spacing_.y; }
  // Distance from the content's top edge to the row's top edge.
  [[nodiscard]] virtual float GetRowTop(int row) const {
    return padding_.top + static_cast<float>(row) * GetBaseRowHeight();
  }
  [[nodiscard]] virtual float GetContentHeight() const {
    const int rows = GetRowCount();
    const float margins = padding_.top + padding_.bottom;
    if (rows == 0) return margins;
    return margins + cellSize_.y * static_cast<float>(rows) + spacing_.y * static_cast<float>(rows - 1);
  }

  struct Range {
    int start = 0;
    int end = -1;  // inclusive; below start when nothing is in range
  };
  [[nodiscard]] virtual Range GetVisibleIndexRange() const {
    const int rows = GetRowCount();
    if (rows == 0) return {};
    const float y = std::max(0.0f, ContentY());
    const float height = ViewportHeight();
    const int firstRow = std::max(0, RowAt(y) - extraRowBuffer_);
    const int lastRow = std::min(rows - 1, RowAt(y + height) + extraRowBuffer_);
    return {GetIndexByRow(firstRow), std::min(Count() - 1, GetIndexByRow(lastRow + 1) - 1)};
  }

 protected:
  void UpdateContentHeight() {
    engine::RectTransform* content = content_.get();
    if (!content) return;
    // The content is anchored at the top; its height is its size delta plus whatever its anchors stretch.
    const float stretched = (content->anchorMax.y - content->anchorMin.y) * ParentSize(*content).y;
    content->sizeDelta.y = GetContentHeight() - stretched;
  }

  [[nodiscard]] float ContentY() const { return content_ ? content_->anchoredPosition.y : 0; }
  void SetContentY(float y) {
    if (content_) content_->anchoredPosition.y = y;
  }
  [[nodiscard]] float ScrollLimit() const { return std::max(0.0f, GetContentHeight() - ViewportHeight()); }
  [[nodiscard]] float ViewportHeight() const { return viewport_ ? SizeOf(*viewport_).y : 0; }
  [[nodiscard]] int Rows() const { return GetRowCount(); }
  [[nodiscard]] int Buffer() const { return extraRowBuffer_; }
  [[nodiscard]] float CellHeight() const { return cellSize_.y; }

 private:
  [[nodiscard]] int RowAt(float y) const {
    return static_cast<int>(std::floor((y - padding_.top) / GetBaseRowHeight()));
  }
  [[nodiscard]] int ClampIndex(int index) const { return std::clamp(index, 0, Count() - 1); }

  void FindLayout(engine::RectTransform& content) {
    if (auto* group = content.object().Get<engine::LayoutGroup>()) childAlignment_ = group->childAlignment;
  }
  static void DisableAutoLayout(engine::RectTransform& content) {
    if (auto* group = content.object().Get<engine::LayoutGroup>()) group->SetEnabled(false);
    if (auto* fitter = content.object().Get<engine::ContentSizeFitter>()) fitter->SetEnabled(false);
  }
  static void SetupTemplate(engine::Object& itemTemplate) { itemTemplate.SetActive(false); }
  static void SetupContent(engine::RectTransform& content) {
    content.anchorMin.y = 1;
    content.anchorMax.y = 1;
    content.pivot.y = 1;
    content.anchoredPosition.y = 0;
  }
  void RegisterEvents() {
    if (engine::ScrollRect* scroll = scroll_.get())
      listenerId_ = scroll->onValueChanged.Add(engine::Bind(*this, &VirtualGridScrollList::OnScrollValueChanged));
  }
  void OnScrollValueChanged(engine::vec2 /*position*/) { RefreshVisible(); }
  void Unsubscribe() {
    if (engine::ScrollRect* scroll = scroll_.get(); scroll && listenerId_) scroll->onValueChanged.Remove(*listenerId_);
    listenerId_.reset();
  }

  void RecycleInvisibleViews(int start, int end) {
    // Collected first: recycling while walking the map would invalidate the walk.
    leaving_.clear();
    for (const auto& [index, view] : activeViews_)
      if (index < start || index > end) leaving_.push_back(index);
    // The map's order is arbitrary; recycling in index order keeps the stack, and so the reuse, predictable.
    std::sort(leaving_.begin(), leaving_.end());
    for (int index : leaving_) {
      RecycleView(*activeViews_[index]);
      activeViews_.erase(index);
    }
  }

  void EnsureView(int index) {
    TView*& slot = activeViews_[index];
    if (!slot) slot = GetViewFromPool();
    if (!slot) {
      activeViews_.erase(index);
      return;
    }
    BindView(*slot, index);
    SetViewPosition(*slot, index);
  }

  void BindView(TView& view, int index) { view.Bind(datas_[static_cast<size_t>(index)], index); }

  TView* GetViewFromPool() {
    if (!cachedViews_.empty()) {
      TView* view = cachedViews_.back();
      cachedViews_.pop_back();
      return view;
    }
    engine::Object* itemTemplate = template_.get();
    engine::RectTransform* content = content_.get();
    if (!itemTemplate || !content) return nullptr;
    engine::Object& clone = content->object().scene().Instantiate(*itemTemplate, &content->object());
    clone.SetActive(true);
    views_.push_back(createView_(clone));
    return views_.back().get();
  }

  void RecycleView(TView& view) {
    view.Recycle();
    cachedViews_.push_back(&view);
  }

  void RecycleAllActiveViews() {
    // In index order, for the same reason as above.
    leaving_.clear();
    for (const auto& [index, view] : activeViews_) leaving_.push_back(index);
    std::sort(leaving_.begin(), leaving_.end());
    for (int index : leaving_) RecycleView(*activeViews_[index]);
    activeViews_.clear();
  }

  void SetViewPosition(TView& view, int index) {
    engine::RectTransform* rect = view.rect();
    engine::RectTransform* content = content_.get();
    if (!rect || !content) return;
    if (rect->object().parent() != &content->object()) rect->object().SetParent(&content->object(), false);
    rect->anchorMin = rect->anchorMax = rect->pivot = engine::vec2(0, 1);
    float x = 0;
    int row = index;
    if (useGridLayout_) {
      rect->sizeDelta = cellSize_;
      row = GetRowByIndex(index);
      x = GetGridStartX(row) + (cellSize_.x + spacing_.x) * static_cast<float>(GetColumnByIndex(index));
    } else {
      const float width = InnerWidth();
      rect->sizeDelta = {width, cellSize_.y};
      x = GetListStartX(width);
    }
    rect->anchoredPosition = {x, -GetRowTop(row)};
    rect->object().SetSiblingIndex(index);
  }

  [[nodiscard]] float GetGridRowWidth(int items) const {
    if (items <= 0) return 0;
    return cellSize_.x * static_cast<float>(items) + spacing_.x * static_cast<float>(items - 1);
  }
  [[nodiscard]] float GetGridStartX(int row) const {
    return padding_.left + GetHorizontalAlignmentOffset(GetGridRowWidth(GetRowItemCount(row)));
  }
  // List rows fill the inner width, so they start at the left margin.
  [[nodiscard]] float GetListStartX(float width) const { return padding_.left + GetHorizontalAlignmentOffset(width); }
  [[nodiscard]] float InnerWidth() const {
    const float width = content_ ? SizeOf(*content_).x : 0;
    return std::max(0.0f, width - padding_.left - padding_.right);
  }
  [[nodiscard]] float GetHorizontalAlignmentOffset(float width) const {
    const float free = std::max(0.0f, InnerWidth() - width);
    return free * AlignmentFractions(childAlignment_).x;
  }

  // The size of a rectangle from its fields and its parents', so the list is right before the first layout.
  static engine::vec2 SizeOf(const engine::RectTransform& rect) { return rect.SizeIn(ParentSize(rect)); }
  static engine::vec2 ParentSize(const engine::RectTransform& rect) {
    if (rect.object().Get<engine::Canvas>()) return rect.parentSize();
    engine::Object* parent = rect.object().parent();
    if (!parent) return rect.parentSize();
    if (auto* canvas = parent->Get<engine::Canvas>(); canvas && !parent->parent()) return canvas->size();
    if (auto* parentRect = parent->Get<engine::RectTransform>()) return SizeOf(*parentRect);
    return rect.parentSize();
  }

  engine::Handle<engine::ScrollRect> scroll_;
  engine::Handle<engine::RectTransform> viewport_;
  engine::Handle<engine::RectTransform> content_;
  engine::Handle<engine::Object> template_;
  int columnCount_;
  engine::vec2 cellSize_;
  engine::vec2 spacing_;
  engine::Padding padding_;
  CreateView createView_;
  bool useGridLayout_;
  int extraRowBuffer_;
  engine::Alignment childAlignment_ = engine::Alignment::UpperLeft;
  std::optional<typename engine::Listeners<engine::vec2>::Id> listenerId_;

  std::vector<TData> datas_;
  std::vector<std::unique_ptr<TView>> views_;  // every view made, owned here
  std::vector<TView*> cachedViews_;            // a stack: the last recycled is reused first
  std::unordered_map<int, TView*> activeViews_;
  std::vector<int> visibleIndexes_;
  std::vector<int> leaving_;
};

// The same list with an extra gap above each row, for headings between groups of rows. Call SetRowExtraOffsets
// after every SetData that may change the number of rows; until then the old gaps apply by row number.
template <class TView, class TData>
class OffsetVirtualGridScrollList : public VirtualGridScrollList<TView, TData> {
  using Base = VirtualGridScrollList<TView, TData>;

 public:
  using Base::Base;
  using typename Base::Range;

  void SetRowExtraOffsets(std::span<const float> extraOffsets, bool keepScrollPosition = true) {
    rowExtraOffsets_.assign(static_cast<size_t>(Base::GetRowCount()), 0.0f);
    for (size_t i = 0; i < std::min(rowExtraOffsets_.size(), extraOffsets.size()); ++i)
      rowExtraOffsets_[i] = std::max(0.0f, extraOffsets[i]);
    const float y0 = Base::ContentY();
    Base::UpdateContentHeight();
    if (keepScrollPosition) Base::SetContentY(std::clamp(y0, 0.0f, Base::ScrollLimit()));
    Base::RefreshVisible();
  }

  // The gap of a row lies above it and pushes it and every later row down.
  [[nodiscard]] float GetRowTop(int row) const override {
    float top = Base::GetRowTop(row);
    if (rowExtraOffsets_.empty()) return top;
    const size_t last = std::min(static_cast<size_t>(std::max(row, 0)), rowExtraOffsets_.size() - 1);
    for (size_t i = 0; i <= last; ++i) top += rowExtraOffsets_[i];
    return top;
  }
  [[nodiscard]] float GetContentHeight() const override {
    float height = Base::GetContentHeight();
    for (float gap : rowExtraOffsets_) height += gap;
    return height;
  }

  [[nodiscard]] Range GetVisibleIndexRange() const override {
    const int rows = Base::Rows();
    if (rows == 0) return {};
    const float y = std::max(0.0f, Base::ContentY());
    const float bottom = y + Base::ViewportHeight();
    // Tops are summed as the scan goes rather than asked for row by row, so the scan stays linear.
    std::optional<int> firstRow;
    int lastRow = 0;
    int lastAbove = 0;  // the last row whose top lies at or above y
    const float pitch = Base::GetRowTop(1) - Base::GetRowTop(0);
    float top = Base::GetRowTop(0);
    for (int row = 0; row < rows; ++row) {
      if (row > 0) top += pitch;
      top += Gap(row);
      if (top <= y) lastAbove = row;
      if (top + Base::CellHeight() < y) continue;
      if (top > bottom) break;
      if (!firstRow) firstRow = row;
      lastRow = row;
    }
    // A position inside a gap shows no row: keep the last row above it.
    if (!firstRow) firstRow = lastRow = std::min(rows - 1, lastAbove);
    const int buffer = Base::Buffer();
    return {Base::GetIndexByRow(std::max(0, *firstRow - buffer)),
            std::min(Base::Count() - 1, Base::GetIndexByRow(std::min(rows - 1, lastRow + buffer) + 1) - 1)};
  }

 private:
  [[nodiscard]] float Gap(int row) const {
    return row < static_cast<int>(rowExtraOffsets_.size()) ? rowExtraOffsets_[static_cast<size_t>(row)] : 0;
  }

  std::vector<float> rowExtraOffsets_;
};

}  // namespace screens
