#pragma once
// Measurement value extensions: up to 27 extra items a measurement value carries
// inside its row (qualifier character, method, laboratory, dates, edit stamps,
// quality flag ...). They are stored in the extension columns of measurement tables;
// the item number of each item is fixed by the column table below, and other code
// reads and writes those columns through these numbers.
//
// The run-time form is an ordered list of "item = text" lines; an item whose text
// is empty counts as absent for every reader. The persisted form (class id 846) is
// child 3 of a stored record value and exists only while a row is written.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <vector>

#include "core/collections.h"
#include "framework/persistent/tv_vardok.h"

// How an extension column is read from and written to the database.
enum TMesValueExtensionReadType : quint8 {
  mvert_float,
  mvert_integer,
  mvert_string,
  mvert_date,
  mvert_datetime,
};

// One row of the extension column table.
struct TMesValueExtensionType {
  const char16_t* MVExt_Type;  // column name
  qint32 MVExt_Value;          // item number
  TMesValueExtensionReadType MVExt_Read;
};

inline constexpr int MesValueExtensionTypeCount = 27;
// The extension columns in their fixed order (item numbers 1, 3 and 6 are unused).
extern const std::array<TMesValueExtensionType, MesValueExtensionTypeCount> MesValueExtensionTypes;

// The run-time items of one measurement value.
class TMEMClass_MesValueExtension : public TObject {
 public:
  // Item numbers.
  enum : qint32 {
    mvxMesChar = 2,
    mvxMesSensib = 4,
    mvxMesMethod = 5,
    mvxMesComment = 7,
    mvxMesLaboratory = 8,
    mvxMesLabNr = 9,
    mvxMesEvidence = 10,
    mvxMesConfidence = 11,
    mvxMesMatrix = 12,
    mvxMesExtraction = 13,
    mvxMesDate = 14,
    mvxMesTime = 15,
    mvxMesPlausibility = 16,
    mvxMesPreparation = 17,
    mvxMesResultRelation = 18,
    mvxMesInterpretation = 19,
    mvxMesCond = 20,
    mvxFieldLab = 21,
    mvxMesMature = 22,
    mvxCreateDate = 23,
    mvxCreateUser = 24,
    mvxEditDate = 25,
    mvxEditUser = 26,
    mvxQualiFlag = 27,
    mvxQualiText = 28,
    mvxQualiDate = 29,
    mvxQualiUser = 30,
  };

  // ---- The line list ----
  // Without a line for Index a line is appended (also for an empty Value); an
  // existing line takes the new text, an empty Value deleting it.
  void SetExtensionValue(qint32 Index, const QString& Value);
  // The text of the first line of that item; empty when there is none.
  QString GetExtensionValue(qint32 Index) const;
  // The trimmed text as integer; 0 when empty or not an integer.
  qint32 GetExtensionValueInt(qint32 Index) const;
  // The "dd.mm.yyyy" reading; 0 for an empty or invalid text.
  double GetExtensionValueDate(qint32 Index) const;
  // The time-stamp reading; 0 for an empty text, a text that is no valid date
  // and time raises the date conversion error.
  double GetExtensionValueDateTime(qint32 Index) const;

  qint32 Count() const { return static_cast<qint32>(FLines.size()); }
  void Clear() { FLines.clear(); }
  // Copies every line of Source, empty ones included.
  void Assign(const TMEMClass_MesValueExtension& Source) { FLines = Source.FLines; }
  // The lines as "item=text".
  QStringList Lines() const;

  // ---- Typed items ----
  QString MesChar() const { return GetExtensionValue(mvxMesChar); }
  void SetMesChar(const QString& V) { SetExtensionValue(mvxMesChar, V); }
  QString MesSensib() const { return GetExtensionValue(mvxMesSensib); }
  void SetMesSensib(const QString& V) { SetExtensionValue(mvxMesSensib, V); }
  qint32 MesMethod() const { return GetExtensionValueInt(mvxMesMethod); }
  void SetMesMethod(qint32 V) { SetExtensionValue(mvxMesMethod, QString::number(V)); }
  QString MesComment() const { return GetExtensionValue(mvxMesComment); }
  void SetMesComment(const QString& V) { SetExtensionValue(mvxMesComment, V); }
  QString MesLaboratory() const { return GetExtensionValue(mvxMesLaboratory); }
  void SetMesLaboratory(const QString& V) { SetExtensionValue(mvxMesLaboratory, V); }
  QString MesLabNr() const { return GetExtensionValue(mvxMesLabNr); }
  void SetMesLabNr(const QString& V) { SetExtensionValue(mvxMesLabNr, V); }
  QString MesEvidence() const { return GetExtensionValue(mvxMesEvidence); }
  void SetMesEvidence(const QString& V) { SetExtensionValue(mvxMesEvidence, V); }
  QString MesConfidence() const { return GetExtensionValue(mvxMesConfidence); }
  void SetMesConfidence(const QString& V) { SetExtensionValue(mvxMesConfidence, V); }
  QString MesMatrix() const { return GetExtensionValue(mvxMesMatrix); }
  void SetMesMatrix(const QString& V) { SetExtensionValue(mvxMesMatrix, V); }
  QString MesExtraction() const { return GetExtensionValue(mvxMesExtraction); }
  void SetMesExtraction(const QString& V) { SetExtensionValue(mvxMesExtraction, V); }
  double MesDate() const { return GetExtensionValueDate(mvxMesDate); }
  void SetMesDate(double V) { SetDateItem(mvxMesDate, V); }
  QString MesTime() const { return GetExtensionValue(mvxMesTime); }
  void SetMesTime(const QString& V) { SetExtensionValue(mvxMesTime, V); }
  QString MesPlausibility() const { return GetExtensionValue(mvxMesPlausibility); }
  void SetMesPlausibility(const QString& V) { SetExtensionValue(mvxMesPlausibility, V); }
  QString MesPreparation() const { return GetExtensionValue(mvxMesPreparation); }
  void SetMesPreparation(const QString& V) { SetExtensionValue(mvxMesPreparation, V); }
  QString MesResultRelation() const { return GetExtensionValue(mvxMesResultRelation); }
  void SetMesResultRelation(const QString& V) { SetExtensionValue(mvxMesResultRelation, V); }
  QString MesInterpretation() const { return GetExtensionValue(mvxMesInterpretation); }
  void SetMesInterpretation(const QString& V) { SetExtensionValue(mvxMesInterpretation, V); }
  // An integer condition code as text (1 created ... 5 invoiced).
  QString MesCond() const { return GetExtensionValue(mvxMesCond); }
  void SetMesCond(const QString& V) { SetExtensionValue(mvxMesCond, V); }
  QString FieldLab() const { return GetExtensionValue(mvxFieldLab); }
  void SetFieldLab(const QString& V) { SetExtensionValue(mvxFieldLab, V); }
  double MesMature() const { return GetExtensionValueDate(mvxMesMature); }
  void SetMesMature(double V) { SetDateItem(mvxMesMature, V); }
  double CreateDate() const { return GetExtensionValueDateTime(mvxCreateDate); }
  void SetCreateDate(double V) { SetDateTimeItem(mvxCreateDate, V); }
  QString CreateUser() const { return GetExtensionValue(mvxCreateUser); }
  void SetCreateUser(const QString& V) { SetExtensionValue(mvxCreateUser, V); }
  double EditDate() const { return GetExtensionValueDateTime(mvxEditDate); }
  void SetEditDate(double V) { SetDateTimeItem(mvxEditDate, V); }
  QString EditUser() const { return GetExtensionValue(mvxEditUser); }
  void SetEditUser(const QString& V) { SetExtensionValue(mvxEditUser, V); }
  qint32 QualiFlag() const { return GetExtensionValueInt(mvxQualiFlag); }
  void SetQualiFlag(qint32 V) { SetExtensionValue(mvxQualiFlag, QString::number(V)); }
  QString QualiText() const { return GetExtensionValue(mvxQualiText); }
  void SetQualiText(const QString& V) { SetExtensionValue(mvxQualiText, V); }
  double QualiDate() const { return GetExtensionValueDateTime(mvxQualiDate); }
  void SetQualiDate(double V) { SetDateTimeItem(mvxQualiDate, V); }
  QString QualiUser() const { return GetExtensionValue(mvxQualiUser); }
  void SetQualiUser(const QString& V) { SetExtensionValue(mvxQualiUser, V); }

  // ---- Summaries ----
  // A method above 0, a quality flag other than 0, a date or a text item.
  bool HasData() const;
  // MesChar is exactly "<": the value lies below the detection limit.
  bool HasBelowChar() const { return MesChar() == u"<"; }
  // The text of the condition code; empty for no code or an unknown one.
  QString MesCondText() const;
  // "COLUMN: text" per non-empty item in column-table order, CR LF between lines.
  QString GetExtMesValText() const;
  qint32 HashCode() const;

 private:
  struct TLine {
    qint32 Item;
    QString Text;
  };
  // Dates as "dd.mm.yyyy", date-times as time stamps; 0 and NaN give the empty text.
  void SetDateItem(qint32 Index, double V);
  void SetDateTimeItem(qint32 Index, double V);
  const TLine* FindLine(qint32 Index) const;

  std::vector<TLine> FLines;
};

// The persisted form of an extension: property numbers are the item numbers.
class TVClass_MesValueExtension : public TV_Vardok {
  VARDOK_CLASS(TVClass_MesValueExtension, TV_Vardok)

 public:
  void InitProperties() override;

  // All 27 properties from the run-time items: texts as they are, method and
  // quality flag as integers, dates and date-times as read (0 when absent).
  void AssignMEM2ClassItems(const TMEMClass_MesValueExtension& MEMItems);
  // The reverse, through the typed setters (an integer 0 becomes "0", a date 0
  // an empty text).
  void AssignClass2MEMItems(TMEMClass_MesValueExtension& MEMItems) const;
};
