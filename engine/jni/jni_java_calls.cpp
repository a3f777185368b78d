#include "engine/jni/jni_java_calls.h"
