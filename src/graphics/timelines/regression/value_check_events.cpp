/*
 * Lets a checked value trigger field changes: an event pairs a trigger with a target data type and
 * its field actions. A check enters through one of the two CheckAndFireEvents overloads, which
 * pass their firing rule as a lambda; FireEach walks the events, builds the name=value list and
 * calls the caller's handler. The GetPossible methods serve editing and find their choices through
 * the database of the enclosing frame. That lookup depends on the object's place in the parent
 * chain, so outside a frame there is no description to draw on.
 */
#include "graphics/timelines/regression/value_check_events.h"

#include "core/messages.h"
#include "core/name_value_lists.h"
#include "data/databases/database.h"
#include "drawing/graphic_interfaces.h"
#include "model/dictionaries/dictionary.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/collection_queries.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"

// The numbers in these tables are the property slots that InitProperties sets up and the accessors
// read, so a slot number has to change in all three places together. The two collection classes
// list their item class under 0 instead.
VARDOK_IMPLEMENT_CLASS(TVClass_EventFieldAction, TV_Vardok, 1363,
                       {1, "EventDestField", "TV_PropertyString"},
                       {2, "EventValue", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_EventFieldActions, TV_Vardok, 1364, {0, "EventFieldAction", "TVClass_EventFieldAction"})
VARDOK_IMPLEMENT_CLASS(TVClass_RegressionMesValueEvent, TV_Vardok, 1138,
                       {1, "EventTrigger", "TV_PropertyByte"},
                       {2, "EventDestDataType", "TV_PropertyString"},
                       {3, "EventFieldActions", "TVClass_EventFieldActions"})
VARDOK_IMPLEMENT_CLASS(TVClass_RegressionMesValueEvents, TV_Vardok, 1139,
                       {0, "RegressionMesValueEvent", "TVClass_RegressionMesValueEvent"})

namespace {

// Owners whose new events start with their own trigger.
constexpr qint32 TimeLineRegressionClassId = 1127;
constexpr qint32 TimeLineGeneratorClassId = 1357;
constexpr qint32 TimeLineCheckedFixedLineClassId = 1359;

// Climbs from AObject to a parent with the frame interface. An object outside a frame, a frame
// without a database and a database without a description all come back as null, so callers test
// one result.
const TVClass_MeasurementDescription* FrameMeasurementDescription(const TV_Vardok* AObject) {
  IVardokObjectFrame* frame = nullptr;
  if (!AObject->ParentSupports(frame)) return nullptr;
  const TVClass_Database* database = frame->DATA_FrameDatabase();
  return database ? database->MeasurementDescription() : nullptr;
}

}  // namespace

// ---- Field actions ----------------------------------------------------------------------

void TVClass_EventFieldAction::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
}

QString TVClass_EventFieldAction::GetUserClassName() const {
  if (!EventDestField().isEmpty() && !EventValue().isEmpty())
    return EventDestField() + QStringLiteral(" --> ") + EventValue();
  return GetMsgText(5896);
}

const TVClass_RegressionMesValueEvent* TVClass_EventFieldAction::ParentEvent() const {
  return dynamic_cast<const TVClass_RegressionMesValueEvent*>(
      GetParentClass(TVClass_RegressionMesValueEvent::StaticClass()));
}

void TVClass_EventFieldAction::GetPossibleDestFieldNames(QStringList& AList) const {
  AList.clear();
  const TVClass_MeasurementDescription* description = FrameMeasurementDescription(this);
  const TVClass_RegressionMesValueEvent* event = ParentEvent();
  if (!description || !event) return;
  if (const TVClass_MeasurementDataType* type = description->DATATYPE_COMPLEX_FindDataType(event->EventDestDataType()))
    type->FIELDDEFS_GetFieldNames(AList, nullptr, 1u << lbtvo_FieldNames);
}

bool TVClass_EventFieldAction::GetPossibleEventCodes(TVardokStringList& AList, qint32& AItemIndex) const {
  // Set before the first return, so a failed lookup leaves -1. A true result with -1 means that
  // the dictionary was found but none of its codes equals EventValue.
  AItemIndex = -1;
  AList.Clear();
  if (EventDestField().isEmpty()) return false;
  IVardokObjectFrame* frame = nullptr;
  if (!ParentSupports(frame)) return false;
  TVClass_Database* database = frame->DATA_FrameDatabase();
  const TVClass_RegressionMesValueEvent* event = ParentEvent();
  if (!database || !database->MeasurementDescription() || !event) return false;
  const TVClass_MeasurementDataType* type =
      database->MeasurementDescription()->DATATYPE_COMPLEX_FindDataType(event->EventDestDataType());
  const TVClass_FieldDef* field = type ? type->FIELDDEFS_DATTYPE_FindFieldDef(EventDestField()) : nullptr;
  if (!field || field->Field_Dic().isEmpty()) return false;
  const TVClass_Dictionary* dictionary = database->DICTIONARY_LoadDictionary(field->Field_Dic(), 0);
  const TVClass_DictionaryCodes* codes = dictionary ? dictionary->Codes() : nullptr;
  if (!codes) return false;
  for (qint32 i = 0; i < codes->Count(); ++i) {
    TVClass_DictionaryCode* code = codes->Code(i);
    if (!code) continue;
    // The match takes the position Add reports, not i: null codes are skipped, so with a null at i
    // 0 the code at i 1 lands at 0 in the list. The test on AItemIndex keeps the first match when
    // two codes differ only in case.
    const qint32 at = AList.Add(code->DefaultLong(), code);
    if (AItemIndex < 0 && code->Code().compare(EventValue(), Qt::CaseInsensitive) == 0) AItemIndex = at;
  }
  return true;
}

void TVClass_EventFieldActions::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_EventFieldAction::StaticClass());
}

void TVClass_EventFieldActions::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_EventFieldAction::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
}

QString TVClass_EventFieldActions::GetUserClassName() const { return GetMsgText(1119); }

// Doesn't look for an existing action on AField; two actions on one field are allowed, and
// PrepareFieldValueList settles which value counts.
TVClass_EventFieldAction* TVClass_EventFieldActions::AddFieldAction(const QString& AField, const QString& AValue) {
  auto* action = AddClassToCollection<TVClass_EventFieldAction>();
  action->SetEventDestField(AField);
  action->SetEventValue(AValue);
  return action;
}

// ---- Events -----------------------------------------------------------------------------

void TVClass_RegressionMesValueEvent::InitProperties() {
  inherited::InitProperties();
  FNewCreated = InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyString>(2);
  InitVardokClass<TVClass_EventFieldActions>(3);
}

void TVClass_RegressionMesValueEvent::AfterInitProperties() {
  inherited::AfterInitProperties();
  if (!FNewCreated) return;
  if (GetParentClass(TimeLineRegressionClassId) || GetParentClass(TimeLineGeneratorClassId))
    SetEventTrigger(mvet_OnExceedOrBelow);
  // Tested last, so this owner's trigger wins if an owner from the line above also stands in the
  // parent chain. An event that already had its trigger slot has left the method by now and keeps
  // the stored trigger.
  if (GetParentClass(TimeLineCheckedFixedLineClassId)) SetEventTrigger(mvet_OnExceed);
}

QString TVClass_RegressionMesValueEvent::GetUserClassName() const { return GetMsgText(8583); }

void TVClass_RegressionMesValueEvent::PrepareFieldValueList(QStringList& AList) const {
  AList.clear();
  const TVClass_EventFieldActions* actions = EventFieldActions();
  for (qint32 i = 0; actions && i < actions->Count(); ++i) {
    const TVClass_EventFieldAction* action = actions->FieldAction(i);
    if (!action) continue;
    // Actions apply in order, so an empty value cancels what came before it and nothing after it:
    // A=1, B=2, then an empty A leaves B=2, and a further A=4 brings A back.
    if (action->EventValue().isEmpty())
      StrListDeleteName(AList, action->EventDestField());
    else
      StrListSetValue(AList, action->EventDestField(), action->EventValue());
  }
}

void TVClass_RegressionMesValueEvent::GetPossibleDataTypes(TVardokStringList& AList) const {
  if (const TVClass_MeasurementDescription* description = FrameMeasurementDescription(this))
    description->GUI_BuildDataTypesList(QString(), AList, TVClass_MeasurementDescription::datatlopt_ComplexDataTypes);
}

void TVClass_RegressionMesValueEvents::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_RegressionMesValueEvent::StaticClass());
}

void TVClass_RegressionMesValueEvents::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_RegressionMesValueEvent::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
}

QString TVClass_RegressionMesValueEvents::GetUserClassName() const { return GetMsgText(8584); }

TVClass_RegressionMesValueEvent* TVClass_RegressionMesValueEvents::AddMesValueEvent() {
  return AddClassToCollection<TVClass_RegressionMesValueEvent>();
}

void TVClass_RegressionMesValueEvents::FireEach(
    qint32 ASMPID, const TValueCheckEvent& AValueCheckEvent,
    const std::function<bool(TEventTrigger, TValueCheckType&)>& AFires) const {
  // Calling an empty std::function would throw std::bad_function_call, so a check without a
  // handler ends here.
  if (!AValueCheckEvent) return;
  // One list serves the whole loop, since PrepareFieldValueList clears it first. The handler gets
  // a reference to it, so one that needs the values later has to copy them.
  QStringList values;
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_RegressionMesValueEvent* event = MesValueEvent(i);
    if (!event) continue;
    event->PrepareFieldValueList(values);
    // An event with nothing to set is dropped before its trigger is looked at, so it reports no
    // violation either.
    if (values.isEmpty()) continue;
    TValueCheckType kind = cvt_GoodVal;
    if (AFires(event->EventTrigger(), kind)) AValueCheckEvent(kind, ASMPID, event->EventDestDataType(), values);
  }
}

void TVClass_RegressionMesValueEvents::CheckAndFireEvents(double ACheckValue, double AHighValue, double ALowValue,
                                                          qint32 ASMPID, bool AHighBandCheck, bool ALowBandCheck,
                                                          const TValueCheckEvent& AValueCheckEvent) const {
  // Worked out once for the whole loop. With bands 10 and 20 and both flags set, 25 is above and 5
  // is below; 10 and 20 are neither, and as OnGoodValue is strict too, a value exactly on a band
  // fires nothing.
  const bool above = AHighBandCheck && ACheckValue > AHighValue;
  const bool below = ALowBandCheck && ACheckValue < ALowValue;
  FireEach(ASMPID, AValueCheckEvent, [&](TEventTrigger ATrigger, TValueCheckType& AKind) {
    switch (ATrigger) {
      case mvet_OnExceed:
        AKind = cvt_ToHigh;
        return above;
      case mvet_OnBelow:
        AKind = cvt_ToLow;
        return below;
      case mvet_OnExceedOrBelow:
        AKind = ACheckValue > AHighValue ? cvt_ToHigh : cvt_ToLow;
        return above || below;
      case mvet_OnGoodValue:
        AKind = cvt_GoodVal;
        // Both bands have to take part: with one of them switched off, no value counts as good.
        return AHighBandCheck && ALowBandCheck && ALowValue < ACheckValue && ACheckValue < AHighValue;
    }
    // EventTrigger is cast from a stored byte, so a number outside the four triggers can get here;
    // it fires nothing.
    return false;
  });
}

void TVClass_RegressionMesValueEvents::CheckAndFireEvents(double ACheckValue, double ALimitValue, qint32 ASMPID,
                                                          const TValueCheckEvent& AValueCheckEvent) const {
  // With a limit of 50, a value of 51 fires OnExceed events, 49 fires OnBelow events and 50 fires
  // none.
  FireEach(ASMPID, AValueCheckEvent, [&](TEventTrigger ATrigger, TValueCheckType& AKind) {
    if (ATrigger == mvet_OnExceed) {
      AKind = cvt_ToHigh;
      return ACheckValue > ALimitValue;
    }
    if (ATrigger == mvet_OnBelow) {
      AKind = cvt_ToLow;
      return ACheckValue < ALimitValue;
    }
    return false;
  });
}
