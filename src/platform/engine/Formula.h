#pragma once
// A number that a data file writes as arithmetic over named values, e.g. "width * 0.9",
// "max(wheelRadius, 0.1) + 0.15" or "sin(i / 5 * 2 * pi)". The syntax is muparser's:
// + - * / ^, comparisons and && || (1 or 0), c ? a : b, and functions such as min, max,
// abs, sqrt, sin and cos (radians); "pi" is the constant.
//
// A formula is compiled once against the names it may use and evaluated many times; copies
// share the compiled form and its inputs, so one formula is evaluated by one thread at a time.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wm {

class Formula {
public:
    // The value of a name when the formula is evaluated.
    using Lookup = std::function<double(const std::string& name)>;

    // Compiles `text`, which may use the `names` given; nothing and `error` (one line saying
    // what is wrong) when it does not parse or uses another name.
    static std::optional<Formula> Compile(std::string_view text, const std::vector<std::string>& names,
                                          std::string& error);

    double Eval(const Lookup& lookup) const;
    const std::string& Text() const;
    // The names the formula uses.
    const std::vector<std::string>& Uses() const;

private:
    struct Impl;
    explicit Formula(std::shared_ptr<Impl> impl) : m_impl(std::move(impl)) {}
    std::shared_ptr<Impl> m_impl;
};

}  // namespace wm
