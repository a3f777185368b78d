package pellavo.jvmtest;

import java.util.ArrayList;
import java.util.List;

/** Every shell method called, in order, for the test to read back. */
public final class CallLog {
    private static final List<String> calls = new ArrayList<>();

    private CallLog() {}

    public static synchronized void record(String call) {
        calls.add(call);
    }

    /** The calls since the last take, one a line, and forgets them. */
    public static synchronized String take() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }
}
