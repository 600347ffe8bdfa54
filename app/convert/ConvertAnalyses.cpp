#include "convert/ConvertAnalyses.h"

#include "convert/ConvertFormat.h"

namespace {

Analysis ConversionTo(ConvertFormat::Format format, Command command, const char* batchName) {
    return {command,
            batchName,
            ConvertFormat::QualifiedName(format),
            {"out"},
            [format](Session& s, const KeyValues& keys) {
                if (const std::string* out = FindKey(keys, "out"))
                    return ConvertFormat::Write(s, format, *out);
                return ConvertFormat::Convert(s, format);
            },
            // Without a window the converted file has nowhere to go but out=FILE.
            [batchName](const KeyValues& keys) -> std::string {
                const std::string* out = FindKey(keys, "out");
                return out == nullptr || out->empty()
                           ? std::string(batchName) + " needs out=FILE: the file to write"
                           : "";
            }};
}

} // namespace

const AnalysisTable& ConvertAnalyses() {
    static const AnalysisTable table = {
        ConversionTo(ConvertFormat::Format::Nexus, Command::ConvertNexus, "nexus"),
        ConversionTo(ConvertFormat::Format::Mega, Command::ConvertMega, "mega"),
    };
    return table;
}
