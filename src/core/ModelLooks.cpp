/*
 * Reads models from the look files and builds meshes from them. ReadModel works in a fixed order,
 * params, colours, lets, scale, points, parts, because formulas are compiled against the names
 * gathered so far. Nothing is evaluated at that time. When a mesh, value or point is asked for, a
 * Scope lays the caller's numbers over the params and works out the lets, and Builder walks the
 * tree of parts, pushing and popping loop counters on its Scope. So a look that is read once can
 * give different meshes for different ModelArgs.
 */
#include "core/ModelLooks.h"

#include <algorithm>
#include <cctype>

#include "core/Looks.h"
#include "platform/render/Mat4.h"
#include "platform/render/MeshBuilder.h"

namespace wm {

namespace {

constexpr const char* kSection = "Models";
constexpr float kLimit = 1e4f;  // no model part is bigger or further out than this

using Names = std::vector<std::string>;

bool IsName(const std::string& text) {
    // The casts are needed because isalpha and isalnum are undefined for negative char values.
    // "arm_2" passes; "2nd" and the empty text don't.
    if (text.empty() || !(std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_')) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

template <typename T>
T* FindNamed(std::vector<std::pair<std::string, T>>& list, std::string_view name) {
    // The pointer goes into the vector, so it may dangle once the list grows.
    for (auto& [key, value] : list)
        if (key == name) return &value;
    return nullptr;
}

template <typename T>
const T* FindNamed(const std::vector<std::pair<std::string, T>>& list, std::string_view name) {
    for (const auto& [key, value] : list)
        if (key == name) return &value;
    return nullptr;
}

template <typename T>
void SetNamed(std::vector<std::pair<std::string, T>>& list, const std::string& name, T value) {
    // Replacing in place is how a look read over its base changes a param, colour, let or point
    // instead of adding a second one of that name.
    if (T* found = FindNamed(list, name)) *found = std::move(value);
    else list.emplace_back(name, std::move(value));
}

// One compiled formula per text and names: a model read over its base, and every model
// built from the same base, shares the base's formulas.
std::optional<Formula> Compiled(const std::string& text, const Names& names, std::string& error) {
    static std::map<std::string, Formula, std::less<>> compiled;
    // The names belong to the key because a text may be valid with one set of names and not with
    // another. "w*2" over w and h is kept as those three texts joined by line breaks.
    std::string key = text;
    for (const std::string& name : names) key += "\n" + name;
    if (const auto it = compiled.find(key); it != compiled.end()) return it->second;
    std::optional<Formula> formula = Formula::Compile(text, names, error);
    // A failure isn't kept, so compiling the same text again fills `error` again.
    if (formula) compiled.emplace(std::move(key), *formula);
    return formula;
}

// A number or a formula over `names`; `field` names it in a problem.
void ReadValue(LookReader& r, const nlohmann::json& v, const std::string& field, const Names& names, ModelValue& out,
               float min = -kLimit, float max = kLimit) {
    if (v.is_number()) {
        const double d = v.get<double>();
        // The limits hold for plain numbers only; what a formula yields isn't known until the
        // model is built.
        if (d < min || d > max)
            return r.Problem(field, std::to_string(d) + " is out of range " + std::to_string(min) + ".." +
                                        std::to_string(max));
        out.constant = static_cast<float>(d);
        // Drops a formula inherited from the base, since Eval prefers the formula and would ignore
        // the new constant.
        out.formula.reset();
        return;
    }
    if (v.is_string()) {
        std::string error;
        out.formula = Compiled(v.get<std::string>(), names, error);
        if (!out.formula) r.Problem(field, "formula \"" + v.get<std::string>() + "\": " + error);
        return;
    }
    r.Problem(field, "expected a number or a formula text");
}

void ReadValueField(LookReader& r, std::string_view key, const Names& names, ModelValue& out,
                    float min = -kLimit, float max = kLimit) {
    if (const nlohmann::json* v = r.Raw(key)) ReadValue(r, *v, std::string(key), names, out, min, max);
}

void ReadTriple(LookReader& r, std::string_view key, const Names& names, ModelValue* out, float min = -kLimit,
                float max = kLimit) {
    const nlohmann::json* v = r.Raw(key);
    if (!v) return;
    if (!v->is_array() || v->size() != 3) return r.Problem(key, "expected [x, y, z] (numbers or formulas)");
    // `out` must point to three values. A problem names the element, such as "at[1]".
    for (size_t i = 0; i < 3; ++i)
        ReadValue(r, (*v)[i], std::string(key) + "[" + std::to_string(i) + "]", names, out[i], min, max);
}

// A colour of the model by name, the same with a shade, or any colour of the look files.
void ReadPartColor(LookReader& r, const ModelLook& model, ModelColor& out) {
    const nlohmann::json* v = r.Raw("color");
    if (!v) return r.Problem("color", "missing");
    // The model's own colours come first and hide a palette colour of the same name. The name is
    // stored, not the colour, so ModelArgs can replace it at build time.
    if (v->is_string() && FindNamed(model.colors, v->get<std::string>())) {
        out = {Color::White(), v->get<std::string>(), 0, 1};
        return;
    }
    // {"of": a model colour, ...} with a shade; without one it may be any colour of the files.
    const nlohmann::json* of = nullptr;
    if (v->is_object())
        if (const auto it = v->find("of"); it != v->end()) of = &*it;
    // "shade" alone is enough to choose this branch, because ColorValue doesn't know that field; a
    // misspelt model colour is then reported as such.
    if (of && of->is_string() && (FindNamed(model.colors, of->get<std::string>()) || v->contains("shade"))) {
        r.Object("color", [&](LookReader& c) {
            ModelColor read{Color::White(), {}, 0, 1};
            c.String("of", read.name);
            c.Float("toWhite", read.toWhite, 0, 1);
            c.Float("shade", read.shade, 0, 4);
            if (!FindNamed(model.colors, read.name))
                return c.Problem("of", "no colour \"" + read.name + "\" in this model's \"colors\"");
            out = read;
        });
        return;
    }
    // Resolved against the palette right now. The empty name tells Builder to use this colour as
    // it is, so ModelArgs can't change it.
    out = {Color::White(), {}, 0, 1};
    r.ColorValue("color", out.color);
}

// Fills one part and calls itself for children. `names` is passed by value, so a counter added
// here is seen by this part and its children but not by its siblings.
void ReadPart(LookReader& p, const ModelLook& model, Names names, ModelPart& part) {
    std::string note;  // free text for the designer
    p.String("note", note);
    // Either key asks for a loop, and then both are needed: a lone "for" or "in" is reported.
    if (p.Has("for") || p.Has("in")) {
        p.String("for", part.loopName);
        if (!IsName(part.loopName)) p.Problem("for", "expected a name to count with");
        else if (std::find(names.begin(), names.end(), part.loopName) != names.end())
            p.Problem("for", "\"" + part.loopName + "\" is already a name of this model");
        const nlohmann::json* in = p.Raw("in");
        if (!in || !in->is_array() || in->empty() ||
            !std::all_of(in->begin(), in->end(), [](const auto& e) { return e.is_number(); }))
            p.Problem("in", "expected a list of numbers to count through");
        else
            for (const auto& e : *in) part.loopValues.push_back(e.get<float>());
        // Added before "if" and the sizes are read, so their formulas can use the counter.
        names.push_back(part.loopName);
    }
    ReadValueField(p, "if", names, part.condition);
    const bool group = p.Has("parts");
    if (p.Has("shape") || !group) {
        p.Enum("shape", part.shape,
               {{"box", ModelShape::Box}, {"cylinder", ModelShape::Cylinder}, {"cone", ModelShape::Cone},
                {"sphere", ModelShape::Sphere}, {"disc", ModelShape::Disc}});
        if (group) p.Problem("parts", "a part with a shape has no parts of its own");
        else if (!p.Has("shape")) p.Problem("shape", "missing: box, cylinder, cone, sphere or disc (or \"parts\")");
    }
    if (group) {
        p.Objects("parts", [&](LookReader& child, size_t) {
            // The new element stays put while it is read, since the nested call adds only to that
            // child's own list.
            part.parts.emplace_back();
            ReadPart(child, model, names, part.parts.back());
        });
        // A group takes no placement or colour of its own: "at", "spin" or "color" beside "parts"
        // stays unread and is reported as an unknown field.
        return;
    }
    // Takes just the fields the shape uses, so a "height" on a sphere is an unknown field. The
    // sphere falls through to share the radius line of the disc.
    switch (part.shape) {
        case ModelShape::Box: ReadTriple(p, "size", names, part.size, 0, kLimit); break;
        case ModelShape::Sphere:
            p.Int("rings", part.rings, 2, 64);
            [[fallthrough]];
        case ModelShape::Disc: ReadValueField(p, "radius", names, part.radius, 0, kLimit); break;
        case ModelShape::Cylinder:
        case ModelShape::Cone:
            ReadValueField(p, "radius", names, part.radius, 0, kLimit);
            ReadValueField(p, "height", names, part.height, 0, kLimit);
            break;
        case ModelShape::Group: break;
    }
    if (part.shape != ModelShape::Box) p.Int("segments", part.segments, 3, 128);
    ReadTriple(p, "at", names, part.at);
    ReadTriple(p, "turn", names, part.turn, -3600, 3600);
    ReadTriple(p, "scale", names, part.scale);
    ReadValueField(p, "spin", names, part.spin, -3600, 3600);
    ReadPartColor(p, model, part.color);
}

void ReadModel(LookReader& r, ModelLook& out) {
    if (const nlohmann::json* params = r.Raw("params")) {
        if (!params->is_object()) {
            r.Problem("params", "expected an object of named numbers");
        } else {
            for (auto it = params->begin(); it != params->end(); ++it) {
                const std::string field = "params." + it.key();
                if (!IsName(it.key())) r.Problem(field, "not a name a formula can use");
                else if (!it->is_number()) r.Problem(field, "expected a number");
                else SetNamed(out.params, it.key(), it->get<float>());
            }
        }
    }
    if (const nlohmann::json* colors = r.Raw("colors")) {
        // Raw fetched the object only for its key names. Going through r.Object gives problems the
        // "colors." path and refuses a value that is no object before the loop runs.
        r.Object("colors", [&](LookReader& c) {
            for (auto it = colors->begin(); it != colors->end(); ++it) {
                Color color = Color::White();
                if (const Color* had = FindNamed(out.colors, it.key())) color = *had;
                c.ColorValue(it.key(), color);
                SetNamed(out.colors, it.key(), color);
            }
        });
    }
    // Holds just the params while the lets are compiled, so a let can build on params but not on
    // another let.
    Names names;
    for (const auto& [name, value] : out.params) names.push_back(name);
    if (const nlohmann::json* lets = r.Raw("let")) {
        if (!lets->is_object()) {
            r.Problem("let", "expected an object of named formulas");
        } else {
            for (auto it = lets->begin(); it != lets->end(); ++it) {
                ModelValue value;
                if (!IsName(it.key())) r.Problem("let." + it.key(), "not a name a formula can use");
                else if (FindNamed(out.params, it.key())) r.Problem("let." + it.key(), "is already a param");
                // Read even under a refused name, so faults in its formula show up in the same
                // pass.
                ReadValue(r, *it, "let." + it.key(), names, value);
                SetNamed(out.lets, it.key(), std::move(value));
            }
        }
    }
    for (const auto& [name, value] : out.lets) names.push_back(name);
    ReadValueField(r, "scale", names, out.scale, 0.001f, 1000);
    if (const nlohmann::json* points = r.Raw("points")) {
        r.Object("points", [&](LookReader& p) {
            for (auto it = points->begin(); it != points->end(); ++it) {
                std::vector<ModelValue> at(3);
                ReadTriple(p, it.key(), names, at.data());
                SetNamed(out.points, it.key(), std::move(at));
            }
        });
    }
    if (r.Has("parts")) {
        // Parts replace those of the base as a whole, whereas params, colours, lets and points are
        // merged by name.
        out.parts.clear();
        r.Objects("parts", [&](LookReader& p, size_t) {
            out.parts.emplace_back();
            ReadPart(p, out, names, out.parts.back());
        });
        if (out.parts.empty()) r.Problem("parts", "a model needs at least one part");
    }
}

ModelLook Fallback() {
    ModelLook look;
    ModelPart box;
    box.shape = ModelShape::Box;
    box.at[1].constant = 0.5f;
    box.color.color = Color(1, 0, 1);
    look.parts.push_back(std::move(box));
    return look;
}

const LookKind<ModelLook>& Kind() {
    // Built on the first call, which also registers the section. It is static because Looks keeps
    // a pointer to it.
    static const LookKind<ModelLook> kind(kSection, ReadModel, ModelLook{}, Fallback());
    return kind;
}

// The values formulas see: params (the code's over the model's), lets, then the counters of
// the groups being built, innermost last.
class Scope {
public:
    Scope(const ModelLook& look, const ModelArgs& args) {
        for (const auto& [name, value] : look.params) {
            // The loop goes over the look's params, so a number given under an undeclared name is
            // ignored. With a param w of 2, a let that doubles w and a caller's w of 3, the let
            // yields 6.
            const auto given = args.numbers.find(name);
            m_values.emplace_back(name, given != args.numbers.end() ? given->second : value);
        }
        for (const auto& [name, value] : look.lets) m_values.emplace_back(name, Eval(value));
    }

    double Get(const std::string& name) const {
        // Searched from the back, so the innermost counter wins. An unknown name gives 0.
        for (auto it = m_values.rbegin(); it != m_values.rend(); ++it)
            if (it->first == name) return it->second;
        return 0;
    }
    float Eval(const ModelValue& v) const {
        if (!v.formula) return v.constant;
        return static_cast<float>(v.formula->Eval([this](const std::string& name) { return Get(name); }));
    }
    Vec3 Eval(const ModelValue* v) const { return {Eval(v[0]), Eval(v[1]), Eval(v[2])}; }
    // Each Push needs its Pop, or the counter would still be visible to later parts.
    void Push(const std::string& name, double value) { m_values.emplace_back(name, value); }
    void Pop() { m_values.pop_back(); }

private:
    std::vector<std::pair<std::string, double>> m_values;
};

// Only the colour channels are scaled and clamped: 0.6 with k = 2 gives 1, not 1.2. Alpha stays.
Color Shade(Color c, float k) { return {Clamp01(c.r * k), Clamp01(c.g * k), Clamp01(c.b * k), c.a}; }

// Keeps references to the look and the args, so it must not outlive either.
class Builder {
public:
    Builder(const ModelLook& look, const ModelArgs& args) : m_look(look), m_args(args), m_scope(look, args) {}

    MeshData Build() {
        for (const ModelPart& part : m_look.parts) Emit(part);
        // The counters are popped again by now, so the formula sees params and lets, the names it
        // was compiled with.
        const float scale = m_scope.Eval(m_look.scale);
        if (scale == 1) return m_mesh.Take();
        MeshBuilder scaled;
        scaled.Append(m_mesh.Data(), Mat4::Scale(Vec3::One() * scale));
        return scaled.Take();
    }

    const Scope& scope() const { return m_scope; }

private:
    void Emit(const ModelPart& part) {
        if (part.loopName.empty()) return EmitOnce(part);
        // A loop over 0, 120 and 240 builds the part three times; if it is a group whose child
        // loops over two values, that child is built six times.
        for (const float value : part.loopValues) {
            m_scope.Push(part.loopName, value);
            EmitOnce(part);
            m_scope.Pop();
        }
    }

    void EmitOnce(const ModelPart& part) {
        // Tested after the counter is pushed, so single rounds of a loop can be left out. For a
        // group, 0 drops all its children.
        if (m_scope.Eval(part.condition) == 0) return;
        if (part.shape == ModelShape::Group) {
            for (const ModelPart& child : part.parts) Emit(child);
            return;
        }
        // Spin carries the part round the y axis of the model, after its own turn: a part at (2,
        // 0, 0) with half a turn of spin ends up at (-2, 0, 0), facing the other way. With a
        // counter as spin, a loop sets parts in a ring.
        const Quat spin = Quat::Euler(0, m_scope.Eval(part.spin), 0);
        const Mat4 at = Mat4::TRS(spin * m_scope.Eval(part.at), spin * Quat::Euler(m_scope.Eval(part.turn)),
                                  m_scope.Eval(part.scale));
        const Color color = ColorOf(part.color);
        // Clamped because a formula may yield a negative size, which the reader couldn't refuse.
        const float radius = std::max(m_scope.Eval(part.radius), 0.0f);
        const float height = std::max(m_scope.Eval(part.height), 0.0f);
        switch (part.shape) {
            case ModelShape::Box: {
                const Vec3 size = m_scope.Eval(part.size);
                m_mesh.Box({std::max(size.x, 0.0f), std::max(size.y, 0.0f), std::max(size.z, 0.0f)}, color, at);
                break;
            }
            case ModelShape::Cylinder: m_mesh.Cylinder(radius, height, part.segments, color, at); break;
            case ModelShape::Cone: m_mesh.Cone(radius, height, part.segments, color, at); break;
            case ModelShape::Sphere: m_mesh.Sphere(radius, part.rings, part.segments, color, at); break;
            case ModelShape::Disc: m_mesh.Disc(radius, part.segments, color, at); break;
            case ModelShape::Group: break;
        }
    }

    Color ColorOf(const ModelColor& c) const {
        if (c.name.empty()) return c.color;
        Color base = m_look.ColorOf(c.name, m_args);
        // Lightened first, then shaded: a channel of 0.5 with toWhite 0.5 and shade 0.5 goes to
        // 0.75 and then 0.375. The other order would give 0.625.
        if (c.toWhite > 0) base = Color::Lerp(base, Color::White(), c.toWhite);
        return c.shade == 1 ? base : Shade(base, c.shade);
    }

    const ModelLook& m_look;
    const ModelArgs& m_args;
    Scope m_scope;
    MeshBuilder m_mesh;
};

}  // namespace

MeshData ModelLook::Build(const ModelArgs& args) const { return Builder(*this, args).Build(); }

float ModelLook::Value(std::string_view name, const ModelArgs& args, float fallback) const {
    // Checked first, because Get answers 0 for an unknown name and that couldn't be told from a
    // real 0.
    if (!HasParam(name) && !FindNamed(lets, name)) return fallback;
    return static_cast<float>(Scope(*this, args).Get(std::string(name)));
}

Color ModelLook::ColorOf(std::string_view name, const ModelArgs& args, Color fallback) const {
    // Unlike a number, a colour from the caller counts even if the look doesn't declare its name.
    if (const auto given = args.colors.find(name); given != args.colors.end()) return given->second;
    const Color* own = FindNamed(colors, name);
    return own ? *own : fallback;
}

Vec3 ModelLook::Point(std::string_view name, const ModelArgs& args) const {
    const std::vector<ModelValue>* at = FindNamed(points, name);
    if (!at || at->size() != 3) return {};
    // The look's "scale" isn't applied here; Build applies it to the mesh alone.
    return Scope(*this, args).Eval(at->data());
}

bool ModelLook::HasParam(std::string_view name) const { return FindNamed(params, name) != nullptr; }

const ModelLook& ModelLooks::Get(std::string_view name) { return Kind().Get(name); }

// Builds a new mesh on each call; only the look itself is cached.
MeshData ModelLooks::Mesh(std::string_view name, const ModelArgs& args) { return Get(name).Build(args); }

// Repeats the look's own params and colours as args, so a caller can change a few of them before
// building.
ModelArgs ModelLooks::ArgsOf(const ModelLook& look) {
    ModelArgs args;
    for (const auto& [name, value] : look.params) args.numbers[name] = value;
    for (const auto& [name, value] : look.colors) args.colors[name] = value;
    return args;
}

// Tells whether the files name the look, not whether it can be read: for a broken look this is
// true while Get returns the fallback.
bool ModelLooks::Has(std::string_view name) { return Looks::Find(Looks::Current(), kSection, name) != nullptr; }

const LookKindBase& ModelLookKind() { return Kind(); }

}  // namespace wm
