#pragma once
// Stored settings of the tests a regression text can show (critical t value,
// chi-square, critical F value), and the stored wrappers that build a design matrix
// and a response vector from a table.

#include <QString>
#include <QStringList>
#include <memory>

#include "graphics/timelines/regression/sdl_vectors.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_Table;

enum TCuttingType : quint8 { Calc_OneSided, Calc_TwoSided };

class TVClass_RegressionTTestSettings : public TV_Vardok {
  VARDOK_CLASS(TVClass_RegressionTTestSettings, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 33; }

  double Signifikanz() const { return GetPVReal(1); }
  void SetSignifikanz(double V) { SetPVReal(1, V); }
  TCuttingType CuttingType() const { return TCuttingType(GetPVByte(2)); }
  void SetCuttingType(TCuttingType V) { SetPVByte(2, V); }
};

class TVClass_RegressionChiTestSettings : public TV_Vardok {
  VARDOK_CLASS(TVClass_RegressionChiTestSettings, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 33; }

  qint16 BinCount() const { return GetPVInt16(1); }
  void SetBinCount(qint16 V) { SetPVInt16(1, V); }
};

class TVClass_RegressionFTestSettings : public TV_Vardok {
  VARDOK_CLASS(TVClass_RegressionFTestSettings, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 33; }

  double Probability() const { return GetPVReal(1); }
  void SetProbability(double V) { SetPVReal(1, V); }
};

class TVClass_SDL_Matrix : public TV_Vardok {
  VARDOK_CLASS(TVClass_SDL_Matrix, TV_Vardok)

 public:
  void FreeRuntimeData() override;
  qint32 GetImageIndex() const override { return 71; }

  // One column per name of AUsableFields (plus a last column of ones with
  // APrepareConstantColumn), one row per record; an empty or unknown field reads NaN.
  void InitFromTable(const TVClass_Table* ATable, const QStringList& AUsableFields, bool APrepareConstantColumn);
  TMatrix* Matrix() const { return FMatrix.get(); }

 private:
  std::unique_ptr<TMatrix> FMatrix;
};

class TVClass_SDL_Vector : public TV_Vardok {
  VARDOK_CLASS(TVClass_SDL_Vector, TV_Vardok)

 public:
  void FreeRuntimeData() override;
  qint32 GetImageIndex() const override { return 87; }

  // One element per record from the field; a missing field leaves the vector as it was.
  void InitFromTable(const TVClass_Table* ATable, const QString& AFieldName);
  TVector* Vector() const { return FVector.get(); }

 private:
  std::unique_ptr<TVector> FVector;
};
