// Only the JNI facility includes jni.h.
#include "engine/platform/java_calls.h"
#include <jni.h>
