// The source of the test programs' shared precompiled header (tests/CMakeLists.txt): the
// header is what gets built; this file only gives it a home.
