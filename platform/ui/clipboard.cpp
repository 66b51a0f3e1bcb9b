#include "platform/ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringDecoder>
#include <cstring>
#include <string>
#include <vector>

#include "platform/ui/sjis_text.h"

namespace {

constexpr const char* kTextPlain = "text/plain";

struct ClipboardState {
  bool open = false;
  CWnd* owner = nullptr;
  // Blocks the clipboard owns until it closes.
  std::vector<HGLOBAL> blocks;
};

ClipboardState& State() {
  static ClipboardState state;
  return state;
}

QClipboard* SystemClipboard() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
  return QGuiApplication::clipboard();
}

bool IsUtf8(const QByteArray& bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString ignored = decoder(bytes);
  return !decoder.hasError();
}

QString WithLf(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }
QString WithCrLf(const QString& text) {
  return WithLf(text).replace(u'\n', QStringLiteral("\r\n"));
}

// The clipboard's text as CF_TEXT bytes (without the NUL); false for none.
bool ClipboardBytes(const QMimeData* mime, std::string& bytes) {
  if (!mime) return false;
  if (mime->hasFormat(kCfTextMimeType)) {
    bytes = mime->data(kCfTextMimeType).toStdString();
    return true;
  }
  const QByteArray raw = mime->data(kTextPlain);
  if (!raw.isEmpty() && !IsUtf8(raw)) {
    bytes = raw.toStdString();
    return true;
  }
  if (!mime->hasText()) return false;
  bytes = QStringToCp932(WithCrLf(mime->text()));
  return true;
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
  if (!State().open || !clipboard || format != CF_TEXT || !data) return nullptr;
  const auto* bytes = static_cast<const char*>(GlobalLock(data));
  if (!bytes) return nullptr;
  const size_t size = GlobalSize(data);
  const void* nul = std::memchr(bytes, '\0', size);
  const size_t length = nul ? static_cast<size_t>(static_cast<const char*>(nul) - bytes) : size;
  const QByteArray text(bytes, static_cast<qsizetype>(length));
  GlobalUnlock(data);
  auto* mime = new QMimeData;
  mime->setText(WithLf(Cp932ToQString(text.constData(), length)));
  mime->setData(kCfTextMimeType, text);
  clipboard->setMimeData(mime);
  if (!clipboard->mimeData() || !clipboard->mimeData()->hasFormat(kCfTextMimeType)) return nullptr;
  State().blocks.push_back(data);
  return data;
}

HGLOBAL GetClipboardData(UINT format) {
  QClipboard* clipboard = SystemClipboard();
  if (!State().open || !clipboard || format != CF_TEXT) return nullptr;
  std::string bytes;
  if (!ClipboardBytes(clipboard->mimeData(), bytes)) return nullptr;
  if (bytes.size() >= UINT32_MAX) return nullptr;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<uint32_t>(bytes.size() + 1));
  auto* out = static_cast<char*>(GlobalLock(block));
  if (!out) {
    GlobalFree(block);
    return nullptr;
  }
  std::memcpy(out, bytes.data(), bytes.size());
  out[bytes.size()] = '\0';
  GlobalUnlock(block);
  State().blocks.push_back(block);
  return block;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  QClipboard* clipboard = SystemClipboard();
  if (!clipboard || format != CF_TEXT) return FALSE;
  const QMimeData* mime = clipboard->mimeData();
  return mime &&
         (mime->hasFormat(kCfTextMimeType) || mime->hasText() || mime->hasFormat(kTextPlain));
}
