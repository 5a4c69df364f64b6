#include "platform/render/GlScenePrograms.h"

namespace wm::gl {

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

const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
flat in float vFlash;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float lambert = max(dot(n, -uLightDir), 0.0);
    vec4 base = vColor;
    vec3 lit = base.rgb * (uAmbient + uLightColor * lambert);
    lit = mix(lit, vec3(1.0), vFlash);
    float fog = clamp((distance(vWorld, uEye) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(lit, uFogColor, fog), base.a);
}
)";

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

const char* kLineFragment = R"(#version 330 core
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
    float fog = clamp((distance(vWorld, uEye) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(vColor.rgb, uFogColor, fog), vColor.a);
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
const char* kBillboardFragment = R"(#version 330 core
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
    float d = length(vUv * 2.0 - 1.0);
    float a = vColor.a * (1.0 - smoothstep(0.55, 1.0, d));
    if (a <= 0.002) discard;
    float fog = clamp((distance(vWorld, uEye) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    a *= 1.0 - fog;
    fragColor = vec4(vColor.rgb * a, a);
}
)";

void LookUpFlat(FlatProgram& p) {
    p.viewProj = glGetUniformLocation(p.id, "uViewProj");
    p.eye = glGetUniformLocation(p.id, "uEye");
    p.fogColor = glGetUniformLocation(p.id, "uFogColor");
    p.fog = glGetUniformLocation(p.id, "uFog");
    p.right = glGetUniformLocation(p.id, "uRight");
    p.up = glGetUniformLocation(p.id, "uUp");
}

Vec3 LightDirection(const Lighting& lighting) {
    const Vec3 d = lighting.lightDirection.Normalized();
    return d.SqrLength() > 0 ? d : Vec3{0, -1, 0};
}

}  // namespace

bool BuildMeshProgram(MeshProgram& p) {
    p.id = BuildProgram("mesh", kMeshVertex, kMeshFragment);
    if (!p.id) return false;
    p.viewProj = glGetUniformLocation(p.id, "uViewProj");
    p.lightDir = glGetUniformLocation(p.id, "uLightDir");
    p.lightColor = glGetUniformLocation(p.id, "uLightColor");
    p.ambient = glGetUniformLocation(p.id, "uAmbient");
    p.eye = glGetUniformLocation(p.id, "uEye");
    p.fogColor = glGetUniformLocation(p.id, "uFogColor");
    p.fog = glGetUniformLocation(p.id, "uFog");
    return true;
}

bool BuildLineProgram(FlatProgram& p) {
    p.id = BuildProgram("line", kLineVertex, kLineFragment);
    if (p.id) LookUpFlat(p);
    return p.id != 0;
}

bool BuildBillboardProgram(FlatProgram& p) {
    p.id = BuildProgram("billboard", kBillboardVertex, kBillboardFragment);
    if (p.id) LookUpFlat(p);
    return p.id != 0;
}

void SetFrameUniforms(const MeshProgram& p, const Camera& camera, const Lighting& lighting) {
    glUseProgram(p.id);
    SetMat4(p.viewProj, camera.ViewProjection());
    SetVec3(p.lightDir, LightDirection(lighting));
    glUniform3f(p.lightColor, lighting.lightColor.r, lighting.lightColor.g, lighting.lightColor.b);
    glUniform3f(p.ambient, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
    SetVec3(p.eye, camera.position);
    glUniform3f(p.fogColor, lighting.fogColor.r, lighting.fogColor.g, lighting.fogColor.b);
    glUniform2f(p.fog, lighting.fogStart, lighting.fogEnd);
}

void SetFrameUniforms(const FlatProgram& p, const Camera& camera, const Lighting& lighting) {
    glUseProgram(p.id);
    SetMat4(p.viewProj, camera.ViewProjection());
    SetVec3(p.eye, camera.position);
    glUniform3f(p.fogColor, lighting.fogColor.r, lighting.fogColor.g, lighting.fogColor.b);
    glUniform2f(p.fog, lighting.fogStart, lighting.fogEnd);
}

}  // namespace wm::gl
