#pragma once

#include "core/Numeric.h"

// Reading the KEY=VALUE settings of the recombination tests, as the batch tool passes them (the
// readers themselves are core/SettingKeys.h).
namespace RecombinationSettings {

// Their numbers are digits only, and at most nine of them: a longer run is refused even when it
// starts with zeros, as these settings have always been read.
extern const WholeNumberForm kWholeNumber;

} // namespace RecombinationSettings
