/*
 * Offers the kinds of new document a user can create and holds the templates chosen from them. The
 * collection builds one sample object per selectable class, looked up by class number, and hands
 * them to the list from which an item is picked. An RTF template keeps its text as bytes in stream
 * property 1; once its properties are set up, it looks at that stream and puts in a default text
 * if nothing is there. Reading, replacing and emptying the text all go through the same stream
 * property.
 */
#include "exchange/settings/new_documents.h"

#include <memory>

#include "core/messages.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_files.h"
#include "framework/persistent/vardok_stream.h"

VARDOK_IMPLEMENT_CLASS(TVClass_ADC_NewDocument, TV_Vardok, 741,
                       {0, "Document", "TVClass_ADC_NewRTFTemplate"})
VARDOK_IMPLEMENT_CLASS(TVClass_ADC_NewRTFTemplate, TV_Vardok, 1004,
                       {1, "RTFTemplateData", "TV_PropertyStream"})

namespace {
// These numbers are looked up in the class registry at run time, so the map and graphic classes
// need no include here. The last one must stay equal to the number TVClass_ADC_NewRTFTemplate is
// registered with above.
constexpr qint32 kMapDocumentClassID = 684;
constexpr qint32 kGraphicClassID = 135;
constexpr qint32 kRTFTemplateClassID = 1004;
}  // namespace

// Font sizes in RTF count half points, so fs20 gives 10 point Verdana.
const QByteArray TVClass_ADC_NewRTFTemplate::DefaultRTFText = QByteArrayLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 "
    "Verdana;}}\\viewkind4\\uc1\\pard\\f0\\fs20\\par}");

// ---- New documents --------------------------------------------------------------------------

void TVClass_ADC_NewDocument::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TV_Vardok::StaticClass());
}

void TVClass_ADC_NewDocument::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = {tcfb_selectnewclass};
  // Items are templates of several classes, chosen when added (a plain object would be
  // no template and has no class XML of its own); the RTF template stands for them.
  CollectionOptions.CollectionClass = TVClass_ADC_NewRTFTemplate::StaticClass();
  CollectionOptions.HintRes = 3256;
  CollectionOptions.MinItemCount = 0;
}

void TVClass_ADC_NewDocument::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

QString TVClass_ADC_NewDocument::GetUserClassName() const { return GetMsgText(1661); }

QString TVClass_ADC_NewDocument::ListViewUI_SelectNewClass(TV_Vardok* NewClasses) {
  // A class that is not registered is left out instead of failing. Ownership of each new object
  // passes to NewClasses through release(); with a null NewClasses the call only answers the
  // caption.
  if (NewClasses)
    for (const qint32 id : {kMapDocumentClassID, kGraphicClassID, kRTFTemplateClassID})
      if (GetVardokClass(id)) NewClasses->AddToCollector(CreateVardokClassByID(id).release());
  return GetMsgText(1661);
}

// ---- RTF template ---------------------------------------------------------------------------

void TVClass_ADC_NewRTFTemplate::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyStream>(1);
}

void TVClass_ADC_NewRTFTemplate::AfterInitProperties() {
  inherited::AfterInitProperties();
  // A stored template keeps its text; an empty one (also from class XML, which carries
  // no stream data) starts with the empty document.
  if (RTFTemplateData().isEmpty()) SetRTFTemplateData(DefaultRTFText);
}

void TVClass_ADC_NewRTFTemplate::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

QString TVClass_ADC_NewRTFTemplate::GetUserClassName() const { return GetMsgText(4638); }

QByteArray TVClass_ADC_NewRTFTemplate::RTFTemplateData() const {
  // A missing stream and an empty one both read as an empty array, which is why
  // AfterInitProperties can treat them alike.
  const TVardokStream* s = GetStreamProperty(1);
  return s ? s->Data() : QByteArray();
}

void TVClass_ADC_NewRTFTemplate::SetRTFTemplateData(const QByteArray& AData) {
  // The property receives a new stream holding the given bytes, so nothing of a longer earlier
  // text can remain behind.
  SetStreamProperty(1, std::make_unique<TVardokStream>(AData));
}

// This leaves the text empty and does not bring back DefaultRTFText; that happens only in
// AfterInitProperties.
void TVClass_ADC_NewRTFTemplate::PrepareRTFTemplateData() { PrepareStreamProperty(1); }
