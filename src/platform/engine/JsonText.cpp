#include "platform/engine/JsonText.h"

namespace wm {
namespace {

using nlohmann::json;

// Follows where the parser is, so that the failure can be placed inside the document.
class Locator : public nlohmann::json_sax<json> {
public:
    explicit Locator(JsonError& error) : m_error(error) {}

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool key(string_t& name) override {
        m_path.back().key = name;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        m_error.what = ex.what();
        m_error.numberTooLarge = dynamic_cast<const nlohmann::json::out_of_range*>(&ex) != nullptr;
        // Drop "[json.exception.parse_error.101] parse error at line 1, column 2: " and the like.
        if (const size_t bracket = m_error.what.find("] "); bracket != std::string::npos)
            m_error.what = m_error.what.substr(bracket + 2);
        if (const size_t at = m_error.what.find(": "); at != std::string::npos &&
                                                        m_error.what.compare(0, 11, "parse error") == 0)
            m_error.what = m_error.what.substr(at + 2);
        m_error.path = m_path;
        // Steps that were opened but not entered (an empty key) say nothing.
        while (!m_error.path.empty() && !m_error.path.back().inArray && m_error.path.back().key.empty())
            m_error.path.pop_back();
        return false;
    }

private:
    bool Value() {
        if (m_path.empty()) return true;
        if (m_path.back().inArray) {
            ++m_path.back().index;
        } else {
            m_path.back().key.clear();  // between members until the next key
        }
        return true;
    }
    bool Open(bool array) {
        m_path.push_back({array, 0, {}});
        return true;
    }
    bool Close() {
        m_path.pop_back();
        return Value();
    }

    JsonError& m_error;
    std::vector<JsonError::Step> m_path;
};

std::pair<int, int> LineColumn(std::string_view text, size_t byte) {
    int line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

// Byte offset of the input the parser had read when it stopped.
class Position : public Locator {
public:
    Position(JsonError& error, size_t& byte) : Locator(error), m_byte(byte) {}
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& ex) override {
        // A syntax error knows its byte; a number too large is placed at the start of its token.
        if (const auto* syntax = dynamic_cast<const nlohmann::json::parse_error*>(&ex)) {
            m_byte = syntax->byte > 0 ? syntax->byte - 1 : 0;
        } else {
            m_byte = position >= token.size() ? position - token.size() : 0;
        }
        return Locator::parse_error(position, token, ex);
    }

private:
    size_t& m_byte;
};

}  // namespace

std::string JsonError::PathText() const {
    std::string text;
    for (const Step& step : path) {
        if (step.inArray) {
            text += "[" + std::to_string(step.index) + "]";
        } else {
            text += (text.empty() ? "" : ".") + step.key;
        }
    }
    return text;
}

std::string JsonError::Describe() const {
    std::string text = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
    const std::string at = PathText();
    if (!at.empty()) text += " (at " + at + ")";
    return text;
}

std::optional<json> ParseJson(std::string_view text, JsonError& error) {
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (!doc.is_discarded()) return doc;
    // Only a broken file pays for the second pass that finds where it broke.
    error = JsonError{};
    size_t byte = 0;
    Position locate(error, byte);
    json::sax_parse(text.begin(), text.end(), &locate);
    if (error.what.empty()) error.what = "malformed JSON";
    const auto [line, column] = LineColumn(text, byte);
    error.line = line;
    error.column = column;
    return std::nullopt;
}

}  // namespace wm
