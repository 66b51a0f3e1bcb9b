#pragma once
// Ids of the string-table entries that code names. Command prompts are keyed
// by their command ids and need no names here.

#include <cstdint>

// The document template's document string: seven fields separated by LF.
constexpr uint32_t IDS_DOCUMENT_STRING = 2;

constexpr uint32_t IDS_ENHANCED_MODE = 16;
constexpr uint32_t IDS_STANDARD_MODE = 17;

// Status-bar panes (their ids are also the panes' initial texts).
constexpr uint32_t IDS_INDICATOR_ENCODING = 32;
constexpr uint32_t IDS_INDICATOR_SPLIT = 33;
constexpr uint32_t IDS_INDICATOR_LINE = 34;
constexpr uint32_t IDS_INDICATOR_COLUMN = 35;
constexpr uint32_t IDS_INDICATOR_SPACER = 36;
constexpr uint32_t IDS_PANE_UPPER = 37;
constexpr uint32_t IDS_PANE_LOWER = 38;
constexpr uint32_t IDS_ENCODING_SJIS = 39;
constexpr uint32_t IDS_ENCODING_JIS = 40;
constexpr uint32_t IDS_ENCODING_EUC = 41;
constexpr uint32_t IDS_INDICATOR_LINE_END = 42;
constexpr uint32_t IDS_LINE_END_WIN = 43;
constexpr uint32_t IDS_LINE_END_UNIX = 44;
constexpr uint32_t IDS_LINE_END_MAC = 45;
constexpr uint32_t IDS_ENCODING_UTF8 = 46;
constexpr uint32_t IDS_ENCODING_UTF16 = 47;

// File dialogs.
constexpr uint32_t IDS_EXTRA_FILTERS = 55;
constexpr uint32_t IDS_CUSTOM_FILTER_FORMAT = 56;
constexpr uint32_t IDS_PROGRAM_FILTER = 57;

// Messages of the program.
constexpr uint32_t IDS_NOT_FOUND = 65;
constexpr uint32_t IDS_UNSUPPORTED_WINDOWS = 66;
constexpr uint32_t IDS_FONT_NOT_KANJI = 67;
constexpr uint32_t IDS_FONT_VERTICAL = 68;
constexpr uint32_t IDS_EDITOR_LAUNCH_FAILED = 70;
constexpr uint32_t IDS_CLIPBOARD_OPEN_FAILED = 71;
constexpr uint32_t IDS_ARGUMENTS_WITHOUT_FILE = 72;
constexpr uint32_t IDS_ASK_REPLACE_TEXT = 73;
constexpr uint32_t IDS_EDITOR_PATH_MISSING = 74;
// %1: the help file, which exists but no program could show.
constexpr uint32_t IDS_HELP_NOT_SHOWN = 75;
// Characters of a Unicode file that code page 932 lacks, turned into 〓.
constexpr uint32_t IDS_REPLACED_CHARACTERS = 76;
constexpr uint32_t IDS_ASK_SAVE_REPLACED = 77;

constexpr uint32_t IDS_IDLE_MESSAGE = 57345;

// Class-library titles and messages.
constexpr uint32_t IDS_OPEN_TITLE = 61440;
constexpr uint32_t IDS_SAVE_AS_TITLE = 61441;
constexpr uint32_t IDS_ALL_FILES_FILTER = 61442;
constexpr uint32_t IDS_UNTITLED = 61443;
constexpr uint32_t IDS_COPY_TO_FILE_TITLE = 61444;
constexpr uint32_t IDS_INVALID_FILENAME = 61696;
constexpr uint32_t IDS_OPEN_FAILED = 61697;
constexpr uint32_t IDS_SAVE_FAILED = 61698;
constexpr uint32_t IDS_ASK_TO_SAVE = 61699;
constexpr uint32_t IDS_CREATE_DOCUMENT_FAILED = 61700;
constexpr uint32_t IDS_OUT_OF_MEMORY = 61706;
constexpr uint32_t IDS_PARSE_INTEGER = 61712;
constexpr uint32_t IDS_PARSE_INTEGER_RANGE = 61714;
constexpr uint32_t IDS_PARSE_STRING_SIZE = 61716;
constexpr uint32_t IDS_FILE_NOT_FOUND = 61729;
constexpr uint32_t IDS_DISK_FULL = 61730;
constexpr uint32_t IDS_READ_ACCESS_DENIED = 61731;
constexpr uint32_t IDS_WRITE_ACCESS_DENIED = 61732;
constexpr uint32_t IDS_READ_FAILED = 61733;
constexpr uint32_t IDS_WRITE_FAILED = 61734;
