#pragma once
// The names and fills of the ground-model layers a cross section draws, one entry per
// layer in the order of the layer data.

#include <QString>

#include "framework/persistent/tv_vardok.h"

class TVClass_SignOutLine;

class TVClass_SectionLayerInfo : public TV_Vardok {
  VARDOK_CLASS(TVClass_SectionLayerInfo, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return SectionLayername(); }
  // An empty name becomes "untitled".
  void SetUserClassName(const QString& AName) override;
  qint32 GetImageIndex() const override { return 151; }
  QString SectionLayername() const { return GetPVString(1); }
  void SetSectionLayername(const QString& V) { SetPVString(1, V); }
  TVClass_SignOutLine* SignOutLine() const;
};

class TVClass_SectionLayerInfos : public TV_Vardok {
  VARDOK_CLASS(TVClass_SectionLayerInfos, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 180; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_SectionLayerInfo* AddInfo(const QString& AName);
};
