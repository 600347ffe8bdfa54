/*
 * Builds the two catalogue entries that convert the single-locus file to NEXUS or MEGA; both take
 * their run and validate steps from ConversionTo and differ only in format, batch name and menu
 * place.
 */
#include "convert/ConvertAnalyses.h"

#include "convert/ConvertFormat.h"

namespace {

Analysis ConversionTo(ConvertFormat::Format format, const char* batchName, MenuPlace menu) {
    return {.batchName = batchName,
            .qualifiedName = ConvertFormat::QualifiedName(format),
            .menu = menu,
            .needs = {.singleLocus = true},
            .keys = {"out"},
            .run =
                [format](Session& s, const KeyValues& keys) {
                    // With out set, the file goes to that path; without it, Convert writes the
                    // temporary file and shows it in the viewer.
                    if (const std::string* out = FindKey(keys, "out"))
                        return ConvertFormat::Write(s, format, *out);
                    return ConvertFormat::Convert(s, format);
                },
            // Without a window the converted file has nowhere to go but out=FILE.
            .validate = [batchName](const KeyValues& keys) -> std::string {
                const std::string* out = FindKey(keys, "out");
                // An empty string accepts the keys; a missing or empty out gets a message naming
                // the analysis, such as "nexus needs out=FILE: the file to write".
                return out == nullptr || out->empty()
                           ? std::string(batchName) + " needs out=FILE: the file to write"
                           : "";
            }};
}

} // namespace

const AnalysisTable& ConvertAnalyses() {
    static const AnalysisTable table = {
        ConversionTo(ConvertFormat::Format::Nexus, "nexus",
                     {"mnuConvert", "mnuConvertNexus", "Sequences to &NEXUS format", 10}),
        ConversionTo(ConvertFormat::Format::Mega, "mega",
                     {"mnuConvert", "mnuConvertMEGA", "Sequences to &MEGA format", 20}),
    };
    return table;
}
