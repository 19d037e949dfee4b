#pragma once
// Queries stored by older versions hold a legacy object query instead of a query
// tree; it is converted into the current model when such a stream is loaded. The
// conversion of data selections and project parameters also serves the converter of
// older graphics.

#include <QString>
#include <QStringList>

class TVClass_MeasurementDataType;
class TVClass_PreSelection;
class TVClass_PreSelections;
class TVClass_ProjectParams;
class TVClass_ProjectList;
class TColl;
class TVClass_VQQuery;
class TIVO_DatSelection;
class TIVO_Selections;
class TPJO_BasicPrjParam;
class TVQ_ObjQuery;

// Fills the query (which should be new) from the legacy object query.
void ConvertLegacyQuery(const TVQ_ObjQuery& ALegacy, TVClass_VQQuery& AQuery);
// One pre-selection per data selection, appended in order.
void ConvertDatSelectionsToPreSelections(const TIVO_Selections* ASelections, TVClass_PreSelections* APreSelections);
void ConvertDatSelectionToPreSelection(const TIVO_DatSelection& ASelection, TVClass_PreSelection* APreSelection);
// For settings that kept a list but use only its first data selection; without one (or
// without a target) the pre-selection is left as it is.
void ConvertFirstDatSelectionToPreSelection(const TIVO_Selections* ASelections, TVClass_PreSelection* APreSelection);
// The selector expression of legacy filter lines (conditions and, between them,
// connectors) for a data type; empty without one. Lines on unknown fields are dropped.
QString BuildSelectorExpression(const QStringList& AFilter, const TVClass_MeasurementDataType* ADataType);
// The project parameters of a legacy project record (the target is cleared first).
void ConvertPrjParamsToProjectParams(const TPJO_BasicPrjParam& ASource, TVClass_ProjectParams* ATarget);
// Each older project record of the list (nil: none), by way of the current legacy record,
// appended to the project list.
void AppendLegacyProjectList(const TColl* ALegacyProjects, TVClass_ProjectList& AList);
