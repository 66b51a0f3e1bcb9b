#pragma once
// Command tables and their routing. Every object that takes commands keeps
// a table of {ids, handler, update handler}; a constructor adds its entries,
// and an entry added later for an id shadows earlier ones, so a derived
// class (constructed after its base) overrides the base's entry.
//
// OnCmdMsg looks up the object's own table; classes that pass commands on
// (view -> document, frame -> active view ... application) override it. An
// update handler receives a CCmdUI and leaves the item as it was only by
// calling ContinueRouting.

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/win_types.h"

class QAction;
class QMenu;

// Notification codes of OnCmdMsg.
enum CommandCode : int { CN_COMMAND = 0, CN_UPDATE_COMMAND_UI = -1 };

class CCmdTarget;

// The user-interface item of a command while its update handler runs: a
// menu item or toolbar button (one QAction), a status-bar pane, or a probe.
class CCmdUI {
 public:
  virtual ~CCmdUI() = default;

  virtual void Enable(BOOL on = TRUE);
  // 0 unchecked, 1 checked, 2 indeterminate (shown as checked).
  virtual void SetCheck(int check = 1);
  void ContinueRouting() { m_bContinueRouting = TRUE; }

  // Runs the update through `target`. Without an update handler that calls
  // Enable, and with `disableIfNoHandler`, the item is enabled exactly when
  // some handler takes the command. Returns whether an update handler ran.
  BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

  UINT m_nID = 0;
  QMenu* m_pMenu = nullptr;      // the menu being opened, if any
  QAction* m_pAction = nullptr;  // the item's action, if any
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;
};

// Records whether the update handler enables the command, touching no item
// (without an action, checks and texts go nowhere).
class CTestCmdUI : public CCmdUI {
 public:
  void Enable(BOOL on = TRUE) override {
    m_bEnabled = on;
    m_bEnableChanged = TRUE;
  }
  BOOL m_bEnabled = TRUE;
};

class CCmdTarget {
 public:
  using Handler = std::function<void(UINT id)>;
  // FALSE lets the command go on to the next target.
  using HandlerEx = std::function<BOOL(UINT id)>;
  using UpdateHandler = std::function<void(CCmdUI*)>;

  CCmdTarget() = default;
  virtual ~CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;

  // CN_COMMAND runs the handler (with `probeOnly`, only says whether there
  // is one); CN_UPDATE_COMMAND_UI runs the update handler on `cmdUI`.
  // TRUE when this target (or one it routes to) took the call.
  virtual BOOL OnCmdMsg(UINT id, int code, CCmdUI* cmdUI = nullptr, BOOL probeOnly = FALSE);

 protected:
  // Handlers for the ids first..last; either may be empty.
  void AddCommandRange(UINT first, UINT last, HandlerEx handler, UpdateHandler update);

  template <class T>
  void AddCommand(UINT id, void (T::*handler)(), void (T::*update)(CCmdUI*) = nullptr) {
    T* self = static_cast<T*>(this);
    HandlerEx wrapped;
    if (handler) wrapped = [self, handler](UINT) { return (self->*handler)(), TRUE; };
    AddCommandRange(id, id, std::move(wrapped), WrapUpdate(self, update));
  }
  template <class T>
  void AddCommandRange(UINT first, UINT last, void (T::*handler)(UINT)) {
    T* self = static_cast<T*>(this);
    AddCommandRange(first, last, [self, handler](UINT n) { return (self->*handler)(n), TRUE; }, {});
  }
  template <class T>
  void AddCommandRangeEx(UINT first, UINT last, BOOL (T::*handler)(UINT)) {
    T* self = static_cast<T*>(this);
    AddCommandRange(first, last, [self, handler](UINT n) { return (self->*handler)(n); }, {});
  }
  template <class T>
  void AddUpdateHandler(UINT id, void (T::*update)(CCmdUI*)) {
    AddCommandRange(id, id, {}, WrapUpdate(static_cast<T*>(this), update));
  }
  template <class T>
  void AddUpdateHandlerRange(UINT first, UINT last, void (T::*update)(CCmdUI*)) {
    AddCommandRange(first, last, {}, WrapUpdate(static_cast<T*>(this), update));
  }

 private:
  template <class T>
  static UpdateHandler WrapUpdate(T* self, void (T::*update)(CCmdUI*)) {
    if (!update) return {};
    return [self, update](CCmdUI* ui) { (self->*update)(ui); };
  }

  struct Entry {
    UINT first, last;
    HandlerEx handler;
    UpdateHandler update;
  };
  std::vector<Entry> m_commands;
};
