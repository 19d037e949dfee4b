#pragma once
// The enumerations shared by the layer-query classes (stored as byte properties
// holding the ordinal).

#include <QtGlobal>

#include "framework/persistent/collection_options.h"

enum TSVQ_Operation : quint8 { vlqo_class, vlqo_general, vlqo_abfolge, vlqo_calculation, vlqo_geothermic };
enum TSVQ_CalculationBasis : quint8 { qlcb_all, qlcb_normal, qlcb_MultiClassifications };
enum TSVQ_CalculationOption : quint8 { qlcop_Memas, qlcop_WithoutSubLayers };
using TSVQ_CalculationOptions = TEnumSet<TSVQ_CalculationOption>;
enum TSVQ_LayerSearch : quint8 { qls_egal, qls_subonly, qls_mainonly };
enum TSVQ_LayerSub : quint8 { qsu_egal, qsu_ohne, qsu_can, qsu_must };
enum TSVQ_LayerSubOnlyExcl : quint8 { qsu_only, qsu_excl };
enum TSVQ_GrundWasser : quint8 { qlw_egal, qlw_oben, qlw_unten, qlw_zwischen };
enum TSVQ_FolgenTiefe : quint8 { qlf_begin, qlf_full, qlf_end };
enum TSVQ_CalcBasis : quint8 { qlc_layer, qlc_paket, qlc_geothermic, qlc_MultiClassification };

enum TSVQ_CodePosTree : quint8 { qcpt_egal, qcpt_main, qcpt_attr };
enum TSVQ_CodePosMain : quint8 { qcpm_egal, qcpm_allein, qcpm_can, qcpm_must };
enum TSVQ_CodePosAttr : quint8 { qcpa_egal, qcpa_ohne, qcpa_can, qcpa_must };
enum TSVQ_CodePosOnlyExcl : quint8 { qcp_only, qcp_excl };

// Persistent class ids the layer-query classes look each other up by.
namespace svq_ids {
inline constexpr qint32 LayerQuery = 857;
inline constexpr qint32 Generalisations = 858;
inline constexpr qint32 ProfileTypes = 859;
}  // namespace svq_ids
