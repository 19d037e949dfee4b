/*
 * Supplies the defaults of the stored test settings and copies table records into the matrix and
 * vector of a fit. Each settings class sets a default only where InitProperty returns true. Matrix
 * and vector are runtime data: FreeRuntimeData drops them, and InitFromTable has to run again
 * before Matrix() or Vector() returns more than null.
 */
#include "graphics/timelines/regression/regression_settings.h"

#include <cmath>
#include <limits>

#include "core/messages.h"
#include "model/tables/table.h"

VARDOK_IMPLEMENT_CLASS(TVClass_RegressionTTestSettings, TV_Vardok, 1202,
                       {1, "Signifikanz", "TV_PropertyReal"},
                       {2, "CuttingType", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_RegressionChiTestSettings, TV_Vardok, 1203, {1, "BinCount", "TV_PropertyInt16"})
VARDOK_IMPLEMENT_CLASS(TVClass_RegressionFTestSettings, TV_Vardok, 1241, {1, "Probability", "TV_PropertyReal"})
VARDOK_IMPLEMENT_CLASS(TVClass_SDL_Matrix, TV_Vardok, 1132)
VARDOK_IMPLEMENT_CLASS(TVClass_SDL_Vector, TV_Vardok, 1133)

void TVClass_RegressionTTestSettings::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyReal>(1)) SetSignifikanz(0.05);
  if (InitProperty<TV_PropertyByte>(2)) SetCuttingType(Calc_TwoSided);
}

QString TVClass_RegressionTTestSettings::GetUserClassName() const { return GetMsgText(1545); }

void TVClass_RegressionChiTestSettings::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyInt16>(1)) SetBinCount(5);
}

QString TVClass_RegressionChiTestSettings::GetUserClassName() const { return GetMsgText(1545); }

void TVClass_RegressionFTestSettings::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyReal>(1)) SetProbability(0.95);
}

QString TVClass_RegressionFTestSettings::GetUserClassName() const { return GetMsgText(1545); }

namespace {

// NaN for a negative index keeps the column of an unknown field in place, so later columns do not
// move up.
double FieldReal(const TVClass_Record* ARecord, qint32 AFieldIndex) {
  if (AFieldIndex < 0) return std::numeric_limits<double>::quiet_NaN();
  return ARecord->GetValueReal(AFieldIndex);
}

}  // namespace

void TVClass_SDL_Matrix::FreeRuntimeData() {
  FMatrix.reset();
  inherited::FreeRuntimeData();
}

// The old matrix goes first, so a null table leaves none. Two fields with the constant and 10
// records give 3 columns by 10 rows, with the ones in column 3.
void TVClass_SDL_Matrix::InitFromTable(const TVClass_Table* ATable, const QStringList& AUsableFields,
                                       bool APrepareConstantColumn) {
  FMatrix.reset();
  if (!ATable) return;
  const qint32 columns = qint32(AUsableFields.size()) + (APrepareConstantColumn ? 1 : 0);
  const qint32 rows = ATable->GetRecordCount();
  FMatrix = std::make_unique<TMatrix>(columns, rows);
  std::vector<qint32> fieldIndexes;
  for (const QString& name : AUsableFields) fieldIndexes.push_back(ATable->FindFieldIndex(name));
  for (qint32 r = 1; r <= rows; ++r) {
    // Records count from 0, matrix rows from 1.
    const TVClass_Record* record = ATable->GetRecord(r - 1);
    for (qint32 c = 1; c <= qint32(fieldIndexes.size()); ++c)
      (*FMatrix)(c, r) = FieldReal(record, fieldIndexes[size_t(c - 1)]);
    if (APrepareConstantColumn) (*FMatrix)(columns, r) = 1;
  }
}

void TVClass_SDL_Vector::FreeRuntimeData() {
  FVector.reset();
  inherited::FreeRuntimeData();
}

// A null table also leaves the earlier vector standing, whereas the matrix is dropped in that
// case.
void TVClass_SDL_Vector::InitFromTable(const TVClass_Table* ATable, const QString& AFieldName) {
  if (!ATable) return;
  const qint32 field = ATable->FindFieldIndex(AFieldName);
  if (field < 0) return;
  FVector = std::make_unique<TVector>(ATable->GetRecordCount());
  for (qint32 r = 1; r <= FVector->Count(); ++r) (*FVector)(r) = ATable->GetRecord(r - 1)->GetValueReal(field);
}
