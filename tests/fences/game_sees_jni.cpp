// The bridge speaks to Java through the engine's Java-call facility, never through JNI.
#include "bridge/private_message.h"
#include <jni.h>
