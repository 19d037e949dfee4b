#pragma once
// The cross-section layer: one line feature per section line of each referenced
// cross-section document ("VGF"). Each reference keeps the lines it read with the
// document's date, so that an unchanged document is not loaded again.

#include <QString>
#include <QtGlobal>

#include "gis/maps/vore_layer_vector.h"

class TVClass_DocumentItem;
class TVClass_SectionPoints;

// The section lines of one document, in the order they were read.
class TVClass_VORE_BufferedSectionPoints : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_BufferedSectionPoints, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_SectionPoints* Line(qint32 AIndex) const;
};

class TVClass_CrossSectionRef : public TV_Vardok {
  VARDOK_CLASS(TVClass_CrossSectionRef, TV_Vardok)

 public:
  void InitProperties() override;
  quint32 ADCID() const { return GetPVWord32(1); }
  void SetADCID(quint32 V) { SetPVWord32(1, V); }
  double CSTimeStamp() const { return GetPVTDateTime(2); }
  void SetCSTimeStamp(double V) { SetPVTDateTime(2, V); }
  TVClass_VORE_BufferedSectionPoints* BufferedSectionPoints() const {
    return GetObjectAs<TVClass_VORE_BufferedSectionPoints>(3);
  }
  quint32 EPSG() const { return GetPVWord32(4); }
  void SetEPSG(quint32 V) { SetPVWord32(4, V); }
};

class TVClass_CrossSectionRefs : public TV_Vardok {
  VARDOK_CLASS(TVClass_CrossSectionRefs, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_CrossSectionRef* Ref(qint32 AIndex) const;
};

class TVClass_VORE_LayerCrossSection : public TVClass_VORE_LayerElementarVector {
  VARDOK_CLASS(TVClass_VORE_LayerCrossSection, TVClass_VORE_LayerElementarVector)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  qint32 GetImageIndex() const override { return 210; }
  void ChangeInternalDocumentLinks(TV_Vardok* ChangeInfo) override;
  void DoBuildLayer(TEGIS_LoadMode ALoadMode) override;
  void GetLayerParamsFromGIS() override;
  void ShapeSelectionChanged(qint32 AShape) override;
  QString GetObjIDFieldname() const override { return QStringLiteral("ADC_ID"); }
  void WEBMAP_LayerToJSON(const QString& ATempFileName) override;

  TVClass_CrossSectionRefs* CrossSectionRefs() const { return GetObjectAs<TVClass_CrossSectionRefs>(3); }
  quint32 EPSGCode() const { return GetPVWord32(5); }
  void SetEPSGCode(quint32 V) { SetPVWord32(5, V); }

  // Appends a reference to the document (its id; date and EPSG code 0).
  TVClass_CrossSectionRef* AddDocReference(const TVClass_DocumentItem& ADoc);
  // One line feature for the section line of the document, in the system of AEPSG.
  void AddSectionLine(const TVClass_SectionPoints* APoints, const TVClass_DocumentItem& AItem, quint32 AEPSG);

 private:
  // Adds the section's line to the buffer and the layer; false when the section lacks one.
  void AddSectionOf(const TV_Vardok* ASection, TVClass_CrossSectionRef& ARef, const TVClass_DocumentItem& AItem);
};
