#pragma once

class QWidget;

// For the start-up benchmark: when the environment names a file in QV_START_PROBE, the
// first paint of the window writes the monotonic clock (nanoseconds) and the resident
// memory (kB) into it, and the program quits. Without the variable it does nothing.
class StartProbe {
public:
    static void Install(QWidget* window);
};
