// Any bytes as a playthrough script. The parser must never crash; a script it accepts must
// fit the virtual clock, and every command must write out as a line that reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <variant>

#include "runner/script.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

bool same(const ScriptCommand& a, const ScriptCommand& b) {
    return a.kind == b.kind && a.seconds == b.seconds && a.from.x == b.from.x && a.from.y == b.from.y &&
           a.to.x == b.to.x && a.to.y == b.to.y && a.key == b.key && a.file == b.file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    auto parsed = parseScript(in);
    if (auto* error = std::get_if<ScriptError>(&parsed)) {
        check(error->message.rfind("line ", 0) == 0);
        return 0;
    }
    const Script& script = std::get<Script>(parsed);
    std::string written;
    for (const ScriptCommand& c : script) {
        check(c.line >= 1);
        // Whatever interval the game asks for, a parsed time is a count of frames.
        check(c.seconds >= 0 && framesFor(c.seconds, 1.0 / 60) >= 0 && framesFor(c.seconds, 1.0 / 240) >= 0);
        written += formatCommand(c) + "\n";
    }
    std::istringstream back(written);
    auto reread = parseScript(back);
    check(std::holds_alternative<Script>(reread));
    const Script& again = std::get<Script>(reread);
    check(again.size() == script.size());
    for (std::size_t i = 0; i < script.size(); ++i) check(same(script[i], again[i]));
    return 0;
}
