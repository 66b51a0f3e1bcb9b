#pragma once
// What a frame needs to make its views: which view to create, for which
// document. Passed through frame and view creation.

#include <functional>

class CDocument;
class CView;
class QWidget;

// Makes a view (not yet created) as a child of the parent widget.
using ViewFactory = std::function<CView*(QWidget* parent)>;

struct CCreateContext {
  ViewFactory m_pNewViewClass;
  CDocument* m_pCurrentDoc = nullptr;
};

struct CREATESTRUCT {
  void* lpCreateParams = nullptr;  // the CCreateContext, when there is one
};
using LPCREATESTRUCT = CREATESTRUCT*;

template <class T>
ViewFactory MakeViewFactory() {
  return [](QWidget* parent) -> CView* { return new T(parent); };
}
