/*
 * Requests for help pass through AfxWinHelp to one process-wide hook, which either deals with them
 * or answers FALSE and so leaves the beep and the message to AfxWinHelp. MakeHtmlHelpHook builds
 * such a hook from a file path and a function that opens a URL; OpenInBrowser has the fitting
 * signature.
 */
#include "platform/ui/help.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include <utility>

#include "platform/core/user_interface.h"
#include "res/string_ids.h"
#include "res/string_table.h"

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

HelpHook MakeHtmlHelpHook(std::string file, std::function<bool(const std::string& url)> open) {
  return [file = std::move(file), open = std::move(open)](DWORD data, UINT command) -> BOOL {
    if (command == HELP_QUIT) return TRUE;
    // Looked up at each request, so a help file that appears later is found without installing a
    // new hook.
    if (!QFileInfo(QString::fromStdString(file)).isFile()) return FALSE;
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(file));
    if (command == HELP_HELPONHELP) {
      url.setFragment("using-help");
    } else if (command == HELP_CONTEXT && data != 0) {
      // Decimal: data 0x20080 gives "context-131200". Context 0 gets no fragment and opens the
      // file at its start, like the index.
      url.setFragment("context-" + QString::number(data));
    }
    if (open(url.toString(QUrl::FullyEncoded).toStdString())) return TRUE;
    // Not "no help file": the user needs a program that shows it.
    MessageBeep(MB_ICONEXCLAMATION);
    AfxMessageBox(FormatMessage1(IDS_HELP_NOT_SHOWN, file), MB_OK | MB_ICONEXCLAMATION);
    return TRUE;
  };
}

bool OpenInBrowser(const std::string& url) {
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}
