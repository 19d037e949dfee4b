#pragma once
// Small records the document operations of a database hand to their callers.

#include <QString>
#include <QtGlobal>

// What the settings allow for documents of one file type.
struct TADCAddObjectInfo {
  bool CanAdd = false;
  bool CanStoreInDB = false;
  bool CanStoreLink = false;
  bool FavouredLink = false;
  quint8 ZipOption = 0;
  QString Descriptors;  // the permitted description object types
  bool EditDocument = false;
  qint32 MaxDBSize = 0;  // kilobytes; 0: no limit
};

// The answer of a portal request for a document: the file that holds it and whether
// that file is a temporary copy the service made (and may delete after sending). A
// typed record, so that no requested name can add or change an entry.
struct TADCShowDocumentAnswer {
  QString FileName;
  bool DeleteTempFile = false;
  QString DocumentType;
  QString Name;
  // The document's number, and for one kept in the database its version (its time, size
  // and GUID as stored): a copy of one version serves every answer of it.
  qint32 DocumentID = 0;
  QString Version;
  // The ini-style text of the answer ("[DOCUMENT]", FileName, DeleteTempFile,
  // DocumentType, Name, DocumentID, Version), control characters of the values replaced
  // by blanks.
  QString ToText() const;
};

// How a document item is prepared for drawing (bits of a set).
enum TADC_PrepareOption : quint8 {
  AdcPo_RaiseException = 1,           // raise when preparing fails
  AdcPo_GraphicDisplay = 2,           // prepare map documents as maps
  AdcPo_WithOutGraphicFirstCalc = 4,  // leave graphics uncalculated
  AdcPo_WithoutUnLoad = 8,            // keep data that are already loaded
};
using TADC_PrepareOptions = quint8;
