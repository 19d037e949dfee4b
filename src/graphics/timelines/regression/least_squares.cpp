#include "graphics/timelines/regression/least_squares.h"

#include <Eigen/Dense>
#include <cmath>
#include <optional>

namespace {

// AFactorise(scale) gives the QR of X with every column times its scale; the rest is
// the same for a copy and for X itself.
template <class TFactorise>
TLeastSquaresResult Solve(const TMatrix& X, const TVector& y, bool AWantInverse, TFactorise AFactorise) {
  TLeastSquaresResult result;
  const Eigen::Index n = X.NrOfRows();
  const Eigen::Index p = X.NrOfColumns();
  result.Coefficients.Resize(qint32(p));
  if (p == 0 || n == 0) return result;

  Eigen::Map<const Eigen::MatrixXd> x(X.Data(), n, p);
  Eigen::Map<const Eigen::VectorXd> rhs(y.Data(), n);
  Eigen::VectorXd scale(p);
  for (Eigen::Index j = 0; j < p; ++j) {
    const double norm = x.col(j).norm();
    scale(j) = (norm > 0 && std::isfinite(norm)) ? 1.0 / norm : 1.0;
  }
  const auto& qr = AFactorise(scale);
  result.FullRank = qr.rank() == p;

  const Eigen::VectorXd bs = qr.solve(rhs);
  for (Eigen::Index j = 0; j < p; ++j) result.Coefficients(qint32(j + 1)) = bs(j) * scale(j);

  if (result.FullRank && AWantInverse) {
    // X P = Q R, so (X^T X)^-1 = P R^-1 R^-T P^T.
    const Eigen::MatrixXd r = qr.matrixR().topLeftCorner(p, p).template triangularView<Eigen::Upper>();
    const Eigen::MatrixXd rInv =
        r.template triangularView<Eigen::Upper>().solve(Eigen::MatrixXd::Identity(p, p));
    const Eigen::MatrixXd inner = rInv * rInv.transpose();
    const Eigen::MatrixXd inv = qr.colsPermutation() * inner * qr.colsPermutation().transpose();
    result.XtXInverse.Resize(qint32(p), qint32(p));
    for (Eigen::Index c = 0; c < p; ++c)
      for (Eigen::Index r2 = 0; r2 < p; ++r2)
        result.XtXInverse(qint32(c + 1), qint32(r2 + 1)) = inv(r2, c) * scale(r2) * scale(c);
  }
  return result;
}

}  // namespace

TLeastSquaresResult SolveLeastSquares(const TMatrix& X, const TVector& y, bool AWantInverse) {
  // The factorisation's room stays on the thread for the next solve of the same size (up
  // to 16 MB): a model fitted again over as many rows takes no fresh block, whose pages
  // the system would hand out and clear anew. compute() sets every part of it again.
  constexpr Eigen::Index kKeptMost = Eigen::Index(1) << 21;
  thread_local Eigen::ColPivHouseholderQR<Eigen::MatrixXd> kept;
  std::optional<Eigen::ColPivHouseholderQR<Eigen::MatrixXd>> own;
  const bool keep = Eigen::Index(X.NrOfRows()) * X.NrOfColumns() <= kKeptMost;
  if (!keep) own.emplace(X.NrOfRows(), X.NrOfColumns());
  Eigen::ColPivHouseholderQR<Eigen::MatrixXd>& qr = keep ? kept : *own;
  return Solve(X, y, AWantInverse, [&](const Eigen::VectorXd& AScale) -> const auto& {
    // The scaled matrix is evaluated straight into the factorisation's own storage.
    const Eigen::Map<const Eigen::MatrixXd> x(X.Data(), X.NrOfRows(), X.NrOfColumns());
    qr.compute(x * AScale.asDiagonal());
    return qr;
  });
}

TLeastSquaresResult SolveLeastSquaresInPlace(TMatrix& X, const TVector& y, bool AWantInverse) {
  std::optional<Eigen::ColPivHouseholderQR<Eigen::Ref<Eigen::MatrixXd>>> qr;
  return Solve(X, y, AWantInverse, [&](const Eigen::VectorXd& AScale) -> const auto& {
    Eigen::Map<Eigen::MatrixXd> x(X.Data(), X.NrOfRows(), X.NrOfColumns());
    for (Eigen::Index j = 0; j < x.cols(); ++j) x.col(j) *= AScale(j);
    qr.emplace(x);
    return *qr;
  });
}
