/*
 * Defines the nine-digit whole-number form the recombination settings read.
 */
#include "recombination/SettingValues.h"

namespace RecombinationSettings {

const WholeNumberForm kWholeNumber{.maxDigits = 9};

} // namespace RecombinationSettings
