/*
 * Makes any runtime error report a finding through FuzzFail.
 */
#include "FuzzFrontend.h"

#include "FuzzCheck.h"

void FuzzFrontend::ReportRuntimeError(const MessageBox& report) {
    FuzzFail("runtime error reported: " + report.title + ": " + report.Text());
}
