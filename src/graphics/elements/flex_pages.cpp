/*
 * Looks up the picture range or depth range of a 1-based page, answering 0 where no range was
 * added for it.
 */
#include "graphics/elements/flex_pages.h"

namespace {
template <class T>
const T* RangeOf(const std::vector<T>& AList, qint32 APage) {
  // Page 1 reads entry 0; with three entries, page 3 reads entry 2, while page 4 and page 0 yield
  // null.
  return APage >= 1 && APage <= qint32(AList.size()) ? &AList[size_t(APage - 1)] : nullptr;
}
}  // namespace

void TFlexPages::Clear() {
  PagePictures.clear();
  PageDepths.clear();
  PageCount = 1;
}

qint32 TFlexPages::BeginPic(qint32 APage) const {
  const TPagePictRange* r = RangeOf(PagePictures, APage);
  return r ? r->BeginPic : 0;
}

qint32 TFlexPages::EndPic(qint32 APage) const {
  const TPagePictRange* r = RangeOf(PagePictures, APage);
  return r ? r->EndPic : 0;
}

double TFlexPages::BeginDepth(qint32 APage) const {
  const TPageDepthRange* r = RangeOf(PageDepths, APage);
  return r ? r->BeginDepth : 0;
}

double TFlexPages::EndDepth(qint32 APage) const {
  const TPageDepthRange* r = RangeOf(PageDepths, APage);
  return r ? r->EndDepth : 0;
}
