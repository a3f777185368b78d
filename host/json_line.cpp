/*
 * Builds JSON text by appending to a single string. Each adding method first calls key(), which
 * places the comma, the quoted name and the colon, and then appends its value. The object stays
 * open in text_, since the closing brace is added only to the copy that str() returns.
 */
#include "host/json_line.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <version>

namespace {

// The length of the UTF-8 sequence that starts `s`, or 0 when it is not one.
std::size_t utf8Length(std::string_view s) {
    // `s` must hold at least one byte; the loop in jsonString() calls this only before the end of
    // its text.
    const auto b = static_cast<unsigned char>(s[0]);
    // The leading bits give the length: 0xe2 shifted right by 4 is 0xe, so three bytes. A
    // continuation byte such as 0x80 fits no case and gives 0.
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xe ? 3 : (b >> 3) == 0x1e ? 4 : 0;
    // A sequence cut off by the end of the text is refused here, before the loop could read past
    // it.
    if (n == 0 || n > s.size()) return 0;
    for (std::size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xc0) != 0x80) return 0;
    return n;
}

void escapeByte(std::string& out, unsigned value) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04x", value);
    out += buf;
}

}  // namespace

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        // Each `continue` belongs to the for loop, so a character escaped here skips the checks
        // below.
        switch (c) {
            case '"': out += "\\\""; ++i; continue;
            case '\\': out += "\\\\"; ++i; continue;
            case '\n': out += "\\n"; ++i; continue;
            case '\r': out += "\\r"; ++i; continue;
            case '\t': out += "\\t"; ++i; continue;
            default: break;
        }
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7f) {
            escapeByte(out, b);
            ++i;
            continue;
        }
        const std::size_t n = utf8Length(text.substr(i));
        if (n == 0) {
            // Not UTF-8: keep the byte readable as the Latin-1 character of that value.
            escapeByte(out, b);
            ++i;
            continue;
        }
        out.append(text.substr(i, n));
        i += n;
    }
    out += '"';
    return out;
}

std::string decimal3(double value) {
    // JSON has no way to write infinity or NaN.
    if (!std::isfinite(value)) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", value);
    std::string s = buf;
    // 1.500 becomes 1.5 and 100.000 becomes 100: the zeros stop at the point, so those of the
    // whole part stay.
    if (const auto dot = s.find('.'); dot != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A small negative such as -0.0001 rounds to -0.000 and arrives here as -0.
    if (s == "-0") s = "0";
    return s;
}

void JsonLine::key(std::string_view k) {
    // text_ starts as a lone brace, so anything longer already holds a member and needs a comma.
    if (text_.size() > 1) text_ += ',';
    text_ += jsonString(k);
    text_ += ':';
}

JsonLine& JsonLine::add(std::string_view k, std::string_view text) {
    key(k);
    text_ += jsonString(text);
    return *this;
}

JsonLine& JsonLine::add(std::string_view k, bool value) {
    key(k);
    text_ += value ? "true" : "false";
    return *this;
}

JsonLine& JsonLine::add(std::string_view k, int value) { return add(k, static_cast<long long>(value)); }

JsonLine& JsonLine::add(std::string_view k, long long value) {
    key(k);
    text_ += std::to_string(value);
    return *this;
}

JsonLine& JsonLine::addDecimal(std::string_view k, double value) {
    key(k);
    text_ += decimal3(value);
    return *this;
}

JsonLine& JsonLine::addFloat(std::string_view k, float value) {
    key(k);
    if (!std::isfinite(value)) {
        text_ += "0";
        return *this;
    }
    char buf[32];
#if __cpp_lib_to_chars >= 201611L
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no closing null, so `end` tells how much of the buffer to take.
    text_.append(buf, ec == std::errc() ? end : buf);
#else
    // The web build's C++ library cannot write floats with to_chars: the fewest digits that
    // read back as the same float.
    for (int digits = 1; digits <= 9; ++digits) {
        // 1.25 is tried as 1, then 1.2, then 1.25, which matches. Nine digits are enough for any
        // float.
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value) break;
    }
    text_ += buf;
#endif
    return *this;
}

JsonLine& JsonLine::addFixed3(std::string_view k, double value) {
    key(k);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", std::isfinite(value) ? value : 0.0);
    text_ += buf;
    // -0.0004 prints as -0.000 and loses its sign here; -10.000 does not match and keeps it.
    if (text_.ends_with("-0.000")) text_.replace(text_.size() - 6, 6, "0.000");
    return *this;
}

JsonLine& JsonLine::addRaw(std::string_view k, std::string_view json) {
    key(k);
    text_ += json;
    return *this;
}
