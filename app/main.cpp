// nomika: the viewer.

#include "app/nomika_app.h"
#include "platform/ui/win_app.h"

int main(int argc, char** argv) {
  // The one application object lives for the whole run; made here rather
  // than as a global so that nothing of it is built before main.
  CNomikaApp app;
  return AfxWinMain(argc, argv);
}
