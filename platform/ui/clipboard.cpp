#include "platform/ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <cstring>
#include <new>
#include <string_view>
#include <vector>

#include "platform/core/user_interface.h"
#include "platform/ui/sjis_text.h"
#include "platform/ui/utf8_validity.h"

namespace {

constexpr const char* kTextPlain = "text/plain";
// The private type that carries a block's exact bytes.
constexpr const char* kCfTextMimeType = "application/x-nomika-cf-text";
// The NUL that ends every block GetClipboardData gives.
constexpr uint32_t kNulBytes = 1;

struct ClipboardState {
  bool open = false;
  CWnd* owner = nullptr;
  // Blocks GetClipboardData gave; they last until the clipboard closes.
  std::vector<HGLOBAL> blocks;
};

ClipboardState& State() {
  static ClipboardState state;
  return state;
}

long g_toolkitBudget = -1;  // -1: unlimited

// Every toolkit allocation of the clipboard asks here first.
void GrantToolkitAllocation() {
  if (g_toolkitBudget == 0) throw std::bad_alloc();
  if (g_toolkitBudget > 0) --g_toolkitBudget;
}

QClipboard* SystemClipboard() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
  return QGuiApplication::clipboard();
}

// A block the clipboard took: its exact bytes under the private type, and
// for other programs its text in Unicode with LF, converted afresh whenever
// one asks, so that the clipboard never holds a second copy of a big text.
class BlockMimeData final : public QMimeData {
 public:
  explicit BlockMimeData(HGLOBAL block) : m_block(block) {
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    const size_t size = GlobalSize(block);
    const void* nul = std::memchr(bytes, '\0', size);
    m_text = std::string_view(bytes, nul ? static_cast<const char*>(nul) - bytes : size);
  }
  ~BlockMimeData() override { Disown(true); }
  BlockMimeData(const BlockMimeData&) = delete;
  BlockMimeData& operator=(const BlockMimeData&) = delete;

  // The bytes before the block's NUL (all of them without one).
  std::string_view Text() const { return m_text; }
  // Gives the block back to its owner, or frees it.
  void Disown(bool free = false) {
    if (!m_block) return;
    GlobalUnlock(m_block);
    if (free) GlobalFree(m_block);
    m_block = nullptr;
    m_text = {};
  }

  bool hasFormat(const QString& type) const override {
    return m_block && (type == QLatin1String(kCfTextMimeType) || type == QLatin1String(kTextPlain));
  }
  QStringList formats() const override {
    if (!m_block) return {};
    return {QString::fromLatin1(kCfTextMimeType), QString::fromLatin1(kTextPlain)};
  }

 protected:
  QVariant retrieveData(const QString& type, QMetaType preferred) const override;

 private:
  HGLOBAL m_block;
  std::string_view m_text;
};

QString UnicodeText(std::string_view bytes) {
  GrantToolkitAllocation();
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  auto* out = reinterpret_cast<char16_t*>(text.data());
  text.resize(static_cast<qsizetype>(Cp932CrLfToUtf16Lf(bytes.data(), bytes.size(), out)));
  text.squeeze();
  return text;
}

QByteArray Utf8Text(std::string_view bytes) {
  GrantToolkitAllocation();
  QByteArray text(static_cast<qsizetype>(bytes.size() * kMaxUtf8PerCp932Byte), Qt::Uninitialized);
  text.resize(static_cast<qsizetype>(Cp932CrLfToUtf8Lf(bytes.data(), bytes.size(), text.data())));
  text.squeeze();
  return text;
}

QVariant BlockMimeData::retrieveData(const QString& type, QMetaType preferred) const {
  const bool bytes = type == QLatin1String(kCfTextMimeType);
  if (!m_block || (!bytes && type != QLatin1String(kTextPlain))) return {};
  try {
    if (bytes) {
      GrantToolkitAllocation();
      return QByteArray(m_text.data(), static_cast<qsizetype>(m_text.size()));
    }
    // Another program waits, but the conversion runs here.
    const CWaitCursor wait;
    // X11 and Wayland transfers ask for bytes: UTF-8 without a QString between.
    if (preferred.id() == QMetaType::QString) return UnicodeText(m_text);
    return Utf8Text(m_text);
  } catch (const std::bad_alloc&) {
    return {};  // the asking program gets nothing; this one goes on
  }
}

// A locked block of `room` bytes, or null (`out` null too) when memory ran out.
HGLOBAL LockedBlock(uint64_t room, char*& out) {
  out = nullptr;
  if (room > UINT32_MAX) return nullptr;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<uint32_t>(room));
  out = static_cast<char*>(GlobalLock(block));
  if (!out) GlobalFree(block);
  return out ? block : nullptr;
}

// A block of `bytes` and a NUL; null when memory ran out or it would not fit.
HGLOBAL BlockOf(const char* bytes, size_t count) {
  char* out;
  HGLOBAL block = LockedBlock(uint64_t{count} + kNulBytes, out);
  if (!block) return nullptr;
  std::memcpy(out, bytes, count);
  out[count] = '\0';
  GlobalUnlock(block);
  return block;
}

// `text` in code page 932 with CR LF and a NUL, written straight into the
// block, which is then shrunk to what was written.
HGLOBAL BlockOfUnicode(const QString& text) {
  const auto* units = reinterpret_cast<const char16_t*>(text.constData());
  const auto count = static_cast<size_t>(text.size());
  uint64_t room = uint64_t{count} * kMaxCp932PerUtf16Unit + kNulBytes;
  // Only a text of gigabytes needs the exact length counted first.
  if (room > UINT32_MAX) room = uint64_t{Cp932CrLfLength(units, count)} + kNulBytes;
  char* out;
  HGLOBAL block = LockedBlock(room, out);
  if (!block) return nullptr;
  const size_t written = Utf16LfToCp932CrLf(units, count, out);
  out[written] = '\0';
  GlobalUnlock(block);
  HGLOBAL fitted = GlobalReAlloc(block, static_cast<uint32_t>(written + kNulBytes), GMEM_MOVEABLE);
  if (!fitted) GlobalFree(block);
  return fitted;
}

// The clipboard's text as a CF_TEXT block; null for none or when memory ran out.
HGLOBAL ClipboardBlock(const QMimeData* mime) {
  if (!mime) return nullptr;
  if (const auto* own = dynamic_cast<const BlockMimeData*>(mime)) {
    return BlockOf(own->Text().data(), own->Text().size());
  }
  // The toolkit's copy of another program's data is an allocation too.
  GrantToolkitAllocation();
  if (mime->hasFormat(kCfTextMimeType)) {
    const QByteArray bytes = mime->data(kCfTextMimeType);
    return BlockOf(bytes.constData(), static_cast<size_t>(bytes.size()));
  }
  {
    const QByteArray raw = mime->data(kTextPlain);
    if (!raw.isEmpty() && !IsValidUtf8(raw.constData(), static_cast<size_t>(raw.size()))) {
      return BlockOf(raw.constData(), static_cast<size_t>(raw.size()));
    }
  }
  if (!mime->hasText()) return nullptr;
  return BlockOfUnicode(mime->text());
}

}  // namespace

BOOL OpenClipboard(CWnd* owner) {
  ClipboardState& state = State();
  if (!SystemClipboard() || (state.open && state.owner != owner)) return FALSE;
  state.open = true;
  state.owner = owner;
  return TRUE;
}

BOOL CloseClipboard() {
  ClipboardState& state = State();
  if (!state.open) return FALSE;
  for (HGLOBAL block : state.blocks) GlobalFree(block);
  state.blocks.clear();
  state.open = false;
  state.owner = nullptr;
  return TRUE;
}

BOOL EmptyClipboard() {
  QClipboard* clipboard = SystemClipboard();
  if (!State().open || !clipboard) return FALSE;
  clipboard->clear();
  return TRUE;
}

HGLOBAL SetClipboardData(UINT format, HGLOBAL data) {
  QClipboard* clipboard = SystemClipboard();
  if (!State().open || !clipboard || format != CF_TEXT || !GlobalLock(data)) return nullptr;
  GlobalUnlock(data);
  try {
    GrantToolkitAllocation();
    auto* mime = new BlockMimeData(data);
    const QPointer<QMimeData> given(mime);
    clipboard->setMimeData(mime);
    if (given && clipboard->mimeData() == given) return data;
    // Not taken: the caller keeps the block.
    if (given) mime->Disown();
  } catch (const std::bad_alloc&) {
  }
  return nullptr;
}

HGLOBAL GetClipboardData(UINT format) {
  QClipboard* clipboard = SystemClipboard();
  if (!State().open || !clipboard || format != CF_TEXT) return nullptr;
  HGLOBAL block = nullptr;
  try {
    block = ClipboardBlock(clipboard->mimeData());
    if (block) State().blocks.push_back(block);
  } catch (const std::bad_alloc&) {
    GlobalFree(block);
    block = nullptr;
  }
  return block;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  QClipboard* clipboard = SystemClipboard();
  if (!clipboard || format != CF_TEXT) return FALSE;
  const QMimeData* mime = clipboard->mimeData();
  // hasText covers text/plain.
  return mime && (mime->hasFormat(kCfTextMimeType) || mime->hasText());
}

void SetClipboardToolkitBudget(long allocations) { g_toolkitBudget = allocations; }
