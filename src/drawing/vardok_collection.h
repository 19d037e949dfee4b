#pragma once
// TVClass_VardokCollection: a stored collection whose items may be of any model
// class (the parts of a clipped point list, lists of text choices, loaded libraries).

#include <QStringList>

#include "framework/persistent/tv_vardok.h"

class TVClass_VardokCollection : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokCollection, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return QString(); }
  qint32 GetImageIndex() const override { return 58; }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  // Appends one TVClass_String per line, in order; items already there stay.
  void BuildStringCollection(const QStringList& AItems);
};
