#pragma once
// TFlexPages: the page split of a drawn element that runs over several pages (a log,
// a report table, samples): one picture range and one depth range per page, in page
// order; entry i belongs to page i + 1.

#include <QtGlobal>
#include <memory>
#include <vector>

// The first and last picture (or line) index shown on a page.
struct TPagePictRange {
  qint32 BeginPic = 0;
  qint32 EndPic = 0;
};

// The depth range shown on a page.
struct TPageDepthRange {
  double BeginDepth = 0;
  double EndDepth = 0;
};

class TFlexPages {
 public:
  // Frees every range; the page count is 1 again.
  void Clear();
  void AddPictRange(qint32 ABeginPic, qint32 AEndPic) { PagePictures.push_back({ABeginPic, AEndPic}); }
  void AddDepthRange(double ABeginDepth, double AEndDepth) { PageDepths.push_back({ABeginDepth, AEndDepth}); }
  // Of a 1-based page; 0 for a page outside the ranges.
  qint32 BeginPic(qint32 APage) const;
  qint32 EndPic(qint32 APage) const;
  double BeginDepth(qint32 APage) const;
  double EndDepth(qint32 APage) const;

  qint32 PageCount = 1;
  std::vector<TPagePictRange> PagePictures;
  std::vector<TPageDepthRange> PageDepths;
};
