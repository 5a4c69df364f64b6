#pragma once
// Parsing JSON from files a person edits, without ever throwing: a syntax error or a
// number no type can hold (1e400) comes back as a message with its line and column and
// the member it was in ("dataArray[3].hp"), so callers can name file, row and field.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wm {

struct JsonError {
    struct Step {
        bool inArray = false;
        size_t index = 0;  // in an array: the element being read
        std::string key;   // in an object: the member being read
    };
    std::string what;  // without the library's "[json.exception...]" prefix
    int line = 1;
    int column = 1;
    std::vector<Step> path;
    bool numberTooLarge = false;  // the text is JSON, but a number in it fits no number type

    // "dataArray[3].hp"; empty at the top level.
    std::string PathText() const;
    // "line 4, column 12: <what>" plus " (at dataArray[3].hp)" when inside a member.
    std::string Describe() const;
};

std::optional<nlohmann::json> ParseJson(std::string_view text, JsonError& error);

}  // namespace wm
