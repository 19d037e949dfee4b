/*
 * Filters a document collection in place; null items and items without a linked file name stay.
 */
#include "graphics/logs/elements/log_document_files.h"

#include "data/databases/document_files.h"
#include "data/databases/document_item.h"

void KeepDocumentsInFolders(TVClass_DocumentItems& AItems, const TADCAliasNames* AFolders) {
  // No increment after a removal, since the next item moves into slot i.
  for (qint32 i = 0; i < AItems.Count();) {
    TVClass_DocumentItem* item = AItems.Item(i);
    if (item && !item->ADC_FILE().isEmpty() && !LinkedFileInDocumentFolders(AFolders, item->ADC_FILE()))
      AItems.FreeCollectionItem(item);
    else
      ++i;
  }
}
