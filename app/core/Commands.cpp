/*
 * Returns the held batch name, or "" when the key holds a Command.
 */
#include "core/Commands.h"

std::string CommandKey::AnalysisName() const {
    const std::string* name = std::get_if<std::string>(&m_key);
    return name != nullptr ? *name : std::string();
}
