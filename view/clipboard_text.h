#pragma once
// The document's side of a copy: the clipboard text block (CF_TEXT) for a
// byte range of the internal text. The block holds the range's Shift_JIS
// bytes with every LF written as CR LF, NUL and control bytes other than TAB
// as spaces, and one terminating NUL; it is moveable global memory of
// exactly that size, unlocked, ready to be handed to the clipboard.
//
// No toolkit here: the view hands the block on.

#include "document/laid_out_text.h"
#include "platform/core/global_memory.h"

// The block for [from, to) (from <= to <= length), each end moved back one
// byte when it lies on the second byte of a character, so that no character
// is split; null when memory ran out (nothing is left allocated).
HGLOBAL MakeClipboardText(const LaidOutText& text, TextPos from, TextPos to);
