/*
 * Turns the argument list into a ConvOptions in two stages. One pass over the arguments fills the
 * fields and stops at the first unknown option or bad value; checks after the loop then reject
 * combinations that make no sense, which lets options and files come in any order. Each failure
 * sets the error text and returns nullopt, so a returned ConvOptions has passed every check.
 */
#include "cli/conv_options.h"

#include <charconv>

#include "codec/encoding_kind.h"
#include "document/layout.h"

const char* const kConvUsage =
    "usage: nomika-conv [-s|-j|-e|-u] [--prefer-internet] [--wrap N] [--tab N]\n"
    "                   [--to sjis|jis|euc|utf8 [--eol crlf|lf|cr] [--widen-kana] [--bom]\n"
    "                    -o OUT|-] FILE...\n";

// The ranges and defaults here are plain text, while the parser takes its limits from the layout
// constants, so a change there has to be repeated here.
const char* const kConvHelp =
    "Reports each FILE as the viewer reads it, one line each:\n"
    "  PATH: ENCODING CERTAINTY EOL lines=N kana=N [replaced=N]\n"
    "where ENCODING is Shift_JIS, JIS, EUC-JP, UTF-8 or UTF-16, and replaced=N counts\n"
    "the characters that code page 932 lacks and that became 〓;\n"
    "or writes a converted copy of one FILE.\n"
    "\n"
    "  -s, -j, -e, -u          read as Shift_JIS, JIS, EUC-JP or UTF-8 (first wins)\n"
    "  --prefer-internet       a doubtful text leans to JIS or EUC-JP, not Shift_JIS\n"
    "  --wrap N                wrap column for the line count, 2 to 255 (default 80)\n"
    "  --tab N                 tab width, 1 to 64 (default 8)\n"
    "  --to sjis|jis|euc|utf8  write a converted copy in this encoding (with -o)\n"
    "  --eol crlf|lf|cr        the copy's line ends (default crlf)\n"
    "  --widen-kana            widen half-width katakana in the copy\n"
    "  --bom                   start the copy with a byte-order mark (--to utf8)\n"
    "  -o OUT                  the copy's file; - for standard output\n"
    "  -h, --help              show this help and exit\n"
    "  --version               show the version and exit\n"
    "\n"
    "Exit status: 0, 1 when a file failed, 2 for a wrong command line.\n"
    "See nomika-conv(1).\n";

// Joined by literal concatenation, so NOMIKA_VERSION has to be a string literal.
const char* const kConvVersion = "nomika-conv (ノミカ) " NOMIKA_VERSION "\n";

namespace {
// Accepts a decimal number only if it fills the whole text and lies in low to high, both included.
// "80x" fails because the scan stops before the end, and "" and "+8" fail because from_chars finds
// no number in them. On failure value keeps what it held.
bool ParseNumber(const std::string& text, int low, int high, int& value) {
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < low || v > high) return false;
  value = v;
  return true;
}

std::optional<int> EncodingNamed(const std::string& name) {
  if (name == "sjis") return kShiftJis;
  if (name == "jis") return kJis;
  if (name == "euc") return kEucJp;
  if (name == "utf8") return kUtf8;
  return std::nullopt;
}

std::optional<int> LineEndNamed(const std::string& name) {
  if (name == "crlf") return kLineEndCrLf;
  if (name == "lf") return kLineEndLf;
  if (name == "cr") return kLineEndCr;
  return std::nullopt;
}
}  // namespace

std::optional<ConvOptions> ParseConvArguments(const std::vector<std::string>& args,
                                              std::string& error) {
  ConvOptions o;
  bool eolGiven = false, onlyFiles = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the value of option a and moves i past it, so the loop doesn't
    // see it again. The value isn't checked for a leading dash: "-o -" relies on that, and "--wrap
    // --tab" tries to read "--tab" as the number and fails there.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    // A lone "-" and an empty argument count as files, as does everything after "--", so a file
    // named "-s" can be given as "-- -s".
    if (onlyFiles || a.empty() || a[0] != '-' || a == "-") {
      o.files.push_back(a);
    } else if (a == "--") {
      onlyFiles = true;
    } else if (a == "-s" || a == "-j" || a == "-e" || a == "-u") {
      // The first forcing option wins, as on the viewer's command line.
      if (o.forcedEncoding < 0) {
        o.forcedEncoding = a == "-s" ? kShiftJis : a == "-j" ? kJis : a == "-e" ? kEucJp : kUtf8;
      }
    } else if (a == "--prefer-internet") {
      o.preferInternetText = true;
    } else if (a == "--widen-kana") {
      o.widenKana = true;
    } else if (a == "--bom") {
      o.byteOrderMark = true;
    } else if (a == "--wrap" || a == "--tab") {
      if (!value(v)) return std::nullopt;
      const bool wrap = a == "--wrap";
      // Both options share this branch: the last conditional yields the field itself, so
      // ParseNumber writes straight into wrapColumns or tabWidth. A repeated option overwrites the
      // earlier number.
      if (!ParseNumber(v, wrap ? kMinWrapColumns : kMinTabWidth,
                       wrap ? kMaxWrapColumns : kMaxTabWidth, wrap ? o.wrapColumns : o.tabWidth)) {
        error = a + " takes a number from " +
                std::to_string(wrap ? kMinWrapColumns : kMinTabWidth) + " to " +
                std::to_string(wrap ? kMaxWrapColumns : kMaxTabWidth);
        return std::nullopt;
      }
    } else if (a == "--to") {
      if (!value(v)) return std::nullopt;
      o.targetEncoding = EncodingNamed(v);
      if (!o.targetEncoding) {
        error = "--to takes sjis, jis, euc or utf8";
        return std::nullopt;
      }
    } else if (a == "--eol") {
      if (!value(v)) return std::nullopt;
      const auto kind = LineEndNamed(v);
      if (!kind) {
        error = "--eol takes crlf, lf or cr";
        return std::nullopt;
      }
      o.targetLineEnd = *kind;
      // Needed because targetLineEnd already holds the CR LF default: without the flag, "--eol
      // crlf" with no --to would look the same as no --eol at all.
      eolGiven = true;
    } else if (a == "-o") {
      // An empty value is stored as it is, and the checks below then treat it as if -o had not
      // been given.
      if (!value(o.output)) return std::nullopt;
    } else {
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  if (o.files.empty()) {
    error = "no file given";
    return std::nullopt;
  }
  if (!o.targetEncoding && (eolGiven || o.widenKana || !o.output.empty())) {
    error = "--eol, --widen-kana and -o go with --to";
    return std::nullopt;
  }
  // An absent targetEncoding compares unequal to kUtf8, so this also catches --bom with no --to at
  // all.
  if (o.byteOrderMark && o.targetEncoding != kUtf8) {
    error = "--bom goes with --to utf8";
    return std::nullopt;
  }
  if (o.targetEncoding && o.output.empty()) {
    error = "--to needs -o OUT (or -o - for standard output)";
    return std::nullopt;
  }
  // One output name can't serve several files: each copy would go to the same place. Without --to,
  // any number of files may be reported.
  if (o.targetEncoding && o.files.size() != 1) {
    error = "--to converts one file at a time";
    return std::nullopt;
  }
  return o;
}
