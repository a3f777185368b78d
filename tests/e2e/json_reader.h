#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct JsonMember;

// A strict reader for the trace's JSON: anything that is not valid JSON is refused, so a
// badly escaped string or a stray comma in the program's output fails the test.
struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;    // a string's decoded value; a number's text as written
    std::vector<JsonValue> items;
    // In the order written. A named struct completed below: a std::pair holding JsonValue
    // here would be instantiated while JsonValue is still incomplete, which clang refuses.
    std::vector<JsonMember> members;

    const JsonValue* get(std::string_view key) const;
    std::vector<std::string> keys() const;
};

struct JsonMember {
    std::string key;
    JsonValue value;
};

// Nothing when `text` is not exactly one JSON value.
std::optional<JsonValue> parseJson(std::string_view text);
