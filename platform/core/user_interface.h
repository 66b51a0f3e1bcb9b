#pragma once
// The hooks through which core code asks or tells the user: message boxes,
// the beep, the wait cursor and the progress of long work. The Qt layer
// installs its own implementation; without one, a headless implementation
// writes messages to stderr and answers a configurable default. Texts are
// UTF-8.

#include <chrono>
#include <cstdint>
#include <string>

// Message-box styles: one button set, optionally one icon.
enum MessageBoxStyle : unsigned {
  MB_OK = 0x0000,
  MB_OKCANCEL = 0x0001,
  MB_ABORTRETRYIGNORE = 0x0002,
  MB_YESNOCANCEL = 0x0003,
  MB_YESNO = 0x0004,
  MB_RETRYCANCEL = 0x0005,
  MB_TYPEMASK = 0x000F,

  MB_ICONHAND = 0x0010,
  MB_ICONSTOP = MB_ICONHAND,
  MB_ICONQUESTION = 0x0020,
  MB_ICONEXCLAMATION = 0x0030,
  MB_ICONASTERISK = 0x0040,
  MB_ICONINFORMATION = MB_ICONASTERISK,
  MB_ICONMASK = 0x00F0,

  MB_DEFBUTTON1 = 0x0000,
  MB_DEFBUTTON2 = 0x0100,
  MB_DEFBUTTON3 = 0x0200,
  MB_DEFMASK = 0x0F00,
};

// The button a message box was closed with.
enum MessageBoxAnswer : int {
  IDOK = 1,
  IDCANCEL = 2,
  IDABORT = 3,
  IDRETRY = 4,
  IDIGNORE = 5,
  IDYES = 6,
  IDNO = 7,
};

class UserInterface {
 public:
  virtual ~UserInterface() = default;

  // Shows `text` with the buttons and icon of `style`; returns the answer.
  virtual int MessageBox(const std::string& text, unsigned style) = 0;
  // `style` is 0xFFFFFFFF (the speaker) or an MB_ICON value.
  virtual void MessageBeep(unsigned style) = 0;

  // Wait-cursor nesting: the cursor shows while at least one Begin is not yet
  // matched by its End. Restore shows it again (after a modal dialog took it
  // away) when the count is above zero, else shows the normal cursor.
  void BeginWaitCursor();
  void EndWaitCursor();
  void RestoreWaitCursor();
  int WaitCursorCount() const { return m_waitCursorCount; }

  // The progress of long work (CProgress): `percent` 0..100 done, rising,
  // until EndProgress. The base hands both to the installed ProgressPane.
  virtual void ShowProgress(int percent);
  virtual void EndProgress();
  // Work shows its progress only once it has run this long.
  std::chrono::steady_clock::duration ProgressDelay() const { return m_progressDelay; }
  void SetProgressDelay(std::chrono::steady_clock::duration delay) { m_progressDelay = delay; }

 protected:
  // Called on every change of nesting and on Restore with whether the wait
  // cursor should be visible.
  virtual void ShowWaitCursor(bool shown) = 0;

 private:
  int m_waitCursorCount = 0;
  std::chrono::steady_clock::duration m_progressDelay = std::chrono::milliseconds(500);
};

// Where the program's window shows progress (its status bar); none headless.
class ProgressPane {
 public:
  virtual void ShowProgress(int percent) = 0;
  virtual void EndProgress() = 0;

 protected:
  ~ProgressPane() = default;
};
// Installs `pane` (not owned; null for none) and returns the previous one.
ProgressPane* SetProgressPane(ProgressPane* pane);

// Writes every message to stderr and answers `defaultAnswer` when it is one of
// the buttons of the box, otherwise the box's first button (IDOK, IDABORT,
// IDYES, IDRETRY). Beeps and cursors are silent.
class HeadlessUserInterface : public UserInterface {
 public:
  explicit HeadlessUserInterface(int defaultAnswer = IDCANCEL) : m_defaultAnswer(defaultAnswer) {}
  // False silences the messages (tests); on by default.
  void SetPrintMessages(bool print) { m_printMessages = print; }

  int MessageBox(const std::string& text, unsigned style) override;
  void MessageBeep(unsigned) override {}

 protected:
  void ShowWaitCursor(bool) override {}

 private:
  int m_defaultAnswer;
  bool m_printMessages = true;
};

// True when `answer` is one of the buttons of `style`.
bool IsAnswerOfStyle(int answer, unsigned style);
// The first button of `style` (what Enter on the default button gives).
int FirstAnswerOfStyle(unsigned style);

// The installed implementation; a process-wide headless one until another is set.
UserInterface& GetUserInterface();
// Installs `ui` (not owned; null reinstalls the headless one) and returns the
// previous one (null when that was the headless one).
UserInterface* SetUserInterface(UserInterface* ui);

// Installs an implementation for its lifetime and then puts the previous one back.
class ScopedUserInterface {
 public:
  explicit ScopedUserInterface(UserInterface& ui) : m_previous(SetUserInterface(&ui)) {}
  ~ScopedUserInterface() { SetUserInterface(m_previous); }
  ScopedUserInterface(const ScopedUserInterface&) = delete;
  ScopedUserInterface& operator=(const ScopedUserInterface&) = delete;

 private:
  UserInterface* m_previous;
};

// Conveniences on the installed implementation.
int AfxMessageBox(const std::string& text, unsigned style = MB_OK);
// The string-table text of `id`.
int AfxMessageBox(uint32_t id, unsigned style = MB_OK);
void MessageBeep(unsigned style);

// Shows the wait cursor for its lifetime.
class CWaitCursor {
 public:
  CWaitCursor() : m_ui(GetUserInterface()) { m_ui.BeginWaitCursor(); }
  ~CWaitCursor() { m_ui.EndWaitCursor(); }
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
  void Restore() { m_ui.RestoreWaitCursor(); }

 private:
  UserInterface& m_ui;
};

// The progress of one piece of long work, on the UI thread only, for its
// lifetime: Set reports how much of `total` is done, at chunk boundaries.
// Nothing shows until the work has run ProgressDelay; then each new whole
// percent shows once, and the end takes it away. Set is cheap between
// percents (no clock). Work started inside another's scope fills the part of
// the outer one that the outer Set said it would reach next.
class CProgress {
 public:
  explicit CProgress(uint64_t total);
  ~CProgress();
  CProgress(const CProgress&) = delete;
  CProgress& operator=(const CProgress&) = delete;

  // `done` of the total is done; work nested from here runs up to `nestedEnd`.
  void Set(uint64_t done, uint64_t nestedEnd = 0);

 private:
  // Basis points (0..10000) of the outermost work.
  void Reach(uint64_t basisPoints);

  UserInterface& m_ui;
  CProgress* m_outer;
  uint64_t m_total;
  uint64_t m_base = 0, m_span = 10000;  // this work's part of the outermost
  uint64_t m_nestedBase = 0, m_nestedSpan = 0;
  // The outermost's state.
  std::chrono::steady_clock::time_point m_start;
  uint64_t m_nextPercentAt = 0;  // basis points at which the next percent begins
  int m_shown = -1;              // the percent shown, -1 for none
};
