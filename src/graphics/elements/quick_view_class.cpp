#include "graphics/elements/quick_view_class.h"

#include "framework/persistent/class_info.h"

VARDOK_IMPLEMENT_CLASS(TVClass_GraphicQVClass, TV_Vardok, 444, {1, "QVClassID", "TV_PropertyWord16"})

void TVClass_GraphicQVClass::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord16>(1);
}

namespace {
// A class whose temporary instance cannot be made counts as unknown: a name shown in
// a tree never raises.
void NameAndImage(quint16 AClassID, QString& AName, qint32& AImage) {
  try {
    GetVardokClassNameAndImage(AClassID, AName, AImage);
  } catch (const std::exception&) {
    GetVardokClassNameAndImage(-1, AName, AImage);
  }
}
}  // namespace

QString TVClass_GraphicQVClass::GetUserClassName() const {
  QString name;
  qint32 image = -1;
  NameAndImage(QVClassID(), name, image);
  return name;
}

qint32 TVClass_GraphicQVClass::GetImageIndex() const {
  QString name;
  qint32 image = -1;
  NameAndImage(QVClassID(), name, image);
  return image;
}
