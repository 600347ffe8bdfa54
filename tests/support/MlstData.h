#pragma once

#include <string>

// The public MLST schemes (PubMLST) are too large for the repository; they lie beside it, in
// ../shared/data/mlst (TAVRIN_MLST_DATA). Tests that need whole schemes skip on a clone without
// them, and say so with this message (ctest's mlst_data case adds one line for the whole run).
// Tests that need no more than the first 200 alleles of a Neisseria locus read the bundled
// example instead, which holds exactly those records.
inline std::string MlstDataMissing(const std::string& missing) {
    return "SKIPPED, NOT TESTED: the public MLST data is missing (" + missing +
           "); this test needs whole schemes, more than the bundled example holds. Put the "
           "schemes in ../shared/data/mlst beside the repository to run it.";
}
