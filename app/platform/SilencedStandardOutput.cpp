/*
 * Points descriptor 1 at /dev/null with dup2 and keeps a duplicate of the old descriptor in
 * m_saved for the destructor to put back. The C++ and C buffers are flushed first so that earlier
 * text still reaches the real output. If any step fails, m_saved stays -1 and nothing is silenced
 * or restored.
 */
#include "platform/SilencedStandardOutput.h"

#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

SilencedStandardOutput::SilencedStandardOutput() {
    std::cout.flush();
    std::fflush(stdout);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0)
        return;
    m_saved = dup(STDOUT_FILENO);
    if (m_saved >= 0 && dup2(nowhere, STDOUT_FILENO) < 0) {
        close(m_saved);
        m_saved = -1;
    }
    close(nowhere);
}

SilencedStandardOutput::~SilencedStandardOutput() {
    if (m_saved < 0)
        return;
    std::cout.flush();
    std::fflush(stdout);
    dup2(m_saved, STDOUT_FILENO);
    close(m_saved);
}
