#pragma once

// Every fixed text that the engine writes into the result file and the group distance file.

#include <cstdint>
#include <string>
#include <string_view>

namespace founderlib {

// Both output files were read, on the platform where the engine and the program first met, with
// CR LF as the text line end. The program's readers accept LF, CR LF and CR, and the project keeps
// CR LF wherever these files had a line end, so the engine writes "\r\n" explicitly (files are
// opened in binary mode) instead of relying on the platform's text mode.
inline constexpr std::string_view kLineEnd = "\r\n";

inline constexpr std::string_view kGroupTitle = "group: ";
inline constexpr std::string_view kMemberHeader = "ST   FREQ  SLV   DLV   SAT";
inline constexpr std::string_view kSingletonsTitle = "Singletons";
inline constexpr std::string_view kFounderTitle = "AT   ";
inline constexpr std::string_view kColumnGap = "   ";
inline constexpr std::string_view kBlockEnd = "//";
// The line after the title of a group whose block lists only the pairs below three differences.
inline constexpr std::string_view kSparseTitle = "sparse";

// Every failed run ends its result file with this text, without a line end.
inline constexpr std::string_view kProgramExited = "Program exited";

// Failure texts: each is written to the result file directly before kProgramExited.
std::string ErrorInInput();
std::string InconsistencyInSt(int32_t st);
std::string SameProfile(int32_t firstSt, int32_t secondSt);
std::string InvalidLocusCount(int32_t locusCount);
std::string InvalidGroupDefinition(int32_t groupDefinition, int32_t locusCount);
std::string MissingPath(std::string_view fileRole);
std::string CannotOpen(std::string_view fileRole, std::string_view path);
std::string CannotRead(std::string_view fileRole, std::string_view path);
std::string CannotWrite(std::string_view fileRole, std::string_view path);

// Used after an exception, when nothing may be allocated any more.
inline constexpr const char* kOutOfMemory = "Out of memory\r\nProgram exited";
inline constexpr const char* kInternalError = "Internal error\r\nProgram exited";

// File roles as they appear in the failure texts.
inline constexpr std::string_view kInputFileRole = "input file";
inline constexpr std::string_view kDistanceFileRole = "distance file";

} // namespace founderlib
