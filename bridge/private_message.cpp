#include "bridge/private_message.h"

namespace {

std::function<void(std::string_view)>& observer() {
    static std::function<void(std::string_view)> o;
    return o;
}

}  // namespace

namespace bridge {

void setCommandObserver(std::function<void(std::string_view)> o) { observer() = std::move(o); }

}  // namespace bridge

extern "C" __attribute__((visibility("default"))) void privateMessage(std::string command) {
    if (observer()) observer()(command);
}
