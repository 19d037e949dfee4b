// The structure of an object's ground description: boreholes, layers, sub-layers,
// descriptions, ground types and properties, their links to the configuration,
// depths, checks, GUIDs and the texts shown in lists.

#include "model/grounddescriptions/ugl_helpers.h"
#include "model/grounddescriptions/ugl_ground_description.h"

#include <algorithm>

#include "framework/classes/localize_strings.h"
#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/identifiers.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/text_primitives.h"
#include "core/process_values.h"
#include "core/real_numbers.h"
#include "core/vardok_error.h"
#include "model/dictionaries/dictionary.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/legacy/legacy_graphics.h"
#include "model/tables/field_def.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/valid_info.h"
#include "model/grounddescriptions/ugl_conf.h"
#include "model/grounddescriptions/ugl_configs.h"
#include "model/grounddescriptions/ugl_object_intf.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/input_mask.h"
#include "model/objecttypes/mask_item_edit.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/field_defs.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"


using ugl::Enclosing;
using ugl::ItemAs;
// Registers the persistent classes of a ground description and implements how they are built,
// looked up, checked and named. An object holds boreholes, each with its own layers and with
// samples that reuse the same layer classes; layers and sub-layers own a description with ground
// types, and these own property values. Nodes find their context by searching upwards with
// Enclosing, so a ground type reaches its configuration through the layer data and the borehole,
// and the lookup gives null on a detached node. InitProperties creates the numbered slots listed
// here, which the accessors use again, and AfterInitProperties then brings the children in line
// with the configuration. Changed ground data goes through CheckCalcDescription to the owning
// layer or sub-layer, which regenerates its text or marks a user-written one as outdated.
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_Borehole, TV_Vardok, 539,
                       {1, "StandardID", "TV_PropertyWord16"},
                       {2, "LayerData", "TVClass_UGL_LayerData"},
                       {3, "SampleData", "TVClass_UGL_SampleData"},
                       {4, "DescriptionTypeMacro", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_Sample, TV_Vardok, 540,
                       {1, "INVID", "TV_PropertyString"},
                       {2, "LayerData", "TVClass_UGL_LayerData"})
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_Property, TV_Vardok, 552,
                       {1, "PropertyGUID", "TV_PropertyWord16"},
                       {2, "PropValue", "TV_PropertyString"},
                       {3, "UGL_PropertyGUID", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_Properties, TV_Vardok, 553,
                       {0, "UGL_Properties", "TVClass_UGL_Property"})
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_GroundType, TV_Vardok, 554,
                       {1, "GroundTypeID", "TV_PropertyWord16"},
                       {2, "UGL_Properties", "TVClass_UGL_Properties"},
                       {3, "UGL_GroundTypeID", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_GroundTypes, TV_Vardok, 555,
                       {0, "UGL_GroundTypes", "TVClass_UGL_GroundType"})
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_Description, TV_Vardok, 556,
                       {1, "InterbeddedCode", "TV_PropertyString"},
                       {2, "UGL_GroundTypes", "TVClass_UGL_GroundTypes"})
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_SubLayer, TV_Vardok, 557,
                       {1, "Top", "TV_PropertyReal"},
                       {2, "TopDefined", "TV_PropertyBoolean"},
                       {3, "Bottom", "TV_PropertyReal"},
                       {4, "BottomDefined", "TV_PropertyBoolean"},
                       {5, "UGL_Description", "TVClass_UGL_Description"},
                       {6, "Description", "TV_PropertyString"},
                       {7, "PlotToGraphic", "TV_PropertyBoolean"},
                       {8, "TransparentGraphic", "TV_PropertyBoolean"},
                       {9, "UserDefinedDescription", "TV_PropertyBoolean"},
                       {10, "AtDefined", "TV_PropertyBoolean"},
                       {11, "UGL_SubLayerGUID", "TV_PropertyString"},
                       {12, "UGL_SubLayerStreamGUID", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_SubLayers, TV_Vardok, 558,
                       {0, "UGL_SubLayers", "TVClass_UGL_SubLayer"})
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_Layer, TV_Vardok, 559,
                       {1, "Bottom", "TV_PropertyReal"},
                       {2, "UGL_Description", "TVClass_UGL_Description"},
                       {3, "UGL_SubLayers", "TVClass_UGL_SubLayers"},
                       {4, "Description", "TV_PropertyString"},
                       {5, "UserDefinedDescription", "TV_PropertyBoolean"},
                       {6, "GroundUnit", "TV_PropertyString"},
                       {7, "UnitSymbol", "TV_PropertyString"},
                       {8, "UGL_LayerGUID", "TV_PropertyString"},
                       {9, "UGL_LayerStreamGUID", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_Layers, TV_Vardok, 560,
                       {0, "UGL_Layers", "TVClass_UGL_Layer"})
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_LayerData, TV_Vardok, 561,
                       {1, "UGL_Layers", "TVClass_UGL_Layers"})
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_Samples, TV_Vardok, 613,
                       {0, "UGL_Samples", "TVClass_UGL_Sample"})
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_SampleData, TV_Vardok, 614,
                       {1, "UGL_Samples", "TVClass_UGL_Samples"})
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_Boreholes, TV_Vardok, 1269,
                       {0, "UGL_Boreholes", "TVClass_UGL_Borehole"})
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_ObjectGroundDescription, TV_Vardok, 1270,
                       {1, "UGL_Boreholes", "TVClass_UGL_Boreholes"})

TUIOnDuplicateUGL_Borhole FUIOnDuplicateUGL_Borhole;

namespace {

// Common options for the layer-like collections. It sets MinItemCount to 0, so a collection that
// needs another minimum must set it after this call, as the ground types do.
void LayerCollectionInfo(TCollectionOptions& O, TV_VardokClass AItemClass) {
  O.CollectionClass = AItemClass;
  O.CollectionFrameOption = {tcfb_allbuttons, tcfb_hideworkbutton};
  O.PropsMsg = 296;
  O.HintRes = 3256;
  O.MinItemCount = 0;
}

// Depths become compare IDs of layers and sub-layers through this one format, so a change here
// changes the IDs of both.
QString FloatText(double V) { return StrFormatFloatShort(V); }

// The changed-data message of a user-written text whose layer data changed.
QString ChangedDataMessage() {
  return GetMsgTextFmt(5889, {GetMsgText(5844)}) + QStringLiteral("\r\n\r\n") +
         GetMsgTextFmt(5894, {GetMsgText(5893)});
}

// Lets a check set its message and return false in one statement. Without an info object the
// message is dropped, but the result is still false.
bool Fail(TTV_ValidInfo* AInfo, const QString& AMessage) {
  if (AInfo) AInfo->ErrorMessage = AMessage;
  return false;
}

}  // namespace

// ---- Properties ----------------------------------------------------------------------------------

void TVClass_UGL_Property::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord16>(1);
  InitProperty<TV_PropertyString>(2);
  // The GUID is written only when InitProperty returns true. Without that test each run of
  // InitProperties would give the property a new identity.
  if (InitProperty<TV_PropertyString>(3)) SetUGL_PropertyGUID(CreateGUIDString());
}

// Resolves the link afresh on each call: enclosing ground type, its configured type, then the link
// with this property's number. The result is null when the property stands outside a ground type,
// when the type is not configured, or when the type does not list the number, so callers must test
// it.
TVClass_UGL_Conf_PropertyLink* TVClass_UGL_Property::UGL_Conf_PropertyLink() const {
  const auto* groundType = Enclosing<TVClass_UGL_GroundType>(this);
  const TVClass_UGL_Conf_GroundType* conf = groundType ? groundType->UGL_Conf_GroundType() : nullptr;
  return conf && conf->UGL_Conf_PropertyLinks() ? conf->UGL_Conf_PropertyLinks()->FindLink(PropertyGUID()) : nullptr;
}

TVClass_UGL_Conf_Property* TVClass_UGL_Property::UGL_Conf_Property() const {
  const TVClass_UGL_Conf_PropertyLink* link = UGL_Conf_PropertyLink();
  return link ? link->UGL_Conf_Property() : nullptr;
}

// A property whose link cannot be resolved counts as not required. SubRequired follows the same
// rule for sub-layers.
bool TVClass_UGL_Property::MainRequired() const {
  const TVClass_UGL_Conf_PropertyLink* link = UGL_Conf_PropertyLink();
  return link && link->MainRequired();
}

bool TVClass_UGL_Property::SubRequired() const {
  const TVClass_UGL_Conf_PropertyLink* link = UGL_Conf_PropertyLink();
  return link && link->SubRequired();
}

// Falls back to the number when the configuration does not know the property, so a message can
// still name it: number 17 without a configured property gives "17".
QString TVClass_UGL_Property::PropertyName() const {
  const TVClass_UGL_Conf_Property* p = UGL_Conf_Property();
  return p ? p->Name() : QString::number(PropertyGUID());
}

void TVClass_UGL_Properties::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_UGL_Property::StaticClass());
}

void TVClass_UGL_Properties::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  O.CollectionClass = TVClass_UGL_Property::StaticClass();
}

TVClass_UGL_Property* TVClass_UGL_Properties::Item(qint32 Index) const { return ItemAs<TVClass_UGL_Property>(this, Index); }

// Searches by slot 1, the property number, and not by the GUID text in slot 3. The cast gives null
// when no item is found, which PrepareNeededProperties relies on.
TVClass_UGL_Property* TVClass_UGL_Properties::FindProperty(quint16 AGUID) const {
  return dynamic_cast<TVClass_UGL_Property*>(CollectionClassItemByValue(1, TVardokVariant(AGUID)));
}

// With AClear the GUID texts are emptied, otherwise each item gets a new one. The property number
// that ties the item to the configuration stays as it is. The other BuildGUIDS methods treat
// AClear in the same way.
void TVClass_UGL_Properties::BuildGUIDS(bool AClear) {
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* p = Item(i)) p->SetUGL_PropertyGUID(AClear ? QString() : CreateGUIDString());
}

// ---- Ground types ----------------------------------------------------------------------------------

void TVClass_UGL_GroundType::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord16>(1);
  InitVardokClass<TVClass_UGL_Properties>(2);
  if (InitProperty<TV_PropertyString>(3)) SetUGL_GroudTypeGUID(CreateGUIDString());
}

// Starts without a cached name and outside the preview, so GetUserClassName builds the name on
// request until the preview flag is set.
void TVClass_UGL_GroundType::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FRuntimeClassNameDescription.clear();
  FIsOnLayerPreview = false;
}

void TVClass_UGL_GroundType::AfterInitProperties() {
  inherited::AfterInitProperties();
  // Number 0 stands for no ground type chosen yet. Passing false only adds missing properties;
  // values whose property has left the configuration are kept instead of being lost when the
  // object is initialised.
  if (GroundTypeID() != 0) PrepareNeededProperties(GroundTypeID(), false);
}

TVClass_UGL_Properties* TVClass_UGL_GroundType::UGL_Properties() const {
  return GetObjectAs<TVClass_UGL_Properties>(2);
}

// The search stops at the layer data, which both boreholes and samples have, so ground types of
// sample layers use the same standard as the borehole around them.
TVClass_UGL_Conf_Standard* TVClass_UGL_GroundType::UGL_Conf_Standard() const {
  const auto* layerData = Enclosing<TVClass_UGL_LayerData>(this);
  return layerData ? layerData->UGL_Conf_Standard() : nullptr;
}

TVClass_UGL_Conf_GroundTypes* TVClass_UGL_GroundType::UGL_Conf_GroundTypes() const {
  const TVClass_UGL_Conf_Standard* s = UGL_Conf_Standard();
  return s ? s->UGL_Conf_GroundTypes() : nullptr;
}

TVClass_UGL_Conf_GroundType* TVClass_UGL_GroundType::UGL_Conf_GroundType() const {
  const TVClass_UGL_Conf_GroundTypes* types = UGL_Conf_GroundTypes();
  return types ? types->FindGroundType(GroundTypeID()) : nullptr;
}

// Looks up the current and the proposed type within the same standard. Either result may be null,
// and a list is filled only when it was passed and its type was found, so callers hand in empty
// lists.
void TVClass_UGL_GroundType::GetActAndNewConfGroundType(quint16 ANewGroundTypeID,
                                                        TVClass_UGL_Conf_GroundType*& AActConfGroundType,
                                                        TVClass_UGL_Conf_GroundType*& ANewConfGroundType,
                                                        QStringList* AActGUIDList, QStringList* ANewGUIDList) const {
  AActConfGroundType = UGL_Conf_GroundType();
  if (AActConfGroundType && AActGUIDList) AActConfGroundType->UGL_Conf_PropertyLinks()->GetPropertyIDList(*AActGUIDList);
  const TVClass_UGL_Conf_GroundTypes* types = UGL_Conf_GroundTypes();
  ANewConfGroundType = types ? types->FindGroundType(ANewGroundTypeID) : nullptr;
  if (ANewConfGroundType && ANewGUIDList) ANewConfGroundType->UGL_Conf_PropertyLinks()->GetPropertyIDList(*ANewGUIDList);
}

// Fits the property items to a ground type and keeps the values of properties both types share.
// With items 1, 2, 3 and a new type that links 2 and 4, deletion leaves 2 with its value and adds
// an empty 4; without deletion the result is 1, 2, 3, 4.
void TVClass_UGL_GroundType::PrepareNeededProperties(quint16 ANewGroundTypeID, bool ADeleteNotNeededProperties) {
  TVClass_UGL_Conf_GroundType* act = nullptr;
  TVClass_UGL_Conf_GroundType* next = nullptr;
  QStringList ids;
  GetActAndNewConfGroundType(ANewGroundTypeID, act, next, nullptr, &ids);
  TVClass_UGL_Properties* props = UGL_Properties();
  // Runs from the end because AtFree(i) shifts the items behind it. If the new type is unknown the
  // ID list is empty, so this step removes the existing properties before the method returns.
  if (ADeleteNotNeededProperties)
    for (qint32 i = props->Count() - 1; i >= 0; --i)
      if (auto* p = props->Item(i))
        if (!ids.contains(QString::number(p->PropertyGUID()))) props->AtFree(i);
  if (!next) return;
  const TVClass_UGL_Conf_PropertyLinks* links = next->UGL_Conf_PropertyLinks();
  // Only numbers that are not yet present are added, so calling this again with the same type
  // changes nothing and entered values survive.
  for (qint32 i = 0; i < links->Count(); ++i)
    if (const auto* link = links->Item(i))
      if (!props->FindProperty(link->PropertyID()))
        props->AddClassToCollection<TVClass_UGL_Property>()->SetPropertyGUID(link->PropertyID());
}

// Tells whether a change of ground type would drop entered values, and lists their names one per
// line. If the current type links 3, 7 and 9, the new one only 7, and property 9 is empty, then a
// filled property 3 gives true and is the only one named. An unknown current type gives false.
bool TVClass_UGL_GroundType::CheckLooseProperties(quint16 ANewGroundTypeID, QString& ALooseNames) const {
  ALooseNames.clear();
  TVClass_UGL_Conf_GroundType* act = nullptr;
  TVClass_UGL_Conf_GroundType* next = nullptr;
  QStringList actIds, newIds;
  GetActAndNewConfGroundType(ANewGroundTypeID, act, next, &actIds, &newIds);
  if (!act) return false;
  bool loose = false;
  for (const QString& id : actIds) {
    if (newIds.contains(id)) continue;
    const TVClass_UGL_Property* p = UGL_Properties()->FindProperty(quint16(id.toUInt()));
    if (!p || p->PropValue().isEmpty()) continue;
    // Set before the name lookup, so a value that would be lost counts even when its configured
    // name cannot be found.
    loose = true;
    if (const TVClass_UGL_Conf_PropertyLink* link = act->UGL_Conf_PropertyLinks()->FindLink(quint16(id.toUInt())))
      if (const TVClass_UGL_Conf_Property* cp = link->UGL_Conf_Property()) ALooseNames += cp->Name() + QStringLiteral("\r\n");
  }
  return loose;
}

// Builds a temporary table structure in which each configured property is a text field, so that
// ground type data can be handled with records, macros and masks. The caller owns the result; it
// is null when the type has no configuration or the configuration supplies no layer structure.
std::unique_ptr<TVClass_TableStructure> TVClass_UGL_GroundType::GroundTypeTableStructureNeeded() const {
  const TVClass_UGL_Conf_GroundType* confType = UGL_Conf_GroundType();
  const auto* conf = confType ? Enclosing<TVClass_UGL_Conf>(confType) : nullptr;
  if (!conf) return nullptr;
  std::unique_ptr<TVClass_TableStructure> s = conf->CreateLayerTableStructure(false);
  if (!s) return nullptr;
  // Only the system fields of the layer table: the three text fields go again.
  TVClass_FieldDefs* fields = s->FieldDefs();
  for (const char* name : {"UNITSYMBOL", "GROUNDUNIT", "GEOLDESC"}) {
    // The index is searched again for each name, since removing a field moves the ones after it.
    const qint32 i = fields->FindFieldIndex(QString::fromLatin1(name));
    if (i >= 0) fields->AtFree(i);
  }
  const TVClass_UGL_Conf_Standard* standard = Enclosing<TVClass_UGL_Conf_Standard>(confType);
  s->Description()->SetTab_Language(quint16(standard ? standard->ClassLanguage() : 9));
  const TVClass_UGL_Conf_PropertyLinks* links = confType->UGL_Conf_PropertyLinks();
  for (qint32 i = 0; i < links->Count(); ++i) {
    const TVClass_UGL_Conf_PropertyLink* link = links->Item(i);
    // A link may point to a property that cannot be resolved; such a link gets no field.
    const TVClass_UGL_Conf_Property* p = link ? link->UGL_Conf_Property() : nullptr;
    if (!p) continue;
    // The record methods find this field through the property's own StructureFieldName(), so both
    // names must agree. A value without a matching field is skipped without any message.
    TVClass_FieldDef* f = fields->AddTextFieldDef(link->StructureFieldName(), 254, p->Name());
    f->SetField_Dic(p->Dictionary());
    f->SetField_Opt(p->Dictionary().isEmpty() ? 0 : 4);
  }
  return s;
}

// Copies the depths and property values into a record that fits the given structure. The structure
// should come from GroundTypeTableStructureNeeded, because the depth field numbers are taken from
// it.
std::unique_ptr<TVClass_Record> TVClass_UGL_GroundType::CreateRuntimeStructureRecord(
    TVClass_TableStructure* ATableStructure) const {
  auto record = TVClass_Record::CreateRoot();
  // The sub-layer must be tested first: it lies inside a layer, so a search for the enclosing
  // layer would succeed for it too and the record would get the main layer's depth.
  if (const auto* sub = Enclosing<TVClass_UGL_SubLayer>(this)) {
    record->SetValueReal(ATableStructure->GetDepthFromFldNr(), sub->Top());
    record->SetValueReal(ATableStructure->GetDepthToFldNr(), sub->Bottom());
  } else if (const auto* layer = Enclosing<TVClass_UGL_Layer>(this)) {
    // A main layer stores only its bottom, and only that depth is written here.
    record->SetValueReal(ATableStructure->GetDepthToFldNr(), layer->Bottom());
  } else {
    // Outside a layer the record is returned empty, without property values.
    return record;
  }
  const TVClass_UGL_Properties* props = UGL_Properties();
  for (qint32 i = 0; i < props->Count(); ++i)
    if (const auto* p = props->Item(i)) {
      const qint32 f = ATableStructure->FindFieldIndex(p->StructureFieldName());
      if (f >= 0) record->SetValue(f, p->PropValue());
    }
  return record;
}

// Reverse of CreateRuntimeStructureRecord for the property values. Depths in the record are
// ignored, and a property without a matching field keeps its old value.
void TVClass_UGL_GroundType::FromRuntimeStructureRecord(const TVClass_TableStructure* ATableStructure,
                                                        const TVClass_Record* ARecord) {
  TVClass_UGL_Properties* props = UGL_Properties();
  for (qint32 i = 0; i < props->Count(); ++i)
    if (auto* p = props->Item(i)) {
      const qint32 f = ATableStructure->FindFieldIndex(p->StructureFieldName());
      if (f >= 0) p->SetPropValue(ARecord->GetValue(f));
    }
}

// Delivers structure and record as a pair: on true both are set, on false both are null. A record
// cannot be read without its structure, so a half-filled result is avoided.
bool TVClass_UGL_GroundType::CreateStructureAndRuntimeRecord(std::unique_ptr<TVClass_TableStructure>& ATableStructure,
                                                             std::unique_ptr<TVClass_Record>& ARecord) const {
  ATableStructure = GroundTypeTableStructureNeeded();
  ARecord.reset();
  if (!ATableStructure) return false;
  ARecord = CreateRuntimeStructureRecord(ATableStructure.get());
  if (!ARecord) {
    ATableStructure.reset();
    return false;
  }
  return true;
}

// Builds the display name in order of preference: the text from the configured macro, else the
// localized name, else the plain configured name. An unknown type leaves the name empty. A caller
// may pass its own record to name values that differ from the stored ones; with null a record is
// made from the properties.
void TVClass_UGL_GroundType::CreateClassNameDescriptionRecord(const TVClass_Record* ARecord) {
  FRuntimeClassNameDescription.clear();
  const TVClass_UGL_Conf_GroundType* confType = UGL_Conf_GroundType();
  if (!confType) return;
  QString name = confType->Name_LocalizeStrings()
                     ? confType->Name_LocalizeStrings()->GetLocalizeString(BuildLocalizeDataInputString, gstr_automatic)
                     : QString();
  if (name.isEmpty()) name = confType->Name();
  IUGLVardokObject* object = nullptr;
  std::unique_ptr<TVClass_TableStructure> structure = GroundTypeTableStructureNeeded();
  if (structure && ParentSupports(object) && !confType->ClassNameDescriptionMacro().isEmpty()) {
    // Keeps a record made here alive until the macro has been translated; ARecord only borrows it.
    std::unique_ptr<TVClass_Record> own;
    if (!ARecord) {
      own = CreateRuntimeStructureRecord(structure.get());
      ARecord = own.get();
    }
    // The name is written in the user's data-preview language and in the basic units: no
    // host of this service sets a unit system for translated names.
    const QString text = object->TRANSLATE_RecordData(confType->ClassNameDescriptionMacro(), DataPreviewLanguage,
                                                      QString(), ARecord, structure.get(), 0);
    // An empty translation does not replace the name found before, so a macro without a result
    // still leaves a readable entry.
    if (!text.isEmpty()) name = text;
  }
  FRuntimeClassNameDescription = name;
}

// Outside the preview the name is rebuilt on each call, so it follows the current values. During
// the preview the cached text is returned unchanged, so CreateClassNameDescriptionRecord has to
// run first. The const_cast is needed because a const getter refreshes this cache.
QString TVClass_UGL_GroundType::GetUserClassName() const {
  if (!FIsOnLayerPreview) const_cast<TVClass_UGL_GroundType*>(this)->CreateClassNameDescriptionRecord(nullptr);
  return FRuntimeClassNameDescription;
}

// Layer and sub-layer names contain the names of their ground types, so the owner's node must be
// refreshed as well. The sub-layer is tried first, because it also has an enclosing layer.
void TVClass_UGL_GroundType::TreeViewUI_RefreshNodeName() {
  inherited::TreeViewUI_RefreshNodeName();
  FRuntimeClassNameDescription.clear();
  if (auto* sub = Enclosing<TVClass_UGL_SubLayer>(this)) sub->TreeViewUI_RefreshNodeName();
  else if (auto* layer = Enclosing<TVClass_UGL_Layer>(this)) layer->TreeViewUI_RefreshNodeName();
}

// Creates an input mask with one row per visible property and an extra row for a configured
// header. Row n lies at 25 * n + 10. With ALabelWidth 150 a label starts at 10, its edit at 170
// with width 200, and the mask is 390 wide; three rows make it 115 high. The result is null
// without a configured ground type.
std::unique_ptr<TVClass_Mask> TVClass_UGL_GroundType::InputMaskNeeded(bool AForSubLayer, qint32 ALabelWidth) const {
  const TVClass_UGL_Conf_GroundType* conf = UGL_Conf_GroundType();
  if (!conf) return nullptr;
  auto mask = TVClass_Mask::CreateRuntime();
  mask->SetDescriptor(QStringLiteral("$_UGLRT"));
  mask->SetName(conf->Name());
  mask->CaptionLocalizeStrings()->SetString(gstr_english, conf->Name());
  auto* page = mask->MaskPages()->AddClassToCollection<TVClass_MaskPage>();
  page->CaptionLocalizeStrings()->SetString(gstr_english, GetMsgText(1342));
  qint32 row = 0;
  const TVClass_UGL_Conf_PropertyLinks* links = conf->UGL_Conf_PropertyLinks();
  for (qint32 i = 0; i < links->Count(); ++i) {
    const TVClass_UGL_Conf_PropertyLink* link = links->Item(i);
    const TVClass_UGL_Conf_Property* prop = link ? link->UGL_Conf_Property() : nullptr;
    // Hidden properties are skipped before the row counter moves, so they leave no gap. Main
    // layers and sub-layers have separate visibility settings.
    if (!prop || !(AForSubLayer ? link->SubVisible() : link->MainVisible())) continue;
    const TVClass_UGL_Conf_MaskHeader* header = conf->MaskHeaders()->FindHeader(link->PropertyID());
    // The header label is copied into the page, so that setting its bounds does not change the
    // configured one. Its width of ALabelWidth + 210 ends where the edit field below ends, and it
    // uses up a row only if the copy succeeded.
    if (header && header->MaskItem_Label())
      if (auto* h = dynamic_cast<TVClass_MaskItem_Label*>(page->MaskItems()->AddClassCopyToCollection(header->MaskItem_Label()))) {
        h->Position()->SetBounds(10, row * 25 + 10, ALabelWidth + 210, 20);
        h->IsGroundDescriptionHeader = true;
        ++row;
      }
    auto* label = page->MaskItems()->AddClassToCollection<TVClass_MaskItem_Label>();
    // The translations are assigned first and the English text is set afterwards; in the other
    // order the assignment could overwrite the English name.
    if (prop->Name_LocalizeStrings()) label->LabelLocalizeStrings()->AssignClass(prop->Name_LocalizeStrings());
    label->LabelLocalizeStrings()->SetString(gstr_english, prop->Name());
    label->Position()->SetBounds(10, row * 25 + 10, ALabelWidth, 20);
    label->UGLPropertyGUID = link->PropertyID();
    auto* edit = page->MaskItems()->AddClassToCollection<TVClass_MaskItem_Edit>();
    edit->Position()->SetBounds(ALabelWidth + 20, row * 25 + 10, 200, 20);
    // The field name connects the edit with the record and structure built for this ground type,
    // so it must be the name used in GroundTypeTableStructureNeeded.
    edit->SetFieldName(link->StructureFieldName());
    edit->SetEnabled(true);
    // Properties with a dictionary accept several codes, in the same mode that CheckProperties
    // uses for validation. Changing only one of the two would let the mask and the check disagree.
    if (!prop->Dictionary().isEmpty()) {
      edit->SetValidationType(VDictV);
      edit->EditValidDictionary()->SetDictionaryInputType(TVQC_Multi);
    } else {
      edit->SetValidationType(VNoV);
    }
    ++row;
  }
  mask->SetWidth(qint16(ALabelWidth + 240));
  mask->SetHeight(qint16(row * 25 + 40));
  return mask;
}

// The configured type number serves as the compare ID, not the generated GUID, which differs
// between copies.
bool TVClass_UGL_GroundType::CollectionCompareItemID(QString& ID) {
  ID = QString::number(GroundTypeID());
  return true;
}

// Checks the property values against their dictionaries and stops at the first failure, which is
// then described in AValidInfo. Fields without a dictionary are passed over. Without a structure
// or an info object nothing is examined and the result is true, so a caller that needs a real
// check must pass an info object.
bool TVClass_UGL_GroundType::CheckProperties(TTV_ValidInfo* AValidInfo) {
  std::unique_ptr<TVClass_TableStructure> structure = GroundTypeTableStructureNeeded();
  if (!structure || !AValidInfo) return true;
  const auto* sub = Enclosing<TVClass_UGL_SubLayer>(this);
  const auto* layer = Enclosing<TVClass_UGL_Layer>(this);
  TVClass_UGL_Properties* props = UGL_Properties();
  for (qint32 i = 0; i < props->Count(); ++i) {
    TVClass_UGL_Property* p = props->Item(i);
    if (!p) continue;
    const TVClass_FieldDef* field = structure->FieldDefs()->FindFieldDef(p->StructureFieldName());
    if (!field || field->Field_Dic().isEmpty()) continue;
    // The same info object serves all properties in turn, so it is cleared first; otherwise an
    // error or a restriction of the previous property would carry over.
    AValidInfo->Clear();
    AValidInfo->InvalidClass = this;
    AValidInfo->InFieldDictionary = field->Field_Dic();
    AValidInfo->InFieldMaxLen = field->Field_Len();
    bool required = false;
    // Supplies the dictionary check with the depth range and picks the matching required flag. A
    // sub-layer passes its own stored depths, a main layer its range within the sequence of
    // layers.
    if (sub) {
      AValidInfo->InLayerTop = sub->Top();
      AValidInfo->InLayerBottom = sub->Bottom();
      AValidInfo->InLayerSubLayer = true;
      required = p->SubRequired();
    } else if (layer) {
      AValidInfo->InLayerTop = layer->Top();
      AValidInfo->InLayerBottom = layer->Bottom();
      AValidInfo->InLayerSubLayer = false;
      required = p->MainRequired();
    }
    AValidInfo->InFieldDictionaryRestriction.ClassNodes = UGLClassData();
    const TVClass_Dictionary* dic =
        VardokDictionaryRegistration ? VardokDictionaryRegistration->GetDictionaryByDescriptor(field->Field_Dic()) : nullptr;
    // Class nodes restrict a choice within a tree, so they are dropped for a dictionary that has
    // none. If the dictionary is not found they stay.
    if (dic && !dic->TREE_HasTree()) AValidInfo->InFieldDictionaryRestriction.ClassNodes.clear();
    // A filled value must pass the dictionary, while an empty one is only tested for being
    // required. If no dictionary registration exists, a filled value fails, since it cannot be
    // confirmed.
    if (!p->PropValue().isEmpty()) {
      if (!VardokDictionaryRegistration ||
          !VardokDictionaryRegistration->ValidateDictionary(TVQC_Multi, p->PropValue(), AValidInfo)) {
        AValidInfo->ErrorMessage = AValidInfo->ValidMessageByErrorNumber();
        // Supplies a general message when the validation failed but gave neither a text nor an
        // error number, so the user does not get an empty message.
        if (AValidInfo->ErrorMessage.isEmpty() && AValidInfo->ErrorNumber == 0)
          AValidInfo->ErrorMessage = GetMsgText(1857);
        return false;
      }
    } else if (required) {
      return Fail(AValidInfo, GetMsgTextFmt(5878, {p->PropertyName()}));
    }
  }
  return true;
}

// The type is tested first because CheckProperties returns true when it gets no table structure,
// which is the case for an unknown type.
bool TVClass_UGL_GroundType::ClassIsValid(TV_Vardok*, TTV_ValidInfo* ValidInfo) {
  if (!UGL_Conf_GroundType()) return Fail(ValidInfo, GetMsgText(5865));
  return CheckProperties(ValidInfo);
}

// Passes a change of ground data to the owner of the text. The sub-layer goes first, otherwise its
// change would regenerate the description of the main layer around it.
void TVClass_UGL_GroundType::CheckCalcDescription() {
  if (auto* sub = Enclosing<TVClass_UGL_SubLayer>(this)) sub->CheckAutoCalcDescription();
  else if (auto* layer = Enclosing<TVClass_UGL_Layer>(this)) layer->CheckAutoCalcDescription();
}

void TVClass_UGL_GroundTypes::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_UGL_GroundType::StaticClass());
}

void TVClass_UGL_GroundTypes::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  LayerCollectionInfo(O, TVClass_UGL_GroundType::StaticClass());
  // Must follow LayerCollectionInfo, which sets 0. The value concerns the collection's options; a
  // description that is not interbedded is cut to one ground type by CheckGroundTypeCount.
  O.MinItemCount = 2;
  // The order carries meaning: the first item is the main ground type, and the joined names follow
  // the item order.
  O.OrderImportant = true;
}

TVClass_UGL_GroundType* TVClass_UGL_GroundTypes::Item(qint32 Index) const {
  return ItemAs<TVClass_UGL_GroundType>(this, Index);
}

// Joins the display names in item order; two ground types named Sand and Clay give "Sand / Clay".
QString TVClass_UGL_GroundTypes::GetClassNameDescriptions() const {
  QStringList names;
  for (qint32 i = 0; i < Count(); ++i)
    if (const auto* g = Item(i)) names.append(g->GetUserClassName());
  return names.join(QStringLiteral(" / "));
}

void TVClass_UGL_GroundTypes::BuildGUIDS(bool AClear) {
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* g = Item(i)) {
      g->SetUGL_GroudTypeGUID(AClear ? QString() : CreateGUIDString());
      g->UGL_Properties()->BuildGUIDS(AClear);
    }
}

// ---- Description ---------------------------------------------------------------------------------

void TVClass_UGL_Description::InitProperties() {
  inherited::InitProperties();
  // Starts with a code because HasValidInterbeddedCode rejects an empty one.
  if (InitProperty<TV_PropertyString>(1)) SetInterbeddedCode(QStringLiteral("no"));
  InitVardokClass<TVClass_UGL_GroundTypes>(2);
}

TVClass_UGL_GroundTypes* TVClass_UGL_Description::UGL_GroundTypes() const {
  return GetObjectAs<TVClass_UGL_GroundTypes>(2);
}

// Position 0 defines the main ground type, so reordering the collection changes it.
TVClass_UGL_GroundType* TVClass_UGL_Description::MainGroundType() const {
  const TVClass_UGL_GroundTypes* g = UGL_GroundTypes();
  return g && g->Count() > 0 ? g->Item(0) : nullptr;
}

// Fits the number of ground types to the interbedded state: at least two if interbedded, exactly
// one if not. Missing ones are added empty. Surplus ones go from the end, so three ground types
// shrink to the first, which is the main one. Their property values are lost with them.
void TVClass_UGL_Description::CheckGroundTypeCount() {
  // A tree with compare information is left as it is, because added or removed items would alter
  // what is being compared.
  if (Compare_HasCompareInfo()) return;
  TVClass_UGL_GroundTypes* g = UGL_GroundTypes();
  if (IsInterbedded()) {
    while (g->Count() < 2) g->AddClassToCollection<TVClass_UGL_GroundType>();
  } else if (g->Count() == 0) {
    g->AddClassToCollection<TVClass_UGL_GroundType>();
  } else {
    while (g->Count() > 1) g->AtFree(g->Count() - 1);
  }
}

// An empty code is invalid, and so is any code while no dictionary registration exists. The
// dictionary comes from the standard of the borehole. The message of the validation is discarded,
// since the callers report their own.
bool TVClass_UGL_Description::HasValidInterbeddedCode() const {
  if (InterbeddedCode().isEmpty()) return false;
  const auto* layerData = Enclosing<TVClass_UGL_LayerData>(this);
  const QString dic = layerData ? layerData->InterbeddedDictionaryName() : QString();
  if (!VardokDictionaryRegistration) return false;
  QString message;
  return VardokDictionaryRegistration->ValidateMultiCode(InterbeddedCode(), dic, message);
}

// Returns the part before the first dot of VLQ_RESULT: "803.2" gives "803". Without a dot the
// result is empty, not the whole text.
QString TVClass_UGL_Description::AGSLegendNumber() const {
  const qsizetype dot = VLQ_RESULT.indexOf(u'.');
  return dot < 0 ? QString() : VLQ_RESULT.left(dot);
}

// ---- Sub-layers ------------------------------------------------------------------------------------

void TVClass_UGL_SubLayer::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyReal>(1);
  InitProperty<TV_PropertyByte>(2);
  InitProperty<TV_PropertyReal>(3);
  InitProperty<TV_PropertyByte>(4);
  InitVardokClass<TVClass_UGL_Description>(5);
  InitProperty<TV_PropertyString>(6);
  InitProperty<TV_PropertyByte>(7);
  InitProperty<TV_PropertyByte>(8);
  InitProperty<TV_PropertyByte>(9);
  // A new sub-layer describes one depth instead of a range. ClassIsValid accepts that only
  // together with a defined top.
  if (InitProperty<TV_PropertyByte>(10)) SetAtDefined(true);
  if (InitProperty<TV_PropertyString>(11)) SetPVString(11, CreateGUIDString());
  InitProperty<TV_PropertyString>(12);
}

void TVClass_UGL_SubLayer::AfterInitProperties() {
  inherited::AfterInitProperties();
  // The flag is not among the registered fields, so after initialisation a user-written text
  // counts as current until the ground data changes.
  MustCalcDescription = false;
  UGL_Description()->CheckGroundTypeCount();
}

TVClass_UGL_Description* TVClass_UGL_SubLayer::UGL_Description() const {
  return GetObjectAs<TVClass_UGL_Description>(5);
}

TVClass_UGL_Layer* TVClass_UGL_SubLayer::MainLayer() const { return Enclosing<TVClass_UGL_Layer>(this); }
TVClass_UGL_Borehole* TVClass_UGL_SubLayer::Borehole() const { return Enclosing<TVClass_UGL_Borehole>(this); }

// An undefined top is taken from the main layer. In a layer from 2.0 to 5.0 a sub-layer with only
// a bottom of 3.5 therefore starts at 2.0.
double TVClass_UGL_SubLayer::TopCalculated() const {
  if (TopDefined()) return Top();
  const TVClass_UGL_Layer* l = MainLayer();
  return l ? l->Top() : 0;
}

double TVClass_UGL_SubLayer::BottomCalculated() const {
  if (BottomDefined() || AtDefined()) return Bottom();
  const TVClass_UGL_Layer* l = MainLayer();
  return l ? l->Bottom() : 0;
}

// Chooses one depth at which a remark can stand. A range from 2.0 to 3.0 gives its middle, 2.5;
// with neither end defined it is the top of the main layer; with one end defined it is that end.
double TVClass_UGL_SubLayer::RemarkDepth() const {
  if (TopDefined() && BottomDefined()) return TopCalculated() + (BottomCalculated() - TopCalculated()) / 2;
  if (!TopDefined() && !BottomDefined()) return TopCalculated();
  const double d = TopDefined() ? Top() : Bottom();
  const TVClass_UGL_Layer* l = MainLayer();
  // A depth on the lower boundary is moved up by 0.001, so the remark stays inside its own layer:
  // with a bottom of 5.0 it is placed at 4.999.
  if (l && CompareReals(d, l->Bottom()) == 0) return d - 0.001;
  return d;
}

QString TVClass_UGL_SubLayer::DescriptionWithoutLF() const { return StrOneLine(Description()); }

// Writes a single depth, or the ends that are defined, with the unit once at the end. If neither
// end is defined the text is empty and gets no unit. The borehole formats the values, so without
// one there is no text.
QString TVClass_UGL_SubLayer::DepthText() const {
  const TVClass_UGL_Borehole* b = Borehole();
  if (!b) return QString();
  QString s;
  if (AtDefined()) {
    s = GetMsgText(1584).toLower() + QLatin1Char(' ') + b->DepthValueToViewString(Top(), false);
  } else {
    if (TopDefined()) s = GetMsgText(1149) + QLatin1Char(' ') + b->DepthValueToViewString(Top(), false);
    if (BottomDefined())
      s += (TopDefined() ? QStringLiteral(" ") : QString()) + GetMsgText(1150) + QLatin1Char(' ') +
           b->DepthValueToViewString(Bottom(), false);
  }
  if (!s.isEmpty()) s += b->UnitSystemSymbol(false, -1);
  return s;
}

QString TVClass_UGL_SubLayer::LayerPreviewText() const { return DepthText() + QLatin1Char(' ') + DescriptionWithoutLF(); }

QString TVClass_UGL_SubLayer::GetUserClassName() const {
  QString s = DepthText();
  if (const auto* layerData = Enclosing<TVClass_UGL_LayerData>(this))
    s += QLatin1Char(' ') + layerData->LayerUserClassName(UGL_Description());
  return s;
}

// Reports the first rule that is broken. A single depth needs a defined top, and a range must be
// deeper at its bottom than at its top, so equal depths fail.
bool TVClass_UGL_SubLayer::ClassIsValid(TV_Vardok*, TTV_ValidInfo* ValidInfo) {
  if (AtDefined() && !TopDefined()) return Fail(ValidInfo, GetMsgText(5890));
  if (TopDefined() && BottomDefined() && CompareReals(Bottom(), Top()) <= 0) return Fail(ValidInfo, GetMsgText(1862));
  if (const TVClass_UGL_Layer* l = MainLayer()) {
    // Both boundaries of the main layer belong to it: in a layer from 2.0 to 5.0 the depths 2.0
    // and 5.0 pass, while 1.9 and 5.1 fail. Ends that are not defined are not tested.
    auto outside = [&](double d) { return CompareReals(d, l->Top()) < 0 || CompareReals(d, l->Bottom()) > 0; };
    if ((TopDefined() && outside(Top())) || (BottomDefined() && outside(Bottom())))
      return Fail(ValidInfo, GetMsgText(1876));
  }
  if (!UGL_Description()->HasValidInterbeddedCode()) return Fail(ValidInfo, GetMsgText(5864));
  // A user-written text is not overwritten when the ground data changes, so this check makes the
  // mismatch visible instead. GenerateDescription clears both flags.
  if (UserDefinedDescription() && MustCalcDescription) return Fail(ValidInfo, ChangedDataMessage());
  return true;
}

// A single-depth sub-layer is identified by its top, a range by its bottom.
bool TVClass_UGL_SubLayer::CollectionCompareItemID(QString& ID) {
  ID = FloatText(AtDefined() ? Top() : Bottom());
  return true;
}

// The borehole creates the text. Afterwards it counts as generated, so the next change of ground
// data may replace it again.
void TVClass_UGL_SubLayer::GenerateDescription() {
  if (TVClass_UGL_Borehole* b = Borehole()) b->GenerateDescription(this);
  MustCalcDescription = false;
  SetUserDefinedDescription(false);
}

// A text written by the user is kept and only marked as outdated; a generated one is renewed at
// once.
void TVClass_UGL_SubLayer::CheckAutoCalcDescription() {
  if (UserDefinedDescription()) MustCalcDescription = true;
  else GenerateDescription();
}

// Renews the sub-layer's own GUID in slot 11 and those of its ground types and properties. The
// stream GUID in slot 12 keeps its value.
void TVClass_UGL_SubLayer::BuildGUIDS(bool AClear) {
  SetPVString(11, AClear ? QString() : CreateGUIDString());
  UGL_Description()->UGL_GroundTypes()->BuildGUIDS(AClear);
}

void TVClass_UGL_SubLayers::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_UGL_SubLayer::StaticClass());
}

void TVClass_UGL_SubLayers::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  LayerCollectionInfo(O, TVClass_UGL_SubLayer::StaticClass());
}

TVClass_UGL_SubLayer* TVClass_UGL_SubLayers::Item(qint32 Index) const { return ItemAs<TVClass_UGL_SubLayer>(this, Index); }

// ---- Layers ------------------------------------------------------------------------------------------

void TVClass_UGL_Layer::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyReal>(1);
  InitVardokClass<TVClass_UGL_Description>(2);
  InitVardokClass<TVClass_UGL_SubLayers>(3);
  InitProperty<TV_PropertyString>(4);
  InitProperty<TV_PropertyByte>(5);
  InitProperty<TV_PropertyString>(6);
  InitProperty<TV_PropertyString>(7);
  if (InitProperty<TV_PropertyString>(8)) SetPVString(8, CreateGUIDString());
  InitProperty<TV_PropertyString>(9);
}

void TVClass_UGL_Layer::AfterInitProperties() {
  inherited::AfterInitProperties();
  MustCalcDescription = false;
  RuntimeEmptySampleLayer = false;
  LastFoundedGrammatik = 0;
  // An abstract load keeps the tree as stored, so the declared children may be missing.
  if (TVClass_UGL_Description* description = UGL_Description()) description->CheckGroundTypeCount();
  // Layers of a sample have no sub-layers, so any that are present are removed. Whether the layer
  // belongs to a sample is found through its parents, so the layer must already stand in its tree.
  if (TVClass_UGL_SubLayers* subLayers = UGL_SubLayers(); subLayers && IsSampleLayer()) subLayers->FreeAll();
}

TVClass_UGL_Description* TVClass_UGL_Layer::UGL_Description() const { return GetObjectAs<TVClass_UGL_Description>(2); }
TVClass_UGL_SubLayers* TVClass_UGL_Layer::UGL_SubLayers() const { return GetObjectAs<TVClass_UGL_SubLayers>(3); }

// Looks only at the direct parent. The test i > 0 covers both the first layer and an index of -1
// for a layer that is not found.
TVClass_UGL_Layer* TVClass_UGL_Layer::GetPreviousLayer() const {
  auto* layers = dynamic_cast<TVClass_UGL_Layers*>(ParentVardok);
  if (!layers) return nullptr;
  const qint32 i = layers->IndexOf(this);
  return i > 0 ? layers->Item(i - 1) : nullptr;
}

TVClass_UGL_Layer* TVClass_UGL_Layer::GetNextLayer() const {
  auto* layers = dynamic_cast<TVClass_UGL_Layers*>(ParentVardok);
  if (!layers) return nullptr;
  const qint32 i = layers->IndexOf(this);
  // The test i >= 0 matters: an index of -1 plus 1 would otherwise return the first layer as the
  // successor.
  return i >= 0 && i + 1 < layers->Count() ? layers->Item(i + 1) : nullptr;
}

// The top is not stored but is the bottom of the layer above, or 0 for the first one. Bottoms of
// 1.5 and 4.0 give ranges 0 to 1.5 and 1.5 to 4.0. Inserting, removing or changing a layer
// therefore also moves the top of the one after it, and the order of the collection must follow
// the depth.
double TVClass_UGL_Layer::Top() const {
  const TVClass_UGL_Layer* previous = GetPreviousLayer();
  return previous ? previous->Bottom() : 0;
}

bool TVClass_UGL_Layer::IsSampleLayer() const { return Sample() != nullptr; }
TVClass_UGL_Sample* TVClass_UGL_Layer::Sample() const { return Enclosing<TVClass_UGL_Sample>(this); }
TVClass_UGL_Borehole* TVClass_UGL_Layer::Borehole() const { return Enclosing<TVClass_UGL_Borehole>(this); }

// Depths of sample layers are stored relative to the start of the sample. With SampleTop 10.0 a
// layer top of 0.2 lies at 10.2. Outside a sample the value is the plain top.
double TVClass_UGL_Layer::TopSampleLayer() const {
  const TVClass_UGL_Sample* s = Sample();
  return s ? s->SampleTop + Top() : Top();
}

double TVClass_UGL_Layer::BottomSampleLayer() const {
  const TVClass_UGL_Sample* s = Sample();
  return s ? s->SampleTop + Bottom() : Bottom();
}

QString TVClass_UGL_Layer::BottomDisplayText() const {
  const TVClass_UGL_Borehole* b = Borehole();
  if (!b) return QString();
  const bool sample = IsSampleLayer();
  return b->DepthValueToViewString(Bottom(), sample) + b->UnitSystemSymbol(sample, -1);
}

QString TVClass_UGL_Layer::TopDisplayText() const {
  const TVClass_UGL_Borehole* b = Borehole();
  if (!b) return QString();
  const bool sample = IsSampleLayer();
  return b->DepthValueToViewString(sample ? TopSampleLayer() : Top(), sample) + b->UnitSystemSymbol(sample, -1);
}

QString TVClass_UGL_Layer::DescriptionWithoutLF() const { return StrOneLine(Description()); }

// One line for the layer and one for each sub-layer, without depths; LayerPreviewText has the same
// shape with them. Line breaks inside a description are removed, so each entry keeps to its line.
QString TVClass_UGL_Layer::FullLayerDescription() const {
  QString s = DescriptionWithoutLF();
  const TVClass_UGL_SubLayers* subs = UGL_SubLayers();
  for (qint32 i = 0; i < subs->Count(); ++i)
    if (const auto* sub = subs->Item(i)) s += QStringLiteral("\r\n") + sub->DescriptionWithoutLF();
  return s;
}

QString TVClass_UGL_Layer::LayerPreviewText() const {
  QString s = GetMsgText(1150) + QLatin1Char(' ') + BottomDisplayText() + QLatin1Char(' ') + DescriptionWithoutLF();
  const TVClass_UGL_SubLayers* subs = UGL_SubLayers();
  for (qint32 i = 0; i < subs->Count(); ++i)
    if (const auto* sub = subs->Item(i)) s += QStringLiteral("\r\n") + sub->LayerPreviewText();
  return s;
}

QString TVClass_UGL_Layer::GetUserClassName() const {
  QString s = GetMsgText(1150) + QLatin1Char(' ') + BottomDisplayText();
  if (const auto* layerData = Enclosing<TVClass_UGL_LayerData>(this))
    s += QLatin1Char(' ') + layerData->LayerUserClassName(UGL_Description());
  return s;
}

// With automatic range the whole layer is taken and the given range is ignored. Otherwise the new
// limits and the result come from intersecting the layer with that range.
bool TVClass_UGL_Layer::CheckInsertToGraphic(bool AAutoRange, double ARangeTop, double ARangeBottom, double& ANewTop,
                                             double& ANewBottom) const {
  if (AAutoRange) {
    ANewTop = Top();
    ANewBottom = Bottom();
    return true;
  }
  return IntersectRanges(Top(), Bottom(), ARangeTop, ARangeBottom, ANewTop, ANewBottom);
}

// Returns null when the configuration switches the unit symbols off, and also when the layer data
// or the registration is absent. UnitSymbolIsValid takes null to mean that there is nothing to
// check against.
TVClass_Dictionary* TVClass_UGL_Layer::GetUnitSymbolDictionary() const {
  if (!VardokConfig || !VardokConfig->ConfigDatabase() || !VardokConfig->ConfigDatabase()->GroundDescriptionUnitSymbol())
    return nullptr;
  const auto* layerData = Enclosing<TVClass_UGL_LayerData>(this);
  if (!layerData || !VardokDictionaryRegistration) return nullptr;
  return VardokDictionaryRegistration->GetDictionaryByDescriptor(layerData->UnitSymbolDictionaryName());
}

// An empty symbol is allowed. A filled one is refused only when a dictionary is available and does
// not contain it.
bool TVClass_UGL_Layer::UnitSymbolIsValid() const {
  if (UnitSymbol().isEmpty()) return true;
  const TVClass_Dictionary* dic = GetUnitSymbolDictionary();
  return !dic || dic->SEARCH_CODEExists(UnitSymbol());
}

bool TVClass_UGL_Layer::ClassIsValid(TV_Vardok*, TTV_ValidInfo* ValidInfo) {
  // A bottom of 0 also fails the next test, but it gets its own message here, so this check must
  // come first.
  if (CompareReals(Bottom(), 0) == 0) return Fail(ValidInfo, GetMsgText(5983));
  if (CompareReals(Bottom(), Top()) <= 0) return Fail(ValidInfo, GetMsgText(1845));
  // The bottom is compared with the sample's length and not with an absolute depth, because sample
  // layers are measured from the sample's start: with a length of 1.0 a bottom of 1.2 fails,
  // wherever the sample was taken.
  if (const TVClass_UGL_Sample* s = Sample())
    if (CompareReals(Bottom(), s->SampleLength()) > 0) return Fail(ValidInfo, GetMsgText(5982));
  if (!UGL_Description()->HasValidInterbeddedCode()) return Fail(ValidInfo, GetMsgText(5864));
  if (!UnitSymbolIsValid())
    return Fail(ValidInfo, GetMsgText(2073) + QStringLiteral(": \r\n") + GetMsgText(1857));
  if (UserDefinedDescription() && MustCalcDescription) return Fail(ValidInfo, ChangedDataMessage());
  return true;
}

bool TVClass_UGL_Layer::CollectionCompareItemID(QString& ID) {
  ID = FloatText(Bottom());
  return true;
}

void TVClass_UGL_Layer::GenerateDescription() {
  if (TVClass_UGL_Borehole* b = Borehole()) b->GenerateDescription(this);
  MustCalcDescription = false;
  SetUserDefinedDescription(false);
}

void TVClass_UGL_Layer::CheckAutoCalcDescription() {
  if (UserDefinedDescription()) MustCalcDescription = true;
  else GenerateDescription();
}

// The next layer begins at this layer's bottom, so a changed bottom changes its range as well and
// its description has to be checked again.
void TVClass_UGL_Layer::CheckAutoCalcDescriptionNextLayer() {
  if (TVClass_UGL_Layer* next = GetNextLayer()) next->CheckAutoCalcDescription();
}

// Renews the GUIDs of the layer, its ground types and properties and its sub-layers. The stream
// GUID in slot 9 keeps its value.
void TVClass_UGL_Layer::BuildGUIDS(bool AClear) {
  SetPVString(8, AClear ? QString() : CreateGUIDString());
  UGL_Description()->UGL_GroundTypes()->BuildGUIDS(AClear);
  TVClass_UGL_SubLayers* subs = UGL_SubLayers();
  for (qint32 i = 0; i < subs->Count(); ++i)
    if (auto* sub = subs->Item(i)) sub->BuildGUIDS(AClear);
}

void TVClass_UGL_Layers::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_UGL_Layer::StaticClass());
}

void TVClass_UGL_Layers::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  LayerCollectionInfo(O, TVClass_UGL_Layer::StaticClass());
}

TVClass_UGL_Layer* TVClass_UGL_Layers::Item(qint32 Index) const { return ItemAs<TVClass_UGL_Layer>(this, Index); }

void TVClass_UGL_Layers::BuildGUIDS(bool AClear) {
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* l = Item(i)) l->BuildGUIDS(AClear);
}

// ---- Layer data ------------------------------------------------------------------------------------------

void TVClass_UGL_LayerData::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_UGL_Layers>(1, 1);
}

// Layer data directly below a sample shows the sample's name; that of a borehole has a fixed text.
QString TVClass_UGL_LayerData::GetUserClassName() const {
  if (const auto* sample = dynamic_cast<const TVClass_UGL_Sample*>(ParentVardok)) return sample->GetUserClassName();
  return GetMsgText(3957);
}

TVClass_UGL_Layers* TVClass_UGL_LayerData::UGL_Layers() const { return GetObjectAs<TVClass_UGL_Layers>(1); }

// Takes the bottom of the last layer and does not search for the largest, so it depends on layers
// being ordered by depth. Without layers the result is 0.
double TVClass_UGL_LayerData::MaxDepth() const {
  const TVClass_UGL_Layers* l = UGL_Layers();
  return l->Count() > 0 ? l->Item(l->Count() - 1)->Bottom() : 0;
}

TVClass_UGL_Borehole* TVClass_UGL_LayerData::Borehole() const { return Enclosing<TVClass_UGL_Borehole>(this); }

TVClass_UGL_Conf_Standard* TVClass_UGL_LayerData::UGL_Conf_Standard() const {
  const TVClass_UGL_Borehole* b = Borehole();
  return b ? b->UGL_Config_Standard() : nullptr;
}

QString TVClass_UGL_LayerData::InterbeddedDictionaryName() const {
  const TVClass_UGL_Conf_Standard* s = UGL_Conf_Standard();
  return s ? s->InterbeddedDictionary() : QString();
}

QString TVClass_UGL_LayerData::UnitSymbolDictionaryName() const {
  const TVClass_UGL_Conf_Standard* s = UGL_Conf_Standard();
  return s ? s->UnitSymbolDictionary() : QString();
}

TVClass_UGL_Layer* TVClass_UGL_LayerData::FindMainLayerByDepth(double ADepth) const {
  const TVClass_UGL_Layers* layers = UGL_Layers();
  for (qint32 i = 0; i < layers->Count(); ++i) {
    TVClass_UGL_Layer* l = layers->Item(i);
    if (!l) continue;
    // Depth 0 needs this special case, because the range test leaves out the upper boundary and
    // the first layer would not contain its own start.
    if (CompareReals(ADepth, 0) == 0 && CompareReals(l->Top(), 0) == 0) return l;
    if (IsInRangeLowerOpen(ADepth, l->Top(), l->Bottom())) return l;
  }
  return nullptr;
}

// Finds layers whose ground unit matches exactly, including case. With a table, a row with top,
// bottom and unit is appended for each match and existing rows are kept; without one, only the
// result tells whether the unit occurs.
bool TVClass_UGL_LayerData::FindAllLayerByGroundUnitName(const QString& AGroundUnit, TVClass_Table* ADepthTab) const {
  bool found = false;
  const TVClass_UGL_Layers* layers = UGL_Layers();
  for (qint32 i = 0; i < layers->Count(); ++i) {
    const TVClass_UGL_Layer* l = layers->Item(i);
    if (!l || l->GroundUnit() != AGroundUnit) continue;
    found = true;
    if (!ADepthTab) continue;
    TVClass_Record* r = ADepthTab->AppendRecord();
    r->SetValueReal(0, l->Top());
    r->SetValueReal(1, l->Bottom());
    r->SetValue(2, AGroundUnit);
  }
  return found;
}

// For an interbedded description the clear text of its code stands before the ground type names,
// translated with the dictionary of the borehole's standard.
QString TVClass_UGL_LayerData::LayerUserClassName(const TVClass_UGL_Description* ADescription) const {
  if (!ADescription) return QString();
  QString s;
  if (ADescription->IsInterbedded() && VardokDictionaryRegistration)
    s = VardokDictionaryRegistration->TRANSLATE_Content(ADescription->InterbeddedCode(), InterbeddedDictionaryName(), 0,
                                                        Klartext, 2048) +
        QLatin1Char(' ');
  return s + ADescription->UGL_GroundTypes()->GetClassNameDescriptions();
}

// ---- Samples -----------------------------------------------------------------------------------------------

void TVClass_UGL_Sample::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_UGL_LayerData>(2);
}

TVClass_UGL_LayerData* TVClass_UGL_Sample::LayerData() const { return GetObjectAs<TVClass_UGL_LayerData>(2); }

// SampleTop is not a registered field, so it must have been filled in before the samples can be
// sorted by it.
TVardokVariant TVClass_UGL_Sample::GetSortValue() const { return TVardokVariant(SampleTop); }

// Shows type and name, followed in brackets by the depth of the sample's start and by its length.
// The depth is formatted as a borehole value and the length as a sample value, so the two may
// carry different units.
QString TVClass_UGL_Sample::GetUserClassName() const {
  const auto* b = Enclosing<TVClass_UGL_Borehole>(this);
  if (!b) return QString();
  return SampleType + QLatin1Char('-') + SampleName + QStringLiteral(" (") + b->DepthValueToViewString(SampleTop, false) +
         QLatin1Char(' ') + b->UnitSystemSymbol(false, -1) + QStringLiteral(" - ") +
         b->DepthValueToViewString(SampleLength(), true) + QLatin1Char(' ') + b->UnitSystemSymbol(true, -1) +
         QLatin1Char(')');
}

void TVClass_UGL_Samples::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_UGL_Sample::StaticClass());
}

void TVClass_UGL_Samples::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  LayerCollectionInfo(O, TVClass_UGL_Sample::StaticClass());
}

TVClass_UGL_Sample* TVClass_UGL_Samples::Item(qint32 Index) const { return ItemAs<TVClass_UGL_Sample>(this, Index); }

// Rebuilds each INVID from the new project ID, the location number padded to four digits, and six
// characters of the old value from position 10. With "PRJ001" and 42, an old value ending in
// "000012" becomes "PRJ0010042000012". The old INVID must therefore hold its own part at that
// position.
void TVClass_UGL_Samples::ChangeINVID(const QString& ANewPRJID, qint32 ANewLOCID) {
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* s = Item(i))
      s->SetINVID(ANewPRJID + QStringLiteral("%1").arg(ANewLOCID, 4, 10, QLatin1Char('0')) + s->INVID().mid(10, 6));
}

// A sample has no GUID field of its own, so only its layers are renewed.
void TVClass_UGL_Samples::BuildGUIDS(bool AClear) {
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* s = Item(i)) s->LayerData()->UGL_Layers()->BuildGUIDS(AClear);
}

void TVClass_UGL_SampleData::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_UGL_Samples>(1, 1);
}

TVClass_UGL_Samples* TVClass_UGL_SampleData::UGL_Samples() const { return GetObjectAs<TVClass_UGL_Samples>(1); }

// Finds the sample by INVID, ignoring case, and then one of its layers by absolute depth. Here a
// layer owns its top and not its bottom, unlike in FindMainLayerByDepth: with SampleTop 10.0 and
// layers 0 to 0.2 and 0.2 to 0.5, depth 10.2 gives the second. With AAtTopOnly the depth must
// equal a layer top.
TVClass_UGL_Layer* TVClass_UGL_SampleData::FindLayerByFromDepth(const QString& AINVID, double ADepth,
                                                               bool AAtTopOnly) const {
  const TVClass_UGL_Samples* samples = UGL_Samples();
  for (qint32 i = 0; i < samples->Count(); ++i) {
    const TVClass_UGL_Sample* s = samples->Item(i);
    if (!s || s->INVID().compare(AINVID, Qt::CaseInsensitive) != 0) continue;
    const TVClass_UGL_Layers* layers = s->LayerData()->UGL_Layers();
    for (qint32 k = 0; k < layers->Count(); ++k) {
      TVClass_UGL_Layer* l = layers->Item(k);
      if (AAtTopOnly ? CompareReals(l->TopSampleLayer(), ADepth) == 0
                     : CompareReals(l->TopSampleLayer(), ADepth) <= 0 && CompareReals(ADepth, l->BottomSampleLayer()) < 0)
        return l;
    }
    return nullptr;  // only the first sample of the INVID is searched
  }
  return nullptr;
}

// Clears the report mark on the sample layers; the layers of the borehole itself are not part of
// this tree.
void TVClass_UGL_SampleData::ResetWasAddedToReportFlag() {
  const TVClass_UGL_Samples* samples = UGL_Samples();
  for (qint32 i = 0; i < samples->Count(); ++i) {
    const TVClass_UGL_Layers* layers = samples->Item(i)->LayerData()->UGL_Layers();
    for (qint32 k = 0; k < layers->Count(); ++k) layers->Item(k)->WasAddedToReport = false;
  }
}

// ---- Borehole ------------------------------------------------------------------------------------------------

void TVClass_UGL_Borehole::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord16>(1);
  InitVardokClass<TVClass_UGL_LayerData>(2, 1);
  InitVardokClass<TVClass_UGL_SampleData>(3, 2);
  InitProperty<TV_PropertyString>(4);
}

void TVClass_UGL_Borehole::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FCurrentUnitSystem = CurrentUnitSystemID();
}

// These two members are not registered fields, so they are copied here. Without the descriptor a
// copy would look for its configuration in its table instead.
void TVClass_UGL_Borehole::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  if (const auto* b = dynamic_cast<const TVClass_UGL_Borehole*>(Source)) {
    FSampleGD_Config_Descriptor = b->FSampleGD_Config_Descriptor;
    FCurrentUnitSystem = b->FCurrentUnitSystem;
  }
}

// Gives a borehole without a standard the first one of its configuration. It stays unset while the
// configuration is unknown, and also when a description type is chosen, because the standard then
// comes from that type.
void TVClass_UGL_Borehole::AfterInitProperties() {
  inherited::AfterInitProperties();
  const TVClass_UGL_Conf* conf = UGL_Config();
  if (!conf || StandardID() != 0) return;
  if (conf->HasDescriptionTypes() && !DescriptionTypeMacro().isEmpty()) return;
  const TVClass_UGL_Conf_Standards* standards = conf->GetUGL_Conf_Standards();
  if (standards->Count() > 0) SetStandardID(standards->Item(0)->StandardID());
}

TVClass_UGL_LayerData* TVClass_UGL_Borehole::LayerData() const { return GetObjectAs<TVClass_UGL_LayerData>(2); }
TVClass_UGL_SampleData* TVClass_UGL_Borehole::SampleData() const { return GetObjectAs<TVClass_UGL_SampleData>(3); }

TVClass_Table* TVClass_UGL_Borehole::EnclosingTable() const { return Enclosing<TVClass_Table>(this); }

IUGLVardokObject* TVClass_UGL_Borehole::StoredObject() const {
  IUGLVardokObject* object = nullptr;
  return ParentSupports(object) ? object : nullptr;
}

// A descriptor set on the borehole itself goes before that of the enclosing table. An empty result
// means that there is no configuration.
QString TVClass_UGL_Borehole::UGL_Config_Descriptor() const {
  if (!FSampleGD_Config_Descriptor.isEmpty()) return FSampleGD_Config_Descriptor;
  const TVClass_Table* table = EnclosingTable();
  if (!table) return QString();
  // A failure to read the descriptor becomes an empty text, so the lookups that build on it return
  // null instead of throwing while names or checks are produced.
  try {
    return table->TableDescriptor();
  } catch (const std::exception&) {
    return QString();
  }
}

TVClass_UGL_Conf* TVClass_UGL_Borehole::UGL_Config() const {
  const QString d = UGL_Config_Descriptor();
  return d.isEmpty() || !VardokUGLConfigs ? nullptr : VardokUGLConfigs->FindUGL(d);
}

TVClass_UGL_Conf_DescriptionType* TVClass_UGL_Borehole::UGL_Config_DescriptionType() const {
  const TVClass_UGL_Conf* conf = UGL_Config();
  return conf ? conf->FindDescriptionType(DescriptionTypeMacro()) : nullptr;
}

// StandardID counts only while no description type is set; otherwise the type decides the
// standard. GetUserClassName uses the same condition, so both must be changed together or the
// shown name will not match the standard in use.
TVClass_UGL_Conf_Standard* TVClass_UGL_Borehole::UGL_Config_Standard() const {
  const TVClass_UGL_Conf* conf = UGL_Config();
  if (!conf) return nullptr;
  if (StandardID() != 0 && DescriptionTypeMacro().isEmpty())
    return conf->GetUGL_Conf_Standards()->FindStandard(StandardID());
  const TVClass_UGL_Conf_DescriptionType* t = conf->FindDescriptionType(DescriptionTypeMacro());
  return t ? t->Standard() : nullptr;
}

// Returns the standard in effect, which may come from the description type and so differ from the
// stored StandardID. 0 means that none was found.
quint16 TVClass_UGL_Borehole::UGL_StandardID() const {
  const TVClass_UGL_Conf_Standard* s = UGL_Config_Standard();
  return s ? s->StandardID() : 0;
}

QString TVClass_UGL_Borehole::GetUserClassName() const {
  if (StandardID() != 0 && DescriptionTypeMacro().isEmpty()) {
    const TVClass_UGL_Conf_Standard* s = UGL_Config_Standard();
    return s ? s->Name() : GetMsgText(1132);
  }
  const TVClass_UGL_Conf_DescriptionType* t = UGL_Config_DescriptionType();
  return t ? t->DescriptionTypeFullName() : GetMsgText(1132);
}

bool TVClass_UGL_Borehole::ClassIsValid(TV_Vardok*, TTV_ValidInfo* ValidInfo) {
  if (!UGL_Config_Standard()) return Fail(ValidInfo, GetMsgText(5863));
  return true;
}

bool TVClass_UGL_Borehole::CollectionCompareItemID(QString& ID) {
  ID = DescriptionTypeMacro();
  return true;
}

// Ground types are stored as numbers that are looked up in the current standard, so they have no
// reliable meaning after a change of standard. The samples themselves remain; only their layers
// go.
void TVClass_UGL_Borehole::ClearAllDescriptionsAfterStandardChange() {
  LayerData()->UGL_Layers()->FreeAll();
  const TVClass_UGL_Samples* samples = SampleData()->UGL_Samples();
  for (qint32 i = 0; i < samples->Count(); ++i) samples->Item(i)->LayerData()->UGL_Layers()->FreeAll();
}

// Covers the borehole's own layers only. The collection's BuildGUIDS handles the samples
// separately.
void TVClass_UGL_Borehole::BuildGUIDS(bool AClear) { LayerData()->UGL_Layers()->BuildGUIDS(AClear); }

// Replaces text in the descriptions (GEOLDESC) or the ground units (GROUNDUNIT) and returns the
// number of texts changed. Other field names return 0.
qint32 TVClass_UGL_Borehole::SearchAndReplace(const QString& AFieldName, const QString& ASearchFor,
                                              const QString& AReplaceWith) {
  const bool geoldesc = AFieldName.compare(QStringLiteral("GEOLDESC"), Qt::CaseInsensitive) == 0;
  const bool groundunit = AFieldName.compare(QStringLiteral("GROUNDUNIT"), Qt::CaseInsensitive) == 0;
  if (!geoldesc && !groundunit) return 0;
  qint32 count = 0;
  // Only the first match in each text is replaced, and the search respects case. Replacing "Sand"
  // by "Clay" in "Sand, Sand" gives "Clay, Sand" and counts 1.
  auto replaceFirst = [&](QString text, auto&& store) {
    const qsizetype at = text.indexOf(ASearchFor);
    // An empty search text would be found at position 0 and put the replacement in front of each
    // text, so it is ruled out here.
    if (ASearchFor.isEmpty() || at < 0) return;
    text.replace(at, ASearchFor.size(), AReplaceWith);
    store(text);
    ++count;
  };
  const TVClass_UGL_Layers* layers = LayerData()->UGL_Layers();
  for (qint32 i = 0; i < layers->Count(); ++i) {
    TVClass_UGL_Layer* l = layers->Item(i);
    if (geoldesc) {
      replaceFirst(l->Description(), [&](const QString& t) { l->SetDescription(t); });
      const TVClass_UGL_SubLayers* subs = l->UGL_SubLayers();
      for (qint32 k = 0; k < subs->Count(); ++k) {
        TVClass_UGL_SubLayer* sub = subs->Item(k);
        replaceFirst(sub->Description(), [&](const QString& t) { sub->SetDescription(t); });
      }
    } else {
      replaceFirst(l->GroundUnit(), [&](const QString& t) { l->SetGroundUnit(t); });
    }
  }
  // Sample layers are searched for descriptions only. Their sub-layers need no loop, since sample
  // layers are kept without any.
  if (geoldesc) {
    const TVClass_UGL_Samples* samples = SampleData()->UGL_Samples();
    for (qint32 i = 0; i < samples->Count(); ++i) {
      const TVClass_UGL_Layers* sl = samples->Item(i)->LayerData()->UGL_Layers();
      for (qint32 k = 0; k < sl->Count(); ++k) {
        TVClass_UGL_Layer* l = sl->Item(k);
        replaceFirst(l->Description(), [&](const QString& t) { l->SetDescription(t); });
      }
    }
  }
  return count;
}

// A new borehole gets the first description type that is still free. It may already be in the
// collection at this point, because boreholes without a type are ignored when the used ones are
// gathered. The samples are prepared after the type is set.
void TVClass_UGL_Borehole::AfterAddCollectionItem() {
  inherited::AfterAddCollectionItem();
  const TVClass_UGL_Conf* conf = UGL_Config();
  if (conf && conf->HasDescriptionTypes())
    if (const auto* boreholes = dynamic_cast<const TVClass_UGL_Boreholes*>(ParentVardok))
      SetDescriptionTypeMacro(boreholes->GetFirstAvailableDescriptionType(UGL_Config_Descriptor()));
  UGL_PrepareSamples();
}

// The type goes first because it determines the standard used for the texts. Then the layers get
// GUIDs of their own, since the copy took over those of the source, and last the descriptions are
// generated for the new type.
void TVClass_UGL_Borehole::AfterUserDuplicateCollectionItem(TV_Vardok* ASourceClass) {
  inherited::AfterUserDuplicateCollectionItem(ASourceClass);
  if (const auto* source = dynamic_cast<const TVClass_UGL_Borehole*>(ASourceClass))
    SetDescriptionTypeMacro(source->FDuplicateDescriptionType);
  BuildGUIDS(false);
  GenerateDescriptionComplete(false);
}

void TVClass_UGL_Borehole::RemoveExistingDescriptionTypesFromList(QStringList& AList) {
  if (const auto* boreholes = dynamic_cast<const TVClass_UGL_Boreholes*>(ParentVardok))
    boreholes->RemoveExistingDescriptionTypesFromList(AList, this);
}

// ---- Boreholes ------------------------------------------------------------------------------------------------

void TVClass_UGL_Boreholes::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_UGL_Borehole::StaticClass());
}

void TVClass_UGL_Boreholes::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  O.CollectionClass = TVClass_UGL_Borehole::StaticClass();
  O.CollectionFrameOption = {tcfb_SpecialButtonSet};
  O.CollectionFrameButton = {tcfbtn_Add, tcfbtn_Duplicate, tcfbtn_Delete};
  O.PropsMsg = 296;
  O.HintRes = 0;
  O.MinItemCount = 0;
  // One borehole is the limit unless the configuration has description types; then there may be
  // one per type. The configuration is read from the first item, so an empty collection keeps the
  // limit of 1, which still lets the first be added.
  O.MaxItemCount = 1;
  if (Count() > 0)
    if (const TVClass_UGL_Conf* conf = Item(0)->UGL_Config())
      if (conf->HasDescriptionTypes()) O.MaxItemCount = quint16(conf->CountDescriptionTypes());
}

TVClass_UGL_Borehole* TVClass_UGL_Boreholes::Item(qint32 Index) const { return ItemAs<TVClass_UGL_Borehole>(this, Index); }

// One borehole without a resolvable standard is enough for true; an empty collection gives false.
bool TVClass_UGL_Boreholes::InvalidConfigFile() const {
  for (qint32 i = 0; i < Count(); ++i)
    if (const auto* b = Item(i))
      if (!b->UGL_Config_Standard()) return true;
  return false;
}

// Looks at the first borehole only, and sample layers do not count.
bool TVClass_UGL_Boreholes::HasLayerData() const {
  return Count() > 0 && Item(0)->LayerData()->UGL_Layers()->Count() > 0;
}

void TVClass_UGL_Boreholes::BuildGUIDS(bool AClear) {
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* b = Item(i)) {
      b->BuildGUIDS(AClear);
      // Needed in addition, because the borehole's BuildGUIDS leaves the sample layers out.
      b->SampleData()->UGL_Samples()->BuildGUIDS(AClear);
    }
}

void TVClass_UGL_Boreholes::GenerateDescriptionComplete(bool AOverwriteUser) {
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* b = Item(i)) b->GenerateDescriptionComplete(AOverwriteUser);
}

void TVClass_UGL_Boreholes::UGL_PrepareSamples() {
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* b = Item(i)) b->UGL_PrepareSamples();
}

void TVClass_UGL_Boreholes::ChangeSamplesINVID(const QString& ANewPRJID, qint32 ANewLOCID) {
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* b = Item(i)) b->SampleData()->UGL_Samples()->ChangeINVID(ANewPRJID, ANewLOCID);
}

void TVClass_UGL_Boreholes::UNITS_UnitSystemConvert(const QString& AUnitSystem) {
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* b = Item(i)) b->UNITS_UnitSystemConvert(AUnitSystem);
}

void TVClass_UGL_Boreholes::BaseEdit_SetUnitSystem(const QString& AUnitSystem) {
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* b = Item(i)) b->BaseEdit_SetUnitSystem(AUnitSystem);
}

// Appends to the list without clearing it. Boreholes without a description type are left out.
void TVClass_UGL_Boreholes::GetUsedDescriptionTypes(QStringList& AList) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (const auto* b = Item(i))
      if (!b->DescriptionTypeMacro().isEmpty()) AList.append(b->DescriptionTypeMacro());
}

// Follows the order of the configuration: with types A, B, C and A in use the result is B. It is
// empty when all are used or the configuration has no description types.
QString TVClass_UGL_Boreholes::GetFirstAvailableDescriptionType(const QString& AConfigDescriptor) const {
  QStringList used;
  GetUsedDescriptionTypes(used);
  const TVClass_UGL_Conf* conf = VardokUGLConfigs ? VardokUGLConfigs->FindUGL(AConfigDescriptor) : nullptr;
  if (!conf || !conf->HasDescriptionTypes()) return QString();
  QStringList all;
  conf->GetDescriptionTypeList(all);
  for (const QString& m : all)
    if (!used.contains(m)) return m;
  return QString();
}

TVClass_UGL_Borehole* TVClass_UGL_Boreholes::FindByDescriptionTypeMacro(const QString& AMacro) const {
  return dynamic_cast<TVClass_UGL_Borehole*>(CollectionClassItemByValue(4, TVardokVariant(AMacro)));
}

// Each entry reads "full name [descriptor:macro]". Boreholes whose type is not in the
// configuration are left out.
void TVClass_UGL_Boreholes::GetDescriptionTypesAsList(const QString& ADescriptor, QStringList& AList) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_UGL_Conf_DescriptionType* t = Item(i)->UGL_Config_DescriptionType())
      AList.append(t->DescriptionTypeFullName() + QStringLiteral(" [") + ADescriptor + QLatin1Char(':') +
                   t->DescriptionTypeDataSourceMacro() + QLatin1Char(']'));
}

// Sample entries use a form of their own: a leading 98 and a tab, then AMesKennung and the full
// name, then the macro after "->SMPREP:" in brackets.
void TVClass_UGL_Boreholes::GetDescriptionTypesAsListSamples(QStringList& AList, const QString& AMesKennung) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_UGL_Conf_DescriptionType* t = Item(i)->UGL_Config_DescriptionType())
      AList.append(QStringLiteral("98\t") + AMesKennung + QLatin1Char(' ') + t->DescriptionTypeFullName() +
                   QStringLiteral(" [->SMPREP:") + t->DescriptionTypeDataSourceMacro() + QLatin1Char(']'));
}

// Removes the types used by other boreholes. ABorehole is skipped so that its own current type
// remains available. The list must hold full names, since these are compared and not the macros.
void TVClass_UGL_Boreholes::RemoveExistingDescriptionTypesFromList(QStringList& AList,
                                                                   const TVClass_UGL_Borehole* ABorehole) const {
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_UGL_Borehole* b = Item(i);
    if (b == ABorehole) continue;
    if (const TVClass_UGL_Conf_DescriptionType* t = b->UGL_Config_DescriptionType())
      AList.removeAll(t->DescriptionTypeFullName());
  }
}

// Asks through the installed callback which description type the copy shall have. It returns false
// without a callback, without a standard, or when the callback declines. Only unused types of the
// same standard are offered, because the copied ground types are numbers of that standard.
bool TVClass_UGL_Boreholes::BeforeUserDuplicateCollectionItem(TV_Vardok* AItem) {
  auto* item = dynamic_cast<TVClass_UGL_Borehole*>(AItem);
  if (!FUIOnDuplicateUGL_Borhole || !item) return false;
  const TVClass_UGL_Conf_Standard* standard = item->UGL_Config_Standard();
  if (!standard) return false;
  QStringList used, offered;
  GetUsedDescriptionTypes(used);
  const TVClass_UGL_Conf_DescriptionTypes* types = standard->UGL_Conf_DescriptionTypes();
  for (qint32 i = 0; i < types->Count(); ++i)
    if (const auto* t = types->Item(i))
      if (!used.contains(t->DescriptionTypeDataSourceMacro()))
        offered.append(t->DescriptionTypeFullName() + QStringLiteral(" [") + t->DescriptionTypeDataSourceMacro() +
                       QLatin1Char(']'));
  // The callback must return the bare macro and not the whole offered line, because
  // AfterUserDuplicateCollectionItem sets it as the copy's DescriptionTypeMacro.
  QString chosen;
  if (!FUIOnDuplicateUGL_Borhole(item->GetUserClassName(), offered, chosen)) return false;
  // Kept on the source, since the choice is made before the copy is handled; the copy reads it
  // from there afterwards.
  item->FDuplicateDescriptionType = chosen;
  return true;
}

// ---- Object ground description ------------------------------------------------------------------------------------

void TVClass_UGL_ObjectGroundDescription::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_UGL_Boreholes>(1);
}

TVClass_UGL_Boreholes* TVClass_UGL_ObjectGroundDescription::UGL_Boreholes() const {
  return GetObjectAs<TVClass_UGL_Boreholes>(1);
}

bool TVClass_UGL_ObjectGroundDescription::InvalidConfigFile() const { return UGL_Boreholes()->InvalidConfigFile(); }

// Gives new GUIDs to the layers of boreholes and samples and to what they contain, for an object
// that must not share identities with its source.
void TVClass_UGL_ObjectGroundDescription::GUID_GenerateNew() { UGL_Boreholes()->BuildGUIDS(false); }

void TVClass_UGL_ObjectGroundDescription::LoadFromClassXMLStream(TVardokStream& S) {
  // Remembered because a failed first attempt has already moved the stream, and the second one
  // must read from the same start.
  const qint64 start = S.Position();
  try {
    inherited::LoadFromClassXMLStream(S);
  } catch (const std::exception&) {
    // A description stored as a single borehole becomes a one-borehole collection.
    S.SetPosition(start);
    // If this reading fails too, the exception leaves the method, so data in neither form is
    // reported to the caller.
    auto single = TVClass_UGL_Borehole::CreateRoot();
    single->LoadFromClassXMLStream(S);
    // A copy is added because the temporary borehole is destroyed at the end of this block.
    UGL_Boreholes()->AddClassCopyToCollection(single.get());
  }
}

// Sample data such as SampleTop is not among the registered fields, so the samples are prepared
// again after each load.
void TVClass_UGL_ObjectGroundDescription::VObjectClassData_AfterLoad() { UGL_Boreholes()->UGL_PrepareSamples(); }
