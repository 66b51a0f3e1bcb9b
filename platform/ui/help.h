#pragma once
// The help engine as the window code asks for it: a topic by context number
// (a dialog asks for its help id), the index, help on help. The program
// installs the hook that opens its help file; until then, or when the hook
// cannot show anything, the user is told that no help file is installed and
// nothing else happens.

#include <functional>
#include <string>

#include "platform/ui/win_types.h"

// Help context numbers: a base by kind plus an id.
constexpr LRESULT HID_BASE_COMMAND = 0x10000;   // a command id
constexpr LRESULT HID_BASE_RESOURCE = 0x20000;  // a dialog's or frame's resource id
constexpr LRESULT HID_BASE_NCAREAS = 0x40000;   // a hit-test code (HTVSCROLL, ...)

enum HelpCommand : UINT {
  HELP_CONTEXT = 0x0001,
  HELP_QUIT = 0x0002,
  HELP_INDEX = 0x0003,
  HELP_HELPONHELP = 0x0004,
};

// Shows help for (`data`, `command`), or tells the user itself why it could
// not; FALSE leaves that to AfxWinHelp (no help file is installed).
using HelpHook = std::function<BOOL(DWORD data, UINT command)>;

// Installs `hook` (empty: none) and returns the previous one.
HelpHook AfxSetHelpHook(HelpHook hook);

// Asks the hook; without one, or when it answers FALSE, shows the message
// that no help file is installed (HELP_QUIT never shows anything).
void AfxWinHelp(DWORD data, UINT command = HELP_CONTEXT);

// The help engine on an HTML help file: `open` gets the file's URL with the
// topic as its fragment ("context-N" for context N, "using-help" for help
// on help, none for the index or context 0). FALSE when the file does not
// exist. When `open` fails the file is there but nothing can show it: the
// hook beeps and says so, naming the file (string IDS_HELP_NOT_SHOWN), and
// answers TRUE. HELP_QUIT has nothing to close.
HelpHook MakeHtmlHelpHook(std::string file, std::function<bool(const std::string& url)> open);

// Shows a URL with the desktop's browser.
bool OpenInBrowser(const std::string& url);
