#pragma once
// The viewer's document: one text file (or pasted text) held whole as the
// internal text (Shift_JIS, LF only), the encoding and line-end style it came
// in, and its division into display lines at the current wrap column and tab
// width. The views only read it; it writes files only as converted copies.
//
// Invariant between loads: m_lineStarts is the layout of m_text with
// m_wrapColumns and m_tabWidth, and both containers are shrunk to fit (their
// lengths are their capacities).

#include <cstdint>
#include <string>
#include <string_view>

#include "codec/detect_scan.h"
#include "codec/encoding_kind.h"
#include "document/document_host.h"
#include "document/huge_array.h"
#include "document/laid_out_text.h"
#include "platform/core/document.h"

class CNomikaDoc : public CDocument {
 public:
  explicit CNomikaDoc(DocumentHost& host);

  int16_t m_encoding = kShiftJis;
  int16_t m_lineEnd = kLineEndCrLf;
  uint32_t m_halfwidthKanaCount = 0;
  // Characters of a Unicode source that code page 932 lacks, now 〓.
  uint32_t m_replacedCount = 0;
  HugeBuffer m_text;
  OffsetTable m_lineStarts;
  int16_t m_wrapColumns = 0;
  int16_t m_tabWidth = 0;

  // Loading.
  void DeleteContents() override;
  bool OnNewDocument() override;
  bool OnOpenDocument(const std::string& path) override;
  void Serialize(CArchive& ar) override;
  // Reads the whole file into one block and loads it; raises on failure.
  void LoadFromFile(CFile& file);
  // Takes over `block` (raw bytes) in every case: decides the encoding,
  // decodes in place, lays out. False when memory ran out; no text then.
  // `scan`, where given, holds the detector's figures for the block.
  bool LoadText(HGLOBAL block, uint32_t length, const DetectionScan* scan = nullptr);

  // The settings WrapColumns/Tabstops within the layout's limits, and back.
  void LoadLayoutSettings();
  void SaveLayoutSettings();
  // New line table for the text; false with everything kept when memory ran out.
  bool LayoutText(int wrapColumns, int tabWidth);

  // Positions and display lines.
  LaidOutText Laid() const { return LaidOutText(m_text, m_lineStarts, m_wrapColumns, m_tabWidth); }
  uint32_t GetTextLength() const { return m_text.capacity; }
  int32_t GetLineCount() const { return Laid().GetLineCount(); }
  DisplayPos GetExtent() const { return Laid().GetExtent(); }
  int32_t LineOfTextPos(TextPos pos) const { return Laid().LineOfTextPos(pos); }
  TextPos DisplayPosToTextPos(DisplayPos p) const { return Laid().DisplayPosToTextPos(p); }
  DisplayPos TextPosToDisplayPos(TextPos pos) const { return Laid().TextPosToDisplayPos(pos); }
  bool IsSecondByte(TextPos pos) const { return Laid().IsSecondByte(pos); }
  const char* GetDisplayLineText(int32_t line) const { return Laid().GetDisplayLineText(line); }
  const uint8_t* GetDisplayLineMap(int32_t line) const { return Laid().GetDisplayLineMap(line); }

  // Search.
  bool FindText(TextPos& pos, std::string_view what, bool down, bool matchCase,
                bool wholeWord) const;
  std::string GetFindSeed(TextPos from, TextPos to) const;
  bool IsWordBreakAt(TextPos pos) const;
  bool IsWholeWordAt(TextPos from, TextPos to) const;

  // Saving.
  void OnFileSaveAs();
  void OnCopyToFile();
  bool CanSaveAs() const { return GetLineCount() > 0; }
  bool CanCopyToFile() const;
  // `name` empty: ask for one. `replace`: the written file becomes the document's.
  virtual bool DoSave(const std::string& name, bool replace);
  bool SaveModified() override;
  // Writes the whole text, or the active view's selection, by SaveOptions.
  void StoreText(CArchive& ar);
  // Makes the text match a file written with widened kana; false (nothing
  // changed) when memory ran out.
  bool WidenHalfwidthKana();
  void SetEncoding(int16_t kind);
  void SetLineEnd(int16_t kind);

  DocumentHost& Host() const { return m_host; }

 private:
  int DecideEncoding(const uint8_t* bytes, uint32_t length, const DetectionScan* scan);

  DocumentHost& m_host;
};

// The name a Save As of an untitled text proposes: the title up to 8 bytes of
// code page 932 and before its first blank, "#", "%", ";", "/" or "\", with
// `extension` appended.
std::string ProposedSaveName(const std::string& title, const std::string& extension);
