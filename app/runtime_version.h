#pragma once
// The start-up's version test: the toolkit the program runs on must be at
// least the one it was built for.

// `runtime` as "major.minor[.patch...]"; false for a text that does not
// start with two numbers, or one below minMajor.minMinor.
bool IsRuntimeVersionSupported(const char* runtime, int minMajor, int minMinor);
