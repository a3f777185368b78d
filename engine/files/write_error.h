#pragma once

#include <string>
#include <system_error>
#include <utility>

namespace eng {

// Why a file was not written, or nothing when it was. No conversion to bool on purpose: a
// caller says which it asks, failed() or ok().
class WriteError {
public:
    WriteError() = default;
    // `what` says what went wrong ("it is a FIFO, not a file"); `reason` is the system's own,
    // when there is one.
    explicit WriteError(std::string what, std::error_code reason = {})
        : what_(std::move(what)), reason_(reason) {}

    bool failed() const { return !what_.empty(); }
    bool ok() const { return what_.empty(); }
    const std::string& what() const { return what_; }
    std::error_code reason() const { return reason_; }
    // "what (reason)", or "what" alone.
    std::string message() const { return reason_ ? what_ + " (" + reason_.message() + ")" : what_; }

private:
    std::string what_;
    std::error_code reason_;
};

}  // namespace eng
