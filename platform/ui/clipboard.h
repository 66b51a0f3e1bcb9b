#pragma once
// CF_TEXT blocks (moveable global memory: code page 932, CR LF, a NUL; a
// block without one counts whole) over the system clipboard. A block put on
// it stays there and is offered as its exact bytes under a private type and,
// converted in one pass whenever a program asks, as Unicode with LF. Reading
// answers a new block: those exact bytes, else the Unicode text in code page
// 932 with CR LF, else raw `text/plain` bytes that are not UTF-8, unchanged,
// for the encoding detection.
//
// As with the system's calls: one owner opens it at a time, a block given to
// SetClipboardData belongs to the clipboard once taken, one from
// GetClipboardData stays valid until CloseClipboard, and every call answers
// FALSE or null without a clipboard (no application) or when it is not open.

#include "platform/core/global_memory.h"
#include "platform/ui/win_types.h"

class CWnd;

enum ClipboardFormat : UINT { CF_TEXT = 1 };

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
