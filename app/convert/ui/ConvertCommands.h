#pragma once

#include "convert/ConvertFormat.h"

class QWidget;
struct Session;

// Convert > Sequences to NEXUS format and Sequences to MEGA format: the selected sequences of the
// single-locus file written to the temporary file, shown in the viewer (modal, over window) and
// the file deleted once the viewer is closed. Unexpected errors go to the runtime error report
// as "ConvertFormat.SeqNexus" or "ConvertFormat.SeqMega".
void RunConversion(Session& session, ConvertFormat::Format format, QWidget* window);
