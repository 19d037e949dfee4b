#pragma once
// The calculated object-type variables handed to text translation: values that
// are not stored anywhere but worked out for one drawing or record (layer, sample,
// filter and well depths, page numbers, dates), each under its variable id. The ids of
// the depth values are the values of the run-time object-type variables "LBEGA" ..
// "WENDAABS" (object_type_vars.h). Numbers are written with "." whatever the locale.

#include <QString>
#include <QtGlobal>
#include <array>
#include <vector>

class TLTO_CalculatedLocTypeVar {
 public:
  TLTO_CalculatedLocTypeVar(qint32 AVarID, const QString& AValue) : VarID(AVarID), Value(AValue) {}
  qint32 VarID;
  QString Value;
};

// A depth value set as a number and written as text when first read: a layer's nine
// values are set for every layer, and most texts translated for it read none of them.
struct TLTO_PendingNumber {
  double Number = 0;
  qint32 Decimals = 0;
  bool Pending = false;  // else the value's text stands
};

class TLTO_CalculatedLocTypeVars {
 public:
  // The ids of the layer values that SetLAYERInfo fills.
  enum : qint32 {
    cvLayerThickness = 2,     // bottom minus top
    cvLayerFrom = 15,         // top depth
    cvLayerTo = 16,           // bottom depth
    cvLayerFromLevel = 17,    // reference level minus top
    cvLayerToLevel = 18,      // reference level minus bottom
    cvLayerTop = 46,          // LBEGA: top depth corrected for inclination
    cvLayerBottom = 47,       // LENDA
    cvLayerTopLevel = 48,     // LBEGAABS
    cvLayerBottomLevel = 49,  // LENDAABS
    // The sample values that SetPRBInfo fills.
    cvSampleFromLevel = 19,    // reference level minus top
    cvSampleToLevel = 20,      // reference level minus bottom
    cvSampleTop = 42,          // IBEGA: top depth corrected for inclination
    cvSampleBottom = 43,       // IENDA
    cvSampleTopLevel = 44,     // IBEGAABS
    cvSampleBottomLevel = 45,  // IENDAABS
    // The filter values that SetFILInfo fills.
    cvFilterFromLevel = 21,    // reference level minus top
    cvFilterToLevel = 22,      // reference level minus bottom
    cvFilterLength = 23,       // bottom minus top
    cvFilterTop = 50,          // WBEGA: top depth corrected for inclination
    cvFilterBottom = 51,       // WENDA
    cvFilterTopLevel = 52,     // WBEGAABS
    cvFilterBottomLevel = 53,  // WENDAABS
  };

  // The fixed set: every built-in depth variable (ids 2, 15 to 23, 42 to 53), empty.
  TLTO_CalculatedLocTypeVars();

  // Sets the value of a variable id; an id not in the list is appended at its end.
  void Insert(const TLTO_CalculatedLocTypeVar& AVar) { SetValue(AVar.VarID, AVar.Value); }
  void SetValue(qint32 AVarID, const QString& AValue);
  // The value text of the first variable with the id; empty when the id is not in the list.
  QString GetValue(qint32 AVarID) const;
  // Whether the value is not empty: an empty value tells the translation that the item
  // kind (a layer, a sample, a filter) is not in context.
  bool HasValue(qint32 AVarID) const { return !GetValue(AVarID).isEmpty(); }
  // The variables in the order they joined the list.
  qint32 Count() const { return qint32(FValues.size()); }
  const TLTO_CalculatedLocTypeVar& Var(qint32 AIndex) const {
    Written(size_t(AIndex));
    return FValues.at(size_t(AIndex));
  }

  // The layer values of one layer: thickness, top and bottom depth and their levels
  // below the reference level, and the same depths and levels with the depths times
  // the angle factor (the true vertical depth), written with the given decimals.
  void SetLAYERInfo(double ATop, double ABottom, double AReferenceLevel, double AAngleFactor, qint32 ADecimals);
  // The sample values of one sample: its levels below the reference level, and its
  // depths and levels with the depths times the angle factor.
  void SetPRBInfo(double ATop, double ABottom, double AReferenceLevel, double AAngleFactor, qint32 ADecimals);
  // The filter (and well element) values: length, levels below the reference level,
  // and the depths and levels with the depths times the angle factor.
  void SetFILInfo(double ATop, double ABottom, double AReferenceLevel, double AAngleFactor, qint32 ADecimals);

 private:
  const TLTO_CalculatedLocTypeVar* Find(qint32 AVarID) const;
  // Sets the variable's value to the number, written with the decimals when read.
  void SetNumber(qint32 AVarID, double AValue, qint32 ADecimals);
  // Writes the pending number of the variable at the index into its text.
  void Written(size_t AIndex) const;
  // The levels of top and bottom below the reference level, then the depths times the
  // angle factor and their levels, under the ids given in that order.
  void SetDepthsAndLevels(const std::array<qint32, 6>& AIDs, double ATop, double ABottom, double AReferenceLevel,
                          double AAngleFactor, qint32 ADecimals);

  // Texts are written on reading: the values and their pending numbers (same indexes)
  // change in const reads, so one set of variables is not read from two threads.
  mutable std::vector<TLTO_CalculatedLocTypeVar> FValues;
  mutable std::vector<TLTO_PendingNumber> FPending;
};
