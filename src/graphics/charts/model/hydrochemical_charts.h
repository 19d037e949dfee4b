#pragma once
// The definitions of the Piper, Durov, genesis and extended Durov charts: their
// hydrochemical parameter lists or triangle formulas and side diagrams.

#include <QString>
#include <QStringList>

#include "framework/persistent/tv_vardok.h"

class TVClass_DiagParams;
class TVClass_FieldDefs;
class TVClass_Record;
class TVClass_VDChartAxis;
class TVClass_VDChartParameter;

class TVClass_VDChartPiper : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartPiper, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(6776); }
  qint32 GetImageIndex() const override { return 136; }
  quint16 GetClassChangeMsg() const override { return 203; }

  TVClass_DiagParams* Params() const;
  // Carbonate substitution and estimation of a missing major compound.
  bool UseIonBalance() const { return GetPVByte(2) != 0; }
  void SetUseIonBalance(bool V) { SetPVByte(2, V ? 1 : 0); }
};

class TVClass_VDChartDurov : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartDurov, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3737); }
  qint32 GetImageIndex() const override { return 137; }
  quint16 GetClassChangeMsg() const override { return 203; }

  TVClass_DiagParams* Params() const;
};

class TVClass_VDChartGenese : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartGenese, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3738); }
  qint32 GetImageIndex() const override { return 138; }
  quint16 GetClassChangeMsg() const override { return 203; }

  TVClass_DiagParams* Params() const;
};

// The side diagram right of the Durov diamond.
class TVClass_VDChartDurovXYRight : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartDurovXYRight, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  quint16 GetClassChangeMsg() const override { return 203; }

  TVClass_VDChartAxis* VDChartAxis() const;
};

// The side diagram below the Durov diamond.
class TVClass_VDChartDurovXYBottom : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartDurovXYBottom, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  quint16 GetClassChangeMsg() const override { return 203; }

  TVClass_VDChartAxis* VDChartAxis() const;
};

class TVClass_VDChartDurovExt : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartDurovExt, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(10468); }
  quint16 GetClassChangeMsg() const override { return 203; }

  TVClass_VDChartDurovXYRight* VDChartDurovXYRight() const;
  TVClass_VDChartDurovXYBottom* VDChartDurovXYBottom() const;
  // Draw and compute the side diagrams.
  bool UseExt() const { return GetPVBoolean(3); }
  void SetUseExt(bool V) { SetPVBoolean(3, V); }
  // The formulas of the side diagrams' parameters (empty when missing).
  QString RightFormula() const;
  QString BottomFormula() const;
};

// One triangle of the extended Durov chart: child 1 of its chart is the left (cation)
// triangle, child 2 the top (anion) one.
class TVClass_VDChartTriangleDurov : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartTriangleDurov, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 115; }
  quint16 GetClassChangeMsg() const override { return 203; }

  TVClass_VDChartParameter* VDChartParameterTop() const;
  TVClass_VDChartParameter* VDChartParameterBottom() const;
  TVClass_VDChartParameter* VDChartParameterRight() const;
  bool RevertAxis() const { return GetPVBoolean(4); }
  void SetRevertAxis(bool V) { SetPVBoolean(4, V); }
  // Top, bottom and right all have a formula.
  bool FormulasDefined() const;

  // The sample's point in this triangle written to the result record. AError is the
  // message of a formula that failed; false with an empty AError: the three values add
  // up to 0 and the sample has no point. Nothing is written unless it answers true.
  bool AddToResultRecord(QString& AError, const TVClass_Record* AInputRecord, TVClass_Record* AResultRecord,
                         const TVClass_FieldDefs* AFieldDefs, bool AIsTop) const;
};

class TVClass_VDChartDurovN : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartDurovN, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(10480); }
  qint32 GetImageIndex() const override { return 137; }
  quint16 GetClassChangeMsg() const override { return 203; }

  TVClass_VDChartTriangleDurov* VDChartTriangleDurovLeft() const;
  TVClass_VDChartTriangleDurov* VDChartTriangleDurovTop() const;
  TVClass_VDChartDurovExt* VDChartDurovExt() const;
  bool UseExt() const;

  // Both triangles' formulas, and with the extension the side diagrams' ones, are set.
  bool CheckParameters() const;
  // Empties the list, then the data types of the formulas in their order.
  void GetUsedDatTypes(QStringList& AList) const;

  // ---- Run-time members ----
  // The last problem met while building the series.
  QString Protokoll;
};
