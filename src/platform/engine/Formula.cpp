/*
 * Turns arithmetic text into a muparser expression and evaluates it with values fetched by name.
 * Compile binds each allowed name to a slot and evaluates once, so a bad text yields a message
 * instead of a Formula. Eval refills the slots in use and runs the parser again.
 */
#include "platform/engine/Formula.h"

#include <cmath>
#include <muParser.h>

namespace wm {

struct Formula::Impl {
    std::string text;
    std::vector<std::string> names;  // every name it may use, each bound to its slot
    // The parser holds the address of each element, so this vector must not be resized after
    // binding.
    std::vector<double> slots;
    std::vector<size_t> used;  // the slots of the names it uses
    std::vector<std::string> uses;
    mu::Parser parser;
};

std::optional<Formula> Formula::Compile(std::string_view text, const std::vector<std::string>& names,
                                        std::string& error) {
    auto impl = std::make_shared<Impl>();
    impl->text = std::string(text);
    impl->names = names;
    impl->slots.assign(names.size(), 1.0);
    try {
        impl->parser.DefineConst("pi", 3.14159265358979323846);
        for (size_t i = 0; i < names.size(); ++i) impl->parser.DefineVar(names[i], &impl->slots[i]);
        impl->parser.SetExpr(impl->text);
        impl->parser.Eval();  // parses, so that a fault shows now
        for (const auto& [name, slot] : impl->parser.GetUsedVar()) {
            // Distance from the first slot gives the index: with names a, b, c, a text using c
            // stores 2.
            impl->used.push_back(static_cast<size_t>(slot - impl->slots.data()));
            impl->uses.push_back(name);
        }
    } catch (const mu::Parser::exception_type& e) {
        if (e.GetCode() == mu::ecUNASSIGNABLE_TOKEN) error = "unknown name \"" + e.GetToken() + "\"";
        else error = e.GetMsg();
        return std::nullopt;
    }
    return Formula(std::move(impl));
}

double Formula::Eval(const Lookup& lookup) const {
    for (const size_t i : m_impl->used) m_impl->slots[i] = lookup(m_impl->names[i]);
    try {
        const double value = m_impl->parser.Eval();
        // Infinity or NaN becomes 0, as for "1 / width" at width 0.
        return std::isfinite(value) ? value : 0.0;
    } catch (const mu::Parser::exception_type&) {
        return 0.0;
    }
}

const std::string& Formula::Text() const { return m_impl->text; }
const std::vector<std::string>& Formula::Uses() const { return m_impl->uses; }

}  // namespace wm
