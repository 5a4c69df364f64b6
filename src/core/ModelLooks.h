#pragma once
// What a model looks like, as data: the "Models" section of assets/Scene/Looks/*.json.
// A model is a list of primitive parts, each with its size, place, turn and colour. Any
// number may be a formula over the model's own named values, so that one recipe serves
// every car size or zombie build:
//
//   "Car": {
//     "params": { "length": 4.2, "width": 2.0, "wheelRadius": 0.42, "spoiler": 0 },
//     "colors": { "paint": [0.78, 0.16, 0.12], "trim": [0.15, 0.15, 0.17] },
//     "let":    { "deck": "wheelRadius * 2.2" },
//     "points": { "turret": [0, "wheelRadius + 0.98", "-length * 0.08"] },
//     "parts": [
//       { "shape": "box", "size": ["width", 0.5, "length"], "color": "paint", "at": [0, "deck", 0] },
//       { "for": "side", "in": [-1, 1], "parts": [
//         { "shape": "cylinder", "radius": 0.1, "height": 0.5, "segments": 8, "color": "trim",
//           "at": ["side * width * 0.3", 0, 0], "turn": [90, 0, 0] } ] },
//       { "if": "spoiler", "shape": "box", "size": [1, 0.08, 0.45], "color": { "of": "paint", "shade": 0.9 } }
//     ]
//   },
//   "Car.Rustler": { "base": "Car", "params": { "spoiler": 1 } }
//
// Parts: "shape" box ("size"), cylinder and cone ("radius", "height", "segments"), sphere
// ("radius", "rings", "segments") or disc ("radius", "segments"); "at", "turn" (degrees),
// "scale"; "spin" (degrees round the model's up axis, turning the place with the part).
// A part with "parts" is a group; "for"/"in" repeats a part or group once per value, "if"
// keeps it only where the formula is not 0. "let" values are formulas over "params"; a
// model-wide "scale" sizes the finished model. Colours are a model colour's name (optionally
// {"of": name, "toWhite": t, "shade": k}) or any colour of the look files. The code passes its own values
// for params and colours by name (ModelArgs), e.g. the paint of a car from its table row.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Formula.h"
#include "platform/engine/Math.h"
#include "platform/render/Mesh.h"

namespace wm {

// A number of a model: a constant or a formula.
struct ModelValue {
    float constant = 0;
    std::optional<Formula> formula;
};

struct ModelColor {
    Color color;        // when `name` is empty
    std::string name;   // a colour of the model
    float toWhite = 0;  // lightens it first, 0..1 of the way to white
    float shade = 1;    // then multiplies red, green and blue
};

enum class ModelShape { Group, Box, Cylinder, Cone, Sphere, Disc };

struct ModelPart {
    ModelShape shape = ModelShape::Group;
    ModelValue size[3] = {{1, {}}, {1, {}}, {1, {}}};
    ModelValue radius{0.5f, {}};
    ModelValue height{1, {}};
    int segments = 12;
    int rings = 4;
    ModelValue at[3];
    ModelValue turn[3];
    ModelValue scale[3] = {{1, {}}, {1, {}}, {1, {}}};
    ModelValue spin;
    ModelColor color;
    ModelValue condition{1, {}};
    std::string loopName;
    std::vector<float> loopValues;
    std::vector<ModelPart> parts;
};

// What the code brings to a model: its own values for params and colours of that name.
struct ModelArgs {
    std::map<std::string, float, std::less<>> numbers;
    std::map<std::string, Color, std::less<>> colors;

    // Just one number, e.g. a shot's radius that its trigger shares.
    static ModelArgs Number(std::string name, float value) {
        ModelArgs args;
        args.numbers[std::move(name)] = value;
        return args;
    }
};

struct ModelLook {
    std::vector<std::pair<std::string, float>> params;
    std::vector<std::pair<std::string, Color>> colors;
    std::vector<std::pair<std::string, ModelValue>> lets;
    std::vector<std::pair<std::string, std::vector<ModelValue>>> points;
    ModelValue scale{1, {}};
    std::vector<ModelPart> parts;

    // The model's mesh with `args` over its own params and colours.
    MeshData Build(const ModelArgs& args = {}) const;
    // A param or let, with `args`; `fallback` when the model has none of that name.
    float Value(std::string_view name, const ModelArgs& args = {}, float fallback = 0) const;
    Color ColorOf(std::string_view name, const ModelArgs& args = {}, Color fallback = Color::White()) const;
    // A named point of the model (where something is mounted), in model space.
    Vec3 Point(std::string_view name, const ModelArgs& args = {}) const;
    bool HasParam(std::string_view name) const;
};

class ModelLooks {
public:
    // The model `name`; a plain magenta box (logged) when it is missing or broken.
    static const ModelLook& Get(std::string_view name);
    static MeshData Mesh(std::string_view name, const ModelArgs& args = {});
    // Its params and colours as arguments for another model (a car's turret takes its paint).
    static ModelArgs ArgsOf(const ModelLook& look);
    // Whether the look files have a model of that name.
    static bool Has(std::string_view name);
};

// The kind, for the checks of the look files.
class LookKindBase;
const LookKindBase& ModelLookKind();

}  // namespace wm
