/*
 * Collects numeric EPSG codes from the PROJ database with one query per coordinate system type,
 * all in one temporary context, and appends them to the caller's list without clearing it.
 */
#include "gis/generators/coordinate_systems.h"

#include <QByteArray>
#include <proj.h>

namespace {

void AppendCodes(PJ_CONTEXT* AContext, PJ_TYPE AType, QList<qint32>& AList) {
  PROJ_CRS_LIST_PARAMETERS* params = proj_get_crs_list_parameters_create();
  if (!params) return;
  PJ_TYPE types[] = {AType};
  // The parameters hold only a pointer to the array, so it must live until the query has run.
  params->types = types;
  params->typesCount = 1;
  int count = 0;
  PROJ_CRS_INFO** infos = proj_get_crs_info_list_from_database(AContext, "EPSG", params, &count);
  for (int i = 0; infos && i < count; ++i) {
    bool ok = false;
    // PROJ delivers codes as text; one that is not a number is skipped.
    const qint32 code = QByteArray(infos[i]->code).toInt(&ok);
    if (ok) AList.append(code);
  }
  proj_crs_info_list_destroy(infos);
  proj_get_crs_list_parameters_destroy(params);
}

}  // namespace

void GetAllEPSGCodes(QList<qint32>& AList) {
  PJ_CONTEXT* context = proj_context_create();
  if (!context) return;
  AppendCodes(context, PJ_TYPE_GEOGRAPHIC_2D_CRS, AList);
  AppendCodes(context, PJ_TYPE_GEOGRAPHIC_3D_CRS, AList);
  AppendCodes(context, PJ_TYPE_PROJECTED_CRS, AList);
  proj_context_destroy(context);
}
