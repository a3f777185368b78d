#pragma once

#include <string>
#include <string_view>

// Builds one JSON object, keys in the order they are added. Numbers are written the same way
// on every run and machine: nothing of the locale, no exponent for the values a trace has.
class JsonLine {
public:
    JsonLine& add(std::string_view key, std::string_view text);
    JsonLine& add(std::string_view key, const char* text) { return add(key, std::string_view(text)); }
    JsonLine& add(std::string_view key, bool value);
    JsonLine& add(std::string_view key, int value);
    JsonLine& add(std::string_view key, long long value);
    // Rounded to three decimals, trailing zeros dropped: 1.5, 548, -0.25.
    JsonLine& addDecimal(std::string_view key, double value);
    // The shortest text that reads back as the same float: 1.2, 0.8.
    JsonLine& addFloat(std::string_view key, float value);
    // Exactly three decimals: 1.017, 0.000.
    JsonLine& addFixed3(std::string_view key, double value);
    // `json` is already a JSON value (an array of objects, say).
    JsonLine& addRaw(std::string_view key, std::string_view json);

    // The object's text, without a newline.
    std::string str() const { return text_ + "}"; }

private:
    void key(std::string_view k);
    std::string text_ = "{";
};

// `text` as a JSON string, quotes included; control characters and bytes that are not UTF-8
// come out as \u escapes.
std::string jsonString(std::string_view text);
// Rounded to three decimals with trailing zeros dropped.
std::string decimal3(double value);
