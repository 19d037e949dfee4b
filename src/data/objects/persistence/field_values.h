#pragma once
// The one rule by which a value reaches a field of a stored table, whatever road it comes
// by (an object saved, rows or general data posted to the data service) and whatever
// database keeps it: a date is read by the system's date rules (the configured short date
// format, the record form dd.mm.yyyy and ISO 8601) and kept in the record form; a text
// longer than its field, or one holding a character no database keeps as sent (the zero
// character), is refused, never cut; so is a number a whole-number field cannot hold. The
// reasons name the field and the value, so a client can mend what it sent.

#include <QString>
#include <QStringList>

class TVClass_FieldDef;
class TVClass_FieldDefs;
class TVClass_Record;
class TVClass_VardokObject;

// The record text of AText for the field: a date or time stamp in the record form, any
// other value as it stands. False, with the reason in AError, when the field cannot hold
// it. An empty text is valid (it stores no value).
bool FieldValueStored(const TVClass_FieldDef& AField, const QString& AText, QString& AStored, QString& AError);

// Whether a field of a whole-number kind holds the number (whole, in 32 bits); any other
// field holds every number. False, with the reason in AError, when it does not.
bool FieldHoldsNumber(const TVClass_FieldDef& AField, double ANumber, QString& AError);

// A date by the system's rules: the configured short date format, dd.mm.yyyy and ISO 8601
// (yyyy-mm-dd); with ATime also a time of day after the date (and ISO date-times).
bool ReadSystemDate(const QString& AText, bool ATime, double& AValue);

// The values of the record checked by the rule above, its dates put in the record form;
// each refused value appended to AErrors after AWhere.
void CheckRecordValues(const TVClass_FieldDefs& AFields, TVClass_Record& ARecord, const QString& AWhere,
                       QStringList& AErrors);
// Raises EC_ValidationError listing the refused values, if there are any.
void RaiseRefusedValues(const QStringList& AErrors);

// Every value the save of the object would write, checked by the rule above; the dates
// of those records are put in the record form. Raises EC_ValidationError listing every
// refused value before anything is written. AAllTables takes the changed rows of every
// table, also of those not yet marked changed (an object's registry row is written before
// the save computes its marks).
void CheckObjectValuesBeforeSave(TVClass_VardokObject& AObject, bool AAllTables = false);
