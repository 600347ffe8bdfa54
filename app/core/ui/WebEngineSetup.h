#pragma once

// What Qt WebEngine, which the report view is built on, needs settled before the application
// object exists: a context shared between its views, and (only when the program runs as root,
// where Chromium's sandbox refuses to start) the sandbox switched off. Every program with a
// report view calls this first thing in main().
void PrepareWebEngine();
