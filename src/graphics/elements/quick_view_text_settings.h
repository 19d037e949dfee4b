#pragma once
// The quick-view settings of texts: a replacement content for a chosen text element
// and the number of the first printed page, and the run-time list of the elements a
// quick-view setting works on (a reference name with links to an element and to a
// detail object inside it; neither is owned).

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <utility>
#include <vector>

#include "graphics/elements/quick_view_elements.h"

class TVClass_QVC_ElementReference : public TV_Vardok {
  VARDOK_CLASS(TVClass_QVC_ElementReference, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_QVC_ElementReference)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;

  QString ReferenceName() const { return GetPVString(1); }
  void SetReferenceName(const QString& V) { SetPVString(1, V); }

  TV_Vardok* FElementarReference = nullptr;
  TV_Vardok* FDetailReference = nullptr;
};

// Reference names in collection order, each with its reference.
using TQVCReferenceList = std::vector<std::pair<QString, TVClass_QVC_ElementReference*>>;

class TVClass_QVC_ElementReferences : public TV_Vardok {
  VARDOK_CLASS(TVClass_QVC_ElementReferences, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_QVC_ElementReference* Reference(qint32 AIndex) const;
  // Appends a reference of that name with the two links.
  TVClass_QVC_ElementReference* AddReference(const QString& AReferenceName, TV_Vardok* AElementarReference,
                                             TV_Vardok* ADetailReference);
  // The list cleared, then every reference's name with the reference, in collection order.
  void BuildList(TQVCReferenceList& AList) const;
};

class TVClass_QVC_TextSelElement : public TVClass_QVC_Elementar {
  VARDOK_CLASS(TVClass_QVC_TextSelElement, TVClass_QVC_Elementar)
  VARDOK_FIXED_DECLARATIONS(TVClass_QVC_TextSelElement)

 public:
  void InitProperties() override;
  // The reference to the text element being worked on, made with the run-time data.
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void InitHelp() override { SetHelpClassID(3663); }
  QString GetUserClassName() const override { return GetMsgText(3622); }
  qint32 GetImageIndex() const override { return 21; }
  quint16 GetClassChangeMsg() const override { return 202; }

  QString ElementName() const { return GetPVString(1); }
  void SetElementName(const QString& V) { SetPVString(1, V); }
  QString Text() const { return GetPVString(2); }
  void SetText(const QString& V) { SetPVString(2, V); }
  bool AsRTF() const { return GetPVBoolean(3); }
  void SetAsRTF(bool V) { SetPVBoolean(3, V); }

  TVClass_QVC_ElementReference* FQVC_ElementReference() const { return FElementReference.get(); }

 private:
  std::unique_ptr<TVClass_QVC_ElementReference> FElementReference;
};

class TVClass_QVC_PrintPageStartNumber : public TVClass_QVC_Elementar {
  VARDOK_CLASS(TVClass_QVC_PrintPageStartNumber, TVClass_QVC_Elementar)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void InitHelp() override { SetHelpClassID(3666); }
  QString GetUserClassName() const override { return GetMsgText(3615); }
  qint32 GetImageIndex() const override { return 58; }
  quint16 GetClassChangeMsg() const override { return 202; }

  quint16 StartNumber() const { return GetPVWord16(1); }
  void SetStartNumber(quint16 V) { SetPVWord16(1, V); }
};
