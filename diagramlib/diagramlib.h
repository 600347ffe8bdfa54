#pragma once

#include <stdint.h>

// The group diagram library: draws one BURST group of a group distance file as a PostScript
// page. The program loads it by file name and binds `compact`; nothing else is exported.

#if defined(__GNUC__)
#define DIAGRAMLIB_API __attribute__((visibility("default")))
#else
#define DIAGRAMLIB_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

// What `compact` returns. Whenever the page file can be written it holds a valid page, so a
// report that links to it never points at nothing: the drawing, or a short text saying why
// there is none.
enum {
    DIAGRAMLIB_DRAWN = 0,            // the group is drawn (or "no ancestral type" is shown)
    DIAGRAMLIB_GROUP_NOT_FOUND = 1,  // the file holds no block for this group number
    DIAGRAMLIB_GROUP_UNREADABLE = 2, // the group's block is not as the engine writes it
    DIAGRAMLIB_GROUP_TOO_LARGE = 3,  // more members than the library draws
    DIAGRAMLIB_FILE_UNREADABLE = 4,  // the distance file cannot be opened or read
    DIAGRAMLIB_PAGE_NOT_WRITTEN = 5, // the page file cannot be written
    DIAGRAMLIB_INTERNAL_ERROR = 6    // anything unexpected; the page may be missing
};

// Draws group groupNumber of the group distance file at distancePath as a PostScript page at
// psPath (replacing that file), and the same page as an SVG picture beside it: psPath with ".ps"
// replaced by ".svg" (".svg" added when psPath does not end in ".ps"). The picture lists at its
// foot any member the layout leaves without a place. The status tells about the page only; a
// picture that cannot be written is left out. Never throws.
DIAGRAMLIB_API int32_t compact(int32_t groupNumber, const char* distancePath, const char* psPath);

typedef int32_t (*CompactFunction)(int32_t, const char*, const char*);

#ifdef __cplusplus
}
#endif
