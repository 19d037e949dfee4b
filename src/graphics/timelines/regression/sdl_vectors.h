#pragma once
// Vectors and matrices of the regression code: 1-based elements, resizable, a matrix
// addressed by column and row. They hold the numbers only; the solving lives in the
// few sources that use Eigen, so that no header pulls it in.

#include <QtGlobal>
#include <vector>

class TVector {
 public:
  TVector() = default;
  explicit TVector(qint32 ACount, double AValue = 0) : FData(size_t(qMax(0, ACount)), AValue) {}
  qint32 Count() const { return qint32(FData.size()); }
  void Resize(qint32 ACount) { FData.assign(size_t(qMax(0, ACount)), 0.0); }
  double& operator()(qint32 AIndex) { return FData[size_t(AIndex - 1)]; }
  double operator()(qint32 AIndex) const { return FData[size_t(AIndex - 1)]; }
  double Get(qint32 AIndex) const { return (*this)(AIndex); }
  void Put(qint32 AIndex, double AValue) { (*this)(AIndex) = AValue; }
  double* Data() { return FData.data(); }
  const double* Data() const { return FData.data(); }

 private:
  std::vector<double> FData;
};

class TIntVector {
 public:
  TIntVector() = default;
  explicit TIntVector(qint32 ACount) : FData(size_t(qMax(0, ACount)), 0) {}
  qint32 Count() const { return qint32(FData.size()); }
  void Resize(qint32 ACount) { FData.assign(size_t(qMax(0, ACount)), 0); }
  qint32& operator()(qint32 AIndex) { return FData[size_t(AIndex - 1)]; }
  qint32 operator()(qint32 AIndex) const { return FData[size_t(AIndex - 1)]; }

 private:
  std::vector<qint32> FData;
};

// Stored column by column, so a column is one contiguous run.
class TMatrix {
 public:
  TMatrix() = default;
  TMatrix(qint32 AColumns, qint32 ARows) { Resize(AColumns, ARows); }
  void Resize(qint32 AColumns, qint32 ARows) {
    FColumns = qMax(0, AColumns);
    FRows = qMax(0, ARows);
    FData.assign(size_t(FColumns) * size_t(FRows), 0.0);
  }
  qint32 NrOfColumns() const { return FColumns; }
  qint32 NrOfRows() const { return FRows; }
  double& operator()(qint32 AColumn, qint32 ARow) { return FData[Index(AColumn, ARow)]; }
  double operator()(qint32 AColumn, qint32 ARow) const { return FData[Index(AColumn, ARow)]; }
  double Get(qint32 AColumn, qint32 ARow) const { return (*this)(AColumn, ARow); }
  void Put(qint32 AColumn, qint32 ARow, double AValue) { (*this)(AColumn, ARow) = AValue; }
  // Row ARow as a vector of NrOfColumns elements.
  TVector Row(qint32 ARow) const {
    TVector v(FColumns);
    for (qint32 c = 1; c <= FColumns; ++c) v(c) = Get(c, ARow);
    return v;
  }
  const double* Data() const { return FData.data(); }
  double* Data() { return FData.data(); }

 private:
  size_t Index(qint32 AColumn, qint32 ARow) const { return size_t(AColumn - 1) * size_t(FRows) + size_t(ARow - 1); }
  qint32 FColumns = 0;
  qint32 FRows = 0;
  std::vector<double> FData;
};
