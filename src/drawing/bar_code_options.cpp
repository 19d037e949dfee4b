/*
 * Stores the persistent settings for drawing a bar code and translates its turn between tenths of
 * a degree, whole degrees and an enumeration. Both ways of reading the turn go through
 * RendererRotation, so they agree.
 */
#include "drawing/bar_code_options.h"

#include "core/messages.h"

VARDOK_IMPLEMENT_CLASS(TVClass_PictureBarCodeOptions, TV_Vardok, 1043,
                       {1, "BarCodeSymbology", "TV_PropertyByte"},
                       {2, "ShowText", "TV_PropertyBoolean"},
                       {3, "RotationAngle", "TV_PropertyInt16"},
                       {4, "Color", "TV_PropertyInt32"})

void TVClass_PictureBarCodeOptions::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetBarCodeSymbology(CodeEAN13);
  if (InitProperty<TV_PropertyByte>(2)) SetShowText(true);
  if (InitProperty<TV_PropertyInt16>(3)) SetRotationAngle(0);
  if (InitProperty<TV_PropertyInt32>(4)) SetColor(0);
}

qint32 TVClass_PictureBarCodeOptions::RendererRotation() const {
  // The bounds are tested from the largest down, so a value between quarter turns falls to the
  // lower one: 1350 gives 90 and 2699 gives 180. Negative values give 0.
  const qint32 angle = RotationAngle();
  if (angle >= 2700) return -90;
  if (angle >= 1800) return 180;
  if (angle >= 900) return 90;
  return 0;
}

QString TVClass_PictureBarCodeOptions::GetUserClassName() const { return GetMsgText(3167); }

TcxRotationAngle TVClass_PictureBarCodeOptions::CXRotationAngle() const {
  switch (RendererRotation()) {
    case -90:
      return raMinus90;
    case 180:
      return ra180;
    case 90:
      return raPlus90;
    default:
      return ra0;
  }
}

void TVClass_PictureBarCodeOptions::SetCXRotationAngle(TcxRotationAngle V) {
  // Stores the lower bound of each range, so CXRotationAngle reads back the turn that was set.
  switch (V) {
    case raPlus90:
      SetRotationAngle(900);
      break;
    case raMinus90:
      SetRotationAngle(2700);
      break;
    case ra180:
      SetRotationAngle(1800);
      break;
    default:
      SetRotationAngle(0);
  }
}
