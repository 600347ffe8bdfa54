/*
 * Builds the message boxes of the lineage analyses as plain values, each with a title, its lines
 * of text and an icon. Nothing is shown here: each function only returns a box for its caller to
 * show.
 */
#include "lineage/LineageMessages.h"

namespace Messages {

namespace {

// Only the metafile error box uses this as its title; the other boxes name the problem in their
// titles instead.
constexpr const char* kProgramTitle = "Tavrin";

} // namespace

MessageBox ErrorCreatingMetafile() {
    return MessageBox{kProgramTitle, {"Error creating metafile."}, MessageBox::Icon::None};
}

MessageBox LibraryMissing(const std::string& libraryPath, const std::string& detail) {
    std::vector<std::string> lines = {"The library " + libraryPath + " could not be loaded."};
    // The loader's detail gets its own line only when there is one, so an empty detail leaves no
    // blank line.
    if (!detail.empty())
        lines.push_back(detail);
    lines.push_back("Please re-install the software.");
    return MessageBox{"Library missing!", std::move(lines), MessageBox::Icon::Exclamation};
}

MessageBox LibraryFunctionMissing(const std::string& libraryPath, const std::string& functionName) {
    return MessageBox{"Library damaged!",
                      {"The library " + libraryPath + " has no function " + functionName + ".",
                       "Please re-install the software."},
                      MessageBox::Icon::Exclamation};
}

// Both numbers are printed as given. For example, 8 with 7 loci reads "between 1 and 7 loci;" and
// then "8 is not possible with 7 loci."
MessageBox InvalidGroupDefinition(int groupDefinition, int numLoci) {
    return MessageBox{
        "Invalid group definition",
        {"Group members must share between 1 and " + std::to_string(numLoci) + " loci;",
         std::to_string(groupDefinition) + " is not possible with " + std::to_string(numLoci) +
             " loci."},
        MessageBox::Icon::Exclamation};
}

} // namespace Messages
