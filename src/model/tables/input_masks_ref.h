#pragma once
// TVClass_InputMasksRef: the marker below a table structure or object type under
// which the object-type tree shows the node "Input forms". It holds no data.

#include "framework/persistent/tv_vardok.h"

class TVClass_InputMasksRef : public TV_Vardok {
  VARDOK_CLASS(TVClass_InputMasksRef, TV_Vardok)

 public:
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 477; }
};
