// nomika-conv: the viewer's loading pipeline and writers without a window.

#include <cstdio>
#include <string>
#include <vector>

#include "cli/conv_options.h"
#include "cli/conv_run.h"
#include "platform/core/user_interface.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "-h" || args[0] == "--help")) {
    std::fputs(kConvUsage, stdout);
    std::fputs(kConvHelp, stdout);
    return 0;
  }
  if (args.size() == 1 && args[0] == "--version") {
    std::fputs(kConvVersion, stdout);
    return 0;
  }
  std::string error;
  const auto options = ParseConvArguments(args, error);
  if (!options) {
    std::fprintf(stderr, "nomika-conv: %s\n%s", error.c_str(), kConvUsage);
    return 2;
  }
  // With -o - the converted text owns standard output; the report moves aside.
  std::FILE* report = options->output == "-" ? stderr : stdout;
  return RunConv(*options, report);
}
