#pragma once
// The views through which the database access layer reaches the table model:
// a field list, a row and a table. The gateway fills tables from result sets and
// reads rows back through them without knowing the model classes.
//
// They are views onto model objects: no reference counting, a view never frees
// the object behind it, and the object's owner decides its lifetime.

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include "model/database/db_field_type.h"

// A field definition as the database access layer sees it. A view onto the model
// object: no reference counting, it never frees the object.
class IVardokFieldDef {
 public:
  static constexpr const char* IID = "{1794E697-78DE-4159-8AED-892F9CA98B53}";

  virtual QString GetFieldName() const = 0;
  virtual qint32 GetPhysicalIndex() const = 0;
  virtual void SetPhysicalIndex(qint32 Value) = 0;
  virtual TFieldType GetPhysicalDataType() const = 0;
  virtual void SetPhysicalDataType(TFieldType Value) = 0;
  virtual TVardokFieldType GetFieldTypeType() const = 0;
  virtual qint32 GetFieldLen() const = 0;
  virtual void SetFieldLen(qint32 Value) = 0;
  // The record text of a database value for this field: numbers with "." and no
  // exponent, dates "dd.mm.yyyy", time stamps with milliseconds, empty for blobs
  // and for a date or time stamp of 0.
  virtual QString FieldValueToText(const QVariant& Value) const = 0;
  virtual bool IsUnlimitedMemo() const = 0;

 protected:
  ~IVardokFieldDef() = default;
};

// The field definitions of a table structure (implemented by TVClass_FieldDefs).
class IVardokFieldDefs {
 public:
  static constexpr const char* IID = "{873E07FF-678E-44A1-AB9B-2040B36EF379}";

  virtual qint32 Count() const = 0;
  // A definition of that name exists (A to Z case ignored).
  virtual bool HasField(const QString& FieldName) const = 0;
  // The definition at the 0-based index; an index outside the list raises the
  // list index error.
  virtual IVardokFieldDef* GetFieldDefIntf(qint32 Index) const = 0;
  // Appends a definition for a column found in the database.
  virtual IVardokFieldDef* AddPhysicalField(const QString& Name, TVardokFieldType AFieldType,
                                            qint32 Len, TFieldType APhysicalDataType,
                                            qint32 APhysicalIndex) = 0;

 protected:
  ~IVardokFieldDefs() = default;
};

// One row of a table (implemented by TVClass_Record). Field indexes are the
// positions in the owning table's field list; -1 stands for a missing field.
// Dates and time stamps are days since 1899-12-30.
class IVardokRecord {
 public:
  static constexpr const char* IID = "{AA4AA393-21F2-4144-A28D-02DBF3F9D811}";

  // Appending without looking for a value of the same field.
  virtual void AddRecordValue(qint32 AFieldIndex, const QString& Value) = 0;
  // The same, taking over the text (a read's fresh text needs no counted copy).
  virtual void AddRecordValue(qint32 AFieldIndex, QString&& Value) = 0;
  virtual void AddRecordValueInt(qint32 AFieldIndex, qint32 AValue) = 0;
  virtual void AddRecordValueDateTime(qint32 AFieldIndex, double AValue) = 0;
  virtual void AddRecordValueDate(qint32 AFieldIndex, double AValue) = 0;
  virtual void AddRecordValueReal(qint32 AFieldIndex, double AValue) = 0;
  // The same number, its text made only when first asked for, so the row must be read
  // by one thread at a time (see IVardokTable::TakesNumbersAsNumbers).
  virtual void AddRecordValueNumber(qint32 AFieldIndex, double AValue) { AddRecordValueReal(AFieldIndex, AValue); }
  // Setters replace the field's value.
  virtual void SetValue(qint32 AFieldIndex, const QString& AValue) = 0;
  virtual void SetValueInt(qint32 AFieldIndex, qint32 AValue) = 0;
  virtual void SetValueReal(qint32 FieldIndex, double Value, qint32 Decimals) = 0;
  virtual void SetValueReal(qint32 AFieldIndex, double AValue) = 0;
  virtual void SetValueTimeStamp(qint32 AFieldIndex, double AValue) = 0;
  virtual void SetValueTimeStamp(qint32 DateFieldIndex, qint32 TimeFieldIndex, double Value) = 0;
  virtual void SetValueDate(qint32 FieldIndex, double Value) = 0;
  virtual QString GetValue(qint32 AFieldIndex) const = 0;
  virtual qint32 GetValueInt(qint32 AFieldIndex) const = 0;
  virtual double GetValueReal(qint32 FieldIndex, bool& ValueOK) const = 0;
  virtual double GetValueReal(qint32 AFieldIndex) const = 0;
  virtual double GetValueReal(const QString& AFieldName) const = 0;
  virtual double GetValueTimeStamp(qint32 FieldIndex) const = 0;
  virtual double GetValueTimeStamp(qint32 DateFieldIndex, qint32 TimeFieldIndex) const = 0;
  virtual double GetValueDate(qint32 FieldIndex) const = 0;
  virtual bool GetValueEmpty(qint32 FieldIndex) const = 0;
  virtual bool GetValueEmpty(const QString& AFieldName) const = 0;
  // The row's position in its table; -1 for a free-standing row.
  virtual qint32 GetRecordIndex_Intf() const = 0;
  virtual qint32 FindFieldIndex(const QString& FieldName) const = 0;
  // Every field index from AStartIndex to AEndIndex gives the same text in both rows.
  virtual bool CompareRecordValues_Intf(const IVardokRecord* ARecord_Intf, qint32 AStartIndex,
                                        qint32 AEndIndex) const = 0;

 protected:
  ~IVardokRecord() = default;
};

// An in-memory table (implemented by TVClass_Table).
class IVardokTable {
 public:
  static constexpr const char* IID = "{0886CB9C-5753-484B-B8D9-3081C0CB02D8}";

  // Appends an empty row with that record id.
  virtual IVardokRecord* AppendRecord_Intf(qint32 ARecordID) = 0;
  virtual IVardokRecord* GetRecord_Intf(qint32 AIndex) const = 0;
  virtual qint32 GetRecordCount() const = 0;
  virtual void DeleteRecord(qint32 AIndex) = 0;
  // The first row whose text at the field equals AValue (case-sensitive); nil when none.
  virtual IVardokRecord* FindRecordByFieldValue(qint32 AFieldIndex, const QString& AValue) const = 0;
  // Frees all rows.
  virtual void ClearRecords() = 0;
  // The structure's field list; nil when it offers no view.
  virtual IVardokFieldDefs* GetFieldDefs_Intf() const = 0;
  // Whether a read appends its stored numbers with AddRecordValueNumber: for rows that
  // one thread reads, which mostly want the numbers, not their texts.
  virtual bool TakesNumbersAsNumbers() const { return false; }
  // Whether whole numbers go the same way: only for rows whose readers hardly ever ask for a
  // whole number's text, since its text from a number costs more than the digits read.
  virtual bool TakesWholeNumbersAsNumbers() const { return false; }

 protected:
  ~IVardokTable() = default;
};
