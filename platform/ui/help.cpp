#include "platform/ui/help.h"

#include <utility>

#include "platform/core/user_interface.h"

namespace {

constexpr const char* kNoHelpFile = "ﾍﾙﾌﾟ ﾌｧｲﾙがｲﾝｽﾄｰﾙされていません。";

HelpHook& Hook() {
  static HelpHook hook;
  return hook;
}

}  // namespace

HelpHook AfxSetHelpHook(HelpHook hook) { return std::exchange(Hook(), std::move(hook)); }

void AfxWinHelp(DWORD data, UINT command) {
  // A copy: the hook may install another while it runs.
  const HelpHook hook = Hook();
  if (hook && hook(data, command)) return;
  if (command == HELP_QUIT) return;
  MessageBeep(MB_ICONEXCLAMATION);
  AfxMessageBox(kNoHelpFile, MB_OK | MB_ICONEXCLAMATION);
}

const char* NoHelpFileMessage() { return kNoHelpFile; }
