#pragma once
// TVClass_String: one text as a model object (property 1 StringValue), the item of
// plain text lists such as an object type's linked types.

#include <QString>

#include "framework/persistent/tv_vardok.h"

class TVClass_String : public TV_Vardok {
  VARDOK_CLASS(TVClass_String, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_String)

 public:
  void InitProperties() override;
  // The text itself.
  QString GetUserClassName() const override { return StringValue(); }

  QString StringValue() const { return GetPVString(1); }
  void SetStringValue(const QString& V) { SetPVString(1, V); }
};
