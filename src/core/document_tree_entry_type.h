#pragma once
// Entries of a document folder tree; 3 to 6 are the link kinds of a document set
// (documents of the database, a project, a location object, a measuring point).

#include <QtGlobal>

enum TADC_TreeEntryType : quint8 {
  AdcTet_Unknown = 0,
  AdcTet_Folder = 1,
  AdcTet_Document = 2,
  AdcTet_Database = 3,
  AdcTet_Project = 4,
  AdcTet_Location = 5,
  AdcTet_InvId = 6,  // measuring points
};
