#pragma once
// The layers a web map service document offers, for the list a user picks them from.
// A member of the format converter's family; it sits here, above the documents it
// reads, since the converter's library lies below them.

class TVClass_DocumentItem;
class TVE_CustomListViewHandler;

// Opens a WMS layer on the document's stored address and adds one unchecked item per
// service layer: its name, its title as sub-item, the document as data. Nothing for a
// nil document or list; raises when the address is not allowed or gives no service.
void GetWMSLayerInfo(TVClass_DocumentItem* ADoc, TVE_CustomListViewHandler* AListView);
