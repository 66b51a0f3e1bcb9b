#pragma once
// The application's three option commands: each fills its dialog from the
// settings, runs it, and only after OK stores the fields back, every switch
// as 0 or 1. The settings change in memory; the profile gets them when the
// program ends. Each answers the dialog's result.

class CWnd;
class Settings;

// Dialog 107: InquireWhenStrayed, PreferWinText.
int RunOpenSettings(Settings& settings, CWnd* parent = nullptr);
// Dialog 111: Path, ViaClipboard, Arguments.
int RunEditorSettings(Settings& settings, CWnd* parent = nullptr);
// Dialog 108: ResembleLess, SaveFrameStatus, InquireWhenPaste.
int RunEtcSettings(Settings& settings, CWnd* parent = nullptr);
