#pragma once
// The templates offered when a user creates a new document of a database, project or
// object: map documents, graphic documents and RTF text documents. An RTF template
// starts with a fixed empty RTF text.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

// An owning collection whose items may be of any model class.
class TVClass_ADC_NewDocument : public TV_Vardok {
  VARDOK_CLASS(TVClass_ADC_NewDocument, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 100; }
  // A map document, a graphic document and an RTF template, as far as their classes
  // are linked into the program; the caption "Create document".
  QString ListViewUI_SelectNewClass(TV_Vardok* NewClasses) override;
};

class TVClass_ADC_NewRTFTemplate : public TV_Vardok {
  VARDOK_CLASS(TVClass_ADC_NewRTFTemplate, TV_Vardok)

 public:
  // The empty RTF document every new template starts with (single-byte characters).
  static const QByteArray DefaultRTFText;

  void InitProperties() override;
  // A template without text receives the default one; a stored text is kept.
  void AfterInitProperties() override;
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 356; }
  QString GetDocumentType() const override { return QStringLiteral("RTF"); }

  QByteArray RTFTemplateData() const;
  void SetRTFTemplateData(const QByteArray& AData);
  // Empties the stream when there is one, else creates it empty.
  void PrepareRTFTemplateData();
};
