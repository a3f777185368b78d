#pragma once

#include <map>
#include <string>
#include <string_view>

namespace eng {

// Persistent integers by key; an absent key reads as 0.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual int getInt(std::string_view key) const = 0;
    // The value is on disk (where the store has one) when this returns, or the store's log
    // says why not.
    virtual void setInt(std::string_view key, int value) = 0;
};

// Lives only as long as the object; for tests that need no file.
class MemorySettingsStore final : public SettingsStore {
public:
    int getInt(std::string_view key) const override {
        const auto it = values.find(std::string(key));
        return it == values.end() ? 0 : it->second;
    }
    void setInt(std::string_view key, int value) override { values[std::string(key)] = value; }

    std::map<std::string, int> values;
};

}  // namespace eng
