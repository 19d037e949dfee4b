#pragma once
// Value check events: when a value checked against confining bands or a limit counts
// (above, below, outside or inside), and which field values of a measurement data type
// that is to cause. The events write nothing themselves: a firing event hands the
// violation kind, the sample point id, the target data type and the name=value list of
// its fields to the handler the owner of the check supplies. A handler that writes
// measurement data is the caller's own, with the caller's rights.

#include <QString>
#include <QStringList>
#include <functional>

#include "framework/persistent/tv_vardok.h"

class TVardokStringList;

enum TEventTrigger : quint8 { mvet_OnExceed, mvet_OnBelow, mvet_OnExceedOrBelow, mvet_OnGoodValue };
enum TValueCheckType : quint8 { cvt_ToLow, cvt_ToHigh, cvt_GoodVal };

using TValueCheckEvent = std::function<void(TValueCheckType AViolationType, qint32 ASMPID,
                                            const QString& ADatTypDesc, const QStringList& AValueList)>;

class TVClass_RegressionMesValueEvent;

class TVClass_EventFieldAction : public TV_Vardok {
  VARDOK_CLASS(TVClass_EventFieldAction, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_EventFieldAction)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 110; }

  QString EventDestField() const { return GetPVString(1); }
  void SetEventDestField(const QString& V) { SetPVString(1, V); }
  QString EventValue() const { return GetPVString(2); }
  void SetEventValue(const QString& V) { SetPVString(2, V); }

  // The field names of the event's data type (editor).
  void GetPossibleDestFieldNames(QStringList& AList) const;
  // The codes of the dictionary of the target field (long default text, the code as
  // object); AItemIndex the position of the code equal to EventValue. False when the
  // field has no dictionary.
  bool GetPossibleEventCodes(TVardokStringList& AList, qint32& AItemIndex) const;

 private:
  const TVClass_RegressionMesValueEvent* ParentEvent() const;
};

class TVClass_EventFieldActions : public TV_Vardok {
  VARDOK_CLASS(TVClass_EventFieldActions, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 132; }

  TVClass_EventFieldAction* FieldAction(qint32 AIndex) const {
    return dynamic_cast<TVClass_EventFieldAction*>(CollectionItemClass(AIndex));
  }
  TVClass_EventFieldAction* AddFieldAction(const QString& AField, const QString& AValue);
};

class TVClass_RegressionMesValueEvent : public TV_Vardok {
  VARDOK_CLASS(TVClass_RegressionMesValueEvent, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  void InitHelp() override { SetHelpClassID(8714); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 440; }

  TEventTrigger EventTrigger() const { return TEventTrigger(GetPVByte(1)); }
  void SetEventTrigger(TEventTrigger V) { SetPVByte(1, V); }
  QString EventDestDataType() const { return GetPVString(2); }
  void SetEventDestDataType(const QString& V) { SetPVString(2, V); }
  TVClass_EventFieldActions* EventFieldActions() const { return GetObjectAs<TVClass_EventFieldActions>(3); }

  // name=value per field action in order; a later action replaces the value of an
  // earlier one for the same field, an empty value removes the field.
  void PrepareFieldValueList(QStringList& AList) const;
  // The measurement data types of the frame's database (editor).
  void GetPossibleDataTypes(TVardokStringList& AList) const;

 private:
  bool FNewCreated = false;
};

class TVClass_RegressionMesValueEvents : public TV_Vardok {
  VARDOK_CLASS(TVClass_RegressionMesValueEvents, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 441; }

  TVClass_RegressionMesValueEvent* MesValueEvent(qint32 AIndex) const {
    return dynamic_cast<TVClass_RegressionMesValueEvent*>(CollectionItemClass(AIndex));
  }
  TVClass_RegressionMesValueEvent* AddMesValueEvent();

  // Band check: a band takes part only when its check flag is set. All comparisons are
  // strict, so a NaN value or band fires nothing.
  void CheckAndFireEvents(double ACheckValue, double AHighValue, double ALowValue, qint32 ASMPID,
                          bool AHighBandCheck, bool ALowBandCheck, const TValueCheckEvent& AValueCheckEvent) const;
  // Limit check: only the exceed and below triggers fire.
  void CheckAndFireEvents(double ACheckValue, double ALimitValue, qint32 ASMPID,
                          const TValueCheckEvent& AValueCheckEvent) const;

 private:
  // Every event with a non-empty field list, in order, with the kind it fires or none.
  void FireEach(qint32 ASMPID, const TValueCheckEvent& AValueCheckEvent,
                const std::function<bool(TEventTrigger, TValueCheckType&)>& AFires) const;
};
