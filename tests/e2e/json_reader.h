#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A strict reader for the trace's JSON: anything that is not valid JSON is refused, so a
// badly escaped string or a stray comma in the program's output fails the test.
struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;    // a string's decoded value; a number's text as written
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;  // in the order written

    const JsonValue* get(std::string_view key) const;
    std::vector<std::string> keys() const;
};

// Nothing when `text` is not exactly one JSON value.
std::optional<JsonValue> parseJson(std::string_view text);
