/*
 * Walks the node's executed object query, loads each object from the database and writes the SEP
 * text of those whose type passes the filters. Depending on the export type, the text goes to one
 * file per object or is gathered into one catalogue with a list file beside it. The progress
 * callbacks bracket the whole run, including one that ends in an exception.
 */
#include "exchange/formats/sep_export_method.h"

#include <QFileInfo>

#include "core/messages.h"
#include "core/name_value_lists.h"
#include "core/process_values.h"
#include "core/text_primitives.h"
#include "data/databases/database.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/vardok_object.h"
#include "data/queries/query.h"
#include "data/queries/query_result.h"
#include "objectmanager/publication_node_access.h"
#include "framework/persistent/legacy/legacy_exchange.h"
#include "framework/persistent/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_PublicationMethodExportSEP, TVClass_PublicationMethod, 1188,
                       {6, "ExportType", "TV_PropertyByte"})

namespace {
// SEP3 objects keep their own exchange form and never go out as SEP1.
const QString kSEP3Type = QStringLiteral("ABDBSEP3");
}  // namespace

// Property 6 is the slot GetExportType and SetExportType use, so its number must match the class
// registration above; single files are the default.
void TVClass_PublicationMethodExportSEP::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(6);
  SetExportType(texpst_SingleFiles);
}

QString TVClass_PublicationMethodExportSEP::GetUserClassName() const { return GetMsgText(2374); }

// Index 0 gives "00001.HY"; index 99999 gives "100000.HY", as padding never truncates.
QString TVClass_PublicationMethodExportSEP::PartName(qint32 AIndex) {
  return QString::number(AIndex + 1).rightJustified(5, u'0') + QStringLiteral(".HY");
}

void TVClass_PublicationMethodExportSEP::Execute() {
  const TPublicationNodeAccess& access = PublicationNodeAccess();
  TVClass_VQQuery* query = access.ExecutedObjectQuery ? access.ExecutedObjectQuery(VOMClass) : nullptr;
  if (!query || !query->IsExecuted() || !Database) return;
  const qint32 count = query->ObjectCount();
  if (OnExportProgressBegin) OnExportProgressBegin(count);
  const bool catalogue = GetExportType() == texpst_Catalog;
  QStringList lines;
  QStringList parts;
  auto finish = [&] {
    if (OnExportProgressEnd) OnExportProgressEnd(this);
  };
  try {
    TVardokObjectDatabase objects(Database);
    auto loader = TVClass_DBData_Object::CreateLocal();
    const TSVO_SEPFltrs* filters = SystemSEP1Filters();
    for (qint32 i = 0; i < count && !Cancel; ++i) {
      const TVClass_VQResultObject* result = query->ObjectAt(i);
      if (OnExportProgress) OnExportProgress(i + 1, count, result->VisName());
      auto object = TVClass_VardokObject::Database_Create(objects.ObjectParent());
      loader->OBJECT_LoadData(objects, object.get(), result->PRJID(), result->LocationID(), {}, {}, 0);
      const QString type = object->ObjectDescriptor();
      // The type is known only once the object is loaded. With no filter list, every object is
      // skipped.
      if (type.compare(kSEP3Type, Qt::CaseInsensitive) == 0 || !filters || !filters->GetFltr(type)) continue;
      if (catalogue) {
        object->EXPORT_WriteSEPToStrings(lines);
        // Numbered by query position, not by objects written: if the second of three is skipped,
        // the list holds 00001.HY and 00003.HY.
        parts << PartName(i);
      } else {
        // Each file must hold its own object only; the catalogue branch lets the lines accumulate
        // instead.
        lines.clear();
        object->EXPORT_WriteSEPToStrings(lines);
        StrSaveToFile(FOutputDestination + PartName(i), StrListGetText(lines));
      }
    }
    // Also runs after a cancel, with the objects gathered so far.
    if (catalogue) {
      StrSaveToFile(FOutputDestination, StrListGetText(lines));
      const QFileInfo info(FOutputDestination);
      // Swaps the suffix for ".NHY": "wells.txt" loses four characters and gives "wells.NHY";
      // "wells" just gets it appended.
      const QString base = info.suffix().isEmpty() ? FOutputDestination
                                                   : FOutputDestination.left(FOutputDestination.size() -
                                                                             info.suffix().size() - 1);
      StrSaveToFile(base + QStringLiteral(".NHY"), StrListGetText(parts));
    }
  } catch (...) {
    // Ends the progress before the exception goes on to the caller.
    finish();
    throw;
  }
  finish();
}
