// Leaks that are not the program's: fontconfig keeps its caches, reachable
// only from its own internals, until the process ends.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
