/*
 * Holds the GLSL for lit meshes, lines and billboards, links each into a program with its uniform
 * locations looked up once, and loads the values that stay fixed for a frame. A Build function has
 * to succeed first, with the GL context current; the matching SetFrameUniforms then binds the
 * program and leaves it bound, so draws can follow. The vignette's function is joined into each
 * fragment shader, so its uniform must be set on each program. Fog depends on the distance from
 * the eye in world space, which is why the vertex shaders pass the world position on.
 */
#include "platform/render/GlScenePrograms.h"

#include <algorithm>
#include <string>

namespace wm::gl {

// Turns the pixel position into -1..1 across the screen and darkens by the distance from the
// centre. At a corner p is (1, 1), d is about 1.31 and smoothstep gives about 0.93, so strength
// 0.5 keeps about 0.53 of the brightness; within d = 0.6 nothing changes. The header's extern
// declaration gives this constant external linkage, so the include must stay.
const char* const kVignetteGlsl = R"(
uniform vec3 uVignette;  // strength, then 2 / the screen's width and height in pixels
float VignetteFactor() {
    vec2 p = gl_FragCoord.xy * uVignette.yz - 1.0;
    float d = length(p * vec2(1.0, 0.85));
    return 1.0 - uVignette.x * smoothstep(0.6, 1.45, d);
}
)";

namespace {

// One draw per mesh kind: each copy's matrices, tint and flash come per instance.
const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in mat4 iWorld;
layout(location = 7) in mat3 iNormal;
layout(location = 10) in vec4 iTint;
layout(location = 11) in float iFlash;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
flat out float vFlash;
void main() {
    vec4 world = iWorld * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = iNormal * aNormal;
    vColor = aColor * iTint;
    vFlash = iFlash;
    gl_Position = uViewProj * world;
}
)";

// Fragment shaders follow the version line and the vignette's function. Colours are
// clamped before the darkening, as the framebuffer would clamp them before a later pass.
const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
flat in float vFlash;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;  // fog = distance * x + y, set once a frame
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float lambert = max(dot(n, -uLightDir), 0.0);
    vec4 base = vColor;
    vec3 lit = base.rgb * (uAmbient + uLightColor * lambert);
    lit = mix(lit, vec3(1.0), vFlash);
    float fog = clamp(distance(vWorld, uEye) * uFog.x + uFog.y, 0.0, 1.0);
    fragColor = vec4(clamp(mix(lit, uFogColor, fog), 0.0, 1.0) * VignetteFactor(), base.a);
}
)";

// Line vertices arrive in world space already, so there is no model matrix and aPos serves the fog
// as it is.
const char* kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec4 vColor;
void main() {
    vWorld = aPos;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Fog changes the colour but not the alpha, so a translucent line keeps its opacity at any
// distance.
const char* kLineFragment = R"(
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;  // fog = distance * x + y, set once a frame
out vec4 fragColor;
void main() {
    float fog = clamp(distance(vWorld, uEye) * uFog.x + uFog.y, 0.0, 1.0);
    fragColor = vec4(clamp(mix(vColor.rgb, uFogColor, fog), 0.0, 1.0) * VignetteFactor(), vColor.a);
}
)";

// One corner of a square per vertex, one particle per instance, turned to face the camera.
const char* kBillboardVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCentre;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec3 p = iCentre.xyz + (uRight * aCorner.x + uUp * aCorner.y) * (iCentre.w * 0.5);
    vWorld = p;
    vUv = aCorner * 0.5 + 0.5;
    vColor = iColor;
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// A soft round particle; output is premultiplied so one shader serves alpha and additive blending.
const char* kBillboardFragment = R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;  // fog = distance * x + y, set once a frame
out vec4 fragColor;
void main() {
    float d = length(vUv * 2.0 - 1.0);
    float a = vColor.a * (1.0 - smoothstep(0.55, 1.0, d));
    if (a <= 0.002) discard;
    float fog = clamp(distance(vWorld, uEye) * uFog.x + uFog.y, 0.0, 1.0);
    a *= 1.0 - fog;
    fragColor = vec4(vColor.rgb * (a * VignetteFactor()), a);
}
)";

// GLSL wants #version ahead of any other code and a function declared before its use, hence the
// order: version, vignette, body. Fragment bodies must therefore not bring a version line, while
// vertex sources carry their own.
GLuint BuildSceneProgram(const char* name, const char* vertexSource, const char* fragmentBody) {
    const std::string fragment = std::string("#version 330 core\n") + kVignetteGlsl + fragmentBody;
    return BuildProgram(name, vertexSource, fragment.c_str());
}

// Serves both flat programs. GL answers -1 for a uniform the program lacks, as with uRight and uUp
// in the line program, and ignores a glUniform call on location -1.
void LookUpFlat(FlatProgram& p) {
    p.viewProj = glGetUniformLocation(p.id, "uViewProj");
    p.eye = glGetUniformLocation(p.id, "uEye");
    p.fogColor = glGetUniformLocation(p.id, "uFogColor");
    p.fog = glGetUniformLocation(p.id, "uFog");
    p.right = glGetUniformLocation(p.id, "uRight");
    p.up = glGetUniformLocation(p.id, "uUp");
    p.vignette = glGetUniformLocation(p.id, "uVignette");
}

// The fog's ramp from its start to its end distance as a scale and an offset, so the
// fragment shaders multiply instead of divide.
void SetFog(GLint location, const Lighting& lighting) {
    // The floor keeps the division finite when start and end meet or are swapped. A ramp from 20
    // to 60 gives scale 0.025 and offset -0.5, so distance 40 yields 0.5; the shaders clamp what
    // falls outside 0..1.
    const float scale = 1.0f / std::max(lighting.fogEnd - lighting.fogStart, 0.001f);
    glUniform2f(location, scale, -lighting.fogStart * scale);
}

// The direction in which the light travels; the mesh shader negates it for the Lambert term. If
// normalizing leaves no usable length, the light shines straight down.
Vec3 LightDirection(const Lighting& lighting) {
    const Vec3 d = lighting.lightDirection.Normalized();
    return d.SqrLength() > 0 ? d : Vec3{0, -1, 0};
}

}  // namespace

// On failure p.id is 0 and the locations are left as they were. On success the caller owns the
// program, and the locations hold until it is linked again or deleted.
bool BuildMeshProgram(MeshProgram& p) {
    p.id = BuildSceneProgram("mesh", kMeshVertex, kMeshFragment);
    if (!p.id) return false;
    p.viewProj = glGetUniformLocation(p.id, "uViewProj");
    p.lightDir = glGetUniformLocation(p.id, "uLightDir");
    p.lightColor = glGetUniformLocation(p.id, "uLightColor");
    p.ambient = glGetUniformLocation(p.id, "uAmbient");
    p.eye = glGetUniformLocation(p.id, "uEye");
    p.fogColor = glGetUniformLocation(p.id, "uFogColor");
    p.fog = glGetUniformLocation(p.id, "uFog");
    p.vignette = glGetUniformLocation(p.id, "uVignette");
    return true;
}

bool BuildLineProgram(FlatProgram& p) {
    p.id = BuildSceneProgram("line", kLineVertex, kLineFragment);
    if (p.id) LookUpFlat(p);
    return p.id != 0;
}

// SetFrameUniforms does not set uRight and uUp, so the billboard pass has to supply them with this
// program bound. Until then they are zero and every corner falls on the particle's centre.
bool BuildBillboardProgram(FlatProgram& p) {
    p.id = BuildSceneProgram("billboard", kBillboardVertex, kBillboardFragment);
    if (p.id) LookUpFlat(p);
    return p.id != 0;
}

// glUniform calls act on the bound program, so glUseProgram has to come first.
void SetFrameUniforms(const MeshProgram& p, const Camera& camera, const Lighting& lighting, const Vignette& vignette) {
    glUseProgram(p.id);
    SetMat4(p.viewProj, camera.ViewProjection());
    SetVec3(p.lightDir, LightDirection(lighting));
    glUniform3f(p.lightColor, lighting.lightColor.r, lighting.lightColor.g, lighting.lightColor.b);
    glUniform3f(p.ambient, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
    SetVec3(p.eye, camera.position);
    glUniform3f(p.fogColor, lighting.fogColor.r, lighting.fogColor.g, lighting.fogColor.b);
    SetFog(p.fog, lighting);
    SetVignette(p.vignette, vignette);
}

// The unlit variant: it sets no light values and leaves the billboard's right and up to the
// caller.
void SetFrameUniforms(const FlatProgram& p, const Camera& camera, const Lighting& lighting, const Vignette& vignette) {
    glUseProgram(p.id);
    SetMat4(p.viewProj, camera.ViewProjection());
    SetVec3(p.eye, camera.position);
    glUniform3f(p.fogColor, lighting.fogColor.r, lighting.fogColor.g, lighting.fogColor.b);
    SetFog(p.fog, lighting);
    SetVignette(p.vignette, vignette);
}

// The program owning this location must be bound. Width and height are those of the target in
// pixels, matching gl_FragCoord; the floor of 1 avoids dividing by zero for an empty window. For
// 1000x500 it sends 0.002 and 0.004.
void SetVignette(GLint location, const Vignette& vignette) {
    glUniform3f(location, vignette.strength, 2.0f / std::max(vignette.width, 1.0f), 2.0f / std::max(vignette.height, 1.0f));
}

}  // namespace wm::gl
