#pragma once
// TVClass_GraphicObjectLink: where a data-bound text element takes its data from: the
// object of a multi-object frame (1-based) and the frame query, "->UTQREP" naming the
// frame's object-manager query. Its editor asks the element that holds it for the
// frame queries.

#include <QString>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

// The frame query name that stands for the frame's object-manager query.
inline constexpr char FrameObjectManagerQueryName[] = "->UTQREP";

class TVClass_GraphicObjectLink : public TV_Vardok {
  VARDOK_CLASS(TVClass_GraphicObjectLink, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3141); }
  qint32 GetImageIndex() const override { return 25; }
  quint16 GetClassChangeMsg() const override { return 203; }
  // The nearest drawn element above the link; nil without one.
  void* GetFrameInfoHandler() override;

  quint16 MFrameObjIndex() const { return GetPVWord16(1); }
  void SetMFrameObjIndex(quint16 V) { SetPVWord16(1, V); }
  QString QueryName() const { return GetPVString(2); }
  void SetQueryName(const QString& V) { SetPVString(2, V); }
};
