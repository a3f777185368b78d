#pragma once

// The JNI Java-call facility lives here (built with jni.h only).
