#pragma once
// A user interface for tests: records every message box, beep, wait-cursor
// change and progress, and answers message boxes from a script. Progress
// also reaches the installed ProgressPane, as in the program.

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/user_interface.h"

class RecordingUserInterface : public UserInterface {
 public:
  struct Message {
    std::string text;
    unsigned style;
  };

  // Answers for the coming message boxes, in order. When the script is used
  // up, or its answer is not a button of the box, the box's first button.
  void Script(std::initializer_list<int> answers) { m_answers.insert(m_answers.end(), answers); }

  int MessageBox(const std::string& text, unsigned style) override {
    m_messages.push_back({text, style});
    m_events.push_back("message");
    int answer = FirstAnswerOfStyle(style);
    if (!m_answers.empty()) {
      if (IsAnswerOfStyle(m_answers.front(), style)) answer = m_answers.front();
      m_answers.pop_front();
    }
    return answer;
  }
  void MessageBeep(unsigned style) override {
    m_beeps.push_back(style);
    m_events.push_back("beep");
  }

  void ShowProgress(int percent) override {
    m_progress.push_back(percent);
    UserInterface::ShowProgress(percent);
  }
  void EndProgress() override {
    m_progress.push_back(kProgressEnd);
    UserInterface::EndProgress();
  }

  const std::vector<Message>& Messages() const { return m_messages; }
  // The percents shown, each end of the progress as kProgressEnd.
  static constexpr int kProgressEnd = -1;
  const std::vector<int>& Progress() const { return m_progress; }
  const std::vector<unsigned>& Beeps() const { return m_beeps; }
  // Wait-cursor visibility as last shown.
  bool WaitCursorShown() const { return m_waitCursorShown; }
  // "message", "beep", "wait on", "wait off" in the order they happened.
  const std::vector<std::string>& Events() const { return m_events; }
  void Clear() {
    m_messages.clear();
    m_beeps.clear();
    m_events.clear();
    m_answers.clear();
    m_progress.clear();
  }

 protected:
  void ShowWaitCursor(bool shown) override {
    m_waitCursorShown = shown;
    m_events.push_back(shown ? "wait on" : "wait off");
  }

 private:
  std::deque<int> m_answers;
  std::vector<Message> m_messages;
  std::vector<unsigned> m_beeps;
  std::vector<std::string> m_events;
  std::vector<int> m_progress;
  bool m_waitCursorShown = false;
};
