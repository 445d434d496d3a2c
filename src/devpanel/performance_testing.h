// The developer panel for judging rendering cost while the game runs: a readout of the quality settings, the
// shaders of the scene's renderers, and switches that take every renderer of a shader out of the picture and
// then bring them back by material or by object name. It also carries the cheat buttons. It runs only where a
// scene object carries PerformanceTestingWindow, with the controls under the paths the panel's builder makes.
//
// Switching off means disabling the renderer component, never its object. Renderers stay off until a button
// switches them on again; refreshing the shader list brings nothing back.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class Button;
class Camera;
class Engine;
class Image;
class MeshRenderer;
class Object;
class Text;
struct QualitySettings;
}  // namespace engine

namespace devpanel {

using Renderers = std::vector<engine::Handle<engine::MeshRenderer>>;

// One pooled button of an inspector list: a copy of the list's hidden "Instance", its image coloured by state.
struct ListButton {
  engine::Handle<engine::Object> object;
  engine::Handle<engine::Button> button;
  engine::Handle<engine::Image> image;
  engine::Handle<engine::Text> text;

  void Show(std::string_view caption) const;
  void Hide() const;
  void Colour(bool green) const;
};

// Buttons under a content object, made from its "Instance" template as needed and never destroyed.
template <class Item>
class ButtonPool {
 public:
  ButtonPool() = default;
  ButtonPool(engine::Object* content, std::function<std::unique_ptr<Item>(ListButton)> make);

  // Hides every button in use, then keeps exactly `count` in use (shown again only by their SetData).
  void Resize(size_t count);
  [[nodiscard]] const std::vector<Item*>& inUse() const { return inUse_; }

 private:
  engine::Handle<engine::Object> content_;
  engine::Handle<engine::Object> template_;
  std::function<std::unique_ptr<Item>(ListButton)> make_;
  std::vector<std::unique_ptr<Item>> made_;
  std::vector<Item*> inUse_;
  std::vector<Item*> cache_;  // a stack
};

class PerformanceTestingWindow;

// The quality readout: five labels from the engine's settings, behind a button that is red when any costly
// setting is on.
class PerformanceTesting_Quility {
 public:
  explicit PerformanceTesting_Quility(engine::Object& root);
  // Fills the labels; true when any of the first four settings is non-zero.
  bool Quility();

  // The label texts of a set of settings, and which of the first four count as on.
  struct Line {
    std::string text;
    bool on;
  };
  static std::vector<Line> Lines(const engine::QualitySettings& settings);

 private:
  engine::Handle<engine::Object> root_;
  engine::Handle<engine::Object> layerRoot_;
  engine::Handle<engine::Image> showBtnImg_;
};

class PerformanceTesting_Shader : public engine::Live {
 public:
  static constexpr std::string_view RenderNoMat = "None ShareMaterial In render";

  struct ShaderButtonCTR : engine::Live {
    ListButton ui;
    std::string ShaderName;
    Renderers renderers;  // those this button switched off
    PerformanceTesting_Shader* owner = nullptr;

    void SetData(std::string name);
    void AllSwitch();
    void Colour() const { ui.Colour(renderers.empty()); }
  };

  PerformanceTesting_Shader(engine::Object& panel, PerformanceTestingWindow& window);

  void InitShaderTest();
  void RefreshAllBtn();
  void ControlAll();
  [[nodiscard]] Renderers GetRenderersByShaderName(std::string_view name) const;
  static Renderers SelectRenderByShaderName(std::string_view name, bool includeInactive);

  [[nodiscard]] const std::vector<std::string>& shaderNames() const { return ShaderNameList; }
  [[nodiscard]] const std::vector<ShaderButtonCTR*>& buttons() const { return pool_.inUse(); }
  [[nodiscard]] bool justEffetCanSeeRender() const { return justEffetCanSeeRender_; }

 private:
  PerformanceTestingWindow* window_;
  ButtonPool<ShaderButtonCTR> pool_;
  std::vector<std::string> ShaderNameList;
  bool justEffetCanSeeRender_ = true;
  bool isOpenAll_ = true;
  engine::Handle<engine::Object> allHiddenOrAllOpen_;
  engine::Handle<engine::Text> allHiddenOrAllOpenText_;
  engine::Handle<engine::Image> toggerImage_;
};

// Material or object-name buttons: each switches a group of the clicked shader's renderers on or off.
class GroupList {
 public:
  struct Item : engine::Live {
    ListButton ui;
    std::string name;
    Renderers renderers;
    bool open = false;
    bool byMaterial = false;

    void SetData(Renderers group, std::string groupName);
    void Switch(bool on);
    void Click() { Switch(!open); }
  };

  GroupList(engine::Object& panel, std::string_view viewport, bool byMaterial);
  void Hidden();
  void CheckNeedOpen(const PerformanceTesting_Shader& shaders, std::string_view shaderName);
  void ControlAll(bool open);
  [[nodiscard]] const std::vector<Item*>& items() const { return pool_.inUse(); }

 private:
  engine::Handle<engine::Object> viewport_;
  ButtonPool<Item> pool_;
  bool byMaterial_;
};

// The object-name group of a renderer: its object's name without parenthesised parts and spaces.
std::string clipName(std::string_view name);
// Whether the renderer's world bounds meet the camera's view.
bool IsVisibleFrom(const engine::Camera& camera, const engine::MeshRenderer& renderer);

class PlusButton;

class PerformanceTestingWindow : public engine::Component {
 public:
  PerformanceTestingWindow();
  PerformanceTestingWindow(const PerformanceTestingWindow& other);
  ~PerformanceTestingWindow() override;

  void Start() override;

  void Switch();
  void OnShaderBtnClick(std::string_view shaderName);
  void OnFreshShader();
  void controlAll(bool open);

  [[nodiscard]] bool isClose() const { return isClose_; }
  [[nodiscard]] PerformanceTesting_Shader* shaders() const { return shader_.get(); }
  [[nodiscard]] GroupList* materials() const { return material_.get(); }
  [[nodiscard]] GroupList* objectNames() const { return objName_.get(); }
  [[nodiscard]] PerformanceTesting_Quility* quality() const { return quality_.get(); }
  [[nodiscard]] PlusButton* cheats() const { return plus_.get(); }

 private:
  bool isClose_ = true;
  engine::Handle<engine::Object> root_;
  std::unique_ptr<PerformanceTesting_Quility> quality_;
  std::unique_ptr<PerformanceTesting_Shader> shader_;
  std::unique_ptr<GroupList> material_;
  std::unique_ptr<GroupList> objName_;
  std::unique_ptr<PlusButton> plus_;
};

// Builds the panel's widgets under a top object named "PerformanceTesting" and puts the panel on it.
engine::Object& BuildPerformanceTesting();

}  // namespace devpanel
