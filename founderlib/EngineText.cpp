/*
 * Builds the failure texts of the result file from fixed words and numbers; Line appends the CR LF
 * line end, and each text is later followed by the closing text of a failed run.
 */
#include "founderlib/EngineText.h"

namespace founderlib {

namespace {

std::string Line(std::string text) {
    text += kLineEnd;
    return text;
}

// Always decimal with a leading minus when negative, so an ST read as "0x10" is written as "16".
std::string Number(int32_t value) {
    return std::to_string(value);
}

} // namespace

std::string ErrorInInput() {
    return Line("Error in input");
}

std::string InconsistencyInSt(int32_t st) {
    return Line("Inconsistency in ST " + Number(st));
}

// The only failure text without a line end: "Program exited" follows on the same line.
std::string SameProfile(int32_t firstSt, int32_t secondSt) {
    // For STs 4 and 9 this gives "STs 4 ,9 have the same profile".
    return "STs " + Number(firstSt) + " ," + Number(secondSt) + " have the same profile";
}

std::string InvalidLocusCount(int32_t locusCount) {
    return Line("Invalid locus count " + Number(locusCount));
}

std::string InvalidGroupDefinition(int32_t groupDefinition, int32_t locusCount) {
    return Line("Invalid group definition " + Number(groupDefinition) + " for " +
                Number(locusCount) + " loci");
}

// The input file role gives "No input file given" followed by CR LF.
std::string MissingPath(std::string_view fileRole) {
    return Line("No " + std::string(fileRole) + " given");
}

std::string CannotOpen(std::string_view fileRole, std::string_view path) {
    return Line("Cannot open " + std::string(fileRole) + " " + std::string(path));
}

std::string CannotRead(std::string_view fileRole, std::string_view path) {
    return Line("Cannot read " + std::string(fileRole) + " " + std::string(path));
}

std::string CannotWrite(std::string_view fileRole, std::string_view path) {
    return Line("Cannot write " + std::string(fileRole) + " " + std::string(path));
}

} // namespace founderlib
