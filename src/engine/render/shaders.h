// The renderer's GLSL programs and their uniforms. Lighting is worked out per vertex, so the pixel shaders do no
// more than a plain coloured draw: on a software rasteriser the per-pixel work is what costs.
#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace engine::gl {

// Attribute slots shared by every program. The instanced mesh programs take each copy's placement as attributes
// too: the model matrix in four slots from kModel, the normal matrix in three from kNormalMatrix.
enum Attribute : GLuint { kPosition = 0, kNormal = 1, kUv = 2, kColor = 3, kModel = 4, kNormalMatrix = 8 };

struct Program {
  GLuint id = 0;
  GLint model = -1, viewProj = -1, normalMatrix = -1, color = -1;
  GLint sunDirection = -1, sunColor = -1, sky = -1, ground = -1;
  GLint cameraPosition = -1, fog = -1, fogColor = -1;
  GLint texture = -1, clip = -1, colorGlyphs = -1;
  GLint viewport = -1, width = -1, strength = -1, texel = -1;
};

// Compiles and links; on failure returns a program with id 0 and puts the compiler's words in `error`.
Program Build(const char* vertex, const char* fragment, const std::string& defines, std::string& error);
void Destroy(Program& program);

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kOutlineVertex;
extern const char* const kFlatFragment;
extern const char* const kBlobVertex;
extern const char* const kBlobFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kFullscreenVertex;
extern const char* const kFxaaFragment;
extern const char* const kCopyFragment;

}  // namespace engine::gl
