#pragma once

#include <QIcon>

// An icon of the desktop's icon theme by its standard name (document-save, edit-copy, ...), or the
// program's own drawing of it when the theme has none.
QIcon ThemeIcon(const char* name);

// The program's own icon.
QIcon ProgramIcon();
