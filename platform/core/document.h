#pragma once
// The document base: title, path name, modified flag, the attached views, and
// the open and save sequences that run a derived class's Serialize on a file
// and report failures to the user with the string-table messages.
//
// Opening: OnOpenDocument refuses a file of 4 GiB or more (lengths of the
// text are 32-bit) with message 61697 before DeleteContents, so such a file
// leaves the document untouched. A loader that asks CFile::GetLength itself
// gets the 64-bit length and must refuse (throw CMemoryException) anything
// above kMaxDocumentFileLength before allocating.
//
// Saving: OnSaveDocument writes what save_file.h chooses for the name. A
// regular file (or a new name) gets a temporary file in its directory that is
// renamed over it only after everything was written, flushed and closed. On
// failure the temporary file is removed and a file that was there stays byte
// for byte as it was; nothing partly written is ever left under the target's
// name, so callers must NOT delete the target after a failed save (that would
// destroy the old file). A FIFO or a character device is written in place;
// other kinds are refused before Serialize runs.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"

class CDocument;
class CDocTemplate;  // lives in the UI layer; the document only keeps the pointer

// Anything that shows a document: told when the document's contents change.
class CDocumentView {
 public:
  virtual ~CDocumentView() = default;
  // `sender` is the view that caused the change, or null; `hint` 0 = all.
  virtual void OnUpdate(CDocumentView* sender, intptr_t hint) = 0;
  // The document's title changed (frames show it).
  virtual void OnDocumentTitleChanged() {}
};

// Largest file a document can describe: its length must fit 32 bits.
constexpr uint64_t kMaxDocumentFileLength = UINT32_MAX;

// Called by SetPathName(path, true); the application keeps its recent-file
// list there. Returns the previous hook. An empty hook does nothing.
using RecentFileListHook = std::function<void(const std::string& path)>;
RecentFileListHook SetRecentFileListHook(RecentFileListHook hook);

// The string-table id reporting `e` (null = unknown) for a load or a save, or
// `defaultId` when the cause has no message of its own.
uint32_t SaveLoadMessageId(const CException* e, bool saving, uint32_t defaultId);
// The message text with "%1" replaced by `path`.
std::string SaveLoadMessage(const std::string& path, const CException* e, bool saving,
                            uint32_t defaultId);

class CDocument {
 public:
  CDocument() = default;
  CDocument(const CDocument&) = delete;
  CDocument& operator=(const CDocument&) = delete;
  virtual ~CDocument();

  const std::string& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(const std::string& title);
  const std::string& GetPathName() const { return m_strPathName; }
  // Stores the absolute form of `path`; the title becomes its file name
  // without directory with ASCII letters in capitals. With `addToMru` the
  // recent-file hook receives the stored path.
  virtual void SetPathName(const std::string& path, bool addToMru = true);

  bool IsModified() const { return m_bModified; }
  void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
  void SetDocTemplate(CDocTemplate* docTemplate) { m_pDocTemplate = docTemplate; }
  // Whether the frame may delete the document with its last view.
  bool m_bAutoDelete = true;

  // Views are not owned; a view removes itself before it goes away.
  void AddView(CDocumentView* view);
  void RemoveView(CDocumentView* view);
  const std::vector<CDocumentView*>& GetViews() const { return m_viewList; }
  // OnUpdate on every view except `sender`.
  void UpdateAllViews(CDocumentView* sender, intptr_t hint = 0);

  // Releases the contents; the base does nothing.
  virtual void DeleteContents() {}
  // DeleteContents, empty path name, modified flag cleared; true.
  virtual bool OnNewDocument();
  // Opens `path` for reading (others denied writing). Opening failure or a
  // file too long: reported, false, document untouched. Otherwise
  // DeleteContents, modified set, wait cursor, Serialize on a loading archive,
  // close, modified cleared, true; anything raised on the way: file aborted,
  // DeleteContents, reported, false with the modified flag still set.
  virtual bool OnOpenDocument(const std::string& path);
  // Serialize on a storing archive into what a save to `path` writes (see
  // the top of this file); failures reported, false. True with the modified
  // flag cleared.
  virtual bool OnSaveDocument(const std::string& path);
  // Reads or writes the contents; the base does nothing.
  virtual void Serialize(CArchive& ar);
  // True when the caller may discard the document. Not modified: true.
  // Otherwise asks 61699 (Yes/No/Cancel): Cancel false, No true, Yes saves
  // to the path name through OnSaveDocument (false without a path name;
  // derived documents that can ask for a name override this).
  virtual bool SaveModified();

 protected:
  // Message box (exclamation icon) with the message chosen by `e`'s cause.
  virtual void ReportSaveLoadException(const std::string& path, const CException* e, bool saving,
                                       uint32_t defaultId);

 private:
  std::string m_strTitle;
  std::string m_strPathName;
  bool m_bModified = false;
  CDocTemplate* m_pDocTemplate = nullptr;
  std::vector<CDocumentView*> m_viewList;
};
