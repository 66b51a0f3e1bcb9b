// nomika: the viewer.

#include <cstdio>

#include "app/nomika_app.h"
#include "app/program_info.h"
#include "platform/ui/win_app.h"

int main(int argc, char** argv) {
  // --help and --version need no window, nor a display.
  if (const auto info = ProgramInfoText({argv + 1, argv + argc})) {
    std::fputs(info->c_str(), stdout);
    return 0;
  }
  // The one application object lives for the whole run; made here rather
  // than as a global so that nothing of it is built before main.
  CNomikaApp app;
  return AfxWinMain(argc, argv);
}
