#pragma once

#include <jni.h>

#include <string>
#include <utility>

namespace eng::jni {

// A JNI local reference, deleted when this goes. Long-lived native threads never return to
// Java, so nothing else would ever free them.
template <typename T>
class LocalRef {
public:
    LocalRef() = default;
    LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    ~LocalRef() { reset(); }
    LocalRef(LocalRef&& other) noexcept : env_(other.env_), ref_(std::exchange(other.ref_, nullptr)) {}
    LocalRef& operator=(LocalRef&& other) noexcept {
        if (this != &other) {
            reset();
            env_ = other.env_;
            ref_ = std::exchange(other.ref_, nullptr);
        }
        return *this;
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;

    T get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

    void reset() {
        if (ref_) env_->DeleteLocalRef(ref_);
        ref_ = nullptr;
    }

private:
    JNIEnv* env_ = nullptr;
    T ref_ = nullptr;
};

// The text of a Java string (modified UTF-8); empty for null.
inline std::string toStdString(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) return {};  // out of memory; the caller clears the pending error
    std::string out(chars);
    env->ReleaseStringUTFChars(text, chars);
    return out;
}

}  // namespace eng::jni
