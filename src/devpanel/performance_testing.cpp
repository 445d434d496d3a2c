/*
 * Disables a shader's renderers on a click and offers smaller groups of them to switch back on. A
 * shader button keeps handles to the renderers it disabled and then calls the window, which has
 * the material and object-name lists rebuild themselves from that set. Refreshing the shader list
 * empties both group lists through the window. The three lists draw their buttons from ButtonPool,
 * where Resize hides them and each item's SetData shows them again, so SetData has to follow every
 * Resize that leaves buttons in use.
 */
#include "devpanel/performance_testing.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <regex>

#include "devpanel/dev_widgets.h"
#include "devpanel/plus_button.h"
#include "engine/core/bind.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"

namespace devpanel {

using engine::Object;
using engine::vec2;

// --- list buttons and their pool

void ListButton::Show(std::string_view caption) const {
  if (Object* shown = object.get()) shown->SetActive(true);
  if (engine::Text* label = text.get()) label->text = caption;
}

void ListButton::Hide() const {
  if (Object* shown = object.get()) shown->SetActive(false);
}

void ListButton::Colour(bool green) const {
  if (engine::Image* mark = image.get()) mark->color = StateColor(green);
}

// The pool's members are defined here and not in the header, so an Item type used only in another
// source file would fail to link. The template object itself stays hidden; only copies of it are
// shown.
template <class Item>
ButtonPool<Item>::ButtonPool(Object* content, std::function<std::unique_ptr<Item>(ListButton)> make)
    : content_(content), template_(content ? content->Find("Instance") : nullptr), make_(std::move(make)) {
  if (Object* hidden = template_.get()) hidden->SetActive(false);
}

template <class Item>
void ButtonPool<Item>::Resize(size_t count) {
  // Kept buttons are hidden too, because their captions belong to the previous list until SetData
  // runs.
  for (Item* item : inUse_) item->ui.Hide();
  if (inUse_.size() > count) {
    // The surplus goes on the stack in list order, so the last of them is the first taken again.
    cache_.insert(cache_.end(), inUse_.begin() + static_cast<std::ptrdiff_t>(count), inUse_.end());
    inUse_.resize(count);
  }
  Object* content = content_.get();
  Object* original = template_.get();
  while (inUse_.size() < count) {
    // Cached items come before new copies. With A, B, C in use, Resize(1) leaves A and stacks B,
    // C; a following Resize(2) takes C, giving A, C.
    if (!cache_.empty()) {
      inUse_.push_back(cache_.back());
      cache_.pop_back();
      continue;
    }
    if (!content || !original) return;
    Object& copy = content->scene().Instantiate(*original, content);
    ListButton ui{&copy, copy.Get<engine::Button>(), copy.Get<engine::Image>(), copy.GetInChildren<engine::Text>(true)};
    // made_ owns the items through unique_ptr, so the raw pointers in inUse_ and cache_ stay valid
    // when made_ grows.
    made_.push_back(make_(ui));
    inUse_.push_back(made_.back().get());
  }
}

// --- quality readout

namespace {

constexpr int kQualityLabels = 5;

std::string_view TextureResolution(float renderScale) {
  if (renderScale >= 1) return "Full";
  if (renderScale >= 0.5f) return "Half";
  if (renderScale >= 0.25f) return "Low";
  return "So Low";
}

}  // namespace

// The order is fixed: entry i fills the label "Lable_" plus i + 1, and Quility relies on there
// being kQualityLabels entries. The resolution line is never on, so it cannot turn the opening
// button red.
std::vector<PerformanceTesting_Quility::Line> PerformanceTesting_Quility::Lines(
    const engine::QualitySettings& settings) {
  // The renderer filters textures plainly (anisotropic filtering is never on) and lights nothing per pixel.
  return {
      {fmt::format("抗锯齿：{}", settings.antiAliasing), settings.antiAliasing != 0},
      {fmt::format("阴影：{}", settings.blobShadows ? "Blob" : "Disable"), settings.blobShadows},
      {"各向异性过滤：Disable", false},
      {fmt::format("像素光数量：{}", engine::kPixelLights), engine::kPixelLights != 0},
      {fmt::format("贴图分辨率：{}", TextureResolution(settings.renderScale)), false},
  };
}

PerformanceTesting_Quility::PerformanceTesting_Quility(Object& root) : root_(&root) {
  Object* layer = root.Find("Quality/Layer");
  layerRoot_ = layer;
  if (layer) layer->SetActive(false);
  if (Object* open = root.Find("Quality/OpenSetting")) {
    showBtnImg_ = open->Get<engine::Image>();
    // The click captures a handle, not this object, and tests it before toggling the layer.
    if (auto* button = open->Get<engine::Button>())
      button->onClick.Add([layer = layerRoot_] {
        if (Object* shown = layer.get()) shown->SetActive(!shown->activeSelf());
      });
  }
  // The settings are read once here. A later call to Quility refreshes the labels, but the opening
  // button's colour is set only in this constructor.
  const bool anyOn = Quility();
  if (engine::Image* image = showBtnImg_.get()) image->color = StateColor(!anyOn);
}

// The result comes from the settings alone, so it is right even when the layer or some labels are
// missing.
bool PerformanceTesting_Quility::Quility() {
  const auto lines = Lines(engine::Engine::Current().quality().settings());
  Object* layer = layerRoot_.get();
  for (int i = 0; i < kQualityLabels && layer; ++i) {
    Object* label = layer->Find(fmt::format("Lable_{}", i + 1));
    if (!label) continue;
    const auto& line = lines[static_cast<size_t>(i)];
    if (auto* text = label->GetInChildren<engine::Text>(true)) text->text = line.text;
    // The last line only reports; the others are red when the setting costs.
    if (auto* image = label->Get<engine::Image>(); image && i < kQualityLabels - 1) image->color = StateColor(!line.on);
  }
  return std::ranges::any_of(lines, &Line::on);
}

// --- shaders

namespace {

const engine::Material* SharedMaterial(const engine::MeshRenderer& renderer) { return renderer.material.get(); }

std::vector<engine::MeshRenderer*> SceneRenderers(bool includeInactive) {
  std::vector<engine::MeshRenderer*> found;
  engine::Engine::Current().scene().FindAll(found, includeInactive);
  return found;
}

void SetEnabled(const Renderers& renderers, bool enabled) {
  for (const auto& renderer : renderers)
    if (renderer) renderer->SetEnabled(enabled);
}

}  // namespace

void PerformanceTesting_Shader::ShaderButtonCTR::SetData(std::string name) {
  ShaderName = std::move(name);
  ui.Show(ShaderName);
  Colour();
}

// A non-empty `renderers` means this button has switched something off. The next click enables
// exactly those and forgets them, so a renderer that was already disabled beforehand is left
// alone: of three with one already off, two go off and two come back.
void PerformanceTesting_Shader::ShaderButtonCTR::AllSwitch() {
  if (!renderers.empty()) {
    SetEnabled(renderers, true);
    renderers.clear();
  } else {
    renderers = SelectRenderByShaderName(ShaderName, owner->justEffetCanSeeRender_);
    SetEnabled(renderers, false);
    owner->RefreshAllBtn();
  }
  Colour();
  // This must come after `renderers` is updated, since the group lists read it back through
  // GetRenderersByShaderName. An empty set makes them hide, a filled one makes them rebuild.
  owner->window_->OnShaderBtnClick(ShaderName);
}

PerformanceTesting_Shader::PerformanceTesting_Shader(Object& panel, PerformanceTestingWindow& window)
    : window_(&window), pool_(panel.Find("Root/Shader/Viewport/Content"), [this](const ListButton& ui) {
        auto item = std::make_unique<ShaderButtonCTR>();
        item->ui = ui;
        item->owner = this;
        if (auto* button = ui.button.get()) {
          // Cleared first, so that a click runs AllSwitch and nothing the button held before.
          button->onClick.Clear();
          button->onClick.Add(engine::Bind(*item, &ShaderButtonCTR::AllSwitch));
        }
        return item;
      }) {
  // Returns the object even if it has no button, and null if the path is missing, so callers can
  // still look for its image or text.
  auto wire = [&](std::string_view path, const auto& action) -> Object* {
    Object* object = panel.Find(path);
    if (auto* button = object ? object->Get<engine::Button>() : nullptr) button->onClick.Add(action);
    return object;
  };
  wire("Root/Shader/RefreshShader", engine::Bind(*this, &PerformanceTesting_Shader::InitShaderTest));
  Object* togger = wire("Root/Shader/Togger", engine::Bind(*this, [](PerformanceTesting_Shader& shader) {
                          // The flag is passed on as includeInactive: while true, searches also
                          // take in inactive objects. Flipping it changes nothing on show; it
                          // counts from the next refresh or switching-off click.
                          shader.justEffetCanSeeRender_ = !shader.justEffetCanSeeRender_;
                          if (engine::Image* image = shader.toggerImage_.get())
                            image->color = StateColor(shader.justEffetCanSeeRender_);
                        }));
  if (togger) toggerImage_ = togger->Get<engine::Image>();
  if (engine::Image* image = toggerImage_.get()) image->color = StateColor(true);
  allHiddenOrAllOpen_ =
      wire("Root/Shader/AllHiddenOrAllOpen", engine::Bind(*this, &PerformanceTesting_Shader::ControlAll));
  if (Object* all = allHiddenOrAllOpen_.get()) allHiddenOrAllOpenText_ = all->GetInChildren<engine::Text>(true);
  RefreshAllBtn();
}

// Lists shader names without duplicates, in the order met. Disabled renderers with a material are
// passed over, so a shader whose renderers are all off gets no entry. Renderers without a material
// share the single RenderNoMat entry, enabled or not.
void PerformanceTesting_Shader::InitShaderTest() {
  ShaderNameList.clear();
  auto add = [&](std::string_view name) {
    if (std::ranges::find(ShaderNameList, name) == ShaderNameList.end()) ShaderNameList.emplace_back(name);
  };
  for (const engine::MeshRenderer* renderer : SceneRenderers(justEffetCanSeeRender_)) {
    if (const engine::Material* material = SharedMaterial(*renderer)) {
      if (renderer->enabled()) add(material->shader);
    } else {
      add(RenderNoMat);
    }
  }
  pool_.Resize(ShaderNameList.size());
  for (size_t i = 0; i < ShaderNameList.size(); ++i) pool_.inUse()[i]->SetData(ShaderNameList[i]);
  // The group lists belong to the last shader clicked, so they are emptied when the shader list is
  // replaced.
  window_->OnFreshShader();
  RefreshAllBtn();
}

// Has to run after the pool is resized, because the button shows only while there are shader
// buttons. It also resets the button so that its next press opens everything.
void PerformanceTesting_Shader::RefreshAllBtn() {
  if (Object* all = allHiddenOrAllOpen_.get()) all->SetActive(!pool_.inUse().empty());
  isOpenAll_ = true;
  if (engine::Text* label = allHiddenOrAllOpenText_.get()) label->text = "OpenAll";
}

// The label names what the next press will do. From "OpenAll", a press switches every group item
// on and changes the label to "HiddenAll". Only the material and object-name items are switched;
// the shader buttons keep their sets and colours.
void PerformanceTesting_Shader::ControlAll() {
  window_->controlAll(isOpenAll_);
  isOpenAll_ = !isOpenAll_;
  if (engine::Text* label = allHiddenOrAllOpenText_.get()) label->text = isOpenAll_ ? "OpenAll" : "HiddenAll";
}

// Returns a copy of the renderers that button has switched off, not all those using the shader. It
// is empty when the name is unknown or the button has nothing off.
Renderers PerformanceTesting_Shader::GetRenderersByShaderName(std::string_view name) const {
  for (const ShaderButtonCTR* button : pool_.inUse())
    if (button->ShaderName == name) return button->renderers;
  return {};
}

// Takes only enabled renderers, which is what lets a shader button later restore just its own. The
// shader name must match exactly, and a renderer without a material is never selected.
Renderers PerformanceTesting_Shader::SelectRenderByShaderName(std::string_view name, bool includeInactive) {
  Renderers selected;
  for (engine::MeshRenderer* renderer : SceneRenderers(includeInactive)) {
    const engine::Material* material = SharedMaterial(*renderer);
    if (renderer->enabled() && material && material->shader == name) selected.emplace_back(renderer);
  }
  return selected;
}

// --- materials and object names

std::string clipName(std::string_view name) {
  // Makes numbered copies share a group: "Tree (1)" and "Tree (2)" both become "Tree". A match
  // ends at the first closing bracket, so nested brackets leave a remainder: "A(b(c))" becomes
  // "A)". An unclosed bracket stays, and "(1)" gives an empty name.
  static const std::regex kParenthesised(R"(\([^)]*\))");
  std::string clipped = std::regex_replace(std::string(name), kParenthesised, "");
  std::erase(clipped, ' ');
  return clipped;
}

bool IsVisibleFrom(const engine::Camera& camera, const engine::MeshRenderer& renderer) {
  return camera.IsVisible(renderer.worldBounds());
}

void GroupList::Item::SetData(Renderers group, std::string groupName) {
  renderers = std::move(group);
  name = std::move(groupName);
  ui.Show(name);
  // A group starts as off because it is filled from renderers that a shader button has just
  // disabled.
  open = false;
  ui.Colour(open);
}

// `open` records this item's last command, not the renderers' real state: an item in the other
// list can switch the same renderers without changing the colour here.
void GroupList::Item::Switch(bool on) {
  open = on;
  for (const auto& renderer : renderers) {
    if (!renderer) continue;
    // A material button holds the whole shader's renderers and switches only those of its material.
    if (byMaterial && (!renderer->material || renderer->material->name != name)) continue;
    renderer->SetEnabled(on);
  }
  ui.Colour(open);
}

GroupList::GroupList(Object& panel, std::string_view viewport, bool byMaterial)
    : viewport_(panel.Find(viewport)),
      pool_(panel.Find(std::string(viewport) + "/Viewport/Content"),
            [byMaterial](const ListButton& ui) {
              auto item = std::make_unique<Item>();
              item->ui = ui;
              item->byMaterial = byMaterial;
              if (auto* button = ui.button.get()) {
                if (byMaterial) button->onClick.Clear();
                button->onClick.Add(engine::Bind(*item, &Item::Click));
              }
              return item;
            }),
      byMaterial_(byMaterial) {
  Hidden();
}

// Only the buttons go away; the renderers they held keep their present state.
void GroupList::Hidden() {
  pool_.Resize(0);
  if (Object* view = viewport_.get()) view->SetActive(false);
}

void GroupList::CheckNeedOpen(const PerformanceTesting_Shader& shaders, std::string_view shaderName) {
  const Renderers renderers = shaders.GetRenderersByShaderName(shaderName);
  if (renderers.empty()) {
    Hidden();
    return;
  }
  if (Object* view = viewport_.get()) view->SetActive(true);
  std::vector<std::pair<std::string, Renderers>> groups;
  // The returned reference lasts only until the next new group, since `groups` may then
  // reallocate, so each caller uses it at once. The linear search keeps groups in the order met.
  auto groupOf = [&](const std::string& name) -> Renderers& {
    auto found = std::ranges::find(groups, name, &std::pair<std::string, Renderers>::first);
    if (found != groups.end()) return found->second;
    return groups.emplace_back(name, Renderers{}).second;
  };
  if (byMaterial_) {
    // The first pass only creates one group per material name. The second gives each of them the
    // full set, which Item::Switch narrows by name at click time, so materials of the same name
    // switch together.
    for (const auto& renderer : renderers)
      if (renderer && renderer->material) groupOf(renderer->material->name);
    for (auto& [name, group] : groups) group = renderers;
  } else {
    // Visibility is judged from the world bounds, so renderers that were just disabled still
    // count. Without a main camera no group is made and the list is shown empty.
    const engine::Camera* camera = engine::Camera::Main(engine::Engine::Current().scene());
    for (const auto& renderer : renderers)
      if (renderer && renderer->object().activeSelf() && camera && IsVisibleFrom(*camera, *renderer))
        groupOf(clipName(renderer->object().name())).emplace_back(renderer);
    // By the first letter in upper case, ties in the order met; an empty name has no letter and sorts first.
    auto firstLetter = [](const auto& group) {
      return group.first.empty() ? 0 : std::toupper(static_cast<unsigned char>(group.first.front()));
    };
    // Only the first letter counts: "tree", "Box", "Tower" become "Box", "tree", "Tower".
    std::ranges::stable_sort(groups, {}, firstLetter);
  }
  pool_.Resize(groups.size());
  for (size_t i = 0; i < groups.size(); ++i) pool_.inUse()[i]->SetData(groups[i].second, groups[i].first);
}

void GroupList::ControlAll(bool open) {
  for (Item* item : pool_.inUse()) item->Switch(open);
}

// --- the panel

PerformanceTestingWindow::PerformanceTestingWindow() = default;
// A copy builds its own inspectors when it starts.
PerformanceTestingWindow::PerformanceTestingWindow(const PerformanceTestingWindow& other)
    : engine::Component(other), isClose_(other.isClose_) {}
// Defaulted here because the header only declares PlusButton, and unique_ptr needs the complete
// type to delete it.
PerformanceTestingWindow::~PerformanceTestingWindow() = default;

void PerformanceTestingWindow::Start() {
  root_ = object().Find("Root");
  if (Object* close = object().Find("Close"))
    if (auto* button = close->Get<engine::Button>())
      button->onClick.Add(engine::Bind(*this, &PerformanceTestingWindow::Switch));
  Object* root = root_.get();
  // Without "Root" no inspector is built and their getters return null.
  if (!root) return;
  quality_ = std::make_unique<PerformanceTesting_Quility>(*root);
  // Built before the two group lists, whose CheckNeedOpen calls are given *shader_; the window's
  // callbacks test the lists for null, not the shader inspector. The paths below start with
  // "Root/", so these three take the panel object, not the root.
  shader_ = std::make_unique<PerformanceTesting_Shader>(object(), *this);
  material_ = std::make_unique<GroupList>(object(), "Root/Mat", true);
  objName_ = std::make_unique<GroupList>(object(), "Root/SeeGameobject", false);
  plus_ = std::make_unique<PlusButton>(*root);
}

// Despite its name, isClose_ is true when Root is shown. It starts true, so the first click sets
// it to false and hides Root.
void PerformanceTestingWindow::Switch() {
  isClose_ = !isClose_;
  if (Object* root = root_.get()) root->SetActive(isClose_);
}

void PerformanceTestingWindow::OnShaderBtnClick(std::string_view shaderName) {
  if (objName_) objName_->CheckNeedOpen(*shader_, shaderName);
  if (material_) material_->CheckNeedOpen(*shader_, shaderName);
}

void PerformanceTestingWindow::OnFreshShader() {
  if (material_) material_->Hidden();
  if (objName_) objName_->Hidden();
}

void PerformanceTestingWindow::controlAll(bool open) {
  if (material_) material_->ControlAll(open);
  if (objName_) objName_->ControlAll(open);
}

}  // namespace devpanel
