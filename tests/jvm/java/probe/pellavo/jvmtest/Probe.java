package pellavo.jvmtest;

/** Static methods that behave well and badly, on the system class path. */
public final class Probe {
    public static void ping() {
        CallLog.record("Probe.ping");
    }

    public static int answer() {
        CallLog.record("Probe.answer");
        return -42;
    }

    public static void fails() {
        CallLog.record("Probe.fails");
        throw new IllegalStateException("no ad network");
    }

    public static int failsToCount() {
        CallLog.record("Probe.failsToCount");
        throw new ArithmeticException("banner has no height");
    }

    public static int twice(int value) {
        CallLog.record("Probe.twice");
        return 2 * value;
    }

    /** An object of a system-class-path class, for capturing its loader. */
    public static Probe instance() {
        return new Probe();
    }
}
