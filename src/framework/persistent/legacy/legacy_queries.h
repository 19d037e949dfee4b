/*
 * Holds stored layer classifications and object queries in memory, filled from a TSReader through
 * Load overrides. A classification owns eight collections, typed by small subclasses of one
 * collection class, and most of its item types build on a common pair of 16-bit id and name. The
 * query half nests in the same way: a query owns collections, and clause objects own further ones.
 * Ownership runs downwards through unique_ptr, so the objects cannot be copied and an outer object
 * frees what it holds. Apart from the collection inside TSVQ_ObjColl, owned pointers start null,
 * so a consumer has to test them.
 */
#pragma once
// Older object queries and layer classifications.

#include <QString>
#include <QtGlobal>
#include <memory>

#include "framework/persistent/legacy/legacy_measurements.h"
#include "framework/persistent/legacy/legacy_objects.h"

// ---- Layer classifications (version tests: major of "Vardok-VLQOBJECT") -----------------

class TSVO_IDNameObj : public TSObject {
 public:
  void Load(TSReader& reader) override;
  quint16 ObjID = 0;
  QString ObjName;
};

// Keeps its members as one string of ids, not as owned objects. The three empty subclasses below
// inherit this Load unchanged, so they share one stored layout and differ only in their C++ type.
class TSVQ_IDSammlung : public TSVO_IDNameObj {
 public:
  void Load(TSReader& reader) override;
  QString IDList;
};
class TSVQ_Klass : public TSVQ_IDSammlung {};
class TSVQ_General : public TSVQ_IDSammlung {};
class TSVQ_Abfolge : public TSVQ_IDSammlung {};

// Objekte starts as an empty collection instead of null, so a newly made object can be walked at
// once. The eight subclasses below add no data; they let TSVQ_Classification name which kind of
// collection each member is. A field added here would reach all eight.
class TSVQ_ObjColl : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::unique_ptr<TColl> Objekte = std::make_unique<TColl>();
};
class TSVQ_Clausels : public TSVQ_ObjColl {};
class TSVQ_Layers : public TSVQ_ObjColl {};
class TSVQ_Pakete : public TSVQ_ObjColl {};
class TSVQ_Folgen : public TSVQ_ObjColl {};
class TSVQ_Calculations : public TSVQ_ObjColl {};
class TSVQ_Klassen : public TSVQ_ObjColl {};
class TSVQ_Generals : public TSVQ_ObjColl {};
class TSVQ_Abfolgen : public TSVQ_ObjColl {};

class TSVQ_SearchDef : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString SingleDef, SingleQuant, SingleFZ;
};

// The five TSVQ_SearchDef members are separate objects that start null, while the quint8 and bool
// members beside them start at 0 or false. Check the pointer itself before reading a definition,
// not just the neighbouring number.
class TSVQ_Clausel : public TSVO_IDNameObj {
 public:
  void Load(TSReader& reader) override;
  qint32 ClauselOpt = 0;
  QString ClauselField;
  std::unique_ptr<TSVQ_SearchDef> ClauselDef;
  quint8 ClauselTree = 0, ClauselMain = 0;
  bool ClauselMainUeb = false, ClauselMainAuf = false;
  std::unique_ptr<TSVQ_SearchDef> ClauselMainMust;
  quint8 ClauselMainOE = 0;
  std::unique_ptr<TSVQ_SearchDef> ClauselMainOEDef;
  quint8 ClauselAttr = 0;
  std::unique_ptr<TSVQ_SearchDef> ClauselAttrMust;
  quint8 ClauselAttrOE = 0;
  std::unique_ptr<TSVQ_SearchDef> ClauselAttrOEDef;
};

// Unlike TSVQ_Clausel, the definitions here are plain strings held by value, so they are never
// null, only empty.
class TSVQ_Layer : public TSVO_IDNameObj {
 public:
  void Load(TSReader& reader) override;
  qint32 LayerOpt = 0;
  QString LayerDef;
  quint8 LayerSearch = 0, LayerSub = 0;
  QString LayerSubMust;
  quint8 LayerSubOE = 0;
  QString LayerSubOEDef;
  quint8 LayerWasser = 0;
  qint16 LayerSignIdx = 0;
  quint32 LayerSignCol = 0, LayerSignBCol = 0;
  // A 32-bit number in spite of its name; a 128-bit GUID would not fit. PaketGUID and FolgeGUID
  // have the same width.
  quint32 LayerGUID = 0;
  QString LayerExpr;
};

// Limits come as a Use flag followed by its value, such as UseMaechtSumme and MaechtSumme. A value
// of 0 therefore does not by itself mean that no limit is set; the flag carries that.
class TSVQ_Paket : public TSVO_IDNameObj {
 public:
  void Load(TSReader& reader) override;
  QString LayerList;
  bool Dummy1 = false, UseMaechtEinzel = false;
  double MaechtEinzel = 0;
  bool UseMaechtSumme = false;
  double MaechtSumme = 0;
  bool UseAnzahlEinzel = false;
  qint16 AnzahlEinzel = 0;
  bool LegeMaechtFest = false, MaechtIncZw = false;
  double MinMaecht = 0, MaxMaecht = 0;
  bool MinGEDummy = false, MaxGEDummy = false;
  qint16 PaketSignIdx = 0;
  quint32 PaketSignCol = 0, PaketSignBCol = 0;
  QString StockNrList;
  QString PaketExpr;
  quint32 PaketGUID = 0;
};

class TSVQ_Folge : public TSVO_IDNameObj {
 public:
  void Load(TSReader& reader) override;
  QString FolgeDef;
  qint16 FolgeSignIdx = 0;
  quint32 FolgeSignCol = 0, FolgeSignBCol = 0, FolgeGUID = 0;
  bool TiefenCheck = false;
  double TiefeMin = 0, TiefeMax = 0;
  quint8 TiefenBereich = 0, FolgeWasser = 0;
  QString StockNrList;
};

// BasisID and GeneralID are quint16 like ObjID in TSVO_IDNameObj. They are numbers and not
// pointers, so nothing here keeps a referenced object alive.
class TSVQ_Calculation : public TSVO_IDNameObj {
 public:
  void Load(TSReader& reader) override;
  quint8 CalcBasis = 0;
  quint16 BasisID = 0;
  QString Formel;
  quint16 GeneralID = 0;
};

// The eight collections start null, although a TSVQ_ObjColl that exists always begins with a
// collection inside. A reader has to test the outer pointer first and then Objekte.
class TSVQ_Classification : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString Descriptor;
  QString SignDesc;
  std::unique_ptr<TSVQ_Clausels> CLClausels;
  std::unique_ptr<TSVQ_Layers> CLLayers;
  std::unique_ptr<TSVQ_Klassen> CLKlassen;
  QString GUDicDesc;
  double ModiTimeStamp = 0;
  std::unique_ptr<TSVQ_Pakete> CLPakete;
  std::unique_ptr<TSVQ_Generals> CLGenerals;
  std::unique_ptr<TSVQ_Folgen> CLFolgen;
  std::unique_ptr<TSVQ_Abfolgen> CLAbfolgen;
  std::unique_ptr<TSVQ_Calculations> CLCalculations;
};

// ---- Object queries (version tests: major of "Vardok30-LOCMESQUERY") --------------------

class TSVO_InvID : public TSObject {
 public:
  TSVO_InvID() = default;
  explicit TSVO_InvID(const QString& id) : FInvID(id) {}
  void Load(TSReader& reader) override;
  QString GetInvIDAsString() const { return FInvID; }
  QString FInvID;
};

class TVQ_BasicObj : public TSObject {};

class TVQ_Location : public TVQ_BasicObj {
 public:
  void Load(TSReader& reader) override;
  qint16 QuIdx = 0, FPrjIdx = 0;
  QString FPrjID;
  qint16 FLocID = 0;
  QString LocName;
};

class TVQ_InvID : public TVQ_BasicObj {
 public:
  void Load(TSReader& reader) override;
  // Gives an empty string when no id object is held, so callers need no null test of their own.
  QString InvIDAsString() const { return InvIDObj ? InvIDObj->GetInvIDAsString() : QString(); }
  qint16 QuIdx = 0, FPrjIdx = 0;
  std::unique_ptr<TSVO_InvID> InvIDObj;
  QString MesName;
};

// The values count up from 0, so lqot_Location is 1 and lqot_DataBase is 4. TVQ_Object keeps
// ObjType as a plain quint8, which can also hold bytes above 4.
enum TVQ_ObjectType : quint8 { lqot_Unknown, lqot_Location, lqot_Mespoint, lqot_Project, lqot_DataBase };

class TVQ_Object : public TVQ_BasicObj {
 public:
  void Load(TSReader& reader) override;
  quint8 ObjType = 0;
  qint16 FPrjIdx = 0;
  std::unique_ptr<TSVO_InvID> InvIDObj;
  QString VisName;
};

class TVQ_AndClausel : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString TabField, Clausel;
};

// AndClausels is an untyped TColl that starts null; its items have to be cast to their class when
// they are taken out.
class TVQ_OrClausel : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::unique_ptr<TColl> AndClausels;
};

class TVQ_VisualField : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString VisField, ExtText;
  quint8 SortOrder = 0;
};

class TVQ_Abfrage : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString QName, QType;
  std::unique_ptr<TColl> Where;
  std::unique_ptr<TColl> VisFields;
  bool UseAlternateSQL = false;
  QString AlternateSQL;
};

// These three enums are fixed to one byte and numbered from 0. Reordering or inserting a value
// would change the meaning of bytes already stored.
enum TVQ_ObjQueryType : quint8 { lqt_SinglePrjSQL, lqt_MultiPrjSQL, lqt_Group };
enum TVQ_ObjQuerySubType : quint8 { lqst_LOC, lqst_MES };
enum TVQ_ObjQueryArt : quint8 { lqa_AllLocs, lqa_LocTypes, lqa_User, lqa_InvTypes, lqa_SysConfig, lqa_ExtObj };

class TVQ_ObjQuery : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString LocQueryName;
  // Stored bytes beyond the last value are kept as read.
  TVQ_ObjQuerySubType ObjQuerySubType = lqst_LOC;
  // Being a quint8 enum, this can hold any byte from 0 to 255, so a switch over it needs a default
  // branch. The same goes for the two enum members around it.
  TVQ_ObjQueryType ObjQueryType = lqt_SinglePrjSQL;
  TVQ_ObjQueryArt ObjQueryArt = lqa_AllLocs;
  bool ShowValues = false;
  std::unique_ptr<TColl> TeilAbfragen;
  // Held only as a TSObject, so the concrete class is open and has to be found by a cast before
  // use.
  std::unique_ptr<TSObject> QueryPrjList;
  std::unique_ptr<TColl> QueryObjList;
  quint8 TeilQuerySortO = 0;
  std::unique_ptr<TIVO_Selections> Selections;
};
