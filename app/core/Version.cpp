/*
 * Gives the version numbers from the TAVRIN_VERSION_* macros and joins them as
 * major.minor.revision text.
 */
#include "core/Version.h"

namespace Program {

int Major() {
    return TAVRIN_VERSION_MAJOR;
}
int Minor() {
    return TAVRIN_VERSION_MINOR;
}
int Revision() {
    return TAVRIN_VERSION_PATCH;
}

std::string VersionText() {
    return std::to_string(Major()) + "." + std::to_string(Minor()) + "." +
           std::to_string(Revision());
}

} // namespace Program
