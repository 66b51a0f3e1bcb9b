#pragma once
// The clipboard for CF_TEXT blocks over the system clipboard. A CF_TEXT
// block is moveable global memory holding code page 932 bytes with CR LF
// line ends and a terminating NUL (a block without one counts whole).
//
// Putting a block on the clipboard offers other programs its text as
// Unicode with LF line ends, and this program the exact bytes under a
// private type. The clipboard keeps the block itself for as long as it holds
// it and converts the text whenever a program asks for it, one pass each
// time, so a copy costs no second copy of the text. Reading answers a new
// block: those exact bytes when the clipboard holds them, else the Unicode
// text in code page 932 with CR LF, else raw `text/plain` bytes that are not
// UTF-8, unchanged, so that the encoding detection sees them as they are.
// Every conversion is one pass, straight into the memory it ends in.
//
// As with the system's calls: the clipboard is opened by one owner at a
// time (another owner's OpenClipboard fails until CloseClipboard), a block
// handed to SetClipboardData belongs to the clipboard once it was taken, and
// a block from GetClipboardData belongs to it too and stays valid until
// CloseClipboard. Every call answers FALSE or null where there is no
// clipboard (no application) or it is not open.

#include "platform/core/global_memory.h"
#include "platform/ui/win_types.h"

class CWnd;

enum ClipboardFormat : UINT { CF_TEXT = 1 };

// The private type that carries a block's exact bytes.
inline constexpr const char* kCfTextMimeType = "application/x-nomika-cf-text";

BOOL OpenClipboard(CWnd* owner = nullptr);
BOOL CloseClipboard();
BOOL EmptyClipboard();
// The block, or null when it was not taken (the caller still owns it).
HGLOBAL SetClipboardData(UINT format, HGLOBAL data);
// A block of the clipboard's text, or null when it has none or memory ran
// out (IsClipboardFormatAvailable then still says it has text).
HGLOBAL GetClipboardData(UINT format);
// Needs no open clipboard.
BOOL IsClipboardFormatAvailable(UINT format);

// Fault injection: after `allocations` more toolkit allocations of the
// clipboard's own (its data, the texts it converts), each further one throws
// std::bad_alloc, as the toolkit does when memory is exhausted; -1 ends it.
void SetClipboardToolkitBudget(long allocations);
