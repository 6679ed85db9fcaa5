// The desktop stand-in for the phone's store, banner, offer wall, leaderboards
// and analytics. Each helper logs what it was asked; results a real service
// would send later (a completed purchase) wait here until the game's next
// frame calls pump() on the game thread, so a native entry point never runs
// inside the call that asked for it, nor on another thread.
package com.quenlark.business;

import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.List;

public final class BusinessSandbox {
    private static final int KEPT_CALLS = 256;

    private static final ArrayDeque<Runnable> pending = new ArrayDeque<>();
    private static final ArrayDeque<String> calls = new ArrayDeque<>();

    private BusinessSandbox() {}

    /** Logs one request from the game and keeps it among the latest calls. */
    static synchronized void record(String service, String call) {
        String line = service + "." + call;
        System.err.println("business sandbox: " + line);
        if (calls.size() == KEPT_CALLS) calls.removeFirst();
        calls.addLast(line);
    }

    /** Queues a result for the next pump(). */
    static synchronized void later(Runnable result) {
        pending.addLast(result);
    }

    /** Delivers the results queued so far; call on the game thread. */
    public static void pump() {
        List<Runnable> due;
        synchronized (BusinessSandbox.class) {
            due = new ArrayList<>(pending);
            pending.clear();
        }
        for (Runnable result : due) result.run();
    }

    /** The latest requests, oldest first, as "Helper.method(arguments)". */
    public static synchronized String[] recentCalls() {
        return calls.toArray(new String[0]);
    }

    /** How many results wait for the next pump(). */
    public static synchronized int pendingResults() {
        return pending.size();
    }
}
