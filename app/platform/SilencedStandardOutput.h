#pragma once

// While an object of this class lives, whatever the process writes to its standard output goes
// nowhere. The group diagram library prints its working notes there, and in the batch tool the
// standard output is the message log, which those notes must not interleave with.
class SilencedStandardOutput {
public:
    SilencedStandardOutput();
    ~SilencedStandardOutput();
    SilencedStandardOutput(const SilencedStandardOutput&) = delete;
    SilencedStandardOutput& operator=(const SilencedStandardOutput&) = delete;

private:
    int m_saved = -1;
};
