/*
 * Parses a complete JSON text into a tree of JsonValue by recursive descent. One cursor moves
 * forward through the text, and value() picks a parser from the next character, with arrays and
 * objects calling back into value() for their contents. A failure at any depth comes back as
 * nullopt through every caller, so parseJson yields a whole tree or nothing. Lookups by key then
 * work on the finished tree.
 */
#include "tests/e2e/json_reader.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace {

class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}

    // Only white space may follow the one value: "1 2" parses the 1, leaves the cursor on the 2
    // and is refused.
    std::optional<JsonValue> document() {
        auto v = value();
        space();
        if (!v || i_ != s_.size()) return std::nullopt;
        return v;
    }

private:
    void space() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
    }
    // Skips white space even when `c` is not there, but consumes nothing else then, so a caller
    // can try another character.
    bool take(char c) {
        space();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    // Matches a prefix only. In "truex" the word is taken, and the x left over fails in whichever
    // caller expects a comma, a bracket or the end.
    bool word(std::string_view w) {
        if (s_.substr(i_, w.size()) != w) return false;
        i_ += w.size();
        return true;
    }

    std::optional<JsonValue> value() {
        space();
        if (i_ >= s_.size()) return std::nullopt;
        JsonValue v;
        const char c = s_[i_];
        if (c == '{') return object();
        if (c == '[') return array();
        if (c == '"') {
            auto str = string();
            if (!str) return std::nullopt;
            v.kind = JsonValue::Kind::String;
            v.text = *str;
            return v;
        }
        if (word("true")) {
            v.kind = JsonValue::Kind::Bool;
            v.boolean = true;
            return v;
        }
        if (word("false")) {
            v.kind = JsonValue::Kind::Bool;
            return v;
        }
        // A null keeps the value as default-constructed.
        if (word("null")) return v;
        // Whatever matched nothing above ends here, so a stray character, such as the ] in "[1,]",
        // is refused as a bad number.
        return numberValue();
    }

    std::optional<JsonValue> numberValue() {
        const std::size_t start = i_;
        if (i_ < s_.size() && s_[i_] == '-') ++i_;
        if (i_ >= s_.size()) return std::nullopt;
        // A leading zero stands alone: "01" stops after the 0, and the 1 left over makes the
        // caller fail.
        if (s_[i_] == '0') ++i_;
        else if (s_[i_] >= '1' && s_[i_] <= '9') while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
        else return std::nullopt;
        if (i_ < s_.size() && s_[i_] == '.') {
            ++i_;
            const std::size_t digits = i_;
            while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
            if (i_ == digits) return std::nullopt;
        }
        if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
            ++i_;
            if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
            const std::size_t digits = i_;
            while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
            if (i_ == digits) return std::nullopt;
        }
        JsonValue v;
        v.kind = JsonValue::Kind::Number;
        // strtod needs a terminated string, which a view does not promise, hence the copy; it also
        // keeps the number's exact spelling.
        v.text = std::string(s_.substr(start, i_ - start));
        v.number = std::strtod(v.text.c_str(), nullptr);
        return v;
    }

    // Three bytes are the longest form needed, as four hex digits reach at most 0xffff. For
    // example 0xe9 becomes 0xc3 0xa9.
    static void appendUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) out += static_cast<char>(cp);
        else if (cp < 0x800) {
            out += static_cast<char>(0xc0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3f));
        } else {
            out += static_cast<char>(0xe0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (cp & 0x3f));
        }
    }

    std::optional<std::string> string() {
        if (!take('"')) return std::nullopt;
        std::string out;
        while (i_ < s_.size()) {
            const char c = s_[i_++];
            if (c == '"') return out;
            // Without the cast, bytes from 0x80 up would be negative where char is signed, and
            // UTF-8 text would be refused here.
            if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;  // must be escaped
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i_ >= s_.size()) return std::nullopt;
            const char e = s_[i_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    if (i_ + 4 > s_.size()) return std::nullopt;
                    unsigned cp = 0;
                    const auto [end, ec] = std::from_chars(s_.data() + i_, s_.data() + i_ + 4, cp, 16);
                    // from_chars stops quietly at the first character that is no hex digit, so
                    // "12g4" is caught only by comparing `end`.
                    if (ec != std::errc() || end != s_.data() + i_ + 4) return std::nullopt;
                    i_ += 4;
                    appendUtf8(out, cp);
                    break;
                }
                default: return std::nullopt;
            }
        }
        return std::nullopt;
    }

    std::optional<JsonValue> array() {
        take('[');
        JsonValue v;
        v.kind = JsonValue::Kind::Array;
        // The empty array is settled first, because the loop demands a value after the bracket and
        // after each comma.
        if (take(']')) return v;
        do {
            auto item = value();
            if (!item) return std::nullopt;
            v.items.push_back(std::move(*item));
        } while (take(','));
        if (!take(']')) return std::nullopt;
        return v;
    }

    std::optional<JsonValue> object() {
        take('{');
        JsonValue v;
        v.kind = JsonValue::Kind::Object;
        if (take('}')) return v;
        do {
            space();
            auto key = string();
            if (!key || !take(':')) return std::nullopt;
            auto item = value();
            if (!item) return std::nullopt;
            // Members keep the order of the text, and a repeated key is stored again.
            v.members.push_back({std::move(*key), std::move(*item)});
        } while (take(','));
        if (!take('}')) return std::nullopt;
        return v;
    }

    std::string_view s_;
    // Never passes s_.size(), which word() relies on, as substr throws beyond the end.
    std::size_t i_ = 0;
};

}  // namespace

// The first of several equal keys wins. The pointer leads into this value's own members, so it
// must not outlive them.
const JsonValue* JsonValue::get(std::string_view key) const {
    for (const auto& [k, v] : members)
        if (k == key) return &v;
    return nullptr;
}

std::vector<std::string> JsonValue::keys() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : members) out.push_back(k);
    return out;
}

std::optional<JsonValue> parseJson(std::string_view text) { return Reader(text).document(); }
