#pragma once
// The hydrochemical evaluation of one water analysis: which compounds were analysed,
// carbonates from the m-value, p-value or carbonate hardness, conversion to mmol(eq)/l,
// the estimate of one missing major compound through the ion balance, the balance error
// with its plausibility, the total-hardness check and the protocol; then the sample's
// point in the Piper, Durov and genesis charts.

#include <QString>
#include <QStringList>
#include <array>

#include "framework/persistent/tv_vardok.h"

class TVClass_FieldDefs;
class TVClass_Record;

inline constexpr qint32 kDiagParamCount = 22;

// Parameter numbers of the list (positions in Datensatz::Param).
enum TDiagParamNo : qint32 {
  dpCa = 0, dpMg, dpNa, dpK, dpHCO3, dpCO3, dpCl, dpSO4, dpFe, dpMn, dpNH4, dpNO3, dpNO2, dpPO4,
  dpAR, dpPH, dpMWert, dpPWert, dpKH, dpGH, dpCSV, dpLeitf
};

struct Piper_Parameter {
  double x_Kation = 0, y_Kation = 0, x_Anion = 0, y_Anion = 0, x_Vierstoff = 0, y_Vierstoff = 0;
};

struct Durov_Parameter {
  double x_Kation = 0, y_Kation = 0, x_Anion = 0, y_Anion = 0;
};

struct Valjasko_Parameter {
  double x = 0, y = 0;
  qint32 Typ = 0, Interpretation = 0, Genese_typ = -1;
};

// One sample: concentrations in mg/l (mmol(eq)/l after an evaluation), m- and p-value
// in mmol/l, hardness in German degrees.
struct Datensatz {
  std::array<double, kDiagParamCount> Param{};
  double TDS = 0;
  double Fehler = 0;
  qint32 Durchfuehrbarkeit = 0;
  qint32 Plausibility = 0;
};

// The findings of one evaluation, handed to the protocol writer.
struct TDiagramInfoLog {
  qint32 Hauptinhalte_vollst = 0;
  bool Nebeninhalte_vollst = false;
  QString fehlend_hauptinhalte;
  QString fehlend_nebeninhalte;
  // 0 none, 1 carbonate hardness, 2 m-value, 3 m- and p-value, 4 carbonate analysed.
  qint32 Karbonat_Subst = 0;
  QString substituierter_Hauptinhalt;
  bool subst_Hauptinhalt_plausi = false;
  double subst_Hauptinhalt_wert = 0;
  double Ionenbilanzfehler = 0;
  bool Ionenbilanz_plausi = false;
  // [row 1..3][column 1..4], stored 0-based.
  std::array<std::array<bool, 4>, 3> Karbonat_Subst_Plausi{};
  bool Gesamthaerte_plausi = false;
  double Gesamthaerte_fehler = 0;
  // The carbonate values calculated from m, p and KH (-99 when not calculated), in mg/l.
  double HCO3_mp = -99, CO3_mp = -99, OH = -99, HCO3_m = -99, HCO3_KH = -99;
};

// One parameter of the list: its number and the measurement field that supplies it.
class TVClass_DiagParam : public TV_Vardok {
  VARDOK_CLASS(TVClass_DiagParam, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_DiagParam)

 public:
  void InitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 110; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  qint16 ID() const { return GetPVInt16(1); }
  void SetID(qint16 V) { SetPVInt16(1, V); }
  QString ParameterName() const { return GetPVString(2); }
  void SetParameterName(const QString& V) { SetPVString(2, V); }
  // The value last read, 0 when it is not a number.
  double ParamValue() const;

  // ---- Run-time members ----
  double FParamValue = 0;
  qint32 FFieldIndex = -1;
};

class TVClass_DiagParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_DiagParams, TV_Vardok)

 public:
  void InitProperties() override;
  // Completes the list to its 22 parameters.
  void AfterInitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  QString GetUserClassName() const override { return GetMsgText(3700); }
  qint32 GetImageIndex() const override { return 132; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_DiagParam* Item(qint32 AIndex) const;
  // The item whose ID is ANo, or nil.
  TVClass_DiagParam* FindParam(qint32 ANo) const;

  // Field indices from the field definitions: the full "WAS:CA" names, or with
  // ACutDataTypeDesc the part behind the first ":".
  void InitFieldIndices(const TVClass_FieldDefs* AFieldDefs, bool ACutDataTypeDesc);
  void SetValuesFromRecord(const TVClass_Record* ARecord);

  void CalculatePiper(bool AUseIonBalance);
  void CalculateDurov();
  void CalculateGenese();

  // Works on Matrix() in place (concentrations become mmol(eq)/l).
  TDiagramInfoLog EvaluateAnalysis(QStringList* AProtokoll, quint8 APModus, double& AIBValue, bool AUseIonBalance);

  // The ion balance of a record that carries the plain field names ("CA", "MG", ...).
  void PVR_GetIonenBilanz(const TVClass_FieldDefs* AFieldDefs, const TVClass_Record* ARecord, QStringList* AProtokoll,
                          double& AIBValue, quint8 APModus);
  void PVR_CheckIonenBilanz(const TVClass_FieldDefs* AFieldDefs, const TVClass_Record* ARecord,
                            QStringList* AProtokoll);

  QString Protokoll() const { return FProtokoll.join(QLatin1String("\r\n")); }
  const QStringList& ProtokollLines() const { return FProtokoll; }
  void ClearProtokoll() { FProtokoll.clear(); }
  void AddProtokollHeader(const QString& AValue) { FProtokoll << AValue; }
  // Appends every data-type code of the parameter names not yet in the list.
  void GetUsedDatTypes(QStringList& AList) const;
  double GetParamValue(qint32 AIndex) const;
  bool Durchfuehrbar() const { return FDaten.Durchfuehrbarkeit > 0; }

  const Piper_Parameter& PiperResults() const { return FPiperResults; }
  const Durov_Parameter& DurovResults() const { return FDurovResults; }
  const Valjasko_Parameter& GeneseResults() const { return FGeneseResults; }
  Datensatz& Matrix() { return FDaten; }
  const Datensatz& Matrix() const { return FDaten; }

  // The display and default field names of parameter number ANo.
  static QString DisplayName(qint32 ANo);
  static QString DefaultParameterName(qint32 ANo);

  // ---- Run-time members ----
  qint32 FFieldIndex_SMPNAME = -1;
  qint32 FFieldIndex_NSMPDATE = -1;

 private:
  Piper_Parameter FPiperResults;
  Durov_Parameter FDurovResults;
  Valjasko_Parameter FGeneseResults;
  QStringList FProtokoll;
  Datensatz FDaten;
};
