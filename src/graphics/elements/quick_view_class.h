#pragma once
// TVClass_GraphicQVClass: one element class that takes part in the quick-view handling
// of a graphic, referred to by its persistent class id. It shows the name and image
// of that class, or "unknown" and no image for an id without a class.

#include <QString>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

class TVClass_GraphicQVClass : public TV_Vardok {
  VARDOK_CLASS(TVClass_GraphicQVClass, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_GraphicQVClass)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override;

  quint16 QVClassID() const { return GetPVWord16(1); }
  void SetQVClassID(quint16 V) { SetPVWord16(1, V); }
};
