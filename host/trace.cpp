/*
 * Builds one JSON line for each event and sends it to the output stream. The event methods share
 * one path: they return at once when out_ is null, begin() makes the head of the line, and write()
 * sends the finished line. A failed write is remembered in failed_ and failure_ rather than
 * returned, so callers learn of it from flush(). exit() clears out_, and from then on the same
 * early return drops every event.
 */
#include "host/trace.h"

#include <cerrno>

#include "host/json_line.h"

// Without a clock the time is 0, so an event may come before setClock().
JsonLine Trace::begin(std::string_view type) const {
    JsonLine line;
    line.addFixed3("t", clock_ ? clock_() : 0.0);
    line.add("type", type);
    return line;
}

// Needs a non-null out_, which the event methods check first. A failure does not keep later events
// from being tried.
void Trace::write(const JsonLine& line) {
    const std::string text = line.str() + "\n";
    // Each event reaches the file as it happens: a run that hangs or is killed leaves every
    // event before it.
    if (std::fwrite(text.data(), 1, text.size(), out_) != text.size() || std::fflush(out_) != 0) fail();
}

// The fade key appears only when a fade was given; a fade of 0 is still written.
void Trace::scene(std::string_view name, std::optional<float> fade) {
    if (!out_) return;
    JsonLine line = begin("scene");
    line.add("name", name);
    if (fade) line.addFloat("fade", *fade);
    write(line);
}

void Trace::sound(std::string_view file, bool loop, int id) {
    if (!out_) return;
    write(begin("sound").add("file", file).add("loop", loop).add("id", id));
}

void Trace::stopSound(int id) {
    if (!out_) return;
    write(begin("stop-sound").add("id", id));
}

void Trace::music(std::string_view file, bool loop) {
    if (!out_) return;
    write(begin("music").add("file", file).add("loop", loop));
}

void Trace::stopMusic() {
    if (!out_) return;
    write(begin("stop-music"));
}

void Trace::command(std::string_view word) {
    if (!out_) return;
    write(begin("command").add("word", word));
}

void Trace::java(const eng::JavaMethod& method, bool found) {
    if (!out_) return;
    write(begin("java")
              .add("class", method.className)
              .add("method", method.method)
              .add("signature", method.signature)
              .add("found", found));
}

void Trace::link(std::string_view url) {
    if (!out_) return;
    write(begin("link").add("url", url));
}

void Trace::gate(std::string_view what) {
    if (!out_) return;
    write(begin("gate").add("event", what));
}

void Trace::setting(std::string_view key, int value) {
    if (!out_) return;
    write(begin("setting").add("key", key).add("value", value));
}

void Trace::log(eng::LogPriority priority, std::string_view tag, std::string_view text) {
    if (!out_) return;
    write(begin("log").add("priority", eng::toString(priority)).add("tag", tag).add("text", text));
}

void Trace::missingAsset(std::string_view file) {
    if (!out_) return;
    write(begin("missing-asset").add("file", file));
}

void Trace::dump(std::string_view nodes) {
    if (!out_) return;
    write(begin("dump").addRaw("nodes", nodes));
}

void Trace::exit(int code) {
    if (!out_) return;
    write(begin("exit").add("code", code));
    // The run is over: what happens while it is taken down is not part of it.
    flush();
    out_ = nullptr;
}

// Only the first failure reads errno, so a later one cannot replace the original cause.
void Trace::fail() {
    if (!failed_) failure_ = {errno, std::generic_category()};
    failed_ = true;
}

// After exit() there is no stream left to flush, but an earlier failure is still reported.
bool Trace::flush() {
    if (out_ && std::fflush(out_) != 0) fail();
    return !failed_;
}
