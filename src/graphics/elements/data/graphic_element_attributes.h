#pragma once
// TVClass_GraphicElementAttributes: the attribute values of a line or polyline element,
// a record of the attribute structure the graphic defines (TVClass_GraphicAttributes),
// and the attribute kind of the element it was made for (run-time, copied with it).

#include <QString>
#include <QtGlobal>

#include "drawing/graphic_interfaces.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_Record;

class TVClass_GraphicElementAttributes : public TV_Vardok, public IVardokElementAttributes {
  VARDOK_CLASS(TVClass_GraphicElementAttributes, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  QString GetUserClassName() const override { return GetMsgText(2751); }
  qint32 GetImageIndex() const override { return 71; }
  // No clipboard operations.
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;

  TVClass_Record* GetAttributeRecord() const;
  // No value in the record.
  bool IsEmpty() const;
  bool AttributeRecordEmpty() const override { return IsEmpty(); }

  // 1 closed polyline, 2 line or open polyline, 0 not yet bound to a kind.
  qint32 AttributeType() const override { return FAttributeType; }
  void SetAttributeType(qint32 AType) override { FAttributeType = AType; }
  void ClearAttributeRecord() override;

 private:
  qint32 FAttributeType = 0;
};
