package pellavo.jvmtest;

/** A class whose static initialiser throws: its methods can never be called. */
public final class BrokenInit {
    static final int READY = Integer.parseInt("not a number");

    public static void run() {
        CallLog.record("BrokenInit.run");
    }
}
