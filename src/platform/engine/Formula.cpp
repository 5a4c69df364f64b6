#include "platform/engine/Formula.h"

#include <cmath>
#include <muParser.h>

namespace wm {

struct Formula::Impl {
    std::string text;
    std::vector<std::string> uses;
    std::vector<double> slots;  // one per used name, bound into the parser
    mu::Parser parser;
};

namespace {

void Prepare(mu::Parser& parser) {
    parser.DefineConst("pi", 3.14159265358979323846);
}

}  // namespace

std::optional<Formula> Formula::Compile(std::string_view text, const std::vector<std::string>& names,
                                        std::string& error) {
    auto impl = std::make_shared<Impl>();
    impl->text = std::string(text);
    try {
        // First against every allowed name, to learn which it uses.
        mu::Parser probe;
        Prepare(probe);
        std::vector<double> dummies(names.size(), 1.0);
        for (size_t i = 0; i < names.size(); ++i) probe.DefineVar(names[i], &dummies[i]);
        probe.SetExpr(impl->text);
        probe.Eval();
        for (const auto& [name, slot] : probe.GetUsedVar()) impl->uses.push_back(name);

        impl->slots.assign(impl->uses.size(), 0.0);
        Prepare(impl->parser);
        for (size_t i = 0; i < impl->uses.size(); ++i) impl->parser.DefineVar(impl->uses[i], &impl->slots[i]);
        impl->parser.SetExpr(impl->text);
        impl->parser.Eval();
    } catch (const mu::Parser::exception_type& e) {
        if (e.GetCode() == mu::ecUNASSIGNABLE_TOKEN) error = "unknown name \"" + e.GetToken() + "\"";
        else error = e.GetMsg();
        return std::nullopt;
    }
    return Formula(std::move(impl));
}

double Formula::Eval(const Lookup& lookup) const {
    for (size_t i = 0; i < m_impl->uses.size(); ++i) m_impl->slots[i] = lookup(m_impl->uses[i]);
    try {
        const double value = m_impl->parser.Eval();
        return std::isfinite(value) ? value : 0.0;
    } catch (const mu::Parser::exception_type&) {
        return 0.0;
    }
}

const std::string& Formula::Text() const { return m_impl->text; }
const std::vector<std::string>& Formula::Uses() const { return m_impl->uses; }

}  // namespace wm
