// The one skeleton of every figure: passengers, the VIP and the staff. Bones are objects below the model named
// as the hand items and animations expect ("Root/Hips/Spine/Chest/R_UpperArm/R_LowerArm/R_Palm").
//
// Where a figure meets furniture: standing, its feet are on its origin; sitting, its seat is on its origin and
// its feet hang in front, about 0.2 below; lying, its back is on its origin with its head toward -z. So a
// chair, stool or WC places a sitter at the top of its seat, a bed at the top of its mattress.
#pragma once

#include <string_view>

#include "engine/core/math.h"

namespace engine {
class Object;
}

namespace content::figures {

// Bone paths below the model.
namespace bone {
inline constexpr std::string_view kRoot = "Root";
inline constexpr std::string_view kHips = "Root/Hips";
inline constexpr std::string_view kSpine = "Root/Hips/Spine";
inline constexpr std::string_view kChest = "Root/Hips/Spine/Chest";
inline constexpr std::string_view kNeck = "Root/Hips/Spine/Chest/Neck";
inline constexpr std::string_view kHead = "Root/Hips/Spine/Chest/Neck/Head";
inline constexpr std::string_view kLUpperArm = "Root/Hips/Spine/Chest/L_UpperArm";
inline constexpr std::string_view kLLowerArm = "Root/Hips/Spine/Chest/L_UpperArm/L_LowerArm";
inline constexpr std::string_view kLPalm = "Root/Hips/Spine/Chest/L_UpperArm/L_LowerArm/L_Palm";
inline constexpr std::string_view kRUpperArm = "Root/Hips/Spine/Chest/R_UpperArm";
inline constexpr std::string_view kRLowerArm = "Root/Hips/Spine/Chest/R_UpperArm/R_LowerArm";
inline constexpr std::string_view kRPalm = "Root/Hips/Spine/Chest/R_UpperArm/R_LowerArm/R_Palm";
inline constexpr std::string_view kLUpperLeg = "Root/Hips/L_UpperLeg";
inline constexpr std::string_view kLLowerLeg = "Root/Hips/L_UpperLeg/L_LowerLeg";
inline constexpr std::string_view kLFoot = "Root/Hips/L_UpperLeg/L_LowerLeg/L_Foot";
inline constexpr std::string_view kRUpperLeg = "Root/Hips/R_UpperLeg";
inline constexpr std::string_view kRLowerLeg = "Root/Hips/R_UpperLeg/R_LowerLeg";
inline constexpr std::string_view kRFoot = "Root/Hips/R_UpperLeg/R_LowerLeg/R_Foot";
}  // namespace bone

// Lengths in the model's units (the passenger view scales models by 2).
inline constexpr float kHipHeight = 0.29f;
inline constexpr float kLegPart = 0.13f;
inline constexpr float kUpperArm = 0.1f;
inline constexpr float kLowerArm = 0.09f;
inline constexpr float kHeadRadius = 0.155f;
inline constexpr float kHeadCentre = 0.15f;  // above the Head bone
// The head and all it wears are drawn larger than the body's proportions ask, so a face reads from the camera.
inline constexpr float kHeadScale = 1.2f;

// Makes the bones below `model`, each at its rest place.
void BuildRig(engine::Object& model);
// Where a bone rests relative to its parent.
[[nodiscard]] engine::vec3 RestPosition(std::string_view path);

}  // namespace content::figures
