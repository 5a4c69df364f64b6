/*
 * Turns the live particles of a ParticleSystem into quads around the widget's centre, reading the
 * system afresh on each draw and keeping nothing between frames. One picture, fetched once per
 * draw, serves the whole set, tinted by the widget's colour times the particle's own. Without a
 * texture each particle becomes a plain circle.
 */
#include "platform/widgets/ParticleImage.h"

#include "platform/engine/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/widgets/SpriteRegistry.h"

namespace wm {

void ParticleImage::Draw(UiDrawContext& context) {
    const ParticleSystem* system = gameObject()->GetComponent<ParticleSystem>();
    if (!system || !system->IsActive() || system->ParticleCount() == 0) return;
    const Color tint = DrawColor(context.alpha);
    if (tint.a <= 0) return;
    Renderer& r = context.renderer;
    const Vec2 centre = m_rect.Center();
    const Vec3 origin = system->Position();
    const Vec2 scale = PixelScale();
    float largest = 0;
    for (const ParticleVisual& v : system->Visuals()) largest = std::max(largest, v.size);
    // Asked for at the largest particle's pixel size, so the shared raster is not chosen for a
    // small particle and then stretched.
    const Sprite& pic = context.sprites.Get(sprite, {largest * scale.x, largest * scale.y});
    const TextureId texture = pic.texture.For(r, pic.pixels);
    for (const ParticleVisual& v : system->Visuals()) {
        const Color c{tint.r * v.color.r, tint.g * v.color.g, tint.b * v.color.b, tint.a * v.color.a};
        if (c.a <= 0) continue;
        const Vec2 at{centre.x + (v.position.x - origin.x) * scale.x, centre.y + (v.position.z - origin.z) * scale.y};
        // Size is the width, and the aspect gives the height: size 20 at scale 1 with aspect 2
        // draws 20 by 10.
        const float w = v.size * scale.x, h = v.size * scale.y / std::max(0.01f, pic.Aspect());
        if (texture != kNoTexture) {
            r.DrawSprite({at.x - w * 0.5f, at.y - h * 0.5f, w, h}, texture, c, {0, 0, 1, 1});
        } else {
            r.DrawCircle(at, w * 0.5f, c);
        }
    }
}

}  // namespace wm
