/*
 * Builds the arrow object and draws it. Build puts two components on one object: ArrowMark paints
 * the pointer, and Arrow carries the callback that hands it back to its owner. The direction is
 * read from the object's local rotation, so whoever places the arrow turns it and the drawing
 * follows.
 */
#include "ui/overlay/Arrow.h"

#include <array>

#include "core/SceneData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/render/Renderer.h"
#include "platform/widgets/SpriteRegistry.h"

namespace wm {

void Arrow::Init(ArrowCallBack removeCall_) { removeCall = std::move(removeCall_); }

// Hides and pools nothing itself; the callback given to Init does that. Before Init the call does
// nothing.
void Arrow::RemoveArrow() {
    if (!removeCall) return;
    removeCall(this);
    Log::Info("Remove");
}

GameObject* Arrow::Build() {
    const SceneData& data = SceneData::Get("HUD");
    const float size = data.Float("ObjectInfoPanel", "arrowSize", 44);
    GameObject* obj = GameObject::Create("Arrow", nullptr, false);
    ArrowMark* mark = obj->AddComponent<ArrowMark>();
    mark->size = {size, size};
    mark->color = data.ColorValue("ObjectInfoPanel", "arrowColor", Color(1.0f, 0.25f, 0.15f, 0.95f));
    obj->AddComponent<Arrow>();
    return obj;
}

void Arrow::RegisterTemplate() {
    if (!Templates::Exists(kTemplatePath)) Templates::Register(kTemplatePath, &Arrow::Build, false);
}

Vec2 ArrowMark::TipDirection() const {
    // The y is negated because screen y runs down. A z rotation of -90 degrees turns (0, 1, 0)
    // into (1, 0, 0), so the tip points right. If up is turned straight along z no direction is
    // left, and the tip falls back to screen up.
    const Vec3 up = transform().LocalRotation() * Vec3(0, 1, 0);
    const Vec2 dir{up.x, -up.y};
    const float len = dir.Length();
    return len > 0 ? dir / len : Vec2{0, -1};
}

void ArrowMark::Draw(UiDrawContext& context) {
    const Rect& r = ScreenRect();
    const Vec2 centre = r.Center();
    const float half = 0.5f * std::min(r.width, r.height);
    const Vec2 tip = TipDirection();
    const Vec2 side{-tip.y, tip.x};
    const Color tint = DrawColor(context.alpha);
    const Sprite& solid = context.sprites.Get("UI/Solid");
    const TextureId texture = solid.texture.For(context.renderer, solid.pixels);
    if (texture == kNoTexture) {
        // No textures: a dot at the tip and a bigger one behind it read as a pointer.
        context.renderer.DrawCircle(centre + tip * (half * 0.55f), half * 0.3f, tint);
        context.renderer.DrawCircle(centre - tip * (half * 0.1f), half * 0.45f, tint);
        return;
    }
    // All three corners sample the same texture point, so the fill is even. In a 44 pixel square
    // half is 22: the tip lies 22 ahead of the centre, the base 13.2 behind it, reaching 17.6 to
    // each side.
    const std::array<SpriteVertex, 3> triangle{
        SpriteVertex{centre + tip * half, {0.5f, 0.5f}},
        SpriteVertex{centre - tip * (half * 0.6f) + side * (half * 0.8f), {0.5f, 0.5f}},
        SpriteVertex{centre - tip * (half * 0.6f) - side * (half * 0.8f), {0.5f, 0.5f}},
    };
    context.renderer.DrawSpriteTriangles(texture, triangle, tint);
}

}  // namespace wm
