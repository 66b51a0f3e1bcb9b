#pragma once
// The help engine as the window code asks for it: a topic by context number
// (a dialog asks for its help id), the index, help on help. The program
// installs the hook that opens its help file; until then, or when the hook
// cannot show anything, the user is told that no help file is installed and
// nothing else happens.

#include <functional>

#include "platform/ui/win_types.h"

enum HelpCommand : UINT {
  HELP_CONTEXT = 0x0001,
  HELP_QUIT = 0x0002,
  HELP_INDEX = 0x0003,
  HELP_HELPONHELP = 0x0004,
};

// Shows help for (`data`, `command`); FALSE when nothing could be shown.
using HelpHook = std::function<BOOL(DWORD data, UINT command)>;

// Installs `hook` (empty: none) and returns the previous one.
HelpHook AfxSetHelpHook(HelpHook hook);

// Asks the hook; without one, or when it answers FALSE, shows the message
// that no help file is installed (HELP_QUIT never shows anything).
void AfxWinHelp(DWORD data, UINT command = HELP_CONTEXT);

// The text of that message (UTF-8).
const char* NoHelpFileMessage();
