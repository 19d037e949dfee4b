#pragma once
// The page images of a picture log (a log that shows core photographs in place of
// layers): one cached image per log page and depth range, and the header band cut
// from the first picture. Plain holders, not stored; each owns its images.

#include <memory>

#include "core/collections.h"
#include "drawing/sjpg_image.h"

class TADCPictureLogPage : public TObject {
 public:
  qint32 Page = 0;
  double BegPage = 0;
  double EndPage = 0;
  std::unique_ptr<TSJPGImage> PageImage = std::make_unique<TSJPGImage>();
};

class TADCPictureLogHeader : public TObject {
 public:
  std::unique_ptr<TSJPGImage> HeaderImage = std::make_unique<TSJPGImage>();
};

class TADCPictureLogPages : public TVardokObjectCollectionBase<TADCPictureLogPage> {
 public:
  // The first page with the number and that depth range (reals compared with the
  // default tolerance); nil when none.
  TADCPictureLogPage* FindPage(qint32 APage, double ABegPage, double AEndPage) const;
  // A new page with an empty image, appended.
  TADCPictureLogPage* AddPage(qint32 APage, double ABegPage, double AEndPage);
  // Frees the pages and the header.
  void ClearAll();

  // Nil until a header band is made.
  std::unique_ptr<TADCPictureLogHeader> Header;
};
