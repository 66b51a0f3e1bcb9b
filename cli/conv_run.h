#pragma once
// nomika-conv's work on parsed options: load each file through the viewer's
// own pipeline, report it, and write a converted copy when asked.

#include <cstdio>

#include "cli/conv_options.h"

// Writes the report lines to `report` and the converted text of `-o -` to
// standard output; messages go to the installed user interface. Returns the
// process exit code: 0, or 1 when any file failed.
int RunConv(const ConvOptions& options, std::FILE* report);
