#pragma once

// The desktop program: the application object, the main window, its launch and the event loop.
// Returns the program's exit status.
int RunTavrin(int argc, char** argv);
