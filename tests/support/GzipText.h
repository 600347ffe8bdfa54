#pragma once

#include <string>

// The text compressed as one gzip member, as `gzip` writes it, for fixtures of compressed files.
std::string GzipText(const std::string& text);
