#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// One static Java method: class by dotted name ("com.example.Foo"), method name, JNI signature.
struct JavaMethod {
    std::string className;
    std::string method;
    std::string signature;

    friend bool operator==(const JavaMethod&, const JavaMethod&) = default;
};

// Calls static methods of the app's Java shell. A missing class or method is not an error
// for the caller: the call is skipped (the facility logs it) and the result says "not found".
class JavaCalls {
public:
    virtual ~JavaCalls() = default;
    // Returns false when the class or method could not be found; nothing was called then.
    virtual bool callStaticVoid(const JavaMethod& method) = 0;
    // Returns the method's int, or nothing when the class or method could not be found.
    virtual std::optional<int> callStaticInt(const JavaMethod& method) = 0;
};

// Records every call; classes named in `missingClasses` (or methods in `missingMethods`)
// behave as absent. Int methods return `intResult`.
class RecordingJavaCalls final : public JavaCalls {
public:
    struct Call {
        JavaMethod method;
        bool found;
    };
    bool callStaticVoid(const JavaMethod& method) override { return record(method); }
    std::optional<int> callStaticInt(const JavaMethod& method) override {
        if (!record(method)) return std::nullopt;
        return intResult;
    }

    std::vector<Call> calls;
    std::set<std::string> missingClasses;
    std::set<std::string> missingMethods;
    int intResult = 0;
    // When false every lookup fails, as on a desktop without a Java VM.
    bool attached = true;

private:
    bool record(const JavaMethod& method) {
        const bool found = attached && !missingClasses.contains(method.className) &&
                           !missingMethods.contains(method.method);
        calls.push_back({method, found});
        return found;
    }
};

}  // namespace eng
