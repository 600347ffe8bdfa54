#pragma once

#include <string>
#include <string_view>

// Text from the user's data (isolate, locus and species names, file paths) goes into the report
// through this, so that no name can break the report's markup or run as script in a browser.
std::string HtmlEscape(std::string_view text);
