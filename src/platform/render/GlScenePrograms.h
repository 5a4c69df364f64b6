#pragma once
// Shaders of the GL back end's 3D passes (lit meshes, lines, billboards) and the
// per-frame values they share. Include only from the render module's .cpp files.

#include "platform/render/Camera.h"
#include "platform/render/GlShader.h"
#include "platform/render/Renderer.h"

namespace wm::gl {

// Lit meshes, drawn instanced: attributes 0-2 are the mesh's vertex, 3-11 the copy's
// MeshInstance.
struct MeshInstance {
    float world[16];
    float normal[9];
    float tint[4];
    float flash;
};
constexpr GLuint kInstanceAttribute = 3;

struct MeshProgram {
    GLuint id = 0;
    GLint viewProj = -1;
    GLint lightDir = -1, lightColor = -1, ambient = -1, eye = -1, fogColor = -1, fog = -1, vignette = -1;
};

// Lines and billboards: unlit, fogged, colour per vertex (billboards: per instance, with
// the camera's right and up to face it).
struct FlatProgram {
    GLuint id = 0;
    GLint viewProj = -1, eye = -1, fogColor = -1, fog = -1, right = -1, up = -1, vignette = -1;
};

// The darkening towards the screen's corners, applied by every scene shader to what it
// draws (one full-screen pass fewer than darkening the finished scene).
struct Vignette {
    float strength = 0;  // 0..1
    float width = 1, height = 1;
};

bool BuildMeshProgram(MeshProgram& out);
bool BuildLineProgram(FlatProgram& out);
bool BuildBillboardProgram(FlatProgram& out);

// Sets the uniforms that stay the same for the whole frame.
void SetFrameUniforms(const MeshProgram& p, const Camera& camera, const Lighting& lighting, const Vignette& vignette);
void SetFrameUniforms(const FlatProgram& p, const Camera& camera, const Lighting& lighting, const Vignette& vignette);

void SetVignette(GLint location, const Vignette& vignette);

// The vignette's GLSL: `float VignetteFactor()`, the brightness kept at this fragment.
// Shared with the overlay's background pass so both darken alike.
extern const char* const kVignetteGlsl;

}  // namespace wm::gl
