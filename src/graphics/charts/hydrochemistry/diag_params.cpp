#include "graphics/charts/hydrochemistry/diag_params.h"

#include <algorithm>
#include <cmath>

#include "core/messages.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"

VARDOK_IMPLEMENT_CLASS(TVClass_DiagParam, TV_Vardok, 360,
                       {1, "ID", "TV_PropertyInt16"},
                       {2, "ParameterName", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_DiagParams, TV_Vardok, 361,
                       {0, "DiagParam", "TVClass_DiagParam"})

namespace {

constexpr qint32 kPiperChartClassID = 362;
constexpr qint32 kDurovChartClassID = 363;
constexpr qint32 kGeneseChartClassID = 364;

constexpr double kMissing = -999;
constexpr double kNotCalculated = -99;

// One row of the parameter table.
struct TChartParam {
  quint16 SI_Res;           // message of the display name, 0: SI_Name
  const char* SI_Name;      // display name
  const char* DefaultName;  // field of the default parameter name, behind "WAS:"
  const char* FName;        // field read by the ion balance of plain records
  double MmolFactor;        // factor from mg/l to mmol(eq)/l, 0: none
  const char* ProtName;     // name in the protocol
};

const TChartParam kChartParams[kDiagParamCount] = {
    {0, "Ca", "CA", "CA", 0.0499, "Ca"},
    {0, "Mg", "MG", "MG", 0.0822, "Mg"},
    {0, "Na", "NA", "NA", 0.0435, "Na"},
    {0, "K", "K", "K", 0.0256, "K"},
    {0, "HCO3", "HCO3", "HCO3", 0.0164, "HCO3"},
    {0, "CO3", "CO3", "CO3", 0.0333, "CO3"},
    {0, "Cl", "CL", "CL", 0.0282, "Cl"},
    {0, "SO4", "SO4", "SO4", 0.0208, "SO4"},
    {0, "Fe", "FE_G", "FE_G", 0.0358, "Fe"},
    {0, "Mn", "MN", "MN", 0.0364, "Mn"},
    {0, "NH4", "NH4", "NH4", 0.0554, "NH4"},
    {0, "NO3", "NO3", "NO3", 0.0161, "NO3"},
    {0, "NO2", "NO2", "NO2", 0.0217, "NO2"},
    {0, "PO4", "PO4", "PO4_O", 0.0316, "PO4(o)"},
    {3379, "", "AR", "AR", 0, "Abdampfrückst."},
    {3380, "", "PH", "PH", 0, "pH"},
    {3381, "", "MWERT", "MWERT", 0, "m-Wert"},
    {3382, "", "PWERT", "PWERT", 0, "p-Wert"},
    {3383, "", "KH", "KH", 0, "°KH"},
    {3384, "", "GH", "GH", 0, "°GH"},
    {3385, "", "CSV_MN", "CSV_MN", 0, "CSV"},
    {3386, "", "LEITF", "LEITF", 0, "el. Leitf."},
};

// Fields read in place of a parameter whose own field gives 0, with their factor.
struct TFieldSubst {
  qint32 Param;
  const char* FName;
  double MmolFaktor;
};

const TFieldSubst kFieldSubsts[] = {
    {dpFe, "FE_3", 1.0},      {dpFe, "FE_2", 1.0},     {dpNH4, "NH4_N", 1.286},  {dpNO3, "NO3_N", 4.429},
    {dpNO2, "NO2_N", 3.286},  {dpPO4, "PO4_O_P", 3.067}, {dpPO4, "PO4_G", 1.0}, {dpPO4, "PO4_G_P", 3.067},
};

bool SameValue(double A, double B) {
  const double tolerance = std::max(std::min(std::fabs(A), std::fabs(B)) * 1e-12, 1e-12);
  return std::fabs(A - B) <= tolerance;
}

// Stored marks below the detection limit: -50 < v < 0 is used as |v|, -100 < v < -50 as 0.
double Normalised(double V) {
  if (V > -100 && V < -50) return 0;
  if (V > -50 && V < 0) return -V;
  return V;
}

QString Num(double V) { return QString::number(V, 'f', 2); }

QString Msg(quint16 AId) { return GetMsgText(AId); }

// The hydrogen ions of the pH in mmol(eq)/l, the unit of the other ions.
double HydrogenIons(double APH) { return std::pow(10.0, 3.0 - APH); }

double CationSum(const Datensatz& D) {
  const auto& p = D.Param;
  return p[dpCa] + p[dpMg] + p[dpNa] + p[dpK] + p[dpFe] + p[dpMn] + p[dpNH4];
}

double AnionSum(const Datensatz& D, bool AWithPO4) {
  const auto& p = D.Param;
  return p[dpHCO3] + p[dpCO3] + p[dpCl] + p[dpSO4] + p[dpNO3] + p[dpNO2] + (AWithPO4 ? p[dpPO4] : 0.0);
}

bool Finite(std::initializer_list<double> AValues) {
  return std::all_of(AValues.begin(), AValues.end(), [](double v) { return std::isfinite(v); });
}

// Writes the findings of one evaluation into a protocol list in one of its three modes.
class TProtocolWriter {
 public:
  TProtocolWriter(QStringList& AList, quint8 AMode) : FList(AList), FMode(AMode) {
    if (FMode == 2) {
      FSummary = FList.size();
      FList << QString() << QString();
    }
  }

  void Write(const TDiagramInfoLog& L, const Datensatz& D) {
    WriteMajors(L);
    WriteCarbonateSource(L);
    if (!L.Nebeninhalte_vollst) {
      if (FMode == 2) AddToSummary(0, L.fehlend_nebeninhalte);
      else Line(7009, Msg(7008) + u' ' + L.fehlend_nebeninhalte);
    }
    WriteBalance(L);
    WriteContradictions(L, D);
  }

 private:
  // Mode 0 the text, mode 1 the tag, a tab and the text.
  void Line(quint16 ATag, const QString& AText) {
    FList << (FMode == 1 ? Msg(ATag) + u'\t' + AText : AText);
  }

  void AddToSummary(qint32 ALine, const QString& ANames) {
    QString& line = FList[FSummary + ALine];
    for (const QString& name : ANames.split(QLatin1String(", "), Qt::SkipEmptyParts)) {
      if (line.isEmpty()) line = Msg(ALine == 0 ? 7014 : 6984) + u' ' + name;
      else line += u',' + name;
    }
  }

  void WriteMajors(const TDiagramInfoLog& L) {
    if (L.Hauptinhalte_vollst == 2) {
      if (FMode != 2) Line(6975, Msg(6974));
      return;
    }
    if (FMode == 2) AddToSummary(0, L.fehlend_hauptinhalte);
    else Line(7007, Msg(7006) + u' ' + L.fehlend_hauptinhalte);
    if (L.Hauptinhalte_vollst != 1 || L.substituierter_Hauptinhalt.isEmpty()) return;
    if (L.subst_Hauptinhalt_plausi) {
      if (FMode == 2) AddToSummary(1, L.fehlend_hauptinhalte);
      else Line(7016, L.fehlend_hauptinhalte + Msg(7015) + u' ' + Num(L.subst_Hauptinhalt_wert));
    } else if (FMode != 2) {
      const QString text = Msg(6985) + u' ' + L.fehlend_hauptinhalte + QLatin1String("\r\n") + Msg(6986);
      FList << (FMode == 1 ? Msg(7018) + u' ' + Msg(7019) + u'\t' + text : text);
    }
  }

  void WriteCarbonateSource(const TDiagramInfoLog& L) {
    if (FMode == 2) return;
    switch (L.Karbonat_Subst) {
      case 1: Line(6996, Msg(6995) + u' ' + Num(L.HCO3_KH)); break;
      case 2: Line(7000, Msg(6999) + u' ' + Num(L.HCO3_m)); break;
      case 3: {
        const QString text =
            Msg(6997) + u' ' + Num(L.HCO3_mp) + QLatin1String("\r\n") + Msg(6980) + u' ' + Num(L.CO3_mp);
        FList << (FMode == 1 ? Msg(6998) + QLatin1String("\r\n") + Msg(6981) + u'\t' + text : text);
        break;
      }
      default: break;
    }
  }

  void WriteBalance(const TDiagramInfoLog& L) {
    if (FMode == 2) return;
    if (L.Hauptinhalte_vollst == 2 && L.Ionenbilanzfehler != kMissing) {
      FList << Msg(7001) + u' ' + Num(L.Ionenbilanzfehler * 100);
      if (L.Ionenbilanz_plausi) Line(7003, Msg(7002));
      else Line(7005, Msg(7004));
    } else {
      Line(7013, Msg(7012));
    }
  }

  void WriteContradictions(const TDiagramInfoLog& L, const Datensatz& D) {
    const auto& k = L.Karbonat_Subst_Plausi;
    bool allPlausible = L.Gesamthaerte_plausi;
    for (const auto& row : k)
      for (const bool b : row) allPlausible = allPlausible && b;
    if (allPlausible) return;
    FList << QStringLiteral("_____________________________") << Msg(7027) << QStringLiteral(" ");
    if (FMode == 2) return;
    const QString sep = FMode == 0 ? QStringLiteral("\r\n") : QStringLiteral("\t");
    const QString hco3 = Msg(6993) + u' ' + Num(D.Param[dpHCO3] / 0.0164) + QLatin1String("\r\n");
    if (!k[0][0] || !k[1][0]) FList << Msg(7026) + sep + hco3 + Msg(6997) + u' ' + Num(L.HCO3_mp);
    if (!k[0][1])
      FList << Msg(7022) + sep + Msg(6978) + u' ' + Num(D.Param[dpCO3] / 0.0333) + QLatin1String("\r\n") + Msg(6980) +
                   u' ' + Num(L.CO3_mp);
    if (!k[0][2] || !k[1][2]) FList << Msg(7025) + sep + hco3 + Msg(6999) + u' ' + Num(L.HCO3_m);
    if (!k[0][3] || !k[1][3]) FList << Msg(7024) + sep + hco3 + Msg(6995) + u' ' + Num(L.HCO3_KH);
    if (!L.Gesamthaerte_plausi) {
      const QString text = Msg(6991) + u' ' + Num(L.Gesamthaerte_fehler * 100) + QLatin1String("\r\n") + Msg(6992);
      FList << (FMode == 1 ? Msg(7023) + u'\t' + text : text);
    }
  }

  QStringList& FList;
  quint8 FMode;
  qint32 FSummary = 0;
};

}  // namespace

// ---- One parameter ---------------------------------------------------------------------------

void TVClass_DiagParam::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyInt16>(1);
  InitProperty<TV_PropertyString>(2);
}

void TVClass_DiagParam::InitHelp() {
  if (HasAsParent(kPiperChartClassID)) SetHelpClassID(641);
  else if (HasAsParent(kDurovChartClassID)) SetHelpClassID(624);
  else if (HasAsParent(kGeneseChartClassID)) SetHelpClassID(627);
}

QString TVClass_DiagParam::GetUserClassName() const { return TVClass_DiagParams::DisplayName(ID()); }

double TVClass_DiagParam::ParamValue() const { return std::isfinite(FParamValue) ? FParamValue : 0; }

// ---- The parameter list ----------------------------------------------------------------------

QString TVClass_DiagParams::DisplayName(qint32 ANo) {
  if (ANo < 0 || ANo >= kDiagParamCount) return QString();
  const TChartParam& p = kChartParams[ANo];
  return p.SI_Res != 0 ? GetMsgText(p.SI_Res) : QString::fromUtf8(p.SI_Name);
}

QString TVClass_DiagParams::DefaultParameterName(qint32 ANo) {
  if (ANo < 0 || ANo >= kDiagParamCount) return QString();
  return QLatin1String("WAS:") + QLatin1String(kChartParams[ANo].DefaultName);
}

void TVClass_DiagParams::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_DiagParam::StaticClass());
}

void TVClass_DiagParams::AfterInitProperties() {
  inherited::AfterInitProperties();
  for (qint32 no = 0; no < kDiagParamCount; ++no) {
    if (FindParam(no)) continue;
    TVClass_DiagParam* item = AddClassToCollection<TVClass_DiagParam>();
    item->SetID(static_cast<qint16>(no));
    item->SetParameterName(DefaultParameterName(no));
  }
}

void TVClass_DiagParams::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FPiperResults = {};
  FDurovResults = {};
  FGeneseResults = {};
  FProtokoll.clear();
  FDaten = {};
}

void TVClass_DiagParams::FreeRuntimeData() {
  FProtokoll.clear();
  inherited::FreeRuntimeData();
}

void TVClass_DiagParams::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  // A copy starts with its own evaluation state.
  FPiperResults = {};
  FDurovResults = {};
  FGeneseResults = {};
  FProtokoll.clear();
  FDaten = {};
}

void TVClass_DiagParams::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_DiagParam::StaticClass();
  // The 22 parameters are fixed: only their field names are edited.
  CollectionOptions.CollectionFrameOption = {tcfb_hidebuttons};
  CollectionOptions.PropsMsg = 203;
  CollectionOptions.HintRes = 3256;
}

TVClass_DiagParam* TVClass_DiagParams::Item(qint32 AIndex) const {
  return dynamic_cast<TVClass_DiagParam*>(CollectionItemClass(AIndex));
}

TVClass_DiagParam* TVClass_DiagParams::FindParam(qint32 ANo) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_DiagParam* p = Item(i); p && p->ID() == ANo) return p;
  return nullptr;
}

void TVClass_DiagParams::InitFieldIndices(const TVClass_FieldDefs* AFieldDefs, bool ACutDataTypeDesc) {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_DiagParam* p = Item(i);
    if (!p) continue;
    QString name = p->ParameterName();
    if (ACutDataTypeDesc) {
      const qint32 colon = name.indexOf(u':');
      name = colon >= 0 ? name.mid(colon + 1) : QString();
    }
    p->FFieldIndex = AFieldDefs && !name.isEmpty() ? AFieldDefs->FindFieldIndex(name) : -1;
  }
  FFieldIndex_SMPNAME = AFieldDefs ? AFieldDefs->FindTableFieldIndex(QStringLiteral("SMPNAME")) : -1;
  FFieldIndex_NSMPDATE = AFieldDefs ? AFieldDefs->FindTableFieldIndex(QStringLiteral("SMPDATE")) : -1;
}

void TVClass_DiagParams::SetValuesFromRecord(const TVClass_Record* ARecord) {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_DiagParam* p = Item(i)) p->FParamValue = 0;
  for (qint32 no = 0; no < kDiagParamCount; ++no) {
    TVClass_DiagParam* p = FindParam(no);
    if (!p || !ARecord || p->FFieldIndex < 0) continue;
    bool ok = false;
    const double v = ARecord->GetValueReal(p->FFieldIndex, ok);
    p->FParamValue = ok && std::isfinite(v) ? v : 0;
  }
  FDaten = {};
  for (qint32 i = 0; i < std::min<qint32>(Count(), kDiagParamCount); ++i)
    if (const TVClass_DiagParam* p = FindParam(i)) FDaten.Param[i] = p->ParamValue();
  if (ARecord && FFieldIndex_SMPNAME >= 0 && FFieldIndex_NSMPDATE >= 0) {
    FProtokoll << QString();
    FProtokoll << ARecord->GetValue(FFieldIndex_SMPNAME) + QLatin1String(" / ") + ARecord->GetValue(FFieldIndex_NSMPDATE);
  }
}

void TVClass_DiagParams::GetUsedDatTypes(QStringList& AList) const {
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_DiagParam* p = Item(i);
    if (!p) continue;
    const QString name = p->ParameterName();
    const qint32 colon = name.indexOf(u':');
    const QString code = colon >= 0 ? name.left(colon) : name;
    if (!code.isEmpty() && !AList.contains(code)) AList << code;
  }
}

double TVClass_DiagParams::GetParamValue(qint32 AIndex) const {
  const TVClass_DiagParam* p = AIndex >= 0 && AIndex < Count() ? Item(AIndex) : nullptr;
  return p ? p->ParamValue() : 0;
}

void TVClass_DiagParams::PVR_GetIonenBilanz(const TVClass_FieldDefs* AFieldDefs, const TVClass_Record* ARecord,
                                            QStringList* AProtokoll, double& AIBValue, quint8 APModus) {
  auto fieldValue = [&](const char* AName) {
    if (!AFieldDefs || !ARecord) return 0.0;
    const qint32 index = AFieldDefs->FindFieldIndex(QLatin1String(AName));
    if (index < 0) return 0.0;
    bool ok = false;
    const double v = ARecord->GetValueReal(index, ok);
    return ok && std::isfinite(v) ? v : 0.0;
  };
  FDaten = {};
  for (qint32 no = 0; no < kDiagParamCount; ++no) FDaten.Param[no] = fieldValue(kChartParams[no].FName);
  for (const TFieldSubst& s : kFieldSubsts)
    if (FDaten.Param[s.Param] == 0)
      if (const double v = fieldValue(s.FName); v != 0) FDaten.Param[s.Param] = s.MmolFaktor * v;
  EvaluateAnalysis(AProtokoll, APModus, AIBValue, true);
}

void TVClass_DiagParams::PVR_CheckIonenBilanz(const TVClass_FieldDefs* AFieldDefs, const TVClass_Record* ARecord,
                                              QStringList* AProtokoll) {
  double value = 0;
  PVR_GetIonenBilanz(AFieldDefs, ARecord, AProtokoll, value, 1);
}

// ---- Evaluation ------------------------------------------------------------------------------

TDiagramInfoLog TVClass_DiagParams::EvaluateAnalysis(QStringList* AProtokoll, quint8 APModus, double& AIBValue,
                                                     bool AUseIonBalance) {
  auto& p = FDaten.Param;
  TDiagramInfoLog L;
  for (auto& row : L.Karbonat_Subst_Plausi) row.fill(true);
  L.Gesamthaerte_plausi = true;

  // 1. Which parameters were analysed.
  std::array<bool, kDiagParamCount> analysed{};
  for (qint32 no = 0; no < kDiagParamCount; ++no)
    analysed[no] = no == dpPH ? p[no] > 0 && p[no] <= 14 : !SameValue(p[no], 0);

  // 2. Carbonates from the m-value, p-value or carbonate hardness.
  if (AUseIonBalance) {
    double& m = p[dpMWert];
    double& pw = p[dpPWert];
    double& kh = p[dpKH];
    const bool mA = analysed[dpMWert], pA = analysed[dpPWert], khA = analysed[dpKH];
    if (analysed[dpHCO3] || analysed[dpCO3]) L.Karbonat_Subst = 4;
    if (mA && pA && pw > 0) {
      m = Normalised(m);
      pw = Normalised(pw);
      if (L.Karbonat_Subst != 4) L.Karbonat_Subst = 3;
      if (pw > 0 && pw < m * 0.5) {
        L.HCO3_mp = (m - 2 * pw) * 61;
        L.CO3_mp = pw * 60.06;
        L.OH = 0;
      }
      if (pw > 0 && m > 0 && SameValue(pw, m * 0.5)) {
        L.HCO3_mp = 0;
        L.CO3_mp = pw * 60.06;
        L.OH = 0;
      }
      if (pw > m * 0.5) {
        L.HCO3_mp = 0;
        L.CO3_mp = (m - pw) * 60.06;
        L.OH = 2 * pw - m;
      }
      if (SameValue(pw, m)) {
        L.HCO3_mp = 0;
        L.CO3_mp = 0;
        L.OH = m * 17;
      }
    }
    const bool mOnly = mA && (!pA || pw == 0);
    if (mOnly) {
      m = Normalised(m);
      L.HCO3_m = m * 61;
      if (L.Karbonat_Subst < 3) L.Karbonat_Subst = 2;
    }
    if (khA) {
      kh = Normalised(kh);
      L.HCO3_KH = kh * 21.8;
      if (L.Karbonat_Subst < 2) L.Karbonat_Subst = 1;
    }
    const double hco3 = p[dpHCO3], co3 = p[dpCO3];
    auto deviates = [&](double X) { return std::fabs((hco3 - X) / hco3) > 0.02; };
    auto& k = L.Karbonat_Subst_Plausi;
    const bool mp = mA && pA && pw > 0;
    if (analysed[dpHCO3] && analysed[dpCO3]) {
      if (mp && deviates(L.HCO3_mp)) k[0][0] = false;
      if (mp && std::fabs(co3 - L.CO3_mp) > 0.02) k[0][1] = false;
      if (mOnly && deviates(L.HCO3_m)) k[0][2] = false;
      if (khA && std::fabs(hco3 * 0.0164 + co3 * 0.0333 - L.HCO3_KH * 0.0164) > 0.02) k[0][3] = false;
    } else if (analysed[dpHCO3]) {
      if (mp && deviates(L.HCO3_mp)) k[1][0] = false;
      if (mOnly && deviates(L.HCO3_m)) k[1][2] = false;
      if (khA && deviates(L.HCO3_KH)) k[1][3] = false;
    }
    if (mA && khA && std::fabs((m * 2.8 - kh) / (m * 2.8)) > 0.02) k[1][0] = false;
    if (!analysed[dpHCO3]) {
      for (const double v : {L.HCO3_mp, L.HCO3_KH, L.HCO3_m})
        if (v != kNotCalculated) {
          p[dpHCO3] = v;
          break;
        }
    }
    if (!analysed[dpCO3] && L.CO3_mp != kNotCalculated) p[dpCO3] = L.CO3_mp;
    if (p[dpHCO3] > 0) analysed[dpHCO3] = true;
    if (p[dpCO3] > 0) analysed[dpCO3] = true;
  }

  // 3. Completeness: a missing major compound costs 1, Na or K half of it.
  double count = 6;
  QStringList missingMajor, missingMinor;
  for (const qint32 no : {dpCa, dpMg, dpNa, dpK, dpHCO3, dpCl, dpSO4}) {
    if (AUseIonBalance && !analysed[no]) {
      p[no] = kMissing;
      missingMajor << QString::fromUtf8(kChartParams[no].ProtName);
      count -= no == dpNa || no == dpK ? 0.5 : 1;
    } else {
      p[no] = Normalised(p[no]);
    }
  }
  for (qint32 no = dpFe; no <= dpPO4; ++no) {
    if (AUseIonBalance && !analysed[no]) {
      p[no] = 0.00001;
      missingMinor << QString::fromUtf8(kChartParams[no].ProtName);
    } else {
      p[no] = Normalised(p[no]);
    }
  }
  // One of Na and K missing alone counts as one missing compound: the estimate below
  // takes the other alkali as analysed.
  FDaten.Durchfuehrbarkeit = count < 5 ? 0 : count < 6 ? 1 : 2;
  L.Hauptinhalte_vollst = FDaten.Durchfuehrbarkeit;
  L.fehlend_hauptinhalte = missingMajor.join(QLatin1String(", "));
  L.fehlend_nebeninhalte = missingMinor.join(QLatin1String(", "));
  L.Nebeninhalte_vollst = missingMinor.isEmpty();

  // 4. To mmol(eq)/l.
  for (qint32 no = dpCa; no <= dpPO4; ++no)
    if (p[no] != kMissing) p[no] *= kChartParams[no].MmolFactor;

  const bool phAnalysed = analysed[dpPH];
  auto cations = [&] { return CationSum(FDaten) + (phAnalysed ? HydrogenIons(p[dpPH]) : 0.0); };
  auto anions = [&] { return AnionSum(FDaten, true); };

  // 5. One missing major compound estimated through the ion balance.
  if (FDaten.Durchfuehrbarkeit == 1) {
    for (qint32 no = dpCa; no <= dpSO4; ++no) {
      if (p[no] >= 0) continue;
      p[no] = 0;
      if (no == dpNa && !analysed[dpK]) p[dpK] = 0;
      const double c = cations(), a = anions();
      const bool anion = no == dpHCO3 || no == dpCO3 || no == dpCl || no == dpSO4;
      p[no] = anion ? c - a : a - c;
      L.subst_Hauptinhalt_plausi = true;
      L.substituierter_Hauptinhalt =
          analysed[dpNa] || analysed[dpK] ? QString::fromUtf8(kChartParams[no].ProtName) : GetMsgText(8134);
      L.subst_Hauptinhalt_wert = p[no];
      if (p[no] < 0 || !std::isfinite(p[no])) {
        p[no] = kMissing;
        FDaten.Durchfuehrbarkeit = 0;
        L.subst_Hauptinhalt_plausi = false;
        break;
      }
    }
  }

  // 6. Total hardness against calcium and magnesium.
  const double gh = p[dpGH];
  if (p[dpCa] > 0 && p[dpMg] > 0 && gh > 0) {
    const double deviation = ((p[dpCa] + p[dpMg]) * 2.8 - gh) / gh;
    if (std::fabs(deviation) > 0.05) {
      L.Gesamthaerte_plausi = false;
      L.Gesamthaerte_fehler = deviation;
    }
  }

  // 7., 8. Ion balance.
  FDaten.Plausibility = 0;
  if (FDaten.Durchfuehrbarkeit > 0) {
    double tds = 0;
    for (qint32 no = dpCa; no <= dpPO4; ++no) tds += p[no];
    FDaten.TDS = tds;
    FDaten.Fehler = kMissing;
    // Without a sum there is no balance to check.
    if (FDaten.Durchfuehrbarkeit == 2 && tds != 0 && std::isfinite(tds)) {
      FDaten.Fehler = (cations() - anions()) / (tds * 0.5);
      const bool plausible = std::fabs(FDaten.Fehler) < (tds < 5 ? 0.05 : 0.02);
      FDaten.Plausibility = plausible ? 1 : 0;
      L.Ionenbilanz_plausi = plausible;
    }
  } else {
    FDaten.TDS = kMissing;
    FDaten.Fehler = kMissing;
  }
  L.Ionenbilanzfehler = FDaten.Fehler;

  // 9., 10. Protocol and result.
  if (AProtokoll) TProtocolWriter(*AProtokoll, APModus).Write(L, FDaten);
  if (APModus == 1 || APModus == 2)
    AIBValue = L.Ionenbilanzfehler == kMissing ? kMissing : L.Ionenbilanzfehler * 100;
  return L;
}

// ---- Diagram points --------------------------------------------------------------------------

void TVClass_DiagParams::CalculatePiper(bool AUseIonBalance) {
  double unused = 0;
  EvaluateAnalysis(&FProtokoll, 0, unused, AUseIonBalance);
  if (!Durchfuehrbar()) return;
  const auto& p = FDaten.Param;
  const double ph = p[dpPH];
  const double cations = CationSum(FDaten) + (ph > 0 && ph < 14 ? HydrogenIons(ph) : 0.0);
  const double anions = AnionSum(FDaten, false);
  // No ions on one side: the sample has no place in the chart.
  if (cations == 0 || anions == 0 || !Finite({cations, anions})) {
    FDaten.Durchfuehrbarkeit = 0;
    return;
  }
  const double f = (p[dpCa] + p[dpFe] + p[dpMn]) / cations;
  const double g = p[dpMg] / cations;
  const double l = (p[dpSO4] + p[dpNO3] + p[dpNO2]) / anions;
  const double e = p[dpCl] / anions;
  FPiperResults.x_Kation = -f - 0.866 * g / 1.732 - 0.02;
  FPiperResults.y_Kation = 0.866 * g;
  FPiperResults.x_Anion = e + 0.866 * l / 1.732 + 0.02;
  FPiperResults.y_Anion = 0.866 * l;
  FPiperResults.x_Vierstoff = (-f - g + l + e) * 0.5;
  FPiperResults.y_Vierstoff = std::sin(M_PI / 3) * (l + e + f + g) + 0.02;
}

void TVClass_DiagParams::CalculateDurov() {
  double unused = 0;
  EvaluateAnalysis(&FProtokoll, 0, unused, true);
  if (!Durchfuehrbar()) return;
  const auto& p = FDaten.Param;
  const double cations = p[dpMg] + p[dpCa] + p[dpNa];
  const double anions = p[dpCl] + p[dpSO4] + p[dpHCO3];
  if (cations == 0 || anions == 0 || !Finite({cations, anions})) {
    FDaten.Durchfuehrbarkeit = 0;
    return;
  }
  const double a = p[dpMg] / cations, b = p[dpNa] / cations;
  const double c = p[dpCl] / anions, d = p[dpSO4] / anions;
  FDurovResults.x_Kation = -a * std::cos(M_PI / 6);
  FDurovResults.y_Kation = b + a * std::cos(M_PI / 3);
  FDurovResults.x_Anion = c + d * std::cos(M_PI / 3);
  FDurovResults.y_Anion = d * std::cos(M_PI / 6) + 1;
}

void TVClass_DiagParams::CalculateGenese() {
  double unused = 0;
  EvaluateAnalysis(&FProtokoll, 0, unused, true);
  if (!Durchfuehrbar()) return;
  const auto& p = FDaten.Param;
  const double ca = p[dpCa], mg = p[dpMg], na = p[dpNa], k = p[dpK];
  const double carb = p[dpHCO3] + p[dpCO3], cl = p[dpCl], so4 = p[dpSO4];

  qint32 interpretation = 0;
  if (FDaten.Durchfuehrbarkeit == 2) {
    const double tds = FDaten.TDS;
    const double tolerance = tds <= 5 ? 0.005 : tds <= 7.5 ? 0.01 : tds <= 10 ? 0.02 : tds <= 15 ? 0.03 : 0.05;
    interpretation = FDaten.Fehler != kMissing && std::fabs(FDaten.Fehler) <= tolerance ? 1 : 0;
  }

  qint32 typ = 0;
  if (carb >= ca + mg) typ = 1;
  else if (carb + so4 >= ca + mg) typ = 2;
  else if (carb + so4 >= ca) typ = 3;
  else typ = 4;

  double u = 0, v = 0, x = 0, y = 0, denominator = 0;
  switch (typ) {
    case 1: denominator = carb + cl + so4 - ca - mg; break;
    case 2: denominator = cl + so4; break;
    case 3: denominator = mg + na + k; break;
    default: denominator = na + k + ca + mg - carb - so4; break;
  }
  // A sample whose denominator vanishes has no place in the chart.
  if (denominator == 0 || !std::isfinite(denominator)) {
    FDaten.Durchfuehrbarkeit = 0;
    return;
  }
  switch (typ) {
    case 1:
      u = (carb - ca - mg) / denominator;
      v = so4 / denominator;
      x = -u * std::cos(M_PI / 6);
      y = v + u * std::cos(M_PI / 3);
      break;
    case 2:
      u = (ca + mg - carb) / denominator;
      v = so4 / denominator;
      x = u, y = v;
      break;
    case 3:
      u = mg / denominator;
      v = (carb + so4 - ca) / denominator;
      x = u, y = v;
      break;
    default:
      u = mg / denominator;
      v = (ca - carb - so4) / denominator;
      x = u + v * std::cos(M_PI / 3);
      y = -v * std::cos(M_PI / 6);
      break;
  }

  qint32 geneseTyp = -1;
  QStringList types;
  auto rule = [&](qint32 AType, bool AHolds) {
    if (!AHolds) return;
    geneseTyp = AType;
    types << QString::number(AType);
  };
  switch (typ) {
    case 1: rule(6, u >= 0.5 && u <= 0.8 && v <= 0.1); break;
    case 2:
      rule(1, u >= 0.8);
      rule(2, u >= 0.45 && v >= 0.65 && v <= 0.85);
      rule(3, u >= 0.15 && v >= 0.5 && v <= 0.65);
      rule(4, v <= 0.65 && u >= 0.4 && u <= 0.6);
      break;
    case 3:
      rule(4, v >= 0.4 && u >= 0.4 && u <= 0.6);
      rule(5, v <= 0.4 && u >= 0.4 && u <= 0.6);
      break;
    default:
      rule(7, v <= 0.2 && u <= 0.1);
      rule(5, y >= -0.1 && x >= 0.4 && x <= 0.6);
      rule(8, v <= 0.7 && u <= 0.7);
      break;
  }

  static const char* const kTypeLines[] = {
      "* Typ nach Valjasko/Rechlin : Natrium-Karbonat-Typ ",
      "* Typ nach Valjasko/Rechlin/Schirrmeister : Sulfat-Natrium-Typ ",
      "* Typ nach Valjasko/Rechlin/Schirrmeister : Magnesium-Sulfat-Typ",
      "* Typ nach Valjasko/Rechlin/Schirrmeister : Chlorid-Typ",
  };
  FProtokoll << QString::fromUtf8(kTypeLines[typ - 1]);
  FProtokoll << (geneseTyp >= 0 ? QStringLiteral("* Genese-Typ nach Rechlin : ") + types.join(QLatin1String(", "))
                                : QStringLiteral("* kein markanter Genese-Typ nach Rechlin "));
  FProtokoll << (interpretation == 1
                     ? QStringLiteral("* Interpretationsicherheit für Valjasko-Diagramm und Genese-Typ vorhanden")
                     : QStringLiteral("* keine Interpretationsicherheit für Valjasko-Diagramm und Genese-Typ !"));
  FGeneseResults = {x, y, typ, interpretation, geneseTyp};
}
