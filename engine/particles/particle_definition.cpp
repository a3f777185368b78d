/*
 * Turns the XML property list of a particle effect into a ParticleDefinition.
 * parseParticleDefinition checks the outer elements, then walks the <dict> as pairs of key and
 * value, and Reader stores each known value in the definition. Two outcomes are kept apart: a
 * malformed value sets the problem and ends the parse, while a number out of range is pulled to
 * the nearest limit and its key noted. The definition is handed over only at the very end, so a
 * result with a problem carries none.
 */
#include "engine/particles/particle_definition.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>

#include <pugixml.hpp>

namespace eng {
namespace {

// One row ties a key to the float it fills and to its limits, both included. A new plain number
// needs only a row here, as Reader looks keys up in the table.
struct NumberKey {
    std::string_view key;
    float ParticleDefinition::*field;
    double lowest;
    double highest;
};

// Wide enough for any effect a phone screen can show, narrow enough that nothing overflows.
constexpr NumberKey kNumberKeys[] = {
    {"emissionRate", &ParticleDefinition::emissionRate, 0, 100000},
    {"lifespan", &ParticleDefinition::lifespan, 0, 600},
    {"lifespanVariance", &ParticleDefinition::lifespanVariance, 0, 600},
    {"speed", &ParticleDefinition::speed, -10000, 10000},
    {"speedVariance", &ParticleDefinition::speedVariance, 0, 10000},
    {"angle", &ParticleDefinition::angle, -3600, 3600},
    {"angleVariance", &ParticleDefinition::angleVariance, 0, 360},
    {"gravityX", &ParticleDefinition::gravityX, -100000, 100000},
    {"gravityY", &ParticleDefinition::gravityY, -100000, 100000},
    {"sourceVarianceX", &ParticleDefinition::sourceVarianceX, 0, 10000},
    {"sourceVarianceY", &ParticleDefinition::sourceVarianceY, 0, 10000},
    {"startSize", &ParticleDefinition::startSize, 0, 2048},
    {"startSizeVariance", &ParticleDefinition::startSizeVariance, 0, 2048},
    {"endSize", &ParticleDefinition::endSize, 0, 2048},
    {"startColorRed", &ParticleDefinition::startColorRed, 0, 1},
    {"startColorGreen", &ParticleDefinition::startColorGreen, 0, 1},
    {"startColorBlue", &ParticleDefinition::startColorBlue, 0, 1},
    {"startColorAlpha", &ParticleDefinition::startColorAlpha, 0, 1},
    {"endColorRed", &ParticleDefinition::endColorRed, 0, 1},
    {"endColorGreen", &ParticleDefinition::endColorGreen, 0, 1},
    {"endColorBlue", &ParticleDefinition::endColorBlue, 0, 1},
    {"endColorAlpha", &ParticleDefinition::endColorAlpha, 0, 1},
};

// Where a file leaves an end value out, the particle keeps its start value.
struct EndDefault {
    std::string_view key;
    float ParticleDefinition::*end;
    float ParticleDefinition::*start;
};
// Each pair is copied after the whole file is read, and the start value has been clamped by then.
constexpr EndDefault kEndDefaults[] = {
    {"endSize", &ParticleDefinition::endSize, &ParticleDefinition::startSize},
    {"endColorRed", &ParticleDefinition::endColorRed, &ParticleDefinition::startColorRed},
    {"endColorGreen", &ParticleDefinition::endColorGreen, &ParticleDefinition::startColorGreen},
    {"endColorBlue", &ParticleDefinition::endColorBlue, &ParticleDefinition::startColorBlue},
    {"endColorAlpha", &ParticleDefinition::endColorAlpha, &ParticleDefinition::startColorAlpha},
};

// The upper limit for a duration that is not negative; longer ones are clamped and noted.
constexpr double kLongestDuration = 86400;

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A finite number written as the whole text of an <integer> or <real>, blanks around it allowed.
std::optional<double> parseNumber(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    if (text.front() == '+') text.remove_prefix(1);
    // strtod, since the web build's C++ library has no std::from_chars for doubles; turning
    // away hexadecimal and a second sign leaves it the same decimal forms.
    if (text.empty() || text.front() == '+' || text.find_first_of("xX") != std::string_view::npos) return std::nullopt;
    // strtod needs a terminating null, which a string_view does not promise, so the text is
    // copied.
    const std::string digits(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(digits.c_str(), &end);
    // Three ways to fail: "1e999" is out of range, "12px" stops before the end of the text, and
    // "inf" or "nan" is read by strtod but is not finite.
    if (errno == ERANGE || end != digits.c_str() + digits.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool isNumberElement(const pugi::xml_node& value) {
    const std::string_view kind = value.name();
    return kind == "integer" || kind == "real";
}

// Fills the definition it is given and reports problems and clamped keys into the ParticleParse it
// refers to, which must outlive it.
class Reader {
public:
    explicit Reader(ParticleParse& out) : out_(out) {}

    // Reads one key's value into the definition; false (with the problem set) when it cannot.
    bool read(std::string_view key, const pugi::xml_node& value, ParticleDefinition& def) {
        if (key == "maxParticles") {
            const auto number = number_(key, value);
            if (!number) return false;
            // Clamped first and rounded after, so a huge number cannot overflow the integer; 12.6
            // becomes 13.
            def.maxParticles = static_cast<int>(std::lround(clamp(key, *number, 0, ParticleDefinition::kMostParticles)));
            return true;
        }
        if (key == "duration") {
            const auto number = number_(key, value);
            if (!number) return false;
            // Any negative duration means "until stopped".
            def.duration = *number < 0 ? -1.0f : static_cast<float>(clamp(key, *number, 0, kLongestDuration));
            return true;
        }
        for (const NumberKey& k : kNumberKeys) {
            if (k.key != key) continue;
            const auto number = number_(key, value);
            if (!number) return false;
            // Clamped while still a double: 1e300 would not fit a float, but the limit does.
            def.*k.field = static_cast<float>(clamp(key, *number, k.lowest, k.highest));
            return true;
        }
        if (key == "textureFileName") {
            if (std::string_view(value.name()) != "string") return wrongType(key, value, "<string>");
            def.textureFileName = value.text().get();
            return true;
        }
        if (key == "blendAdditive") {
            const std::string_view kind = value.name();
            if (kind != "true" && kind != "false") return wrongType(key, value, "<true/> or <false/>");
            // A property list writes a boolean as the element itself, <true/>, so the name is the
            // value and there is no text to read.
            def.blendAdditive = kind == "true";
            return true;
        }
        // The value is skipped whole, even a nested <dict>, because the caller steps only over
        // siblings.
        return true;  // not one of ours: files made for other tools may carry more keys
    }

private:
    std::optional<double> number_(std::string_view key, const pugi::xml_node& value) {
        if (!isNumberElement(value)) {
            wrongType(key, value, "<integer> or <real>");
            return std::nullopt;
        }
        auto number = parseNumber(value.text().get());
        if (!number) out_.problem = quoted(key) + " is not a finite number: " + quoted(value.text().get());
        return number;
    }

    // Returns false so that read can report and fail in one statement.
    bool wrongType(std::string_view key, const pugi::xml_node& value, std::string_view wanted) {
        out_.problem = quoted(key) + " is <" + std::string(value.name()) + ">, not " + std::string(wanted);
        return false;
    }

    double clamp(std::string_view key, double value, double lowest, double highest) {
        if (value >= lowest && value <= highest) return value;
        // A key given twice and out of range both times is still listed once. For example,
        // startColorRed at 1.5 is stored as 1 and its name added to the list.
        if (std::find(out_.clamped.begin(), out_.clamped.end(), key) == out_.clamped.end())
            out_.clamped.emplace_back(key);
        return std::clamp(value, lowest, highest);
    }

    ParticleParse& out_;
};

}  // namespace

ParticleParse parseParticleDefinition(std::string_view text) {
    ParticleParse out;
    pugi::xml_document doc;
    if (const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size()); !result) {
        out.problem = "not XML: " + std::string(result.description());
        return out;
    }
    // Null when the document has no element. A null node's name is empty, so the test below
    // catches that case too and the message tells the two apart.
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "plist") {
        out.problem = root ? "the root element is <" + std::string(root.name()) + ">, not <plist>"
                           : std::string("no root element");
        return out;
    }
    // Comments and blanks before the <dict> are passed over; only the first element counts.
    const pugi::xml_node dict = root.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    if (std::string_view(dict.name()) != "dict") {
        out.problem = "the <plist> holds no <dict>";
        return out;
    }

    // Keys the file leaves out keep the values of a fresh definition, except the end values filled
    // in after the loop.
    ParticleDefinition def;
    // std::less<> lets the lookup below take a string_view without building a string.
    std::set<std::string, std::less<>> seen;
    Reader reader(out);
    pugi::xml_node node = dict.first_child();
    // Skips text and comments between elements, and gives a null node at the end of the list.
    auto nextElement = [](pugi::xml_node n) {
        while (n && n.type() != pugi::node_element) n = n.next_sibling();
        return n;
    };
    // Each round takes a key and the element after it, then moves node to the value so that the
    // step goes on to the next key. With <key>speed</key><real>5</real><key>angle</key>, the
    // second round starts at angle. When a key appears twice, the later value wins.
    for (node = nextElement(node); node; node = nextElement(node.next_sibling())) {
        if (std::string_view(node.name()) != "key") {
            out.problem = "<" + std::string(node.name()) + "> where a <key> belongs";
            return out;
        }
        const std::string key = node.text().get();
        const pugi::xml_node value = nextElement(node.next_sibling());
        if (!value) {
            out.problem = quoted(key) + " has no value";
            return out;
        }
        // Reader has already set the problem, so the result goes back without a definition.
        if (!reader.read(key, value, def)) return out;
        seen.insert(key);
        node = value;
    }
    // Done after the loop because keys come in any order, and endSize may stand before startSize.
    // With startSize 64 and no endSize the particle stays at 64, while an endSize written as 0 is
    // kept and shrinks it to nothing.
    for (const EndDefault& e : kEndDefaults)
        if (!seen.contains(e.key)) def.*e.end = def.*e.start;
    out.definition = def;
    return out;
}

}  // namespace eng
