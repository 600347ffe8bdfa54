/*
 * Answers the frontend without a window. Boxes become one line on the error stream and log lines
 * go to the output stream. Yes/no questions are printed and answered yes, and ReportRuntimeError
 * leaves a flag the runner reads.
 */
#include "batch/BatchFrontend.h"

#include <ostream>

std::string BatchFrontend::OneLine(const MessageBox& box) {
    std::string line = box.title + ":";
    for (const auto& text : box.lines)
        line += " " + text;
    return line;
}

void BatchFrontend::ShowMessage(const MessageBox& box) {
    m_err << OneLine(box) << std::endl;
}

bool BatchFrontend::AskYesNo(const MessageBox& question) {
    m_err << OneLine(question) << " Yes" << std::endl;
    return true;
}

std::optional<std::string> BatchFrontend::AskText(const MessageBox& question, const std::string&) {
    // Without a preset answer nothing is printed, and the empty optional says the question went
    // unanswered. The proposal is never used.
    if (m_textAnswer)
        m_err << OneLine(question) << " " << *m_textAnswer << std::endl;
    return m_textAnswer;
}

void BatchFrontend::Log(const std::string& line) {
    m_out << line << std::endl;
}

void BatchFrontend::ReportRuntimeError(const MessageBox& report) {
    m_runtimeError = true;
    m_err << OneLine(report) << std::endl;
}
