#pragma once

// While one of these lives, SIGINT, SIGTERM and SIGHUP do not kill the program: they are
// noted, and the frame loop ends the run at its next frame the way the end of a script does
// (the trace's exit event, then the usual way out). The run's exit status is then 128 + the
// signal's number, as a shell reports a program the signal killed. SIGQUIT keeps the system's
// default.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The first signal that asked the run to stop, or 0.
    static int received();
    // The exit status for a run that `signal` stopped.
    static int exitStatus(int signal) { return 128 + signal; }
};
