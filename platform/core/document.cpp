/*
 * Runs a document's life: naming it, telling its views, loading, saving and asking before changes
 * are lost. Opening and saving both run the virtual Serialize through RunGuarded, which turns
 * anything thrown into a call of the caller's fail lambda, and that cleans up, reports and yields
 * false. SaveLoadMessageId picks the message from the exception's cause. Neither sequence stores
 * the path it was given; SetPathName is a separate step for the caller.
 */
#include "platform/core/document.h"

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <new>
#include <optional>

#include "platform/core/save_file.h"
#include "platform/core/user_interface.h"
#include "res/string_table.h"

namespace {

// Runs `body`; when it raises, answers `fail` with the exception that reports
// it (an exhausted heap as CMemoryException, null for one of no known kind).
template <class Body, class Fail>
bool RunGuarded(Body body, Fail fail) {
  // The handler for CException must stay first and call `fail` inside the catch: the exception
  // lives only until the handler ends. By then `body`'s locals, such as the archive, are already
  // destroyed.
  try {
    body();
  } catch (const CException& e) {
    return fail(&e);
  } catch (const std::bad_alloc&) {
    CMemoryException memory;
    return fail(&memory);
  } catch (...) {
    return fail(nullptr);
  }
  return true;
}

RecentFileListHook& RecentFileList() {
  // Built on first use, so a hook can be set even while other files' globals are still being
  // initialised.
  static RecentFileListHook hook;
  return hook;
}

std::string AbsolutePath(const std::string& path) {
  std::error_code failed;
  const std::filesystem::path absolute = std::filesystem::absolute(path, failed);
  if (failed) return path;
  // Works on the text alone: "/a/b/../c" becomes "/a/c" without asking the disk, even where b is a
  // symbolic link.
  return absolute.lexically_normal().string();
}

// The file's name without its directory, ASCII letters in capitals (other
// bytes, such as those of UTF-8 names, stay as they are).
std::string FileTitle(const std::string& path) {
  const size_t slash = path.rfind('/');
  std::string title = slash == std::string::npos ? path : path.substr(slash + 1);
  for (char& c : title) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return title;
}

}  // namespace

RecentFileListHook SetRecentFileListHook(RecentFileListHook hook) {
  RecentFileListHook previous = std::move(RecentFileList());
  RecentFileList() = std::move(hook);
  return previous;
}

uint32_t SaveLoadMessageId(const CException* e, bool saving, uint32_t defaultId) {
  // The cast gives null for a null `e` as well as for other exception types, so both end in
  // `defaultId`.
  const auto* fileError = dynamic_cast<const CFileException*>(e);
  if (fileError == nullptr) return defaultId;
  switch (fileError->m_cause) {
    case CFileException::fileNotFound:
    // A path not found while saving falls to the caller's default, which is IDS_INVALID_FILENAME
    // when the open itself failed.
    case CFileException::badPath: return saving ? defaultId : IDS_FILE_NOT_FOUND;
    case CFileException::accessDenied:
      return saving ? IDS_WRITE_ACCESS_DENIED : IDS_READ_ACCESS_DENIED;
    case CFileException::diskFull: return saving ? IDS_DISK_FULL : defaultId;
    case CFileException::generic:
    case CFileException::tooManyOpenFiles:
    case CFileException::invalidFile:
    case CFileException::badSeek:
    case CFileException::hardIO: return saving ? IDS_WRITE_FAILED : IDS_READ_FAILED;
    default: return defaultId;
  }
}

std::string SaveLoadMessage(const std::string& path, const CException* e, bool saving,
                            uint32_t defaultId) {
  return FormatMessage1(SaveLoadMessageId(e, saving, defaultId), path);
}

CDocument::~CDocument() = default;

void CDocument::SetTitle(const std::string& title) {
  m_strTitle = title;
  for (CDocumentView* view : std::vector<CDocumentView*>(m_viewList))
    view->OnDocumentTitleChanged();
}

void CDocument::SetPathName(const std::string& path, bool addToMru) {
  // An empty path clears only the name: the title stays, and neither the views nor the hook hear
  // of it.
  if (path.empty()) {
    m_strPathName.clear();
    return;
  }
  m_strPathName = AbsolutePath(path);
  SetTitle(FileTitle(m_strPathName));
  if (addToMru && RecentFileList()) RecentFileList()(m_strPathName);
}

void CDocument::AddView(CDocumentView* view) {
  assert(view != nullptr);
  assert(std::find(m_viewList.begin(), m_viewList.end(), view) == m_viewList.end());
  m_viewList.push_back(view);
}

void CDocument::RemoveView(CDocumentView* view) {
  // Detaching a view that is not in the list changes nothing.
  m_viewList.erase(std::remove(m_viewList.begin(), m_viewList.end(), view), m_viewList.end());
}

void CDocument::UpdateAllViews(CDocumentView* sender, intptr_t hint) {
  // A copy: a view may detach itself while it updates.
  for (CDocumentView* view : std::vector<CDocumentView*>(m_viewList)) {
    if (view != sender) view->OnUpdate(sender, hint);
  }
}

bool CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.clear();
  SetModifiedFlag(false);
  return true;
}

bool CDocument::OnOpenDocument(const std::string& path) {
  CFile file;
  CFileException error;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error)) {
    ReportSaveLoadException(path, &error, false, IDS_OPEN_FAILED);
    return false;
  }
  try {
    if (file.GetLength() > kMaxDocumentFileLength) {
      // Not a file exception, so the report falls through to IDS_OPEN_FAILED.
      CMemoryException tooLong;
      ReportSaveLoadException(path, &tooLong, false, IDS_OPEN_FAILED);
      return false;
    }
  } catch (const CFileException& e) {
    ReportSaveLoadException(path, &e, false, IDS_OPEN_FAILED);
    return false;
  }

  DeleteContents();
  SetModifiedFlag(true);
  // Held in an optional so that it can end before the message box appears, not at the end of the
  // function.
  std::optional<CWaitCursor> wait(std::in_place);
  auto fail = [&](const CException* e) {
    // Abort does not throw, and does nothing if Close has already given up the descriptor before
    // failing.
    file.Abort();
    wait.reset();
    DeleteContents();
    ReportSaveLoadException(path, e, false, IDS_OPEN_FAILED);
    return false;
  };
  const bool loaded = RunGuarded(
      [&] {
        CArchive archive(&file, CArchive::load);
        Serialize(archive);
        // Closed inside the guarded body, so that a failing close counts as a failed load.
        file.Close();
      },
      fail);
  if (!loaded) return false;
  wait.reset();
  SetModifiedFlag(false);
  return true;
}

bool CDocument::OnSaveDocument(const std::string& path) {
  CSaveFile file;
  CFileException error;
  if (!file.Open(path, &error)) {
    ReportSaveLoadException(path, &error, true, IDS_INVALID_FILENAME);
    return false;
  }

  std::optional<CWaitCursor> wait(std::in_place);
  auto fail = [&](const CException* e) {
    file.Discard();
    wait.reset();
    ReportSaveLoadException(path, e, true, IDS_SAVE_FAILED);
    return false;
  };
  const bool saved = RunGuarded(
      [&] {
        CArchive archive(&file.File(), CArchive::store);
        Serialize(archive);
        // Sends the last partial buffer, up to 65,535 bytes, which Commit would otherwise miss. If
        // this throws, Commit is skipped and `fail` discards the file.
        archive.Close();
        file.Commit();
      },
      fail);
  if (!saved) return false;
  wait.reset();
  SetModifiedFlag(false);
  return true;
}

void CDocument::Serialize(CArchive&) {}

bool CDocument::SaveModified() {
  if (!IsModified()) return true;
  // Only for the question's wording: path, else title, else the untitled text. The save below uses
  // the path name alone.
  std::string name = GetPathName();
  if (name.empty()) name = GetTitle();
  if (name.empty()) name = LoadString(IDS_UNTITLED);
  switch (AfxMessageBox(FormatMessage1(IDS_ASK_TO_SAVE, name), MB_YESNOCANCEL)) {
    case IDCANCEL: return false;
    case IDNO: return true;
    // Any answer but Cancel and No counts as Yes. A failed save gives false, so the caller keeps
    // the document.
    default: return !GetPathName().empty() && OnSaveDocument(GetPathName());
  }
}

void CDocument::ReportSaveLoadException(const std::string& path, const CException* e, bool saving,
                                        uint32_t defaultId) {
  std::string name = path;
  // The exception's own file name stands in only when the caller passed no path.
  if (const auto* fileError = dynamic_cast<const CFileException*>(e); name.empty() && fileError) {
    name = fileError->m_strFileName;
  }
  AfxMessageBox(SaveLoadMessage(name, e, saving, defaultId), MB_OK | MB_ICONEXCLAMATION);
}
