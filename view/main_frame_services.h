#pragma once
// What the main view asks of the frame that holds it, besides the status
// bar (status_indicators.h): the frame owns the modeless find dialog and the
// context menu, and passes a paste's open request on to the application. The
// program's frame implements this interface; a view finds it as its parent
// frame and, in a frame without it, goes without (no dialog, no menu).

#include <cstdint>
#include <string>

#include "platform/ui/win_types.h"

class CMenu;

class MainFrameServices {
 public:
  // Opens the find dialog with `seed` (code page 932) as the text to find,
  // or only activates the one already open. FALSE when none could be made.
  virtual BOOL ShowFindDialog(const std::string& seed) = 0;
  // Menu 110, whose submenu 0 the right button pops up; null when not loaded.
  virtual CMenu* GetContextMenu() = 0;
  // The application's OpenRequest for the load that follows.
  virtual void SetOpenRequest(int16_t origin, int16_t encodingMode) = 0;

 protected:
  ~MainFrameServices() = default;
};
