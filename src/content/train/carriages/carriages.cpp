/*
 * Registers the build material and, for each world model, one named template for the train root
 * and one per type in BuiltTypes(), each with a callback that passes its root to the builders in
 * carriage_types.h.
 */
#include "content/train/carriages/carriages.h"

#include <string>

#include "content/train/carriages/carriage_types.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/render/material.h"
#include "framework/core/enum_names.h"

namespace content {
namespace {

// Models count from 1 and BuildCarriage takes 1 to 3, so a higher count needs builders that accept
// the new number.
constexpr int kWorldModels = 3;
// A pale blue ghost of the piece to come.
constexpr engine::Color kBuildColor{0.55f, 0.85f, 1.0f, 0.55f};

std::string Folder(int model) { return "Prefab/Carriage/W" + std::to_string(model) + "/"; }

}  // namespace

void AddCarriages(engine::Engine& engine) {
  auto& resources = engine.resources();
  resources.Add<engine::Material>("Materials/Build", engine::Material::Make("Build", "Unlit/Transparent", kBuildColor));
  for (int model = 1; model <= kWorldModels; ++model) {
    const std::string suffix = "_W" + std::to_string(model);
    // The model is captured by value, so the callback stays valid even if it runs after the loop
    // has ended.
    resources.AddTemplate(Folder(model) + "TrainRoot" + suffix,
                          [model](engine::Object& root) { carriages::BuildTrainRoot(root, model); });
    for (const auto type : carriages::BuiltTypes()) {
      // BuildCarriage's result is dropped: false means a type with no builder, and these types
      // come from BuiltTypes().
      resources.AddTemplate(Folder(model) + std::string(framework::EnumName(type)) + suffix,
                            [model, type](engine::Object& root) { carriages::BuildCarriage(root, type, model); });
    }
  }
}

}  // namespace content
