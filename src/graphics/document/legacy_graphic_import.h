#pragma once
// The import of graphics and layout lists of older releases, read as record-by-record
// objects by the legacy reader: layers, page size, groups, wrapped single elements and
// single-object frames with the basic elements, texts, lines, polylines, shapes and
// symbols, and the positions of the log-like elements. Each element kind becomes the
// current class of this program registered for it; a kind without one is dropped.
// The import fills the objects it is given and frees what it replaces.

#include <QtGlobal>

class TSObject;
class TVardokStream;
class TVClass_Graphic;
class TVClass_GraphicElementar;
class TVClass_GraphicObjects;
class TVClass_LayoutList;
class TVClass_TextOut;
class TVL_Coll;
class TVL_LayoutList;
class TVLO_EBasis;
struct TVLBT_TextParam;

// The element for one legacy element appended to ATarget; nil when the kind is dropped.
TVClass_GraphicElementar* ImportLegacyElement(const TSObject& ALegacyElement, TVClass_GraphicObjects& ATarget);
void ImportLegacyText(const TVLBT_TextParam& ATextParam, TVClass_TextOut& ATextOut);
void ImportLegacyGraphic(const TVL_Coll& ALegacyGraphic, TVClass_Graphic& AGraphic);
void ImportLegacyLayoutList(const TVL_LayoutList& ALegacyList, TVClass_LayoutList& AList);

// The stream loaders' road for older versions: the one legacy object after the header is
// read with 8-bit texts and converted. An object of another class is damage (1631).
void LoadLegacyGraphicFromStream(TVardokStream& AStream, TVClass_Graphic& AGraphic);
void LoadLegacyLayoutListFromStream(TVardokStream& AStream, TVClass_LayoutList& AList);
